#pragma once
// The PC speaker's sound as samples: a square wave of the sounding frequency, silence when
// the speaker is off. The phase runs on across frequency changes, as the timer's output
// does; a tone above half the sample rate cannot be represented and plays as silence.

#include <cstddef>
#include <cstdint>

class SquareWave {
 public:
  static constexpr int kSampleRateHz = 44100;
  static constexpr std::int16_t kAmplitude = 8000;

  // From now on, a square wave of hz (0: silence).
  void setHz(double hz);
  // Writes the next count samples.
  void render(std::int16_t* out, std::size_t count);

 private:
  double phaseStep_ = 0;  // cycles per sample; 0 while silent
  double phase_ = 0;      // position in the current cycle, 0 <= phase < 1
};

/*
 * Steps a phase through each cycle, high below 0.5 and low above. At 11025 Hz the step is 0.25:
 * two samples high, two low.
 */
#include "host/square_wave.h"

#include <algorithm>

void SquareWave::setHz(double hz) {
  phaseStep_ = hz > 0 && hz < kSampleRateHz / 2.0 ? hz / kSampleRateHz : 0;
}

void SquareWave::render(std::int16_t* out, std::size_t count) {
  if (phaseStep_ == 0) {
    std::fill(out, out + count, std::int16_t{0});
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
    phase_ += phaseStep_;
    if (phase_ >= 1) phase_ -= 1;
  }
}

#include "host/square_wave.h"

void SquareWave::setHz(double hz) {
  phaseStep_ = hz > 0 && hz < kSampleRateHz / 2.0 ? hz / kSampleRateHz : 0;
}

void SquareWave::render(std::int16_t* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (phaseStep_ == 0) {
      out[i] = 0;
      continue;
    }
    out[i] = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
    phase_ += phaseStep_;
    if (phase_ >= 1) phase_ -= 1;
  }
}

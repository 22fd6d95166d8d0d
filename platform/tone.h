#pragma once

namespace realcheck {

// Sounds a tone of the given frequency for the given time and silences it;
// where no tone can be sounded it returns at once.
void SoundTone(unsigned frequency_hz, unsigned milliseconds);

}  // namespace realcheck

#include "platform/tone.h"

#include <windows.h>

namespace realcheck {

// The tone sounds only for an operator at a console, as on POSIX: when
// standard error is redirected there is no one to hear it and no wait.
// Beep plays the frequency itself and returns when the time is over.
void SoundTone(unsigned frequency_hz, unsigned milliseconds) {
  DWORD mode = 0;
  if (!::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode)) return;
  ::Beep(frequency_hz, milliseconds);
}

}  // namespace realcheck

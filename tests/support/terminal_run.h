#pragma once

#include <functional>
#include <string>

// A run of code with standard error on a pseudo-terminal. POSIX only.
struct TerminalRun {
  int exit_status = -1;
  std::string terminal;  // what reached the terminal, standard error only
};

// Runs `body` in a child with standard error on a raw pseudo-terminal (no
// line-end translation) and standard output and input on /dev/null.
// NO_COLOR is unset when `no_color` is null and set to it otherwise; TERM
// is `term`, an ordinary terminal unless a test asks for another, whatever
// the environment the tests run in. `body` is expected to replace or end the
// process.
inline constexpr const char* kOrdinaryTerminal = "xterm";
TerminalRun RunBodyOnTerminal(const std::function<void()>& body, const char* no_color,
                              const char* term = kOrdinaryTerminal);

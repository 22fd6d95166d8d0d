#pragma once

#include <functional>
#include <string>

#include "tests/support/test_files.h"

// A run of code that ends the process (every report does), observed from outside.
struct ChildResult {
  int exit_status = -1;  // -1 when the child did not exit normally
  std::string error_output;
  std::string standard_output;
};

// Runs `body` in a forked child with standard output and standard error
// captured. `body` is expected to end the process; if it returns, the child
// exits with status 99.
ChildResult RunInChild(const std::function<void()>& body);

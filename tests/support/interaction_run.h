#pragma once

#include <chrono>
#include <string>
#include <vector>

// Runs an interactive problem's two programs as judging systems do: the
// interactor's standard output is the submission's standard input and the
// submission's standard output the interactor's standard input, both pipes,
// both programs started at once with SIGPIPE at its default. POSIX only.

struct InteractionResult {
  int interactor_status = -1;    // exit status; -1 when it did not exit normally
  bool interactor_hung = false;  // still running long after the submission ended: killed
  int submission_status = -1;    // exit status; -1 when a signal ended it
  int submission_signal = 0;     // the signal that ended it, 0 when it exited
  bool submission_timed_out = false;  // killed at the time limit
  // From the submission's end (or its kill) to the interactor's.
  std::chrono::milliseconds interactor_lag{0};
  std::string interactor_standard_output;  // CMS's manager: the outcome
  std::string interactor_error_output;
};

struct InteractionLimits {
  // The submission's wall-clock limit: then it is killed, as a judging system does.
  std::chrono::milliseconds time_limit{2000};
  // How long the interactor may go on after the submission has ended before
  // the harness calls it hung and kills it.
  std::chrono::milliseconds interactor_grace{5000};
};

// `interactor` and `submission` are each a program and its arguments, the
// first of which is the program's argument 0.
InteractionResult RunInteraction(const std::vector<std::string>& interactor, const std::vector<std::string>& submission,
                                 const InteractionLimits& limits = InteractionLimits{});

// As CMS's Communication task type runs a manager: two FIFOs made in
// `fifo_dir`, the manager started as `manager FROM_SUBMISSION TO_SUBMISSION`
// with the file `input` on its standard input and its standard output and
// error captured, the submission with its standard input and output opened
// on the FIFOs before it starts, its input first, as CMS's sandbox does.
InteractionResult RunCmsCommunication(const std::string& manager, const std::string& submission,
                                      const std::string& input, const std::string& fifo_dir,
                                      const InteractionLimits& limits = InteractionLimits{});

// The two-way harness (interaction_run.h) as a command, for the scripts that
// judge the example packages (scripts/judge-package.sh):
//
//   interaction_run TIME_LIMIT_MS INTERACTOR [ARGUMENTS...] -- SUBMISSION [ARGUMENTS...]
//
// runs the interactor and the submission connected both ways, as a judging
// system runs an interactive problem, the submission killed at its time
// limit. Prints one line,
//
//   interactor=STATUS submission=STATUS signal=N timed_out=0|1 hung=0|1
//
// (a status of -1: no normal exit), then the interactor's standard error.
// Exits with 0, or 2 for a command line it cannot use.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/interaction_run.h"

namespace {

constexpr int kUsageStatus = 2;

int Usage() {
  std::fputs("usage: interaction_run TIME_LIMIT_MS INTERACTOR [ARGUMENTS...] -- SUBMISSION [ARGUMENTS...]\n", stderr);
  return kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Usage();
  const std::string_view limit_text = argv[1];
  long long limit_ms = 0;
  const auto parsed = std::from_chars(limit_text.data(), limit_text.data() + limit_text.size(), limit_ms);
  if (parsed.ec != std::errc() || parsed.ptr != limit_text.data() + limit_text.size() || limit_ms <= 0) {
    return Usage();
  }
  std::vector<std::string> interactor;
  int index = 2;
  for (; index < argc && std::string_view(argv[index]) != "--"; ++index) interactor.emplace_back(argv[index]);
  std::vector<std::string> submission(argv + (index < argc ? index + 1 : argc), argv + argc);
  if (interactor.empty() || submission.empty()) return Usage();

  InteractionLimits limits;
  limits.time_limit = std::chrono::milliseconds(limit_ms);
  const InteractionResult result = RunInteraction(interactor, submission, limits);
  std::printf("interactor=%d submission=%d signal=%d timed_out=%d hung=%d\n", result.interactor_status,
              result.submission_status, result.submission_signal, result.submission_timed_out ? 1 : 0,
              result.interactor_hung ? 1 : 0);
  std::fputs(result.interactor_error_output.c_str(), stdout);
  return 0;
}

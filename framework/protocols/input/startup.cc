// The problem package format's input validator start-up:
//   VALIDATOR [arguments...] [--constraints_file PATH] < <test>
// The test is standard input (a file, a pipe or a FIFO), read as InputStream
// in the role of the file judged, so that every fault of its contents is the
// verdict "invalid"; OutputStream and AnswerStream are never opened and read
// as empty. The arguments are the validator's own (input_validator_args and
// the test group's); BAPCtools adds "--constraints_file PATH" at their end,
// asking for the constraint report.

#include <cstring>

#include "framework/constraint_report.h"
#include "framework/protocol.h"
#include "framework/start_checker.h"
#include "framework/stream_access.h"
#include "framework/strict_access.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/process.h"
#include "realcheck/check_stream.h"
#include "realcheck/strict_stream.h"
#include "realcheck/verdict.h"

namespace realcheck {

namespace {

constexpr int kFirstValidatorArgument = 1;
constexpr char kConstraintsFileFlag[] = "--constraints_file";

// The last argument before the constraint report's flag and path, which are
// taken here.
int LastValidatorArgument() {
  const int count = ArgumentCount();
  if (count >= 1 && std::strcmp(Argument(count), kConstraintsFileFlag) == 0) {
    ReportVerdict(VerdictCheckerError, ShortText(texts::kMissingArgumentValue) + kConstraintsFileFlag);
  }
  if (count >= 2 && std::strcmp(Argument(count - 1), kConstraintsFileFlag) == 0) {
    RequestConstraintReport(Argument(count));
    return count - 2;
  }
  return count;
}

}  // namespace

void InitializeChecker() {
  PrepareProcess();
  TakeCheckArguments(kFirstValidatorArgument, LastValidatorArgument());
  // A standard input closed at the start, or no file to read, is the
  // validator's surroundings' fault (a checker error), never an empty test.
  StreamAccess::OpenStandardInput(InputStream, RoleOutput);
  // Lines and columns count from the test's first byte whatever the
  // validator reads first.
  StrictAccess::TakeOverAtStart(StrictInput);
}

}  // namespace realcheck

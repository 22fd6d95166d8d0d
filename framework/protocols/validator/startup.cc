// The output validator protocol's start-up:
//   VALIDATOR <input file> <answer file> <feedback dir> [arguments...] < <output>
// The output is read from standard input, a file or a pipe. The check's own
// arguments follow the feedback directory, which must be writable: both are
// checked here, so an accepted run, which writes nothing, does not hide them.

#include "framework/cp866.h"
#include "framework/protocol.h"
#include "framework/protocols/validator/feedback_directory.h"
#include "framework/report_files.h"
#include "framework/start_checker.h"
#include "framework/stream_access.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/process.h"
#include "realcheck/check_stream.h"
#include "realcheck/verdict.h"

namespace realcheck {

namespace {

constexpr int kInputArgument = 1;
constexpr int kAnswerArgument = 2;
constexpr int kFeedbackArgument = 3;
constexpr int kFirstCheckArgument = 4;

}  // namespace

void InitializeChecker() {
  PrepareProcess();
  const int count = ArgumentCount();
  if (count < kFeedbackArgument) ReportUsage(texts::kValidatorUsageArguments);
  // The directory first: every later checker error, an argument's included,
  // is then also written to the judges.
  const char* directory = Argument(kFeedbackArgument);
  if (!IsWritableDirectory(directory) || !SetFeedbackDirectory(directory)) {
    ReportVerdict(VerdictCheckerError, ShortText(texts::kFeedbackDirectoryUnwritable) + NameToCp866(directory));
  }
  TakeCheckArguments(kFirstCheckArgument);
  SetCheckedFiles(Argument(kInputArgument), "", Argument(kAnswerArgument));
  InputStream.Open(Argument(kInputArgument), RoleInput);
  StreamAccess::OpenStandardInput(OutputStream, RoleOutput);
  AnswerStream.Open(Argument(kAnswerArgument), RoleAnswer);
}

}  // namespace realcheck

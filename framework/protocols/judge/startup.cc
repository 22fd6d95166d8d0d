// The judge protocol's start-up: input, output and answer files named on the
// command line, and an optional result file.

#include "framework/protocol.h"
#include "framework/protocols/judge/result_file.h"
#include "framework/report_files.h"
#include "framework/start_checker.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/process.h"
#include "realcheck/check_stream.h"

namespace realcheck {

namespace {

constexpr int kArgumentsWithoutResultFile = 3;
constexpr int kArgumentsWithResultFile = 4;
constexpr int kInputArgument = 1;
constexpr int kOutputArgument = 2;
constexpr int kAnswerArgument = 3;
constexpr int kResultArgument = 4;

}  // namespace

void InitializeChecker() {
  PrepareProcess();
  const int count = ArgumentCount();
  if (count != kArgumentsWithoutResultFile && count != kArgumentsWithResultFile) ReportUsage(texts::kUsageArguments);
  // An empty name names no file, so no result file can be written; it never
  // means "no result file", which is three arguments.
  if (count == kArgumentsWithResultFile && Argument(kResultArgument)[0] == '\0') {
    ReportVerdict(VerdictCheckerError, texts::kCannotWriteResult);
  }
  SetResultFile(count == kArgumentsWithResultFile ? Argument(kResultArgument) : "");
  SetCheckedFiles(Argument(kInputArgument), Argument(kOutputArgument), Argument(kAnswerArgument));
  InputStream.Open(Argument(kInputArgument), RoleInput);
  OutputStream.Open(Argument(kOutputArgument), RoleOutput);
  AnswerStream.Open(Argument(kAnswerArgument), RoleAnswer);
}

}  // namespace realcheck

/*
 * Turns the command line into a ready run: a wrong argument count ends it with the usage message,
 * otherwise the result file and the checked files are named and the three streams opened.
 * ReportUsage does not return, so the code after the count check can rely on its arguments being
 * there.
 */
#include "realcheck/startup.h"

#include "realcheck/check_stream.h"
#include "framework/cp866.h"
#include "framework/texts.h"
#include "realcheck/verdict.h"
#include "framework/result_file.h"
#include "platform/command_line.h"
#include "platform/process.h"

namespace realcheck {

ShortText ProgramName;

namespace {

// The counts leave out argument 0, the program's name, so a count of 4 goes with index 4.
constexpr int kArgumentsWithoutResultFile = 3;
constexpr int kArgumentsWithResultFile = 4;
constexpr int kInputArgument = 1;
constexpr int kOutputArgument = 2;
constexpr int kAnswerArgument = 3;
constexpr int kResultArgument = 4;
constexpr char kPathSeparator = '\\';

// Keeps what follows the last backslash. Only the backslash separates: a path
// with forward slashes stays whole.
void DropDirectories(ShortText& path) {
  // With "dir\check.exe" the backslash is at index 3, found at i = 4, and dropping 4 characters
  // leaves "check.exe".
  for (std::size_t i = path.Length(); i > 0; --i) {
    if (path[i - 1] == kPathSeparator) {
      path.DropFront(i);
      return;
    }
  }
}

[[noreturn]] void ReportUsage() {
  ProgramName = NameToCp866(Argument(0));
  DropDirectories(ProgramName);
  ProgramName.Append(texts::kUsageArguments.View());
  ReportVerdict(VerdictCheckerError, ShortText(texts::kUsageHeader) + texts::kLineEnd + ProgramName);
}

}  // namespace

void InitializeChecker() {
  PrepareProcess();
  const int count = ArgumentCount();
  if (count != kArgumentsWithoutResultFile && count != kArgumentsWithResultFile) ReportUsage();
  // Set before the streams are opened, so that a report made during opening already has its
  // destination.
  SetResultFile(count == kArgumentsWithResultFile ? Argument(kResultArgument) : "");
  SetCheckedFiles(Argument(kInputArgument), Argument(kOutputArgument), Argument(kAnswerArgument));
  InputStream.Open(Argument(kInputArgument), RoleInput);
  OutputStream.Open(Argument(kOutputArgument), RoleOutput);
  AnswerStream.Open(Argument(kAnswerArgument), RoleAnswer);
}

}  // namespace realcheck

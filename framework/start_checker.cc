#include "framework/cp866.h"
#include "framework/texts.h"
#include "framework/usage.h"
#include "platform/command_line.h"
#include "realcheck/startup.h"
#include "realcheck/verdict.h"

// The start-up's parts that every protocol shares; each protocol's own
// start-up defines InitializeChecker.

namespace realcheck {

ShortText ProgramName;

namespace {

constexpr char kPathSeparator = '\\';

// Keeps what follows the last backslash. Only the backslash separates: a path
// with forward slashes stays whole.
void DropDirectories(ShortText& path) {
  for (std::size_t i = path.Length(); i > 0; --i) {
    if (path[i - 1] == kPathSeparator) {
      path.DropFront(i);
      return;
    }
  }
}

}  // namespace

void ReportUsage(const ShortText& arguments) {
  ProgramName = NameToCp866(Argument(0));
  DropDirectories(ProgramName);
  ProgramName.Append(arguments.View());
  ReportVerdict(VerdictCheckerError, ShortText(texts::kUsageHeader) + texts::kLineEnd + ProgramName);
}

void StartChecker(int argc, char** argv) {
  CaptureCommandLine(argc, argv);
  InitializeChecker();
}

}  // namespace realcheck

#include "framework/start_checker.h"

#include "framework/check_arguments.h"
#include "framework/cp866.h"
#include "framework/protocol.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "realcheck/startup.h"
#include "realcheck/verdict.h"

// The start-up's parts that every protocol shares; each protocol's own
// start-up defines InitializeChecker.

namespace realcheck {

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
  ShortText program = NameToCp866(Argument(0));
  DropDirectories(program);
  program.Append(arguments.View());
  ReportVerdict(VerdictCheckerError, ShortText(texts::kUsageHeader) + texts::kLineEnd + program);
}

void StartChecker(int argc, char** argv, std::span<const ArgumentDeclaration> arguments) {
  CaptureCommandLine(argc, argv);
  DeclareCheckArguments(arguments);
  InitializeChecker();
}

}  // namespace realcheck

// CMS's checker start-up:
//   CHECK-cms <input file> <answer file> <output file> [batch | outputonly]
// The answer (CMS's correct output) comes before the contestant's output;
// the streams are still opened as in every protocol: input, output, answer.
// CMS's BatchAndOutput task type adds the fourth argument, which changes
// nothing here.

#include <cstring>

#include "framework/protocol.h"
#include "framework/start_checker.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/process.h"
#include "realcheck/check_stream.h"

namespace realcheck {

namespace {

constexpr int kArguments = 3;
constexpr int kArgumentsWithTaskType = 4;
constexpr int kInputArgument = 1;
constexpr int kAnswerArgument = 2;
constexpr int kOutputArgument = 3;
constexpr int kTaskTypeArgument = 4;

bool IsTaskType(const char* argument) {
  return std::strcmp(argument, "batch") == 0 || std::strcmp(argument, "outputonly") == 0;
}

bool IsCommandLine(int count) {
  return count == kArguments || (count == kArgumentsWithTaskType && IsTaskType(Argument(kTaskTypeArgument)));
}

}  // namespace

void InitializeChecker() {
  PrepareProcess();
  if (!IsCommandLine(ArgumentCount())) ReportUsage(texts::kCmsUsageArguments);
  InputStream.Open(Argument(kInputArgument), RoleInput);
  OutputStream.Open(Argument(kOutputArgument), RoleOutput);
  AnswerStream.Open(Argument(kAnswerArgument), RoleAnswer);
}

}  // namespace realcheck

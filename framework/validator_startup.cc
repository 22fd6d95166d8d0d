// The output validator protocol's start-up:
//   VALIDATOR <input file> <answer file> <feedback dir> [flags...] < <output>
// The output is read from standard input, a file or a pipe. These checks take
// no flags, and the feedback directory must be writable: both are checked
// here, so an accepted run, which writes nothing, does not hide them.

#include <cstring>

#include "framework/cp866.h"
#include "framework/feedback_directory.h"
#include "framework/report.h"
#include "framework/report_files.h"
#include "framework/texts.h"
#include "framework/usage.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/process.h"
#include "realcheck/check_stream.h"
#include "realcheck/startup.h"
#include "realcheck/verdict.h"

namespace realcheck {

namespace {

constexpr int kInputArgument = 1;
constexpr int kAnswerArgument = 2;
constexpr int kFeedbackArgument = 3;
constexpr int kFirstFlagArgument = 4;

// The longest feedback file path, its NUL included.
constexpr std::size_t kMaxFeedbackPath = 4096;

const char* feedback_directory = "";
char feedback_path[kMaxFeedbackPath];

}  // namespace

bool SetFeedbackDirectory(const char* path) {
  // The directory, a separator, the file's name and the NUL.
  if (std::strlen(path) + 1 + kLongestFeedbackFileName + 1 > kMaxFeedbackPath) return false;
  feedback_directory = path;
  return true;
}

bool HasFeedbackDirectory() { return feedback_directory[0] != '\0'; }

const char* FeedbackFilePath(const char* file) {
  const char* directory = feedback_directory;
  std::size_t length = std::strlen(directory);
  std::memcpy(feedback_path, directory, length);
  if (length > 0 && !IsPathSeparator(directory[length - 1])) feedback_path[length++] = '/';
  std::strcpy(feedback_path + length, file);
  return feedback_path;
}

void InitializeChecker() {
  PrepareProcess();
  const int count = ArgumentCount();
  if (count < kFeedbackArgument) ReportUsage(texts::kValidatorUsageArguments);
  // The directory first: every later checker error, a flag's included, is
  // then also written to the judges.
  const char* directory = Argument(kFeedbackArgument);
  if (!IsWritableDirectory(directory) || !SetFeedbackDirectory(directory)) {
    ReportVerdict(VerdictCheckerError, ShortText(texts::kFeedbackDirectoryUnwritable) + NameToCp866(directory));
  }
  if (count >= kFirstFlagArgument) {
    ReportVerdict(VerdictCheckerError, ShortText(texts::kUnknownFlag) + NameToCp866(Argument(kFirstFlagArgument)));
  }
  SetCheckedFiles(Argument(kInputArgument), "", Argument(kAnswerArgument));
  InputStream.Open(Argument(kInputArgument), RoleInput);
  OutputStream.OpenStandardInput(RoleOutput);
  AnswerStream.Open(Argument(kAnswerArgument), RoleAnswer);
}

}  // namespace realcheck

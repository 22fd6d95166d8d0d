#include "framework/protocols/validator/feedback_directory.h"

#include <cstring>

#include "platform/files.h"

namespace realcheck {

namespace {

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

}  // namespace realcheck

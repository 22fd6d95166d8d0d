#pragma once

#include <cstddef>

// The output validator's feedback directory, as its start-up sets it from
// the command line, and the paths of the files written into it.

namespace realcheck {

// The feedback files the validator writes.
inline constexpr char kJudgeMessageFile[] = "judgemessage.txt";
inline constexpr char kTeamMessageFile[] = "teammessage.txt";
inline constexpr char kScoreFile[] = "score.txt";
inline constexpr char kScoreMultiplierFile[] = "score_multiplier.txt";
inline constexpr char kNextPassFile[] = "nextpass.in";
inline constexpr std::size_t kLongestFeedbackFileName = sizeof kScoreMultiplierFile - 1;

// Names the feedback directory, once it is known to be writable. False, and
// none named, when the path of a feedback file in it would not fit the fixed
// buffer.
bool SetFeedbackDirectory(const char* path);

// False until a directory is named: a report before then goes to standard
// error only.
bool HasFeedbackDirectory();

// The path of `file` (a plain name) in the feedback directory, joined with a
// separator unless the directory's name ends in one. Valid until the next call.
const char* FeedbackFilePath(const char* file);

}  // namespace realcheck

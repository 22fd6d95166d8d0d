#pragma once

#include <string_view>

// The forms a score takes in the feedback files.

namespace realcheck {

// A non-negative decimal: digits with at most one point, at least one digit.
bool IsScoreText(std::string_view text);

// A score text (IsScoreText) whose value lies in [0, 1], decided on the
// digits themselves: "1.000" is, "1.0000000000000000000001" is not.
bool IsScoreMultiplierText(std::string_view text);

// A score text whose value is exactly 1: the whole score.
bool IsWholeScoreMultiplier(std::string_view text);

}  // namespace realcheck

/*
 * Decides on the characters alone whether a text is a score, lies in [0, 1] or is exactly 1, so no
 * floating-point rounding can let a value just above 1 pass. The range checks split the text at
 * its point and drop the whole part's leading zeros.
 */
#include "framework/score_text.h"

#include <cstddef>

namespace realcheck {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True for no digits too, so "1" and "1." count as exactly 1.
bool IsAllZeros(std::string_view digits) {
  for (char c : digits) {
    if (c != '0') return false;
  }
  return true;
}

// A score text's digits before and after its point.
struct ScoreParts {
  std::string_view whole;
  std::string_view fraction;
};

ScoreParts PartsOf(std::string_view text) {
  std::size_t point = 0;
  while (point < text.size() && text[point] != '.') ++point;
  std::string_view whole = text.substr(0, point);
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  return ScoreParts{whole, point < text.size() ? text.substr(point + 1) : std::string_view()};
}

}  // namespace

bool IsScoreText(std::string_view text) {
  std::size_t digits = 0;
  std::size_t points = 0;
  for (char c : text) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

bool IsScoreMultiplierText(std::string_view text) {
  if (!IsScoreText(text)) return false;
  const ScoreParts parts = PartsOf(text);
  // An empty whole part puts the value below 1, as in "0.75" or ".5"; otherwise just 1 itself
  // passes.
  return parts.whole.empty() || IsWholeScoreMultiplier(text);
}

bool IsWholeScoreMultiplier(std::string_view text) {
  const ScoreParts parts = PartsOf(text);
  return IsScoreText(text) && parts.whole == "1" && IsAllZeros(parts.fraction);
}

}  // namespace realcheck

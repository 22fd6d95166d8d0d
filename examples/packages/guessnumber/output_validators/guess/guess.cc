// The interactor of "Guess the number". The test's input holds n and the
// secret x, 1 <= x <= n <= 10^9. The interactor tells the submission n; the
// submission then guesses, one integer a line, and is told "<" when the
// secret is smaller than the guess, ">" when it is larger and "=" when the
// guess is right, which ends the game. More guesses than max_queries (30
// unless the problem's validator_flags say otherwise) is a wrong answer.

// Built on the framework in one header (realcheck_validator.h), generated from the
// realcheck source tree: the framework's headers are all in it.
#include "realcheck_validator.h"

#include <cstdint>

using namespace realcheck;

constexpr ArgumentDeclaration kArguments[] = {{"max_queries", ArgumentKind::kInteger}};

int main(int argc, char** argv) {
  StartChecker(argc, argv, kArguments);
  const std::int64_t max_queries = IntegerArgument("max_queries", 30);
  const std::int64_t n = InputStream.ReadInteger();
  const std::int64_t secret = InputStream.ReadInteger();
  if (secret < 1 || secret > n) InputStream.StreamError(VerdictCheckerError, CheckText(u8"x вне [1, n]"));

  InteractionStream.WriteInteger(n);
  InteractionStream.EndLine();
  for (std::int64_t queries = 1;; ++queries) {
    const std::int64_t guess = OutputStream.ReadInteger();  // the reply to the last guess goes out first
    if (queries > max_queries) {
      ReportVerdict(VerdictWrongAnswer, CheckText(u8"Больше ") + DecimalText(max_queries) + CheckText(u8" догадок"));
    }
    if (guess < 1 || guess > n) {
      ReportVerdict(VerdictWrongAnswer, CheckText(u8"Догадка вне [1, n]: ") + DecimalText(guess));
    }
    if (guess == secret) {
      InteractionStream.WriteLine("=");
      AddJudgeMessageLine(CheckText(u8"Угадано, догадок: ") + DecimalText(queries));
      ReportVerdict(VerdictOk, ShortText());  // also waits for the submission's output to end
    }
    InteractionStream.WriteLine(secret < guess ? "<" : ">");
  }
}

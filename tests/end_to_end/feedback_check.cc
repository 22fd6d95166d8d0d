// A check for the feedback tests that does what its input file says, one
// command after another:
//   log WORD            AddJudgeMessageLine(WORD)
//   team WORD           SetTeamMessage(WORD)
//   say WORD            InteractionStream.WriteLine(WORD)
//   token WORD          InteractionStream.WriteToken(WORD)
//   empty               InteractionStream.WriteToken("")
//   raw WORD            InteractionStream.Write(WORD)
//   end                 InteractionStream.EndLine()
//   repeat N WORD       InteractionStream.WriteToken(WORD), N times
//   sayinf              InteractionStream.WriteReal(an infinity, 2)
//   sayreal REAL D      InteractionStream.WriteReal(REAL, D), then the line's end
//   flush               InteractionStream.Flush()
//   next WORD           NextPassStream.WriteLine(WORD)
//   read                reads a word of the output
//   score TEXT          AcceptWithScore(TEXT)
//   scoreint N          AcceptWithScore(N)
//   scorereal REAL D    AcceptWithScore(REAL, D)
//   multiplier TEXT     AcceptWithScoreMultiplier(TEXT)
//   multiplierreal R D  AcceptWithScoreMultiplier(R, D)
//   verdict CODE WORD   ReportVerdict(CODE, WORD)
// and accepts when the commands run out.

#include <cstdint>
#include <limits>

#include "realcheck/check_stream.h"
#include "realcheck/feedback.h"
#include "realcheck/startup.h"
#include "realcheck/verdict.h"
#include "realcheck/write_stream.h"

using namespace realcheck;

namespace {

int Decimals() { return static_cast<int>(InputStream.ReadInteger()); }

void Run(std::string_view command) {
  if (command == "log") return AddJudgeMessageLine(InputStream.ReadWord());
  if (command == "team") return SetTeamMessage(InputStream.ReadWord());
  if (command == "say") return InteractionStream.WriteLine(InputStream.ReadWord().View());
  if (command == "flush") return InteractionStream.Flush();
  if (command == "token") return InteractionStream.WriteToken(InputStream.ReadWord().View());
  if (command == "empty") return InteractionStream.WriteToken("");
  if (command == "raw") return InteractionStream.Write(InputStream.ReadWord().View());
  if (command == "end") return InteractionStream.EndLine();
  if (command == "sayinf") return InteractionStream.WriteReal(std::numeric_limits<double>::infinity(), 2);
  if (command == "repeat") {
    const std::int64_t count = InputStream.ReadInteger();
    const ShortText word = InputStream.ReadWord();
    for (std::int64_t i = 0; i < count; ++i) InteractionStream.WriteToken(word.View());
    return;
  }
  if (command == "next") return NextPassStream.WriteLine(InputStream.ReadWord().View());
  if (command == "read") {
    OutputStream.ReadWord();
    return;
  }
  if (command == "sayreal") {
    const Extended value = InputStream.ReadReal();
    InteractionStream.WriteReal(value, Decimals());
    return InteractionStream.EndLine();
  }
  if (command == "score") AcceptWithScore(InputStream.ReadWord().View());
  if (command == "scoreint") AcceptWithScore(InputStream.ReadInteger());
  if (command == "multiplier") AcceptWithScoreMultiplier(InputStream.ReadWord().View());
  if (command == "scorereal" || command == "multiplierreal") {
    const Extended value = InputStream.ReadReal();
    const int decimals = Decimals();
    if (command == "scorereal") AcceptWithScore(value, decimals);
    AcceptWithScoreMultiplier(value, decimals);
  }
  if (command == "verdict") {
    const auto code = static_cast<Verdict>(InputStream.ReadInteger());
    ReportVerdict(code, InputStream.ReadWord());
  }
  InputStream.StreamError(VerdictCheckerError, ShortText("unknown command"));
}

}  // namespace

int main(int argc, char** argv) {
  StartChecker(argc, argv);
  while (!InputStream.SeekEnd()) Run(InputStream.ReadWord().View());
  ReportVerdict(VerdictOk, ShortText());
}

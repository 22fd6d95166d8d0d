// A check for the protocols' tests that reports whatever verdict it is told:
// the code is the input file's integer, the comment the answer file's whole
// contents. It reaches the codes no standard check reports (partial scores,
// 3 and 4, the checker error).

#include <cstdint>

#include "realcheck/check_stream.h"
#include "realcheck/startup.h"
#include "realcheck/verdict.h"

int main(int argc, char** argv) {
  using namespace realcheck;
  StartChecker(argc, argv);
  const auto code = static_cast<Verdict>(InputStream.ReadInteger());
  const ShortText comment = AnswerStream.ReadToken(CharSet{}, CharSet{});
  ReportVerdict(code, comment);
}

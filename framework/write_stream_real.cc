// Real numbers written to a WriteStream, in a file of their own: the exact
// fixed-point writing they need is linked only into a program that writes one.

#include "framework/fixed_text.h"
#include "framework/texts.h"
#include "realcheck/check_text.h"
#include "realcheck/verdict.h"
#include "realcheck/write_stream.h"

namespace realcheck {

static_assert(WriteStream::kMaxDecimals == kMaxFixedDecimals);

void WriteStream::WriteReal(const Extended& value, int decimals) {
  char text[kMaxFixedTextLength];
  std::size_t length = 0;
  if (decimals < 0 || decimals > kMaxDecimals) {
    ReportVerdict(VerdictCheckerError, ShortText(texts::kWrongDecimals) + DecimalText(decimals));
  }
  if (!FormatFixed(value, decimals, text, length)) ReportVerdict(VerdictCheckerError, texts::kNotANumberWritten);
  WriteToken(std::string_view(text, length));
}

void WriteStream::WriteReal(double value, int decimals) { WriteReal(ExtendedFromDouble(value), decimals); }

}  // namespace realcheck

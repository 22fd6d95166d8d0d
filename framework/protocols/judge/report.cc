// The judge protocol's delivery: the result file, or the console report and
// the exit status. A checker error always goes to the console. The protocol
// has a verdict code and a comment only: a score it cannot carry is a
// checker error (an accepted verdict would give the test's whole score), a
// team message or a line for the judges is dropped, and there is neither a
// submission to write to nor a next pass.

#include <cstddef>
#include <string_view>

#include "framework/console_text.h"
#include "framework/cp866.h"
#include "framework/protocol.h"
#include "framework/protocols/judge/result_file.h"
#include "framework/report_files.h"
#include "framework/texts.h"
#include "platform/exit.h"
#include "realcheck/check_text.h"

namespace realcheck {

namespace {

// The result file, one piece of state: the name for messages and the path
// that is opened always change together.
struct ResultFile {
  ShortText name;
  const char* path = "";
};
ResultFile result_file;

// The three lines of the result file, each a prefix and its value, not cut.
class ResultFileText {
 public:
  explicit ResultFileText(const DecidedReport& report) {
    AppendLine(texts::kResultNumber.View(), DecimalText(report.code).View());
    AppendLine(texts::kResultDescription.View(), report.description.View());
    AppendLine(texts::kCheckComments.View(), report.comment.View());
  }
  const unsigned char* Bytes() const { return bytes_; }
  std::size_t Size() const { return size_; }

 private:
  static constexpr std::size_t kLongestPrefix = texts::kResultDescription.Length();
  static constexpr std::size_t kCapacity = 3 * (kLongestPrefix + ShortText::kCapacity + texts::kLineEnd.Length());

  void Append(std::string_view text) {
    for (char c : text) bytes_[size_++] = static_cast<unsigned char>(c);
  }
  void AppendLine(std::string_view prefix, std::string_view value) {
    Append(prefix);
    Append(value);
    Append(texts::kLineEnd.View());
  }

  unsigned char bytes_[kCapacity];
  std::size_t size_ = 0;
};

// Writes the report as the result file's whole contents (see WriteReportFile).
bool WriteResultFile(const DecidedReport& report) {
  const ResultFileText text(report);
  return WriteReportFile(result_file.path, ReportFileKind::kResultFile, text.Bytes(), text.Size());
}

// The console report, and the code as the exit status (5 for every checker error).
[[noreturn]] void DeliverToConsole(const DecidedReport& report) {
  ShowConsoleReport(report);
  EndProcess(report.code == VerdictCheckerError ? kCheckerErrorExitStatus : static_cast<unsigned char>(report.code));
}

}  // namespace

void SetResultFile(const char* path) {
  result_file.path = path;
  result_file.name = NameToCp866(path);
}

void DeliverReport(const DecidedReport& report) {
  if (report.score.kind != ScoreKind::kNone) {
    DeliverToConsole(CheckerErrorReport(report.score.kind == ScoreKind::kPoints ? texts::kNoScore : texts::kNoScoreMultiplier));
  }
  if (report.code == VerdictCheckerError || result_file.name.Empty()) DeliverToConsole(report);
  if (!WriteResultFile(report)) DeliverToConsole(CheckerErrorReport(ShortText(texts::kCannotWriteResult) + result_file.name));
  // The streams were only read from, so closing them would change nothing
  // the judge can see; the exit closes them.
  EndProcess(0);
}

WriteChannel OpenWriteChannel(WriteTarget target) { ReportNoWriteChannel(target); }

void DeliverJudgeMessageLine(const ShortText& /*line*/) {}

}  // namespace realcheck

// The judge protocol's outlets: the console report and the result file.

#include <cstddef>

#include "framework/console_text.h"
#include "framework/cp866.h"
#include "framework/report.h"
#include "framework/report_files.h"
#include "framework/result_file.h"
#include "framework/texts.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "realcheck/check_stream.h"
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

void ClearResultFile() { result_file = ResultFile{}; }

// The three lines of the result file, each a prefix and its value, not cut.
class ResultFileText {
 public:
  explicit ResultFileText(const Report& report) {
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
bool WriteResultFile(const Report& report) {
  const ResultFileText text(report);
  return WriteReportFile(result_file.path, ReportFileKind::kResultFile, text.Bytes(), text.Size());
}

}  // namespace

void SetResultFile(const char* path) {
  result_file.path = path;
  result_file.name = NameToCp866(path);
}

// A checker error always shows on the console, with the tone after its
// description; any other description shows there only when there is no
// result file.
void ShowChosenDescription(const Report& report, ConsoleColor color) {
  const bool checker_error = report.code == VerdictCheckerError;
  if (checker_error) ClearResultFile();
  if (result_file.name.Empty()) ShowConsoleDescription(color, report.description);
  if (checker_error) SoundCheckerErrorTone();
}

void DeliverReport(Report& report) {
  if (!result_file.name.Empty() && !WriteResultFile(report)) {
    const ShortText name = result_file.name;
    FailCheck(report, ShortText(texts::kCannotWriteResult) + name);
  }
  const bool to_console = result_file.name.Empty();
  if (to_console) ShowConsoleComment(report.comment);
  if (report.code == VerdictCheckerError) EndProcess(kCheckerErrorExitStatus);
  // The streams were only read from, so closing them would change nothing
  // the judge can see; the exit closes them.
  EndProcess(to_console ? static_cast<unsigned char>(report.code) : 0);
}

}  // namespace realcheck

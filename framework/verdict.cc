#include "realcheck/verdict.h"

#include <cstddef>

#include "realcheck/check_stream.h"
#include "framework/console_text.h"
#include "framework/cp866.h"
#include "framework/texts.h"
#include "framework/result_file.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "platform/tone.h"

namespace realcheck {

namespace {

// The result file, one piece of state: the name for messages and the path
// that is opened always change together.
struct ResultFile {
  ShortText name;
  const char* path = "";
};
ResultFile result_file;

constexpr int kCheckedFileCount = 3;
const char* checked_files[kCheckedFileCount] = {"", "", ""};

void ClearResultFile() { result_file = ResultFile{}; }

constexpr unsigned kToneFrequencyHz = 100;
constexpr unsigned kToneMilliseconds = 30;
constexpr unsigned char kCheckerErrorStatus = 5;

// The working state of one report.
struct Report {
  Verdict code;
  ShortText comment;
  ShortText description;
};

ShortText SignedDecimal(int value) {
  char digits[12];
  std::size_t count = 0;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  ShortText text;
  if (value < 0) text.AppendByte('-');
  while (count > 0) text.AppendByte(static_cast<unsigned char>(digits[--count]));
  return text;
}

void ShowDescription(Report& report, ConsoleColor color, const ShortText& text) {
  report.description = text;
  if (!result_file.name.Empty()) return;
  ConsoleSetColor(color);
  ConsoleWriteCp866(text.View());
}

void FailCheck(Report& report, const ShortText& message) {
  ClearResultFile();
  report.code = VerdictCheckerError;
  report.comment = message;
  ShowDescription(report, kColorLightRed, texts::kCheckerError);
  SoundTone(kToneFrequencyHz, kToneMilliseconds);
}

void ShowPartialDescription(Report& report) {
  ShortText description = texts::kPartialPrefix;
  if (report.code != VerdictPartialBase) description.Append(SignedDecimal(report.code - VerdictPartialBase).View());
  ShowDescription(report, kColorYellow, description + texts::kPartialSuffix);
}

void ChooseDescription(Report& report) {
  switch (report.code) {
    case VerdictOk:
      // May end the run itself with a read error; then nothing of this report shows.
      if (OutputStream.SeekEnd()) {
        ShowDescription(report, kColorLightGreen, texts::kOk);
      } else {
        ShowDescription(report, kColorLightCyan, texts::kPresentationError);
        report.code = VerdictPresentationError;
        report.comment = texts::kExtraOutput;
      }
      return;
    case VerdictWrongAnswer:
      ShowDescription(report, kColorLightRed, texts::kWrongAnswer);
      return;
    case VerdictPresentationError:
      ShowDescription(report, kColorLightRed, texts::kPresentationError);
      return;
    case 3:
    case 4:
      FailCheck(report, texts::kInvalidVerdictCode);
      return;
    case VerdictCheckerError:
      FailCheck(report, report.comment);
      return;
    default:
      ShowPartialDescription(report);
      return;
  }
}

// The three lines of the result file, each a prefix and its value, not cut.
class ResultFileText {
 public:
  explicit ResultFileText(const Report& report) {
    AppendLine(texts::kResultNumber.View(), SignedDecimal(report.code).View());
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

bool IsACheckedFile(FileHandle file) {
  for (const char* checked : checked_files) {
    if (checked[0] != '\0' && IsSameFile(file, checked)) return true;
  }
  return false;
}

// Writes the report as the result file's whole contents; false when opening,
// writing or closing failed, and when the result file is one of the files
// being checked, which is then left as it was. The file is never truncated
// on opening: it is cut to the report's length once the report is written, so
// checkers that write the same result file at once leave one whole report.
bool WriteResultFile(const Report& report) {
  const ResultFileText text(report);
  FileHandle file;
  if (!OpenFileForRewriting(result_file.path, file)) return false;
  if (IsACheckedFile(file)) {
    CloseFile(file);
    return false;
  }
  const bool written = RewriteFile(file, text.Bytes(), text.Size());
  const bool closed = CloseFile(file);
  return written && closed;
}

void ShowComment(const ShortText& comment) {
  const ShortText line = ShortText(" ") + comment + " " + texts::kLineEnd;
  ConsoleSetColor(kColorLightGrey);
  ConsoleWriteCp866(line.View());
}

}  // namespace

void SetResultFile(const char* path) {
  result_file.path = path;
  result_file.name = NameToCp866(path);
}

const ShortText& ResultFileName() { return result_file.name; }

void SetCheckedFiles(const char* input, const char* output, const char* answer) {
  checked_files[0] = input;
  checked_files[1] = output;
  checked_files[2] = answer;
}

void ReportVerdict(Verdict code, const ShortText& comment) {
  Report report{code, comment, {}};
  ChooseDescription(report);
  if (!result_file.name.Empty() && !WriteResultFile(report)) {
    const ShortText name = result_file.name;
    FailCheck(report, ShortText(texts::kCannotWriteResult) + name);
  }
  const bool to_console = result_file.name.Empty();
  if (to_console) ShowComment(report.comment);
  if (report.code == VerdictCheckerError) EndProcess(kCheckerErrorStatus);
  // The streams were only read from, so closing them would change nothing
  // the judge can see; the exit closes them.
  EndProcess(to_console ? static_cast<unsigned char>(report.code) : 0);
}

}  // namespace realcheck

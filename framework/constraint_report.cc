/*
 * Collects, for each named value, the range it was checked against and the extremes seen, and
 * turns them into lines of text at the end. RequestConstraintReport sets the path; while it is
 * null, WriteConstraintReport succeeds without writing. Both Record functions get their entry from
 * ConstraintNamed and then widen it, integers by plain comparison and decimals by comparing parsed
 * texts. WriteConstraintReport appends to the shared report_text, so the lines of a second call
 * would follow those of the first.
 */
#include "framework/constraint_report.h"

#include <cstddef>

#include "framework/cp866.h"
#include "framework/report_files.h"
#include "framework/strict_numbers.h"
#include "framework/texts.h"
#include "realcheck/check_text.h"
#include "realcheck/short_text.h"
#include "realcheck/verdict.h"

namespace realcheck {

namespace {

constexpr std::size_t kMaxConstraints = 64;

// One named bound; integers and decimals both as their decimal texts.
struct Constraint {
  ShortText name;
  bool decimal = false;
  // Used when decimal is false; AppendLine turns these into text.
  std::int64_t low = 0, high = 0, smallest = 0, largest = 0;
  // Used when decimal is true.
  ShortText low_text, high_text, smallest_text, largest_text;
  bool reached_low = false;
  bool reached_high = false;
};

// Only the pointer is kept, so the caller's string must live until the report is written and its
// path is no longer needed for a message.
const char* report_path = nullptr;
Constraint constraints[kMaxConstraints];
std::size_t constraint_count = 0;

// Blanks separate the fields of a line and a line feed ends it, so a name holding either would
// shift what follows. Bytes from 0x80 up are accepted.
bool CanStandInReport(std::string_view name) {
  if (name.empty() || name.size() > ShortText::kCapacity) return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F) return false;
  }
  return true;
}

// The bound named `name`, made when new.
Constraint& ConstraintNamed(std::string_view name, bool decimal, bool& is_new) {
  if (!CanStandInReport(name)) ReportVerdict(VerdictCheckerError, ShortText(texts::kBadConstraintName) + name);
  for (std::size_t i = 0; i < constraint_count; ++i) {
    // The same name read both as an integer and as a decimal makes two entries, since the two
    // kinds keep their values in different fields.
    if (constraints[i].name.View() == name && constraints[i].decimal == decimal) {
      is_new = false;
      return constraints[i];
    }
  }
  // The next statement writes at constraint_count, which at 64 would lie past the array; this
  // relies on ReportVerdict not returning.
  if (constraint_count == kMaxConstraints) ReportVerdict(VerdictCheckerError, texts::kTooManyConstraints);
  Constraint& made = constraints[constraint_count++];
  made = Constraint{};
  made.name = ShortText(name);
  made.decimal = decimal;
  is_new = true;
  return made;
}

// Compares by value rather than by characters: "9" comes below "10", although it sorts after it as
// text.
int CompareTexts(std::string_view a, std::string_view b) {
  DecimalParts a_parts;
  DecimalParts b_parts;
  ParseDecimalBound(a, a_parts);
  ParseDecimalBound(b, b_parts);
  return CompareDecimals(a_parts, b_parts);
}

// Keeps `candidate` in `kept` when it lies further out than `kept` on the
// side `direction` says (-1 below, 1 above).
void KeepOutermost(ShortText& kept, std::string_view candidate, int direction) {
  // The test for equality needs a comparison result of exactly -1, 0 or 1. A candidate of equal
  // value leaves the earlier spelling in place.
  if (CompareTexts(candidate, kept.View()) == direction) kept = ShortText(candidate);
}

// The report, built whole before it is written: at most 64 lines of 8 fields.
class ReportText {
 public:
  void Append(std::string_view text) {
    for (char c : text) {
      if (size_ < kCapacity) bytes_[size_++] = static_cast<unsigned char>(c);
    }
  }
  void AppendLine(const Constraint& c) {
    Field(c.name.View());
    Field(c.name.View());
    Field(c.reached_low ? "1" : "0");
    Field(c.reached_high ? "1" : "0");
    if (c.decimal) {
      Field(c.smallest_text.View());
      Field(c.largest_text.View());
      Field(c.low_text.View());
      // The last field goes in through Append, so the line feed follows it without a blank.
      Append(c.high_text.View());
    } else {
      Field(DecimalText(c.smallest).View());
      Field(DecimalText(c.largest).View());
      Field(DecimalText(c.low).View());
      Append(DecimalText(c.high).View());
    }
    Append("\n");
  }
  const unsigned char* Bytes() const { return bytes_; }
  std::size_t Size() const { return size_; }

 private:
  // Each of the 8 fields takes a full ShortText and one separator, the line feed standing in for
  // the last. With 255 characters to a text that is 8 * 256 = 2048 bytes a line and 131072 for 64
  // lines.
  static constexpr std::size_t kCapacity = kMaxConstraints * (8 * (ShortText::kCapacity + 1));
  void Field(std::string_view text) {
    Append(text);
    Append(" ");
  }
  unsigned char bytes_[kCapacity];
  std::size_t size_ = 0;
};

ReportText report_text;

}  // namespace

void RequestConstraintReport(const char* path) { report_path = path; }

bool ConstraintReportRequested() { return report_path != nullptr; }

const char* ConstraintReportPath() { return report_path == nullptr ? "" : report_path; }

void RecordIntegerConstraint(std::string_view name, std::int64_t low, std::int64_t high, std::int64_t smallest,
                             std::int64_t largest) {
  bool is_new = false;
  Constraint& c = ConstraintNamed(name, false, is_new);
  if (is_new) {
    // The first record is copied, not merged: against the zeros of a new entry, values from 5 to 9
    // would give a smallest of 0.
    c.low = low, c.high = high, c.smallest = smallest, c.largest = largest;
  } else {
    if (low < c.low) c.low = low;
    if (high > c.high) c.high = high;
    if (smallest < c.smallest) c.smallest = smallest;
    if (largest > c.largest) c.largest = largest;
  }
  // Each call is judged against its own range, not the widened one, and a flag once set stays set.
  // A smallest of 1 against [1, 10] sets reached_low, and a later read against [0, 10] leaves it
  // set.
  c.reached_low = c.reached_low || smallest == low;
  c.reached_high = c.reached_high || largest == high;
}

void RecordDecimalConstraint(std::string_view name, std::string_view low, std::string_view high,
                             std::string_view smallest, std::string_view largest) {
  bool is_new = false;
  Constraint& c = ConstraintNamed(name, true, is_new);
  if (is_new) {
    c.low_text = ShortText(low), c.high_text = ShortText(high);
    c.smallest_text = ShortText(smallest), c.largest_text = ShortText(largest);
  } else {
    KeepOutermost(c.low_text, low, -1);
    KeepOutermost(c.high_text, high, 1);
    KeepOutermost(c.smallest_text, smallest, -1);
    KeepOutermost(c.largest_text, largest, 1);
  }
  c.reached_low = c.reached_low || CompareTexts(smallest, low) == 0;
  c.reached_high = c.reached_high || CompareTexts(largest, high) == 0;
}

bool WriteConstraintReport() {
  if (report_path == nullptr) return true;
  for (std::size_t i = 0; i < constraint_count; ++i) report_text.AppendLine(constraints[i]);
  return WriteReportFile(report_path, ReportFileKind::kFeedbackFile, report_text.Bytes(), report_text.Size());
}

}  // namespace realcheck

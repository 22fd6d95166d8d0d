#pragma once

#include <cstdint>
#include <string_view>

// The constraint report of an input validator (BAPCtools' form): for every
// named value the strict reads checked against a range, one line
//   LOCATION NAME HAS_LOW HAS_HIGH MIN MAX LOW HIGH
// with the smallest and largest value seen, whether each end of the range
// was reached (1 or 0) and the range itself. The location is the name: a
// value read under one name in several places is one bound, its range the
// widest it was checked against.

namespace realcheck {

// Starts recording, for a report to `path` (as given on the command line).
void RequestConstraintReport(const char* path);

// Whether a report was asked for: the strict reads record nothing otherwise.
bool ConstraintReportRequested();

// Records that values from `smallest` to `largest` were read under `name`
// against [low, high]. A name that cannot stand in the report (empty, or
// holding a blank or a control byte), and more names than the report holds,
// are the validator's own faults: checker errors.
void RecordIntegerConstraint(std::string_view name, std::int64_t low, std::int64_t high, std::int64_t smallest,
                             std::int64_t largest);

// The same for decimal texts (reals and big integers, in canonical form;
// the bounds as the validator wrote them).
void RecordDecimalConstraint(std::string_view name, std::string_view low, std::string_view high,
                             std::string_view smallest, std::string_view largest);

// Writes the report; true when it was written or none was asked for.
bool WriteConstraintReport();

// The report's path as given, for a message when it cannot be written.
const char* ConstraintReportPath();

}  // namespace realcheck

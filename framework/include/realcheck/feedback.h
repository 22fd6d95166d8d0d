#pragma once

#include <cstdint>
#include <string_view>

#include "realcheck/extended.h"
#include "realcheck/short_text.h"
#include "realcheck/write_stream.h"

// What a check tells beyond its verdict: lines for the judges, a message for
// the team, a score, and the next pass of a multi-pass problem. Where each
// goes is the linked protocol's; what a protocol cannot deliver is handled
// as docs/writing-a-check.md, Feedback, describes.

namespace realcheck {

// Adds `line` to the judges' message (the output validator's
// judgemessage.txt) at once, before the description of the verdict that
// ends the run: a log of an interaction, for example. The line is written in
// UTF-8 as the verdict's description is, then a line feed. The judge
// protocol and CMS have no such message: there the line is dropped.
void AddJudgeMessageLine(const ShortText& line);

// The message to the team (the output validator's teammessage.txt), written
// with the report that ends the run unless that is a checker error. Unlike
// the verdict's comment, which may quote the jury's answer and goes to the
// judges only, this is shown to the contestants. A later call replaces the
// message; an empty one is none. CMS shows it in place of its own text for
// the verdict; the judge protocol has no such message and drops it.
void SetTeamMessage(const ShortText& message);

// Accepts the output with a score (the output validator's score.txt), which
// ends the run as ReportVerdict(VerdictOk, ...) does, output left after what
// the check read included. The score is a non-negative decimal: digits with
// at most one point and at least one digit ("12", "0.375"), written exactly
// as given, or an integer, or an extended value written with `decimals`
// digits after the point (as WriteStream::WriteReal writes it). Anything
// else is a checker error ("Неверная оценка " and the score). Neither the
// judge protocol nor CMS can take a score in points: there it is a checker
// error.
[[noreturn]] void AcceptWithScore(std::string_view score);
[[noreturn]] void AcceptWithScore(std::int64_t score);
[[noreturn]] void AcceptWithScore(const Extended& score, int decimals);

// Accepts the output with a fraction of the test's maximum score, from 0 to
// 1 (the output validator's score_multiplier.txt; CMS's outcome), written as
// AcceptWithScore writes a score. A fraction outside [0, 1] or not a decimal
// is a checker error ("Неверная доля оценки " and the fraction); the judge
// protocol cannot take one, which is a checker error too.
[[noreturn]] void AcceptWithScoreMultiplier(std::string_view fraction);
[[noreturn]] void AcceptWithScoreMultiplier(const Extended& fraction, int decimals);

// The input of the next pass of a multi-pass problem (the output validator's
// nextpass.in), written as InteractionStream is. Its first write (or Flush)
// asks for the next pass; the pass runs only when this run is accepted
// (exit status 42): any other verdict removes the file again. The judge
// protocol and CMS have no passes: the first write is a checker error.
extern WriteStream NextPassStream;

}  // namespace realcheck

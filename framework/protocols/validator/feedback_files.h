#pragma once

#include "framework/protocol.h"
#include "realcheck/short_text.h"

// The output validator's feedback files beyond the score: the judges' and
// the team's messages, appended to, since the passes of a multi-pass problem
// share the feedback directory and each pass adds its lines; and the next
// pass's input, which exists only after an accepted run.

namespace realcheck {

// Adds `text` in UTF-8 (MessageTextToUtf8) to judgemessage.txt, opened at the
// first text. The bytes wait in a buffer until it is full or the message is
// closed. False once writing the file has failed: from then on every call
// fails.
bool AppendToJudgeMessage(const ShortText& text);

// Ends the judges' message's line.
bool EndJudgeMessageLine();

// Writes what waits and closes judgemessage.txt; true when it was never opened.
bool CloseJudgeMessage();

// Adds the message and a line end to teammessage.txt.
bool AppendTeamMessage(const ShortText& message);

// Opens nextpass.in, empty, as NextPassStream's target.
WriteChannel OpenNextPassFile();

// For an accepted run: writes the rest of the next pass's input and closes
// it; a failure ends the run with a checker error.
void KeepNextPass();

// For any other: closes and removes nextpass.in when this run made it. False
// when it could not be removed.
bool DiscardNextPass();

// The path of nextpass.in, for messages.
const char* NextPassPath();

}  // namespace realcheck

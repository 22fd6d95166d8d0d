#pragma once

#include "framework/short_text.h"

// Used only to build the usage message.
extern ShortText ProgramName;

// Checks the command line, records the result file's name and opens the input,
// output and answer streams in that order. Returns with the three streams
// ready, or ends the run through ReportVerdict.
void InitializeChecker();

#pragma once

// The standard checks' cases, run in both protocols by the protocol tests:
// each check as NAME (the judge protocol: files on the command line, the
// console report or the result file) and as NAME-validator (the output
// validator protocol: the output on standard input, exit status 42 or 43,
// judgemessage.txt and score.txt in the feedback directory).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check_protocol {

struct Check {
  const char* name;
  std::string judge;
  std::string validator;
};

inline const Check kRealCheck{"realcheck", REALCHECK_PATH, REALCHECK_VALIDATOR_PATH};
inline const Check kTokenCheck{"tokencheck", TOKENCHECK_PATH, TOKENCHECK_VALIDATOR_PATH};
inline const Check kRealSeqCheck{"realseqcheck", REALSEQCHECK_PATH, REALSEQCHECK_VALIDATOR_PATH};
// Reports the input file's integer as its code, with the answer file's
// contents as the comment (tests/verdict_code_check.cc).
inline const Check kVerdictCodeCheck{"verdict_code_check", VERDICT_CODE_CHECK_PATH,
                                     VERDICT_CODE_CHECK_VALIDATOR_PATH};

inline const std::string kOk = "ok";
inline const std::string kWrongAnswer = "WA Неверный ответ";
inline const std::string kPresentationError = "PE Неверный формат вывода";
inline const std::string kCheckerError = "ОШИБКА";
inline const std::string kExtraOutput = "Лишняя информация в выходном файле";
inline const std::string kTokenTooLong = "Слишком длинная строка во входном файле";

// One run and the verdict it must reach: the final code, the description and
// the comment in UTF-8, where ANSWER stands for the answer file's path.
struct Case {
  const Check* check;
  const char* what;
  std::string output;
  std::string answer;
  int code;
  std::string description;
  std::string comment;
  std::string input = "5\n";
};

// The table of cases (check_protocol_test.cc) and the test name of each.
const std::vector<Case>& AllCases();
inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::to_string(info.index) + "_" + info.param.check->name;
}

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// The first `count` characters of a UTF-8 text: the report cuts every text at
// 255 characters of its code page, one byte each.
inline std::string FirstCharacters(const std::string& utf8, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t taken = 0; at < utf8.size() && taken < count; ++taken) {
    do ++at;
    while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80);
  }
  return utf8.substr(0, at);
}

// The console report: the description, then the comment between blanks with
// CR LF, a line that is itself cut at 255 characters.
inline std::string ConsoleReport(const std::string& description, const std::string& comment) {
  return description + FirstCharacters(" " + comment + " \r\n", 255);
}

// An input or answer file that cannot be opened is a checker error in every
// check that reads it, in both protocols: runs each check with `file` (in
// `dir`) in place of its answer, or of its input, and expects the comment the
// check reaches: `absent` and the file's name (AtEnd, SeekEnd, ReadToken and
// the like), or the unexpected end of a token read, as on an empty file.
// realcheck, which never reads its input, accepts without it.
void ExpectUnopenedFilesAreCheckerErrors(const TempDir& dir, const std::string& file, const std::string& absent);

// Every file in `directory` and its bytes.
inline std::map<std::string, std::string> FilesIn(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::ifstream file(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return files;
}

// What a judging system sees of a validator's run.
struct ValidatorOutcome {
  int exit_status;
  std::string error_output;
  std::map<std::string, std::string> feedback;
};

// The validator's outcome for a verdict: accepted 42 with no file; wrong
// answer and presentation error 43; partial 42 with the score (the code less
// 6) unless the code is 6; a checker error 5 with the console report on
// standard error. Every verdict but accepted writes judgemessage.txt, in
// UTF-8: the description, ": " and the comment when there is one, LF.
inline ValidatorOutcome ExpectedValidatorOutcome(int code, const std::string& description,
                                                 const std::string& comment) {
  const std::string message = description + (comment.empty() ? "" : ": " + comment) + "\n";
  if (code == 0) return {42, "", {}};
  if (code == 5) return {5, ConsoleReport(description, comment), {{"judgemessage.txt", message}}};
  if (code == 1 || code == 2) return {43, "", {{"judgemessage.txt", message}}};
  if (code == 6) return {42, "", {{"judgemessage.txt", message}}};
  return {42, "", {{"judgemessage.txt", message}, {"score.txt", std::to_string(code - 6) + "\n"}}};
}

}  // namespace check_protocol

#pragma once

// The standard checks' cases, run in every protocol by the protocol tests:
// each check as NAME (the judge protocol: files on the command line, the
// console report or the result file), as NAME-validator (the output
// validator protocol: the output on standard input, exit status 42 or 43,
// judgemessage.txt and score.txt in the feedback directory) and as NAME-cms
// (CMS: the outcome on standard output, the messages on standard error).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check_protocol {

struct Check {
  const char* name;
  std::string judge;
  std::string validator;
  std::string cms;
};

inline const Check kRealCheck{"realcheck", REALCHECK_PATH, REALCHECK_VALIDATOR_PATH, REALCHECK_CMS_PATH};
inline const Check kTokenCheck{"tokencheck", TOKENCHECK_PATH, TOKENCHECK_VALIDATOR_PATH, TOKENCHECK_CMS_PATH};
inline const Check kRealSeqCheck{"realseqcheck", REALSEQCHECK_PATH, REALSEQCHECK_VALIDATOR_PATH,
                                 REALSEQCHECK_CMS_PATH};
inline const Check kDefaultCheck{"defaultcheck", DEFAULTCHECK_PATH, DEFAULTCHECK_VALIDATOR_PATH, DEFAULTCHECK_CMS_PATH};
// Reports the input file's integer as its code, with the answer file's
// contents as the comment (tests/end_to_end/verdict_code_check.cc).
inline const Check kVerdictCodeCheck{"verdict_code_check", VERDICT_CODE_CHECK_PATH,
                                     VERDICT_CODE_CHECK_VALIDATOR_PATH, VERDICT_CODE_CHECK_CMS_PATH};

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

// What CMS sees of a checker's run.
struct CmsOutcome {
  int exit_status;
  std::string standard_output;
  std::string error_output;
};

// The score of a partial code (the code less 6) is the per cent of the test's
// score, as a decimal with at least one digit after the point.
inline std::string PercentAsDecimal(int percent) {
  std::ostringstream text;
  text << percent / 100.0;
  return text.str().find('.') == std::string::npos ? text.str() + ".0" : text.str();
}

// CMS's outcome for a verdict: accepted 1.0, wrong answer and presentation
// error 0.0, partial its per cent as a fraction, each with one of CMS's
// translated texts for the contestant and the description and comment for
// the administrators, exit status 0. A checker error, and a partial score
// outside 0 to 100 per cent, which CMS cannot take, is exit status 5 with the
// console report and nothing on standard output.
inline CmsOutcome ExpectedCmsOutcome(int code, const std::string& description, const std::string& comment) {
  const std::string admin = "ADMIN_MESSAGE: " + description + (comment.empty() ? "" : ": " + comment) + "\n";
  const int percent = code - 6;
  const bool partial = code >= 6 || code < 0;
  if (code == 5 || (partial && (percent < 0 || percent > 100))) {
    return {5, "", ConsoleReport(code == 5 ? description : kCheckerError,
                                 code == 5 ? comment : "Неверный код результата проверки")};
  }
  if (code == 0) return {0, "1.0\n", "translate:success\n" + admin};
  if (code == 1 || code == 2) return {0, "0.0\n", "translate:wrong\n" + admin};
  return {0, PercentAsDecimal(percent) + "\n", "translate:partial\n" + admin};
}

}  // namespace check_protocol

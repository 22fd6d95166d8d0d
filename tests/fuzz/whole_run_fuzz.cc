// The whole checker run, from the command line to the exit status, on inputs
// the fuzzer makes. One fuzz input describes a run:
//
//   byte 0  the argument count, modulo 6 (3 and 4 are the valid ones)
//   byte 1  bits 0-2: the input, output, answer file is missing;
//           bits 3-5: a missing one is there but cannot be opened, an
//           existing one cannot be measured (as a directory);
//           bit 6: the result file cannot be created;
//           bit 7: a result file exists already, with old bytes
//   byte 2  bits 0-1: which file fails to read (0 none, 1 input, 2 output,
//           3 answer); bits 2-7: the failing offset's high bits
//   byte 3  the failing offset's low byte; with no failing file, the most
//           bytes a read delivers (0: no limit)
//   then    the output, answer and input files' bytes, separated by FF 00 FF
//
// The run happens in this process: the platform layer (fuzz_platform.cc)
// keeps the files in memory and throws when the process would end, so
// libFuzzer sees every run's coverage and runs tens of thousands a second; a
// forked run per input would hide the coverage in the child. The global
// streams are built anew before each run.
//
// After each run the report is checked against what must hold for every
// input: the exit status, the result file's presence and form, the console
// text's characters, and what was read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "framework/cp866.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "realcheck/char_set.h"
#include "realcheck/check_stream.h"
#include "realcheck/startup.h"
#include "realcheck/verdict.h"
#include "framework/report_files.h"
#include "framework/result_file.h"
#include "tests/fuzz/fuzz_platform.h"

using namespace realcheck;

// The checker's entry, compiled under this name for the fuzz target.
int RealCheckMain(int argc, char** argv);

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr int kMostArguments = 5;
constexpr std::string_view kSeparator("\xFF\x00\xFF", 3);
constexpr std::string_view kOldResult = "old result bytes";
constexpr unsigned char kCheckerErrorStatus = 5;

char program[] = "D:\\JURY\\CHECK.EXE";
char input_name[] = "input.txt";
char output_name[] = "output.txt";
char answer_name[] = "answer.txt";
char result_name[] = "result.txt";
char extra_name[] = "extra.txt";
char* arguments[] = {program, input_name, output_name, answer_name, result_name, extra_name, nullptr};

[[noreturn]] void Violation(const char* what) {
  std::fprintf(stderr, "violated: %s\n", what);
  std::abort();
}

void Require(bool holds, const char* what) {
  if (!holds) Violation(what);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Every console character must be a glyph or a line end: no control
// character may reach the operator's terminal.
void CheckConsoleCharacters(std::string_view console) {
  while (!console.empty()) {
    std::size_t length = 0;
    const char32_t character = DecodeUtf8(console, length);
    Require(character != kNoCharacter, "console text is valid UTF-8");
    Require(character == '\r' || character == '\n' || (character >= 0x20 && character != 0x7F &&
                                                       (character < 0x80 || character > 0x9F)),
            "console holds no control character");
    console.remove_prefix(length);
  }
}

// The file's data: its bytes up to the first byte 26.
std::string_view DataOf(std::string_view bytes) { return bytes.substr(0, bytes.find(static_cast<char>(EndMarker))); }

int TokenCount(std::string_view data) {
  int tokens = 0;
  bool in_token = false;
  for (char c : data) {
    const bool blank = Blanks.Contains(static_cast<unsigned char>(c));
    if (!blank && !in_token) ++tokens;
    in_token = !blank;
  }
  return tokens;
}

// The three lines of a result file and the code on the first.
void CheckResultFile(std::string_view result, int& code) {
  const std::string_view prefixes[] = {texts::kResultNumber.View(), texts::kResultDescription.View(),
                                       texts::kCheckComments.View()};
  std::string_view values[3];
  for (int line = 0; line < 3; ++line) {
    Require(StartsWith(result, prefixes[line]), "result line starts with its prefix");
    result.remove_prefix(prefixes[line].size());
    const std::size_t end = result.find("\r\n");
    Require(end != std::string_view::npos, "result line ends with CR LF");
    values[line] = result.substr(0, end);
    result.remove_prefix(end + 2);
  }
  Require(result.empty(), "nothing after the three result lines");
  Require(values[0] == "0" || values[0] == "1" || values[0] == "2", "the check yields codes 0, 1 or 2");
  code = values[0][0] - '0';
  const ShortText descriptions[] = {texts::kOk, texts::kWrongAnswer, texts::kPresentationError};
  Require(values[1] == descriptions[code].View(), "the description matches the code");
}

void RestartProcessState() {
  for (CheckStream* stream : {&InputStream, &OutputStream, &AnswerStream}) {
    stream->~CheckStream();
    new (stream) CheckStream();
  }
  SetResultFile("");
  SetCheckedFiles("", "", "");
  ProgramName.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderSize) return -1;  // not a run description: not kept in the corpus
  const int argument_count = data[0] % (kMostArguments + 1);
  const unsigned flags = data[1];
  const int failing_file = data[2] & 3;
  const std::ptrdiff_t failing_offset = ((data[2] >> 2) << 8) | data[3];

  std::string_view rest(reinterpret_cast<const char*>(data) + kHeaderSize, size - kHeaderSize);
  std::string_view parts[3];  // output, answer, input
  for (int part = 0; part < 3; ++part) {
    const std::size_t end = part < 2 ? rest.find(kSeparator) : std::string_view::npos;
    parts[part] = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + kSeparator.size());
  }

  FuzzWorldSetup setup;
  const FuzzFile roles[3] = {FuzzInput, FuzzOutput, FuzzAnswer};
  const std::string_view contents[3] = {parts[2], parts[0], parts[1]};
  for (int i = 0; i < 3; ++i) {
    FuzzFileSetup& file = setup.files[roles[i]];
    file.exists = (flags & (1u << i)) == 0;
    const bool troubled = (flags & (8u << i)) != 0;
    file.unopenable = !file.exists && troubled;
    file.unmeasurable = file.exists && troubled;
    file.bytes = contents[i];
    if (failing_file == i + 1) file.fail_read_at = failing_offset;
  }
  setup.result_unwritable = (flags & 64u) != 0;
  setup.files[FuzzResult].exists = (flags & 128u) != 0;
  setup.files[FuzzResult].bytes = setup.files[FuzzResult].exists ? kOldResult : std::string_view();
  if (failing_file == 0) setup.most_per_read = data[3];

  RestartProcessState();
  ResetFuzzWorld(setup);
  int status = -1;
  try {
    RealCheckMain(argument_count + 1, arguments);
  } catch (const ProcessEnded& ended) {
    status = ended.status;
  }
  Require(status >= 0, "the run ends through EndProcess");
  const FuzzWorldRecord& world = FuzzWorld();

  CheckConsoleCharacters(world.console);
  Require(status != 3 && status != 4, "exit status 3 and 4 are never used");
  Require(world.reads_of[FuzzInput] <= 1, "the input file is read no further than its first byte");
  Require(!world.read_after_end_marker, "nothing is read after a byte 26");
  Require(!world.read_after_end_of_file, "nothing is read after the end of a file");

  if (status == kCheckerErrorStatus) {
    Require(StartsWith(world.console, Utf8(u8"ОШИБКА ")), "a checker error shows ОШИБКА");
    Require(world.tones == 1, "a checker error sounds one tone");
    Require(!world.result_created, "a checker error does not create the result file");
    Require(world.result == setup.files[FuzzResult].bytes, "a checker error leaves the result file as it was");
    return 0;
  }
  Require(argument_count == 3 || argument_count == 4, "a wrong argument count is a checker error");
  Require(world.tones == 0, "only a checker error sounds a tone");
  int code = status;
  if (argument_count == 4) {
    Require(status == 0, "with a result file the exit status is 0");
    Require(world.console.empty(), "with a result file the console stays silent");
    Require(world.result_created, "the result file is written");
    CheckResultFile(world.result, code);
  } else {
    Require(status <= 2, "the check yields codes 0, 1 or 2");
    const char8_t* descriptions[] = {u8"ok ", u8"WA Неверный ответ ", u8"PE Неверный формат вывода "};
    Require(StartsWith(world.console, Utf8(descriptions[status])), "the console shows the code's description");
    Require(!world.result_created, "without a result file none is created");
  }
  // What the output file's data allows: an accepted answer is one token
  // between blanks, and a wrong answer is a first token at least.
  const int output_tokens = TokenCount(DataOf(setup.files[FuzzOutput].bytes));
  if (code == 0) Require(output_tokens == 1, "an accepted output holds exactly one token");
  if (code == 1) Require(output_tokens >= 1, "a wrong answer was read from a token");
  return 0;
}

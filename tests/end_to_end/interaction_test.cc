// The example interactive problem (examples/packages/guessnumber) as a judging
// system runs it: its interactor, built on the framework, connected both ways
// to each kind of submission. Every run must end on its own, the interactor
// soon after the submission, with the verdict and the judges' message the
// submission deserves.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/interaction_run.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace {

using namespace std::chrono_literals;

const std::string kInteractor = GUESS_VALIDATOR_PATH;
const std::string kManager = GUESS_CMS_MANAGER_PATH;
const std::string kDataDir = GUESS_DATA_DIR;

const std::string kWrongAnswer = "WA Неверный ответ: ";
const std::string kPresentationError = "PE Неверный формат вывода: ";
const std::string kUnexpectedEnd = kPresentationError + "Неожиданный конец файла, ожидалось целое число\n";

// The longest an interactor may take to end once its submission has.
constexpr auto kPromptly = 1000ms;

struct Judged {
  InteractionResult run;
  std::string judge_message;
  bool has_judge_message = false;
};

class GuessNumber : public ::testing::Test {
 protected:
  TempDir dir;

  Judged Judge(const std::string& submission, const std::string& input, const std::vector<std::string>& flags = {},
               InteractionLimits limits = InteractionLimits{}) {
    const std::string feedback = dir.Path("feedback") + "/";
    std::filesystem::remove_all(feedback);
    std::filesystem::create_directory(feedback);
    std::vector<std::string> interactor = {kInteractor, dir.Write("case.in", input), dir.Write("case.ans", ""), feedback};
    interactor.insert(interactor.end(), flags.begin(), flags.end());
    Judged judged;
    judged.run = RunInteraction(interactor, {submission}, limits);
    judged.judge_message = dir.Read("feedback/judgemessage.txt", &judged.has_judge_message);
    EXPECT_FALSE(judged.run.interactor_hung) << submission;
    EXPECT_LT(judged.run.interactor_lag, kPromptly) << submission;
    return judged;
  }
};

std::string Guessed(int guesses) { return "Угадано, догадок: " + std::to_string(guesses) + "\n"; }

TEST_F(GuessNumber, BinarySearchIsAcceptedOnEveryTestOfThePackage) {
  int cases = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kDataDir)) {
    if (entry.path().extension() != ".in") continue;
    std::ifstream file(entry.path());
    const std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const Judged judged = Judge(BINARY_SEARCH_PATH, input);
    EXPECT_EQ(judged.run.interactor_status, 42) << entry.path();
    EXPECT_EQ(judged.run.submission_status, 0) << entry.path();
    EXPECT_EQ(judged.judge_message.rfind("Угадано, догадок: ", 0), 0u) << entry.path() << ": " << judged.judge_message;
    ++cases;
  }
  EXPECT_EQ(cases, 6);
}

TEST_F(GuessNumber, TheHardestSecretTakesAllThirtyGuesses) {
  const Judged judged = Judge(BINARY_SEARCH_PATH, "1000000000 1000000000\n");
  EXPECT_EQ(judged.run.interactor_status, 42);
  EXPECT_EQ(judged.judge_message, Guessed(30));
}

struct Rejection {
  const char* what;
  std::string submission;
  std::string input;
  std::string judge_message;
};

TEST_F(GuessNumber, EachWayOfFailingHasItsVerdict) {
  const Rejection rejections[] = {
      {"a wrong strategy: too many guesses", LINEAR_SEARCH_PATH, "1000 500\n", kWrongAnswer + "Больше 30 догадок\n"},
      {"quits before its first guess: the end of its output", QUITS_EARLY_PATH, "10 7\n", kUnexpectedEnd},
      {"stops reading: the reply meets a closed pipe", STOPS_READING_PATH, "10 7\n",
       kWrongAnswer + "Решение перестало читать входные данные\n"},
      {"floods its output without reading", FLOODS_PATH, "10 7\n", kWrongAnswer + "Больше 30 догадок\n"},
      {"writes after the game is over: the log's line, then the verdict", TALKS_AFTER_THE_ANSWER_PATH, "5 1\n",
       Guessed(1) + kPresentationError + "Лишняя информация в выходном файле\n"},
  };
  for (const Rejection& r : rejections) {
    const Judged judged = Judge(r.submission, r.input);
    EXPECT_EQ(judged.run.interactor_status, 43) << r.what;
    EXPECT_EQ(judged.judge_message, r.judge_message) << r.what;
    EXPECT_FALSE(judged.run.submission_timed_out) << r.what;
  }
}

// The harness kills the silent submission at its time limit; the interactor
// then meets the end of the output and ends at once.
TEST_F(GuessNumber, ASubmissionThatNeverAnswersIsEndedByTheTimeLimit) {
  InteractionLimits limits;
  limits.time_limit = 300ms;
  const Judged judged = Judge(NEVER_ANSWERS_PATH, "10 7\n", {}, limits);
  EXPECT_TRUE(judged.run.submission_timed_out);
  EXPECT_EQ(judged.run.submission_signal, SIGKILL);
  EXPECT_EQ(judged.run.interactor_status, 43);
  EXPECT_EQ(judged.judge_message, kUnexpectedEnd);
}

// A flood ends with the interactor: its next write meets a closed pipe.
TEST_F(GuessNumber, TheFloodEndsWhenTheInteractorDoes) {
  const Judged judged = Judge(FLOODS_PATH, "10 7\n");
  EXPECT_EQ(judged.run.submission_signal, SIGPIPE);
}

// At "=" the interactor closes the submission's input before it waits for
// the end of its output, so a submission that reads to the end ends too.
TEST_F(GuessNumber, ASubmissionThatReadsToTheEndOfItsInputIsNotLeftWaiting) {
  const Judged judged = Judge(READS_TO_THE_END_PATH, "1000000000 123\n");
  EXPECT_EQ(judged.run.interactor_status, 42);
  EXPECT_EQ(judged.run.submission_status, 0);
  EXPECT_FALSE(judged.run.submission_timed_out);
}

// A guess written in two parts is taken once its line end has come.
TEST_F(GuessNumber, AGuessIsTakenWhenItsTokenIsComplete) {
  const Judged judged = Judge(SPLITS_ITS_GUESSES_PATH, "100 50\n");
  EXPECT_EQ(judged.run.interactor_status, 42);
  EXPECT_EQ(judged.judge_message, Guessed(3));
}

// The interactor's parameter comes from the problem's validator flags.
TEST_F(GuessNumber, TheNumberOfGuessesIsAFlag) {
  const Judged few = Judge(BINARY_SEARCH_PATH, "1000 1\n", {"max_queries", "5"});
  EXPECT_EQ(few.run.interactor_status, 43);
  EXPECT_EQ(few.judge_message, kWrongAnswer + "Больше 5 догадок\n");
  const Judged many = Judge(LINEAR_SEARCH_PATH, "1000 500\n", {"max_queries", "500"});
  EXPECT_EQ(many.run.interactor_status, 42);
  EXPECT_EQ(many.judge_message, Guessed(500));
  const Judged unknown = Judge(BINARY_SEARCH_PATH, "10 7\n", {"queries", "5"});
  EXPECT_EQ(unknown.run.interactor_status, 5);
  EXPECT_EQ(unknown.judge_message, "ОШИБКА: Неизвестный параметр проверки queries\n");
}

// A secret outside [1, n] is the jury's fault.
TEST_F(GuessNumber, AFaultyTestIsACheckerError) {
  const Judged judged = Judge(BINARY_SEARCH_PATH, "10 11\n");
  EXPECT_EQ(judged.run.interactor_status, 5);
  EXPECT_EQ(judged.judge_message, "ОШИБКА: x вне [1, n] (" + dir.Path("case.in") + ")\n");
}

// Run on a file of guesses instead of a live submission, as a judging system
// that checks an interactor's sample does, it writes its replies all the same.
TEST_F(GuessNumber, TheInteractorAlsoReadsAFileOfGuesses) {
  std::filesystem::create_directory(dir.Path("feedback"));
  const ProgramResult run = RunProgramWithInput(
      kInteractor, {kInteractor, dir.Write("case.in", "10 7\n"), dir.Write("case.ans", ""), dir.Path("feedback") + "/"},
      dir.Write("guesses.txt", "5\n8\n7\n"));
  EXPECT_EQ(run.exit_status, 42);
  EXPECT_EQ(run.standard_output, "10\n>\n<\n=\n");
}

// The same interactor as a manager of CMS's Communication task type: the
// input on standard input, two FIFOs, the outcome on standard output and the
// messages on standard error.
struct CmsCase {
  const char* what;
  std::string submission;
  std::string input;
  std::string outcome;
  std::string messages;
};

TEST(GuessNumberCms, TheManagerTalksThroughCmsFifos) {
  const std::string admin = "ADMIN_MESSAGE: ";
  const CmsCase cases[] = {
      {"binary search", BINARY_SEARCH_PATH, "1000000000 777\n", "1.0\n", "translate:success\n" + admin + "ok\n"},
      {"too many guesses", LINEAR_SEARCH_PATH, "1000 500\n", "0.0\n",
       "translate:wrong\n" + admin + kWrongAnswer + "Больше 30 догадок\n"},
      {"stops reading", STOPS_READING_PATH, "10 7\n", "0.0\n",
       "translate:wrong\n" + admin + kWrongAnswer + "Решение перестало читать входные данные\n"},
      {"quits early", QUITS_EARLY_PATH, "10 7\n", "0.0\n", "translate:wrong\n" + admin + kUnexpectedEnd},
      {"reads to the end of its input", READS_TO_THE_END_PATH, "100 3\n", "1.0\n",
       "translate:success\n" + admin + "ok\n"},
  };
  for (const CmsCase& c : cases) {
    TempDir dir;
    const InteractionResult run =
        RunCmsCommunication(kManager, c.submission, dir.Write("input.txt", c.input), dir.Path(""));
    EXPECT_EQ(run.interactor_status, 0) << c.what;
    EXPECT_EQ(run.interactor_standard_output, c.outcome) << c.what;
    EXPECT_EQ(run.interactor_error_output, c.messages) << c.what;
    EXPECT_FALSE(run.interactor_hung) << c.what;
    EXPECT_FALSE(run.submission_timed_out) << c.what;
  }
}

TEST(GuessNumberCms, ASilentSubmissionEndsAtItsTimeLimit) {
  TempDir dir;
  InteractionLimits limits;
  limits.time_limit = 300ms;
  const InteractionResult run =
      RunCmsCommunication(kManager, NEVER_ANSWERS_PATH, dir.Write("input.txt", "10 7\n"), dir.Path(""), limits);
  EXPECT_TRUE(run.submission_timed_out);
  EXPECT_EQ(run.interactor_status, 0);
  EXPECT_EQ(run.interactor_standard_output, "0.0\n");
  EXPECT_LT(run.interactor_lag, kPromptly);
}

// A FIFO that is not there is the judging system's fault.
TEST(GuessNumberCms, AMissingFifoIsACheckerError) {
  TempDir dir;
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = dir.Path("missing");
  // The FIFO to the submission is opened first; a missing one is the error.
  const ProgramResult to = RunProgramWithInput(kManager, {kManager, fifo, missing}, dir.Write("input.txt", "10 7\n"));
  EXPECT_EQ(to.exit_status, 5);
  EXPECT_EQ(to.error_output, "ОШИБКА Ошибка открытия файла " + missing + " \r\n");
  // With a reader at the FIFO to the submission, the one from it is opened next.
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    char byte;
    while (fd >= 0 && ::read(fd, &byte, 1) > 0) {
    }
    if (fd >= 0) ::close(fd);
  });
  const ProgramResult from = RunProgramWithInput(kManager, {kManager, missing, fifo}, dir.Path("input.txt"));
  reader.join();
  EXPECT_EQ(from.exit_status, 5);
  EXPECT_EQ(from.error_output, "ОШИБКА Ошибка открытия файла " + missing + " \r\n");
}

TEST(GuessNumberCms, AnyOtherCommandLineShowsTheUsage) {
  TempDir dir;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{dir.Path("a")}, {dir.Path("a"), dir.Path("b"), dir.Path("c")}}) {
    std::vector<std::string> argv = {"D:\\CMS\\manager"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const ProgramResult run = RunProgram(kManager, argv);
    EXPECT_EQ(run.exit_status, 5) << arguments.size();
    EXPECT_EQ(run.standard_output, "") << arguments.size();
    EXPECT_EQ(run.error_output,
              "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\r\n"
              "manager <from submission> <to submission> < <input file> \r\n")
        << arguments.size();
  }
}

// A manager has no next pass; its team message is the contestant's line.
TEST(GuessNumberCms, AManagersFeedback) {
  struct ManagerCase {
    const char* what;
    std::string script;
    int exit_status;
    std::string outcome;
    std::string messages;
  };
  const ManagerCase cases[] = {
      {"no next pass", "next x", 5, "", "ОШИБКА Протокол проверки не поддерживает следующий проход \r\n"},
      {"the team message", "team hello say x verdict 1 c", 0, "0.0\n", "hello\nADMIN_MESSAGE: WA Неверный ответ: c\n"},
      {"a multiplier", "say x multiplier 0.5", 0, "0.5\n", "translate:partial\nADMIN_MESSAGE: ok\n"},
  };
  for (const ManagerCase& c : cases) {
    TempDir dir;
    const InteractionResult run =
        RunCmsCommunication(FEEDBACK_MANAGER_PATH, QUITS_EARLY_PATH, dir.Write("input.txt", c.script), dir.Path(""));
    EXPECT_EQ(run.interactor_status, c.exit_status) << c.what;
    EXPECT_EQ(run.interactor_standard_output, c.outcome) << c.what;
    EXPECT_EQ(run.interactor_error_output, c.messages) << c.what;
  }
}

}  // namespace

// The start-up of a manager of CMS's Communication task type, an interactor:
//   CHECK-cms-manager <from submission> <to submission> < <input file>
// CMS makes two FIFOs and names them, the submission's output first; the
// test's input is on standard input, and there is no answer file (the
// answer reads as empty). The sandbox opens the submission's ends before the
// submission starts, its standard input first, so the manager opens the FIFO
// to the submission first and then the one from it: each open waits for the
// other end, and the other order would wait for ever. CMS ends a manager
// that waits longer than its wall-clock limit.

#include "framework/cp866.h"
#include "framework/protocol.h"
#include "framework/start_checker.h"
#include "framework/stream_access.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/process.h"
#include "realcheck/check_stream.h"
#include "realcheck/verdict.h"

namespace realcheck {

namespace {

constexpr int kArguments = 2;
constexpr int kFromSubmissionArgument = 1;
constexpr int kToSubmissionArgument = 2;

// The FIFO to the submission, open from the start-up on.
WriteChannel to_submission;

}  // namespace

void InitializeChecker() {
  PrepareProcess();
  if (ArgumentCount() != kArguments) ReportUsage(texts::kCmsManagerUsageArguments);
  const char* to_path = Argument(kToSubmissionArgument);
  const ShortText to_name = NameToCp866(to_path);
  FileHandle to_file;
  if (!OpenPipeForWriting(to_path, to_file)) ReportVerdict(VerdictCheckerError, ShortText(texts::kCannotOpenFile) + to_name);
  to_submission = WriteChannel{to_file.value, ShortText(texts::kWriteError) + to_name};
  StreamAccess::OpenStandardInput(InputStream, RoleInput);
  StreamAccess::OpenPipe(OutputStream, Argument(kFromSubmissionArgument), RoleOutput);
}

WriteChannel OpenWriteChannel(WriteTarget target) {
  if (target != WriteTarget::kSubmission) ReportNoWriteChannel(target);
  return to_submission;
}

}  // namespace realcheck

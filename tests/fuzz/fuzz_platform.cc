// Files in memory, the console captured and EndProcess thrown: see
// fuzz_platform.h. Misuse of a handle (reading a closed one, closing twice,
// writing a file opened for reading) aborts, since it is a bug of the
// framework that the real platform would hide.

#include "tests/fuzz/fuzz_platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/tone.h"

using namespace realcheck;

namespace {

constexpr std::size_t kMaxResultBytes = 4096;
constexpr std::size_t kMaxConsoleBytes = 16384;
constexpr int kMaxHandles = 16;
constexpr unsigned char kEndMarker = 26;

// One open file: `file` is its index among the four fuzz files, and `position` is the offset of
// the next read.
struct Handle {
  bool open = false;
  int file = 0;
  bool writes = false;
  std::size_t position = 0;
};

FuzzWorldSetup setup;
FuzzWorldRecord record;
Handle handles[kMaxHandles];
// The result file is kept apart from the setup because a run can create and replace it; the other
// files stay as the setup gave them.
bool result_exists = false;
char result_bytes[kMaxResultBytes];
std::size_t result_size = 0;
char console_bytes[kMaxConsoleBytes];
std::size_t console_size = 0;
bool saw_end_marker[kFuzzFiles];
bool saw_end_of_file[kFuzzFiles];

// Aborting makes the fuzzer keep the input as a crash, where an error return could be swallowed by
// the framework.
[[noreturn]] void Misuse(const char* what) {
  std::fprintf(stderr, "platform misuse: %s\n", what);
  std::abort();
}

int FileNamed(const char* name) {
  const char* names[kFuzzFiles] = {kFuzzInputName, kFuzzOutputName, kFuzzAnswerName, kFuzzResultName};
  for (int file = 0; file < kFuzzFiles; ++file) {
    if (std::strcmp(name, names[file]) == 0) return file;
  }
  return -1;
}

// Takes the lowest free slot, whose index becomes the handle value. It never returns false, since
// running out of slots aborts.
bool NewHandle(int file, bool writes, FileHandle& handle) {
  for (int i = 0; i < kMaxHandles; ++i) {
    if (!handles[i].open) {
      handles[i] = {true, file, writes, 0};
      handle.value = i;
      ++record.open_handles;
      return true;
    }
  }
  Misuse("too many open files");
}

// Handle users go through this lookup, so a closed or out-of-range handle is caught at its next
// use.
Handle& Open(FileHandle handle) {
  if (handle.value < 0 || handle.value >= kMaxHandles || !handles[handle.value].open) Misuse("closed handle");
  return handles[handle.value];
}

bool Exists(int file) { return file == FuzzResult ? result_exists : setup.files[file].exists; }

std::string_view Contents(int file) {
  return file == FuzzResult ? std::string_view(result_bytes, result_size) : setup.files[file].bytes;
}

}  // namespace

// Must run before each input: the world is static and would otherwise carry handles, console text
// and read history over from the previous one.
void ResetFuzzWorld(const FuzzWorldSetup& new_setup) {
  setup = new_setup;
  record = FuzzWorldRecord{};
  for (Handle& handle : handles) handle = Handle{};
  const FuzzFileSetup& result = setup.files[FuzzResult];
  result_exists = result.exists;
  // An earlier result file longer than the buffer is cut to its first 4096 bytes.
  result_size = result.bytes.size() < kMaxResultBytes ? result.bytes.size() : kMaxResultBytes;
  if (result_size > 0) std::memcpy(result_bytes, result.bytes.data(), result_size);
  console_size = 0;
  for (int file = 0; file < kFuzzFiles; ++file) saw_end_marker[file] = saw_end_of_file[file] = false;
}

// The views are refreshed here and point into the static buffers, so call this after the run and
// use them before the next reset.
const FuzzWorldRecord& FuzzWorld() {
  record.result = result_exists ? std::string_view(result_bytes, result_size) : std::string_view();
  record.console = std::string_view(console_bytes, console_size);
  return record;
}

// The platform layer's services, as the framework declares them.
namespace realcheck {

OpenOutcome OpenFileForReading(const char* name, FileHandle& file) {
  const int which = FileNamed(name);
  if (which < 0) return OpenOutcome::kMissing;
  // `unopenable` counts only for a file that does not exist; it turns "missing" into "failed".
  if (!Exists(which)) return setup.files[which].unopenable ? OpenOutcome::kFailed : OpenOutcome::kMissing;
  NewHandle(which, false, file);
  return OpenOutcome::kOpened;
}

// The four files are four different regular files, each its own identity.
FileIdentity IdentityOf(int file) {
  FileIdentity identity;
  identity.regular = true;
  // Indexes run from 1 to 4, so none equals zero.
  identity.index = static_cast<std::uint64_t>(file) + 1;
  return identity;
}

bool MeasureOpenFile(FileHandle& file, std::int64_t& length, FileIdentity& identity) {
  const Handle& handle = Open(file);
  if (handle.file != FuzzResult && setup.files[handle.file].unmeasurable) return false;
  length = static_cast<std::int64_t>(Contents(handle.file).size());
  identity = IdentityOf(handle.file);
  return true;
}

NameLookup IdentifyNamedFile(const char* name, FileIdentity& identity) {
  const int which = FileNamed(name);
  if (which < 0 || !Exists(which)) return NameLookup::kNoFile;
  identity = IdentityOf(which);
  return NameLookup::kFound;
}

bool OpenReportFile(const char* name, ReportFileKind kind, ReportFile& file) {
  if (FileNamed(name) != FuzzResult || kind != ReportFileKind::kResultFile) {
    Misuse("writing a file other than the result file");
  }
  // Refusal comes before any change, so an unwritable result leaves its old state and is not
  // recorded as created.
  if (setup.result_unwritable) return false;
  record.result_created = true;
  // The file exists from here on, but keeps its old bytes until ReplaceReportFile succeeds.
  result_exists = true;
  file.identity = IdentityOf(FuzzResult);
  file.standard = false;
  return NewHandle(FuzzResult, true, file.handle);
}

bool ReplaceReportFile(ReportFile& file, const unsigned char* bytes, std::size_t size) {
  Handle& handle = Open(file.handle);
  if (!handle.writes) Misuse("writing a file opened for reading");
  if (size > kMaxResultBytes) Misuse("result file larger than any report");
  if (size > 0) std::memcpy(result_bytes, bytes, size);
  result_size = size;
  // Replacing also closes the handle, so the caller must not close it again.
  return CloseFile(file.handle);
}

void CloseUnwrittenReportFile(ReportFile& file) { CloseFile(file.handle); }

void PrepareProcess() {}

std::ptrdiff_t ReadFromFile(FileHandle file, unsigned char* buffer, std::size_t capacity) {
  Handle& handle = Open(file);
  if (handle.writes) Misuse("reading the result file");
  const int which = handle.file;
  ++record.reads_of[which];
  // Both checks look at what earlier reads returned, so they come before this read updates the
  // marks. The marks belong to the file, not the handle: reopening it does not clear them.
  if (saw_end_marker[which]) record.read_after_end_marker = true;
  if (saw_end_of_file[which]) record.read_after_end_of_file = true;
  const FuzzFileSetup& file_setup = setup.files[which];
  const std::string_view bytes = Contents(which);
  // The fault strikes only once the position has reached it; the bytes before it are still
  // delivered. This return also keeps the subtraction for `before_fault` from going below zero.
  if (file_setup.fail_read_at >= 0 && handle.position >= static_cast<std::size_t>(file_setup.fail_read_at)) {
    return -1;
  }
  // The smallest limit wins. With 100 bytes, capacity 64, most_per_read 10 and a fault at 25,
  // reads return 10, 10 and 5 bytes, then -1.
  std::size_t count = bytes.size() - handle.position;
  if (count > capacity) count = capacity;
  if (setup.most_per_read != 0 && count > setup.most_per_read) count = setup.most_per_read;
  if (file_setup.fail_read_at >= 0) {
    const std::size_t before_fault = static_cast<std::size_t>(file_setup.fail_read_at) - handle.position;
    if (count > before_fault) count = before_fault;
  }
  if (count > 0) std::memcpy(buffer, bytes.data() + handle.position, count);
  // The marker counts wherever it lies in the returned block. Bytes after it in the same block are
  // no offence, only a further read is.
  if (std::memchr(buffer, kEndMarker, count) != nullptr) saw_end_marker[which] = true;
  if (count == 0) saw_end_of_file[which] = true;
  handle.position += count;
  return static_cast<std::ptrdiff_t>(count);
}

// The whole run is fuzzed in the judge protocol, which names every file,
// writes no feedback file and has nothing to write to: what only the other
// protocols call is never reached.
bool OpenStandardInput(FileHandle& /*file*/) { return false; }
bool OpenStandardOutput(FileHandle& /*file*/) { return false; }
bool WriteToFile(FileHandle /*file*/, const unsigned char* /*bytes*/, std::size_t /*size*/) { return false; }
WriteStatus WriteToStream(FileHandle /*file*/, const unsigned char* /*bytes*/, std::size_t /*size*/) {
  return WriteStatus::kFailed;
}
bool OpenFeedbackFileForAppending(const char* /*name*/, bool /*create_new*/, ReportFile& /*file*/) { return false; }
bool AppendToReportFile(FileHandle /*file*/, const unsigned char* /*bytes*/, std::size_t /*size*/, bool /*close*/) {
  return false;
}
bool RemoveFile(const char* /*name*/) { return false; }
OpenOutcome OpenPipeForReading(const char* /*name*/, FileHandle& /*file*/) { return OpenOutcome::kFailed; }
bool OpenPipeForWriting(const char* /*name*/, FileHandle& /*file*/) { return false; }

bool CloseFile(FileHandle file) {
  // Closing twice aborts in this lookup, before the count of open handles could go wrong.
  Open(file).open = false;
  --record.open_handles;
  return true;
}

void ConsoleSetColor(ConsoleColor color) {
  // The colour itself is not recorded; only its range, 0 to 15, is checked.
  if (color < 0 || color > 15) Misuse("colour outside the palette");
}

void ConsoleWrite(std::string_view utf8) {
  // Comparing with the room left avoids a sum that could overflow.
  if (utf8.size() > kMaxConsoleBytes - console_size) Misuse("console report larger than any report");
  if (!utf8.empty()) std::memcpy(console_bytes + console_size, utf8.data(), utf8.size());
  console_size += utf8.size();
}

void SoundTone(unsigned /*frequency_hz*/, unsigned /*milliseconds*/) { ++record.tones; }

// Throwing unwinds to the caller of the framework and keeps the process alive for further inputs.
// No noexcept function may lie on that path, or the program would terminate.
void EndProcess(unsigned char status) { throw ProcessEnded{status}; }

}  // namespace realcheck

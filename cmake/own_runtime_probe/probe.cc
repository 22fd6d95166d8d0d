// The program cmake/own_runtime.cmake builds over the project's own Linux
// runtime, as the shipped checks are built and with the build's own flags,
// and runs once at configure time. Each step uses something that a compiler
// or linker flag can make depend on what the runtime does not provide: the
// C library's fortified calls (open, read, memcpy), the C++ library's
// assertions (std::array, std::string_view), a stack guard (a local array
// whose address escapes), relocation at start (a static constructor, a table
// of pointers), calls the compiler makes of its own accord (memset, bcmp).
//   own_runtime_probe WORD  writes "WORD: probe ran over the runtime\n" to
//                           standard output and ends with status 0.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace {

// Read through volatile, so that the compiler folds nothing below away.
volatile int opaque_zero = 0;

// Set by a constructor that the start runs from the initialiser array.
struct Started {
  Started() : value(42 + opaque_zero) {}
  int value;
};
Started started;

// Pointers in static data, which a position-independent program relocates at start.
constexpr std::array<const char*, 5> kWords = {"probe", "ran", "over", "the", "runtime"};

// The executable's first bytes, read through a local buffer whose size the
// compiler knows: the ELF magic, if open and read work.
bool StartsAsElf(const char* path) {
  const int file = open(path, O_RDONLY | O_CLOEXEC | opaque_zero);
  if (file < 0) return false;
  char bytes[16];
  const std::size_t magic_size = 4 + static_cast<std::size_t>(opaque_zero);
  const bool read_all = read(file, bytes, magic_size) == static_cast<ssize_t>(magic_size);
  close(file);
  return read_all && std::memcmp(bytes, "\177ELF", magic_size) == 0;
}

class Line {
 public:
  void Append(std::string_view text) {
    std::memcpy(bytes_.data() + length_, text.data(), text.size());
    length_ += text.size();
  }
  bool Write() const { return write(STDOUT_FILENO, bytes_.data(), length_) == static_cast<ssize_t>(length_); }

 private:
  std::array<char, 128> bytes_{};
  std::size_t length_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || started.value != 42 || !StartsAsElf(argv[0])) return 1;
  const std::string_view word = argv[1];
  if (word.empty() || word.size() > 32) return 1;
  Line line;
  line.Append(word.substr(0, word.size() - 1 + static_cast<std::size_t>(opaque_zero)));
  char last[1] = {word[word.size() - 1]};
  line.Append(std::string_view(last, sizeof last));
  line.Append(":");
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    line.Append(" ");
    line.Append(kWords[i + static_cast<std::size_t>(opaque_zero)]);
  }
  line.Append("\n");
  return line.Write() ? 0 : 1;
}

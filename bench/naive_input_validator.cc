// The input validation benchmark's peer: the same validator as
// strict_validator.cc written the way the judging systems' validation
// headers read a test, with iostreams: the stream in no-skip-whitespace
// mode, each token extracted into a std::string and parsed with
// std::from_chars, every separator taken with get(), the line with getline,
// each value kept in a std::vector. Built the ordinary way (dynamically
// linked). Exits 42 for a valid test and 43, with a message, otherwise.
#include <charconv>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

[[noreturn]] void Invalid(const std::string& message) {
  std::cerr << message << std::endl;
  std::exit(43);
}

long long ReadInteger(const std::string& name, long long low, long long high) {
  std::string token;
  if (!(std::cin >> token)) Invalid(name + ": expected an integer");
  long long value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) Invalid(name + ": not an integer: " + token);
  const std::size_t digits = token[0] == '-' ? 1 : 0;
  if ((token[digits] == '0' && token.size() > digits + 1) || token == "-0") Invalid(name + ": not canonical: " + token);
  if (value < low || value > high) Invalid(name + ": out of range: " + token);
  return value;
}

void Expect(char expected, const char* what) {
  if (std::cin.get() != expected) Invalid(std::string("expected ") + what);
}

}  // namespace

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cin >> std::noskipws;
  const long long n = ReadInteger("n", 1, 1000000);
  Expect('\n', "newline");
  std::vector<long long> values(static_cast<std::size_t>(n));
  for (long long i = 0; i < n; ++i) {
    if (i > 0) Expect(' ', "space");
    values[static_cast<std::size_t>(i)] = ReadInteger("a", 1, 1000000000);
  }
  Expect('\n', "newline");
  std::string line;
  if (!std::getline(std::cin, line) || std::cin.eof()) Invalid("expected a line ended by a newline");
  if (line.empty() || line.size() > 10000000) Invalid("line length out of range");
  for (char c : line) {
    if (c < 'a' || c > 'z') Invalid("not a lowercase letter");
  }
  if (std::cin.peek() != std::char_traits<char>::eof()) Invalid("expected the end of the file");
  return 42;
}

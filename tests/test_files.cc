/*
 * Gives tests a scratch directory that lasts as long as its TempDir object, and a converter from
 * UTF-8 text to CP866 bytes. File names are joined to one root path fixed by the constructor,
 * which Write and Read both go through. The converter takes its decoding and byte lookup from the
 * framework.
 */
#include "tests/test_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "framework/cp866.h"

using namespace realcheck;

TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / ("checker_test_" + std::to_string(random()));
    // False means the directory already exists, so another random name is tried; it is never
    // shared with its earlier owner.
    if (std::filesystem::create_directory(candidate)) {
      root_ = candidate.generic_string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string TempDir::Path(std::string_view name) const { return root_ + "/" + std::string(name); }

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::string path = Path(name);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string TempDir::Read(std::string_view name, bool* exists) const {
  std::ifstream file(Path(name), std::ios::binary);
  // This tells a file that cannot be opened from an empty one, as both return an empty string.
  if (exists != nullptr) *exists = static_cast<bool>(file);
  if (!file) return {};
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Cp866Of(std::string_view utf8) {
  std::string_view rest = utf8;
  std::string bytes;
  while (!rest.empty()) {
    std::size_t length = 0;
    const char32_t character = DecodeUtf8(rest, length);
    // kNoCharacter skips the lookup and ends in the same exception as a character without a CP866
    // byte.
    const int cp866 = character == kNoCharacter ? -1 : Cp866ByteOf(character);
    if (cp866 < 0) throw std::runtime_error("not a CP866 text");
    bytes.push_back(static_cast<char>(cp866));
    rest.remove_prefix(length);
  }
  return bytes;
}

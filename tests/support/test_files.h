#pragma once

#include <string>
#include <string_view>

// A fresh directory for one test's files, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The full path of `name` inside the directory.
  std::string Path(std::string_view name) const;

  // Writes `bytes` to `name` and returns its full path.
  std::string Write(std::string_view name, std::string_view bytes) const;

  // The bytes of `name`; `exists`, when given, tells whether the file was there.
  std::string Read(std::string_view name, bool* exists = nullptr) const;

 private:
  std::string root_;
};

// The tests' own CP866 table, kept apart from the product's so that a wrong
// entry there cannot move an expectation with it.

// The glyph a CP866 byte shows on a PC screen, as UTF-8: for 0x20 to 0x7E the
// ASCII character itself, for the control bytes and 0x7F their screen glyphs.
std::string_view Cp866Glyph(unsigned char byte);

// `text` with every `placeholder` in it replaced by `value`, for expected
// messages that name a test's own files.
std::string Substitute(std::string text, std::string_view placeholder, std::string_view value);

// The CP866 bytes of a UTF-8 text of any length, for expected values in tests.
// ASCII stands for itself, control characters included; any other character
// must be one of the code page's glyphs for 0x80 to 0xFF.
std::string Cp866Of(std::string_view utf8);

// The CP866 bytes a console text shows: CR and LF stand for themselves and
// every other character must be one of the 256 screen glyphs. Throws
// std::runtime_error for anything else (a raw control character, ESC or BEL
// above all).
std::string Cp866OfScreenText(std::string_view utf8);

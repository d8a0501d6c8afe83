// Building, comparing and printing texts, whatever locale the host has set.

#ifndef ZQR_WRITER_TEXT_H
#define ZQR_WRITER_TEXT_H

#include <iostream>
#include <locale>
#include <sstream>
#include <string>

namespace zqr::detail {

/// The pieces one after the other, numbers in the default format of the "C" locale.
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
  std::ostringstream text;
  text.exceptions(std::ios::badbit);  // Or a failed allocation would just cut the text short.
  text.imbue(std::locale::classic());
  (text << ... << pieces);
  return text.str();
}

/// Writes the pieces to standard output as one line, and flushes it.
template <class... Pieces>
void printLine(const Pieces&... pieces) {
  std::cout << concat(pieces...) << std::endl;
}

/// Whether two names differ in nothing but the case of ASCII letters.
inline bool equalIgnoringCase(const char* a, const char* b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  for (; lower(*a) == lower(*b); ++a, ++b) {
    if (*a == '\0') return true;
  }
  return false;
}

}  // namespace zqr::detail

#endif  // ZQR_WRITER_TEXT_H

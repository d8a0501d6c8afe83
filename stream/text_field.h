#ifndef ZQR_STREAM_TEXT_FIELD_H
#define ZQR_STREAM_TEXT_FIELD_H

#include <array>
#include <cstddef>

namespace zqr::detail {

/// The two widths of a text in the file, in bytes.
constexpr std::size_t kShortField = 80;
constexpr std::size_t kLongField = 512;

/// `text` cut or NUL-padded to `Width` bytes. A text that fills the field has no terminator.
template <std::size_t Width>
std::array<char, Width> textField(const char* text) {
  std::array<char, Width> field{};
  for (std::size_t i = 0; i < Width && text[i] != '\0'; ++i) field[i] = text[i];
  return field;
}

}  // namespace zqr::detail

#endif  // ZQR_STREAM_TEXT_FIELD_H

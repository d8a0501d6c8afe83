// Constants of the file format; docs/file-format.md explains them. The record codes are public
// and stand in ZQRLib.h.

#ifndef ZQR_WRITER_FORMAT_H
#define ZQR_WRITER_FORMAT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace zqr::detail {

// Numbers go to the file as they lie in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the file is little-endian");
static_assert(sizeof(int) == 4 && sizeof(float) == 4, "a word of the file has 32 bits");
static_assert(std::numeric_limits<float>::is_iec559, "the file holds IEEE 754 floats");

using Word = std::uint32_t;
constexpr std::size_t kWordSize = sizeof(Word);

constexpr int kMagic = 0x00010203;
constexpr const char* zqr_identifier = "TW_EXTRACTS_DATABASE";
constexpr std::array<int, 2> kFormatVersion = {2, 0};
constexpr int kSentinel = -1;

/// The last bytes of the notes field: a terminator for the text, then the marker.
constexpr std::array<char, 5> kNotesEnding = {'\0', 'Z', 'Q', 'R', '1'};

/// The third word of every extract header.
constexpr int kExtractHeaderConstant = 3;

constexpr int kMaxVertsPerPoly = 8192;
/// Per group of families. A scalar takes one slot, a vector three.
constexpr int kComponentSlots = 200;

}  // namespace zqr::detail

#endif  // ZQR_WRITER_FORMAT_H

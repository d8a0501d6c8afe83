#ifndef ZQR_WRITER_BLOCK_WRITER_H
#define ZQR_WRITER_BLOCK_WRITER_H

#include <zqr/ZQRLib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "writer/format.h"
#include "writer/operation.h"
#include "writer/strided_view.h"

namespace zqr::detail {

/// Gathers the words of one operation and hands them to the stream a block at a time, because a
/// call into the stream costs far more than enciphering a word does.
///
/// Words come with the message to fail with. A block that is not written fails with the message
/// of its first word. Whoever appends must end with flush().
class BlockWriter {
 public:
  /// Fails unless the enciphered body of a file is open.
  explicit BlockWriter(ZQRLib& lib) : lib_(lib) { lib.verifyEFILE(); }

  /// Appends each argument as a 32-bit integer.
  template <class... Integers>
  void appendWords(const char* failure, Integers... integers) {
    makeRoom(sizeof...(integers), failure);
    ((block_[used_++] = static_cast<Word>(integers)), ...);
  }

  /// Appends the first `count` rows, each component converted to `Stored`.
  template <class Stored, class T, std::size_t N>
  void appendRows(const char* failure, std::size_t count, StridedView<T, N> rows) {
    static_assert(sizeof(Stored) == kWordSize);
    requireArray(lib_, count, rows.isGiven());
    for (std::size_t row = 0; row < count;) {
      makeRoom(N, failure);
      const std::size_t end = std::min(count, row + (block_.size() - used_) / N);
      Word* out = &block_[used_];
      used_ += (end - row) * N;
      for (; row < end; ++row) {
        for (std::size_t component = 0; component < N; ++component) {
          const auto value = static_cast<Stored>(rows.at(row, component));
          std::memcpy(out++, &value, kWordSize);
        }
      }
    }
  }

  /// Writes `count` words that need no conversion from where they lie, after all appended so far.
  void writeThrough(const char* failure, const void* words, std::size_t count) {
    flush();
    write(failure, words, count);
  }

  void flush() {
    if (used_ != 0) write(failure_, block_.data(), used_);
    used_ = 0;
  }

 private:
  void makeRoom(std::size_t words, const char* failure) {
    if (block_.size() - used_ < words) flush();
    if (used_ == 0) failure_ = failure;
  }

  void write(const char* failure, const void* words, std::size_t count) {
    if (!lib_.writeBlock_(words, count * kWordSize)) failWith(lib_, failure);
  }

  ZQRLib& lib_;
  const char* failure_ = nullptr;
  std::size_t used_ = 0;
  std::array<Word, 1024> block_;
};

/// Writes a record that consists of a few integers.
template <class... Integers>
void writeWords(ZQRLib& lib, const char* failure, Integers... integers) {
  BlockWriter out(lib);
  out.appendWords(failure, integers...);
  out.flush();
}

/// Writes the first `count` rows, each component converted to `Stored`.
template <class Stored, class T, std::size_t N>
void writeRows(ZQRLib& lib, const char* failure, std::size_t count, const StridedView<T, N>& rows) {
  BlockWriter out(lib);
  out.appendRows<Stored>(failure, count, rows);
  out.flush();
}

}  // namespace zqr::detail

#endif  // ZQR_WRITER_BLOCK_WRITER_H

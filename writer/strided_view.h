// The one shape in which the library sees the host's arrays.

#ifndef ZQR_WRITER_STRIDED_VIEW_H
#define ZQR_WRITER_STRIDED_VIEW_H

#include <zqr/ZQRLib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

/// Expands `INSTANTIATE(T)` for each element type that the interface offers.
#define ZQR_FOR_EACH_ELEMENT_TYPE(INSTANTIATE) \
  INSTANTIATE(int) INSTANTIATE(float) INSTANTIATE(double)

namespace zqr::detail {

/// The field `offset` bytes into the record at `base`; null if `base` is. It may be misaligned.
template <class T>
const T* field(const void* base, std::size_t offset) {
  if (!base) return nullptr;
  const void* address = static_cast<const char*>(base) + offset;
  return static_cast<const T*>(address);
}

/// Rows of `N` components of type `T`, a fixed number of bytes apart, at any alignment.
/// `Values<T>` has one component and `Triples<T>` three.
template <class T, std::size_t N>
class StridedView {
 public:
  StridedView(const std::array<const void*, N>& firstRow, std::size_t strideBytes)
      : firstRow_(firstRow), strideBytes_(strideBytes) {}

  /// Whether the host gave an array for every component.
  bool isGiven() const {
    return std::find(firstRow_.begin(), firstRow_.end(), nullptr) == firstRow_.end();
  }

  T at(std::size_t row, std::size_t component = 0) const {
    const char* first = static_cast<const char*>(firstRow_[component]);
    T value;
    std::memcpy(&value, first + skippedBytes_ + row * strideBytes_, sizeof value);
    return value;
  }

  /// Drops the first `rows` rows from the view.
  void skip(std::size_t rows) { skippedBytes_ += rows * strideBytes_; }

 private:
  std::array<const void*, N> firstRow_;
  std::size_t strideBytes_;
  std::size_t skippedBytes_ = 0;
};

}  // namespace zqr::detail

#endif  // ZQR_WRITER_STRIDED_VIEW_H

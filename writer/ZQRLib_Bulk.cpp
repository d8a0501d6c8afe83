// Registering many variables in one call. Every form becomes a list of names and up to six
// arrays of bounds, and goes through addVariables_().

#include <zqr/ZQRLib.h>

#include "writer/operation.h"
#include "writer/strided_view.h"

using namespace zqr::detail;
using std::size_t;

namespace {

using Names = std::vector<std::string>;

// Each record holds a std::string object at nameOffset. With a stride of 48 and an offset of 8,
// the name of record 2 is read at byte 8 + 2 * 48 = 104. The names are copied, so the records are
// not needed for them afterwards.
Names namesIn(ZQRLib& lib, const void* base, unsigned int count, size_t strideBytes,
              size_t nameOffset) {
  // Comes before the loop because a null base must not be read; a count of 0 gives an empty list.
  requireArray(lib, count, base != nullptr);
  Names names;
  for (size_t i = 0; i < count; ++i) {
    names.push_back(*field<std::string>(base, nameOffset + i * strideBytes));
  }
  return names;
}

// Turns offsets within a record into pointers to the first record's fields, in the order given.
// Stepping on to later records is left to addVariables_(), which applies the stride. Two offsets
// fit addScalarVars_() and six fit addVectorVars_().
template <class T, class... Offsets>
std::array<const T*, sizeof...(Offsets)> fields(const void* base, Offsets... offsets) {
  return {field<T>(base, offsets)...};
}

}  // namespace

// Registers the names in list order and returns the sum of what addVariable_() returned for them.
// Names and bounds are matched by index, so each bounds array that is given must reach as far as
// the list of names.
template <class T>
int ZQRLib::addVariables_(VariableType ftype, const Names& names,
                          const std::array<const T*, 6>& bounds, size_t strideBytes) {
  int skipped = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    std::array<T, 6> row{};
    for (size_t k = 0; k < row.size(); ++k) {
      // A null pointer means that this bound was not given, and its place in the row stays zero.
      if (bounds[k]) row[k] = Values<T>({bounds[k]}, strideBytes).at(i);
    }
    skipped += addVariable_(ftype, names[i], row);
  }
  return skipped;
}

// Checks the type before the first name is registered, then widens two arrays to six. The four
// missing pointers are null, so a variable with bounds 1 and 9 gets the row {1, 9, 0, 0, 0, 0}.
template <class T>
int ZQRLib::addScalarVars_(VariableType ftype, const Names& names,
                           const std::array<const T*, 2>& bounds, size_t strideBytes) {
  ZQR_CHECK(isValidScalarType_(ftype));
  // T is named because it cannot be deduced from a braced list.
  return addVariables_<T>(ftype, names, {bounds[0], bounds[1]}, strideBytes);
}

// The arrays come as a minimum and maximum for u, then v, then w, and keep that order in the row.
// As all six have the same type, the compiler would not notice two exchanged ones.
template <class T>
int ZQRLib::addVectorVars_(VariableType ftype, const Names& names,
                           const std::array<const T*, 6>& bounds, size_t strideBytes) {
  ZQR_CHECK(isValidVectorType_(ftype));
  return addVariables_(ftype, names, bounds, strideBytes);
}

// ---- Lists ----

int ZQRLib::addScalarVariables(const Names& names) {
  // The whole list runs as one operation under the quoted name, which has to be changed by hand if
  // the method is renamed.
  return asOperation("addScalarVariables", [&] { return addVariables_(SCALAR, names); });
}

// No bounds are passed in this form, so the choice of VECTOR is the only difference from the
// scalar list.
int ZQRLib::addVectorVariables(const Names& names) {
  return asOperation("addVectorVariables", [&] { return addVariables_(VECTOR, names); });
}

int ZQRLib::addFaceScalarVariables(const Names& names) {
  return asOperation("addFaceScalarVariables", [&] { return addVariables_(FACE_SCALAR, names); });
}

int ZQRLib::addFaceVectorVariables(const Names& names) {
  return asOperation("addFaceVectorVariables", [&] { return addVariables_(FACE_VECTOR, names); });
}

// ---- Lists with bounds ----

template <class T>
int ZQRLib::addScalarVariables(const Names& names, const T* min, const T* max, size_t strideBytes) {
  // Either pointer may be null, which makes that bound zero for every name in the list.
  return asOperation("addScalarVariables", [&] {
    return addScalarVars_<T>(SCALAR, names, {min, max}, strideBytes);
  });
}

template <class T>
int ZQRLib::addVectorVariables(const Names& names, const T* umin, const T* umax, const T* vmin,
                               const T* vmax, const T* wmin, const T* wmax, size_t strideBytes) {
  // The braces fix the order that addVectorVars_() expects: both bounds of one component before
  // the next component.
  return asOperation("addVectorVariables", [&] {
    return addVectorVars_<T>(VECTOR, names, {umin, umax, vmin, vmax, wmin, wmax}, strideBytes);
  });
}

template <class T>
int ZQRLib::addFaceScalarVariables(const Names& names, const T* min, const T* max,
                                   size_t strideBytes) {
  // Shares addScalarVars_() with the plain scalars, whose type check therefore has to accept
  // FACE_SCALAR too.
  return asOperation("addFaceScalarVariables", [&] {
    return addScalarVars_<T>(FACE_SCALAR, names, {min, max}, strideBytes);
  });
}

template <class T>
int ZQRLib::addFaceVectorVariables(const Names& names, const T* umin, const T* umax, const T* vmin,
                                   const T* vmax, const T* wmin, const T* wmax,
                                   size_t strideBytes) {
  return asOperation("addFaceVectorVariables", [&] {
    return addVectorVars_<T>(FACE_VECTOR, names, {umin, umax, vmin, vmax, wmin, wmax}, strideBytes);
  });
}

// ---- Records ----

int ZQRLib::addScalarVariables(const void* base, unsigned int count, size_t strideBytes,
                               size_t nameOffset) {
  // The names are gathered inside the operation, so a failed array check is reported under this
  // method's name.
  return asOperation("addScalarVariables", [&] {
    return addVariables_(SCALAR, namesIn(*this, base, count, strideBytes, nameOffset));
  });
}

int ZQRLib::addVectorVariables(const void* base, unsigned int count, size_t strideBytes,
                               size_t nameOffset) {
  return asOperation("addVectorVariables", [&] {
    return addVariables_(VECTOR, namesIn(*this, base, count, strideBytes, nameOffset));
  });
}

int ZQRLib::addFaceScalarVariables(const void* base, unsigned int count, size_t strideBytes,
                                   size_t nameOffset) {
  return asOperation("addFaceScalarVariables", [&] {
    return addVariables_(FACE_SCALAR, namesIn(*this, base, count, strideBytes, nameOffset));
  });
}

int ZQRLib::addFaceVectorVariables(const void* base, unsigned int count, size_t strideBytes,
                                   size_t nameOffset) {
  return asOperation("addFaceVectorVariables", [&] {
    return addVariables_(FACE_VECTOR, namesIn(*this, base, count, strideBytes, nameOffset));
  });
}

// ---- Records with bounds ----

template <class T>
int ZQRLib::addScalarVariables(const void* base, unsigned int count, size_t strideBytes,
                               size_t nameOffset, size_t minOffset, size_t maxOffset) {
  // One stride serves names and bounds, because they lie in the same record. With a stride of 48
  // and a minOffset of 32, the minimum of record 2 lies at byte 32 + 2 * 48 = 128.
  return asOperation("addScalarVariables", [&] {
    // T needs no naming here, as it is deduced from the array that fields() returns.
    return addScalarVars_(SCALAR, namesIn(*this, base, count, strideBytes, nameOffset),
                          fields<T>(base, minOffset, maxOffset), strideBytes);
  });
}

template <class T>
int ZQRLib::addVectorVariables(const void* base, unsigned int count, size_t strideBytes,
                               size_t nameOffset, size_t uminOffset, size_t umaxOffset,
                               size_t vminOffset, size_t vmaxOffset, size_t wminOffset,
                               size_t wmaxOffset) {
  // The six offsets are turned into six pointers in the same order, so this form and the one with
  // separate arrays meet in addVectorVars_().
  return asOperation("addVectorVariables", [&] {
    return addVectorVars_(
        VECTOR, namesIn(*this, base, count, strideBytes, nameOffset),
        fields<T>(base, uminOffset, umaxOffset, vminOffset, vmaxOffset, wminOffset, wmaxOffset),
        strideBytes);
  });
}

template <class T>
int ZQRLib::addFaceScalarVariables(const void* base, unsigned int count, size_t strideBytes,
                                   size_t nameOffset, size_t minOffset, size_t maxOffset) {
  // T appears in no parameter of this form, so callers must name the element type, and it must
  // match what the records hold.
  return asOperation("addFaceScalarVariables", [&] {
    return addScalarVars_(FACE_SCALAR, namesIn(*this, base, count, strideBytes, nameOffset),
                          fields<T>(base, minOffset, maxOffset), strideBytes);
  });
}

template <class T>
int ZQRLib::addFaceVectorVariables(const void* base, unsigned int count, size_t strideBytes,
                                   size_t nameOffset, size_t uminOffset, size_t umaxOffset,
                                   size_t vminOffset, size_t vmaxOffset, size_t wminOffset,
                                   size_t wmaxOffset) {
  // As with the other record forms, the offsets count from the start of a record and not from its
  // name.
  return asOperation("addFaceVectorVariables", [&] {
    return addVectorVars_(
        FACE_VECTOR, namesIn(*this, base, count, strideBytes, nameOffset),
        fields<T>(base, uminOffset, umaxOffset, vminOffset, vmaxOffset, wminOffset, wmaxOffset),
        strideBytes);
  });
}

// The template bodies are visible only in this source, so other sources can link only to what is
// instantiated here. The array forms let T be deduced from their pointers; the record forms take
// void and must spell out <T>. A change to a signature above has to be repeated here.
#define ZQR_INSTANTIATE_GROUP(T, addScalars, addVectors)                                          \
  template int ZQRLib::addScalars(const Names&, const T*, const T*, size_t);                      \
  template int ZQRLib::addScalars<T>(const void*, unsigned int, size_t, size_t, size_t, size_t);  \
  template int ZQRLib::addVectors(const Names&, const T*, const T*, const T*, const T*, const T*, \
                                  const T*, size_t);                                              \
  template int ZQRLib::addVectors<T>(const void*, unsigned int, size_t, size_t, size_t, size_t,   \
                                     size_t, size_t, size_t, size_t);
// The face methods have the same signatures as the plain ones, so one group macro serves both
// pairs.
#define ZQR_INSTANTIATE(T)                                         \
  ZQR_INSTANTIATE_GROUP(T, addScalarVariables, addVectorVariables) \
  ZQR_INSTANTIATE_GROUP(T, addFaceScalarVariables, addFaceVectorVariables)
// An element type absent from this list compiles in a caller but fails to link.
ZQR_FOR_EACH_ELEMENT_TYPE(ZQR_INSTANTIATE)

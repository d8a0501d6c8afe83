// Objects made of paths: streamline rakes.

#include <zqr/ZQRExtractObject.h>

#include <cstdint>
#include <numeric>

#include "objects/update.h"
#include "objects/vertices.h"
#include "writer/block_writer.h"

using namespace zqr::detail;
using std::size_t;

// Writes streamline rakes: paths of varying length whose points lie one after another in shared
// coordinate arrays. updateGeometry() first copies the point count of each path and stores their
// sum in numVertices, then writes one line list per path. Duration, a scalar with one value per
// point, has its own update call because its name is reserved. It has to follow the geometry,
// which sets the number of values, and verifyExport() names it if it was left out.
ZQRPathObject::ZQRPathObject(ZQRLib* writer, unsigned int index) : ZQRExtractObject(writer, index) {
  setReservedVariableSupported(ZQRLib::FNUM_DURATION, true);
}

ZQRStreamlines::ZQRStreamlines(ZQRLib* writer, unsigned int index) : ZQRPathObject(writer, index) {
  setExtractCode(ZQRLib::EXTRACT_STREAMLINES);
  objectClassName = "ZQRStreamlines";
}

// Clearing the flag lets Duration be given once in each export, not just once in the object's
// lifetime.
void ZQRPathObject::beginExtractExport() {
  ZQRExtractObject::beginExtractExport();
  durationUpdated = false;
}

void ZQRPathObject::verifyExport() {
  // Asked first, because a failed check empties the registry.
  const bool durationMissing = lib->durationAdded_ && !durationUpdated;
  // The base check knows only counts. If three scalars are expected, two were given and Duration
  // is not among them, its mismatch is replaced by an error that names Duration. If no scalar was
  // given at all, the base reports the whole family with another exception type, which passes
  // through unchanged.
  try {
    ZQRExtractObject::verifyExport();
  } catch (const ZQRErr_VariableCountMismatch&) {
    if (!durationMissing) throw;
    // Thrown directly, because the base check has already gone through fail() for this error.
    throw ZQRErr_VariableDataMissing(kUnnamed, kUnnamed, ZQRLib::FNAME_Duration);
  }
}

// ---- Geometry ----

template <class T>
int ZQRPathObject::updateGeometry(unsigned int nPaths, const unsigned int* counts, const T* x,
                                  const T* y, const T* z, size_t strideBytes, size_t countStride) {
  return asGeometryUpdate([&] {
    // Has to run before the loop, which reads pointsPerPath, and before any output, so that a
    // refused total leaves no line list behind.
    takePointCounts(nPaths, {{counts}, countStride});
    Triples<T> points({x, y, z}, strideBytes);
    BlockWriter out(*lib);
    for (const unsigned int count : pointsPerPath) {
      writeLineList(out, count, points);
      // Moves the view on to the next path. With counts of 3 and 2, the first list takes points 0
      // to 2 and the second takes points 3 and 4.
      points.skip(count);
    }
    out.flush();
  });
}

// The counts have a stride of their own, since they need not lie in the same records as the
// points.
template <class T>
int ZQRPathObject::updateGeometry(unsigned int nPaths, const unsigned int* counts, const void* base,
                                  size_t strideBytes, size_t xOffset, size_t yOffset,
                                  size_t zOffset, size_t countStride) {
  return updateGeometry(nPaths, counts, field<T>(base, xOffset), field<T>(base, yOffset),
                        field<T>(base, zOffset), strideBytes, countStride);
}

template <class T>
int ZQRPathObject::updateGeometry(unsigned int nPaths, const unsigned int* counts, const T* xyz) {
  return updateGeometry<T>(nPaths, counts, xyz, 3 * sizeof(T), 0, sizeof(T), 2 * sizeof(T),
                           sizeof(unsigned int));
}

void ZQRPathObject::takePointCounts(unsigned int nPaths, const Values<unsigned int>& counts) {
  requireArray(*lib, nPaths, counts.isGiven());
  numPaths = nPaths;
  pointsPerPath.resize(numPaths);
  for (size_t i = 0; i < numPaths; ++i) pointsPerPath[i] = counts.at(i);
  // The type of the start value decides the type of the sum. Two paths of 3000000000 points add up
  // to 6000000000, which setPointCount() can then refuse; a 32-bit sum would have wrapped.
  setPointCount(std::accumulate(pointsPerPath.begin(), pointsPerPath.end(), std::uint64_t{0}));
}

// ---- Duration ----

template <class T>
void ZQRPathObject::updateDuration(const T* values, size_t strideBytes) {
  asOperation("updateDuration", [&] {
    const std::string name = ZQRLib::FNAME_Duration;
    if (!lib->durationAdded_) {
      fail(*lib, withMessage(ZQRErr_VariableNotFound(kUnnamed, name),
                             "The Duration scalar variable is not available for exporting.\n"
                             "To make it available, call ZQRLib::addDurationVariable() before any "
                             "exporting starts."));
    }
    if (durationUpdated) {
      failWith<ZQRErr_InvalidFunctionCall>(*lib,
                                           "The Duration scalar variable was already updated.");
    }
    updateScalar_<T>(ZQRLib::SCALAR, name, numVertices, {{values}, strideBytes});
    setScalarExported(name);
    // Set only after the values are written, so a failed update does not count as done.
    durationUpdated = true;
  });
}

template <class T>
void ZQRPathObject::updateDuration(const void* base, size_t strideBytes, size_t offset) {
  updateDuration(field<T>(base, offset), strideBytes);
}

// The record forms spell out <T> because nothing can be deduced from a const void*.
#define ZQR_INSTANTIATE(T)                                                                      \
  template int ZQRPathObject::updateGeometry(unsigned int, const unsigned int*, const T*,       \
                                             const T*, const T*, size_t, size_t);               \
  template int ZQRPathObject::updateGeometry<T>(unsigned int, const unsigned int*, const void*, \
                                                size_t, size_t, size_t, size_t, size_t);        \
  template int ZQRPathObject::updateGeometry(unsigned int, const unsigned int*, const T*);      \
  template void ZQRPathObject::updateDuration(const T*, size_t);                                \
  template void ZQRPathObject::updateDuration<T>(const void*, size_t, size_t);
ZQR_FOR_EACH_ELEMENT_TYPE(ZQR_INSTANTIATE)

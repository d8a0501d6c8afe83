// Surfaces made of a structured mesh: computational surfaces.

#include <zqr/ZQRExtractObject.h>

#include <cstdint>

#include "objects/update.h"
#include "objects/vertices.h"
#include "writer/block_writer.h"

using namespace zqr::detail;
using std::size_t;

// Writes the geometry of surfaces laid out as a structured mesh. Every form of updateGeometry()
// ends in the one that takes separate x, y and z pointers; the others only turn offsets into
// pointers and strides. That form fixes the point count, then writes the dimensions, the nodes and
// an iblank section, in this order. The point count stays in numVertices, which later variable
// updates use as their number of values.
ZQRMeshSurface::ZQRMeshSurface(ZQRLib* writer, unsigned int index, bool withNormalsTag)
    : ZQRSurfaceObject(writer, index, withNormalsTag, /*withFaceVariables=*/false) {}

ZQRComputationalSurface::ZQRComputationalSurface(ZQRLib* writer, unsigned int index,
                                                 bool withNormalsTag)
    : ZQRMeshSurface(writer, index, withNormalsTag) {
  setExtractCode(ZQRLib::EXTRACT_COMPUTATIONAL_SURFACE);
  objectClassName = "ZQRComputationalSurface";
}

template <class T>
int ZQRMeshSurface::updateGeometry(unsigned int dim1, unsigned int dim2, unsigned int dim3,
                                   const T* x, const T* y, const T* z, size_t strideBytes,
                                   const int* iblanks, size_t iblankStride) {
  return asGeometryUpdate([&] {
    // Only dim2 and dim3 enter the count, although dim1 is written as well. Widening dim2 first
    // makes the product 64 bits wide: 70000 * 70000 gives 4900000000, which setPointCount()
    // refuses, where a 32-bit product would wrap to 605032704. The check also precedes the first
    // word written.
    setPointCount(std::uint64_t{dim2} * dim3);
    writeWords(*lib, "Failure writing (encrypted) mesh information", dim1, dim2, dim3);
    writeNodes<T>(*lib, numVertices, {{x, y, z}, strideBytes});
    // The iblank section is written either way, so what follows the nodes has the same order with
    // or without iblanks.
    if (iblanks) {
      writeIBlanks(numVertices, iblanks, iblankStride);
    } else {
      writeEmptyExtract(ZQRLib::EXTRACT_IBLANKS);
    }
  });
}

// Here the coordinates lie in records but the iblanks are a separate, packed array, hence the
// stride of sizeof(int).
template <class T>
int ZQRMeshSurface::updateGeometry(unsigned int dim1, unsigned int dim2, unsigned int dim3,
                                   const void* base, size_t strideBytes, size_t xOffset,
                                   size_t yOffset, size_t zOffset, const int* iblanks) {
  return updateGeometry(dim1, dim2, dim3, field<T>(base, xOffset), field<T>(base, yOffset),
                        field<T>(base, zOffset), strideBytes, iblanks, sizeof(int));
}

// Here the iblanks lie in the same records as the coordinates and share their stride. The flag is
// needed because an offset of 0 is valid and cannot mean "no iblanks".
template <class T>
int ZQRMeshSurface::updateGeometry(unsigned int dim1, unsigned int dim2, unsigned int dim3,
                                   const void* base, size_t strideBytes, size_t xOffset,
                                   size_t yOffset, size_t zOffset, bool hasIblanks,
                                   size_t iblankOffset) {
  const int* iblanks = hasIblanks ? field<int>(base, iblankOffset) : nullptr;
  return updateGeometry(dim1, dim2, dim3, field<T>(base, xOffset), field<T>(base, yOffset),
                        field<T>(base, zOffset), strideBytes, iblanks, strideBytes);
}

// Treats each xyz triple as a record. For double the stride is 24 bytes and the offsets are 0, 8
// and 16.
template <class T>
int ZQRMeshSurface::updateGeometry(unsigned int dim1, unsigned int dim2, unsigned int dim3,
                                   const T* xyz, const int* iblanks) {
  return updateGeometry<T>(dim1, dim2, dim3, xyz, 3 * sizeof(T), 0, sizeof(T), 2 * sizeof(T),
                           iblanks);
}

void ZQRMeshSurface::writeIBlanks(unsigned int n, const int* iblanks, size_t strideBytes) {
  ZQR_CHECK(n == numVertices && (n == 0 || iblanks));
  const char* failure = "Failure writing (encrypted) iblank values";
  BlockWriter out(*lib);
  out.appendWords(failure, ZQRLib::EXTRACT_IBLANKS, n);
  // Packed values already lie in memory as they are written and can go out as one array. With any
  // other stride they have to be gathered one by one.
  if (strideBytes == kWordSize) {
    out.writeThrough(failure, iblanks, n);
  } else {
    out.appendRows<int>(failure, n, Values<int>({iblanks}, strideBytes));
  }
  out.flush();
}

// The template bodies are visible in this source file alone, so each form has to be instantiated
// here for callers elsewhere to link against it.
#define ZQR_INSTANTIATE(T)                                                                        \
  template int ZQRMeshSurface::updateGeometry(unsigned int, unsigned int, unsigned int, const T*, \
                                              const T*, const T*, size_t, const int*, size_t);    \
  template int ZQRMeshSurface::updateGeometry<T>(unsigned int, unsigned int, unsigned int,        \
                                                 const void*, size_t, size_t, size_t, size_t,     \
                                                 const int*);                                     \
  template int ZQRMeshSurface::updateGeometry<T>(unsigned int, unsigned int, unsigned int,        \
                                                 const void*, size_t, size_t, size_t, size_t,     \
                                                 bool, size_t);                                   \
  template int ZQRMeshSurface::updateGeometry(unsigned int, unsigned int, unsigned int, const T*, \
                                              const int*);
ZQR_FOR_EACH_ELEMENT_TYPE(ZQR_INSTANTIATE)

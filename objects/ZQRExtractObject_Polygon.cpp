// Surfaces made of polygons: iso-surfaces, coordinate surfaces and boundary surfaces.

#include <zqr/ZQRExtractObject.h>

#include "objects/update.h"
#include "objects/vertices.h"
#include "writer/block_writer.h"

using namespace zqr::detail;
using std::size_t;

// Writes surfaces given as a list of vertices and a list of polygons that refer to them by id. The
// three concrete classes differ in their extract code and in whether they take variables per face.
// updateGeometry() writes the vertex count, the nodes and then the polygon list. It also sets
// numVertices and numPolys, which later determine how many values a vertex variable and a face
// variable must have, so geometry has to come before variables.
ZQRPolySurface::ZQRPolySurface(ZQRLib* writer, unsigned int index, bool withNormalsTag,
                               bool withFaceVariables)
    : ZQRSurfaceObject(writer, index, withNormalsTag, withFaceVariables) {}

ZQRIsoSurface::ZQRIsoSurface(ZQRLib* writer, unsigned int index, bool withNormalsTag)
    : ZQRPolySurface(writer, index, withNormalsTag, /*withFaceVariables=*/false) {
  setExtractCode(ZQRLib::EXTRACT_ISO_SURFACE);
  objectClassName = "ZQRIsoSurface";
}

ZQRCoordinateSurface::ZQRCoordinateSurface(ZQRLib* writer, unsigned int index, bool withNormalsTag)
    : ZQRPolySurface(writer, index, withNormalsTag, /*withFaceVariables=*/false) {
  setExtractCode(ZQRLib::EXTRACT_COORDINATE_SURFACE);
  objectClassName = "ZQRCoordinateSurface";
}

// The one class here that turns face variables on. As a result its export is also checked for
// every registered face scalar and face vector.
ZQRUnstructuredBoundarySurface::ZQRUnstructuredBoundarySurface(ZQRLib* writer, unsigned int index,
                                                               bool withNormalsTag)
    : ZQRPolySurface(writer, index, withNormalsTag, /*withFaceVariables=*/true) {
  setExtractCode(ZQRLib::EXTRACT_BNDRY_SURFACE);
  objectClassName = "ZQRUnstructuredBoundarySurface";
}

template <class T>
int ZQRPolySurface::updateGeometry(unsigned int nVerts, const T* x, const T* y, const T* z,
                                   unsigned int nPolys, const unsigned int* vertsPerPoly,
                                   const unsigned int* vertIds, size_t strideBytes) {
  return asGeometryUpdate([&] {
    // Assigned directly, without setPointCount(), because the caller's count is already 32 bits
    // wide and no product or sum is involved.
    numVertices = nVerts;
    numPolys = nPolys;
    writeWords(*lib, "Failure writing (encrypted) poly information", nVerts);
    writeNodes<T>(*lib, nVerts, {{x, y, z}, strideBytes});
    writePolyList(0, nPolys, vertsPerPoly, vertIds);
  });
}

template <class T>
int ZQRPolySurface::updateGeometry(unsigned int nVerts, const void* base, size_t strideBytes,
                                   size_t xOffset, size_t yOffset, size_t zOffset,
                                   unsigned int nPolys, const unsigned int* vertsPerPoly,
                                   const unsigned int* vertIds) {
  return updateGeometry(nVerts, field<T>(base, xOffset), field<T>(base, yOffset),
                        field<T>(base, zOffset), nPolys, vertsPerPoly, vertIds, strideBytes);
}

// For float the triples become records of 12 bytes with offsets 0, 4 and 8. The polygon arrays are
// passed on unchanged.
template <class T>
int ZQRPolySurface::updateGeometry(unsigned int nVerts, const T* xyz, unsigned int nPolys,
                                   const unsigned int* vertsPerPoly, const unsigned int* vertIds) {
  return updateGeometry<T>(nVerts, xyz, 3 * sizeof(T), 0, sizeof(T), 2 * sizeof(T), nPolys,
                           vertsPerPoly, vertIds);
}

// After a three-word header, each polygon is written as its size followed by its vertex ids.
// vertIds holds the ids of all polygons back to back, so it needs as many entries as the sizes add
// up to. Sizes of 3 and 4 need seven ids and give 3, ids 0 to 2, 4, ids 3 to 6.
void ZQRPolySurface::writePolyList(unsigned int secondWord, unsigned int nPolys,
                                   const unsigned int* vertsPerPoly, const unsigned int* vertIds) {
  writeWords(*lib, "Failure writing (encrypted) polyList header", ZQRLib::EXTRACT_POLY_LIST,
             secondWord, nPolys);

  const Values<unsigned int> sizes({vertsPerPoly}, sizeof(unsigned int));
  Values<unsigned int> ids({vertIds}, sizeof(unsigned int));
  // Precedes the loop because sizes.at() reads from the caller's array.
  requireArray(*lib, nPolys, sizes.isGiven());
  BlockWriter out(*lib);
  for (size_t i = 0; i < nPolys; ++i) {
    const unsigned int size = sizes.at(i);
    // Tested before the size is appended, so an oversized polygon adds neither its size nor its
    // ids. A size of exactly kMaxVertsPerPoly is accepted.
    if (size > kMaxVertsPerPoly) fail(*lib, ZQRErr_MaxVertsPerPolyExceeded());
    out.appendWords("Failure writing (encrypted) polyList number of vertices", size);
    out.appendRows<Word>("Failure writing (encrypted) polylist vertex ids", size, ids);
    // The start of a polygon's ids depends on all the sizes before it, so the view is advanced
    // step by step and the polygons must be handled in order.
    ids.skip(size);
  }
  out.flush();
}

// These signatures have to match the definitions above exactly; a parameter changed in one place
// only stops the build.
#define ZQR_INSTANTIATE(T)                                                                  \
  template int ZQRPolySurface::updateGeometry(unsigned int, const T*, const T*, const T*,   \
                                              unsigned int, const unsigned int*,            \
                                              const unsigned int*, size_t);                 \
  template int ZQRPolySurface::updateGeometry<T>(unsigned int, const void*, size_t, size_t, \
                                                 size_t, size_t, unsigned int,              \
                                                 const unsigned int*, const unsigned int*); \
  template int ZQRPolySurface::updateGeometry(unsigned int, const T*, unsigned int,         \
                                              const unsigned int*, const unsigned int*);
ZQR_FOR_EACH_ELEMENT_TYPE(ZQR_INSTANTIATE)

// What all surfaces share: the description tag, vectors, normals and face variables.

#include <zqr/ZQRExtractObject.h>

#include <string_view>

#include "objects/update.h"
#include "stream/text_field.h"
#include "writer/strided_view.h"
#include "writer/text.h"

using namespace zqr::detail;
using std::size_t;

// Adds to an extract object what surfaces have in common: vectors per vertex, surface normals, and
// scalars and vectors per face. Each public update has a pointer form that does the work, and the
// record and interleaved forms forward to it. The pointer form refuses bad calls, has
// updateScalar_() or updateVector_() write header and values, and then records the name.
// verifyExport() compares those records with what is registered in the library, so a variable that
// is written but not recorded would be reported as missing.
ZQRSurfaceObject::ZQRSurfaceObject(ZQRLib* writer, unsigned int index, bool withNormalsTag,
                                   bool withFaceVariables)
    : ZQRExtractObject(writer, index),
      integrationNormals(withNormalsTag),
      faceVariablesSupported(withFaceVariables) {
  setReservedVariableSupported(ZQRLib::FNUM_VERTEX_NORMALS, true);
}

// Shortens the text, not the tag. The description is later cut to its field width from the end,
// which would remove a tag appended to a long text. With a field of 80 bytes and a tag of 20, for
// instance, the text keeps its first 60 characters; a shorter text is kept whole.
void ZQRSurfaceObject::setExtractDescription(const std::string& text) {
  constexpr std::string_view normalsTag = ZQRLib::TAG_Integration_Normals;
  extractDescription = integrationNormals
                           ? text.substr(0, kShortField - normalsTag.size()).append(normalsTag)
                           : text;
}

// Names and counts are cleared together, since the names guard against repeats and the counts feed
// verifyExport(). If either survived, the next export would refuse valid updates or miscount them.
void ZQRSurfaceObject::beginExtractExport() {
  ZQRExtractObject::beginExtractExport();
  vectorsExported.clear();
  faceScalarsExported.clear();
  faceVectorsExported.clear();
  vectorExportCount = faceScalarExportCount = faceVectorExportCount = 0;
  normalsUpdated = false;
}

// Normals are looked at before the vector count so that the error can name them. With three
// vectors registered, normals among them, and the other two given, the caller reads that the
// normals are missing and not just that 2 of 3 arrived.
void ZQRSurfaceObject::verifyExport() {
  ZQRExtractObject::verifyExport();
  // With no vector at all, the report is about the whole family instead.
  if (numVectorsExported() != 0 && lib->vertexNormalsAdded_ && !normalsUpdated) {
    fail(*lib, ZQRErr_VariableDataMissing(kUnnamed, kUnnamed, "Surface Vertex Normals"));
  }
  verifyAllGiven(ZQRLib::VECTOR, lib->numVectorVariables(), numVectorsExported());
  // An object without face support cannot be given face variables, so those registered for other
  // objects must not be demanded of it.
  if (!faceVariablesSupported) return;
  verifyAllGiven(ZQRLib::FACE_SCALAR, lib->numFaceScalarVariables(), faceScalarExportCount);
  verifyAllGiven(ZQRLib::FACE_VECTOR, lib->numFaceVectorVariables(), faceVectorExportCount);
}

// ---- The updates, in their pointer forms ----

template <class T>
int ZQRSurfaceObject::updateVector(const std::string& name, const T* x, const T* y, const T* z,
                                   size_t strideBytes) {
  return asOperation("updateVector", [&] {
    // Turns away reserved names, which have their own calls: normals must come through
    // updateSurfaceVertexNormals(), which also keeps normalsUpdated in step.
    refuseReserved(name);
    refuseRepeat(vectorExported(name), name);
    const int skipped =
        updateVector_<T>(ZQRLib::VECTOR, name, numVertices, {{x, y, z}, strideBytes});
    // A skipped variable wrote nothing and so is not recorded. The caller sees the skip as a
    // result of 1.
    if (skipped == 0) setVectorExported(name);
    return skipped;
  });
}

// The normals are a vector under a reserved name, so this call goes without refuseReserved() and
// uses normalsUpdated to catch a repeat.
template <class T>
int ZQRSurfaceObject::updateSurfaceVertexNormals(const T* x, const T* y, const T* z,
                                                 size_t strideBytes) {
  return asOperation("updateSurfaceVertexNormals", [&] {
    const std::string name = ZQRLib::FNAME_Vertex_Normals;
    if (!lib->vertexNormalsAdded_) {
      fail(*lib, withMessage(
                     ZQRErr_VariableNotFound(kUnnamed, "Surface Vertex Normals"),
                     "The Surface Vertex Normals vector variable is not available for exporting.\n"
                     "To make it available, call ZQRLib::addSurfaceVertexNormalsVariable() "
                     "before any exporting starts."));
    }
    if (normalsUpdated) {
      failWith<ZQRErr_InvalidFunctionCall>(
          *lib,
          concat("The Surface Vertex Normals vector variable, '", name, "', was already updated."));
    }
    updateVector_<T>(ZQRLib::VECTOR, name, numVertices, {{x, y, z}, strideBytes});
    // The normals also count as an ordinary vector, because verifyExport() compares the number of
    // exported vectors with a registry total that includes them.
    setVectorExported(name);
    normalsUpdated = true;
    return 0;
  });
}

template <class T>
int ZQRSurfaceObject::updateFaceScalar(const std::string& name, const T* values,
                                       size_t strideBytes) {
  return asOperation("updateFaceScalar", [&] {
    // Comes first, so that an object without face support reports that and not a problem with the
    // name.
    requireFaceSupport(ZQRLib::FACE_SCALAR);
    refuseReserved(name);
    refuseRepeat(faceScalarExported(name), name);
    // There is one value per polygon, so the length is numPolys as set by the last polygon
    // geometry, not numVertices.
    const int skipped =
        updateScalar_<T>(ZQRLib::FACE_SCALAR, name, numPolys, {{values}, strideBytes});
    if (skipped == 0) setFaceScalarExported(name);
    return skipped;
  });
}

// Works like updateFaceScalar() with three components. It keeps its own list of names, so a face
// vector is never taken for a repeat of a vertex vector.
template <class T>
int ZQRSurfaceObject::updateFaceVector(const std::string& name, const T* x, const T* y, const T* z,
                                       size_t strideBytes) {
  return asOperation("updateFaceVector", [&] {
    requireFaceSupport(ZQRLib::FACE_VECTOR);
    refuseReserved(name);
    refuseRepeat(faceVectorExported(name), name);
    const int skipped =
        updateVector_<T>(ZQRLib::FACE_VECTOR, name, numPolys, {{x, y, z}, strideBytes});
    if (skipped == 0) setFaceVectorExported(name);
    return skipped;
  });
}

// The common path of vertex vectors, normals and face vectors. It returns 1 and writes nothing for
// a built-in name. Otherwise requireUpdatable() has to pass before the header goes out, because a
// header already written could not be taken back.
template <class T>
int ZQRSurfaceObject::updateVector_(ZQRLib::VariableType ftype, const std::string& name,
                                    unsigned int n, const Triples<T>& values) {
  if (lib->variableIsTWBuiltIn(name)) return 1;
  requireUpdatable(ftype, name);
  writeVectorVarHeader(ftype, name, n);
  lib->writeVectorValues(n, values);
  return 0;
}

// An ordinary name gets the general header. Among reserved names only the vertex normals are a
// vector this class can write, and they have a header of their own; any other is reported as
// misrouted.
void ZQRSurfaceObject::writeVectorVarHeader(ZQRLib::VariableType ftype, const std::string& name,
                                            unsigned int n) {
  if (!lib->variableIsReserved(name)) return lib->writeVectorVarHeader(ftype, name, n);
  if (lib->reservedVariableFnum(name) != ZQRLib::FNUM_VERTEX_NORMALS) failMisrouted(name, "");
  lib->writeSurfaceVertexNormalsHeader();
}

void ZQRSurfaceObject::requireFaceSupport(ZQRLib::VariableType ftype) {
  if (!faceVariablesSupported) {
    failWith<ZQRErr_InvalidFunctionCall>(
        *lib, ZQRLib::varTypeToStdString_(ftype) + " variables are not supported by this object.");
  }
}

// ---- Record forms ----

template <class T>
int ZQRSurfaceObject::updateVector(const std::string& name, const void* base, size_t strideBytes,
                                   size_t xOffset, size_t yOffset, size_t zOffset) {
  // All three offsets count from the start of a record. For float vectors at byte 16 of a 32-byte
  // record they are 16, 20 and 24, with a stride of 32.
  return updateVector(name, field<T>(base, xOffset), field<T>(base, yOffset),
                      field<T>(base, zOffset), strideBytes);
}

template <class T>
int ZQRSurfaceObject::updateSurfaceVertexNormals(const void* base, size_t strideBytes,
                                                 size_t xOffset, size_t yOffset, size_t zOffset) {
  return updateSurfaceVertexNormals(field<T>(base, xOffset), field<T>(base, yOffset),
                                    field<T>(base, zOffset), strideBytes);
}

// A scalar has one component and therefore one offset, which is also why it has no interleaved
// form.
template <class T>
int ZQRSurfaceObject::updateFaceScalar(const std::string& name, const void* base,
                                       size_t strideBytes, size_t offset) {
  return updateFaceScalar(name, field<T>(base, offset), strideBytes);
}

template <class T>
int ZQRSurfaceObject::updateFaceVector(const std::string& name, const void* base,
                                       size_t strideBytes, size_t xOffset, size_t yOffset,
                                       size_t zOffset) {
  return updateFaceVector(name, field<T>(base, xOffset), field<T>(base, yOffset),
                          field<T>(base, zOffset), strideBytes);
}

// ---- Interleaved forms ----

template <class T>
int ZQRSurfaceObject::updateVector(const std::string& name, const T* xyz) {
  // Packed triples are records of three elements: for double, a stride of 24 bytes with offsets 0,
  // 8 and 16. T is written out because the record form takes a const void* and cannot deduce it.
  return updateVector<T>(name, xyz, 3 * sizeof(T), 0, sizeof(T), 2 * sizeof(T));
}

template <class T>
int ZQRSurfaceObject::updateSurfaceVertexNormals(const T* xyz) {
  return updateSurfaceVertexNormals<T>(xyz, 3 * sizeof(T), 0, sizeof(T), 2 * sizeof(T));
}

template <class T>
int ZQRSurfaceObject::updateFaceVector(const std::string& name, const T* xyz) {
  return updateFaceVector<T>(name, xyz, 3 * sizeof(T), 0, sizeof(T), 2 * sizeof(T));
}

// `update` is the name of the method, so one macro covers vertex and face vectors, whose three
// forms have the same parameters.
#define ZQR_INSTANTIATE_VECTOR(T, update)                                                          \
  template int ZQRSurfaceObject::update(const std::string&, const T*, const T*, const T*, size_t); \
  template int ZQRSurfaceObject::update<T>(const std::string&, const void*, size_t, size_t,        \
                                           size_t, size_t);                                        \
  template int ZQRSurfaceObject::update(const std::string&, const T*);
// The normals take no name parameter and the face scalar has only two forms, so neither fits the
// macro above and both are listed one by one.
#define ZQR_INSTANTIATE(T)                                                                         \
  ZQR_INSTANTIATE_VECTOR(T, updateVector)                                                          \
  ZQR_INSTANTIATE_VECTOR(T, updateFaceVector)                                                      \
  template int ZQRSurfaceObject::updateSurfaceVertexNormals(const T*, const T*, const T*, size_t); \
  template int ZQRSurfaceObject::updateSurfaceVertexNormals<T>(const void*, size_t, size_t,        \
                                                               size_t, size_t);                    \
  template int ZQRSurfaceObject::updateSurfaceVertexNormals(const T*);                             \
  template int ZQRSurfaceObject::updateFaceScalar(const std::string&, const T*, size_t);           \
  template int ZQRSurfaceObject::updateFaceScalar<T>(const std::string&, const void*, size_t,      \
                                                     size_t);
// Only the element types in this list are built. A call with another type compiles against the
// declaration but finds nothing to link to.
ZQR_FOR_EACH_ELEMENT_TYPE(ZQR_INSTANTIATE)

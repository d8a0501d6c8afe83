/// @file
/// The extract objects: surfaces and streamline rakes. ZQRLib creates and owns them.
///
/// **Arrays** are borrowed for one call and come in up to three forms, for `T` = int, float and
/// double:
/// - *pointers* to the first element of each component, and the bytes from one to the next;
/// - *records*: the address of the first, the bytes from one to the next, and the offset of each
///   field. Name the field type in the call, as in `updateScalar<double>(...)`;
/// - *interleaved*: one array that runs x, y, z, x, y, z ...
///
/// Nothing needs to be aligned, and a stride of 0 repeats the first element. A null array that
/// would be read raises ZQRErr_BadArgs.
///
/// **Errors** have the effects described at ZQRLib. Besides the kinds that it lists, every
/// operation that writes throws ZQRLibErr if no file is open or a write fails.

#ifndef ZQR_ZQREXTRACTOBJECT_H
#define ZQR_ZQREXTRACTOBJECT_H

#include <zqr/ZQRLib.h>
#include <zqr/zqr_export.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// What all extract objects share: the update, and scalar variables.
///
/// An update is beginUpdate(), updateGeometry(), one call for each registered variable that the
/// kind exports, endUpdate(). Within a file, all surfaces give their variables in the same order,
/// and so do all rakes.
class ZQR_API ZQRExtractObject {
 public:
  /// Only the writer deletes an object.
  virtual ~ZQRExtractObject();

  ZQRExtractObject(const ZQRExtractObject&) = delete;
  ZQRExtractObject& operator=(const ZQRExtractObject&) = delete;

  /// Sets the description for the next update. The file holds its first 80 bytes.
  virtual void setExtractDescription(const std::string& text);

  /// Starts an update. From the first one of a file on, variables, title and notes cannot be set.
  /// @throws ZQRErr_InvalidFunctionCall while any object of the writer is updating.
  void beginUpdate();

  /// Checks that the update is complete, and ends it. The object may then be updated again.
  /// @throws ZQRErr_InvalidFunctionCall if no update is in progress.
  /// @throws ZQRErr_GeometryDataMissing, ZQRErr_VariableDataMissing, ZQRErr_VariableCountMismatch
  ///     if something was left out.
  void endUpdate();

  /// @name Writing a scalar variable, one value per point
  /// @return 0; or 1 for a built-in name, which is skipped.
  /// @throws ZQRErr_BadArgs for a reserved name.
  /// @throws ZQRErr_InvalidFunctionCall outside an update, before its geometry, or a second time.
  /// @throws ZQRErr_VariableNotFound if the name is not registered in this family.
  /// @throws ZQRErr_VariableOrderMismatch if an earlier object gave another variable here.
  /// @{
  template <class T>
  int updateScalar(const std::string& name, const T* values, std::size_t strideBytes);
  template <class T>
  int updateScalar(const std::string& name, const void* base, std::size_t strideBytes,
                   std::size_t offset);
  /// @}

  /// @name Choosing the write mode
  /// There is only one: each operation writes its records at once.
  /// @throws ZQRErr_BadArgs if delayed mode is asked for.
  /// @{
  void setImmediateWriteMode(bool immediate);
  void setDelayedWriteMode(bool delayed);
  /// @}

  /// Whether an update has begun and not ended.
  bool updateInProgress() const { return exportInProgress; }
  /// Whether this kind exports the reserved variable with the number `fnum`.
  bool reservedVariableSupported(int fnum) const;

 protected:
  using Marks = std::map<std::string, bool>;

  ZQRExtractObject(ZQRLib* writer, unsigned int index);
  void setExtractCode(ZQRLib::extractCode code);
  void setReservedVariableSupported(int fnum, bool supported);

  // The steps of an update that a kind extends.
  virtual void beginExtractExport();
  virtual void endExtractExport();
  virtual void verifyExport();

 public:
  /// The scalars written in the current or latest update, "Duration" included.
  virtual unsigned int numScalarsExported() const;

 protected:
  // update.h
  template <class Body>
  auto asOperation(const char* methodName, const Body& body);
  template <class Body>
  int asGeometryUpdate(const Body& body);

  // ZQRExtractObject.cpp
  void writeExtractHeader();
  void writeEmptyExtract(ZQRLib::extractCode code);
  void setPointCount(std::uint64_t count);
  void verifyAllGiven(ZQRLib::VariableType ftype, unsigned int expected, unsigned int updated);
  void writeExtractEnd();

  // ZQRExtractObject_Variables.cpp
  template <class T>
  int updateScalar_(ZQRLib::VariableType ftype, const std::string& name, unsigned int count,
                    const zqr::detail::Values<T>& values);
  void writeScalarVarHeader(ZQRLib::VariableType ftype, const std::string& name,
                            unsigned int count);
  void refuseReserved(const std::string& name);
  void refuseRepeat(bool exported, const std::string& name);
  void requireUpdatable(ZQRLib::VariableType ftype, const std::string& name);
  std::string reservedVarUpdateMethodName(const std::string& name) const;
  std::string reservedVarUpdateErrMsg(const std::string& name) const;
  [[noreturn]] void failMisrouted(const std::string& name, const char* advice);
  static void mark(Marks& marks, unsigned int& count, const std::string& name);

  bool scalarExported(const std::string& name) const { return scalarsExported.count(name) != 0; }
  void setScalarExported(const std::string& name) {
    mark(scalarsExported, scalarExportCount, name);
  }

  ZQRLib* const lib;
  const unsigned int extractIndex;
  std::string extractDescription;
  ZQRLib::extractCode objectCode{};
  unsigned int numVertices = 0;
  bool immediateWriteMode = true;
  bool geometryUpdated = false;
  bool exportInProgress = false;
  Marks scalarsExported;
  unsigned int scalarExportCount = 0;
  std::map<int, bool> reservedVariableSupport;
  const char* objectClassName = "ZQRExtractObject";
};

/// What all surfaces share: vectors, vertex normals and, on a boundary surface, face variables.
class ZQR_API ZQRSurfaceObject : public ZQRExtractObject {
 public:
  /// With `integrationNormals`, appends the tag, and cuts `text` so that the tag fits the file.
  void setExtractDescription(const std::string& text) override;

  /// @name Writing a vector variable, one triple per point
  /// Result and errors are those of updateScalar().
  /// @{
  template <class T>
  int updateVector(const std::string& name, const T* x, const T* y, const T* z,
                   std::size_t strideBytes);
  template <class T>
  int updateVector(const std::string& name, const void* base, std::size_t strideBytes,
                   std::size_t xOffset, std::size_t yOffset, std::size_t zOffset);
  template <class T>
  int updateVector(const std::string& name, const T* xyz);
  /// @}

  /// @name Writing the vertex normals, one triple per point
  /// They take a place in the order of the variables, like any vector.
  /// @return 0.
  /// @throws ZQRErr_VariableNotFound without ZQRLib::addSurfaceVertexNormalsVariable().
  /// @throws ZQRErr_InvalidFunctionCall, ZQRErr_VariableOrderMismatch as updateScalar().
  /// @{
  template <class T>
  int updateSurfaceVertexNormals(const T* x, const T* y, const T* z, std::size_t strideBytes);
  template <class T>
  int updateSurfaceVertexNormals(const void* base, std::size_t strideBytes, std::size_t xOffset,
                                 std::size_t yOffset, std::size_t zOffset);
  template <class T>
  int updateSurfaceVertexNormals(const T* xyz);
  /// @}

  /// @name Writing a face variable, one value or triple per polygon
  /// Result and errors are those of updateScalar().
  /// @throws ZQRErr_InvalidFunctionCall also on any kind but ZQRUnstructuredBoundarySurface.
  /// @{
  template <class T>
  int updateFaceScalar(const std::string& name, const T* values, std::size_t strideBytes);
  template <class T>
  int updateFaceScalar(const std::string& name, const void* base, std::size_t strideBytes,
                       std::size_t offset);
  template <class T>
  int updateFaceVector(const std::string& name, const T* x, const T* y, const T* z,
                       std::size_t strideBytes);
  template <class T>
  int updateFaceVector(const std::string& name, const void* base, std::size_t strideBytes,
                       std::size_t xOffset, std::size_t yOffset, std::size_t zOffset);
  template <class T>
  int updateFaceVector(const std::string& name, const T* xyz);
  /// @}

  /// The vectors written in the current or latest update, the normals included.
  unsigned int numVectorsExported() const { return vectorExportCount; }

 protected:
  ZQRSurfaceObject(ZQRLib* writer, unsigned int index, bool withNormalsTag, bool withFaceVariables);

  void beginExtractExport() override;
  void verifyExport() override;

  unsigned int numPolys = 0;

 private:
  friend class ZQRLib;  // Picks an export order by faceVariablesSupported.

  template <class T>
  int updateVector_(ZQRLib::VariableType ftype, const std::string& name, unsigned int n,
                    const zqr::detail::Triples<T>& values);
  void writeVectorVarHeader(ZQRLib::VariableType ftype, const std::string& name, unsigned int n);
  void requireFaceSupport(ZQRLib::VariableType ftype);

  bool vectorExported(const std::string& name) const { return vectorsExported.count(name) != 0; }
  bool faceScalarExported(const std::string& name) const {
    return faceScalarsExported.count(name) != 0;
  }
  bool faceVectorExported(const std::string& name) const {
    return faceVectorsExported.count(name) != 0;
  }
  void setVectorExported(const std::string& name) {
    mark(vectorsExported, vectorExportCount, name);
  }
  void setFaceScalarExported(const std::string& name) {
    mark(faceScalarsExported, faceScalarExportCount, name);
  }
  void setFaceVectorExported(const std::string& name) {
    mark(faceVectorsExported, faceVectorExportCount, name);
  }

  const bool integrationNormals;
  const bool faceVariablesSupported;
  Marks vectorsExported;
  Marks faceScalarsExported;
  Marks faceVectorsExported;
  unsigned int vectorExportCount = 0;
  unsigned int faceScalarExportCount = 0;
  unsigned int faceVectorExportCount = 0;
  bool normalsUpdated = false;
};

/// A surface made of points and polygons over them.
class ZQR_API ZQRPolySurface : public ZQRSurfaceObject {
 public:
  /// @name Writing `nVerts` points and `nPolys` polygons
  /// Polygon `i` takes the next `vertsPerPoly[i]` entries of `vertIds`. The ids are written as
  /// they are, unchecked.
  /// @return 0.
  /// @throws ZQRErr_InvalidFunctionCall outside an update, or a second time in one.
  /// @throws ZQRErr_MaxVertsPerPolyExceeded for a polygon of more than 8192 vertices.
  /// @{
  template <class T>
  int updateGeometry(unsigned int nVerts, const T* x, const T* y, const T* z, unsigned int nPolys,
                     const unsigned int* vertsPerPoly, const unsigned int* vertIds,
                     std::size_t strideBytes);
  template <class T>
  int updateGeometry(unsigned int nVerts, const void* base, std::size_t strideBytes,
                     std::size_t xOffset, std::size_t yOffset, std::size_t zOffset,
                     unsigned int nPolys, const unsigned int* vertsPerPoly,
                     const unsigned int* vertIds);
  template <class T>
  int updateGeometry(unsigned int nVerts, const T* xyz, unsigned int nPolys,
                     const unsigned int* vertsPerPoly, const unsigned int* vertIds);
  /// @}

 protected:
  ZQRPolySurface(ZQRLib* writer, unsigned int index, bool withNormalsTag, bool withFaceVariables);

 private:
  void writePolyList(unsigned int secondWord, unsigned int nPolys, const unsigned int* vertsPerPoly,
                     const unsigned int* vertIds);
};

/// A surface made of a structured mesh.
class ZQR_API ZQRMeshSurface : public ZQRSurfaceObject {
 public:
  /// @name Writing `dim2 * dim3` points, and a blanking value for each
  /// `dim1` is written for the reader and has no other effect. The blanking values are left out
  /// if `iblanks` is null or `hasIblanks` false, and are packed where no stride is given for them.
  /// @return 0.
  /// @throws ZQRErr_InvalidFunctionCall outside an update, or a second time in one.
  /// @throws ZQRErr_BadArgs if the number of points does not fit 32 bits.
  /// @{
  template <class T>
  int updateGeometry(unsigned int dim1, unsigned int dim2, unsigned int dim3, const T* x,
                     const T* y, const T* z, std::size_t strideBytes, const int* iblanks,
                     std::size_t iblankStride);
  template <class T>
  int updateGeometry(unsigned int dim1, unsigned int dim2, unsigned int dim3, const void* base,
                     std::size_t strideBytes, std::size_t xOffset, std::size_t yOffset,
                     std::size_t zOffset, const int* iblanks);
  /// Here the blanking value is an int field of each record.
  template <class T>
  int updateGeometry(unsigned int dim1, unsigned int dim2, unsigned int dim3, const void* base,
                     std::size_t strideBytes, std::size_t xOffset, std::size_t yOffset,
                     std::size_t zOffset, bool hasIblanks, std::size_t iblankOffset);
  /// Not a form: a blanking array with a stride would otherwise pass for `hasIblanks` and an
  /// offset.
  template <class T, class Blank>
  int updateGeometry(unsigned int, unsigned int, unsigned int, const void*, std::size_t,
                     std::size_t, std::size_t, std::size_t, const Blank*, std::size_t) = delete;
  template <class T>
  int updateGeometry(unsigned int dim1, unsigned int dim2, unsigned int dim3, const T* xyz,
                     const int* iblanks);
  /// @}

 protected:
  ZQRMeshSurface(ZQRLib* writer, unsigned int index, bool withNormalsTag);

 private:
  void writeIBlanks(unsigned int n, const int* iblanks, std::size_t strideBytes);
};

/// A set of paths. It exports scalars and Duration, and no vectors.
class ZQR_API ZQRPathObject : public ZQRExtractObject {
 public:
  /// @name Writing `nPaths` paths
  /// Path `i` takes the next `counts[i]` points. The counts lie `countStride` bytes apart, and
  /// are packed in the interleaved form.
  /// @return 0.
  /// @throws ZQRErr_InvalidFunctionCall outside an update, or a second time in one.
  /// @throws ZQRErr_BadArgs if the number of points does not fit 32 bits.
  /// @{
  template <class T>
  int updateGeometry(unsigned int nPaths, const unsigned int* counts, const T* x, const T* y,
                     const T* z, std::size_t strideBytes, std::size_t countStride);
  template <class T>
  int updateGeometry(unsigned int nPaths, const unsigned int* counts, const void* base,
                     std::size_t strideBytes, std::size_t xOffset, std::size_t yOffset,
                     std::size_t zOffset, std::size_t countStride);
  template <class T>
  int updateGeometry(unsigned int nPaths, const unsigned int* counts, const T* xyz);
  /// @}

  /// @name Writing "Duration", one value per point
  /// Its bounds are the range of the values, widened to include 0.
  /// @throws ZQRErr_VariableNotFound if "Duration" has been removed from the registry.
  /// @throws ZQRErr_InvalidFunctionCall, ZQRErr_VariableOrderMismatch as updateScalar().
  /// @{
  template <class T>
  void updateDuration(const T* values, std::size_t strideBytes);
  template <class T>
  void updateDuration(const void* base, std::size_t strideBytes, std::size_t offset);
  /// @}

 protected:
  ZQRPathObject(ZQRLib* writer, unsigned int index);

  void beginExtractExport() override;
  void verifyExport() override;

 private:
  void takePointCounts(unsigned int nPaths, const zqr::detail::Values<unsigned int>& counts);

  unsigned int numPaths = 0;
  std::vector<unsigned int> pointsPerPath;
  bool durationUpdated = false;
};

/// See ZQRLib::addIsoSurface().
class ZQR_API ZQRIsoSurface final : public ZQRPolySurface {
  friend class ZQRLib;
  ZQRIsoSurface(ZQRLib* writer, unsigned int index, bool withNormalsTag);
};

/// See ZQRLib::addCoordinateSurface().
class ZQR_API ZQRCoordinateSurface final : public ZQRPolySurface {
  friend class ZQRLib;
  ZQRCoordinateSurface(ZQRLib* writer, unsigned int index, bool withNormalsTag);
};

/// See ZQRLib::addUnstructuredBoundarySurface().
class ZQR_API ZQRUnstructuredBoundarySurface final : public ZQRPolySurface {
  friend class ZQRLib;
  ZQRUnstructuredBoundarySurface(ZQRLib* writer, unsigned int index, bool withNormalsTag);
};

/// See ZQRLib::addComputationalSurface().
class ZQR_API ZQRComputationalSurface final : public ZQRMeshSurface {
  friend class ZQRLib;
  ZQRComputationalSurface(ZQRLib* writer, unsigned int index, bool withNormalsTag);
};

/// See ZQRLib::addStreamlineRake().
class ZQR_API ZQRStreamlines final : public ZQRPathObject {
  friend class ZQRLib;
  ZQRStreamlines(ZQRLib* writer, unsigned int index);
};

#endif  // ZQR_ZQREXTRACTOBJECT_H

/// @file
/// The writer of extract database files.

#ifndef ZQR_ZQRLIB_H
#define ZQR_ZQRLIB_H

#include <zqr/ZQRLib_Exceptions.h>
#include <zqr/zqr_eio.h>
#include <zqr/zqr_export.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ZQRExtractObject;
class ZQRIsoSurface;
class ZQRCoordinateSurface;
class ZQRComputationalSurface;
class ZQRUnstructuredBoundarySurface;
class ZQRStreamlines;

namespace zqr {

/// The coordinate that is constant on a coordinate surface.
enum class CoordinatePlane { X, Y, Z, R, T };

#pragma push_macro("I")  // The imaginary unit, if the host includes <complex.h>.
#undef I
/// The grid index that is constant on a computational surface.
enum class ComputationalPlane { I, J, K };
#pragma pop_macro("I")

namespace detail {
class BlockWriter;
template <class T, std::size_t N>
class StridedView;
template <class T>
using Values = StridedView<T, 1>;
template <class T>
using Triples = StridedView<T, 3>;
using FileId = std::pair<std::uint64_t, std::uint64_t>;  // Device and inode.
}  // namespace detail

}  // namespace zqr

/// Writes one .zqr file at a time, and owns the extract objects that go into it.
///
/// Register the variables once. Then, for each solution time: openFile(), create the extract
/// objects and update them one after the other, closeFile().
///
/// **Templates** exist for `T` = int, float and double. The file stores 32-bit floats.
///
/// **Errors** are of the ZQRLibErr family. Unless an operation says otherwise, an error means
/// that the open file has been closed and removed and the variable registry emptied. Standard
/// exceptions pass unchanged; if one interrupts a write, the file can no longer be finished, and
/// the next update, closeFile() or the destructor removes it. An operation that lists errors turns
/// any other exception into std::bad_exception.
class ZQR_API ZQRLib {
 public:
  /// The four families of variables. The first two have a value per point, the others per polygon.
  enum VariableType : int { SCALAR = 0, VECTOR = 1, FACE_SCALAR = 2, FACE_VECTOR = 3 };

  /// The function numbers of the reserved variables.
  enum tw_FNUM_IDs : int {
    FNUM_EMISSION_TIME = 20,
    FNUM_DURATION = 21,
    FNUM_VORTEX_STRENGTH = 22,
    FNUM_WALL_SHEAR_MAGNITUDE = 23,
    FNUM_VERTEX_NORMALS = 24,
  };

  /// The codes that open an extract object or one of its geometry records in the file.
  enum extractCode : int {
    EXTRACT_COMPUTATIONAL_SURFACE = 4,
    EXTRACT_ISO_SURFACE = 6,
    EXTRACT_COORDINATE_SURFACE = 7,
    EXTRACT_BNDRY_SURFACE = 10,
    EXTRACT_STREAMLINES = 11,
    EXTRACT_NODES = 16,
    EXTRACT_IBLANKS = 17,
    EXTRACT_LINE_LIST = 21,
    EXTRACT_ATTRIBUTES = 26,
  };

  /// @name The other record codes and markers of the file
  /// @{
  static constexpr int EXTRACT_VARS = 18;
  static constexpr int EXTRACT_POLY_LIST = 20;
  static constexpr int EXTRACT_VIEW = 23;
  static constexpr int EXTRACT_VECTOR = 31;
  static constexpr int EXTRACT_SCALAR = 32;
  static constexpr int EXTRACT_BNDRY_SCALAR = 38;
  static constexpr int EXTRACT_BNDRY_VECTOR = 39;
  static constexpr int EXTRACT_OBJECT_END = -1;
  static constexpr int EXTRACT_DB_END = -999;
  /// @}

  /// @name Reserved variable names
  /// @{
  static constexpr char FNAME_Vertex_Normals[] = "N";
  static constexpr char FNAME_Duration[] = "Duration";
  static constexpr char FNAME_Time[] = "Time";
  static constexpr char FNAME_Emission_Time[] = "Emission Time";
  static constexpr char FNAME_Vortex_Strength[] = "Vortex Strength";
  static constexpr char FNAME_Wall_Shear_Magnitude[] = "Wall Shear Magnitude";
  /// @}

  /// Ends the description of a surface created with `integrationNormals`.
  static constexpr char TAG_Integration_Normals[] = " [NORMALS]";

  /// What the registry holds about a scalar or face scalar.
  struct ScalarVariableInfo_t {
    int fnum;
    float min, max;
  };

  /// What the registry holds about a vector or face vector.
  struct VectorVariableInfo_t {
    int fnum;
    float umin, umax, vmin, vmax, wmin, wmax;
  };

  /// The order in which the objects of a file export one group of variables. The first export
  /// that names a variable sets it, and the later ones must follow.
  class VariableExportOrder {
   public:
    virtual ~VariableExportOrder();

    /// Forgets the order and starts recording anew.
    void initialize();
    /// An export starts: a fixed order goes back to its first name.
    void beginExport();
    /// An export ends: the names recorded, if there are any, become the fixed order.
    void endExport();
    /// Records `name`, or tells whether it is, ignoring case, the next one of the fixed order.
    /// @param[out] expected The name that was due.
    /// @throws std::out_of_range if the fixed order has no name left.
    bool setOrMatch(const std::string& name, std::string& expected);

   private:
    std::vector<std::string> names_;
    unsigned int position_ = 0;
    bool fixed_ = false;
  };

  /// A writer without file or variables. It traces to standard output if ZQRLIB_DEBUG is set.
  ZQRLib();
  /// Finishes an open file as closeFile() does, or silently removes one that would not be whole,
  /// and deletes the extract objects. Call closeFile() first to learn whether the file is there.
  virtual ~ZQRLib();

  ZQRLib(const ZQRLib&) = delete;
  ZQRLib& operator=(const ZQRLib&) = delete;

  /// The library's notice text.
  std::string copyright() const { return noticeText_; }

  /// @name Files
  /// @{

  /// Creates or truncates the file `name`, with ".zqr" appended unless it occurs in the name.
  /// @throws ZQRLibErr if the file cannot be created, or if a file is open already. The latter
  ///     is the one error that changes nothing.
  template <class T>
  void openFile(const std::string& name, T solutionTime);
  /// The same with solution time 0.
  void openFile(const std::string& name);
  /// The same for a file of a time series: "run" or "run.zqr" with index 7 opens "run_7.zqr".
  template <class T>
  void openFile(const std::string& name, int index, T solutionTime);

  /// Finishes and closes the open file, if there is one; no error means it is whole. Deletes all
  /// extract objects and forgets the title and the notes. The variables stay registered.
  /// @throws ZQRErr_InvalidFunctionCall in the middle of an update.
  /// @throws ZQRLibErr if any byte failed to reach the file.
  void closeFile();

  /// Removes the file last opened from the disk, unless closeFile() has finished it. An open file
  /// stays open, and what is written to it from then on is lost.
  /// @throws ZQRLibErr if that fails, or if the name no longer leads to that file; an open file
  ///     then stays open.
  void removeFile();

  /// Sets the title of the open or next file. The file holds its first 80 bytes.
  /// @throws ZQRErr_InvalidFunctionCall once an object has started exporting.
  void setTitle(const std::string& text);
  /// Sets the notes of the open or next file. The file holds their first 507 bytes.
  /// @throws ZQRErr_InvalidFunctionCall once an object has started exporting.
  void setNotes(const std::string& text);
  /// The title as it was set.
  std::string title() const { return title_; }
  /// The notes as they were set.
  std::string notes() const { return notes_; }

  /// @}
  /// @name Registering one variable
  /// The bounds, 0 where none are given, go into the variable's headers in the file.
  /// @return 0; or 1, with a warning on standard output, if the name is in the family already or
  ///     is a built-in one (see variableIsTWBuiltIn()).
  /// @throws ZQRErr_InvalidFunctionCall once an object has started exporting.
  /// @throws ZQRErr_BadArgs for a reserved name.
  /// @throws ZQRErr_MaxVariablesExceeded beyond 200 components, of which a vector has three.
  ///     Point variables and face variables are counted apart.
  /// @{
  int addScalarVariable(const std::string& varName);
  int addVectorVariable(const std::string& varName);
  int addFaceScalarVariable(const std::string& varName);
  int addFaceVectorVariable(const std::string& varName);
  template <class T>
  int addScalarVariable(const std::string& varName, T min, T max);
  template <class T>
  int addVectorVariable(const std::string& varName, T umin, T umax, T vmin, T vmax, T wmin, T wmax);
  template <class T>
  int addFaceScalarVariable(const std::string& varName, T min, T max);
  template <class T>
  int addFaceVectorVariable(const std::string& varName, T umin, T umax, T vmin, T vmax, T wmin,
                            T wmax);

  /// @}
  /// @name Registering a list of variables
  /// Adds the names one by one, with the errors of the single forms. The bounds of name `i` lie
  /// `i * strideBytes` bytes into their arrays; a null array stands for zeros.
  /// @return The number of names skipped.
  /// @{
  int addScalarVariables(const std::vector<std::string>& names);
  int addVectorVariables(const std::vector<std::string>& names);
  int addFaceScalarVariables(const std::vector<std::string>& names);
  int addFaceVectorVariables(const std::vector<std::string>& names);
  template <class T>
  int addScalarVariables(const std::vector<std::string>& names, const T* min, const T* max,
                         std::size_t strideBytes);
  template <class T>
  int addVectorVariables(const std::vector<std::string>& names, const T* umin, const T* umax,
                         const T* vmin, const T* vmax, const T* wmin, const T* wmax,
                         std::size_t strideBytes);
  template <class T>
  int addFaceScalarVariables(const std::vector<std::string>& names, const T* min, const T* max,
                             std::size_t strideBytes);
  template <class T>
  int addFaceVectorVariables(const std::vector<std::string>& names, const T* umin, const T* umax,
                             const T* vmin, const T* vmax, const T* wmin, const T* wmax,
                             std::size_t strideBytes);

  /// @}
  /// @name Registering variables from the host's records
  /// As for a list. `count` records start at `base`, `strideBytes` apart. Each holds a
  /// std::string at `nameOffset` and, in the forms that name a `T`, a bound at each other offset.
  /// @throws ZQRErr_BadArgs also for a null `base`, unless `count` is 0.
  /// @{
  int addScalarVariables(const void* base, unsigned int count, std::size_t strideBytes,
                         std::size_t nameOffset);
  int addVectorVariables(const void* base, unsigned int count, std::size_t strideBytes,
                         std::size_t nameOffset);
  int addFaceScalarVariables(const void* base, unsigned int count, std::size_t strideBytes,
                             std::size_t nameOffset);
  int addFaceVectorVariables(const void* base, unsigned int count, std::size_t strideBytes,
                             std::size_t nameOffset);
  template <class T>
  int addScalarVariables(const void* base, unsigned int count, std::size_t strideBytes,
                         std::size_t nameOffset, std::size_t minOffset, std::size_t maxOffset);
  template <class T>
  int addVectorVariables(const void* base, unsigned int count, std::size_t strideBytes,
                         std::size_t nameOffset, std::size_t uminOffset, std::size_t umaxOffset,
                         std::size_t vminOffset, std::size_t vmaxOffset, std::size_t wminOffset,
                         std::size_t wmaxOffset);
  template <class T>
  int addFaceScalarVariables(const void* base, unsigned int count, std::size_t strideBytes,
                             std::size_t nameOffset, std::size_t minOffset, std::size_t maxOffset);
  template <class T>
  int addFaceVectorVariables(const void* base, unsigned int count, std::size_t strideBytes,
                             std::size_t nameOffset, std::size_t uminOffset, std::size_t umaxOffset,
                             std::size_t vminOffset, std::size_t vmaxOffset, std::size_t wminOffset,
                             std::size_t wmaxOffset);

  /// @}
  /// @name Registering the reserved variables
  /// @return 0, or 1 if the variable is registered already.
  /// @throws ZQRErr_InvalidFunctionCall, ZQRErr_MaxVariablesExceeded as for any variable.
  /// @{

  /// Registers the scalar "Duration", which every rake must then give and no surface does.
  int addDurationVariable();
  /// Registers the vector "N", which every surface must then give.
  int addSurfaceVertexNormalsVariable();

  /// @}
  /// @name Removing point variables
  /// Emptying a family takes its reserved variable too, and restarts its function numbers.
  /// Removing a reserved variable that is not registered does nothing, at any time.
  /// @throws ZQRErr_InvalidFunctionCall once an object has started exporting.
  /// @{
  void removeDurationVariable();
  void removeSurfaceVertexNormalsVariable();
  void removeAllScalarVariables();
  void removeAllVectorVariables();

  /// @}
  /// @name Removals that are never refused
  /// @{
  void removeAllFaceScalarVariables();
  void removeAllFaceVectorVariables();
  /// Empties all four families.
  void clearAllVariables();

  /// @}
  /// @name The size of each family, reserved variables included
  /// @{
  unsigned int numScalarVariables() const { return numScalars_ + numReservedScalars_; }
  unsigned int numVectorVariables() const { return numVectors_ + numReservedVectors_; }
  unsigned int numFaceScalarVariables() const { return numFaceScalars_; }
  unsigned int numFaceVectorVariables() const { return numFaceVectors_; }

  /// @}
  /// @name Asking about a name
  /// @{

  /// Whether exactly this name is registered in the family `ftype`.
  bool variableExists(VariableType ftype, const std::string& varName) const;
  /// Stores the bounds in `minMax`: 2 floats for a scalar, 6 (umin, umax, vmin ...) for a vector.
  /// @return Whether the variable is registered. If not, the bounds are zeros.
  bool getVariableMinMax(VariableType ftype, const std::string& varName, float* minMax) const;
  /// Whether the name, in any case, is kept for a variable with a fixed meaning, as "Time" is.
  bool variableIsReserved(const std::string& varName) const;
  /// The function number of a reserved name, or -1 if it has none or is not reserved.
  int reservedVariableFnum(const std::string& varName) const;
  /// Whether the name, in any case, is a geometric function such as "X" or "IBLANK". Tarnwell
  /// computes those itself, so registering and updating them is skipped.
  bool variableIsTWBuiltIn(const std::string& varName) const;

  /// @}
  /// @name Creating extract objects
  /// The writer owns the object. The pointer is valid until closeFile() finishes a file or the
  /// writer is destroyed. An empty description is replaced by the name of the kind, and
  /// `integrationNormals` appends TAG_Integration_Normals to it.
  /// @{

  /// An iso-surface.
  ZQRIsoSurface* addIsoSurface(const std::string& description, bool integrationNormals);
  /// An iso-surface described like "p = 0.5".
  template <class T>
  ZQRIsoSurface* addIsoSurface(const std::string& varName, T isoValue, bool integrationNormals);

  /// A surface on which one coordinate is constant.
  ZQRCoordinateSurface* addCoordinateSurface(const std::string& description,
                                             bool integrationNormals);
  /// A coordinate surface described like "R = 0.25".
  template <class T>
  ZQRCoordinateSurface* addCoordinateSurface(zqr::CoordinatePlane plane, T value,
                                             bool integrationNormals);

  /// A surface on which one grid index is constant.
  ZQRComputationalSurface* addComputationalSurface(const std::string& description,
                                                   bool integrationNormals);
  /// A computational surface described like "Grid 3, J=10".
  template <class T>
  ZQRComputationalSurface* addComputationalSurface(int grid, zqr::ComputationalPlane plane, T value,
                                                   bool integrationNormals);

  /// A boundary surface, the only kind that takes face variables.
  ZQRUnstructuredBoundarySurface* addUnstructuredBoundarySurface(const std::string& description,
                                                                 bool integrationNormals);
  /// A boundary surface described by the names of its boundaries, like "wing, flap".
  ZQRUnstructuredBoundarySurface* addUnstructuredBoundarySurface(std::vector<std::string> names,
                                                                 bool integrationNormals);

  /// A rake described like "Rake 2 - name", numbered over the writer's whole life. Registers
  /// "Duration" if need be, so create the first rake before any object starts exporting.
  /// @throws ZQRErr_InvalidFunctionCall, ZQRErr_MaxVariablesExceeded as addDurationVariable().
  ZQRStreamlines* addStreamlineRake(const std::string& name);

  /// @}
  /// @name The steps of a file, one by one
  /// The operations above are made of these. A host has no need of them, and one that changes
  /// the writer's state through them takes on the duty of leaving a whole file.
  /// @{

  /// Selects the basic parameters of the file base. The library itself always passes 0.
  using extractCaseType = int;

  /// Writes the plain header, the sealed block and the enciphered base, once per open file.
  /// `a` to `z` are ignored.
  /// @return true.
  /// @throws ZQRLibErr if a write fails or the cipher cannot be started.
  bool dbAddBase(extractCaseType caseType, int a, int b, int c, float x, float y, float z,
                 int param8, int param9, bool skipView);
  /// Writes the sealed block and wraps the open file in a stream. False if that fails.
  bool startExtractsExportEncryption();
  /// Writes the view record. False if that fails.
  bool writeView();
  /// Writes the end record, once per open file. closeFile_() reports a failure.
  void dbClose();
  /// Closes the open file as it stands.
  /// @throws ZQRLibErr if any byte failed to reach it.
  void closeFile_();
  /// Forgets the name, title, notes, export orders and progress of the last file.
  void dbInitialize();
  /// Deletes all extract objects and restarts their numbering.
  void deleteExtractObjects_();
  /// What precedes an error: closes and removes an unfinished file, as asked, then cleanup_().
  /// A file that fails to close is removed in any case.
  void prepareForThrow(bool close, bool remove);
  /// clearAllVariables(), with a trace line.
  void cleanup_();

  /// Writes `text` unenciphered as an 80-byte field. Returns the number of bytes written.
  static std::size_t fwrite_str80(const char* text, std::FILE* file);
  /// Writes `text` unenciphered as a 512-byte field. Returns the number of bytes written.
  static std::size_t fwrite_str512(const char* text, std::FILE* file);
  /// The name of the effective user, or null. The next call overwrites it.
  static const char* getlogin();

  /// The open file, or null. The writer owns it, and the buffer that it uses.
  std::FILE* extractsExportFILE() const { return extractsExportFILE_; }
  /// Makes `file` the open file, without closing the previous one.
  void setExtractsExportFILE(std::FILE* file) { extractsExportFILE_ = file; }
  /// The stream over the open file, or null before the base is written. The writer owns it.
  EFILE* extractsExportEFILE() const { return extractsExportEFILE_; }
  /// Makes `stream` the open file's stream, without ending the previous one.
  void setExtractsExportEFILE(EFILE* stream) { extractsExportEFILE_ = stream; }
  /// Whether the enciphered body has begun, which freezes the registry, title and notes.
  bool extractsExportEncryptionStarted() const { return encryptionStarted_; }
  /// Names the one object that is exporting, or none.
  void setCurrentExportObject(ZQRExtractObject* object) { currentExportObject_ = object; }

  /// @}

 private:
  friend class ZQRExtractObject;
  friend class ZQRSurfaceObject;
  friend class ZQRPathObject;
  friend class zqr::detail::BlockWriter;

  enum WarningType : int { ALREADY_ADDED = 0, GEOMETRIC_FUNCTION = 1 };

  // ZQRLib_File.cpp
  void restartFile_();
  bool writeBlock_(const void* block, std::size_t size);
  bool releaseFile_();
  bool unlinkFile_();
  void discardFile_(bool close, bool remove);
  void refuseOnceStarted_();

  // ZQRLib_Base.cpp
  void writeDefaultBase_();
  void writePlainHeader_();
  void writeEncipheredBase_(const std::array<int, 3>& parameters, bool skipView);

  // ZQRLib_Names.cpp
  static bool isValidScalarType_(VariableType ftype);
  static bool isValidVectorType_(VariableType ftype);
  static std::string varTypeToStdString_(VariableType ftype);
  static void printWarning_(VariableType ftype, WarningType kind, const std::string& varName);
  std::string reservedVarAddMethodName_(const std::string& varName) const;
  static std::string reservedVarNotice_(const std::string& varName);
  std::string reservedVarErrMsg_(const std::string& varName) const;

  // ZQRLib_Registry.cpp
  template <class T>
  int addVariable_(VariableType ftype, const std::string& varName, const std::array<T, 6>& bounds);
  int addScalarVariable_(const std::string& varName, const std::array<float, 6>& bounds);
  int addVectorVariable_(const std::string& varName, const std::array<float, 6>& bounds);
  int addFaceScalarVariable_(const std::string& varName, const std::array<float, 6>& bounds);
  int addFaceVectorVariable_(const std::string& varName, const std::array<float, 6>& bounds);
  template <class Info>
  int insertVariable_(const char* inserter, std::map<std::string, Info>& family,
                      unsigned int& counter, int firstNumber, const std::string& varName,
                      const std::array<float, 6>& bounds);
  int addReservedVariable_(tw_FNUM_IDs fnum, const std::string& varName,
                           const std::array<float, 6>& bounds);
  bool maxVariablesExceeded_(VariableType ftype) const;
  void refuseIfFull_(VariableType ftype, const std::string& varName);
  void clearScalars_();
  void clearVectors_();

  // ZQRLib_Bulk.cpp
  template <class T>
  int addScalarVars_(VariableType ftype, const std::vector<std::string>& names,
                     const std::array<const T*, 2>& bounds, std::size_t strideBytes);
  template <class T>
  int addVectorVars_(VariableType ftype, const std::vector<std::string>& names,
                     const std::array<const T*, 6>& bounds, std::size_t strideBytes);
  template <class T = float>
  int addVariables_(VariableType ftype, const std::vector<std::string>& names,
                    const std::array<const T*, 6>& bounds = {}, std::size_t strideBytes = 0);

  // ZQRLib_Factories.cpp
  template <class Object, class... Arguments>
  Object* addExtractObject_(const std::string& description, Arguments... arguments);
  static std::string planeToString_(zqr::CoordinatePlane plane);
  static std::string planeToString_(zqr::ComputationalPlane plane);

  // ZQRLib_Export.cpp: what the extract objects call while they export.
  void beginExtractExport(ZQRExtractObject* object);
  void endExtractExport();
  bool variableExportOrderSetOrMatch(VariableType ftype, const std::string& name,
                                     std::string& expected);
  EFILE* verifyEFILE();
  void writeVarsHeader();
  void writeScalarVarHeader(VariableType ftype, const std::string& name, unsigned int count);
  void writeVectorVarHeader(VariableType ftype, const std::string& name, unsigned int count);
  void writeSurfaceVertexNormalsHeader();
  template <class T>
  void writeDurationHeader(T maxValue, T minValue);
  template <class T>
  void writeScalarValues(unsigned int count, const zqr::detail::Values<T>& values);
  template <class T>
  void writeVectorValues(unsigned int count, const zqr::detail::Triples<T>& values);
  void requireExportObject_();
  void admitVariable_(VariableType ftype, const std::string& name, VariableType nodeType,
                      VariableType faceType);
  void writeVarHeader_(VariableType ftype, const std::string& name, int fnum, unsigned int count,
                       std::initializer_list<float> bounds);

  // operation.h
  template <class Body>
  auto asWritingOperation_(const char* className, const char* methodName, const Body& body);

  const std::string noticeText_;
  const bool debug_;

  // The file. Once there is a stream, it owns the FILE.
  std::string fileName_;                       // As the host gave it.
  std::string filePath_;                       // Made absolute by openFile().
  std::optional<zqr::detail::FileId> fileId_;  // Until the file is finished or removed.
  std::string title_;
  std::string notes_;
  float solutionTime_ = 0;
  extractCaseType extractCaseType_ = 0;
  std::vector<char> fileBuffer_;
  std::FILE* extractsExportFILE_ = nullptr;
  EFILE* extractsExportEFILE_ = nullptr;
  bool encryptionStarted_ = false;
  bool baseWritten_ = false;
  bool endWritten_ = false;
  bool fileUnfinished_ = false;  // Created by openFile(), and neither finished nor discarded since.
  bool fileDamaged_ = false;     // A write broke off, yet the file was not discarded on the spot.
  bool bufferInStep_ = false;    // See writeBlock_().

  // The registry. The user counters also number the variables.
  std::map<std::string, ScalarVariableInfo_t> scalars_;
  std::map<std::string, VectorVariableInfo_t> vectors_;
  std::map<std::string, ScalarVariableInfo_t> faceScalars_;
  std::map<std::string, VectorVariableInfo_t> faceVectors_;
  unsigned int numScalars_ = 0;
  unsigned int numVectors_ = 0;
  unsigned int numReservedScalars_ = 0;
  unsigned int numReservedVectors_ = 0;
  unsigned int numFaceScalars_ = 0;
  unsigned int numFaceVectors_ = 0;
  bool vertexNormalsAdded_ = false;
  bool durationAdded_ = false;
  bool emissionTimeAdded_ = false;
  bool vortexStrengthAdded_ = false;
  bool wallShearMagnitudeAdded_ = false;

  // The extract objects.
  std::vector<std::unique_ptr<ZQRExtractObject>> extractObjects_;
  ZQRExtractObject* currentExportObject_ = nullptr;
  unsigned int numExtracts_ = 0;
  unsigned int numRakes_ = 0;
  VariableExportOrder surfaceNodeOrder_;
  VariableExportOrder pathScalarOrder_;
  VariableExportOrder surfaceFaceOrder_;
};

#endif  // ZQR_ZQRLIB_H

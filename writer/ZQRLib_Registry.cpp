// The variable registry: adding, removing and looking up single variables.

#include <zqr/ZQRLib.h>

#include <algorithm>
#include <iostream>

#include "writer/format.h"
#include "writer/operation.h"
#include "writer/strided_view.h"
#include "writer/text.h"

using namespace zqr::detail;

namespace {

using ScalarInfo = ZQRLib::ScalarVariableInfo_t;
using VectorInfo = ZQRLib::VectorVariableInfo_t;

// umin, umax, vmin, vmax, wmin, wmax. A scalar uses the first two.
using Bounds = std::array<float, 6>;

// Overwrites an entry of the same name, so callers have to test variableExists() first.
void insert(std::map<std::string, ScalarInfo>& family, const std::string& name, int fnum,
            const Bounds& b) {
  family[name] = {fnum, b[0], b[1]};
}

void insert(std::map<std::string, VectorInfo>& family, const std::string& name, int fnum,
            const Bounds& b) {
  // Filled by position, so the members of VectorInfo must be declared in the order of Bounds.
  family[name] = {fnum, b[0], b[1], b[2], b[3], b[4], b[5]};
}

// The size of the returned array decides how many floats copyBounds() writes: two for a scalar,
// six for a vector.
std::array<float, 2> boundsOf(const ScalarInfo& s) { return {s.min, s.max}; }
Bounds boundsOf(const VectorInfo& v) { return {v.umin, v.umax, v.vmin, v.vmax, v.wmin, v.wmax}; }

std::string describe(const ScalarInfo& s) { return concat(", min=", s.min, ", max=", s.max); }
std::string describe(const VectorInfo& v) {
  return concat(", umin=", v.umin, ", umax=", v.umax, ", vmin=", v.vmin, ", vmax=", v.vmax,
                ", wmin=", v.wmin, ", wmax=", v.wmax);
}

// `out` needs room for two floats or six, depending on the family. It is written even if the name
// is missing, then with the bounds of an empty Info, and only the result tells the two cases
// apart.
template <class Info>
bool copyBounds(const std::map<std::string, Info>& family, const std::string& name, float* out) {
  const auto entry = family.find(name);
  const bool found = entry != family.end();
  const auto bounds = boundsOf(found ? entry->second : Info{});
  std::copy(bounds.begin(), bounds.end(), out);
  return found;
}

}  // namespace

// ---- Adding user variables ----

template <class T>
int ZQRLib::addScalarVariable(const std::string& varName, T min, T max) {
  return asOperation("addScalarVariable", [&] {
    // The four bounds not given here become zero. The result is 0 for a variable that was added
    // and 1 for one that was skipped with a warning.
    return addVariable_<T>(SCALAR, varName, {min, max});
  });
}

template <class T>
int ZQRLib::addVectorVariable(const std::string& varName, T umin, T umax, T vmin, T vmax, T wmin,
                              T wmax) {
  return asOperation("addVectorVariable", [&] {
    if (debug_) printLine("ZQRLib::addVectorVariable( ", varName, " )");
    return addVariable_<T>(VECTOR, varName, {umin, umax, vmin, vmax, wmin, wmax});
  });
}

template <class T>
int ZQRLib::addFaceScalarVariable(const std::string& varName, T min, T max) {
  return asOperation("addFaceScalarVariable", [&] {
    if (debug_) printLine("ZQRLib::addFaceScalarVariable( ", varName, " )");
    return addVariable_<T>(FACE_SCALAR, varName, {min, max});
  });
}

template <class T>
int ZQRLib::addFaceVectorVariable(const std::string& varName, T umin, T umax, T vmin, T vmax,
                                  T wmin, T wmax) {
  return asOperation("addFaceVectorVariable", [&] {
    return addVariable_<T>(FACE_VECTOR, varName, {umin, umax, vmin, vmax, wmin, wmax});
  });
}

int ZQRLib::addScalarVariable(const std::string& varName) {
  // Without a range the bounds are stored as 0 and 0. The explicit <float> is needed because the
  // literals would otherwise deduce int.
  return addScalarVariable<float>(varName, 0, 0);
}

int ZQRLib::addVectorVariable(const std::string& varName) {
  return addVectorVariable<float>(varName, 0, 0, 0, 0, 0, 0);
}

int ZQRLib::addFaceScalarVariable(const std::string& varName) {
  return addFaceScalarVariable<float>(varName, 0, 0);
}

int ZQRLib::addFaceVectorVariable(const std::string& varName) {
  return addFaceVectorVariable<float>(varName, 0, 0, 0, 0, 0, 0);
}

template <class T>
int ZQRLib::addVariable_(VariableType ftype, const std::string& varName,
                         const std::array<T, 6>& bounds) {
  // The order of the tests decides the outcome: a duplicate or a built-in name only warns and
  // returns 1, while a reserved name or a full registry raises an error. None of them changes the
  // registry.
  refuseOnceStarted_();
  // Looks only in the family of `ftype`, so a scalar and a vector may have the same name. The
  // comparison respects case, unlike the two name tests below.
  if (variableExists(ftype, varName)) {
    printWarning_(ftype, ALREADY_ADDED, varName);
    return 1;
  }
  if (variableIsTWBuiltIn(varName)) {
    printWarning_(ftype, GEOMETRIC_FUNCTION, varName);
    return 1;
  }
  if (variableIsReserved(varName)) failWith<ZQRErr_BadArgs>(*this, reservedVarErrMsg_(varName));
  refuseIfFull_(ftype, varName);

  // The registry keeps floats whatever T is, so a double loses precision here.
  Bounds stored;
  std::transform(bounds.begin(), bounds.end(), stored.begin(),
                 [](T bound) { return static_cast<float>(bound); });
  switch (ftype) {
    case SCALAR: return addScalarVariable_(varName, stored);
    case VECTOR: return addVectorVariable_(varName, stored);
    case FACE_SCALAR: return addFaceScalarVariable_(varName, stored);
    case FACE_VECTOR: return addFaceVectorVariable_(varName, stored);
  }
  // Every enumerator returns from the switch, so only a value from outside the enumeration gets
  // this far.
  std::cerr << concat("addVariable_<T>() - Internal Error:  Unknown value for argument 'ftype':",
                      static_cast<int>(ftype), ".\n");
  prepareForThrow(true, true);
  stopProcess(__FILE__, __LINE__, "ftype is a VariableType");
}

int ZQRLib::addScalarVariable_(const std::string& varName, const Bounds& bounds) {
  // User variables are numbered from a base per family: the third scalar gets 402, the first
  // vector 600. The bases leave 200 numbers for scalars and 1000 for face scalars, so
  // kComponentSlots must not grow beyond that without moving them.
  return insertVariable_(__func__, scalars_, numScalars_, 400, varName, bounds);
}

int ZQRLib::addVectorVariable_(const std::string& varName, const Bounds& bounds) {
  return insertVariable_(__func__, vectors_, numVectors_, 600, varName, bounds);
}

int ZQRLib::addFaceScalarVariable_(const std::string& varName, const Bounds& bounds) {
  return insertVariable_(__func__, faceScalars_, numFaceScalars_, 2000, varName, bounds);
}

int ZQRLib::addFaceVectorVariable_(const std::string& varName, const Bounds& bounds) {
  return insertVariable_(__func__, faceVectors_, numFaceVectors_, 3000, varName, bounds);
}

template <class Info>
int ZQRLib::insertVariable_(const char* inserter, std::map<std::string, Info>& family,
                            unsigned int& counter, int firstNumber, const std::string& varName,
                            const Bounds& bounds) {
  // Taken from the counter before it moves. The counter goes up only after the insertion, so an
  // exception from the map uses up no number.
  const int fnum = firstNumber + static_cast<int>(counter);
  insert(family, varName, fnum, bounds);
  ++counter;
  if (debug_) {
    printLine("ZQRLib::", inserter, "<T>( ", varName, " )");
    printLine("---- func_id=", fnum, describe(family.at(varName)));
  }
  return 0;
}

// A vector takes three slots and a scalar one, and node and face variables have separate budgets.
// With 4 node scalars and 2 node vectors counted, 4 + 3 * 2 = 10 slots are used, and one more
// vector fits only if kComponentSlots is at least 13.
bool ZQRLib::maxVariablesExceeded_(VariableType ftype) const {
  const unsigned int nodeSlots = numScalarVariables() + 3 * numVectorVariables();
  const unsigned int faceSlots = numFaceScalarVariables() + 3 * numFaceVectorVariables();
  switch (ftype) {
    case SCALAR: return nodeSlots + 1 > kComponentSlots;
    case VECTOR: return nodeSlots + 3 > kComponentSlots;
    case FACE_SCALAR: return faceSlots + 1 > kComponentSlots;
    case FACE_VECTOR: return faceSlots + 3 > kComponentSlots;
  }
  return false;
}

void ZQRLib::refuseIfFull_(VariableType ftype, const std::string& varName) {
  if (maxVariablesExceeded_(ftype)) {
    fail(*this, ZQRErr_MaxVariablesExceeded(varTypeToStdString_(ftype), varName));
  }
}

// ---- Adding reserved variables ----

int ZQRLib::addDurationVariable() {
  return asOperation("addDurationVariable", [&] {
    // The bounds start as zeros; writeDurationHeader() fills in the real ones for each object.
    const int result = addReservedVariable_(FNUM_DURATION, FNAME_Duration, {});
    // Set only after the registration has returned, so a refusal leaves the flag as it was. The
    // header writer relies on a set flag meaning that the entry exists.
    durationAdded_ = true;
    return result;
  });
}

int ZQRLib::addSurfaceVertexNormalsVariable() {
  return asOperation("addSurfaceVertexNormalsVariable", [&] {
    const int result =
        addReservedVariable_(FNUM_VERTEX_NORMALS, FNAME_Vertex_Normals, {-1, 1, -1, 1, -1, 1});
    vertexNormalsAdded_ = true;
    return result;
  });
}

int ZQRLib::addReservedVariable_(tw_FNUM_IDs fnum, const std::string& varName,
                                 const Bounds& bounds) {
  refuseOnceStarted_();
  // The vertex normals are the only reserved variable stored as a vector.
  const VariableType ftype = fnum == FNUM_VERTEX_NORMALS ? VECTOR : SCALAR;
  // A repeated call is harmless and returns 1 without the warning that user variables get.
  if (variableExists(ftype, varName)) return 1;
  ZQR_CHECK(variableIsReserved(varName));
  refuseIfFull_(ftype, varName);
  if (ftype == VECTOR) {
    // The number is the fixed one from the enumeration. Reserved entries have their own counters,
    // so they leave no gaps in the numbering of user variables.
    insert(vectors_, varName, fnum, bounds);
    ++numReservedVectors_;
  } else {
    insert(scalars_, varName, fnum, bounds);
    ++numReservedScalars_;
  }
  return 0;
}

// ---- Removing ----

void ZQRLib::removeDurationVariable() {
  if (!durationAdded_) return;
  // The refusal has to come before the erasure, so that a rejected call leaves map, counter and
  // flag in agreement.
  asOperation("removeDurationVariable", [&] { refuseOnceStarted_(); });
  // Exactly one entry must go, because a set durationAdded_ promises that the map holds it.
  ZQR_CHECK(scalars_.erase(FNAME_Duration) == 1);
  --numReservedScalars_;
  durationAdded_ = false;
}

void ZQRLib::removeSurfaceVertexNormalsVariable() {
  if (!vertexNormalsAdded_) return;
  asOperation("removeSurfaceVertexNormalsVariable", [&] { refuseOnceStarted_(); });
  ZQR_CHECK(vectors_.erase(FNAME_Vertex_Normals) == 1);
  --numReservedVectors_;
  vertexNormalsAdded_ = false;
}

void ZQRLib::removeAllScalarVariables() {
  asOperation("removeAllScalarVariables", [&] { refuseOnceStarted_(); });
  // Takes the reserved scalars along with the user's own, the duration included.
  clearScalars_();
}

void ZQRLib::removeAllVectorVariables() {
  asOperation("removeAllVectorVariables", [&] { refuseOnceStarted_(); });
  clearVectors_();
}

void ZQRLib::removeAllFaceScalarVariables() {
  faceScalars_.clear();
  numFaceScalars_ = 0;
}

void ZQRLib::removeAllFaceVectorVariables() {
  faceVectors_.clear();
  numFaceVectors_ = 0;
}

void ZQRLib::clearAllVariables() {
  clearScalars_();
  clearVectors_();
  removeAllFaceScalarVariables();
  removeAllFaceVectorVariables();
}

void ZQRLib::clearScalars_() {
  scalars_.clear();
  // With the counter at zero, the next user scalar is numbered 400 again.
  numScalars_ = numReservedScalars_ = 0;
  // The flags must fall together with the entries. A durationAdded_ left set would make
  // addStreamlineRake() skip the registration and removeDurationVariable() fail its check.
  durationAdded_ = emissionTimeAdded_ = vortexStrengthAdded_ = wallShearMagnitudeAdded_ = false;
}

void ZQRLib::clearVectors_() {
  vectors_.clear();
  numVectors_ = numReservedVectors_ = 0;
  vertexNormalsAdded_ = false;
}

// ---- Looking up ----

bool ZQRLib::variableExists(VariableType ftype, const std::string& varName) const {
  // The maps compare names exactly, so "P" and "p" are two different variables here.
  switch (ftype) {
    case SCALAR: return scalars_.count(varName) != 0;
    case VECTOR: return vectors_.count(varName) != 0;
    case FACE_SCALAR: return faceScalars_.count(varName) != 0;
    case FACE_VECTOR: return faceVectors_.count(varName) != 0;
  }
  return false;
}

// `minMax` must hold two floats for a scalar kind and six for a vector kind, where they come as
// umin, umax, vmin, vmax, wmin, wmax. A missing name gives false and still overwrites the array.
bool ZQRLib::getVariableMinMax(VariableType ftype, const std::string& varName,
                               float* minMax) const {
  switch (ftype) {
    case SCALAR: return copyBounds(scalars_, varName, minMax);
    case VECTOR: return copyBounds(vectors_, varName, minMax);
    case FACE_SCALAR: return copyBounds(faceScalars_, varName, minMax);
    case FACE_VECTOR: return copyBounds(faceVectors_, varName, minMax);
  }
  // For a value outside the enumeration the number of components is unknown, so only the two
  // floats that every caller must provide are cleared.
  std::fill_n(minMax, 2, 0.0f);
  return false;
}

// addVariable_() is instantiated along with the public methods that forward to it.
#define ZQR_INSTANTIATE(T)                                                          \
  template int ZQRLib::addScalarVariable(const std::string&, T, T);                 \
  template int ZQRLib::addVectorVariable(const std::string&, T, T, T, T, T, T);     \
  template int ZQRLib::addFaceScalarVariable(const std::string&, T, T);             \
  template int ZQRLib::addFaceVectorVariable(const std::string&, T, T, T, T, T, T); \
  template int ZQRLib::addVariable_(VariableType, const std::string&, const std::array<T, 6>&);
ZQR_FOR_EACH_ELEMENT_TYPE(ZQR_INSTANTIATE)

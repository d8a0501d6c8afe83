// Scalar updates, and the rules that all variable updates share.

#include <zqr/ZQRExtractObject.h>

#include <algorithm>

#include "objects/update.h"
#include "writer/strided_view.h"
#include "writer/text.h"

using namespace zqr::detail;
using std::size_t;

// ---- Scalars ----

template <class T>
int ZQRExtractObject::updateScalar(const std::string& name, const T* values, size_t strideBytes) {
  // The order of steps carries the rule that a name is written once. Both refusals run before
  // anything reaches the file, and the name is marked only after the write has returned, so a
  // write that throws leaves it unmarked.
  return asOperation("updateScalar", [&] {
    refuseReserved(name);
    refuseRepeat(scalarExported(name), name);
    const int skipped =
        updateScalar_<T>(ZQRLib::SCALAR, name, numVertices, {{values}, strideBytes});
    // A result of 1 means that the name was skipped and nothing was written. It stays unmarked, so
    // a second call with that name is skipped again and not refused as a repeat.
    if (skipped == 0) setScalarExported(name);
    return skipped;
  });
}

// T appears only behind a void pointer and cannot be deduced, so callers must name it, as in
// updateScalar<float>(...). The checks and the marking happen in the overload this forwards to.
template <class T>
int ZQRExtractObject::updateScalar(const std::string& name, const void* base, size_t strideBytes,
                                   size_t offset) {
  return updateScalar(name, field<T>(base, offset), strideBytes);
}

// Writes one header and then `count` values. Reserved names are let through here, as only the
// public updateScalar() refuses them. Marking the name as exported is left to the caller.
template <class T>
int ZQRExtractObject::updateScalar_(ZQRLib::VariableType ftype, const std::string& name,
                                    unsigned int count, const Values<T>& values) {
  // This comes before requireUpdatable(), so a built-in name is skipped even when no update is in
  // progress.
  if (lib->variableIsTWBuiltIn(name)) return 1;
  requireUpdatable(ftype, name);
  // The duration header holds the range of the values and precedes them, so the array is read
  // twice: once for the range, once for the writing.
  if (lib->reservedVariableFnum(name) == ZQRLib::FNUM_DURATION) {
    // Both bounds start at zero, so the range always includes it: values 2 and 5 give 0 to 5, and
    // -3 and -1 give -3 to 0.
    T min = 0;
    T max = 0;
    // A missing array is reported below, where any other scalar's would be.
    for (size_t i = 0, n = values.isGiven() ? count : 0; i < n; ++i) {
      min = std::min(min, values.at(i));  // In this order of arguments, a NaN changes nothing.
      max = std::max(max, values.at(i));
    }
    lib->writeDurationHeader(max, min);
  } else {
    writeScalarVarHeader(ftype, name, count);
  }
  lib->writeScalarValues(count, values);
  return 0;
}

void ZQRExtractObject::writeScalarVarHeader(ZQRLib::VariableType ftype, const std::string& name,
                                            unsigned int count) {
  // For the three reserved scalars that return below, no header is written here and
  // updateScalar_() goes straight on to the values.
  if (!lib->variableIsReserved(name)) return lib->writeScalarVarHeader(ftype, name, count);
  switch (lib->reservedVariableFnum(name)) {
    case ZQRLib::FNUM_EMISSION_TIME:
    case ZQRLib::FNUM_VORTEX_STRENGTH:
    case ZQRLib::FNUM_WALL_SHEAR_MAGNITUDE: return;
    case ZQRLib::FNUM_DURATION: failMisrouted(name, "\nUse ZQRLib::writeDurationHeader() instead.");
    default: failMisrouted(name, "");
  }
}

// ---- Shared rules ----

void ZQRExtractObject::refuseReserved(const std::string& name) {
  if (lib->variableIsReserved(name)) failWith<ZQRErr_BadArgs>(*lib, reservedVarUpdateErrMsg(name));
}

void ZQRExtractObject::refuseRepeat(bool exported, const std::string& name) {
  // This only reads the flag it is given. The caller sets the mark itself once its write has
  // succeeded.
  if (exported) {
    failWith<ZQRErr_InvalidFunctionCall>(*lib, concat("'", name, "' was already updated."));
  }
}

void ZQRExtractObject::requireUpdatable(ZQRLib::VariableType ftype, const std::string& name) {
  // The missing beginUpdate() is tested first because its message names both calls; the next test
  // then only has to speak of the geometry.
  if (!updateInProgress()) {
    failWith<ZQRErr_InvalidFunctionCall>(
        *lib,
        "beginUpdate() and updateGeometry() must be called before any variable data can be "
        "updated.");
  }
  if (!geometryUpdated) {
    failWith<ZQRErr_InvalidFunctionCall>(
        *lib,
        "updateGeometry() must be called before any variable data can be updated.\n"
        "Call setDelayedWriteMode(true) to prevent this error.");
  }
  if (!lib->variableExists(ftype, name)) fail(*lib, ZQRErr_VariableNotFound(kUnnamed, name));
}

void ZQRExtractObject::mark(Marks& marks, unsigned int& count, const std::string& name) {
  // The insertion may throw, so it comes before the count. The count grows on every call, even for
  // a name already marked, so callers must refuse repeats first.
  marks[name] = true;
  ++count;
}

// ---- Reserved names ----

std::string ZQRExtractObject::reservedVarUpdateMethodName(const std::string& name) const {
  const int fnum = lib->reservedVariableFnum(name);
  // An empty result means that this kind of object has no method for the variable.
  // reservedVarUpdateErrMsg() then leaves out its advice.
  if (!reservedVariableSupported(fnum)) return "";
  switch (fnum) {
    case ZQRLib::FNUM_EMISSION_TIME: return "updateEmissionTime";
    case ZQRLib::FNUM_DURATION: return "updateDuration";
    case ZQRLib::FNUM_VORTEX_STRENGTH: return "updateVortexStrength";
    case ZQRLib::FNUM_WALL_SHEAR_MAGNITUDE: return "updateWallShearMagnitude";
    case ZQRLib::FNUM_VERTEX_NORMALS: return "updateSurfaceVertexNormals";
    default: return "";
  }
}

std::string ZQRExtractObject::reservedVarUpdateErrMsg(const std::string& name) const {
  ZQR_CHECK(lib->variableIsReserved(name));
  std::string text = ZQRLib::reservedVarNotice_(name);
  if (const std::string method = reservedVarUpdateMethodName(name); !method.empty()) {
    text += concat("\nUse ", objectClassName, "::", method, "() to update this variable.");
  }
  return text;
}

// A reserved name has reached a header writer that is not its own. No public operation allows it.
void ZQRExtractObject::failMisrouted(const std::string& name, const char* advice) {
  const int fnum = lib->reservedVariableFnum(name);
  // A negative number matches no reserved variable, so the message cannot say whether a scalar or
  // a vector was meant.
  if (fnum < 0) {
    failWith<ZQRErr_BadArgs>(
        *lib, "Internal Error - UNKNOWN reserved variable function number encountered.");
  }
  failWith<ZQRErr_BadArgs>(*lib, concat("Internal Error - Method called with reserved ",
                                        fnum == ZQRLib::FNUM_VERTEX_NORMALS ? "Vector" : "Scalar",
                                        " variable name '", name, "'.", advice));
}

// The template bodies are visible only in this source file, so other files can link only to the
// element types instantiated here. A new type has to join the list.
#define ZQR_INSTANTIATE(T)                                                                         \
  template int ZQRExtractObject::updateScalar(const std::string&, const T*, size_t);               \
  template int ZQRExtractObject::updateScalar<T>(const std::string&, const void*, size_t, size_t); \
  template int ZQRExtractObject::updateScalar_(ZQRLib::VariableType, const std::string&,           \
                                               unsigned int, const Values<T>&);
ZQR_FOR_EACH_ELEMENT_TYPE(ZQR_INSTANTIATE)

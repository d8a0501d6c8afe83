// The writer's side of an update: who is exporting, in which order, and the variable records.

#include <zqr/ZQRLib.h>

#include <zqr/ZQRExtractObject.h>

#include "writer/block_writer.h"
#include "writer/operation.h"
#include "writer/text.h"

using namespace zqr::detail;

namespace {

// One row per record type: the code that opens the record, its name for the failure message only,
// and whether a count follows the function number.
struct HeaderLayout {
  int code;
  const char* codeName;
  bool hasCount;
};

// Indexed by VariableType.
constexpr std::array<HeaderLayout, 4> kHeaderLayouts = {{
    {ZQRLib::EXTRACT_SCALAR, "EXTRACT_SCALAR", false},
    {ZQRLib::EXTRACT_VECTOR, "EXTRACT_VECTOR", false},
    {ZQRLib::EXTRACT_BNDRY_SCALAR, "EXTRACT_BNDRY_SCALAR", true},
    {ZQRLib::EXTRACT_BNDRY_VECTOR, "EXTRACT_BNDRY_VECTOR", true},
}};

// The host never gives the normals a name, so a bare "N" in the message would tell it little.
ZQRErr_VariableOrderMismatch orderMismatch(const ZQRLib& lib, const std::string& name,
                                           const std::string& expected) {
  // Both names come from the caller. An empty `expected` means that no recorded order was
  // consulted, because the current object does not take this kind of variable.
  ZQRErr_VariableOrderMismatch error(kUnnamed, kUnnamed, name, expected);
  if (lib.reservedVariableFnum(name) == ZQRLib::FNUM_VERTEX_NORMALS ||
      lib.reservedVariableFnum(expected) == ZQRLib::FNUM_VERTEX_NORMALS) {
    // The note goes in right behind the first quoted N, so "N" becomes "N" (Surface Vertex
    // Normals) and the rest of the message stays as it was.
    const std::string quoted = "\"N\"";
    std::string text = error.errorMessage();
    error.setErrorMessage(
        text.insert(text.find(quoted) + quoted.size(), " (Surface Vertex Normals)"));
  }
  return error;
}

}  // namespace

// ---- The current export object ----

void ZQRLib::beginExtractExport(ZQRExtractObject* object) {
  // One object at a time, because the three order trackers keep a single position each and two
  // interleaved exports would advance it together.
  if (currentExportObject_) {
    failWith<ZQRErr_InvalidFunctionCall>(
        *this,
        "Another object is currently updating.\nOnly one object can be exporting at a time.");
  }
  // The base comes before the object is made current, so an exception from this call leaves no
  // object registered as exporting.
  writeDefaultBase_();
  setCurrentExportObject(object);
  // Only the positions go back to the start. The recorded names stay, so that this object is held
  // to the order of the earlier ones.
  surfaceNodeOrder_.beginExport();
  pathScalarOrder_.beginExport();
  surfaceFaceOrder_.beginExport();
}

void ZQRLib::endExtractExport() {
  // Ending fixes the order in each tracker that has recorded a name. A tracker without names stays
  // open: if the first object is a path, the surface orders are still free for the first surface.
  setCurrentExportObject(nullptr);
  surfaceNodeOrder_.endExport();
  pathScalarOrder_.endExport();
  surfaceFaceOrder_.endExport();
}

void ZQRLib::requireExportObject_() {
  if (!currentExportObject_) {
    failWith<ZQRErr_InvalidFunctionCall>(*this, "There is no current export object.");
  }
}

EFILE* ZQRLib::verifyEFILE() {
  if (!extractsExportEFILE_) failWith(*this, "The encrypted file pointer is unexpectedly null.");
  return extractsExportEFILE_;
}

// Picks the tracker by the dynamic type of the current object. On a surface, node scalars and node
// vectors share one sequence and the face kinds share another, which is consulted only if the
// object supports face variables. A path takes plain scalars alone. With no current object both
// casts give null and the result is false, with `expected` untouched.
bool ZQRLib::variableExportOrderSetOrMatch(VariableType ftype, const std::string& name,
                                           std::string& expected) {
  if (const auto* surface = dynamic_cast<const ZQRSurfaceObject*>(currentExportObject_)) {
    if (ftype == SCALAR || ftype == VECTOR) return surfaceNodeOrder_.setOrMatch(name, expected);
    return surface->faceVariablesSupported && surfaceFaceOrder_.setOrMatch(name, expected);
  }
  return dynamic_cast<const ZQRPathObject*>(currentExportObject_) != nullptr && ftype == SCALAR &&
         pathScalarOrder_.setOrMatch(name, expected);
}

// ---- Headers ----

void ZQRLib::writeVarsHeader() {
  requireExportObject_();
  writeWords(*this, "Failure writing (encrypted) EXTRACT_VARS header", EXTRACT_VARS);
}

// Names of built-in geometric functions are skipped silently, before any other check:
// addVariable_() never registers them, so the lookup below would find nothing. `count` reaches the
// file for face scalars only.
void ZQRLib::writeScalarVarHeader(VariableType ftype, const std::string& name, unsigned int count) {
  if (variableIsTWBuiltIn(name)) return;
  admitVariable_(ftype, name, SCALAR, FACE_SCALAR);
  // admitVariable_() has confirmed that `ftype` is one of the two scalar kinds and that the name
  // is registered in that family, so at() finds it.
  const ScalarVariableInfo_t& s = (ftype == SCALAR ? scalars_ : faceScalars_).at(name);
  writeVarHeader_(ftype, name, s.fnum, count, {s.min, s.max});
}

void ZQRLib::writeVectorVarHeader(VariableType ftype, const std::string& name, unsigned int count) {
  if (variableIsTWBuiltIn(name)) return;
  admitVariable_(ftype, name, VECTOR, FACE_VECTOR);
  const VectorVariableInfo_t& v = (ftype == VECTOR ? vectors_ : faceVectors_).at(name);
  // The file takes the three minima first and then the three maxima, unlike the registry, which
  // pairs each minimum with its maximum.
  writeVarHeader_(ftype, name, v.fnum, count, {v.umin, v.vmin, v.wmin, v.umax, v.vmax, v.wmax});
}

void ZQRLib::writeSurfaceVertexNormalsHeader() {
  if (!vertexNormalsAdded_) {
    failWith<ZQRErr_InvalidFunctionCall>(*this, "Surface Vertex Normals are not being exported");
  }
  // The count of 0 is never written, since the layout for VECTOR has none.
  writeVectorVarHeader(VECTOR, FNAME_Vertex_Normals, 0);
}

// Mind the order of the arguments: the maximum comes first. The range is stored in the registry
// before the header is written, because writeScalarVarHeader() reads it from there. Each call
// therefore replaces the range of the previous one, also for getVariableMinMax().
template <class T>
void ZQRLib::writeDurationHeader(T maxValue, T minValue) {
  if (!durationAdded_)
    failWith<ZQRErr_InvalidFunctionCall>(*this, "Duration is not being exported");
  ScalarVariableInfo_t& duration = scalars_.at(FNAME_Duration);
  duration.min = static_cast<float>(minValue);
  duration.max = static_cast<float>(maxValue);
  writeScalarVarHeader(SCALAR, FNAME_Duration, 0);
}

// Fails unless the variable may come next, and then counts it as having come. The caller writes
// the headers of the families `nodeType` and `faceType`.
void ZQRLib::admitVariable_(VariableType ftype, const std::string& name, VariableType nodeType,
                            VariableType faceType) {
  requireExportObject_();
  // Compares only scalar against vector, so the node and the face kind of a family both pass:
  // FACE_SCALAR is accepted where `nodeType` is SCALAR, and VECTOR is not.
  if (isValidScalarType_(ftype) != isValidScalarType_(nodeType)) {
    failWith<ZQRErr_BadArgs>(
        *this,
        concat("Bad value for argument 'ftype':  ", varTypeToStdString_(ftype), ".\nExpecting '",
               varTypeToStdString_(nodeType), "' or '", varTypeToStdString_(faceType), "'.\n"));
  }
  // Must precede the order check, which records the name or moves the position on. An unknown name
  // would otherwise become part of the order that later objects have to follow.
  if (!variableExists(ftype, name)) fail(*this, ZQRErr_VariableNotFound(kUnnamed, name));
  std::string expected;
  if (!variableExportOrderSetOrMatch(ftype, name, expected)) {
    fail(*this, orderMismatch(*this, name, expected));
  }
}

void ZQRLib::writeVarHeader_(VariableType ftype, const std::string& name, int fnum,
                             unsigned int count, std::initializer_list<float> bounds) {
  // Guards the table index below: the rows of kHeaderLayouts stand in the order of the
  // enumerators.
  ZQR_CHECK(ftype >= SCALAR && ftype <= FACE_VECTOR);
  const HeaderLayout& layout = kHeaderLayouts[static_cast<std::size_t>(ftype)];
  // All three words are prepared, but the count is sent only if the layout has one: a node scalar
  // gets two words, a face scalar three.
  const std::array<Word, 3> words = {static_cast<Word>(layout.code), static_cast<Word>(fnum),
                                     count};
  EFILE* stream = verifyEFILE();
  // The order of the record is words, bounds, name, and the first failing write skips the rest.
  // The bounds go out in units of kWordSize too, so a float has to be exactly one word wide.
  if (efwrite(words.data(), kWordSize, layout.hasCount ? 3 : 2, stream) == 0 ||
      efwrite(bounds.begin(), kWordSize, bounds.size(), stream) == 0 ||
      efwrite_str80(name.c_str(), stream) == 0) {
    // The misspelling is part of the established text.
    failWith(*this, concat("Failure writing (encrpyted) ", layout.codeName, " header for '", name,
                           "'.\n"));
  }
}

// ---- Values ----

template <class T>
void ZQRLib::writeScalarValues(unsigned int count, const Values<T>& values) {
  writeRows<float>(*this, "Failure exporting scalar values", count, values);
}

template <class T>
void ZQRLib::writeVectorValues(unsigned int count, const Triples<T>& values) {
  writeRows<float>(*this, "Failure exporting vector values", count, values);
}

// The templates are defined in this source file, so callers elsewhere can link only against the
// element types instantiated here.
#define ZQR_INSTANTIATE(T)                                                 \
  template void ZQRLib::writeDurationHeader(T, T);                         \
  template void ZQRLib::writeScalarValues(unsigned int, const Values<T>&); \
  template void ZQRLib::writeVectorValues(unsigned int, const Triples<T>&);
ZQR_FOR_EACH_ELEMENT_TYPE(ZQR_INSTANTIATE)

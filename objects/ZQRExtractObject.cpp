// What every extract object does from beginUpdate() to endUpdate().

#include <zqr/ZQRExtractObject.h>

#include <limits>
#include <utility>

#include "objects/update.h"
#include "writer/block_writer.h"
#include "writer/text.h"

using namespace zqr::detail;

namespace {

// Runs one export of an extract object between two calls. beginUpdate() announces the object to
// the library, clears what the last export recorded and writes the header. The subclasses' update
// calls then supply geometry and variables, and endUpdate() checks that they are complete before
// it writes the closing word. Subclasses extend beginExtractExport() and verifyExport() and call
// the versions here from their own.
[[noreturn]] void refuseDelayedMode(ZQRLib& lib, const char* call) {
  failWith<ZQRErr_BadArgs>(lib, concat("Delayed write mode is currently not implemented.\nCalling ",
                                       call, " is not allowed."));
}

}  // namespace

ZQRExtractObject::ZQRExtractObject(ZQRLib* writer, unsigned int index)
    : lib(writer), extractIndex(index) {}

ZQRExtractObject::~ZQRExtractObject() = default;

// Accepts only the five codes that stand for a whole object. EXTRACT_ATTRIBUTES, EXTRACT_IBLANKS
// and the like mark parts within an object's record.
void ZQRExtractObject::setExtractCode(ZQRLib::extractCode code) {
  ZQR_CHECK(code == ZQRLib::EXTRACT_COMPUTATIONAL_SURFACE || code == ZQRLib::EXTRACT_ISO_SURFACE ||
            code == ZQRLib::EXTRACT_COORDINATE_SURFACE || code == ZQRLib::EXTRACT_BNDRY_SURFACE ||
            code == ZQRLib::EXTRACT_STREAMLINES);
  objectCode = code;
}

void ZQRExtractObject::setExtractDescription(const std::string& text) { extractDescription = text; }

// A number without an entry counts as unsupported, so a subclass declares only what it accepts.
bool ZQRExtractObject::reservedVariableSupported(int fnum) const {
  const auto entry = reservedVariableSupport.find(fnum);
  return entry != reservedVariableSupport.end() && entry->second;
}

void ZQRExtractObject::setReservedVariableSupported(int fnum, bool supported) {
  reservedVariableSupport[fnum] = supported;
}

unsigned int ZQRExtractObject::numScalarsExported() const { return scalarExportCount; }

void ZQRExtractObject::setImmediateWriteMode(bool immediate) {
  zqr::detail::asOperation(objectClassName, "setImmediateWriteMode", [&] {
    if (!immediate) refuseDelayedMode(*lib, "setImmediateWriteMode( false )");
    immediateWriteMode = true;
  });
}

void ZQRExtractObject::setDelayedWriteMode(bool delayed) {
  zqr::detail::asOperation(objectClassName, "setDelayedWriteMode", [&] {
    if (delayed) refuseDelayedMode(*lib, "setDelayedWriteMode( true )");
    immediateWriteMode = true;
  });
}

// ---- Beginning ----

void ZQRExtractObject::beginUpdate() {
  asOperation("beginUpdate", [&] {
    // Goes first: if the library refuses, this object's records are still untouched and no header
    // has been written.
    lib->beginExtractExport(this);
    beginExtractExport();
    writeExtractHeader();
  });
}

void ZQRExtractObject::beginExtractExport() {
  scalarsExported.clear();
  scalarExportCount = 0;
  geometryUpdated = false;
  exportInProgress = true;
}

// The header is three words, the description as an 80-byte field, and an attributes section with a
// count of zero.
void ZQRExtractObject::writeExtractHeader() {
  writeWords(*lib, "Failure writing (encrypted) Extract Object Header", objectCode, extractIndex,
             kExtractHeaderConstant);
  if (efwrite_str80(extractDescription.c_str(), lib->verifyEFILE()) == 0) {
    failWith(*lib, "Failure writing (encrypted) Extract Object Description");
  }
  writeEmptyExtract(ZQRLib::EXTRACT_ATTRIBUTES);
}

// A code followed by a zero count stands for a section without entries. `code` also picks the
// failure message.
void ZQRExtractObject::writeEmptyExtract(ZQRLib::extractCode code) {
  const char* failure = code == ZQRLib::EXTRACT_IBLANKS
                            ? "Failure writing (encrypted) empty IBLANKS header"
                            : "Failure writing (encrypted) empty Attributes header";
  writeWords(*lib, failure, code, 0);
}

// Takes 64 bits so that callers can pass a product or sum that has not wrapped. 65536 * 65536 is
// 4294967296, one more than fits, and is refused; in 32 bits it would have become 0 and passed.
void ZQRExtractObject::setPointCount(std::uint64_t count) {
  if (count > std::numeric_limits<unsigned int>::max()) {
    failWith<ZQRErr_BadArgs>(
        *lib, concat("The number of points ( ", count, " ) does not fit in 32 bits."));
  }
  numVertices = static_cast<unsigned int>(count);
}

// ---- Ending ----

void ZQRExtractObject::endUpdate() {
  asOperation("endUpdate", [&] {
    if (!updateInProgress()) {
      failWith<ZQRErr_InvalidFunctionCall>(*lib,
                                           "beginUpdate() must be called before endUpdate().");
    }
    // Has to come before the end word, so that an incomplete object is reported instead of being
    // closed as if it were whole.
    verifyExport();
    endExtractExport();
    lib->endExtractExport();
  });
}

void ZQRExtractObject::verifyExport() {
  if (!geometryUpdated) fail(*lib, ZQRErr_GeometryDataMissing(kUnnamed, kUnnamed));

  const std::pair<bool, int> reservedScalars[] = {
      {lib->durationAdded_, ZQRLib::FNUM_DURATION},
      {lib->emissionTimeAdded_, ZQRLib::FNUM_EMISSION_TIME},
      {lib->vortexStrengthAdded_, ZQRLib::FNUM_VORTEX_STRENGTH},
      {lib->wallShearMagnitudeAdded_, ZQRLib::FNUM_WALL_SHEAR_MAGNITUDE},
  };
  // A reserved scalar is registered for the whole library, but not every object can take it. With
  // five scalars registered, Duration among them, an object without Duration support is expected
  // to have four.
  unsigned int expected = lib->numScalarVariables();
  for (const auto& [registered, fnum] : reservedScalars) {
    if (registered && !reservedVariableSupported(fnum)) --expected;
  }
  verifyAllGiven(ZQRLib::SCALAR, expected, numScalarsExported());
}

// Counts are enough, because only a registered variable can be updated, and only once.
void ZQRExtractObject::verifyAllGiven(ZQRLib::VariableType ftype, unsigned int expected,
                                      unsigned int updated) {
  // With three expected, no update reports the whole family as missing, while two updates report a
  // count mismatch of 3 against 2. If none are expected, there is nothing to check.
  if (expected == 0 || updated == expected) return;
  const std::string family = ZQRLib::varTypeToStdString_(ftype);
  if (updated == 0) {
    fail(*lib, withMessage(ZQRErr_VariableDataMissing(kUnnamed, kUnnamed, ""),
                           concat("Missing data for all ", family, " Variables.")));
  }
  fail(*lib, ZQRErr_VariableCountMismatch(kUnnamed, kUnnamed, family, expected, updated));
}

void ZQRExtractObject::endExtractExport() {
  writeExtractEnd();
  exportInProgress = false;
}

void ZQRExtractObject::writeExtractEnd() {
  writeWords(*lib, "Failure writing (encrypted) Extract Object End", ZQRLib::EXTRACT_OBJECT_END);
}

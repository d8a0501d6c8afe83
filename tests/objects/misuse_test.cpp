/*
 * Makes wrong calls on purpose and checks the error, the files and the registry afterwards. A
 * table pairs short scripts with the error that each must raise, and Host turns the words of a
 * script into library calls on its own writer. The script's last call is the one that fails, so
 * the words before it have to be valid and in the right order. The remaining cases cover a writer
 * destroyed in mid-update and the steps that make a writer usable again after an error.
 */
#include <algorithm>
#include <map>

#include "support/fixtures.h"

namespace zqr::test {
namespace {

using Invalid = ZQRErr_InvalidFunctionCall;
using BadArgs = ZQRErr_BadArgs;
using NotFound = ZQRErr_VariableNotFound;
using Missing = ZQRErr_VariableDataMissing;
using Count = ZQRErr_VariableCountMismatch;
using Order = ZQRErr_VariableOrderMismatch;

// Enough for one point or one vector, which is all that a Host hands over in a call that is meant
// to succeed.
const float kData[3] = {};
const float* const kNull = nullptr;
// Serves as the size of a polygon or path, as a mesh dimension and as a vertex id.
const unsigned kOne = 1;

// A writer with an open file, two variables of every family, "N", "Duration", and an object of
// each kind, driven by a script of words such as "iso.begin geometry s:p end".
class Host {
 public:
  // By the time this body runs the objects already exist, as they are members. The variables are
  // registered before the file is opened, so that every script starts with the same registry.
  // "Duration" needs no call here, because the writer has it from the start.
  Host() {
    lib.addScalarVariables(std::vector<std::string>{"p", "t"});
    lib.addVectorVariables(std::vector<std::string>{"u", "w"});
    lib.addFaceScalarVariables(std::vector<std::string>{"a", "b"});
    lib.addFaceVectorVariables(std::vector<std::string>{"c", "d"});
    lib.addSurfaceVertexNormalsVariable();
    lib.openFile("out");
  }

  // Runs the words from left to right. A prefix such as "iso." selects an object, which stays
  // selected until another prefix appears, so "iso.start s:p end" makes all its calls on the
  // surface. The text after a colon becomes the name of the variable. An error leaves the rest of
  // the script undone.
  void run(const std::string& script) {
    std::istringstream words(script);
    for (std::string word; words >> word;) {
      // A dot counts as a prefix only if it comes before the colon. In "wall.fv:N.x" the first dot
      // ends the prefix, while the second belongs to the variable's name. A word without a dot
      // gives npos, which is not less than anything, so the object stays the same.
      if (const auto dot = word.find('.'); dot < word.find(':')) {
        object = objects.at(word.substr(0, dot));
        word.erase(0, dot + 1);
      }
      // Without a colon this is the length of the word, so the whole word is the verb and the name
      // comes out empty. For "s:p" it is 1, which gives the verb "s" and the name "p".
      const auto colon = std::min(word.find(':'), word.size());
      name = word.substr(std::min(colon + 1, word.size()));
      // A misspelt verb throws std::out_of_range instead of being passed over.
      verbs.at(word.substr(0, colon))();
    }
  }

  // Must be declared before the objects, whose initialisers call it.
  ZQRLib lib;

 private:
  template <class Kind>
  Kind* as() {
    // Null if the selected object is of another kind. The verbs for vectors, normals and face data
    // use the result unchecked, so a script may give them only to surfaces, and the duration verbs
    // only to the rake.
    return dynamic_cast<Kind*>(object);
  }

  // Just one of the three casts succeeds. The n counts are polygon sizes for a poly surface and
  // path lengths for a rake, while a mesh takes 1 x n x the first count as its dimensions. Because
  // a mesh reads that count here, a script must not use nullCounts on it.
  void geometry(const float* xyz, unsigned n, const unsigned* counts, const unsigned* ids = &kOne) {
    if (auto* poly = as<ZQRPolySurface>()) poly->updateGeometry(1, xyz, n, counts, ids);
    if (auto* mesh = as<ZQRMeshSurface>()) mesh->updateGeometry(1, n, *counts, xyz, nullptr);
    if (auto* rake = as<ZQRPathObject>()) rake->updateGeometry(n, counts, xyz);
  }

  // Made in the initialiser, before the file is open, and reused by the whole script. An object
  // can therefore be updated several times in one file.
  const std::map<std::string, ZQRExtractObject*> objects = {
      {"iso", lib.addIsoSurface("", false)},
      {"plane", lib.addCoordinateSurface("", false)},
      {"wall", lib.addUnstructuredBoundarySurface("", false)},
      {"mesh", lib.addComputationalSurface("", false)},
      {"rake", lib.addStreamlineRake("")},
  };
  ZQRExtractObject* object = nullptr;
  // Set by run() for the verb that follows. A verb that runs a script of its own overwrites it,
  // but keeps the selected object as long as that script has no prefixes.
  std::string name;
  // 2 x 2147483648 = 4294967296, one more than 32 bits can hold, both as the mesh's 1 x 2 x
  // 2147483648 and as the sum of the rake's two paths. The points passed with it are null, so the
  // expected message also shows that the total is checked before the array.
  const unsigned tooMany[2] = {0x80000000, 0x80000000};
  // The first polygon is fine and the second is one vertex over the limit. Only one id is passed
  // along, so the sizes have to be checked before the ids are read.
  const unsigned tooLarge[2] = {1, 8193};

  // Each function works on the members of this Host, at the time it is called. "start" and
  // "nodeVariables" are short for longer scripts, and the latter gives every node variable in the
  // order p, t, u, N, w, which later objects then have to follow. "nullRecords" passes a null base
  // with an offset of 8: the address of the first value would not be null, so the library has to
  // test the base itself.
  const std::map<std::string, std::function<void()>> verbs = {
      {"begin", [&] { object->beginUpdate(); }},
      {"geometry", [&] { geometry(kData, 1, &kOne); }},
      {"start", [&] { run("begin geometry"); }},
      {"s", [&] { object->updateScalar(name, kData, 0); }},
      {"v", [&] { as<ZQRSurfaceObject>()->updateVector(name, kData); }},
      {"fs", [&] { as<ZQRSurfaceObject>()->updateFaceScalar(name, kData, 0); }},
      {"fv", [&] { as<ZQRSurfaceObject>()->updateFaceVector(name, kData); }},
      {"normals", [&] { as<ZQRSurfaceObject>()->updateSurfaceVertexNormals(kData); }},
      {"duration", [&] { as<ZQRPathObject>()->updateDuration(kData, 0); }},
      {"nodeVariables", [&] { run("s:p s:t v:u normals v:w"); }},
      {"end", [&] { object->endUpdate(); }},
      {"close", [&] { lib.closeFile(); }},
      {"abandon", [&] { lib.prepareForThrow(true, true); }},
      {"release", [&] { lib.setCurrentExportObject(nullptr); }},
      {"dropNormals", [&] { lib.removeSurfaceVertexNormalsVariable(); }},
      {"dropDuration", [&] { lib.removeDurationVariable(); }},
      {"notImmediate", [&] { object->setImmediateWriteMode(false); }},
      {"delayed", [&] { object->setDelayedWriteMode(true); }},
      {"hugePolygon", [&] { geometry(kData, 2, tooLarge); }},
      {"tooManyPoints", [&] { geometry(kNull, 2, tooMany); }},
      {"nullPoints", [&] { geometry(kNull, 1, &kOne); }},
      {"nullCounts", [&] { geometry(kData, 1, nullptr); }},
      {"nullIds", [&] { geometry(kData, 1, &kOne, nullptr); }},
      {"nullRecords", [&] { object->updateScalar<float>(name, nullptr, 16, 8); }},
      {"nullZ", [&] { as<ZQRSurfaceObject>()->updateVector(name, kData, kData, kNull, 0); }},
      {"nullDuration", [&] { as<ZQRPathObject>()->updateDuration(kNull, 4); }},
  };
};

// Strings at this level are initialised in the order in which they are written. kMisuses copies
// them, so they have to stay above it.
const std::string kIsoClass = "ZQRIsoSurface::";
const std::string kPlane = "ZQRCoordinateSurface::";
const std::string kWall = "ZQRUnstructuredBoundarySurface::";
const std::string kMesh = "ZQRComputationalSurface::";
const std::string kRakeClass = "ZQRStreamlines::";

const std::string kBusy =
    "Another object is currently updating.\nOnly one object can be exporting at a time.";
// Variable data can come too early in two ways, each with its own message: this one if the update
// has not begun, kNoGeometry if it has begun but lacks its geometry.
const std::string kNotBegun =
    "beginUpdate() and updateGeometry() must be called before any variable data can be updated.";
const std::string kNoGeometry =
    "updateGeometry() must be called before any variable data can be updated.\n"
    "Call setDelayedWriteMode(true) to prevent this error.";
const std::string kGeometryTooEarly =
    "beginUpdate() must be called before any geometry or variable data can be updated.";
const std::string kNullArray = "A required array is null.";
const std::string kTooManyPoints = "The number of points ( 4294967296 ) does not fit in 32 bits.";
const std::string kNoDelay = "Delayed write mode is currently not implemented.\nCalling ";

// The second line appears only if the object has a method for the variable. "N" on a rake or
// "Duration" on a wall gets the first line alone.
std::string reserved(const std::string& name, const std::string& use = "") {
  return "The variable \"" + name + "\" is reserved for use by ZQRLib and Tarnwell." +
         (use.empty() ? "" : "\nUse " + use + "() to update this variable.");
}

// The callers supply the quotes, because the normals are shown as a quoted "N" followed by a
// description in brackets.
std::string mismatch(const std::string& expected, const std::string& got) {
  return "Mismatch in the Variable Export Order - expected " + expected + "; got " + got + ".";
}

// The built-in variable counts too. A mesh given u and N, but not w, reports 2 vectors updated out
// of 3, and a rake given p and its duration reports 2 scalars out of 3.
std::string miscount(int updated, const std::string& family, int expected) {
  return "Variable Count Mismatch - " + std::to_string(updated) + " " + family +
         " variable(s) updated.  Expected " + std::to_string(expected) + ".";
}

// Where a script breaks several rules, the expected error shows which check comes first. Surfaces
// of all kinds share one order for node variables, so a mesh has to follow the iso-surface before
// it. Face variables have an order of their own: the first wall gives c, b, a, d between its node
// variables, so after c the next one must give b, and a is refused. Rakes have the third: after t,
// Duration, p, an update that starts with Duration is told that "t" was expected.
const std::pair<std::string, Error> kMisuses[] = {
    // The frame of an update.
    {"iso.begin begin", error<Invalid>(kIsoClass + "beginUpdate", kBusy)},
    {"iso.begin rake.begin", error<Invalid>(kRakeClass + "beginUpdate", kBusy)},
    {"abandon mesh.begin",
     error(kMesh + "beginUpdate", "The encrypted file pointer is unexpectedly null.")},
    {"plane.end",
     error<Invalid>(kPlane + "endUpdate", "beginUpdate() must be called before endUpdate().")},
    {"iso.start nodeVariables end mesh.begin iso.end",
     error<Invalid>(kIsoClass + "endUpdate", "beginUpdate() must be called before endUpdate().")},
    {"iso.start nodeVariables close",
     error<Invalid>("ZQRLib::closeFile",
                    "An object is currently updating.\nendUpdate() must be called before the file "
                    "can be closed.")},
    {"iso.begin release geometry",
     error<Invalid>(kIsoClass + "updateGeometry", "There is no current export object.")},
    {"iso.start release s:p",
     error<Invalid>(kIsoClass + "updateScalar", "There is no current export object.")},
    {"iso.notImmediate",
     error<BadArgs>(kIsoClass + "setImmediateWriteMode",
                    kNoDelay + "setImmediateWriteMode( false ) is not allowed.")},
    {"rake.delayed", error<BadArgs>(kRakeClass + "setDelayedWriteMode",
                                    kNoDelay + "setDelayedWriteMode( true ) is not allowed.")},

    // Geometry.
    {"iso.nullPoints", error<Invalid>(kIsoClass + "updateGeometry", kGeometryTooEarly)},
    {"mesh.tooManyPoints", error<Invalid>(kMesh + "updateGeometry", kGeometryTooEarly)},
    {"rake.start duration s:p s:t end geometry",
     error<Invalid>(kRakeClass + "updateGeometry", kGeometryTooEarly)},
    {"wall.start geometry",
     error<Invalid>(kWall + "updateGeometry", "The geometry was already updated.")},
    {"plane.begin hugePolygon",
     error<ZQRErr_MaxVertsPerPolyExceeded>(
         kPlane + "updateGeometry",
         "The maximum number of vertices per poly ( 8192 ) was exceeded.")},
    {"mesh.begin tooManyPoints", error<BadArgs>(kMesh + "updateGeometry", kTooManyPoints)},
    {"rake.begin tooManyPoints", error<BadArgs>(kRakeClass + "updateGeometry", kTooManyPoints)},

    // Null arrays.
    {"iso.begin nullPoints", error<BadArgs>(kIsoClass + "updateGeometry", kNullArray)},
    {"iso.begin nullCounts", error<BadArgs>(kIsoClass + "updateGeometry", kNullArray)},
    {"iso.begin nullIds", error<BadArgs>(kIsoClass + "updateGeometry", kNullArray)},
    {"mesh.begin nullPoints", error<BadArgs>(kMesh + "updateGeometry", kNullArray)},
    {"rake.begin nullPoints", error<BadArgs>(kRakeClass + "updateGeometry", kNullArray)},
    {"rake.begin nullCounts", error<BadArgs>(kRakeClass + "updateGeometry", kNullArray)},
    {"iso.start nullRecords:p", error<BadArgs>(kIsoClass + "updateScalar", kNullArray)},
    {"iso.start nullZ:u", error<BadArgs>(kIsoClass + "updateVector", kNullArray)},
    {"rake.start nullDuration", error<BadArgs>(kRakeClass + "updateDuration", kNullArray)},

    // Variables, in the order of the checks: support, reserved, repeated, state, registered.
    {"iso.fs:X", error<Invalid>(kIsoClass + "updateFaceScalar",
                                "Face Scalar variables are not supported by this object.")},
    {"mesh.fv:N", error<Invalid>(kMesh + "updateFaceVector",
                                 "Face Vector variables are not supported by this object.")},
    {"rake.s:time",
     error<BadArgs>(kRakeClass + "updateScalar", reserved("time", kRakeClass + "updateDuration"))},
    {"rake.s:N", error<BadArgs>(kRakeClass + "updateScalar", reserved("N"))},
    {"iso.start normals v:N",
     error<BadArgs>(kIsoClass + "updateVector",
                    reserved("N", kIsoClass + "updateSurfaceVertexNormals"))},
    {"wall.fs:Duration", error<BadArgs>(kWall + "updateFaceScalar", reserved("Duration"))},
    {"wall.fv:N.x", error<BadArgs>(kWall + "updateFaceVector", reserved("N.x"))},
    {"iso.start nodeVariables end s:p",
     error<Invalid>(kIsoClass + "updateScalar", "'p' was already updated.")},
    {"iso.start v:u v:u", error<Invalid>(kIsoClass + "updateVector", "'u' was already updated.")},
    {"wall.start fs:a fs:a",
     error<Invalid>(kWall + "updateFaceScalar", "'a' was already updated.")},
    {"wall.start fv:c fv:c",
     error<Invalid>(kWall + "updateFaceVector", "'c' was already updated.")},
    {"mesh.start normals normals",
     error<Invalid>(kMesh + "updateSurfaceVertexNormals",
                    "The Surface Vertex Normals vector variable, 'N', was already updated.")},
    {"rake.start duration duration",
     error<Invalid>(kRakeClass + "updateDuration",
                    "The Duration scalar variable was already updated.")},
    {"iso.s:unknown", error<Invalid>(kIsoClass + "updateScalar", kNotBegun)},
    {"iso.normals", error<Invalid>(kIsoClass + "updateSurfaceVertexNormals", kNotBegun)},
    {"wall.begin fv:unknown", error<Invalid>(kWall + "updateFaceVector", kNoGeometry)},
    {"rake.begin duration", error<Invalid>(kRakeClass + "updateDuration", kNoGeometry)},
    {"iso.start nullRecords:P",
     error<NotFound>(kIsoClass + "updateScalar", "Variable 'P' not found.")},
    {"wall.start v:c", error<NotFound>(kWall + "updateVector", "Variable 'c' not found.")},
    {"wall.start fs:p", error<NotFound>(kWall + "updateFaceScalar", "Variable 'p' not found.")},
    {"dropNormals iso.normals",
     error<NotFound>(
         kIsoClass + "updateSurfaceVertexNormals",
         "The Surface Vertex Normals vector variable is not available for exporting.\nTo make it "
         "available, call ZQRLib::addSurfaceVertexNormalsVariable() before any exporting starts.")},
    {"dropDuration rake.duration",
     error<NotFound>(kRakeClass + "updateDuration",
                     "The Duration scalar variable is not available for exporting.\nTo make it "
                     "available, call ZQRLib::addDurationVariable() before any exporting starts.")},

    // The three export orders.
    {"iso.start nodeVariables end mesh.start v:u",
     error<Order>(kMesh + "updateVector", mismatch("\"p\"", "\"u\""))},
    {"iso.start nodeVariables end mesh.start normals",
     error<Order>(kMesh + "updateSurfaceVertexNormals",
                  mismatch("\"p\"", "\"N\" (Surface Vertex Normals)"))},
    {"iso.start nodeVariables end start s:p s:t v:u v:w",
     error<Order>(kIsoClass + "updateVector", mismatch("\"N\" (Surface Vertex Normals)", "\"w\""))},
    {"iso.start nodeVariables end wall.start fv:c fs:b nodeVariables fs:a fv:d end start fv:c fs:a",
     error<Order>(kWall + "updateFaceScalar", mismatch("\"b\"", "\"a\""))},
    {"rake.start s:t duration s:p end start duration",
     error<Order>(kRakeClass + "updateDuration", mismatch("\"t\"", "\"Duration\""))},

    // What endUpdate() misses first.
    {"iso.begin end",
     error<ZQRErr_GeometryDataMissing>(
         kIsoClass + "endUpdate", "Geometry Data is missing (updateGeometry() was not called)")},
    {"iso.start end",
     error<Missing>(kIsoClass + "endUpdate", "Missing data for all Scalar Variables.")},
    {"iso.start s:p end", error<Count>(kIsoClass + "endUpdate", miscount(1, "Scalar", 2))},
    {"mesh.start s:p s:t end",
     error<Missing>(kMesh + "endUpdate", "Missing data for all Vector Variables.")},
    {"mesh.start s:p s:t v:u end",
     error<Missing>(kMesh + "endUpdate", "Missing data for Variable 'Surface Vertex Normals'.")},
    {"mesh.start s:p s:t v:u normals end",
     error<Count>(kMesh + "endUpdate", miscount(2, "Vector", 3))},
    {"wall.start nodeVariables end",
     error<Missing>(kWall + "endUpdate", "Missing data for all Face Scalar Variables.")},
    {"wall.start nodeVariables fs:a end",
     error<Count>(kWall + "endUpdate", miscount(1, "Face Scalar", 2))},
    {"wall.start nodeVariables fs:a fs:b end",
     error<Missing>(kWall + "endUpdate", "Missing data for all Face Vector Variables.")},
    {"wall.start nodeVariables fs:a fs:b fv:d end",
     error<Count>(kWall + "endUpdate", miscount(1, "Face Vector", 2))},
    {"rake.start end",
     error<Missing>(kRakeClass + "endUpdate", "Missing data for all Scalar Variables.")},
    {"rake.start s:p end",
     error<Missing>(kRakeClass + "endUpdate", "Missing data for Variable 'Duration'.")},
    {"rake.start s:p duration end",
     error<Count>(kRakeClass + "endUpdate", miscount(2, "Scalar", 3))},
    {"dropDuration rake.start s:p end",
     error<Count>(kRakeClass + "endUpdate", miscount(1, "Scalar", 2))},
};

class Misuse : public InScratchDirectory {};

TEST_F(Misuse, GetsItsErrorAndCostsTheFileAndTheRegistry) {
  for (const auto& misuse : kMisuses) {
    SCOPED_TRACE(misuse.first);
    // A new writer for every script, since an error empties the registry that the next script
    // would need.
    Host host;
    EXPECT_EQ(errorFrom([&] { host.run(misuse.first); }), misuse.second);
    // The Host still exists here, so it is the error that has removed the file and not the
    // destructor. This holds even for scripts that had finished an extract before the wrong call.
    EXPECT_EQ(files(), Files{});
    EXPECT_EQ(host.lib.numScalarVariables() + host.lib.numFaceVectorVariables(), 0u);
  }
}

TEST_F(Misuse, DestroyingTheWriterInAnUpdateRemovesTheFile) {
  // The temporary Host is destroyed at the end of this statement, before the files are listed. Its
  // update lacks only endUpdate(), and the file is still given up.
  Host().run("iso.start nodeVariables");
  EXPECT_EQ(files(), Files{});
}

TEST_F(Misuse, LeavesTheObjectCurrentUntilAnotherFileIsClosed) {
  Host host;
  EXPECT_THROW(host.run("iso.start s:unknown"), NotFound);
  // No file is open any more, so this close has no effect: it neither throws nor releases the
  // iso-surface.
  host.lib.closeFile();
  host.lib.openFile("refused");
  // The mesh is refused because the iso-surface is still current, and this second error costs
  // refused.zqr as well.
  EXPECT_EQ(errorFrom([&] { host.run("mesh.begin"); }).message, kBusy);

  // Closing a file that was really open is what releases the object. Without these two lines the
  // update below would be refused too.
  host.lib.openFile("empty");
  host.lib.closeFile();
  host.lib.openFile("good");
  auto* surface = host.lib.addIsoSurface("", false);
  // The errors have emptied the registry, so geometry alone is enough for endUpdate(). With no
  // polygons, the null sizes and ids are accepted.
  surface->beginUpdate();
  surface->updateGeometry(1, kData, 0, nullptr, nullptr);
  surface->endUpdate();
  host.lib.closeFile();

  // Neither out.zqr nor refused.zqr is left, as each was lost to its error.
  EXPECT_EQ(files(), (Files{"empty.zqr", "good.zqr"}));
  EXPECT_EQ(decodeFile("empty.zqr").extracts.size(), 0u);
  EXPECT_EQ(decodeFile("good.zqr").extracts.size(), 1u);
}

}  // namespace
}  // namespace zqr::test

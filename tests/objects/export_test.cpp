/*
 * Exports through each kind of object and compares what decodeFile() reads back with what was
 * given. One typed case sends the same extracts through three element types and four array
 * layouts. The other cases share the Export fixture, whose constructor opens out.zqr. An update
 * runs from beginUpdate() through the geometry and then the variables to endUpdate(), and finish()
 * has to close the file before it can be decoded. Where only descriptions, indices, names or
 * orders matter, exportEmpty() makes a whole update without any points.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "support/fixtures.h"
#include "support/sample.h"

namespace zqr::test {
namespace {

using Floats = std::vector<float>;
using Names = std::vector<std::string>;

template <class T>
class EveryForm : public InScratchDirectory {};

using ElementTypes = testing::Types<int, float, double>;
TYPED_TEST_SUITE(EveryForm, ElementTypes, );

TYPED_TEST(EveryForm, ExportsAllFiveKinds) {
  // A block holds 1024 values or 341 triples; the last size outgrows the file's buffer.
  for (const unsigned size : {0u, 1u, 340u, 341u, 342u, 1022u, 1023u, 1024u, 1025u, 6000u}) {
    // 341 triples take 1023 of the 1024 values in a block. The sizes 340 to 342 therefore straddle
    // the limit for points and vectors, and 1023 to 1025 the limit for scalars.
    const std::vector<Extract> extracts = sampleExtracts(size);
    for (const Form form :
         {Form::kPointers, Form::kRecords, Form::kRecordsWithBlankingField, Form::kInterleaved}) {
      ZQRLib lib;
      run(sampleSteps<TypeParam>("all", extracts, form), lib);
      ASSERT_EQ(decodeFile("all.zqr").extracts, extracts)
          << "size " << size << ", form " << static_cast<int>(form);
    }
  }
}

class Export : public InScratchDirectory {
 protected:
  // The file is open before a case makes its first object. A case that calls finish() and goes on
  // exporting must open a file again.
  Export() { lib.openFile("out"); }

  std::vector<Extract> finish() {
    lib.closeFile();
    return decodeFile("out.zqr").extracts;
  }

  // Exports an object without points, giving it the scalars `names` and whatever a rake needs.
  static void exportEmpty(ZQRExtractObject* object, const Names& names = {}) {
    // The typed null pointer tells the templates that the elements are floats, which a bare
    // nullptr could not.
    const float* none = nullptr;
    object->beginUpdate();
    if (auto* poly = dynamic_cast<ZQRPolySurface*>(object)) {
      poly->updateGeometry(0, none, 0, nullptr, nullptr);
    } else if (auto* mesh = dynamic_cast<ZQRMeshSurface*>(object)) {
      // The dimensions multiply to 1 x 0 x 5 = 0 points, so a null array is accepted.
      mesh->updateGeometry(1, 0, 5, none, nullptr);
    } else {
      auto& rake = dynamic_cast<ZQRPathObject&>(*object);
      rake.updateGeometry(0, nullptr, none);
      // Without its duration a rake could not end the update. It comes before the named scalars,
      // and so takes the first place in the order for rakes.
      rake.updateDuration(none, 0);
    }
    for (const std::string& name : names) object->updateScalar(name, none, 0);
    object->endUpdate();
  }

  ZQRLib lib;
};

TEST_F(Export, DescribesEachObject) {
  const std::string a(50, 'a');
  const std::string b(50, 'b');
  const std::string seventy(70, 's');
  // The list is evaluated from top to bottom, so an object's position here is also its index. Text
  // is cut to 80 characters: 50 + 2 + 28 for the joined names, and 70 + 10 with the suffix, which
  // is kept at the cost of the description. Floating-point values print with six significant
  // digits, integers in full, and a rake's name ends at its first null character.
  const std::pair<ZQRExtractObject*, std::string> cases[] = {
      {lib.addIsoSurface("", false), "Iso-Surface"},
      {lib.addCoordinateSurface("", false), "Coordinate Surface"},
      {lib.addComputationalSurface("", true), "Computational Surface [NORMALS]"},
      {lib.addUnstructuredBoundarySurface(Names{}, false), "Unstructured Boundary Surface"},
      {lib.addUnstructuredBoundarySurface(Names{"", "wing", "flap"}, true),
       ", wing, flap [NORMALS]"},
      {lib.addUnstructuredBoundarySurface(Names{a, b, "c"}, false), a + ", " + b.substr(0, 28)},
      {lib.addIsoSurface(seventy, true), seventy + " [NORMALS]"},
      {lib.addIsoSurface(seventy + "cut", true), seventy + " [NORMALS]"},
      {lib.addIsoSurface("p", 0.1f, false), "p = 0.1"},
      {lib.addIsoSurface("p", 1234567.0, true), "p = 1.23457e+06 [NORMALS]"},
      {lib.addIsoSurface("", -1234567, false), " = -1234567"},
      {lib.addCoordinateSurface(CoordinatePlane::R, 0.25, true), "R = 0.25 [NORMALS]"},
      {lib.addCoordinateSurface(CoordinatePlane::T, 1e-5f, false), "T = 1e-05"},
      {lib.addCoordinateSurface(CoordinatePlane{5}, 1, false), " = 1"},
      {lib.addComputationalSurface(3, ComputationalPlane::J, 10, true), "Grid 3, J=10 [NORMALS]"},
      {lib.addComputationalSurface(3, ComputationalPlane{-1}, 0.5, false), "Grid 3, =0.5"},
      {lib.addStreamlineRake(""), "Rake 1"},
      {lib.addStreamlineRake(std::string("\0x", 2)), "Rake 2"},
      {lib.addStreamlineRake("tip"), "Rake 3 - tip"},
  };
  for (const auto& c : cases) exportEmpty(c.first);
  const std::vector<Extract> extracts = finish();
  ASSERT_EQ(extracts.size(), std::size(cases));
  for (std::size_t i = 0; i < extracts.size(); ++i) {
    EXPECT_EQ(extracts[i].description, cases[i].second);
    EXPECT_EQ(extracts[i].index, i);
  }
}

// Within a file, later objects must repeat the order set by the first. Both orders are reversed in
// the second file, which is accepted only because closing the first one has forgotten them.
TEST_F(Export, RestartsIndicesAndOrdersButNotRakeNumbersWithEachFile) {
  lib.addScalarVariables(Names{"a", "b"});
  auto* rake = lib.addStreamlineRake("");
  exportEmpty(lib.addIsoSurface("", false), {"a", "b"});
  exportEmpty(rake, {"b", "a"});  // Rakes have an order of their own.
  finish();

  rake = lib.addStreamlineRake("");  // Made before its file is open.
  lib.openFile("out");
  exportEmpty(lib.addIsoSurface("", false), {"b", "a"});
  exportEmpty(rake, {"a", "b"});
  const std::vector<Extract> extracts = finish();
  // The surface was made after the rake but exported before it: the index follows creation, the
  // place in the file follows export.
  EXPECT_EQ(extracts.at(0).index, 1u);
  EXPECT_EQ(extracts.at(0).variables.at(0).fnum, 401);
  EXPECT_EQ(extracts.at(1).index, 0u);
  EXPECT_EQ(extracts.at(1).description, "Rake 2");
}

TEST_F(Export, ComparesTheOrderWithoutCaseAndCutsLongNames) {
  const std::string longName(100, 'n');
  // "p" and "P" are two variables, yet the second surface may swap them because the order check
  // ignores case. The name of 100 characters is registered whole and cut to 80 in the file.
  lib.addScalarVariables(Names{"p", "P", longName});
  exportEmpty(lib.addIsoSurface("", false), {"p", "P", longName});
  exportEmpty(lib.addComputationalSurface("", false), {"P", "p", longName});
  EXPECT_EQ(finish().at(1).variables.at(2).name, longName.substr(0, 80));
}

// The second pass would fail with "already updated" if beginUpdate() did not clear the marks of
// the first.
TEST_F(Export, RepeatsAnObjectWithFreshMarks) {
  lib.addScalarVariable("s");
  lib.addVectorVariable("v");
  lib.addSurfaceVertexNormalsVariable();
  // The name "s" is used in three families at once, which do not clash.
  lib.addFaceScalarVariable("s");
  lib.addFaceVectorVariable("s");
  auto* rake = lib.addStreamlineRake("");
  auto* wall = lib.addUnstructuredBoundarySurface("first", false);
  const float* none = nullptr;
  for (int pass = 0; pass < 2; ++pass) {
    wall->beginUpdate();
    EXPECT_TRUE(wall->updateInProgress());
    EXPECT_EQ(wall->numScalarsExported() + wall->numVectorsExported(), 0u);
    // These are the only values that the two setters accept; the opposite ones throw.
    wall->setImmediateWriteMode(true);
    wall->setDelayedWriteMode(false);
    EXPECT_EQ(wall->updateGeometry(0, none, 0, nullptr, nullptr), 0);
    EXPECT_EQ(wall->updateScalar("s", none, 0), 0);
    EXPECT_EQ(wall->updateFaceScalar("s", none, 0), 0);
    EXPECT_EQ(wall->updateVector("v", none), 0);
    EXPECT_EQ(wall->updateFaceVector("s", none), 0);
    EXPECT_EQ(wall->updateSurfaceVertexNormals(none), 0);
    wall->endUpdate();
    EXPECT_FALSE(wall->updateInProgress());
    // The counts outlast the update and leave out face variables: "s" makes one scalar, "v" and
    // the normals make two vectors.
    EXPECT_EQ(wall->numScalarsExported(), 1u);
    EXPECT_EQ(wall->numVectorsExported(), 2u);
    // Takes effect from the next pass. The file holds wall, rake, wall, rake, so only the first
    // extract has to be adjusted before the passes are compared.
    wall->setExtractDescription("second");
    exportEmpty(rake, {"s"});
  }
  std::vector<Extract> extracts = finish();
  ASSERT_EQ(extracts.size(), 4u);
  extracts[0].description = "second";
  EXPECT_EQ(extracts[0], extracts[2]);
  EXPECT_EQ(extracts[1], extracts[3]);
}

// A built-in name returns 1 and is ignored even before beginUpdate(), where another name would
// throw. It is not counted and does not reach the file.
TEST_F(Export, SkipsBuiltInNamesInAnyState) {
  auto* wall = lib.addUnstructuredBoundarySurface("", false);
  const double* none = nullptr;
  const auto expectSkipped = [&] {
    EXPECT_EQ(wall->updateScalar("x", none, 0), 1);
    EXPECT_EQ(wall->updateVector("x", none), 1);
    EXPECT_EQ(wall->updateFaceScalar("x", none, 0), 1);
    EXPECT_EQ(wall->updateFaceVector("x", none), 1);
    EXPECT_EQ(wall->numScalarsExported() + wall->numVectorsExported(), 0u);
  };
  expectSkipped();
  wall->beginUpdate();
  wall->updateGeometry(0, none, 0, nullptr, nullptr);
  expectSkipped();
  wall->endUpdate();
  EXPECT_TRUE(finish().at(0).variables.empty());
}

TEST_F(Export, RoundsToFloatAndLeavesFloatsAlone) {
  const double doubles[] = {0.1, 1e300, -1e300};
  // 16777217 is the first whole number that a float cannot hold, and it becomes 16777216.
  const int ints[] = {(1 << 24) + 1, std::numeric_limits<int>::min(), -3};
  const std::uint32_t floatBits[] = {0x7fa00001, 0x80000000, 1};  // Signalling NaN, -0, denormal.
  lib.addScalarVariables(Names{"double", "int", "float"});
  auto* mesh = lib.addComputationalSurface("", false);
  mesh->beginUpdate();
  // With zero strides and offsets, every coordinate of the three points is read from doubles[0],
  // hence the nine equal values below.
  mesh->updateGeometry<double>(1, 1, 3, doubles, 0, 0, 0, 0, false, 0);
  mesh->updateScalar("double", doubles, sizeof(double));
  mesh->updateScalar("int", ints, sizeof(int));
  // The values are passed as untyped records, so the test itself does not load the signalling NaN
  // as a float.
  mesh->updateScalar<float>("float", floatBits, sizeof(float), 0);
  mesh->endUpdate();

  const Extract extract = finish().at(0);
  EXPECT_EQ(extract.points, Floats(9, 0.1f));
  EXPECT_TRUE(extract.iblanks.empty());
  EXPECT_EQ(extract.variables.at(0).values, (Floats{0.1f, INFINITY, -INFINITY}));
  EXPECT_EQ(extract.variables.at(1).values, (Floats{16777216, -2147483648.0f, -3}));
  // Compares bits, because a NaN differs from itself and -0 equals 0 under the usual comparison.
  EXPECT_EQ(std::memcmp(extract.variables.at(2).values.data(), floatBits, sizeof floatBits), 0);
}

// Zero always takes part, so 3, 9, 5 gives 0 to 9, and a NaN is passed over. The registry holds
// the bounds of the latest export alone: after the second case it says -2 to 0, not -2 to 9.
TEST_F(Export, BoundsDurationByItsValuesAndZero) {
  const std::pair<Floats, Floats> cases[] = {
      {{3, 9, 5}, {0, 9}}, {{-2, -1, -1}, {-2, 0}}, {{-4, 4, NAN}, {-4, 4}}};
  auto* rake = lib.addStreamlineRake("");
  const unsigned length = 3;
  const float points[9] = {};
  for (const auto& [values, bounds] : cases) {
    rake->beginUpdate();
    rake->updateGeometry(1, &length, points);
    rake->updateDuration(values.data(), sizeof(float));
    rake->endUpdate();
    Floats registered(2);
    lib.getVariableMinMax(ZQRLib::SCALAR, "Duration", registered.data());
    EXPECT_EQ(registered, bounds);
  }
  const std::vector<Extract> extracts = finish();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(extracts.at(i).variables.at(0).bounds, cases[i].second);
  }
}

TEST_F(Export, TakesTheLargestPolygon) {
  // The polygons use up the ids in turn: none, then 0 to 8191, then 8192. That makes 8193 ids,
  // with the middle polygon exactly at the limit.
  const unsigned sizes[] = {0, 8192, 1};
  std::vector<unsigned> ids(8193);
  for (unsigned i = 0; i < ids.size(); ++i) ids[i] = i;
  auto* surface = lib.addIsoSurface("", false);
  surface->beginUpdate();
  surface->updateGeometry<int>(0, nullptr, 3, sizes, ids.data());
  surface->endUpdate();
  EXPECT_EQ(finish().at(0).polygons,
            (std::vector<std::vector<unsigned>>{{}, {ids.begin(), ids.end() - 1}, {8192}}));
}

TEST_F(Export, KnowsWhichReservedVariablesAKindSupports) {
  const ZQRExtractObject* surface = lib.addComputationalSurface("", false);
  const ZQRExtractObject* rake = lib.addStreamlineRake("");
  // Each kind supports a single number in this range and refuses the one that belongs to the other
  // kind.
  for (int fnum = 19; fnum <= 25; ++fnum) {
    EXPECT_EQ(surface->reservedVariableSupported(fnum), fnum == 24);
    EXPECT_EQ(rake->reservedVariableSupported(fnum), fnum == 21);
  }
}

}  // namespace
}  // namespace zqr::test

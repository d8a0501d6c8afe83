#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <tuple>

#include "support/fixtures.h"

namespace zqr::test {
namespace {

using Floats = std::vector<float>;
using Names = std::vector<std::string>;

constexpr ZQRLib::VariableType kFamilies[] = {ZQRLib::SCALAR, ZQRLib::VECTOR, ZQRLib::FACE_SCALAR,
                                              ZQRLib::FACE_VECTOR};
const std::string kWords[] = {"Scalar", "Vector", "Face Scalar", "Face Vector"};
const std::string kAdds[] = {"ZQRLib::addScalarVariable", "ZQRLib::addVectorVariable",
                             "ZQRLib::addFaceScalarVariable", "ZQRLib::addFaceVectorVariable"};

class Registry : public InScratchDirectory {
 protected:
  int add(ZQRLib::VariableType family, const std::string& name) {
    switch (family) {
      case ZQRLib::SCALAR: return lib.addScalarVariable(name);
      case ZQRLib::VECTOR: return lib.addVectorVariable(name);
      case ZQRLib::FACE_SCALAR: return lib.addFaceScalarVariable(name);
      default: return lib.addFaceVectorVariable(name);
    }
  }

  // Empty if the variable is not registered.
  Floats bounds(ZQRLib::VariableType family, const std::string& name) {
    Floats minMax(family == ZQRLib::SCALAR || family == ZQRLib::FACE_SCALAR ? 2 : 6, 99);
    if (lib.getVariableMinMax(family, name, minMax.data())) return minMax;
    EXPECT_EQ(minMax, Floats(minMax.size(), 0));
    return {};
  }

  std::vector<unsigned> sizes() {
    return {lib.numScalarVariables(), lib.numVectorVariables(), lib.numFaceScalarVariables(),
            lib.numFaceVectorVariables()};
  }

  unsigned size(ZQRLib::VariableType family) { return sizes()[static_cast<std::size_t>(family)]; }

  CapturedOutput output;
  ZQRLib lib;
};

TEST_F(Registry, KeepsTheFamiliesApartAndTheBoundsAsFloats) {
  EXPECT_EQ(lib.addScalarVariable("a", -1, (1 << 24) + 1), 0);
  EXPECT_EQ(lib.addVectorVariable("a", 0.1, 2.0, 3.0, 4.0, 5.0, 6.0), 0);
  EXPECT_EQ(lib.addFaceScalarVariable("a", 7.0f, 8.0f), 0);
  EXPECT_EQ(lib.addFaceVectorVariable("a"), 0);
  EXPECT_EQ(lib.addScalarVariable("A"), 0);
  EXPECT_EQ(lib.addScalarVariable(""), 0);

  EXPECT_EQ(bounds(ZQRLib::SCALAR, "a"), (Floats{-1, 16777216}));
  EXPECT_EQ(bounds(ZQRLib::VECTOR, "a"), (Floats{0.1f, 2, 3, 4, 5, 6}));
  EXPECT_EQ(bounds(ZQRLib::FACE_SCALAR, "a"), (Floats{7, 8}));
  EXPECT_EQ(bounds(ZQRLib::FACE_VECTOR, "a"), Floats(6, 0));
  for (const auto family : kFamilies) EXPECT_EQ(bounds(family, "b"), Floats{});
  EXPECT_EQ(sizes(), (std::vector<unsigned>{3, 1, 1, 1}));
  EXPECT_EQ(output.take(), "");

  Floats minMax = {1, 1, 1};
  EXPECT_FALSE(lib.getVariableMinMax(ZQRLib::VariableType{4}, "a", minMax.data()));
  EXPECT_EQ(minMax, (Floats{0, 0, 1}));
}

TEST_F(Registry, SkipsRepeatedAndBuiltInNamesWithAWarning) {
  for (const auto family : kFamilies) {
    const std::string warning = "ZQRLib WARNING:  The " + kWords[family] + " variable, ";
    add(family, "p");
    EXPECT_EQ(add(family, "p"), 1);
    EXPECT_EQ(output.take(), warning + "\"p\" has already been added.\n");
    EXPECT_EQ(add(family, "iblank"), 1);
    EXPECT_EQ(output.take(), warning +
                                 "\"iblank\" is the name of a Tarnwell geometric function.\n"
                                 "It is not necessary to export it.\n");
  }
  EXPECT_EQ(sizes(), (std::vector<unsigned>{1, 1, 1, 1}));

  for (const char* name :
       {"x", "y", "z", "cutting plane", "(y^2+z^2)^.5", "(x^2+z^2)^.5", "RCYL: (X^2+Y^2)^.5",
        "theta: atan(y/x)", "atan(z/x)", "atan(y/z)", "rsphere: (x^2+y^2+z^2)^.5", "i", "j", "k",
        "vector register magnitude", "phi: acos(z/rsphere)"}) {
    EXPECT_TRUE(lib.variableIsTWBuiltIn(name)) << name;
  }
  EXPECT_TRUE(lib.variableIsTWBuiltIn(std::string("X\0tail", 6)));
  EXPECT_FALSE(lib.variableIsTWBuiltIn("XY"));
}

TEST_F(Registry, RefusesReservedNames) {
  const std::string other = "a different name";
  const std::tuple<std::string, int, std::string> cases[] = {
      {"n", 24, "ZQRLib::addSurfaceVertexNormalsVariable()"},
      {"DURATION", 21, "ZQRLib::addDurationVariable()"},
      {"time", 21, "ZQRLib::addDurationVariable()"},
      {"N.x", -1, other},
      {"N.Y", -1, other},
      {"n.z", -1, other},
      {"Emission Time", 20, other},
      {"Vortex Strength", 22, other},
      {"Wall Shear Magnitude", 23, other},
  };
  for (const auto& c : cases) {
    const auto& [name, fnum, remedy] = c;
    EXPECT_EQ(lib.reservedVariableFnum(name), fnum);
    for (const auto family : kFamilies) {
      lib.openFile("doomed");
      add(family, "p");
      EXPECT_EQ(errorFrom([&] { add(family, std::get<0>(c)); }),
                error<ZQRErr_BadArgs>(kAdds[family],
                                      "The variable \"" + name +
                                          "\" is reserved for use by ZQRLib and Tarnwell.\nUse " +
                                          remedy + " to add this variable."));
      EXPECT_EQ(files(), Files{});
      EXPECT_EQ(sizes(), std::vector<unsigned>(4, 0));
    }
  }
}

TEST_F(Registry, AddsAndRemovesTheReservedVariablesSilently) {
  EXPECT_EQ(lib.addDurationVariable(), 0);
  EXPECT_EQ(lib.addDurationVariable(), 1);
  EXPECT_EQ(lib.addSurfaceVertexNormalsVariable(), 0);
  EXPECT_EQ(lib.addSurfaceVertexNormalsVariable(), 1);
  EXPECT_EQ(output.take(), "");
  EXPECT_EQ(bounds(ZQRLib::SCALAR, "Duration"), (Floats{0, 0}));
  EXPECT_EQ(bounds(ZQRLib::VECTOR, "N"), (Floats{-1, 1, -1, 1, -1, 1}));
  EXPECT_EQ(lib.addScalarVariable("Duration"), 1) << "a repeat is noticed before a reserved name";

  lib.removeSurfaceVertexNormalsVariable();
  lib.removeSurfaceVertexNormalsVariable();
  EXPECT_EQ(sizes(), (std::vector<unsigned>{1, 0, 0, 0}));
  lib.removeDurationVariable();
  EXPECT_FALSE(lib.variableExists(ZQRLib::SCALAR, "Duration"));

  // Emptying a family must clear the flag of its reserved variable.
  lib.addDurationVariable();
  lib.addSurfaceVertexNormalsVariable();
  lib.removeAllScalarVariables();
  lib.removeAllVectorVariables();
  lib.removeDurationVariable();
  lib.removeSurfaceVertexNormalsVariable();
  EXPECT_EQ(sizes(), std::vector<unsigned>(4, 0));
}

TEST_F(Registry, GivesEachGroup200Slots) {
  const auto fill = [&](ZQRLib::VariableType family, int count) {
    for (int i = 0; i < count; ++i) add(family, std::to_string(i));
  };
  const auto noRoom = [](const std::string& operation, const std::string& word,
                         const std::string& name, const std::string& reason) {
    return error<ZQRErr_MaxVariablesExceeded>(
        operation, "Unable to add " + word + " variable, \"" + name + "\".\n" + reason);
  };
  const auto reached = [](const std::string& word) {
    return "The maximum number of " + word + " variables ( 200 ) has been reached.";
  };
  const auto exceeded = [](const std::string& word) {
    return "Its scalar components would exceed the maximum number of \n" + word +
           " variables allowed ( 200 ).";
  };

  for (const int group : {0, 2}) {
    const auto scalars = kFamilies[group];
    const auto vectors = kFamilies[group + 1];
    fill(kFamilies[2 - group], 200);
    fill(scalars, 197);
    fill(vectors, 1);
    EXPECT_EQ(errorFrom([&] { add(scalars, "s"); }),
              noRoom(kAdds[scalars], kWords[scalars], "s", reached(kWords[scalars])));
    fill(scalars, 198);
    EXPECT_EQ(errorFrom([&] { add(vectors, "v"); }),
              noRoom(kAdds[vectors], kWords[vectors], "v", exceeded(kWords[scalars])));
  }

  lib.addSurfaceVertexNormalsVariable();
  fill(ZQRLib::SCALAR, 197);
  EXPECT_EQ(errorFrom([&] { lib.addStreamlineRake(""); }),
            noRoom("ZQRLib::addStreamlineRake", "Scalar", "Duration", reached("Scalar")));
  lib.addDurationVariable();
  fill(ZQRLib::SCALAR, 197);
  EXPECT_EQ(errorFrom([&] { lib.addSurfaceVertexNormalsVariable(); }),
            noRoom("ZQRLib::addSurfaceVertexNormalsVariable", "Vector", "N", exceeded("Scalar")));
}

TEST_F(Registry, TracesItsWorkAndItsNumberingUnderDebug) {
  setenv("ZQRLIB_DEBUG", "", 1);
  {
    ZQRLib traced;
    unsetenv("ZQRLIB_DEBUG");
    traced.addDurationVariable();
    traced.addScalarVariable("a", 0.5, 1e6);
    traced.addVectorVariable("b", 1, 2, 3, 4, 5, 6);
    traced.addFaceScalarVariable("c");
    traced.addFaceVectorVariable("d");
    traced.removeDurationVariable();
    traced.addScalarVariable("e");
    traced.removeAllScalarVariables();
    traced.addScalarVariable("f");
    traced.addVectorVariables(Names{"g"});
    EXPECT_THROW(traced.addScalarVariable("N"), ZQRErr_BadArgs);
  }
  EXPECT_EQ(output.take(), R"(ZQRLib::addScalarVariable_<T>( a )
---- func_id=400, min=0.5, max=1e+06
ZQRLib::addVectorVariable( b )
ZQRLib::addVectorVariable_<T>( b )
---- func_id=600, umin=1, umax=2, vmin=3, vmax=4, wmin=5, wmax=6
ZQRLib::addFaceScalarVariable( c )
ZQRLib::addFaceScalarVariable_<T>( c )
---- func_id=2000, min=0, max=0
ZQRLib::addFaceVectorVariable_<T>( d )
---- func_id=3000, umin=0, umax=0, vmin=0, vmax=0, wmin=0, wmax=0
ZQRLib::addScalarVariable_<T>( e )
---- func_id=401, min=0, max=0
ZQRLib::addScalarVariable_<T>( f )
---- func_id=400, min=0, max=0
ZQRLib::addVectorVariable_<T>( g )
---- func_id=601, umin=0, umax=0, vmin=0, vmax=0, wmin=0, wmax=0
ZQRLib::cleanup_() - calling clearAllVariables()
ZQRLib::~ZQRLib()
ZQRLib::cleanup_() - calling clearAllVariables()
)");
}

// ---- Many variables at once ----

template <class T>
class Bulk : public Registry {
 protected:
  struct Record {
    T bounds[6];
    std::string name;
  };

  enum Form { kList, kListWithBounds, kRecords, kRecordsWithBounds };
  static constexpr Form kForms[4] = {kList, kListWithBounds, kRecords, kRecordsWithBounds};

  int addAll(ZQRLib::VariableType family, Form form, const Record* r, unsigned count) {
    constexpr std::size_t stride = sizeof(Record);
    constexpr std::size_t name = offsetof(Record, name);
    constexpr std::size_t t = sizeof(T);
    Names names;
    for (unsigned i = 0; r && i < count; ++i) names.push_back(r[i].name);
    const T* b = r ? r->bounds : nullptr;
    const bool face = family == ZQRLib::FACE_SCALAR || family == ZQRLib::FACE_VECTOR;

// The overloads take the same arguments for points and faces.
#define ZQR_ADD(Kind, ...) (face ? lib.addFace##Kind __VA_ARGS__ : lib.add##Kind __VA_ARGS__)
    if (family == ZQRLib::SCALAR || family == ZQRLib::FACE_SCALAR) {
      if (form == kList) return ZQR_ADD(ScalarVariables, (names));
      if (form == kListWithBounds) return ZQR_ADD(ScalarVariables, (names, b, b + 1, stride));
      if (form == kRecords) return ZQR_ADD(ScalarVariables, (r, count, stride, name));
      return ZQR_ADD(ScalarVariables, <T>(r, count, stride, name, 0, t));
    }
    if (form == kList) return ZQR_ADD(VectorVariables, (names));
    if (form == kListWithBounds) {
      return ZQR_ADD(VectorVariables, (names, b, b + 1, b + 2, b + 3, b + 4, b + 5, stride));
    }
    if (form == kRecords) return ZQR_ADD(VectorVariables, (r, count, stride, name));
    return ZQR_ADD(VectorVariables, <T>(r, count, stride, name, 0, t, 2 * t, 3 * t, 4 * t, 5 * t));
#undef ZQR_ADD
  }
};

using ElementTypes = testing::Types<int, float, double>;
TYPED_TEST_SUITE(Bulk, ElementTypes, );

TYPED_TEST(Bulk, AddsEachNameWithItsBoundsAndCountsTheSkipped) {
  const typename TestFixture::Record records[] = {
      {{1, 2, 3, 4, 5, 6}, "p"}, {{}, "X"}, {{}, "p"}, {{7, 8, 9, 10, 11, 12}, "t"}};
  for (const auto family : kFamilies) {
    for (const auto form : this->kForms) {
      SCOPED_TRACE(kWords[family] + " in form " + std::to_string(form));
      this->lib.clearAllVariables();
      EXPECT_EQ(this->addAll(family, form, records, 4), 2);
      EXPECT_EQ(this->size(family), 2u);
      for (const auto& record : {records[0], records[3]}) {
        Floats expected(family % 2 == 0 ? 2 : 6, 0);
        if (form == this->kListWithBounds || form == this->kRecordsWithBounds) {
          std::copy_n(record.bounds, expected.size(), expected.begin());
        }
        EXPECT_EQ(this->bounds(family, record.name), expected);
      }
    }
  }
}

TYPED_TEST(Bulk, FailsUnderItsOwnName) {
  const typename TestFixture::Record records[] = {{{}, "p"}, {{}, "Time"}};
  for (const auto family : kFamilies) {
    const std::string operation = kAdds[family] + "s";
    for (const auto form : this->kForms) {
      EXPECT_EQ(errorFrom([&] { this->addAll(family, form, records, 2); }).operation, operation);
      EXPECT_EQ(this->size(family), 0u);
    }
    for (const auto form : {this->kRecords, this->kRecordsWithBounds}) {
      EXPECT_EQ(this->addAll(family, form, nullptr, 0), 0);
      EXPECT_EQ(errorFrom([&] { this->addAll(family, form, nullptr, 1); }),
                error<ZQRErr_BadArgs>(operation, "A required array is null."));
    }
  }
}

TEST_F(Registry, TakesAMissingBoundAsZeroAndAZeroStrideAsRepetition) {
  const double lower = -3;
  lib.addScalarVariables<double>(Names{"a", "b"}, &lower, nullptr, 0);
  EXPECT_EQ(bounds(ZQRLib::SCALAR, "b"), (Floats{-3, 0}));
}

}  // namespace
}  // namespace zqr::test

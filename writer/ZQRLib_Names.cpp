// Names with a meaning of their own, and the words that the registry says about variables.

#include <zqr/ZQRLib.h>

#include "writer/operation.h"
#include "writer/text.h"

using namespace zqr::detail;

namespace {

// A row of the two name tables below. The tables are constant for the whole run, so pointers to
// their rows stay valid.
struct Function {
  int number;
  const char* name;
};

// Returned for a name that is not reserved, but also stored for reserved names without a number.
// To learn whether a name is reserved, ask variableIsReserved() and do not compare numbers.
constexpr int kNoNumber = -1;

// Has to equal the number of rows. A larger value would still compile, but the surplus rows would
// hold a null name that lookUp() passes on to the comparison.
constexpr std::size_t num_of_tw_geom_functions_ = 17;
constexpr std::array<Function, num_of_tw_geom_functions_> tw_geom_funcs_ = {{
    {1, "X"},
    {2, "Y"},
    {3, "Z"},
    {4, "CUTTING PLANE"},
    {5, "(Y^2+Z^2)^.5"},
    {6, "(X^2+Z^2)^.5"},
    {7, "Rcyl: (X^2+Y^2)^.5"},
    {8, "Theta: atan(Y/X)"},
    {9, "atan(Z/X)"},
    {10, "atan(Y/Z)"},
    {11, "Rsphere: (X^2+Y^2+Z^2)^.5"},
    {12, "I"},
    {13, "J"},
    {14, "K"},
    {15, "IBLANK"},
    {16, "Vector Register Magnitude"},
    {17, "Phi: acos(Z/Rsphere)"},
}};

constexpr char FNAME_Vertex_Normals_X[] = "N.x";
constexpr char FNAME_Vertex_Normals_Y[] = "N.y";
constexpr char FNAME_Vertex_Normals_Z[] = "N.z";

constexpr std::size_t num_of_tw_reserved_functions_ = 9;
// Two names may share a number: "Duration" and "Time" style aliases both lead to FNUM_DURATION.
// The three components of the normals are only blocked as names and have no number.
constexpr std::array<Function, num_of_tw_reserved_functions_> tw_reserved_funcs_ = {{
    {ZQRLib::FNUM_VERTEX_NORMALS, ZQRLib::FNAME_Vertex_Normals},
    {kNoNumber, FNAME_Vertex_Normals_X},
    {kNoNumber, FNAME_Vertex_Normals_Y},
    {kNoNumber, FNAME_Vertex_Normals_Z},
    {ZQRLib::FNUM_DURATION, ZQRLib::FNAME_Duration},
    {ZQRLib::FNUM_DURATION, ZQRLib::FNAME_Time},
    {ZQRLib::FNUM_EMISSION_TIME, ZQRLib::FNAME_Emission_Time},
    {ZQRLib::FNUM_VORTEX_STRENGTH, ZQRLib::FNAME_Vortex_Strength},
    {ZQRLib::FNUM_WALL_SHEAR_MAGNITUDE, ZQRLib::FNAME_Wall_Shear_Magnitude},
}};

// Linear search that ignores case and returns the first matching row, or null if there is none.
template <std::size_t N>
const Function* lookUp(const std::array<Function, N>& table, const std::string& name) {
  for (const Function& function : table) {
    if (equalIgnoringCase(function.name, name.c_str())) return &function;
  }
  return nullptr;
}

}  // namespace

// Ignores case, so "iblank" counts as built in. Such a variable is neither registered nor given a
// header.
bool ZQRLib::variableIsTWBuiltIn(const std::string& varName) const {
  return lookUp(tw_geom_funcs_, varName) != nullptr;
}

bool ZQRLib::variableIsReserved(const std::string& varName) const {
  return lookUp(tw_reserved_funcs_, varName) != nullptr;
}

int ZQRLib::reservedVariableFnum(const std::string& varName) const {
  const Function* function = lookUp(tw_reserved_funcs_, varName);
  return function ? function->number : kNoNumber;
}

bool ZQRLib::isValidScalarType_(VariableType ftype) {
  return ftype == SCALAR || ftype == FACE_SCALAR;
}

// Whatever is not a scalar kind counts as a vector, so this does not validate `ftype`.
bool ZQRLib::isValidVectorType_(VariableType ftype) { return !isValidScalarType_(ftype); }

std::string ZQRLib::varTypeToStdString_(VariableType ftype) {
  constexpr const char* kWords[] = {"Scalar", "Vector", "Face Scalar", "Face Vector"};
  // The words stand in the order of the enumerators, and the check keeps the index inside the
  // array.
  ZQR_CHECK(ftype >= SCALAR && ftype <= FACE_VECTOR);
  return kWords[ftype];
}

void ZQRLib::printWarning_(VariableType ftype, WarningType kind, const std::string& varName) {
  // The message below has two endings only, so any other kind would be reported as a geometric
  // function.
  ZQR_CHECK(kind == ALREADY_ADDED || kind == GEOMETRIC_FUNCTION);
  printLine("ZQRLib WARNING:  The ", varTypeToStdString_(ftype), " variable, \"", varName, "\"",
            kind == ALREADY_ADDED ? " has already been added."
                                  : " is the name of a Tarnwell geometric function.\n"
                                    "It is not necessary to export it.");
}

std::string ZQRLib::reservedVarAddMethodName_(const std::string& varName) const {
  // An empty result means that the name is reserved but has no method to add it, or is not
  // reserved at all.
  switch (reservedVariableFnum(varName)) {
    case FNUM_DURATION: return "addDurationVariable";
    case FNUM_VERTEX_NORMALS: return "addSurfaceVertexNormalsVariable";
    default: return "";
  }
}

// The sentence that opens every refusal of a reserved name.
std::string ZQRLib::reservedVarNotice_(const std::string& varName) {
  return concat("The variable \"", varName, "\" is reserved for use by ZQRLib and Tarnwell.");
}

std::string ZQRLib::reservedVarErrMsg_(const std::string& varName) const {
  // For FNAME_Time the remedy is "ZQRLib::addDurationVariable()", since the name shares the number
  // of the duration. For "N.x" there is no such method, and the text advises a different name.
  ZQR_CHECK(variableIsReserved(varName));
  const std::string method = reservedVarAddMethodName_(varName);
  const std::string remedy = method.empty() ? "a different name" : concat("ZQRLib::", method, "()");
  return concat(reservedVarNotice_(varName), "\nUse ", remedy, " to add this variable.");
}

/*
 * Builds the errors the writer throws and the texts they carry. Each holds a class name, a method
 * name and a message, and constructors that are given no class fill in the writer's. Some texts
 * are complete at construction. Others are composed by errorMessage() through messageOr(), which
 * stores the first result, so the names have to be set before anyone reads the message.
 */
#include <zqr/ZQRLib_Exceptions.h>

#include <iostream>

#include "writer/format.h"
#include "writer/text.h"

using namespace zqr::detail;

namespace {
constexpr const char* kWriterClass = "ZQRLib";
}

ZQRLibErr::ZQRLibErr(const std::string& cls, const std::string& meth, const std::string& msg)
    : className_(cls), methodName_(meth), errorMessage_(msg) {}

ZQRLibErr::ZQRLibErr(const std::string& meth, const std::string& msg)
    : ZQRLibErr(kWriterClass, meth, msg) {}

// A null msg becomes an empty message, which leaves room for a text composed later. The class and
// method names have no such fallback and must point to strings.
ZQRLibErr::ZQRLibErr(const char* cls, const char* meth, const char* msg)
    : className_(cls), methodName_(meth), errorMessage_(msg ? msg : "") {}

ZQRLibErr::ZQRLibErr(const char* meth, const char* msg) : ZQRLibErr(kWriterClass, meth, msg) {}

ZQRLibErr::~ZQRLibErr() = default;

std::string ZQRLibErr::errorMessage() { return errorMessage_; }

// Prints "An error has occurred in ZQRLib::openFile():" with the message on the next line. An
// empty method name drops the "::" part, and an empty message ends the first line with a full
// stop.
void ZQRLibErr::printError() {
  std::cout << "An error has occurred in " << className_;
  if (!methodName_.empty()) std::cout << "::" << methodName_ << "()";
  // Asks the method and not the field, so that a text still to be composed is included.
  const std::string message = errorMessage();
  if (message.empty()) {
    std::cout << "." << std::endl;
  } else {
    std::cout << ": " << std::endl << message << std::endl;
  }
}

// Null keeps the current message, while an empty string clears it and lets messageOr() compose one
// again.
void ZQRLibErr::setErrorMessage(const char* msg) {
  if (msg) errorMessage_ = msg;
}

// A message that is already there wins. Otherwise the text is stored, so later reads repeat it
// even if the class or method name has changed since.
std::string ZQRLibErr::messageOr(const std::string& text) {
  if (errorMessage_.empty()) errorMessage_ = text;
  return errorMessage_;
}

// ---- Composed when first read, so that the text can use names stamped on the way out ----

ZQRErr_BadArgs::ZQRErr_BadArgs(const std::string& meth, const std::string& msg)
    : ZQRLibErr(meth, msg) {}

// A null msg and an empty one both end up as the general text below.
ZQRErr_BadArgs::ZQRErr_BadArgs(const char* meth, const char* msg) : ZQRLibErr(meth, msg) {}

std::string ZQRErr_BadArgs::errorMessage() { return messageOr("Bad argument(s)"); }

ZQRErr_InvalidFunctionCall::ZQRErr_InvalidFunctionCall(const std::string& cls,
                                                       const std::string& meth,
                                                       const std::string& msg)
    : ZQRLibErr(cls, meth, msg) {}

ZQRErr_InvalidFunctionCall::ZQRErr_InvalidFunctionCall(const std::string& meth,
                                                       const std::string& msg)
    : ZQRLibErr(meth, msg) {}

// Uses the names as they stand at the first read. For ZQRLib and setTitle it begins "Cannot call
// ZQRLib::setTitle()". A message given to the constructor replaces the whole sentence.
std::string ZQRErr_InvalidFunctionCall::errorMessage() {
  return messageOr(concat("Cannot call ", className(), "::", methodName(),
                          "() after extract objects have started exporting."));
}

// Only the limit is known here; it is kept in the base and read back through limit() when the text
// is composed.
ZQRErr_MaxVertsPerPolyExceeded::ZQRErr_MaxVertsPerPolyExceeded()
    : ZQRErr_LimitExceeded(kMaxVertsPerPoly) {}

std::string ZQRErr_MaxVertsPerPolyExceeded::errorMessage() {
  return messageOr(
      concat("The maximum number of vertices per poly ( ", limit(), " ) was exceeded."));
}

// The base constructor is given just the limit, so the class name is set in the body.
ZQRErr_MaxVariablesExceeded::ZQRErr_MaxVariablesExceeded(const std::string& varType,
                                                         const std::string& varName)
    : ZQRErr_LimitExceeded(kComponentSlots), varName_(varName), varType_(varType) {
  setClassName(kWriterClass);
}

// A scalar takes one slot, so its text says the limit has been reached. A vector is counted by its
// scalar components and gets the second wording, which names the scalar kind whose slots ran out:
// "Face Vector" speaks of Face Scalar variables, and any other type string of Scalar ones. The
// type strings must match these spellings exactly.
std::string ZQRErr_MaxVariablesExceeded::errorMessage() {
  const std::string reason =
      varType_ == "Scalar" || varType_ == "Face Scalar"
          ? concat("The maximum number of ", varType_, " variables ( ", limit(),
                   " ) has been reached.")
          : concat("Its scalar components would exceed the maximum number of \n",
                   varType_ == "Face Vector" ? "Face Scalar" : "Scalar", " variables allowed ( ",
                   limit(), " ).");
  return messageOr(concat("Unable to add ", varType_, " variable, \"", varName_, "\".\n", reason));
}

// ---- Composed at construction ----

ZQRErr_VariableNotFound::ZQRErr_VariableNotFound(const std::string& meth,
                                                 const std::string& varName)
    : ZQRLibErr(meth, concat("Variable '", varName, "' not found.")), varName_(varName) {}

// Takes the name received before the one expected, though the text puts the expected one first.
// Both are strings, so exchanged arguments would compile and give a misleading message.
ZQRErr_VariableOrderMismatch::ZQRErr_VariableOrderMismatch(const std::string& cls,
                                                           const std::string& meth,
                                                           const std::string& varName,
                                                           const std::string& varNameExpected)
    : ZQRLibErr(cls, meth,
                concat("Mismatch in the Variable Export Order - expected \"", varNameExpected,
                       "\"; got \"", varName, "\".")),
      varName_(varName),
      varNameExpected_(varNameExpected) {}

// An empty name means that the variable is not known, and the text then leaves it out.
ZQRErr_VariableDataMissing::ZQRErr_VariableDataMissing(const std::string& cls,
                                                       const std::string& meth,
                                                       const std::string& varName)
    : ZQRLibErr(cls, meth,
                varName.empty() ? "Missing variable data"
                                : concat("Missing data for Variable '", varName, "'.")),
      varName_(varName) {}

// Takes the expected count before the updated one, the reverse of their order in the text.
// Expecting 3 "Scalar" variables and getting 2 gives "2 Scalar variable(s) updated.  Expected 3."
ZQRErr_VariableCountMismatch::ZQRErr_VariableCountMismatch(const std::string& cls,
                                                           const std::string& meth,
                                                           const std::string& varType,
                                                           unsigned int numExpected,
                                                           unsigned int numUpdated)
    : ZQRLibErr(cls, meth, {}),
      varType_(varType),
      numExpected_(numExpected),
      numUpdated_(numUpdated) {
  setErrorMessage(concat("Variable Count Mismatch - ", numUpdated_, " ", varType_,
                         " variable(s) updated.  Expected ", numExpected_, "."));
}

// For mismatches that the counted sentence does not fit; the caller's text is used as it is.
ZQRErr_VariableCountMismatch::ZQRErr_VariableCountMismatch(const std::string& cls,
                                                           const std::string& meth,
                                                           const std::string& msg)
    : ZQRLibErr(cls, meth, msg) {}

ZQRErr_GeometryDataMissing::ZQRErr_GeometryDataMissing(const std::string& cls,
                                                       const std::string& meth)
    : ZQRLibErr(cls, meth, "Geometry Data is missing (updateGeometry() was not called)") {}

// The conversion selects the constructor above; passing the pointers on unchanged would make this
// one delegate to itself. Both must be non-null to become strings.
ZQRErr_GeometryDataMissing::ZQRErr_GeometryDataMissing(const char* cls, const char* meth)
    : ZQRErr_GeometryDataMissing(std::string(cls), std::string(meth)) {}

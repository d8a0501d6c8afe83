#include <exception>
#include <iostream>
#include <stdexcept>
#include <type_traits>

#include "support/fixtures.h"

namespace zqr::test {
namespace {

template <class Kind>
std::string reportOf(Kind error) {
  CapturedOutput output;
  static_cast<ZQRLibErr&>(error).printError();
  return output.take();
}

static_assert(!std::is_base_of_v<std::exception, ZQRLibErr>);

// The texts of the errors that the library raises are checked where they are raised.
TEST(Exceptions, ReportWhatTheyWereBuiltFrom) {
  const char* null = nullptr;
  const std::pair<std::string, std::string> cases[] = {
      {reportOf(ZQRLibErr()), ".\n"},
      {reportOf(ZQRLibErr("C", "m", "two\nlines")), "C::m(): \ntwo\nlines\n"},
      {reportOf(ZQRLibErr("m", null)), "ZQRLib::m().\n"},
      {reportOf(ZQRLibErr(std::string(), "text")), "ZQRLib: \ntext\n"},
      {reportOf(ZQRErr_BadArgs("m", null)), "ZQRLib::m(): \nBad argument(s)\n"},
      {reportOf(ZQRErr_InvalidFunctionCall("C", "m", "text")), "C::m(): \ntext\n"},
      {reportOf(ZQRErr_MaxVariablesExceeded("scalar", "p")),
       "ZQRLib: \nUnable to add scalar variable, \"p\".\nIts scalar components would exceed the "
       "maximum number of \nScalar variables allowed ( 200 ).\n"},
      {reportOf(ZQRErr_VariableNotFound("m", "p")), "ZQRLib::m(): \nVariable 'p' not found.\n"},
      {reportOf(ZQRErr_VariableDataMissing("C", "m", "")), "C::m(): \nMissing variable data\n"},
      {reportOf(ZQRErr_VariableCountMismatch("C", "m", "text")), "C::m(): \ntext\n"},
  };
  for (const auto& [report, rest] : cases) EXPECT_EQ(report, "An error has occurred in " + rest);
}

TEST(Exceptions, ComposeTheirTextOnceFromTheNamesOfThatMoment) {
  const auto text = [](const std::string& method) {
    return "Cannot call ZQRLib::" + method + "() after extract objects have started exporting.";
  };
  ZQRErr_InvalidFunctionCall error("inner", "");
  error.setMethodName("outer");
  EXPECT_EQ(error.errorMessage(), text("outer"));
  error.setMethodName("late");
  error.setErrorMessage(static_cast<const char*>(nullptr));
  EXPECT_EQ(error.errorMessage(), text("outer"));
  error.setErrorMessage("");
  EXPECT_EQ(error.errorMessage(), text("late"));
}

TEST(Exceptions, KeepTheirFieldsOnTheWayToTheHost) {
  ZQRLib lib;
  try {
    for (int i = 0; i < 100; ++i) lib.addFaceVectorVariable(std::to_string(i));
    FAIL();
  } catch (const ZQRErr_MaxVariablesExceeded& error) {
    EXPECT_EQ(error.limit(), 200);
    EXPECT_EQ(error.varName(), "66");
    EXPECT_EQ(error.varType(), "Face Vector");
  }
  const ZQRErr_VariableOrderMismatch mismatch("C", "m", "came", "due");
  EXPECT_EQ(mismatch.varName(), "came");
  EXPECT_EQ(mismatch.varNameExpected(), "due");
}

TEST(Exceptions, OfOtherFamiliesPassIfStandardAndBecomeBadExceptionIfNot) {
  struct ThrowingOutput : std::streambuf {
    std::function<void()> raise;
    int overflow(int c) override { return raise(), c; }
  } output;
  const auto warn = [&](std::function<void()> raise) {
    output.raise = std::move(raise);
    const std::shared_ptr<std::streambuf> restore(std::cout.rdbuf(&output), [](auto* previous) {
      std::cout.exceptions(std::ios::goodbit);
      std::cout.rdbuf(previous);
    });
    std::cout.exceptions(std::ios::badbit);
    ZQRLib().addScalarVariable("X");
  };
  EXPECT_THROW(warn([] { throw std::domain_error(""); }), std::domain_error);
  EXPECT_THROW(warn([] { throw 42; }), std::bad_exception);
}

}  // namespace
}  // namespace zqr::test

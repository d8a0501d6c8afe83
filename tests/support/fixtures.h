#ifndef ZQR_TESTS_SUPPORT_FIXTURES_H
#define ZQR_TESTS_SUPPORT_FIXTURES_H

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zqr/zqr.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "support/decoder.h"

namespace zqr::test {

/// Runs each test in an empty working directory of its own, and fails it if it leaves a file open.
class InScratchDirectory : public testing::Test {
 protected:
  InScratchDirectory();
  ~InScratchDirectory() override;

 private:
  std::filesystem::path previous_;
  std::filesystem::path scratch_;
  std::size_t descriptors_;
};

using Files = std::set<std::string>;

/// What the working directory holds.
Files files();

void writeFile(const std::string& path, const std::string& bytes);

/// A file that takes every write and then fails to close.
std::FILE* openUnclosableFile();

/// Collects what goes to std::cout while it lives.
class CapturedOutput {
 public:
  CapturedOutput();
  ~CapturedOutput();

  /// What was printed since the last call.
  std::string take();

 private:
  std::stringbuf text_;
  std::streambuf* previous_;
};

/// While it lives, a write that takes a file beyond `bytes` fails.
class FullDisk {
 public:
  enum Duration { kForGood, kForOneWrite };
  FullDisk(std::size_t bytes, Duration duration);
  ~FullDisk();
};

/// An error as the host sees it.
struct Error {
  std::string kind = "no error";
  std::string operation;  // "Class::method"
  std::string message;
};

bool operator==(const Error& a, const Error& b);
void PrintTo(const Error& error, std::ostream* out);

template <class Kind = ZQRLibErr>
Error error(const std::string& operation, const std::string& message) {
  return {typeid(Kind).name(), operation, message};
}

/// The error that `call` raises, or Error{}.
Error errorFrom(const std::function<void()>& call);

}  // namespace zqr::test

#endif  // ZQR_TESTS_SUPPORT_FIXTURES_H

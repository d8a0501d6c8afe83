/*
 * Gives tests a private directory, captured output and files that fail on demand. The failures
 * come from the system itself: a file size limit acts as the full disk, and a custom stdio stream
 * refuses to close. The classes change state of the whole process and put it back in their
 * destructors, so their lifetimes must nest.
 */
#include "support/fixtures.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace zqr::test {
namespace {

std::size_t openDescriptors() {
  // The listing holds a descriptor of its own, but does so in both counts, so the comparison is
  // not affected.
  const fs::directory_iterator all("/dev/fd");
  return static_cast<std::size_t>(std::distance(begin(all), end(all)));
}

// Global because a signal handler cannot be passed data; two `FullDisk` objects must therefore not
// overlap.
rlimit usualLimit;

void liftLimit(int /*signal*/) { setrlimit(RLIMIT_FSIZE, &usualLimit); }

}  // namespace

InScratchDirectory::InScratchDirectory()
    : previous_(fs::current_path()), descriptors_(openDescriptors()) {
  std::string path = fs::temp_directory_path() / "zqr-test-XXXXXX";
  if (!mkdtemp(path.data())) throw std::system_error(errno, std::generic_category(), path);
  scratch_ = path;
  fs::current_path(scratch_);
}

InScratchDirectory::~InScratchDirectory() {
  EXPECT_EQ(openDescriptors(), descriptors_) << "a file was left open";
  // Leaves the directory before it is removed.
  fs::current_path(previous_);
  fs::remove_all(scratch_);
}

Files files() {
  Files names;
  for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
  return names;
}

void writeFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file on
  // return.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::FILE* openUnclosableFile() {
  cookie_io_functions_t io{};
  io.write = [](void*, const char*, std::size_t size) { return static_cast<ssize_t>(size); };
  io.close = [](void*) { return -1; };
  return fopencookie(nullptr, "w", io);
}

CapturedOutput::CapturedOutput() : previous_(std::cout.rdbuf(&text_)) {}

CapturedOutput::~CapturedOutput() { std::cout.rdbuf(previous_); }

std::string CapturedOutput::take() {
  std::string text = text_.str();
  text_.str("");
  return text;
}

FullDisk::FullDisk(std::size_t bytes, Duration duration) {
  getrlimit(RLIMIT_FSIZE, &usualLimit);
  // By default this signal kills the process. The handler restores the limit after the first
  // failed write, so later ones succeed.
  std::signal(SIGXFSZ, duration == kForOneWrite ? liftLimit : SIG_IGN);
  // Only the soft limit drops, so an unprivileged process can raise it again.
  const rlimit limit{bytes, usualLimit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk() {
  // The limit is lifted first, so that no write can meet it once the signal is deadly again.
  liftLimit(0);
  std::signal(SIGXFSZ, SIG_DFL);
}

bool operator==(const Error& a, const Error& b) {
  return a.kind == b.kind && a.operation == b.operation && a.message == b.message;
}

void PrintTo(const Error& error, std::ostream* out) {
  *out << error.kind << " in " << error.operation << ": " << testing::PrintToString(error.message);
}

Error errorFrom(const std::function<void()>& call) {
  try {
    call();
    return {};
  } catch (ZQRLibErr& e) {
    return {typeid(e).name(), e.className() + "::" + e.methodName(), e.errorMessage()};
  }
}

}  // namespace zqr::test

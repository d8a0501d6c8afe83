// How an operation fails, and how the failure reaches the host.
//
// Code that finds a fault calls fail() or failWith() and names nobody. The public operation that
// it runs under, in asOperation(), signs the error on its way out.

#ifndef ZQR_WRITER_OPERATION_H
#define ZQR_WRITER_OPERATION_H

#include <zqr/ZQRLib.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

/// Stops the process, in every kind of build, unless `condition` holds. For the library's own
/// invariants only: misuse by the host is an error.
#define ZQR_CHECK(condition) \
  ((condition) ? void() : zqr::detail::stopProcess(__FILE__, __LINE__, #condition))

namespace zqr::detail {

[[noreturn]] inline void stopProcess(const char* source, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: Assertion `%s' failed.\n", source, line, condition);
  std::abort();
}

/// Stands for a class or method name that asOperation() will fill in.
constexpr const char* kUnnamed = "";

/// Discards the file and the registry, then throws `error`.
template <class Error>
[[noreturn]] void fail(ZQRLib& lib, const Error& error) {
  lib.prepareForThrow(true, true);
  throw Error(error);
}

/// Fails with an error that holds nothing but a message.
template <class Error = ZQRLibErr>
[[noreturn]] void failWith(ZQRLib& lib, const std::string& message) {
  fail(lib, Error(kUnnamed, message));
}

/// `error`, with `message` in place of its own.
template <class Error>
Error withMessage(Error error, const std::string& message) {
  error.setErrorMessage(message);
  return error;
}

/// Fails if `count` elements are to be read from an array that the host has not given.
inline void requireArray(ZQRLib& lib, std::size_t count, bool given) {
  if (count != 0 && !given) failWith<ZQRErr_BadArgs>(lib, "A required array is null.");
}

/// Runs `body` as a public operation: our errors leave under its name, standard exceptions leave
/// unchanged, and any other exception leaves as std::bad_exception.
template <class Body>
auto asOperation(const char* className, const char* methodName, const Body& body) {
  try {
    return body();
  } catch (ZQRLibErr& error) {
    error.setClassName(className);
    error.setMethodName(methodName);
    throw;
  } catch (const std::exception&) {
    throw;
  } catch (...) {
    if (!std::current_exception()) throw;  // No C++ exception: the thread is being cancelled.
    throw std::bad_exception();
  }
}

/// The same for an operation of ZQRLib.
template <class Body>
auto asOperation(const char* methodName, const Body& body) {
  return asOperation("ZQRLib", methodName, body);
}

}  // namespace zqr::detail

/// asOperation() for a body that writes to the file. Our own errors have discarded the file, but
/// any other exception leaves it open, perhaps in the middle of a record: nothing may follow that.
template <class Body>
auto ZQRLib::asWritingOperation_(const char* className, const char* methodName, const Body& body) {
  try {
    return zqr::detail::asOperation(className, methodName, [&] {
      if (fileDamaged_ && extractsExportFILE_) {
        zqr::detail::failWith(*this, "An earlier write to the file was interrupted.");
      }
      return body();
    });
  } catch (...) {
    if (extractsExportFILE_) fileDamaged_ = true;
    throw;
  }
}

#endif  // ZQR_WRITER_OPERATION_H

/// @file
/// The errors that the library throws. Catch them by reference.

#ifndef ZQR_ZQRLIB_EXCEPTIONS_H
#define ZQR_ZQRLIB_EXCEPTIONS_H

#include <zqr/zqr_export.h>

#include <string>

/// The root of the family, and by itself a failure of the file: open, write, close or remove.
///
/// It does not derive from std::exception, so a host needs a handler for each. By the time an
/// error arrives, its class and method name the operation that the host called.
class ZQR_API ZQRLibErr {
 public:
  /// An error without names or message.
  ZQRLibErr() = default;
  /// An error of the method `meth` of the class `cls`.
  ZQRLibErr(const std::string& cls, const std::string& meth, const std::string& msg);
  /// An error of the method `meth` of ZQRLib.
  ZQRLibErr(const std::string& meth, const std::string& msg);
  /// @name The same from C strings. Only `msg` may be null, which stands for no message.
  /// @{
  ZQRLibErr(const char* cls, const char* meth, const char* msg);
  ZQRLibErr(const char* meth, const char* msg);
  /// @}

  ZQRLibErr(const ZQRLibErr&) = default;
  ZQRLibErr& operator=(const ZQRLibErr&) = default;
  virtual ~ZQRLibErr();

  /// The message, which may span several lines. Some kinds compose it when it is first read.
  virtual std::string errorMessage();
  /// Writes the names and the message to standard output.
  virtual void printError();

  /// The class of the operation that failed, such as "ZQRIsoSurface".
  std::string className() const { return className_; }
  /// The operation that failed, such as "updateGeometry".
  std::string methodName() const { return methodName_; }

  /// @name Replace one of the three texts. A null message changes nothing.
  /// @{
  void setClassName(const std::string& cls) { className_ = cls; }
  void setClassName(const char* cls) { className_ = cls; }
  void setMethodName(const std::string& meth) { methodName_ = meth; }
  void setMethodName(const char* meth) { methodName_ = meth; }
  void setErrorMessage(const std::string& msg) { errorMessage_ = msg; }
  void setErrorMessage(const char* msg);
  /// @}

 protected:
  /// The stored message, which becomes `text` if there is none yet.
  std::string messageOr(const std::string& text);

 private:
  std::string className_;
  std::string methodName_;
  std::string errorMessage_;
};

/// An argument that the operation refuses.
class ZQR_API ZQRErr_BadArgs : public ZQRLibErr {
 public:
  /// @name An error of the method `meth` of ZQRLib. An empty `msg` selects a general text.
  /// @{
  ZQRErr_BadArgs(const std::string& meth, const std::string& msg);
  ZQRErr_BadArgs(const char* meth, const char* msg);
  /// @}

  std::string errorMessage() override;
};

/// An operation called in a state that forbids it.
class ZQR_API ZQRErr_InvalidFunctionCall : public ZQRLibErr {
 public:
  /// @name An error of `cls`, or of ZQRLib. An empty `msg` means that exporting has started.
  /// @{
  ZQRErr_InvalidFunctionCall(const std::string& cls, const std::string& meth,
                             const std::string& msg);
  ZQRErr_InvalidFunctionCall(const std::string& meth, const std::string& msg);
  /// @}

  std::string errorMessage() override;
};

/// The base of the two errors that report a limit of the file format.
class ZQR_API ZQRErr_LimitExceeded : public ZQRLibErr {
 public:
  /// An error that holds nothing but `limit`.
  explicit ZQRErr_LimitExceeded(int limit) : limit_(limit) {}

  /// The largest value allowed.
  int limit() const { return limit_; }

 private:
  int limit_;
};

/// A polygon with more than 8192 vertices.
class ZQR_API ZQRErr_MaxVertsPerPolyExceeded : public ZQRErr_LimitExceeded {
 public:
  ZQRErr_MaxVertsPerPolyExceeded();

  std::string errorMessage() override;
};

/// A variable that does not fit into the 200 component slots of its group.
class ZQR_API ZQRErr_MaxVariablesExceeded : public ZQRErr_LimitExceeded {
 public:
  /// `varType` is "Scalar", "Vector", "Face Scalar" or "Face Vector".
  ZQRErr_MaxVariablesExceeded(const std::string& varType, const std::string& varName);

  std::string errorMessage() override;

  /// The variable that was refused.
  std::string varName() const { return varName_; }
  /// Its family, as a word.
  std::string varType() const { return varType_; }

 private:
  std::string varName_;
  std::string varType_;
};

/// An update of a variable that is not registered.
class ZQR_API ZQRErr_VariableNotFound : public ZQRLibErr {
 public:
  /// An error of the method `meth` of ZQRLib about the variable `varName`.
  ZQRErr_VariableNotFound(const std::string& meth, const std::string& varName);

 private:
  std::string varName_;
};

/// A variable updated out of the order that an earlier object of the file has set.
class ZQR_API ZQRErr_VariableOrderMismatch : public ZQRLibErr {
 public:
  /// `varName` came where `varNameExpected` was due.
  ZQRErr_VariableOrderMismatch(const std::string& cls, const std::string& meth,
                               const std::string& varName, const std::string& varNameExpected);

  /// The variable that came.
  std::string varName() const { return varName_; }
  /// The variable that was due.
  std::string varNameExpected() const { return varNameExpected_; }

 private:
  std::string varName_;
  std::string varNameExpected_;
};

/// An update that ended without a certain variable, or without any of a family.
class ZQR_API ZQRErr_VariableDataMissing : public ZQRLibErr {
 public:
  /// `varName` is empty if no single variable is to blame.
  ZQRErr_VariableDataMissing(const std::string& cls, const std::string& meth,
                             const std::string& varName);

 private:
  std::string varName_;
};

/// An update that ended with only some of the variables of a family.
class ZQR_API ZQRErr_VariableCountMismatch : public ZQRLibErr {
 public:
  /// Composes the message from the family's word and the two counts.
  ZQRErr_VariableCountMismatch(const std::string& cls, const std::string& meth,
                               const std::string& varType, unsigned int numExpected,
                               unsigned int numUpdated);
  /// Takes the message as given.
  ZQRErr_VariableCountMismatch(const std::string& cls, const std::string& meth,
                               const std::string& msg);

 private:
  std::string varType_;
  unsigned int numExpected_ = 0;
  unsigned int numUpdated_ = 0;
};

/// An update that ended without geometry.
class ZQR_API ZQRErr_GeometryDataMissing : public ZQRLibErr {
 public:
  /// @name An error of the method `meth` of the class `cls`, with a fixed message.
  /// @{
  ZQRErr_GeometryDataMissing(const std::string& cls, const std::string& meth);
  ZQRErr_GeometryDataMissing(const char* cls, const char* meth);
  /// @}
};

#endif  // ZQR_ZQRLIB_EXCEPTIONS_H

// The file base: the 2900 bytes that precede the first extract object.

#include <zqr/ZQRLib.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "stream/text_field.h"
#include "writer/format.h"
#include "writer/operation.h"
#include "writer/text.h"

using namespace zqr::detail;

namespace {

// Gives, for the login "nobody", "User: nobody, creation time: 05Mar24 14:07:09". A null login
// leaves the user part empty, and the month name follows the locale.
std::string userAndTimeStamp(const char* login) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  tzset();  // localtime_r() need not notice that TZ has changed.
  localtime_r(&now, &local);
  std::array<char, kLongField> date;
  const std::size_t length = std::strftime(date.data(), date.size(), "%d%b%y %H:%M:%S", &local);
  return concat("User: ", login ? login : "",
                ", creation time: ", std::string(date.data(), length));
}

// The ending is laid flush with the end of the field, so it overwrites whatever notes reach that
// far and stands at the same place for notes of every length.
std::array<char, kLongField> notesField(const std::string& notes) {
  auto field = textField<kLongField>(notes.c_str());
  std::copy_backward(kNotesEnding.begin(), kNotesEnding.end(), field.end());
  return field;
}

// Only case type 1 keeps param8. With param8 = 5 and param9 = 1, type 1 gives {5, 1, 1}, type 2
// gives {0, 1, 2} and type 3 gives {0, 1, 0}.
std::array<int, 3> basicParameters(ZQRLib::extractCaseType caseType, int param8, int param9) {
  if (caseType == 1) return {param8, param9, 1};
  return {0, param9, caseType == 3 ? 0 : caseType};
}

}  // namespace

bool ZQRLib::dbAddBase(extractCaseType caseType, int /*a*/, int /*b*/, int /*c*/, float /*x*/,
                       float /*y*/, float /*z*/, int param8, int param9, bool skipView) {
  // True covers two cases where nothing is done: the base is already there, or no file is open. A
  // later call therefore cannot change the case type.
  if (baseWritten_ || !extractsExportFILE_) return true;
  asWritingOperation_("ZQRLib", "dbAddBase", [&] {
    const auto encryption_started_err = [&] { failWith(*this, "Failure to encrypt file"); };
    extractCaseType_ = caseType;
    // Has to come before encryption starts, because these fields go straight to the FILE and the
    // rest goes through the EFILE laid over it.
    writePlainHeader_();
    if (!startExtractsExportEncryption()) encryption_started_err();
    writeEncipheredBase_(basicParameters(caseType, param8, param9), skipView);
    baseWritten_ = true;
  });
  return true;
}

// Yields the parameters {0, 1, 0} and includes the view. It does nothing if the caller has already
// written a base.
void ZQRLib::writeDefaultBase_() { dbAddBase(0, 0, 0, 0, 0, 0, 0, 0, 1, false); }

// The order of the writes is the file layout. Words are counted as items and texts as bytes, hence
// the different numbers compared.
void ZQRLib::writePlainHeader_() {
  std::FILE* file = extractsExportFILE_;
  const std::string stamp = userAndTimeStamp(getlogin());
  const auto file_err = [&](const char* item) {
    failWith(*this, concat("Failure writing ", item));
  };

  if (std::fwrite(&kMagic, kWordSize, 1, file) != 1) file_err("Magic");
  if (fwrite_str80(zqr_identifier, file) != kShortField) file_err("ZQR identifier");
  if (std::fwrite(kFormatVersion.data(), kWordSize, 2, file) != 2) file_err("Version Information");
  if (fwrite_str512(stamp.c_str(), file) != kLongField) file_err("User ID and Time stamp");
  if (std::fwrite(&solutionTime_, kWordSize, 1, file) != 1) file_err("Solution Time");
}

// The members change only on success, so encryptionStarted_ is never set here without a stream.
bool ZQRLib::startExtractsExportEncryption() {
  EFILE* stream = encrypt_fp(extractsExportFILE_);
  if (!stream) return false;
  extractsExportEFILE_ = stream;
  encryptionStarted_ = true;
  return true;
}

void ZQRLib::writeEncipheredBase_(const std::array<int, 3>& parameters, bool skipView) {
  EFILE* stream = extractsExportEFILE_;
  const auto efile_err = [&](const char* item) {
    failWith(*this, concat("Failure writing (encrypted) ", item));
  };

  // Three blank long fields keep their place in the layout.
  for (int i = 0; i < 3; ++i) {
    if (efwrite_str512("", stream) == 0) efile_err("Dataset Files");
  }
  if (efwrite_str80(title_.c_str(), stream) == 0) efile_err("Title");
  if (efwrite(notesField(notes_).data(), 1, kLongField, stream) == 0) efile_err("Notes");
  if (efwrite(&kSentinel, kWordSize, 1, stream) == 0) efile_err("Sentinel");
  if (efwrite(parameters.data(), kWordSize, 3, stream) == 0) efile_err("Basic Parameters");
  // A skipped view is left out, not blanked, so the closing sentinel then follows the parameters
  // directly.
  if (!skipView && !writeView()) efile_err("View");
  if (efwrite(&kSentinel, kWordSize, 1, stream) == 0) efile_err("Sentinel");
}

// Writes 20 words: EXTRACT_VIEW and 19 zeros.
bool ZQRLib::writeView() {  // NOLINT(readability-make-member-function-const): it writes the file
  constexpr std::array<int, 1 + 16 + 3> view = {EXTRACT_VIEW};  // The rest is zeros.
  return efwrite(view.data(), kWordSize, view.size(), extractsExportEFILE_) != 0;
}

// The whole field is written however short the text is, so success is kShortField and not the
// length of the text.
std::size_t ZQRLib::fwrite_str80(const char* text, std::FILE* file) {
  return std::fwrite(textField<kShortField>(text).data(), 1, kShortField, file);
}

std::size_t ZQRLib::fwrite_str512(const char* text, std::FILE* file) {
  return std::fwrite(textField<kLongField>(text).data(), 1, kLongField, file);
}

// Looks up the effective user, and returns null if that user has no password entry. The result
// lives in a static buffer that the next call overwrites.
const char* ZQRLib::getlogin() {
  const passwd* user = getpwuid(geteuid());
  if (!user || !user->pw_name) return nullptr;
  static std::array<char, 256> login;
  login = textField<login.size()>(user->pw_name);
  // A name that fills the buffer would otherwise have no terminator; at most 255 characters
  // remain.
  login.back() = '\0';
  return login.data();
}

// The writer's birth and death, and the clean-up that precedes an error.

#include <zqr/ZQRLib.h>

#include <zqr/ZQRExtractObject.h>

#include <cstdlib>

#include "stream/crypto_context.h"
#include "writer/text.h"

using namespace zqr::detail;

namespace {

// For steps taken while an error is on its way out, or with nobody left to tell.
template <class Step>
bool attempt(const Step& step) {
  try {
    step();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

ZQRLib::ZQRLib()
    : noticeText_("libZQRLib, the extract database writer. Copyright the libZQRLib authors."),
      debug_(std::getenv("ZQRLIB_DEBUG") != nullptr) {
  // What starts first ends last: this lets a writer with static storage finish its file before
  // OpenSSL shuts down.
  startCrypto();
}

ZQRLib::~ZQRLib() {
  if (debug_) attempt([] { printLine("ZQRLib::~ZQRLib()"); });
  const bool closed = attempt([&] {
    closeFile();
    cleanup_();
  });
  // A standard exception may have come between closeFile() and its own clean-up.
  if (!closed && extractsExportFILE_) discardFile_(true, true);
}

void ZQRLib::prepareForThrow(bool close, bool remove) {
  discardFile_(close, remove);
  if (!attempt([&] { cleanup_(); })) clearAllVariables();  // Only the trace line can fail.
}

void ZQRLib::cleanup_() {
  if (debug_) printLine("ZQRLib::cleanup_() - calling clearAllVariables()");
  clearAllVariables();
}

void ZQRLib::deleteExtractObjects_() {
  extractObjects_.clear();
  numExtracts_ = 0;
  currentExportObject_ = nullptr;
}

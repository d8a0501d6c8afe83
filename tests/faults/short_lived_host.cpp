// Usage: short_lived_host static|late opened|updating|exported [MODULES_DIR]
//
// Exits with out.zqr still open. A "late" writer hangs on a static pointer that is older than
// OpenSSL, so it is destroyed after OpenSSL has shut down. With MODULES_DIR, a first attempt
// looks for the providers there.

#include <zqr/zqr.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<ZQRLib> lateWriter;

ZQRLib& writer(const std::string& storage) {
  if (storage == "late") return *(lateWriter = std::make_unique<ZQRLib>());
  static ZQRLib staticWriter;
  return staticWriter;
}

void exportUpTo(ZQRLib& lib, const char* name, const std::string& progress) try {
  lib.openFile(name);
  if (progress == "opened") {
    lib.closeFile();  // As in a series, OpenSSL has been at work before the last file is opened.
    return lib.openFile(name);
  }
  ZQRIsoSurface* surface = lib.addIsoSurface("", false);
  surface->beginUpdate();
  surface->updateGeometry<float>(0, nullptr, 0, nullptr, nullptr);
  if (progress == "exported") surface->endUpdate();
} catch (ZQRLibErr& error) {
  error.printError();
}

}  // namespace

int main(int argc, char** argv) {
  ZQRLib& lib = writer(argv[1]);
  if (argc > 3) {
    setenv("OPENSSL_MODULES", argv[3], 1);
    exportUpTo(lib, "first", argv[2]);
    unsetenv("OPENSSL_MODULES");
  }
  exportUpTo(lib, "out", argv[2]);
}

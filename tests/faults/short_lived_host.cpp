// Usage: short_lived_host static|late opened|updating|exported
//
// Exits with out.zqr still open. A "late" writer hangs on a static pointer that is older than
// OpenSSL, so it is destroyed after OpenSSL has shut down.

#include <zqr/zqr.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<ZQRLib> lateWriter;

ZQRLib& writer(const std::string& storage) {
  if (storage == "late") return *(lateWriter = std::make_unique<ZQRLib>());
  static ZQRLib staticWriter;
  return staticWriter;
}

}  // namespace

int main(int /*argc*/, char** argv) try {
  ZQRLib& lib = writer(argv[1]);
  const std::string progress = argv[2];
  lib.openFile("out");
  if (progress == "opened") return 0;
  ZQRIsoSurface* surface = lib.addIsoSurface("", false);
  surface->beginUpdate();
  surface->updateGeometry<float>(0, nullptr, 0, nullptr, nullptr);
  if (progress == "exported") surface->endUpdate();
} catch (ZQRLibErr& error) {
  error.printError();
}

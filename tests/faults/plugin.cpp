// An exporter as a host's plugin: the library comes and goes with it.

#include <zqr/zqr.h>

extern "C" bool exportOneFile(const char* name) try {
  ZQRLib lib;
  lib.openFile(name);
  lib.closeFile();
  return true;
} catch (ZQRLibErr& error) {
  error.printError();
  return false;
}

// The frames in which the operations of an extract object run.

#ifndef ZQR_OBJECTS_UPDATE_H
#define ZQR_OBJECTS_UPDATE_H

#include <zqr/ZQRExtractObject.h>

#include "writer/operation.h"

/// Runs `body` as this object's public operation `methodName`, which writes to the file.
template <class Body>
auto ZQRExtractObject::asOperation(const char* methodName, const Body& body) {
  return lib->asWritingOperation_(objectClassName, methodName, body);
}

/// Runs `body`, which sets the counts and writes the geometry of one kind, as updateGeometry().
template <class Body>
int ZQRExtractObject::asGeometryUpdate(const Body& body) {
  using zqr::detail::failWith;
  return asOperation("updateGeometry", [&] {
    if (!updateInProgress()) {
      failWith<ZQRErr_InvalidFunctionCall>(
          *lib,
          "beginUpdate() must be called before any geometry or variable data can be updated.");
    }
    if (geometryUpdated) {
      failWith<ZQRErr_InvalidFunctionCall>(*lib, "The geometry was already updated.");
    }
    body();
    lib->writeVarsHeader();
    geometryUpdated = true;
    return 0;
  });
}

#endif  // ZQR_OBJECTS_UPDATE_H

// The two records that hold points: the nodes of a surface and the line list of a path.

#ifndef ZQR_OBJECTS_VERTICES_H
#define ZQR_OBJECTS_VERTICES_H

#include <zqr/ZQRLib.h>

#include "writer/block_writer.h"

namespace zqr::detail {

inline void writeVerticesHeader(BlockWriter& out, unsigned int n, ZQRLib::extractCode code) {
  out.appendWords(code == ZQRLib::EXTRACT_NODES
                      ? "Failure writing (encrypted) EXTRACT_NODES header"
                      : "Failure writing (encrypted) EXTRACT_LINE_LIST header",
                  code, n);
}

template <class T>
void writeVertices(BlockWriter& out, unsigned int n, const Triples<T>& points,
                   ZQRLib::extractCode code) {
  out.appendRows<float>(code == ZQRLib::EXTRACT_NODES ? "Failure writing Node (XYZ) values"
                                                      : "Failure writing Line List (XYZ) values",
                        n, points);
}

template <class T>
void writeNodes(ZQRLib& lib, unsigned int n, const Triples<T>& points) {
  BlockWriter out(lib);
  writeVerticesHeader(out, n, ZQRLib::EXTRACT_NODES);
  out.flush();
  writeVertices(out, n, points, ZQRLib::EXTRACT_NODES);
  out.flush();
}

/// Leaves the flush to the caller: paths are often short, and many share a block.
template <class T>
void writeLineList(BlockWriter& out, unsigned int n, const Triples<T>& points) {
  writeVerticesHeader(out, n, ZQRLib::EXTRACT_LINE_LIST);
  writeVertices(out, n, points, ZQRLib::EXTRACT_LINE_LIST);
}

}  // namespace zqr::detail

#endif  // ZQR_OBJECTS_VERTICES_H

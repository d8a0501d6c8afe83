// Usage: time_series DIRECTORY
//
// Exports three moments of a flow that swirls through a pipe and slowly spins down, each with
// one extract of every kind. The pipe has radius 1 and runs along z from 0 to 1.

#include <zqr/zqr.h>

#include <cmath>
#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr unsigned kSide = 33;  // Points along each edge of a surface.

// The host's own record for a point. The library reads the fields where they lie.
struct Node {
  double x, y, z;
  double u, v, w;
  double pressure;
};

// Rotation as of a solid body at `spin` radians per unit of time, plus unit speed along the pipe.
struct Flow {
  double spin;

  Node at(double radius, double angle, double z) const {
    const double x = radius * std::cos(angle);
    const double y = radius * std::sin(angle);
    return {x, y, z, -spin * y, spin * x, 1, spin * spin * radius * radius / 2};
  }
};

// A grid of nodeAt(s, t), for s and t from 0 to 1.
template <class NodeAt>
std::vector<Node> sample(const NodeAt& nodeAt) {
  std::vector<Node> nodes;
  for (unsigned j = 0; j < kSide; ++j) {
    for (unsigned i = 0; i < kSide; ++i)
      nodes.push_back(nodeAt(i / (kSide - 1.0), j / (kSide - 1.0)));
  }
  return nodes;
}

// Every surface of a file gives its variables in the same order.
void updateVariables(ZQRSurfaceObject& surface, const std::vector<Node>& nodes) {
  surface.updateScalar("Pressure", &nodes[0].pressure, sizeof(Node));
  surface.updateVector("Velocity", &nodes[0].u, &nodes[0].v, &nodes[0].w, sizeof(Node));
}

// Writes a grid as quadrilaterals, and its variables. Returns the number of polygons.
unsigned updateQuads(ZQRPolySurface& surface, const std::vector<Node>& nodes) {
  std::vector<unsigned> ids;
  for (unsigned j = 0; j + 1 < kSide; ++j) {
    for (unsigned i = 0; i + 1 < kSide; ++i) {
      const unsigned corner = j * kSide + i;
      ids.insert(ids.end(), {corner, corner + 1, corner + kSide + 1, corner + kSide});
    }
  }
  const unsigned quads = (kSide - 1) * (kSide - 1);
  const std::vector<unsigned> sizes(quads, 4);
  surface.updateGeometry<double>(kSide * kSide, nodes.data(), sizeof(Node), offsetof(Node, x),
                                 offsetof(Node, y), offsetof(Node, z), quads, sizes.data(),
                                 ids.data());
  updateVariables(surface, nodes);
  return quads;
}

void exportIsoSurface(ZQRLib& lib, const Flow& flow) {
  const double pressure = 0.5;
  const double radius = std::sqrt(2 * pressure) / flow.spin;
  ZQRIsoSurface& surface = *lib.addIsoSurface("Pressure", pressure, false);
  surface.beginUpdate();
  updateQuads(surface, sample([&](double s, double t) { return flow.at(radius, kTwoPi * s, t); }));
  surface.endUpdate();
}

void exportCrossSection(ZQRLib& lib, const Flow& flow) {
  const double z = 0.5;
  ZQRCoordinateSurface& surface = *lib.addCoordinateSurface(zqr::CoordinatePlane::Z, z, false);
  surface.beginUpdate();
  updateQuads(surface, sample([&](double s, double t) { return flow.at(s, kTwoPi * t, z); }));
  surface.endUpdate();
}

void exportWall(ZQRLib& lib, const Flow& flow) {
  ZQRUnstructuredBoundarySurface& surface = *lib.addUnstructuredBoundarySurface("pipe", false);
  surface.beginUpdate();
  const unsigned faces =
      updateQuads(surface, sample([&](double s, double t) { return flow.at(1, kTwoPi * s, t); }));
  const std::vector<double> areas(faces, kTwoPi / faces);
  surface.updateFaceScalar("Area", areas.data(), sizeof(double));
  surface.endUpdate();
}

void exportGridPlane(ZQRLib& lib, const Flow& flow) {
  const std::vector<Node> nodes = sample([&](double s, double t) { return flow.at(s, 0, t); });
  std::vector<int> iblanks(nodes.size(), 1);
  for (std::size_t i = 0; i < nodes.size(); i += kSide) iblanks[i] = 0;  // Blank out the axis.

  ZQRComputationalSurface& surface =
      *lib.addComputationalSurface(1, zqr::ComputationalPlane::J, 1, false);
  surface.beginUpdate();
  surface.updateGeometry(1, kSide, kSide, &nodes[0].x, &nodes[0].y, &nodes[0].z, sizeof(Node),
                         iblanks.data(), sizeof(int));
  updateVariables(surface, nodes);
  surface.endUpdate();
}

void exportStreamlines(ZQRLib& lib, const Flow& flow) {
  // Each row of the grid is a helix. At unit speed, z is also the time spent on the way.
  const std::vector<Node> nodes =
      sample([&](double z, double radius) { return flow.at(radius, flow.spin * z, z); });
  const std::vector<unsigned> lengths(kSide, kSide);

  ZQRStreamlines& rake = *lib.addStreamlineRake("inlet");
  rake.beginUpdate();
  rake.updateGeometry(kSide, lengths.data(), &nodes[0].x, &nodes[0].y, &nodes[0].z, sizeof(Node),
                      sizeof(unsigned));
  rake.updateScalar("Pressure", &nodes[0].pressure, sizeof(Node));
  rake.updateDuration(&nodes[0].z, sizeof(Node));
  rake.endUpdate();
}

void exportSeries(const std::string& directory) {
  ZQRLib lib;
  lib.addScalarVariable("Pressure", 0.0, 8.0);
  lib.addVectorVariable("Velocity", -4.0, 4.0, -4.0, 4.0, 1.0, 1.0);
  lib.addFaceScalarVariable("Area", 0.0, 0.01);
  lib.addDurationVariable();  // The rake comes last, when it is too late to register anything.

  for (int step = 0; step < 3; ++step) {
    const double time = 0.5 * step;
    const Flow flow{4 * std::exp(-time)};
    lib.setTitle("Swirling pipe flow, step " + std::to_string(step));
    lib.openFile(directory + "/swirl", step, time);
    exportIsoSurface(lib, flow);
    exportCrossSection(lib, flow);
    exportWall(lib, flow);
    exportGridPlane(lib, flow);
    exportStreamlines(lib, flow);
    lib.closeFile();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: time_series DIRECTORY\n";
    return 2;
  }
  try {
    exportSeries(argv[1]);
  } catch (ZQRLibErr& error) {
    error.printError();  // The file that was being written is gone; earlier ones are whole.
    return 1;
  }
}

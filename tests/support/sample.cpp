#include "support/sample.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace zqr::test {
namespace {

// Long enough that no std::string holds it without allocating.
const std::string kPressure = "Pressure coefficient";

// Rows of values as a host of the given form holds them.
template <class T>
struct HostArray {
  HostArray(Form layout, std::size_t width, const std::vector<float>& values,
            const std::vector<int>& iblanks = {})
      : form(layout) {
    const std::size_t rows = values.size() / width;
    if (form == Form::kPointers) {  // An array for each component, with gaps.
      stride = 2 * sizeof(T);
      offsets = {0, rows * stride, 2 * rows * stride};
    } else if (form == Form::kInterleaved) {
      stride = width * sizeof(T);
      offsets = {0, sizeof(T), 2 * sizeof(T)};
    } else {  // Packed records, so that nothing is aligned: a byte, the blanking value, z, x, y.
      stride = 5 + 3 * sizeof(T);
      offsets = {5 + sizeof(T), 5 + 2 * sizeof(T), 5};
    }
    bytes.resize(rows * stride * (form == Form::kPointers ? width : 1));
    for (std::size_t i = 0; i < values.size(); ++i) {
      const auto value = static_cast<T>(values[i]);
      std::memcpy(&bytes[i / width * stride + offsets[i % width]], &value, sizeof value);
    }
    for (std::size_t i = 0; form == Form::kRecordsWithBlankingField && i < iblanks.size(); ++i) {
      std::memcpy(&bytes[i * stride + 1], &iblanks[i], sizeof(int));
    }
  }

  const void* base() const { return bytes.data(); }
  const T* at(std::size_t component) const {
    return reinterpret_cast<const T*>(bytes.data() + offsets[component]);
  }

  Form form;
  std::size_t stride;
  std::array<std::size_t, 3> offsets;
  std::vector<char> bytes;
};

// Calls `update` with the arguments that the form has for one value per row.
template <class T, class Update>
void withValues(const HostArray<T>& a, Update update) {
  if (a.form == Form::kPointers || a.form == Form::kInterleaved) return update(a.at(0), a.stride);
  update(a.base(), a.stride, a.offsets[0]);
}

// The same for three values per row.
template <class T, class Update>
void withTriples(const HostArray<T>& a, Update update) {
  if (a.form == Form::kPointers) return update(a.at(0), a.at(1), a.at(2), a.stride);
  if (a.form == Form::kInterleaved) return update(a.at(0));
  update(a.base(), a.stride, a.offsets[0], a.offsets[1], a.offsets[2]);
}

template <class T>
std::vector<T> withGaps(const std::vector<T>& values) {
  std::vector<T> spread;
  for (const T value : values) spread.insert(spread.end(), {value, T{77}});
  return spread;
}

using Handle = std::shared_ptr<ZQRExtractObject*>;

template <class Object>
Object* as(const Handle& handle) {
  return static_cast<Object*>(*handle);
}

template <class T>
Step polygonStep(const Handle& handle, const Extract& e, const HostArray<T>& a) {
  std::vector<unsigned> sizes;
  std::vector<unsigned> ids;
  for (const auto& polygon : e.polygons) {
    sizes.push_back(static_cast<unsigned>(polygon.size()));
    ids.insert(ids.end(), polygon.begin(), polygon.end());
  }
  const auto n = static_cast<unsigned>(e.points.size() / 3);
  const auto nPolys = static_cast<unsigned>(sizes.size());
  return [=](ZQRLib&) {
    auto* s = as<ZQRPolySurface>(handle);
    const auto [x, y, z] = a.offsets;
    if (a.form == Form::kPointers) {
      s->updateGeometry(n, a.at(0), a.at(1), a.at(2), nPolys, sizes.data(), ids.data(), a.stride);
    } else if (a.form == Form::kInterleaved) {
      s->updateGeometry(n, a.at(0), nPolys, sizes.data(), ids.data());
    } else {
      s->updateGeometry<T>(n, a.base(), a.stride, x, y, z, nPolys, sizes.data(), ids.data());
    }
  };
}

template <class T>
Step meshStep(const Handle& handle, const Extract& e, const HostArray<T>& a) {
  return [=, spread = withGaps(e.iblanks)](ZQRLib&) {
    auto* s = as<ZQRMeshSurface>(handle);
    const auto [i, j, k] = e.dims;
    const auto [x, y, z] = a.offsets;
    if (a.form == Form::kPointers) {
      s->updateGeometry(i, j, k, a.at(0), a.at(1), a.at(2), a.stride, spread.data(), 8);
    } else if (a.form == Form::kInterleaved) {
      s->updateGeometry(i, j, k, a.at(0), e.iblanks.data());
    } else if (a.form == Form::kRecords) {
      s->updateGeometry<T>(i, j, k, a.base(), a.stride, x, y, z, e.iblanks.data());
    } else {
      s->updateGeometry<T>(i, j, k, a.base(), a.stride, x, y, z, true, 1);
    }
  };
}

template <class T>
Step pathStep(const Handle& handle, const Extract& e, const HostArray<T>& a) {
  return [=, spread = withGaps(e.pathLengths)](ZQRLib&) {
    auto* rake = as<ZQRPathObject>(handle);
    const auto n = static_cast<unsigned>(e.pathLengths.size());
    const auto [x, y, z] = a.offsets;
    if (a.form == Form::kPointers) {
      rake->updateGeometry(n, spread.data(), a.at(0), a.at(1), a.at(2), a.stride, 8);
    } else if (a.form == Form::kInterleaved) {
      rake->updateGeometry(n, e.pathLengths.data(), a.at(0));
    } else {
      rake->updateGeometry<T>(n, spread.data(), a.base(), a.stride, x, y, z, 8);
    }
  };
}

template <class T>
Step variableStep(const Handle& handle, const Variable& v, Form form) {
  const HostArray<T> a(form, v.bounds.size() / 2, v.values);
  return [=, name = v.name, family = v.family](ZQRLib&) {
    const auto surface = [&] { return as<ZQRSurfaceObject>(handle); };
    if (name == "Duration") {
      withValues(a, [&](auto... args) { as<ZQRPathObject>(handle)->updateDuration<T>(args...); });
    } else if (name == "N") {
      withTriples(
          a, [&](auto... args) { surface()->template updateSurfaceVertexNormals<T>(args...); });
    } else if (family == kScalar) {
      withValues(a, [&](auto... args) { (*handle)->updateScalar<T>(name, args...); });
    } else if (family == kVector) {
      withTriples(a, [&](auto... args) { surface()->template updateVector<T>(name, args...); });
    } else if (family == kFaceScalar) {
      withValues(a, [&](auto... args) { surface()->template updateFaceScalar<T>(name, args...); });
    } else {
      withTriples(a, [&](auto... args) { surface()->template updateFaceVector<T>(name, args...); });
    }
  };
}

ZQRExtractObject* create(ZQRLib& lib, const Extract& e) {
  switch (e.kind) {
    case kIso: return lib.addIsoSurface(kPressure, 0.5, false);
    case kCoordinate: return lib.addCoordinateSurface(e.description, false);
    case kBoundary: return lib.addUnstructuredBoundarySurface(e.description, false);
    case kComputational: return lib.addComputationalSurface(e.description, false);
    default: return lib.addStreamlineRake("wake");
  }
}

}  // namespace

std::vector<Extract> sampleExtracts(unsigned size) {
  float last = 0;
  const auto numbers = [&](std::size_t count) {
    std::vector<float> values(count);
    for (float& value : values) value = ++last;
    return values;
  };

  const std::pair<Kind, std::string> kinds[] = {{kIso, kPressure + " = 0.5"},
                                                {kComputational, "mesh"},
                                                {kRake, "Rake 1 - wake"},
                                                {kBoundary, "wall"},
                                                {kCoordinate, "plane"}};
  std::vector<Extract> extracts;
  for (const auto& [kind, description] : kinds) {
    Extract e;
    e.kind = kind;
    e.index = static_cast<unsigned>(extracts.size());
    e.description = description;
    e.points = numbers(3 * size);
    if (kind == kRake) {
      for (unsigned left = size, i = 0; left > 0; left -= e.pathLengths[i++]) {
        e.pathLengths.push_back(std::min(left, i * i % 401));
      }
      const std::vector<float> durations = numbers(size);
      e.variables.push_back({kScalar, 21, "Duration", {0, size == 0 ? 0 : last}, durations});
    } else {
      e.variables.push_back({kVector, 600, "velocity", {1, 3, 5, 2, 4, 6}, numbers(3 * size)});
      e.variables.push_back({kVector, 24, "N", {-1, -1, -1, 1, 1, 1}, numbers(3 * size)});
    }
    e.variables.push_back({kScalar, 400, kPressure, {-7, 8}, numbers(size)});

    if (kind == kComputational) {
      const unsigned rows = size % 2 == 0 ? 2 : 1;
      e.dims = {7, rows, size / rows};
      // Too large for a float to hold exactly.
      for (unsigned i = 0; i < size; ++i) e.iblanks.push_back(static_cast<int>(i) - 2000000001);
    } else if (kind != kRake) {
      for (unsigned i = 0; i < size * 2 / 3; ++i) {
        e.polygons.emplace_back();
        for (unsigned k = 0; k < (i + 3) % 6; ++k) e.polygons.back().push_back(~(i * 8 + k));
      }
    }
    if (kind == kBoundary) {
      const std::size_t faces = e.polygons.size();
      e.variables.push_back({kFaceVector, 3000, "shear", {6, 4, 2, 5, 3, 1}, numbers(3 * faces)});
      e.variables.push_back({kFaceScalar, 2000, "heat", {9, 10}, numbers(faces)});
    }
    extracts.push_back(e);
  }
  return extracts;
}

template <class T>
std::vector<Step> sampleSteps(const std::string& path, const std::vector<Extract>& extracts,
                              Form form) {
  std::vector<Step> steps = {
      [](ZQRLib& lib) { lib.addScalarVariable<T>(kPressure, -7, 8); },
      [](ZQRLib& lib) { lib.addVectorVariable<T>("velocity", 1, 2, 3, 4, 5, 6); },
      [](ZQRLib& lib) { lib.addFaceScalarVariable<T>("heat", 9, 10); },
      [](ZQRLib& lib) { lib.addFaceVectorVariable<T>("shear", 6, 5, 4, 3, 2, 1); },
      [](ZQRLib& lib) { lib.addSurfaceVertexNormalsVariable(); },
      [](ZQRLib& lib) { lib.addDurationVariable(); },
      [=](ZQRLib& lib) { lib.openFile(path, T{1}); },
  };
  for (const Extract& e : extracts) {
    const Handle handle = std::make_shared<ZQRExtractObject*>();
    const HostArray<T> points(form, 3, e.points, e.iblanks);
    steps.push_back([=](ZQRLib& lib) { *handle = create(lib, e); });
    steps.push_back([=](ZQRLib&) { (*handle)->beginUpdate(); });
    steps.push_back(e.kind == kRake            ? pathStep(handle, e, points)
                    : e.kind == kComputational ? meshStep(handle, e, points)
                                               : polygonStep(handle, e, points));
    for (const Variable& v : e.variables) steps.push_back(variableStep<T>(handle, v, form));
    steps.push_back([=](ZQRLib&) { (*handle)->endUpdate(); });
  }
  steps.push_back([](ZQRLib& lib) { lib.closeFile(); });
  return steps;
}

template std::vector<Step> sampleSteps<int>(const std::string&, const std::vector<Extract>&, Form);
template std::vector<Step> sampleSteps<float>(const std::string&, const std::vector<Extract>&,
                                              Form);
template std::vector<Step> sampleSteps<double>(const std::string&, const std::vector<Extract>&,
                                               Form);

void run(const std::vector<Step>& steps, ZQRLib& lib) {
  for (const Step& step : steps) step(lib);
}

}  // namespace zqr::test

// Creating and describing the extract objects.

#include <zqr/ZQRLib.h>

#include <zqr/ZQRExtractObject.h>

#include <string_view>
#include <utility>

#include "stream/text_field.h"
#include "writer/operation.h"
#include "writer/strided_view.h"
#include "writer/text.h"

using namespace zqr::detail;

namespace {

// An empty description is replaced by the kind of the object, so the object still gets a readable
// label.
std::string orDefault(const std::string& description, const char* kind) {
  return description.empty() ? kind : description;
}

// Uses the enumerator's value as an index into `letters`: value 1 in "IJK" gives "J". A value past
// the end gives an empty string, and so does a negative one, which the cast turns into a huge
// index.
template <class Plane>
std::string letterOf(Plane plane, std::string_view letters) {
  const auto index = static_cast<std::size_t>(plane);
  return index < letters.size() ? std::string(1, letters[index]) : "";
}

}  // namespace

// The library owns the object through extractObjects_, and the caller gets a borrowed pointer that
// must not be deleted. closeFile() ends by calling deleteExtractObjects_(), so do not keep the
// pointer beyond that.
template <class Object, class... Arguments>
Object* ZQRLib::addExtractObject_(const std::string& description, Arguments... arguments) {
  const unsigned int index = numExtracts_++;
  // Owned from the first moment, so an exception from setting the description or growing the list
  // frees the object.
  std::unique_ptr<Object> object(new Object(this, index, arguments...));
  object->setExtractDescription(description);
  // Taken before the move, after which `object` is null.
  Object* borrowed = object.get();
  extractObjects_.push_back(std::move(object));
  return borrowed;
}

// ---- From a description ----

ZQRIsoSurface* ZQRLib::addIsoSurface(const std::string& description, bool integrationNormals) {
  return addExtractObject_<ZQRIsoSurface>(orDefault(description, "Iso-Surface"),
                                          integrationNormals);
}

ZQRCoordinateSurface* ZQRLib::addCoordinateSurface(const std::string& description,
                                                   bool integrationNormals) {
  return addExtractObject_<ZQRCoordinateSurface>(orDefault(description, "Coordinate Surface"),
                                                 integrationNormals);
}

ZQRComputationalSurface* ZQRLib::addComputationalSurface(const std::string& description,
                                                         bool integrationNormals) {
  return addExtractObject_<ZQRComputationalSurface>(orDefault(description, "Computational Surface"),
                                                    integrationNormals);
}

ZQRUnstructuredBoundarySurface* ZQRLib::addUnstructuredBoundarySurface(
    const std::string& description, bool integrationNormals) {
  return addExtractObject_<ZQRUnstructuredBoundarySurface>(
      orDefault(description, "Unstructured Boundary Surface"), integrationNormals);
}

// ---- From what the description is made of ----

template <class T>
ZQRIsoSurface* ZQRLib::addIsoSurface(const std::string& varName, T isoValue,
                                     bool integrationNormals) {
  return addIsoSurface(concat(varName, " = ", isoValue), integrationNormals);
}

template <class T>
ZQRCoordinateSurface* ZQRLib::addCoordinateSurface(zqr::CoordinatePlane plane, T value,
                                                   bool integrationNormals) {
  return addCoordinateSurface(concat(planeToString_(plane), " = ", value), integrationNormals);
}

template <class T>
ZQRComputationalSurface* ZQRLib::addComputationalSurface(int grid, zqr::ComputationalPlane plane,
                                                         T value, bool integrationNormals) {
  // Grid 2 with the plane of value 1 gives "Grid 2, J=" followed by the value. Here the equals
  // sign has no spaces around it, unlike in the coordinate surfaces.
  return addComputationalSurface(concat("Grid ", grid, ", ", planeToString_(plane), "=", value),
                                 integrationNormals);
}

ZQRUnstructuredBoundarySurface* ZQRLib::addUnstructuredBoundarySurface(
    std::vector<std::string> names, bool integrationNormals) {
  // `names` is the function's own copy, so its first element can be moved from. An empty list
  // gives an empty description, which the overload called below replaces by its default.
  std::string description = names.empty() ? "" : std::move(names.front());
  for (std::size_t i = 1; i < names.size(); ++i) {
    description += ", " + names[i];
    // Checked after appending, so the result may be longer than kShortField. The names left out
    // could only have changed the text beyond that length.
    if (description.size() > kShortField) break;
  }
  return addUnstructuredBoundarySurface(description, integrationNormals);
}

ZQRStreamlines* ZQRLib::addStreamlineRake(const std::string& name) {
  return asOperation("addStreamlineRake", [&] {
    // Registering the duration is refused once encryption has started. If the host has not added
    // it, the first rake must therefore be created before that point; later rakes find it present
    // and skip this step.
    if (!durationAdded_) addDurationVariable();
    std::string description = concat("Rake ", ++numRakes_);
    // Reading index 0 is valid even for an empty std::string and yields the null character. The
    // name "tip" on the third rake gives "Rake 3 - tip", and an empty name gives just "Rake 3".
    if (name[0] != '\0') description += " - " + name;
    return addExtractObject_<ZQRStreamlines>(description);
  });
}

// The letters must follow the numeric values of the enumerators, here and for the computational
// planes below.
std::string ZQRLib::planeToString_(zqr::CoordinatePlane plane) { return letterOf(plane, "XYZRT"); }

std::string ZQRLib::planeToString_(zqr::ComputationalPlane plane) { return letterOf(plane, "IJK"); }

#define ZQR_INSTANTIATE(T)                                                                        \
  template ZQRIsoSurface* ZQRLib::addIsoSurface(const std::string&, T, bool);                     \
  template ZQRCoordinateSurface* ZQRLib::addCoordinateSurface(zqr::CoordinatePlane, T, bool);     \
  template ZQRComputationalSurface* ZQRLib::addComputationalSurface(int, zqr::ComputationalPlane, \
                                                                    T, bool);
ZQR_FOR_EACH_ELEMENT_TYPE(ZQR_INSTANTIATE)

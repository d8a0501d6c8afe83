// A host that means to export properly, but now and then skips a call or makes a random one, and
// carries on whatever happens.

#include <map>
#include <optional>
#include <random>
#include <utility>

#include "support/fixtures.h"

namespace zqr::test {
namespace {

// Room for four points or vectors. The largest geometry has three points, so no call reads past
// the ninth value.
constexpr std::array<float, 12> kData = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr unsigned kIds[] = {2, 1, 0};
const std::string kNames[] = {"p", "v", "a", "b", "P", "X", "Time"};

// The order matters: attempt() sends whatever comes before kBegin to the writer and the rest to an
// object, and kCallCount must stay last because it bounds the random choice of a call.
enum Call {
  // On the writer.
  kRegister,
  kOpen,
  kOpenImpossible,
  kCreate,
  kClose,
  kTitle,
  kRemoveScalars,
  kRemoveFaces,
  kClear,
  // On an object.
  kBegin,
  kGeometry,
  kUpdateScalar,
  kUpdateVector,
  kUpdateNormals,
  kUpdateFaceScalar,
  kUpdateFaceVector,
  kUpdateDuration,
  kEnd,
  kDelay,
  kCallCount
};

// Drives one writer and keeps a model of what the open file must hold. A call enters the model
// only after it has returned without an error, and keepFile() compares the model with the decoded
// file.
class CarelessHost {
 public:
  // The seed decides every choice, so a failing seed can be run again with the same calls.
  explicit CarelessHost(unsigned seed) : random_(seed) {}

  void exportOneFile() {
    // Closing an empty file releases an object that an earlier error has left current. Without
    // that, each later beginUpdate() would be refused. Half of the exports omit it.
    if (below(2) == 0) mean(kOpen), mean(kClose);  // The way to go on after an error.
    mean(kOpen);
    mean(kRegister);
    const std::size_t first = objects_.size();
    for (unsigned n = 1 + below(3); n > 0; --n) mean(kCreate);
    // Starts at the objects made by this export, since older ones stay in the list after an error.
    // The size is read anew each time because a stray call can add objects or clear the list.
    for (std::size_t i = first; i < objects_.size(); ++i) {
      const int kind = objects_[i].kind;
      mean(kBegin, i);
      mean(kGeometry, i);
      mean(kUpdateScalar, i, "p");
      mean(kind == kRake ? kUpdateDuration : kUpdateVector, i, "v");
      if (kind != kRake) mean(kUpdateNormals, i);
      if (kind == kBoundary) mean(kUpdateFaceScalar, i, "a"), mean(kUpdateFaceVector, i, "b");
      mean(kEnd, i);
    }
    mean(kClose);
  }

  // Destroys the writer and checks all that is left. Returns the number of extracts on the disk.
  std::size_t finish() {
    lib_.reset();
    // A writer destroyed between updates finishes its open file, so that file is checked like a
    // closed one. In mid-update the file must vanish, and it stays out of the expected names.
    if (!path_.empty() && !updating_) keepFile();
    Files names;
    for (const auto& [name, bytes] : finished_) {
      names.insert(name);
      // Comparing the bytes shows that no later call has touched a file once it was finished.
      EXPECT_TRUE(readFile(name) == bytes) << name;
    }
    EXPECT_EQ(files(), names);
    return kept_;
  }

 private:
  struct Object {
    ZQRExtractObject* pointer;
    int kind;
  };

  unsigned below(std::size_t n) { return static_cast<unsigned>(random_() % n); }

  // Makes a stray call first with a chance of 1 in 40, perhaps several in a row, and leaves out
  // the intended call with a chance of 1 in 80.
  void mean(Call call, std::size_t object = 0, const std::string& name = "") {
    while (below(40) == 0) {
      const auto stray = static_cast<Call>(below(kCallCount));
      // Can be one past the last object, in which case attempt() drops an object call. The added 1
      // also keeps below() from dividing by zero when there are no objects.
      const unsigned target = below(objects_.size() + 1);
      attempt(stray, target, kNames[below(std::size(kNames))]);
    }
    if (below(80) != 0) attempt(call, object, name);
  }

  void attempt(Call call, std::size_t object, const std::string& name) {
    try {
      if (call < kBegin) callWriter(call);
      if (call >= kBegin && object < objects_.size()) callObject(call, object, name);
    } catch (const ZQRLibErr&) {
      // A failed open does not change which file the model takes to be open. Any other error must
      // have removed the open file at once.
      if (path_.empty() || call == kOpen || call == kOpenImpossible) return;
      EXPECT_FALSE(std::filesystem::exists(path_)) << "call " << call;
      path_.clear();
    }
  }

  void callWriter(Call call) {
    switch (call) {
      case kRegister:
        lib_->addScalarVariable("p");
        lib_->addVectorVariable("v");
        lib_->addFaceScalarVariable("a");
        lib_->addFaceVectorVariable("b");
        lib_->addSurfaceVertexNormalsVariable();
        break;
      case kOpen:
        // The number goes up even if openFile() throws, so a name is not used twice by one host.
        // The model is reset only after a successful open.
        lib_->openFile("f", ++fileCount_, 0.0);
        path_ = "f_" + std::to_string(fileCount_) + ".zqr";
        given_.clear();
        updating_ = false;
        break;
      case kOpenImpossible: return lib_->openFile("no/such");
      case kCreate:
        switch (below(4)) {
          case 0: return objects_.push_back({lib_->addIsoSurface("d", false), kIso});
          case 1:
            return objects_.push_back(
                {lib_->addUnstructuredBoundarySurface("d", false), kBoundary});
          case 2:
            return objects_.push_back({lib_->addComputationalSurface("d", false), kComputational});
          default: objects_.push_back({lib_->addStreamlineRake(""), kRake});
        }
        // Only a rake gets here, as the other kinds return above. It replaces the numbered "Rake
        // 1" style of description, so that callObject() can expect "d" for every kind.
        return objects_.back().pointer->setExtractDescription("d");
      case kClose:
        lib_->closeFile();
        if (path_.empty()) return;
        keepFile();
        return objects_.clear();
      case kTitle: return lib_->setTitle("t");
      case kRemoveScalars: return lib_->removeAllScalarVariables();
      case kRemoveFaces: return lib_->removeAllFaceScalarVariables();
      default: return lib_->clearAllVariables();
    }
  }

  void callObject(Call call, std::size_t index, const std::string& name) {
    ZQRExtractObject* object = objects_[index].pointer;
    // A cast gives null for a kind that lacks the call. The call is then neither made nor noted.
    auto* surface = dynamic_cast<ZQRSurfaceObject*>(object);
    auto* rake = dynamic_cast<ZQRPathObject*>(object);
    const float* data = kData.data();
    switch (call) {
      case kBegin:
        object->beginUpdate();
        given_.emplace_back();
        given_.back().kind = objects_[index].kind;
        // The position in objects_ serves as the expected index, which works because both start
        // again from 0 after a successful close.
        given_.back().index = static_cast<unsigned>(index);
        given_.back().description = "d";
        updating_ = true;
        break;
      case kGeometry: return giveGeometry(object);
      case kUpdateScalar: return note(object->updateScalar(name, data, 4), kScalar, name);
      case kUpdateVector:
        if (surface) note(surface->updateVector(name, data), kVector, name);
        break;
      case kUpdateNormals:
        if (surface) note(surface->updateSurfaceVertexNormals(data), kVector, "N");
        break;
      case kUpdateFaceScalar:
        if (surface) note(surface->updateFaceScalar(name, data, 4), kFaceScalar, name);
        break;
      case kUpdateFaceVector:
        if (surface) note(surface->updateFaceVector(name, data), kFaceVector, name);
        break;
      case kUpdateDuration:
        // Notes the duration under its built-in name, whatever name was passed in, and only if the
        // call has not thrown.
        if (rake) rake->updateDuration(data, 4), note(0, kScalar, "Duration");
        break;
      case kEnd:
        object->endUpdate();
        updating_ = false;
        break;
      default: object->setDelayedWriteMode(true);
    }
  }

  // Gives 0 to 3 points as a single polygon, a 1 x 1 x n mesh or a single path. The model is
  // updated after the library has accepted the call.
  void giveGeometry(ZQRExtractObject* object) {
    const unsigned n = below(4);
    if (auto* poly = dynamic_cast<ZQRPolySurface*>(object)) {
      poly->updateGeometry(n, kData.data(), 1, &n, kIds);
      given_.back().polygons = {{kIds, kIds + n}};
    } else if (auto* mesh = dynamic_cast<ZQRMeshSurface*>(object)) {
      mesh->updateGeometry(1, 1, n, kData.data(), nullptr);
      given_.back().dims = {1, 1, n};
    } else {
      dynamic_cast<ZQRPathObject&>(*object).updateGeometry(1, &n, kData.data());
      given_.back().pathLengths = {n};
    }
    given_.back().points.assign(kData.begin(), kData.begin() + 3 * n);
  }

  void note(int skipped, Family family, const std::string& name) {
    if (skipped != 0) return;
    // Face data has one row, for the single polygon, and other data one row per point. With two
    // points a vector takes 6 values and a face vector 3. The test relies on the face families
    // coming last in Family.
    const std::size_t rows = family >= kFaceScalar ? 1 : given_.back().points.size() / 3;
    const std::size_t count = family == kVector || family == kFaceVector ? 3 * rows : rows;
    given_.back().variables.push_back({family, 0, name, {}, {kData.data(), kData.data() + count}});
  }

  // The library has called the open file whole, so it must hold just what was given.
  void keepFile() {
    std::vector<Extract> written = decodeFile(path_).extracts;
    for (Extract& extract : written) {
      // The model does not predict numbers or bounds, so they are blanked before the comparison.
      for (Variable& variable : extract.variables) variable.fnum = 0, variable.bounds.clear();
    }
    EXPECT_EQ(written, given_);
    kept_ += written.size();
    finished_[path_] = readFile(path_);
    path_.clear();
  }

  std::mt19937 random_;
  // Optional, so that finish() can destroy the writer and still use the rest of the host.
  std::optional<ZQRLib> lib_{std::in_place};
  std::vector<Object> objects_;
  int fileCount_ = 0;
  std::string path_;  // Of the open file.
  // One entry for each update begun in the open file. The last one belongs to the latest update.
  std::vector<Extract> given_;
  bool updating_ = false;
  std::map<std::string, std::string> finished_;
  std::size_t kept_ = 0;
};

class RandomCalls : public InScratchDirectory {};

TEST_F(RandomCalls, LeaveOnlyFilesThatHoldWhatWasGiven) {
  const CapturedOutput warnings;
  constexpr unsigned kSeeds = 500;
  std::size_t extracts = 0;
  for (unsigned seed = 0; seed < kSeeds && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    CarelessHost host(seed);
    // The six files share one writer, so registered variables and the effects of errors carry over
    // from one to the next.
    for (int i = 0; i < 6; ++i) host.exportOneFile();
    extracts += host.finish();
    // Each host counts its files from 1 again, so leftovers would be mistaken for its own.
    for (const std::string& file : files()) std::filesystem::remove(file);
  }
  EXPECT_GT(extracts, kSeeds) << "too few exports succeed for this test to mean much";
}

}  // namespace
}  // namespace zqr::test

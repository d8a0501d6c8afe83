// Times whole exports against the limit: OpenSSL's RC4 and write(), over as many bytes.
//
// Each iteration runs the export and then the limit, so that both meet the same machine.
// The counter "share" is the median of limit time / export time; 1 would be perfect.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <unistd.h>
#include <zqr/zqr.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Registered once for each ZQRLib in compareWithLimit(), then written in this order by
// updateScalars(). The length also sizes the value arrays, so a name added here needs no other
// change.
const std::vector<std::string> kScalars = {"p", "T", "rho", "Mach", "Cp"};

// The process id keeps concurrent runs apart. Within one process each call gives the same path, so
// whoever writes there must remove the file before the next use.
fs::path scratchFile() {
  return fs::temp_directory_path() / ("zqr-benchmark-" + std::to_string(getpid()) + ".zqr");
}

void require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

template <class Work>
double secondsFor(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so the caller's order survives the sort. The vector must not be empty. An even
// count yields the upper of the two middle values: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void encipherAndWrite(const fs::path& path, std::size_t bytes) {
  // RC4 lives in OpenSSL's legacy provider, which has to be loaded before the cipher is
  // initialised. Being static, it loads on the first call only; the last argument keeps the
  // default provider available as a fallback.
  static const OSSL_PROVIDER* const legacy = OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
  static const std::array<unsigned char, 65536> plain{};
  static std::array<unsigned char, plain.size()> enciphered;
  // Five bytes are the 40 bits that EVP_rc4_40() takes.
  const std::array<unsigned char, 5> key = {1, 2, 3, 4, 5};

  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                               EVP_CIPHER_CTX_free);
  require(
      legacy != nullptr && EVP_EncryptInit(cipher.get(), EVP_rc4_40(), key.data(), nullptr) == 1,
      "RC4 is not available");
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  // Works in pieces of at most 65536 bytes: 150000 bytes go out as 65536, 65536 and 18928.
  while (bytes > 0) {
    const std::size_t piece = std::min(bytes, plain.size());
    int length = static_cast<int>(piece);
    EVP_EncryptUpdate(cipher.get(), enciphered.data(), &length, plain.data(), length);
    // A short write counts as a failure. So does a failed open(), since write() on descriptor -1
    // returns -1.
    require(write(file, enciphered.data(), piece) == length, "cannot write");
    bytes -= piece;
  }
  close(file);
}

// `update` creates and updates one object, in a file that is open.
template <class Update>
void compareWithLimit(benchmark::State& state, ZQRLib& lib, const Update& update) {
  // Variables must be registered before the first update of a file, and each caller passes a fresh
  // ZQRLib, so once before the loop is enough.
  lib.addScalarVariables(kScalars);
  const fs::path path = scratchFile();
  std::vector<double> shares;
  std::vector<double> limitRates;
  std::size_t bytes = 0;
  while (state.KeepRunning()) {
    // Opening and closing are timed too, so the share covers the whole export and not just the
    // updates.
    const double exportTime = secondsFor([&] {
      lib.openFile(path);
      update();
      lib.closeFile();
    });
    // Read only after closeFile(), when the size is final, and outside both timed sections.
    bytes = fs::file_size(path);
    // The limit then has to create its file as the export did, instead of truncating an existing
    // one.
    fs::remove(path);
    const double limitTime = secondsFor([&] { encipherAndWrite(path, bytes); });
    fs::remove(path);

    // Only the export counts as the iteration's time; the limit run shows up in the counters
    // alone.
    state.SetIterationTime(exportTime);
    // An export of 25 ms against a limit of 20 ms gives 0.8.
    shares.push_back(limitTime / exportTime);
    limitRates.push_back(static_cast<double>(bytes) / limitTime);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["limit_MB/s"] = median(limitRates) / 1e6;
  state.counters["share"] = median(shares);
}

// Yields 0.1, 1.1, 2.1 and so on, one step of 1 per element.
std::vector<double> numbers(std::size_t count) {
  std::vector<double> values(count);
  std::iota(values.begin(), values.end(), 0.1);
  return values;
}

// `values` holds one array after the other, so that no scalar finds another's in the cache.
void updateScalars(ZQRExtractObject& object, const std::vector<double>& values) {
  // With 5,000,000 values and five names, each scalar gets 1,000,000 points, and the third starts
  // at index 2,000,000.
  const std::size_t points = values.size() / kScalars.size();
  for (std::size_t i = 0; i < kScalars.size(); ++i) {
    object.updateScalar(kScalars[i], &values[i * points], sizeof(double));
  }
}

void surface(benchmark::State& state) {
  const auto points = static_cast<unsigned>(state.range(0));
  const std::size_t n = points;
  const std::vector<double> xyz = numbers(3 * n);
  const std::vector<double> velocity = numbers(3 * n);
  const std::vector<double> normals = numbers(3 * n);
  const std::vector<double> scalars = numbers(kScalars.size() * n);
  // Two triangles per point, about the ratio in a large closed triangle mesh. One million points
  // thus bring two million polygons and six million ids.
  const std::vector<unsigned> sizes(2 * n, 3);
  std::vector<unsigned> ids(3 * sizes.size());
  std::iota(ids.begin(), ids.end(), 0);

  ZQRLib lib;
  // Every variable registered here must also be given in the update below, or endUpdate() throws.
  lib.addVectorVariable("velocity");
  lib.addSurfaceVertexNormalsVariable();
  compareWithLimit(state, lib, [&] {
    ZQRIsoSurface& object = *lib.addIsoSurface("", false);
    object.beginUpdate();
    object.updateGeometry(points, xyz.data(), 2 * points, sizes.data(), ids.data());
    updateScalars(object, scalars);
    object.updateVector("velocity", velocity.data());
    object.updateSurfaceVertexNormals(normals.data());
    object.endUpdate();
  });
}

void mesh(benchmark::State& state) {
  struct Node {
    double x, y, z;
    int iblank;
  };
  // Three doubles and an int take 28 bytes, padded to 32 for alignment. The export strides over
  // that padding, so a change of layout would change what is measured.
  static_assert(sizeof(Node) == 32);
  constexpr unsigned kSide = 1000;
  const std::vector<Node> nodes(std::size_t{kSide} * kSide, {0.1, 0.2, 0.3, 1});
  const std::vector<double> scalars = numbers(kScalars.size() * nodes.size());

  ZQRLib lib;
  compareWithLimit(state, lib, [&] {
    ZQRComputationalSurface& object = *lib.addComputationalSurface("", false);
    object.beginUpdate();
    // The record form cannot deduce the field type, hence the explicit double. The blanking value
    // is read from each node as well, through the last offset.
    object.updateGeometry<double>(1, kSide, kSide, nodes.data(), sizeof(Node), offsetof(Node, x),
                                  offsetof(Node, y), offsetof(Node, z), true,
                                  offsetof(Node, iblank));
    updateScalars(object, scalars);
    object.endUpdate();
  });
}

void rake(benchmark::State& state) {
  constexpr unsigned kPaths = 50'000;
  constexpr unsigned kLength = 20;
  // 50,000 paths of 20 points make 1,000,000 points, as many as in the other two large exports.
  constexpr std::size_t n = std::size_t{kPaths} * kLength;
  const std::vector<unsigned> lengths(kPaths, kLength);
  const std::vector<double> xyz = numbers(3 * n);
  const std::vector<double> scalars = numbers(kScalars.size() * n);
  const std::vector<double> durations = numbers(n);

  ZQRLib lib;
  compareWithLimit(state, lib, [&] {
    ZQRStreamlines& object = *lib.addStreamlineRake("");
    object.beginUpdate();
    object.updateGeometry(kPaths, lengths.data(), xyz.data());
    updateScalars(object, scalars);
    object.updateDuration(durations.data(), sizeof(double));
    object.endUpdate();
  });
}

// What a file costs before its first point.
void emptyFile(benchmark::State& state) {
  const fs::path directory = scratchFile().replace_extension();
  fs::create_directory(directory);
  ZQRLib lib;
  // A new index for each iteration; the files stay until the directory is removed after the loop,
  // so deleting them is not part of the loop.
  for (int index = 0; state.KeepRunning(); ++index) {
    lib.openFile(directory / "step", index, 0.0);
    lib.closeFile();
  }
  fs::remove_all(directory);
}

BENCHMARK(surface)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(mesh)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(rake)->UseManualTime()->Unit(benchmark::kMillisecond);
// The fixed count bounds how many files pile up in the directory. Real time includes waiting for
// the file system, which CPU time would miss.
BENCHMARK(emptyFile)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

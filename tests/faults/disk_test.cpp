// The disk fills up at every point of an export.

#include <algorithm>

#include "support/fixtures.h"
#include "support/sample.h"

namespace zqr::test {
namespace {

// Offers two views of the same fault: sweep() checks what is left on disk and whether an error is
// raised, while messagesInOrder() checks which record gets the blame.
class DiskFault : public InScratchDirectory {
 protected:
  // Exports the sample of `size` points to a disk that fails at every `stride`th byte, and at
  // each of the last few.
  static void sweep(unsigned size, std::size_t stride, FullDisk::Duration duration) {
    const std::vector<Extract> extracts = sampleExtracts(size);
    // This file serves twice: its length tells how many bytes a whole export needs, and its
    // presence shows whether a failing export disturbs its neighbours.
    const std::string earlier = exportWhole("earlier.zqr", extracts);
    const std::vector<Step> steps = sampleSteps("out", extracts);

    // The limits move by `stride` up to here, then by single bytes. With a file of 1000 bytes and
    // a stride of 3 they run 0, 3, ... 990, 992, 993, ... 1000. The file must be at least 8 bytes
    // long, or this unsigned subtraction wraps.
    const std::size_t tail = earlier.size() - 8;
    // The bound is inclusive, so the last pass has room for the whole file and must succeed.
    for (std::size_t limit = 0; limit <= earlier.size();
         limit = limit < tail ? std::min(limit + stride, tail) : limit + 1) {
      SCOPED_TRACE(limit);
      // Declared outside the lambda, so it outlives the faulty disk and is still alive when
      // files() is checked. The damaged file must be gone before the destructor runs.
      ZQRLib lib;
      const Error raised = errorFrom([&] {
        const FullDisk disk(limit, duration);
        run(steps, lib);
      });
      if (limit < earlier.size()) {
        // One byte short is enough to require an error, also when the disk recovers after a single
        // write.
        ASSERT_EQ(raised.kind, typeid(ZQRLibErr).name());
        ASSERT_EQ(files(), Files{"earlier.zqr"});
      } else {
        ASSERT_EQ(raised, Error{});
        // Contents are compared after decoding, as each export draws a fresh random key and its
        // bytes differ from those of `earlier`.
        ASSERT_EQ(decodeFile("out.zqr").extracts, extracts);
      }
    }
    // Compared as a plain condition, so that a mismatch does not print two binary files.
    EXPECT_TRUE(readFile("earlier.zqr") == earlier);
  }

  static std::string exportWhole(const std::string& path, const std::vector<Extract>& extracts) {
    ZQRLib lib;
    run(sampleSteps(path, extracts), lib);
    // The library is still alive when the file is read, so the steps themselves must have closed
    // it.
    return readFile(path);
  }

  // The messages that `exportAll` fails with as the disk's end moves through the file. The file is
  // unbuffered, so that each write meets the disk itself.
  static std::vector<std::string> messagesInOrder(const Step& exportAll) {
    std::vector<std::string> messages;
    // A write of four bytes or more always contains a multiple of four, so no such write slips
    // between two limits: one covering bytes 10 to 13 fails at limit 12. The loop ends at the
    // first limit that raises no error.
    for (std::size_t limit = 0;; limit += 4) {
      ZQRLib lib;
      lib.openFile("out");
      // A stream's buffering may be changed only before its first transfer, hence directly after
      // openFile().
      std::setvbuf(lib.extractsExportFILE(), nullptr, _IONBF, 0);
      const Error raised = errorFrom([&] {
        const FullDisk disk(limit, FullDisk::kForGood);
        exportAll(lib);
      });
      if (raised == Error{}) return messages;
      // Only neighbouring repeats are merged. A message that returns after a different one is
      // listed again, as "Sentinel" is in the expected list.
      if (messages.empty() || messages.back() != raised.message) messages.push_back(raised.message);
    }
  }
};

TEST_F(DiskFault, ForGoodInASmallFile) { sweep(3, 3, FullDisk::kForGood); }
TEST_F(DiskFault, ForOneWriteInASmallFile) { sweep(3, 3, FullDisk::kForOneWrite); }
// The stride is odd, so successive limits fall at different offsets within a buffer whose size is
// a power of two.
TEST_F(DiskFault, ForGoodInAFileOfSeveralBuffers) { sweep(1000, 797, FullDisk::kForGood); }
TEST_F(DiskFault, ForOneWriteInAFileOfSeveralBuffers) { sweep(1000, 797, FullDisk::kForOneWrite); }

TEST_F(DiskFault, IsReportedWithTheRecordThatMetIt) {
  const std::string plain = "Failure writing ";
  const std::string body = "Failure writing (encrypted) ";
  // Messages are compared in full, so the wording here has to match the library's letter for
  // letter.
  const auto header = [](const std::string& code, const std::string& name) {
    return "Failure writing (encrpyted) EXTRACT_" + code + " header for '" + name + "'.\n";
  };
  const std::string scalars = "Failure exporting scalar values";
  const std::string vectors = "Failure exporting vector values";
  using Messages = std::vector<std::string>;
  // The first five records come before the encryption starts, and the rest of the list goes
  // through the cipher.
  const Messages base = {plain + "Magic",
                         plain + "ZQR identifier",
                         plain + "Version Information",
                         plain + "User ID and Time stamp",
                         plain + "Solution Time",
                         "Failure to encrypt file",
                         body + "Dataset Files",
                         body + "Title",
                         body + "Notes",
                         body + "Sentinel",
                         body + "Basic Parameters",
                         body + "View",
                         body + "Sentinel"};
  const Messages start = {body + "Extract Object Header", body + "Extract Object Description",
                          body + "empty Attributes header"};
  const Messages nodes = {body + "EXTRACT_NODES header", plain + "Node (XYZ) values"};
  const Messages marker = {body + "EXTRACT_VARS header"};
  const Messages end = {body + "Extract Object End"};

  // One point or one vector needs three floats, so this array feeds every update below. The stride
  // of 0 lets all 400 path points read the same three.
  static const float data[3] = {};
  static const int blank = 1;
  // The ids are all zero, so each corner of the one polygon refers to the surface's single node.
  static const std::vector<unsigned> ids(1100);  // With its count, more than a block.
  const unsigned size = 1100;
  const unsigned length = 400;
  const auto exportAll = [&](ZQRLib& lib) {
    // The rake is added first but updated last, and its records are expected last: the file
    // follows the order of the updates.
    auto* rake = lib.addStreamlineRake("");
    lib.addVectorVariable("v");
    lib.addFaceScalarVariable("a");
    lib.addFaceVectorVariable("b");
    auto* wall = lib.addUnstructuredBoundarySurface("", false);
    wall->beginUpdate();
    wall->updateGeometry(1, data, 1, &size, ids.data());
    wall->updateVector("v", data);
    wall->updateFaceScalar("a", data, 0);
    wall->updateFaceVector("b", data);
    wall->endUpdate();
    // One mesh is given blanking values and the other none, to reach both the "iblank values" and
    // the "empty IBLANKS header" records. The cast gives the list a single element type.
    for (const int* iblanks : {&blank, static_cast<const int*>(nullptr)}) {
      auto* mesh = lib.addComputationalSurface("", false);
      mesh->beginUpdate();
      mesh->updateGeometry(1, 1, 1, data, iblanks);
      mesh->updateVector("v", data);
      mesh->endUpdate();
    }
    rake->beginUpdate();
    rake->updateGeometry(1, &length, data, data, data, 0, 0);
    rake->updateDuration(data, 0);
    rake->endUpdate();
    // Closing belongs to the export, so that a failure of the last bytes is met while the disk is
    // still full.
    lib.closeFile();
  };

  Messages expected;
  // clang-format off
  for (const Messages& group : std::vector<Messages>{
           base,
           start, {body + "poly information"}, nodes,
           {body + "polyList header", body + "polyList number of vertices",
            body + "polylist vertex ids"}, marker,
           {header("VECTOR", "v"), vectors, header("BNDRY_SCALAR", "a"), scalars,
            header("BNDRY_VECTOR", "b"), vectors}, end,
           start, {body + "mesh information"}, nodes, {body + "iblank values"}, marker,
           {header("VECTOR", "v"), vectors}, end,
           start, {body + "mesh information"}, nodes, {body + "empty IBLANKS header"}, marker,
           {header("VECTOR", "v"), vectors}, end,
           start, {body + "EXTRACT_LINE_LIST header", plain + "Line List (XYZ) values"}, marker,
           {header("SCALAR", "Duration"), scalars}, end,
           {"The file \"out.zqr\" failed to close."}}) {
    // clang-format on
    expected.insert(expected.end(), group.begin(), group.end());
  }
  // Equality of the whole lists also catches a record that is missing, added or out of order.
  EXPECT_EQ(messagesInOrder(exportAll), expected);
}

}  // namespace
}  // namespace zqr::test

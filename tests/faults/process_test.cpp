// What depends on how a process starts and ends. Each case runs in a new process.

#include <cstdlib>

#include "support/fixtures.h"

namespace zqr::test {
namespace {

class Process : public InScratchDirectory {
 protected:
  // The scenario is pasted into a shell command, so it may redirect output as well as pass
  // arguments. The quotes keep a host path with spaces in one piece.
  static bool runs(const std::string& scenario) {
    return std::system(("'" ZQR_SHORT_LIVED_HOST "' " + scenario).c_str()) == 0;
  }
};

TEST_F(Process, StaticWriterFinishesItsFileAtExit) {
  ASSERT_TRUE(runs("static opened"));
  EXPECT_EQ(decodeFile("out.zqr").extracts.size(), 0u);
  ASSERT_TRUE(runs("static exported"));
  EXPECT_EQ(decodeFile("out.zqr").extracts.size(), 1u);
  // This run opens the out.zqr that the run before left behind and exits in mid-update, so neither
  // the new file nor the older one may remain.
  ASSERT_TRUE(runs("static updating"));
  EXPECT_EQ(files(), Files{});
}

TEST_F(Process, WriterThatOutlivesOpenSslLeavesNoDamagedFile) {
  ASSERT_TRUE(runs("late exported"));
  EXPECT_EQ(decodeFile("out.zqr").extracts.size(), 1u);
  for (const std::string progress : {"opened", "updating"}) {
    ASSERT_TRUE(runs("late " + progress));
    EXPECT_TRUE(files().empty() || decodeFile("out.zqr").extracts.empty()) << progress;
  }
}

TEST_F(Process, FailsToEncryptForAsLongAsTheLegacyProviderIsMissing) {
  ASSERT_TRUE(runs("static exported . > report"));
  EXPECT_EQ(readFile("report"),
            "An error has occurred in ZQRIsoSurface::beginUpdate(): \nFailure to encrypt file\n");
  // The shell makes the report. There is no first.zqr because the failed attempt removes it, while
  // the second attempt in the same process succeeds.
  EXPECT_EQ(files(), (Files{"report", "out.zqr"}));
  EXPECT_EQ(decodeFile("out.zqr").extracts.size(), 1u);
}

}  // namespace
}  // namespace zqr::test

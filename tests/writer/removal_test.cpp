// The clean-up removes the file that openFile() created and no other, whatever has happened to the
// directories around it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/fixtures.h"

namespace zqr::test {
namespace {

namespace fs = std::filesystem;

// Follows a file wherever it is moved.
class Watched {
 public:
  // The check makes a wrong path fail here instead of letting exists() report a missing file
  // later.
  explicit Watched(const char* path) : descriptor_(open(path, O_RDONLY)) {
    EXPECT_NE(descriptor_, -1) << path;
  }
  Watched(const Watched&) = delete;
  ~Watched() { close(descriptor_); }

  // Asks the inode, not the name: a rename leaves the link count at 1, while removal takes it to 0
  // even though the open descriptor keeps the inode alive.
  bool exists() const {
    struct stat status {};
    return fstat(descriptor_, &status) == 0 && status.st_nlink > 0;
  }

 private:
  int descriptor_;
};

// The path is relative, so successive calls nest.
void enterNew(const std::string& directory) {
  fs::create_directory(directory);
  fs::current_path(directory);
}

// With a PATH_MAX of 4096 the lengths run 0, 200 ... 4000, which makes 21 levels of 201
// characters, 4221 in all. Each step passes a single name, so no call here needs the long path.
void descendBeyondPathMax() {
  for (int length = 0; length <= PATH_MAX; length += 200) enterNew(std::string(200, 'd'));
}

// Permissions do not bind root, who therefore works as nobody from here on.
void restrictAccess(const char* directory, mode_t mode) {
  // Has to precede seteuid(), since only the owner or root may change modes. It lets nobody create
  // and remove files here; when the directory is "." the next line narrows it again.
  fs::permissions(".", fs::perms::all);
  ASSERT_EQ(chmod(directory, mode), 0);
  // The skip returns from this function only, so the test body has to ask IsSkipped() itself.
  if (geteuid() == 0 && seteuid(65534) != 0) GTEST_SKIP() << "root is the only user";
}

// The order matters, as job must give up its name before next can take it. Afterwards the process
// stands in job.old, and ../job/f.zqr is the other run's file.
void rotateJob() {
  fs::rename("../job", "../job.old");
  fs::rename("../next", "../job");
}

// Starts in runs/job, to which runs/latest points. runs/next/f.zqr is another run's finished file.
struct Situation {
  const char* name;
  const char* file;
  void (*beforeOpening)();
  void (*beforeFailing)();
  // kOutOfReach means the writer's file is expected to survive, because its name now leads
  // elsewhere.
  enum { kRemoved, kOutOfReach } outcome;
};

void PrintTo(const Situation& situation, std::ostream* out) { *out << situation.name; }

void nothing() {}

const Situation kSituations[] = {
    {"HostChangedDirectory", "f.zqr", nothing, [] { fs::current_path("../next"); },
     Situation::kRemoved},
    {"WorkingDirectoryRenamed", "f.zqr", nothing, [] { fs::rename("../job", "../job.old"); },
     Situation::kRemoved},
    {"WorkingDirectoryRotated", "f.zqr", nothing, rotateJob, Situation::kRemoved},
    {"ParentNotSearchable", "f.zqr", [] { restrictAccess("..", 0); }, nothing, Situation::kRemoved},
    {"DirectoryNotListable", "f.zqr", [] { restrictAccess(".", 0333); }, nothing,
     Situation::kRemoved},
    {"DeeperThanPathMax", "f.zqr", descendBeyondPathMax, nothing, Situation::kRemoved},
    {"NamedDirectoryRotated", "../job/f.zqr", nothing, rotateJob, Situation::kOutOfReach},
    {"LinkPointedElsewhere", "../latest/f.zqr", nothing,
     [] {
       // Removes the link and not its target; the new link could not be created while the old one
       // exists.
       fs::remove("../latest");
       fs::create_directory_symlink("next", "../latest");
     },
     Situation::kOutOfReach},
    {"AnotherFileTookTheName", "f.zqr", nothing,
     [] {
       fs::rename("f.zqr", "f.old");
       fs::rename("../next/f.zqr", "f.zqr");
     },
     Situation::kOutOfReach},
};

class Removal : public InScratchDirectory, public testing::WithParamInterface<Situation> {
 protected:
  Removal() {
    enterNew("runs");
    fs::create_directory("next");
    writeFile("next/f.zqr", "finished");
    fs::create_directory_symlink("job", "latest");
    enterNew("job");
  }

  ~Removal() override {
    // Root's identity comes back first, because nobody owns neither directory. Then runs is opened
    // up before job, which is reached through it.
    EXPECT_EQ(seteuid(getuid()), 0);
    chmod(runs_.c_str(), 0700);
    chmod((runs_ / "job").c_str(), 0700);
  }

 private:
  // Initialised before the constructor body enters runs, and absolute because the tests move the
  // working directory.
  const fs::path runs_ = fs::absolute("runs");
};

TEST_P(Removal, TakesTheWritersOwnFileOrNone) {
  const Situation& situation = GetParam();
  // Opened before the situation begins, while the path still leads to the other run's file.
  const Watched others("../next/f.zqr");
  situation.beforeOpening();
  if (IsSkipped()) return;
  ZQRLib lib;
  lib.openFile(situation.file);
  // Opened before the directories change, so it follows the file the writer has just created.
  const Watched own(situation.file);
  situation.beforeFailing();

  EXPECT_THROW(lib.addScalarVariable("Time"), ZQRErr_BadArgs);
  EXPECT_EQ(own.exists(), situation.outcome == Situation::kOutOfReach);
  EXPECT_TRUE(others.exists());

  // A second request must not fall back on the name, which may by now belong to the other run.
  EXPECT_THROW(lib.removeFile(), ZQRLibErr);
  EXPECT_TRUE(others.exists());
}

INSTANTIATE_TEST_SUITE_P(, Removal, testing::ValuesIn(kSituations));

}  // namespace
}  // namespace zqr::test

#include <gmock/gmock.h>
#include <pwd.h>

#include <cstdlib>
#include <cstring>
#include <locale>
#include <tuple>

#include "support/fixtures.h"

// Stands in for the user database, for this whole program.
static std::string loginName = "tester";
extern "C" passwd* getpwuid(uid_t /*uid*/) {
  static passwd user;
  user.pw_name = loginName.data();
  return loginName.empty() ? nullptr : &user;
}

namespace zqr::test {
namespace {

class File : public InScratchDirectory {
 protected:
  void startBody() { lib.dbAddBase(0, 0, 0, 0, 0, 0, 0, 0, 1, false); }

  Database writeEmptyFile() {
    lib.openFile("empty");
    lib.closeFile();
    return decodeFile("empty.zqr");
  }

  ZQRLib lib;
};

TEST_F(File, OfATimeSeriesIsWholeAndKeepsOnlyTheRegistry) {
  lib.addScalarVariable("p");
  lib.setTitle("first");
  lib.openFile("run", 1, 0.1);
  lib.setNotes("some notes");
  EXPECT_EQ(lib.title() + "/" + lib.notes(), "first/some notes");
  lib.closeFile();
  lib.closeFile();
  lib.openFile("run", 2, (1 << 24) + 1);
  lib.closeFile();

  EXPECT_EQ(readFile("run_1.zqr").size(), 2904u);
  const Database first = decodeFile("run_1.zqr");
  EXPECT_EQ(std::tie(first.solutionTime, first.title, first.notes),
            std::make_tuple(0.1f, "first", "some notes"));
  const Database second = decodeFile("run_2.zqr");
  EXPECT_EQ(std::tie(second.solutionTime, second.title, second.notes),
            std::make_tuple(16777216.0f, "", ""));
  EXPECT_TRUE(lib.variableExists(ZQRLib::SCALAR, "p"));
  EXPECT_EQ(writeEmptyFile().solutionTime, 0);
}

TEST_F(File, NameGetsIndexAndExtension) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"run", "run.zqr", "run_-7.zqr"},
      {"run.zqr", "run.zqr", "run_-7.zqr"},
      {"a.zqr.b.zqr.old", "a.zqr.b.zqr.old", "a.zqr.b_-7.zqr.old"},
      {"run.ZQR", "run.ZQR.zqr", "run.ZQR_-7.zqr"},
  };
  for (const auto& [name, plain, indexed] : cases) {
    lib.openFile(name, 1.0f);
    lib.closeFile();
    lib.openFile(name, -7, 1.0f);
    lib.closeFile();
    EXPECT_EQ(files(), (Files{plain, indexed}));
    for (const std::string& file : files()) std::filesystem::remove(file);
  }
}

TEST_F(File, CutsTitleAndNotesToTheirFields) {
  lib.setTitle(std::string(81, 't'));
  lib.setNotes(std::string(600, 'n'));
  const Database database = writeEmptyFile();
  EXPECT_EQ(database.title, std::string(80, 't'));
  EXPECT_EQ(database.notes, std::string(507, 'n'));
}

TEST_F(File, StampHoldsTheLoginNameAsText) {
  for (const std::string& name : {std::string("100%d%n"), std::string(), std::string(300, 'u')}) {
    loginName = name;
    EXPECT_THAT(writeEmptyFile().stamp,
                testing::MatchesRegex("User: " + name.substr(0, 255) +
                                      ", creation time: [0-9]{2}[A-Z][a-z]{2}[0-9]{2} ..:..:.."));
  }
}

// Each of the two times is the first to be taken in its zone, or the other would do its work.
TEST_F(File, StampAndSessionRecordFollowAChangeOfTimeZone) {
  const auto sessionTime = [] {
    char record[50] = {};
    qv_create_session_info(record, sizeof record);
    return std::string(record + 6, 24);
  };
  const auto hour = [](const std::string& time) {
    return std::stoi(time.substr(time.rfind(':') - 5));
  };
  // The clock may strike between two readings.
  const auto sixHoursOn = [](int from) { return testing::AnyOf((from + 6) % 24, (from + 7) % 24); };

  setenv("TZ", "AAA0", 1);
  const int first = hour(writeEmptyFile().stamp);
  setenv("TZ", "BBB-6", 1);
  const int second = hour(writeEmptyFile().stamp);
  EXPECT_THAT(second, sixHoursOn(first));
  setenv("TZ", "CCC-12", 1);
  EXPECT_THAT(hour(sessionTime()), sixHoursOn(second));
  unsetenv("TZ");
}

TEST_F(File, NumbersIgnoreTheHostsLocale) {
  struct Continental : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  const std::locale previous = std::locale::global({std::locale::classic(), new Continental});
  lib.openFile("run", 12345, 0.0);
  auto* surface = lib.addIsoSurface("p", 1234.5, false);
  surface->beginUpdate();
  surface->updateGeometry<int>(0, nullptr, 0, nullptr, nullptr);
  surface->endUpdate();
  lib.closeFile();
  EXPECT_THAT(ZQRErr_MaxVertsPerPolyExceeded().errorMessage(), testing::HasSubstr("( 8192 )"));
  std::locale::global(previous);
  EXPECT_EQ(decodeFile("run_12345.zqr").extracts.at(0).description, "p = 1234.5");
}

TEST_F(File, BaseFollowsTheCaseType) {
  const std::pair<int, std::vector<int>> cases[] = {
      {1, {-1, 8, 9, 1, -1, -999}}, {2, {-1, 0, 9, 2, -1, -999}}, {3, {-1, 0, 9, 0, -1, -999}}};
  for (const auto& [caseType, expected] : cases) {
    lib.openFile("base");
    lib.dbAddBase(caseType, 1, 2, 3, 4, 5, 6, 8, 9, /*skipView=*/true);
    lib.dbClose();
    lib.closeFile();
    const std::string tail = decipher(readFile("base.zqr").substr(608)).substr(2800 - 672);
    EXPECT_EQ(tail, std::string(reinterpret_cast<const char*>(expected.data()), 24));
  }
}

TEST_F(File, IsFinishedByTheDestructor) {
  ZQRLib().openFile("left-open", 2.5);
  EXPECT_EQ(decodeFile("left-open.zqr").solutionTime, 2.5);
}

TEST_F(File, SurvivesAnAttemptToOpenAnother) {
  lib.addScalarVariable("p");
  lib.openFile("one");
  EXPECT_EQ(errorFrom([&] { lib.openFile("two", 1, 0.0); }),
            error("ZQRLib::openFile",
                  "The file \"one.zqr\" is currently open for export.\n"
                  "It must be closed before you can open another file for export."));
  lib.closeFile();
  EXPECT_EQ(files(), Files{"one.zqr"});
  EXPECT_NO_THROW(decodeFile("one.zqr"));
  EXPECT_EQ(lib.numScalarVariables(), 1u);
}

TEST_F(File, ThatCannotBeCreatedCostsTheRegistryButNoOtherFile) {
  const Error cannotWrite = error("ZQRLib::openFile", "Cannot write to file \"no/such.zqr\".");
  lib.addScalarVariable("p");
  writeEmptyFile();
  EXPECT_EQ(errorFrom([&] { lib.openFile("no/such"); }), cannotWrite);
  EXPECT_EQ(lib.numScalarVariables(), 0u);

  // Nor a file that has taken the name of a discarded one.
  lib.openFile("reused");
  EXPECT_THROW(lib.addScalarVariable("Time"), ZQRErr_BadArgs);
  writeFile("reused.zqr", "somebody else's");
  EXPECT_EQ(errorFrom([&] { lib.openFile("no/such"); }), cannotWrite);
  EXPECT_EQ(files(), (Files{"empty.zqr", "reused.zqr"}));
}

// Once a file is closed and deleted, a new one may get its inode. A hard link makes sure of that.
TEST_F(File, IsNotMistakenForALaterOneWithTheSameInode) {
  const auto misuse = [&] { EXPECT_THROW(lib.addScalarVariable("Time"), ZQRErr_BadArgs); };
  lib.openFile("removed");
  std::filesystem::create_hard_link("removed.zqr", "inode");
  misuse();
  std::filesystem::rename("inode", "removed.zqr");
  EXPECT_THROW(lib.removeFile(), ZQRLibErr);

  lib.openFile("lost");
  std::filesystem::rename("lost.zqr", "inode");
  misuse();
  std::filesystem::rename("inode", "lost.zqr");
  misuse();
  EXPECT_EQ(files(), (Files{"removed.zqr", "lost.zqr"}));
}

TEST_F(File, RemovalReportsItsFailure) {
  lib.addScalarVariable("p");
  lib.openFile("gone");
  lib.removeFile();
  EXPECT_EQ(files(), Files{});
  EXPECT_EQ(errorFrom([&] { lib.removeFile(); }),
            error("ZQRLib::removeFile",
                  "The file \"gone.zqr\" could not be removed.  Please check permissions."));
  EXPECT_EQ(lib.numScalarVariables(), 0u);
  EXPECT_NE(lib.extractsExportFILE(), nullptr);
}

TEST_F(File, ThatFailsToCloseIsRemovedAndHidesNoEarlierError) {
  const auto openUnclosable = [&] {
    lib.openFile("stuck");
    std::fclose(lib.extractsExportFILE());
    lib.setExtractsExportFILE(openUnclosableFile());
  };
  const Error failedToClose = error("ZQRLib::closeFile", "The file \"stuck.zqr\" failed to close.");
  openUnclosable();
  EXPECT_EQ(errorFrom([&] { lib.closeFile(); }), failedToClose);
  EXPECT_EQ(files(), Files{});

  openUnclosable();  // Without a stream.
  EXPECT_EQ(errorFrom([&] { lib.closeFile_(); }), failedToClose);

  openUnclosable();
  EXPECT_THROW(lib.addScalarVariable("Time"), ZQRErr_BadArgs);
  EXPECT_EQ(files(), Files{});

  openUnclosable();
  lib.prepareForThrow(true, false);
  EXPECT_EQ(files(), Files{});

  lib.openFile("closes");
  lib.prepareForThrow(true, false);
  EXPECT_EQ(files(), Files{"closes.zqr"});
}

TEST_F(File, HandedInAfterMisuseWithoutAFileIsWhole) {
  EXPECT_THROW(lib.addIsoSurface("", false)->endUpdate(), ZQRErr_InvalidFunctionCall);
  lib.setExtractsExportFILE(std::fopen("handed-in", "wb"));
  EXPECT_EQ(errorFrom([&] { lib.closeFile(); }), Error{});
  EXPECT_NO_THROW(decodeFile("handed-in"));
}

TEST_F(File, FreezesTitleNotesAndRegistryOnceItsBodyHasStarted) {
  const std::vector<std::string> names = {"X"};
  const std::pair<std::string, std::function<void()>> cases[] = {
      {"setTitle", [&] { lib.setTitle("t"); }},
      {"setNotes", [&] { lib.setNotes("n"); }},
      {"addScalarVariable", [&] { lib.addScalarVariable("X"); }},
      {"addVectorVariable", [&] { lib.addVectorVariable("v"); }},
      {"addFaceScalarVariable", [&] { lib.addFaceScalarVariable("Time"); }},
      {"addFaceVectorVariable", [&] { lib.addFaceVectorVariable("v"); }},
      {"addScalarVariables", [&] { lib.addScalarVariables(names); }},
      {"addDurationVariable", [&] { lib.addDurationVariable(); }},
      {"addSurfaceVertexNormalsVariable", [&] { lib.addSurfaceVertexNormalsVariable(); }},
      {"removeDurationVariable", [&] { lib.removeDurationVariable(); }},
      {"removeSurfaceVertexNormalsVariable", [&] { lib.removeSurfaceVertexNormalsVariable(); }},
      {"removeAllScalarVariables", [&] { lib.removeAllScalarVariables(); }},
      {"removeAllVectorVariables", [&] { lib.removeAllVectorVariables(); }},
      {"addStreamlineRake", [&] { lib.clearAllVariables(), lib.addStreamlineRake(""); }},
  };
  for (const auto& [method, call] : cases) {
    lib.openFile("frozen");
    lib.addDurationVariable();
    lib.addSurfaceVertexNormalsVariable();
    startBody();
    EXPECT_EQ(errorFrom(call),
              error<ZQRErr_InvalidFunctionCall>(
                  "ZQRLib::" + method, "Cannot call ZQRLib::" + method +
                                           "() after extract objects have started exporting."));
    EXPECT_EQ(files(), Files{});
    EXPECT_EQ(lib.numScalarVariables() + lib.numVectorVariables(), 0u);
  }
  EXPECT_NO_THROW(writeEmptyFile()) << "the file after an error must get its base";
}

TEST_F(File, StillAllowsSomeRemovalsOnceItsBodyHasStarted) {
  lib.addFaceScalarVariable("a");
  lib.addFaceVectorVariable("b");
  lib.openFile("open");
  startBody();
  lib.removeDurationVariable();
  lib.removeSurfaceVertexNormalsVariable();
  lib.removeAllFaceScalarVariables();
  lib.removeAllFaceVectorVariables();
  EXPECT_EQ(lib.addScalarVariables(std::vector<std::string>{}), 0);
  EXPECT_EQ(lib.numFaceScalarVariables() + lib.numFaceVectorVariables(), 0u);
  lib.closeFile();
  EXPECT_NO_THROW(decodeFile("open.zqr"));
}

}  // namespace
}  // namespace zqr::test

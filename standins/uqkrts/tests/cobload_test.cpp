// tools/cobload.sh makes the indexed and relative files a run reads: KEYRUN,
// generated for both batch targets, looks up a key of the indexed file PRICEF
// and record 3 of the relative file SLOTF, each made by cobload from fixed
// records, and writes what it found to OUTF. A key given twice, a short
// record and names that are no indexed or relative file are refused, and a
// refused load leaves the file there as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "hostile_files.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

using uqkrtstest::run;
using uqkrtstest::shellWord;

const char kParts[] =
    ":QYWE 440\n"
    ":APPL NAME=KEYRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=KWS\n"
    ":MAINFUN NAME=K-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=KWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-X LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1\n"
    ":ERECORD.\n"
    ":RECORD NAME=PRICEREC ORG=INDEXED FILENAME=PRICEF KEY=P-CODE\n"
    ":RECDITEM NAME=P-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=P-NAME LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
    ":ERECORD.\n"
    ":RECORD NAME=SLOTREC ORG=RELATIVE FILENAME=SLOTF KEY=S-NO\n"
    ":RECDITEM NAME=S-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=S-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
    ":ERECORD.\n"
    ":FUNC NAME=P-INQ OPTION=INQUIRY OBJECT=PRICEREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=S-INQ OPTION=INQUIRY OBJECT=SLOTREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=K-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "P-CODE = 'B002';\n"
    "P-INQ();\n"
    "O-TEXT = P-NAME;\n"
    "IF PRICEREC IS NRF;\n"
    "  O-TEXT = 'NO B002';\n"
    "END;\n"
    "O-ADD();\n"
    "S-NO = 3;\n"
    "S-INQ();\n"
    "O-TEXT = S-TEXT;\n"
    "IF SLOTREC IS NRF;\n"
    "  O-TEXT = 'NO 3';\n"
    "END;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = PRICEF\n    kind = 3\n  - fileName = SLOTF\n    kind = 3\n"
    "  - fileName = OUTF\n    kind = 3\n";
const char kStructure[] =
    "KEYRUN 1 Function K-MAIN\nKEYRUN 2 Function P-INQ\nKEYRUN 2 Function S-INQ\nKEYRUN 2 Function O-ADD\n";

// The prices out of key order; the slots' numbers as 4-byte binary numbers.
const std::string kPrices = "C003CHERRY  A001APPLE   B002BANANA  ";
std::string slot(int n, const std::string& text) {
  return std::string(3, '\0') + static_cast<char>(n) + (text + "        ").substr(0, 8);
}

// Runs cobload in `work` with the build's output folder and `arguments`
// (without the output folder when `withOut` is false); what it said is in
// work/load.txt.
std::string cobload(const std::string& work, const std::string& arguments, bool withOut = true) {
  return run("cd " + shellWord(work) + " && bash " +
             shellWord((fs::path(COBRUN_SCRIPT).parent_path() / "cobload.sh").string()) + " " +
             (withOut ? shellWord(OUTPUT_DIR) + " " : "") + arguments + " > load.txt 2>&1");
}

class CobLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = std::make_unique<uqkrtstest::ScratchFolder>("cobload");
    work = scratch->path;
    ASSERT_FALSE(work.empty());
    fs::create_directories(work + "/parts");
    std::ofstream(work + "/parts/parts.esf") << kParts;
    std::ofstream(work + "/parts/control.txt") << kControl;
    std::ofstream(work + "/parts/structure.txt") << kStructure;
    for (const int target : {4, 7})
      ASSERT_EQ(uqkrtstest::generate(work, work + "/parts", work + "/gen" + std::to_string(target), target,
                                     "--application KEYRUN"),
                "");
    std::ofstream(work + "/prices.dat", std::ios::binary) << kPrices;
    std::ofstream(work + "/slots.dat", std::ios::binary)
        << slot(1, "FIRST") + slot(2, "SECOND") + slot(3, "THIRD") + slot(4, "FOURTH");
  }
  std::unique_ptr<uqkrtstest::ScratchFolder> scratch;
  std::string work;
};

TEST_F(CobLoad, MakesTheIndexedAndRelativeFilesTheProgramsRead) {
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    ASSERT_EQ(cobload(work, gen + " PRICEF price.idx prices.dat"), "0") << testkit::readText(work + "/load.txt");
    EXPECT_EQ(testkit::readText(work + "/load.txt"), "cobload: 3 records of 12 bytes in the indexed file\n");
    ASSERT_EQ(cobload(work, gen + " SLOTF slot.rel slots.dat"), "0") << testkit::readText(work + "/load.txt");
    fs::remove(work + "/out.dat");
    ASSERT_EQ(uqkrtstest::cobrun(work, gen, "KEYRUN", "PRICEF=price.idx SLOTF=slot.rel OUTF=out.dat"), "0")
        << testkit::readText(work + "/run.txt");
    EXPECT_EQ(testkit::readText(work + "/out.dat"), "BANANA  THIRD   ");
  }
}

// --unload reads the files back: the indexed one by its keys, the relative
// one by its record numbers, as the records the run left.
TEST_F(CobLoad, UnloadsTheFilesAsTheirRecordsInKeyOrder) {
  const auto unload = [&](const std::string& arguments) {
    return cobload(work, "--unload " + shellWord(OUTPUT_DIR) + " " + arguments, false);
  };
  ASSERT_EQ(cobload(work, "gen4 PRICEF price.idx prices.dat"), "0") << testkit::readText(work + "/load.txt");
  ASSERT_EQ(cobload(work, "gen4 SLOTF slot.rel slots.dat"), "0") << testkit::readText(work + "/load.txt");
  ASSERT_EQ(unload("gen4 PRICEF price.idx prices.back"), "0") << testkit::readText(work + "/load.txt");
  EXPECT_EQ(testkit::readText(work + "/prices.back"), "A001APPLE   B002BANANA  C003CHERRY  ");
  EXPECT_EQ(testkit::readText(work + "/load.txt"), "cobload: 3 records of 12 bytes read from the indexed file\n");
  ASSERT_EQ(unload("gen4 SLOTF slot.rel slots.back"), "0") << testkit::readText(work + "/load.txt");
  EXPECT_EQ(testkit::readText(work + "/slots.back"), testkit::readText(work + "/slots.dat"));
  // No file to read, or records that are a folder: refused, nothing written.
  EXPECT_EQ(unload("gen4 PRICEF missing.idx none.back"), "2");
  EXPECT_FALSE(fs::exists(work + "/none.back"));
  fs::create_directories(work + "/folder");
  EXPECT_EQ(unload("gen4 PRICEF price.idx folder"), "2");
}

// With COBLOAD_COMPILED a loader is compiled once for its programs and name
// and kept; the kept one loads and unloads as the first did, and programs
// that declare the file alike (another target's) take the same loader.
TEST_F(CobLoad, KeptLoadersAreRunAgainForTheSamePrograms) {
  const auto keptLoad = [&](const std::string& arguments) {
    return run("cd " + shellWord(work) + " && COBLOAD_COMPILED=loaders bash " +
               shellWord((fs::path(COBRUN_SCRIPT).parent_path() / "cobload.sh").string()) + " " + arguments +
               " > load.txt 2>&1");
  };
  const auto loaders = [&](const std::string& kind = "load-") {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(work + "/loaders")) n += e.path().filename().string().rfind(kind, 0) == 0;
    return n;
  };
  const std::string out = shellWord(OUTPUT_DIR);
  ASSERT_EQ(keptLoad(out + " gen4 PRICEF first.idx prices.dat"), "0") << testkit::readText(work + "/load.txt");
  ASSERT_EQ(loaders(), 1u);
  const auto compiled = fs::last_write_time(fs::directory_iterator(work + "/loaders")->path());
  ASSERT_EQ(keptLoad(out + " gen4 PRICEF second.idx prices.dat"), "0") << testkit::readText(work + "/load.txt");
  EXPECT_EQ(testkit::readText(work + "/load.txt"), "cobload: 3 records of 12 bytes in the indexed file\n");
  EXPECT_EQ(loaders(), 1u);
  EXPECT_EQ(fs::last_write_time(fs::directory_iterator(work + "/loaders")->path()), compiled);
  ASSERT_EQ(keptLoad("--unload " + out + " gen4 PRICEF second.idx prices.back"), "0");
  EXPECT_EQ(testkit::readText(work + "/prices.back"), "A001APPLE   B002BANANA  C003CHERRY  ");
  EXPECT_EQ(testkit::readText(work + "/load.txt"), "cobload: 3 records of 12 bytes read from the indexed file\n");
  EXPECT_EQ(loaders(), 1u) << "the unload takes the loader the load compiled";
  // Another name is a loader of its own.
  ASSERT_EQ(keptLoad(out + " gen4 SLOTF slot.rel slots.dat"), "0") << testkit::readText(work + "/load.txt");
  EXPECT_EQ(loaders(), 2u);
  EXPECT_EQ(loaders("text-"), 2u);
  // Target 7's programs are other sources that declare PRICEF alike: the
  // loader kept under its text loads them.
  ASSERT_EQ(keptLoad(out + " gen7 PRICEF third.idx prices.dat"), "0") << testkit::readText(work + "/load.txt");
  EXPECT_EQ(loaders(), 3u);
  EXPECT_EQ(loaders("text-"), 2u);
  ASSERT_EQ(keptLoad("--unload " + out + " gen7 PRICEF third.idx third.back"), "0");
  EXPECT_EQ(testkit::readText(work + "/third.back"), "A001APPLE   B002BANANA  C003CHERRY  ");
}

// With COBRUN_COMPILED the runner compiles once and runs the kept programs
// after; other sources in the same folder are compiled anew.
TEST_F(CobLoad, TheRunnerRunsKeptProgramsWithoutCompilingThemAgain) {
  ASSERT_EQ(cobload(work, "gen4 PRICEF price.idx prices.dat"), "0");
  ASSERT_EQ(cobload(work, "gen4 SLOTF slot.rel slots.dat"), "0");
  auto runKept = [&](const std::string& gen) {
    fs::remove(work + "/out.dat");
    return run("cd " + shellWord(work) + " && COBRUN_COMPILED=kept COBRUN_TIME_LIMIT=60 bash " +
               shellWord(COBRUN_SCRIPT) + " " + shellWord(OUTPUT_DIR) + " " + gen +
               " KEYRUN PRICEF=price.idx SLOTF=slot.rel OUTF=out.dat > run.txt 2>&1");
  };
  ASSERT_EQ(runKept("gen4"), "0") << testkit::readText(work + "/run.txt");
  const std::string stamp = testkit::readText(work + "/kept/stamp");
  ASSERT_FALSE(stamp.empty());
  const auto compiled = fs::last_write_time(work + "/kept/run");
  // The copies made compilable are kept with the programs, and taken as
  // they are by a run of the same sources.
  const std::string preparedStamp = testkit::readText(work + "/kept/prepared/stamp");
  ASSERT_FALSE(preparedStamp.empty());
  const auto prepared = fs::last_write_time(work + "/kept/prepared/stamp");
  ASSERT_EQ(runKept("gen4"), "0") << testkit::readText(work + "/run.txt");
  EXPECT_EQ(testkit::readText(work + "/out.dat"), "BANANA  THIRD   ");
  EXPECT_EQ(fs::last_write_time(work + "/kept/run"), compiled) << "compiled again";
  EXPECT_EQ(fs::last_write_time(work + "/kept/prepared/stamp"), prepared) << "made compilable again";
  // Target 7's program is another source: made compilable and compiled
  // into the folder anew.
  ASSERT_EQ(runKept("gen7"), "0") << testkit::readText(work + "/run.txt");
  EXPECT_NE(testkit::readText(work + "/kept/stamp"), stamp);
  EXPECT_NE(testkit::readText(work + "/kept/prepared/stamp"), preparedStamp);
  EXPECT_EQ(testkit::readText(work + "/out.dat"), "BANANA  THIRD   ");
}

TEST_F(CobLoad, RefusesWhatItCannotLoadAndLeavesTheFileAsItWas) {
  ASSERT_EQ(cobload(work, "gen4 PRICEF price.idx prices.dat"), "0") << testkit::readText(work + "/load.txt");
  const auto before = fs::file_size(work + "/price.idx");
  std::ofstream(work + "/twice.dat", std::ios::binary) << kPrices + "A001AGAIN   ";
  std::ofstream(work + "/short.dat", std::ios::binary) << kPrices + "D004";
  fs::create_directory(work + "/folder");
  const struct {
    std::string arguments, status, said;
  } rows[] = {
      {"gen4 PRICEF price.idx twice.dat", "1", "cobload: record 4 has the key of a record before it"},
      {"gen4 PRICEF price.idx short.dat", "1", "cobload: record 4 is short: the records are of 12 bytes"},
      {"gen4 OUTF out.idx prices.dat", "2", "OUTF is a sequential file"},
      {"gen4 NOSUCH price.idx prices.dat", "2", "cobload: no program assigns NOSUCH"},
      {"gen4 PRICEF folder prices.dat", "2", "is there and is not a regular file"},
      {"gen4 PRICEF price.idx missing.dat", "2", "RECORDS missing.dat is not a regular file"},
      {"gen4 PRICEF price.idx", "2", "usage: bash tools/cobload.sh OUT PROGRAMS NAME FILE RECORDS"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(cobload(work, row.arguments), row.status) << row.arguments;
    const std::string said = testkit::readText(work + "/load.txt");
    EXPECT_NE(said.find(row.said), std::string::npos) << row.arguments << ": " << said;
    EXPECT_EQ(said.find("libcob"), std::string::npos) << row.arguments << ": " << said;
  }
  EXPECT_EQ(fs::file_size(work + "/price.idx"), before);
  ASSERT_EQ(cobload(work, "--help", false), "0");
  EXPECT_EQ(testkit::readText(work + "/load.txt").rfind("usage: bash tools/cobload.sh", 0), 0u);
  for (const auto& entry : fs::directory_iterator(work))
    EXPECT_NE(entry.path().filename().string().rfind(".cobload", 0), 0u) << entry.path();
  // The file loaded first still serves the program.
  ASSERT_EQ(cobload(work, "gen4 SLOTF slot.rel slots.dat"), "0");
  ASSERT_EQ(uqkrtstest::cobrun(work, "gen4", "KEYRUN", "PRICEF=price.idx SLOTF=slot.rel OUTF=out.dat"), "0")
      << testkit::readText(work + "/run.txt");
  EXPECT_EQ(testkit::readText(work + "/out.dat"), "BANANA  THIRD   ");
}

// A file bound to an indexed or relative name that cobload did not make
// (the records themselves, the other kind of file, an empty file) is
// refused before the program runs, naming the binding and the file, instead
// of the file library's own lines and a run that may end with 0; the files
// cobload made still run.
TEST_F(CobLoad, TheRunnerRefusesAFileBoundToAnIndexedOrRelativeNameThatIsNotOne) {
  std::ofstream(work + "/empty.dat");
  std::ofstream(work + "/PRICEF", std::ios::binary) << kPrices;
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    ASSERT_EQ(cobload(work, gen + " PRICEF price.idx prices.dat"), "0") << testkit::readText(work + "/load.txt");
    ASSERT_EQ(cobload(work, gen + " SLOTF slot.rel slots.dat"), "0") << testkit::readText(work + "/load.txt");
    const std::string load = ": make it from its records with tools/cobload.sh (bash tools/cobload.sh OUT PROGRAMS ";
    const struct {
      std::string bindings, said;
    } rows[] = {
        {"PRICEF=prices.dat SLOTF=slot.rel OUTF=out.dat",
         "cobrun: PRICEF=prices.dat: not an indexed file, and the programs read PRICEF as one" + load +
             "PRICEF FILE RECORDS)"},
        {"PRICEF=price.idx SLOTF=slots.dat OUTF=out.dat",
         "cobrun: SLOTF=slots.dat: not a relative file of records of 12 bytes, and the programs read SLOTF as one" +
             load + "SLOTF FILE RECORDS)"},
        {"PRICEF=empty.dat SLOTF=price.idx OUTF=out.dat", "cobrun: PRICEF=empty.dat: not an indexed file"},
        {"PRICEF=price.idx SLOTF=price.idx.copy OUTF=out.dat", "cobrun: SLOTF=price.idx.copy: not a relative file"},
        {"PRICEF=slots.dat SLOTF=slot.rel OUTF=out.dat", "cobrun: PRICEF=slots.dat: not an indexed file"},
        {"SLOTF=slot.rel OUTF=out.dat", "cobrun: PRICEF (not bound, so the file PRICEF here): not an indexed file"},
    };
    fs::copy_file(work + "/price.idx", work + "/price.idx.copy", fs::copy_options::overwrite_existing);
    for (const auto& row : rows) {
      fs::remove(work + "/out.dat");
      EXPECT_EQ(uqkrtstest::cobrun(work, gen, "KEYRUN", row.bindings), "2") << row.bindings;
      const std::string said = testkit::readText(work + "/run.txt");
      EXPECT_NE(said.find(row.said), std::string::npos) << row.bindings << ": " << said;
      EXPECT_EQ(said.find("libcob"), std::string::npos) << row.bindings << ": " << said;
      EXPECT_EQ(said.find("BDB"), std::string::npos) << row.bindings << ": " << said;
      EXPECT_FALSE(fs::exists(work + "/out.dat")) << row.bindings << ": the program ran";
    }
    ASSERT_EQ(uqkrtstest::cobrun(work, gen, "KEYRUN", "PRICEF=price.idx SLOTF=slot.rel OUTF=out.dat"), "0")
        << testkit::readText(work + "/run.txt");
    EXPECT_EQ(testkit::readText(work + "/out.dat"), "BANANA  THIRD   ");
  }
}

// RECORDS and FILE given a pipe, a device, a folder, a huge file or one that
// cannot be read: a pipe is never waited on, the huge file of zeros is read
// only as far as its second record (the key of the first again), and a FILE
// that is there and is not a regular file keeps what it was. A huge or
// unreadable regular FILE is the load's own to replace.
TEST_F(CobLoad, HostileRecordsAndFiles) {
  auto load = [&](const std::string& file, const std::string& records) {
    hostile::Run r;
    r.argv = {"/bin/bash", (fs::path(COBRUN_SCRIPT).parent_path() / "cobload.sh").string(), OUTPUT_DIR, "gen4",
              "PRICEF", file, records};
    r.cwd = work;
    r.seconds = 120;
    return hostile::run(r);
  };
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(std::string("RECORDS ") + hostile::nameOf(kind));
    const std::string records = hostile::make(kind, work, "records.dat");
    if (records.empty()) {
      std::printf("skipped: %s as RECORDS: no unreadable file can be made here\n", hostile::nameOf(kind));
      continue;
    }
    const hostile::Result r = load("p.idx", records);
    EXPECT_FALSE(r.timedOut);
    std::string said;
    int status = 2;
    switch (kind) {
      case hostile::Kind::Sparse2G: status = 1, said = "cobload: record 2 has the key of a record before it\n"; break;
      case hostile::Kind::Unreadable: status = 1, said = "cobload: cannot read RECORDS " + records + "\n"; break;
      default: said = "cobload: RECORDS " + records + " is not a regular file\n";
    }
    EXPECT_EQ(r.status, status) << r.err;
    EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(work + "/p.idx"));
  }
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(std::string("FILE ") + hostile::nameOf(kind));
    std::string file = hostile::make(kind, work, "p.idx", true);
    if (kind == hostile::Kind::Unreadable) {
      file = work + "/p.idx";
      std::ofstream(file) << "old";
      chmod(file.c_str(), 0);
    }
    const bool regular = kind == hostile::Kind::Sparse2G || kind == hostile::Kind::Unreadable;
    const std::string before = hostile::state(file);
    const hostile::Result r = load(file, "prices.dat");
    EXPECT_FALSE(r.timedOut);
    if (regular) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out + r.err, "cobload: 3 records of 12 bytes in the indexed file\n");
    } else {
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_EQ(r.err, "cobload: FILE " + file + " is there and is not a regular file: nothing is written\n");
      EXPECT_EQ(hostile::state(file), before);
    }
    std::error_code ignored;
    if (file.rfind(work, 0) == 0) fs::remove_all(file, ignored);
  }
}

}  // namespace

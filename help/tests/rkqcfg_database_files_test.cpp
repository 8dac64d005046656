// The help database rkqelp.cfg is read and updated in place: a pipe, a device,
// a folder or a huge file under its name is a database that cannot be opened.
// No command waits on it, reports success for records it could not keep, or
// changes it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "help_site.h"
#include "hostile_files.h"

using helpsite::Site;

TEST(RkqcfgDatabaseFiles, AHostileDatabaseIsNeverWaitedOnWrittenOrReportedAsKept) {
  namespace fs = std::filesystem;
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    Site site;
    const std::string database = site.file("rkqelp.cfg");
    std::string made;
    if (kind == hostile::Kind::Unreadable) {
      // A database the tool may not read; a process that reads every file
      // (root) cannot have one.
      made = database;
      std::ofstream(made) << "records";
      chmod(made.c_str(), 0);
      if (FILE* f = std::fopen(made.c_str(), "rb")) {
        std::fclose(f);
        std::printf("skipped: %s as the database: this process reads every file\n", hostile::nameOf(kind));
        continue;
      }
    } else {
      made = hostile::make(kind, site.file(""), "rkqelp.cfg", true);
    }
    const std::string before = hostile::state(made);
    // A huge file of zeros is a regular database without entries; anything
    // else cannot be read, which list says instead of finding no products.
    const bool readable = kind == hostile::Kind::Sparse2G;
    const struct {
      const char* command;
      int status;
      const char* said;
    } rows[] = {
        {"list", readable ? 0 : 8,
         readable ? "No products were found in the configuration file"
                  : "The program failed while trying to access rkqelp.cfg \n(/etc/rkqelp.cfg on YEB).\n"},
        {"addprod /prod P /yeb", 8, ""},
        {"addsamp /prod P /rdir x", 8, ""},
        {"remove P", 0, "The specified product P is not known to the help system."},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.command);
      // timeout ends a run that waits (status 124).
      const RunResult r = site.run(row.command, "timeout 30");
      EXPECT_EQ(r.status, row.status) << r.output;
      EXPECT_NE(r.output.find(row.said), std::string::npos) << r.output;
      EXPECT_EQ(r.output.find("was added"), std::string::npos) << r.output;
      EXPECT_EQ(hostile::state(made), before);
    }
  }
}

// renindex rewrites the index names in the files of PATH: a pipe, a device or
// a folder among them is passed over (never waited on or read without end),
// and the regular files beside them are rewritten all the same.
TEST(RkqcfgDatabaseFiles, RenindexPassesOverFilesThatAreNoRegularFiles) {
  Site site;
  std::filesystem::create_directories(site.file("idx"));
  const std::string fifo = hostile::make(hostile::Kind::Fifo, site.file("idx"), "a.htm", true);
  const std::string zero = hostile::make(hostile::Kind::DevZero, site.file("idx"), "b.htm", true);
  const std::string folder = hostile::make(hostile::Kind::Folder, site.file("idx"), "c.htm", true);
  writeFile(site.file("idx/d.htm"), std::string("<x>\0OLDIDX01\0</x>", 18));
  const std::string before = hostile::state(fifo) + hostile::state(zero) + hostile::state(folder);
  const RunResult r = site.run("renindex oldidx01 newidx01 idx", "timeout 30");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(readFile(site.file("idx/d.htm")), std::string("<x>\0NEWIDX01\0</x>", 18));
  EXPECT_EQ(hostile::state(fifo) + hostile::state(zero) + hostile::state(folder), before);
}

// A database too short to hold the root's header cannot be read: list says
// so (exit 8) and never that there are no products. One that holds the header
// and no entry is an empty database.
TEST(RkqcfgDatabaseFiles, ADatabaseShorterThanItsHeaderIsAnError) {
  const struct {
    const char* name;
    size_t bytes;
    int status;
    const char* said;
  } cases[] = {
      {"no bytes", 0, 8, "The program failed while trying to access rkqelp.cfg \n(/etc/rkqelp.cfg on YEB).\n"},
      {"one byte short of the header", 515, 8,
       "The program failed while trying to access rkqelp.cfg \n(/etc/rkqelp.cfg on YEB).\n"},
      {"the header alone", 516, 0, "No products were found in the configuration file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Site site;
    writeFile(site.file("rkqelp.cfg"), std::string(c.bytes, '\0'));
    const RunResult r = site.run("list", "timeout 30");
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_EQ(r.output, c.said);
    EXPECT_EQ(readFile(site.file("rkqelp.cfg")), std::string(c.bytes, '\0'));
  }
}

// The print file read back as pages: each carriage control and advance of the
// two batch targets, overprinting, and the damaged files a reader must stop
// on without reading past their end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "print_pages.h"

namespace {

using printpages::Layout;
using Pages = std::vector<printpages::Page>;

// One record: its 4-byte descriptor, then its data.
std::string rec(const std::string& data) {
  std::string r;
  r += static_cast<char>(data.size() >> 8);
  r += static_cast<char>(data.size() & 0xff);
  r += std::string(2, '\0');
  return r + data;
}

struct Case {
  const char* name;
  Layout layout;
  std::string file;
  Pages pages;
};

TEST(PrintPages, CarriageControlsAndAdvancesPlaceEachLine) {
  const std::vector<Case> cases = {
      {"target 4: every control", Layout::CarriageControl,
       rec("1TITLE") + rec(" ONE") + rec("0TWO") + rec("-THREE") + rec("1NEXT PAGE") + rec(" LAST  "),
       {{"TITLE", "ONE", "", "TWO", "", "", "THREE"}, {"NEXT PAGE", "LAST"}}},
      // The paper starts on line 1 of its first page, as after a form feed;
      // advances before the first record move on from there.
      {"target 4: a first line after a skip starts below line 1", Layout::CarriageControl,
       rec("0A") + rec("+  B"), {{"", "", "A B"}}},
      {"target 4: a first line overprinting line 1", Layout::CarriageControl, rec("+A") + rec(" B"), {{"A", "B"}}},
      {"target 4: a first line three lines down", Layout::CarriageControl, rec("-A"), {{"", "", "", "A"}}},
      {"target 7: line feeds before the first record", Layout::AdvanceCharacters, "\n\n\n" + rec("A") + "\n",
       {{"", "", "", "A"}}},
      {"target 4: overprinting keeps what the later line leaves blank", Layout::CarriageControl,
       rec("1ABC   ") + rec("+   DEF") + rec("+X"), {{"XBCDEF"}}},
      {"target 4: new pages in a row keep their empty page", Layout::CarriageControl,
       rec("1A") + rec("1") + rec("1C"), {{"A"}, {}, {"C"}}},
      {"target 4: lines skipped at the end and the closing eject print nothing", Layout::CarriageControl,
       rec("1A") + rec("-") + rec("1"), {{"A"}}},
      {"target 7: form feed, line feeds, carriage return, the closing line feed", Layout::AdvanceCharacters,
       "\f" + rec("TITLE") + "\n" + rec("ONE") + "\n\n" + rec("TWO") + "\r" + rec("   +") + "\f" + rec("P2") + "\n",
       {{"TITLE", "ONE", "", "TWO+"}, {"P2"}}},
      {"target 7: a first record without an advance is line 1", Layout::AdvanceCharacters,
       rec("FIRST") + "\n" + rec("SECOND") + "\n", {{"FIRST", "SECOND"}}},
      {"an empty target 7 file prints no page", Layout::AdvanceCharacters, "", {}},
      {"an empty file prints no page", Layout::CarriageControl, "", {}},
  };
  for (const Case& c : cases) {
    const printpages::Decoded got = printpages::decode(c.file, c.layout);
    EXPECT_EQ(got.fault, "") << c.name;
    EXPECT_EQ(got.pages, c.pages) << c.name;
  }
}

TEST(PrintPages, DamagedFilesStopAtTheirFaultKeepingThePagesBefore) {
  struct Damaged {
    const char* name;
    Layout layout;
    std::string file;
    std::string fault;  // a part of the fault
  };
  const std::string good = rec("1OK");
  const std::vector<Damaged> cases = {
      {"a descriptor cut short", Layout::CarriageControl, good + std::string("\0\5", 2),
       "record 2 at byte 7: the file ends inside its 4-byte descriptor"},
      {"a length past the end", Layout::CarriageControl, good + rec("1ABC").substr(0, 6),
       "record 2 at byte 7: its 4 bytes run past the file's end"},
      {"no zero bytes in the descriptor", Layout::CarriageControl, good + "1ABCDEF", "no record descriptor"},
      {"target 7's file read as target 4's", Layout::CarriageControl, "\f" + rec("X"), "--target 7"},
      {"an unknown carriage control", Layout::CarriageControl, good + rec("9NINE"), "carriage control '9'"},
      {"an empty record on target 4", Layout::CarriageControl, good + rec(""), "without its carriage control"},
      {"target 7: a stray byte between records", Layout::AdvanceCharacters, rec("OK") + "\nX", "record 2 at byte 7"},
  };
  for (const Damaged& c : cases) {
    const printpages::Decoded got = printpages::decode(c.file, c.layout);
    EXPECT_NE(got.fault.find(c.fault), std::string::npos) << c.name << ": " << got.fault;
    ASSERT_EQ(got.pages.size(), c.file[0] == '\f' ? 0u : 1u) << c.name;
    if (!got.pages.empty()) {
      EXPECT_EQ(got.pages[0], printpages::Page{"OK"}) << c.name;
    }
  }
}

// A target 7 file ends with the line feed its program writes as it closes
// the file. A target 4 file read as target 7's has none, nor any advance,
// and would print its carriage controls as text, every line on one page; a
// target 7 file cut short after a record has none either. Both are named,
// with the pages before the end kept.
TEST(PrintPages, ATarget7FileWithoutItsClosingLineFeedIsNamed) {
  struct Row {
    const char* name;
    std::string file;
    std::string fault;
    Pages pages;
  };
  const std::string target4 = rec("1TITLE") + rec(" ONE") + rec("0TWO");
  const std::vector<Row> rows = {
      {"a target 4 file", target4,
       "the file ends at byte " + std::to_string(target4.size()) +
           " without the line feed that ends a target 7 print file; a file without any advance before its "
           "records is target 4's (--target 4)",
       {{"1TITLE", " ONE", "0TWO"}}},
      {"a target 7 file cut short after a record", "\f" + rec("A") + "\n" + rec("B"),
       "the file ends at byte 12 without the line feed that ends a target 7 print file", {{"A", "B"}}},
      {"one record, no advance, no line feed", rec("A"),
       "the file ends at byte 5 without the line feed that ends a target 7 print file; a file without any "
       "advance before its records is target 4's (--target 4)",
       {{"A"}}},
  };
  for (const Row& row : rows) {
    const printpages::Decoded got = printpages::decode(row.file, Layout::AdvanceCharacters);
    EXPECT_EQ(got.fault, row.fault) << row.name;
    EXPECT_EQ(got.pages, row.pages) << row.name;
  }
  // The same records with the closing line feed are a whole file.
  const printpages::Decoded whole = printpages::decode("\f" + rec("A") + "\n" + rec("B") + "\n", Layout::AdvanceCharacters);
  EXPECT_EQ(whole.fault, "");
  EXPECT_EQ(whole.pages, (Pages{{"A", "B"}}));
}

TEST(PrintPages, RenderNamesEachPage) {
  EXPECT_EQ(printpages::render({{"A", "", "B"}, {"C"}}), "--- page 1 ---\nA\n\nB\n--- page 2 ---\nC\n");
}

// The program: what it answers on each command line, on which stream, with
// which exit status.
struct Said {
  int status = -1;
  std::string out, err;
};

Said runProgram(const std::string& arguments) {
  const std::string dir = ::testing::TempDir();
  const std::string out = dir + "/printpages.out", err = dir + "/printpages.err";
  const std::string command = "timeout 60 '" PRINTPAGES_PROGRAM "' " + arguments + " > '" + out + "' 2> '" + err + "'";
  Said said;
  const int raw = std::system(command.c_str());
  said.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  auto slurp = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  said.out = slurp(out), said.err = slurp(err);
  return said;
}

TEST(PrintPagesProgram, UsageAndCommandLines) {
  const std::string dir = ::testing::TempDir() + "/printpages-cmd";
  ::mkdir(dir.c_str(), 0700);
  const std::string file = dir + "/print.dat";
  std::ofstream(file, std::ios::binary) << rec("1TOTALS") + rec("0 READ 5");
  std::ofstream(dir + "/bad.dat", std::ios::binary) << "1ABCDEF";
  const std::string fifo = dir + "/fifo";
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Row {
    std::string arguments;
    int status;
    const char* out;  // a part of standard output ("" none expected)
    const char* err;  // a part of standard error ("" none expected)
  };
  const std::vector<Row> rows = {
      {"--help", 0, "usage: printpages --target 4|7 FILE", ""},
      {"--target 4 '" + file + "'", 0, "--- page 1 ---\nTOTALS\n\n READ 5\n", ""},
      {"--target=4 '" + file + "'", 0, "TOTALS", ""},
      // The option after the file, as before it.
      {"'" + file + "' --target 4", 0, "--- page 1 ---\nTOTALS\n\n READ 5\n", ""},
      {"'" + file + "' --target=4", 0, "--- page 1 ---\nTOTALS\n\n READ 5\n", ""},
      {"'" + dir + "/bad.dat' --target 7", 1, "", "no record descriptor"},
      {"'" + file + "' --bogus --target 4", 2, "", "unknown option --bogus"},
      {"'" + file + "' --target", 2, "", "--target needs 4 or 7"},
      // "--" ends the options: what follows it is file names only.
      {"--target 4 -- '" + file + "' --target", 2, "", "one print file at a time (--target is a second)"},
      {"", 2, "", "no --target"},
      {"--target 5 '" + file + "'", 2, "", "no batch target"},
      {"--target", 2, "", "--target needs 4 or 7"},
      {"--target 4", 2, "", "no print file named"},
      {"--target 4 '" + file + "' '" + file + "'", 2, "", "one print file at a time"},
      {"--bogus --target 4 '" + file + "'", 2, "", "unknown option --bogus"},
      {"--target 4 --target 7 '" + file + "'", 2, "", "given twice"},
      {"--target 4 '" + dir + "'", 1, "", "is not a regular file"},
      {"--target 4 '" + fifo + "'", 1, "", "is not a regular file"},
      {"--target 4 '" + dir + "/missing'", 1, "", "cannot read"},
      {"--target 7 '" + dir + "/bad.dat'", 1, "", "no record descriptor"},
      // A target 4 file is no target 7 file either: its pages are shown as
      // read, and the exit says the file is not whole.
      {"--target 7 '" + file + "'", 1, "--- page 1 ---\n1TOTALS\n0 READ 5\n",
       "is target 4's (--target 4)"},
  };
  for (const Row& row : rows) {
    const Said said = runProgram(row.arguments);
    EXPECT_EQ(said.status, row.status) << row.arguments << "\n" << said.err;
    if (*row.out) {
      EXPECT_NE(said.out.find(row.out), std::string::npos) << row.arguments << "\n" << said.out;
    }
    if (*row.err) {
      EXPECT_NE(said.err.find(row.err), std::string::npos) << row.arguments << "\n" << said.err;
    }
    // Usage goes to standard output for --help only; a wrong command line
    // shows it on standard error.
    if (row.status == 2) {
      EXPECT_NE(said.err.find("usage: printpages"), std::string::npos) << row.arguments;
      EXPECT_EQ(said.out, "") << row.arguments;
    }
    if (row.status == 0 && row.arguments != "--help") {
      EXPECT_EQ(said.err, "") << row.arguments;
    }
  }
}

}  // namespace

// Stops that name what the user must change: a midrange message table whose
// row carries a negative message number, and a map group of the
// message-driven monitor whose maps no message-format device of the control
// data serves. Each message reads whole, with its inserts in place, and
// following the second one makes the group generate.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "esfgen_run.h"
#include "fixtures.h"

namespace fs = std::filesystem;

namespace {

class MessageTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/messagetextsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }
  // esfgen's run for `target` on `parts` for the member `names` asks for
  // ("--table NAME", "--mapgroup NAME"), with `more` in the control data.
  esfgentest::Result generate(int target, const std::string& names, const std::string& parts,
                              const std::string& more = "") {
    fs::remove_all(work + "/out");
    std::ofstream(work + "/parts.esf", std::ios::binary) << parts;
    std::ofstream(work + "/control.txt", std::ios::binary)
        << "targSys = " + std::to_string(target) + "\nlanguage = E\ntargetNLS = 3\nmath = 1\n" + more;
    const std::string command = "timeout " + std::to_string(esfgentest::kTimeLimitSeconds) + " '" + ESFGEN_PROGRAM +
                                "' --out '" + work + "/out' --target " + std::to_string(target) + " --control '" +
                                work + "/control.txt' " + names + " '" + work + "/parts.esf' >'" + work +
                                "/said.txt' 2>&1";
    esfgentest::Result r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = testkit::readText(work + "/said.txt");
    return r;
  }
  std::string work;
};

std::string messageTable(const std::string& secondNumber) {
  return ":QYWE 440\n"
         ":TBLE NAME=MSGENU TABTYPE=MESSAGE\n"
         ":DEFITEM NAME=MSG-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":DEFITEM NAME=MSG-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=20\n"
         ":CONTITEM NAME=MSG-NO TYPE=CHA BYTES=4\n"
         ":CONTITEM NAME=MSG-TEXT TYPE=CHA BYTES=20\n"
         ":row.'0001' 'FIRST'\n"
         ":row.'" +
         secondNumber +
         "' 'SECOND'\n"
         ":ETBLE.\n";
}

TEST_F(MessageTexts, ANegativeMessageNumberOfAMidrangeMessageTableIsNamed) {
  const esfgentest::Result stopped = generate(11, "--table MSGENU", messageTable("-002"));
  EXPECT_EQ(stopped.status, 1) << stopped.out;
  EXPECT_NE(stopped.out.find("\n0ZVQ.CG.080.e Message table MSGENU (member MSGENU) has a row whose message number "
                             "begins with a minus sign, which no message of a message file takes."),
            std::string::npos)
      << stopped.out;
  const esfgentest::Result generated = generate(11, "--table MSGENU", messageTable("0002"));
  EXPECT_EQ(generated.status, 0) << generated.out;
}

// The texts of a message table fill a column of 70 bytes, so each row's text
// arrives padded with blanks and, as the row's last value, with the NUL that
// ends the row: the message file holds the text alone, cut in two parts only
// past 66 characters.
TEST_F(MessageTexts, AMidrangeMessageFileHoldsEachTextAlone) {
  struct Row {
    std::string text;          // as the exchange row gives it
    std::string part1, part2;  // as the message file must hold it
  };
  const std::string a66(66, 'a'), b65(65, 'b'), c70(70, 'c');
  const Row rows[] = {
      {a66, a66, " "},                                   // the longest text kept whole
      {b65 + "de", b65, "de"},                           // one more: split 65 + 2
      {c70, std::string(65, 'c'), "ccccc"},              // the column full
      {"", " ", " "},                                    // empty
      {" ", " ", " "},                                   // all blank
      {"   SHORT TEXT   ", "SHORT TEXT", " "},           // the surrounding blanks go
      {"IT'S", "IT''S", " "},                            // an apostrophe doubled
  };
  std::string parts =
      ":QYWE 440\n"
      ":TBLE NAME=MSGENU TABTYPE=MESSAGE\n"
      ":DEFITEM NAME=MSG-NO LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4\n"
      ":DEFITEM NAME=MSG-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=70\n"
      ":CONTITEM NAME=MSG-NO TYPE=NUM BYTES=4\n"
      ":CONTITEM NAME=MSG-TEXT TYPE=CHA BYTES=70\n";
  std::string expected;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string number = "000" + std::to_string(i + 1);
    std::string quoted;
    for (char c : rows[i].text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    // A row longer than the exchange file's 71 columns goes on in column 1
    // of the next line after a mark in column 72.
    std::string line = ":row.'" + number + "' '" + quoted + "'";
    while (line.size() > 71) {
      parts += line.substr(0, 71) + "X\n";
      line = line.substr(71);
    }
    parts += line + "\n";
    expected += "ADDMSGD MSGID(MSG" + number + ") MSGF(MSGENU) +\nMSG('" + rows[i].part1 + "'*CAT+\n'" +
                rows[i].part2 + "')\n";
  }
  parts += ":ETBLE.\n";
  const esfgentest::Result r = generate(11, "--table MSGENU", parts);
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string file = testkit::readText(work + "/out/MSGENU.MSG");
  const size_t first = file.find("ADDMSGD"), tail = file.find("/* YRB24TEM");
  ASSERT_NE(first, std::string::npos) << file;
  ASSERT_NE(tail, std::string::npos) << file;
  EXPECT_EQ(file.substr(first, tail - first), expected);
  EXPECT_EQ(file.find('\0'), std::string::npos) << "a NUL byte in the message file";
}

TEST_F(MessageTexts, AMapGroupWithoutAMessageFormatDeviceSaysWhatToAdd) {
  const std::string parts =
      ":QYWE 440\n"
      ":MAPG GRPNAME=OGRP\n"
      ":AREA SIZE=024 080 STARTPOS=0001 0001 DEVICE=DSP-M2\n"
      ":EMAPG.\n"
      ":MAP GRPNAME=OGRP MAPNAME=MENU MAPSIZE=24 80 DEVICES=DSP-M2\n"
      ":VFIELD ROW=003 COLUMN=002 TYPE=CHA BYTES=00010 NAME=O-IN\n"
      ":EVFIELD.\n"
      ":EMAP.\n";
  const esfgentest::Result stopped = generate(2, "--mapgroup OGRP", parts);
  EXPECT_EQ(stopped.status, 1) << stopped.out;
  EXPECT_NE(stopped.out.find("\n0ZVQ.CG.016.e No message-format device serves the maps of map group OGRP: on target "
                             "2 the control data's wypDevices must name a device they are shown on, DSP-M2 (device = "
                             "0), with its options (an entry \"- device = 0\" and its \"options\")."),
            std::string::npos)
      << stopped.out;
  const esfgentest::Result generated = generate(2, "--mapgroup OGRP", parts, "wypDevices\n  - device = 0\n    options = TYPE=(3270,2)\n");
  EXPECT_EQ(generated.status, 0) << generated.out;
  EXPECT_NE(generated.out.find("Message format source OGRP was generated."), std::string::npos) << generated.out;
}

}  // namespace

// Every message number the generator's sources raise with a literal number
// has a text in the catalogue: without one the user reads only the number
// and its inserts.
TEST(MessageCatalogue, EveryNumberTheGeneratorRaisesHasAText) {
  std::set<int> known;
  {
    std::ifstream in(GENERATOR_SOURCE_DIR "/data/YRBMSE40.msg");
    ASSERT_TRUE(in) << "no message file";
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) known.insert(std::stoi(line));
  }
  const std::regex raised(R"((?:Condition|Cnd_\w+)\s+\w+\(\s*mod\w+\s*,\s*\d+\s*,\s*(\d+)|mapCondition\((\d+))");
  std::set<std::string> missing;
  size_t seen = 0;
  for (const auto& entry : fs::recursive_directory_iterator(GENERATOR_SOURCE_DIR)) {
    const std::string path = entry.path().string();
    if (entry.path().extension() != ".cpp" || path.find("/tests/") != std::string::npos) continue;
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator m(text.begin(), text.end(), raised), end; m != end; ++m) {
      const int number = std::stoi((*m)[1].matched ? (*m)[1].str() : (*m)[2].str());
      ++seen;
      if (!known.count(number)) missing.insert(std::to_string(number) + " in " + entry.path().filename().string());
    }
  }
  EXPECT_GT(seen, 20u) << "the scan found no raise: its pattern no longer fits the sources";
  EXPECT_TRUE(missing.empty()) << [&] {
    std::string all;
    for (const std::string& m : missing) all += m + "\n";
    return all;
  }();
}

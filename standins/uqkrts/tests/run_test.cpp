// Generated batch programs run here: the example's order run, generated for a
// batch target with its mapping services program and its table program, is
// compiled with cobc and run by tools/cobrun.sh against the run-time
// stand-ins, on order files written here; what it writes is compared with
// what the orders say it must write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

struct Order {
  std::string number, region;
  int quantity, cents;  // the price in cents
};

// The region names of the example's table REGIONS.
const std::map<std::string, std::string> kRegions = {{"NO", "NORTH"}, {"SO", "SOUTH"}, {"EA", "EAST"}, {"WE", "WEST"}};

using uqkrtstest::run;
using uqkrtstest::shellWord;

class RunExample : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(work.empty()) << "no scratch folder"; }

  // The example's three programs generated for `target` into work/gen;
  // `type` replaces the order run's program type when given.
  void generate(int target, const std::string& type = "") {
    std::string parts = EXAMPLE_DIR;
    if (!type.empty()) {
      parts = work + "/parts-" + type;
      fs::create_directories(parts);
      for (const char* name : {"control.txt", "structure.txt"})
        fs::copy_file(std::string(EXAMPLE_DIR) + "/" + name, parts + "/" + name, fs::copy_options::overwrite_existing);
      std::string esf = testkit::readText(std::string(EXAMPLE_DIR) + "/parts.esf");
      const std::string typed = "TYPE=MAINBATCH ";
      const size_t at = esf.find(typed);
      ASSERT_NE(at, std::string::npos) << "the example's application is no MAINBATCH";
      esf.replace(at, typed.size(), "TYPE=" + type + " ");
      std::ofstream(parts + "/parts.esf", std::ios::binary) << esf;
    }
    const std::string failed = uqkrtstest::generate(work, parts, work + "/gen", target,
                                                    "--application ORDRUN --mapgroup ORDGRP --table REGIONS");
    ASSERT_EQ(failed, "");
  }

  // Runs ORDRUN on `orders`; the runner's exit status.
  std::string runOrders(const std::vector<Order>& orders) {
    std::string records;
    for (const Order& o : orders) {
      char record[23];
      std::snprintf(record, sizeof record, "%-8.8s%-2.2s%05d%07d", o.number.c_str(), o.region.c_str(), o.quantity,
                    o.cents);
      records += record;
    }
    std::ofstream(work + "/orders.dat", std::ios::binary) << records;
    fs::remove(work + "/accepted.dat");
    fs::remove(work + "/print.dat");
    return uqkrtstest::cobrun(work, "gen", "ORDRUN", "ORDERS=orders.dat ACCEPTED=accepted.dat QYWPRINT=print.dat");
  }

  // What is wrong with the run's output for `orders`: the accepted records
  // (number, region name, value in cents, in input order) and the totals on
  // the printed page. Empty when nothing is.
  std::vector<std::string> faults(const std::vector<Order>& orders) {
    std::vector<std::string> out;
    std::string expected;
    long total = 0, rejected = 0;
    for (const Order& o : orders) {
      const auto region = kRegions.find(o.region);
      if (region == kRegions.end()) {
        ++rejected;
        continue;
      }
      char record[48];
      std::snprintf(record, sizeof record, "%-8.8s%-12.12s%011ld", o.number.c_str(), region->second.c_str(),
                    static_cast<long>(o.quantity) * o.cents);
      expected += record;
      total += static_cast<long>(o.quantity) * o.cents;
    }
    const std::string accepted = testkit::readText(work + "/accepted.dat");
    if (accepted != expected) out.push_back("ACCEPTED holds \"" + accepted + "\", not \"" + expected + "\"");
    // The page, whatever the record format of the print file: each label
    // with its value as the map's edits print it, both after their fields'
    // attribute bytes (columns 1 and 20). The counts are edited to 5 places
    // with zero shown, at the left; the total to 13 places with thousands
    // separators and two decimals, at the right.
    const std::string page = testkit::readText(work + "/print.dat");
    auto left = [](long n) {
      std::string s = std::to_string(n);
      return s + std::string(s.size() < 5 ? 5 - s.size() : 0, ' ');
    };
    const std::map<std::string, std::string> printed = {
        {"ORDERS READ", left(static_cast<long>(orders.size()))},
        {"ACCEPTED", left(static_cast<long>(orders.size()) - rejected)},
        {"REJECTED", left(rejected)},
        {"TOTAL VALUE", edited(total)}};
    for (const auto& [label, value] : printed) {
      const std::string line = label + std::string(19 - label.size(), ' ') + value;
      if (page.find(line) == std::string::npos) out.push_back("the page does not print \"" + line + "\"");
    }
    if (page.find("FAILED") != std::string::npos) out.push_back("the page says a read failed: " + page);
    return out;
  }

  // An amount in cents as the picture ZZ,ZZZ,ZZ9.99 right-aligned in 13
  // places shows it (positive amounts only: the orders make no others).
  static std::string edited(long cents) {
    std::string digits = std::to_string(cents / 100), grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i != 0 && (digits.size() - i) % 3 == 0) grouped += ',';
      grouped += digits[i];
    }
    const long hundredths = cents % 100;
    grouped += (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
    return std::string(grouped.size() < 13 ? 13 - grouped.size() : 0, ' ') + grouped;
  }

  const uqkrtstest::ScratchFolder scratch{"runexample"};
  const std::string& work = scratch.path;
};

const std::vector<Order> kMixed = {{"A0000001", "NO", 2, 150},
                                   {"A0000002", "XX", 1, 1000},
                                   {"A0000003", "WE", 3, 200},
                                   {"A0000004", "SO", 10, 300},
                                   {"A0000005", "ZZ", 7, 100}};

}  // namespace

// On both batch targets: no order, one order, and orders with and without a
// region of the table; the program ends with return code 0.
TEST_F(RunExample, AcceptsTheOrdersOfKnownRegionsAndPrintsTheTotals) {
  const struct {
    const char* what;
    std::vector<Order> orders;
  } cases[] = {
      {"no order", {}},
      {"one order", {{"B0000001", "EA", 4, 1250}}},
      {"a total in the millions", {{"C0000001", "NO", 100, 1234567}, {"C0000002", "SO", 1, 99}}},
      {"orders with and without a known region", kMixed},
  };
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    generate(target);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      ASSERT_EQ(runOrders(c.orders), "0") << testkit::readText(work + "/run.txt");
      for (const std::string& fault : faults(c.orders)) ADD_FAILURE() << fault;
    }
  }
}

// The fault the check of each program's flow looks for, made by hand: the
// add process no longer performs its I/O routine. The program still compiles
// and ends well, and the run shows what is missing.
TEST_F(RunExample, AnIoRoutineNotPerformedIsSeen) {
  generate(4);
  const std::string path = work + "/gen/ORDRUN.CBL";
  std::string text = testkit::readText(path);
  const std::string perform = "           PERFORM QYWADD-QYWP-2\n";
  const size_t at = text.find(perform);
  ASSERT_NE(at, std::string::npos) << "the add process does not perform its routine";
  text.replace(at, perform.size(), "           CONTINUE\n");
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_EQ(runOrders(kMixed), "0") << testkit::readText(work + "/run.txt");
  const std::vector<std::string> found = faults(kMixed);
  ASSERT_EQ(found.size(), 1u) << testing::PrintToString(found);
  EXPECT_NE(found[0].find("ACCEPTED holds \"\""), std::string::npos) << found[0];
}

// A read of ORDERS that fails hard ends the loop as its end does: the orders
// read before it are counted, the page says that the read failed, and the
// run ends with the return code the example sets for it, 8. The runner
// refuses a folder as a file, so the folder is read through a copy of the
// runner without that one refusal; /proc/self/mem is a regular file whose
// first bytes are no memory of the run, so the real runner reads it and the
// read fails there. Before the fix such a run looped for ever.
TEST_F(RunExample, AReadThatFailsEndsTheLoopAndIsShown) {
  const std::string runner = testkit::readText(COBRUN_SCRIPT);
  const std::string refusal = "elif [ -d \"$file\" ]; then refuse \"$what a folder, not a file\"";
  const size_t at = runner.find(refusal);
  ASSERT_NE(at, std::string::npos) << "the runner no longer refuses a folder as written here";
  std::string lenient = runner;
  lenient.replace(at, refusal.size(), "elif [ -d \"$file\" ]; then :");
  std::ofstream(work + "/cobrun-folders.sh", std::ios::binary) << lenient;
  fs::create_directories(work + "/orders.d");
  const std::string failed = "THE READ OF ORDERS FAILED: THE TOTALS COVER THE ORDERS BEFORE IT";
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    generate(target);
    for (const std::string& runs : {"bash cobrun-folders.sh " + shellWord(OUTPUT_DIR) + " gen ORDRUN ORDERS=orders.d",
                                    "bash " + shellWord(COBRUN_SCRIPT) + " " + shellWord(OUTPUT_DIR) +
                                        " gen ORDRUN ORDERS=/proc/self/mem"}) {
      SCOPED_TRACE(runs);
      fs::remove(work + "/accepted.dat");
      fs::remove(work + "/print.dat");
      // A limit far above the run's second, to fail soon where it loops.
      ASSERT_EQ(run("cd " + shellWord(work) + " && COBRUN_TIME_LIMIT=20 " + runs +
                    " ACCEPTED=accepted.dat QYWPRINT=print.dat > run.txt 2>&1"),
                "8")
          << testkit::readText(work + "/run.txt");
      const std::string page = testkit::readText(work + "/print.dat");
      EXPECT_NE(page.find(failed), std::string::npos) << page;
      EXPECT_NE(page.find("ORDERS READ        0    "), std::string::npos) << page;
      EXPECT_EQ(testkit::readText(work + "/accepted.dat"), "");
    }
  }
}

// An order whose quantity or price holds characters that are not a number
// ends the run at the statement that computes with it, as a host program
// stops on its data exception: the run's check names the item and its
// characters, the stand-ins' line the process and the program, and the exit
// status is that of a run ended by an error. What the orders before it
// wrote stays; no later order is read and no totals are printed. Without
// the check the value was computed from the characters' codes and the run
// ended well.
TEST_F(RunExample, CharactersThatAreNotANumberEndTheRunNamingTheProcess) {
  const struct {
    const char* what;
    const char* quantity;  // 5 characters
    const char* price;     // 7 characters
    const char* item;      // the characters the check shows
  } cases[] = {
      {"a blank quantity", "     ", "0000150", "     "},
      {"letters in the quantity", "00ABC", "0000150", "00ABC"},
      {"a minus before the price's digits", "00002", "-000150", "-000150"},
  };
  const std::string first = "A0000001WE000030000200", last = "A0000003NO000010000100";
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    generate(target);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      std::ofstream(work + "/orders.dat", std::ios::binary | std::ios::trunc)
          << first << "A0000002NO" << c.quantity << c.price << last;
      fs::remove(work + "/accepted.dat");
      fs::remove(work + "/print.dat");
      EXPECT_EQ(uqkrtstest::cobrun(work, "gen", "ORDRUN", "ORDERS=orders.dat ACCEPTED=accepted.dat QYWPRINT=print.dat"),
                "181");
      const std::string said = testkit::readText(work + "/run.txt");
      const size_t check = said.find("(Type: NUMERIC DISPLAY) not numeric: '" + std::string(c.item) + "'\n");
      ASSERT_NE(check, std::string::npos) << said;
      EXPECT_EQ(said.find("\nuqkrts: a numeric item holds characters that are not a number (data exception): the run "
                          "ends, in ORD-LINE of ORDRUN\n"),
                said.find('\n', check))
          << said;
      EXPECT_EQ(testkit::readText(work + "/accepted.dat"), "A0000001WEST        00000000600");
      EXPECT_EQ(testkit::readText(work + "/print.dat"), "");
    }
  }
}

// The example as a MAIN application never converses: on a batch target it
// runs the batch main line, writes what the orders say, byte for byte what
// the MAINBATCH one writes, and hands the return code of a failed read to the
// caller as that one does.
TEST_F(RunExample, AsAMainApplicationItRunsAsItDoesAsMainBatch) {
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    std::map<std::string, std::string> written;
    for (const std::string type : {"MAINBATCH", "MAIN"}) {
      SCOPED_TRACE(type);
      generate(target, type);
      ASSERT_EQ(runOrders(kMixed), "0") << testkit::readText(work + "/run.txt");
      for (const std::string& fault : faults(kMixed)) ADD_FAILURE() << fault;
      written[type] = testkit::readText(work + "/accepted.dat") + "|" + testkit::readText(work + "/print.dat");
      EXPECT_EQ(uqkrtstest::cobrun(work, "gen", "ORDRUN", "ORDERS=/proc/self/mem ACCEPTED=accepted.dat"
                                                          " QYWPRINT=print.dat"),
                "8")
          << testkit::readText(work + "/run.txt");
    }
    EXPECT_EQ(written["MAIN"], written["MAINBATCH"]);
  }
}

// A program that does not compile: the runner shows cobc's messages, each
// naming the line of the program as written (not of the copy made
// compilable, which declares QYWFLO-YES in ten lines more), and ends with 1;
// a usage error ends with 2.
TEST_F(RunExample, TheRunnerRefusesWhatItCannotRun) {
  fs::create_directories(work + "/bad");
  std::ofstream(work + "/bad/BAD.CBL") << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. BAD.\n"
                                          "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
                                          "       PROCEDURE DIVISION.\n           IF QYWFLO-YES CONTINUE END-IF\n"
                                          "           MOVE 1 TO NOWHERE.\n";
  EXPECT_EQ(uqkrtstest::cobrun(work, "bad", "BAD", ""), "1");
  const std::string said = testkit::readText(work + "/run.txt");
  EXPECT_NE(said.find("cobrun: cobc refuses"), std::string::npos) << said;
  EXPECT_NE(said.find("\nBAD.CBL:7: error: 'NOWHERE' is not defined\n"), std::string::npos) << said;
  for (const std::string& args : {std::string("bad"), std::string("bad MISSING"), std::string("bad BAD NAME")})
    EXPECT_EQ(run("bash " + shellWord(COBRUN_SCRIPT) + " " + shellWord(OUTPUT_DIR) + " " + shellWord(work) + "/" + args +
                  " > /dev/null 2>&1"),
              "2")
        << args;
}

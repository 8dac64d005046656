// The special words a batch program holds, generated for both batch targets,
// compiled with cobc and run against the run-time stand-ins at a fixed date
// and time: each case puts a word's value, in one of the places the statement
// language lets the word stand (the source of an assignment, its target, a
// comparison, an arithmetic operand, a qualified name, a statement), into a
// field of one record of OUTF, and the test compares every field with the
// value the word has in a batch run, worked out here: the words the
// application's identification, the storage initialisation and the refresh
// set (zero, blanks, stars for the user, the SQL area's own fields),
// the target's system name, the date and time words of the run's clock in
// the runner's date formats (month first: MM/DD/YYYY, YYYY.DDD), and the
// check digits of the modulus services.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

// The clock the runs read: a leap day, one second before midnight, in a year
// of the century window's "20" half; and the last second of 1999, in its
// "19" half.
struct Clock {
  const char* setting;  // COBRUN_DATE
  int year, month, day, hour, minute, second;
};
const Clock kClocks[] = {{"20240229235958", 2024, 2, 29, 23, 59, 58}, {"19991231000001", 1999, 12, 31, 0, 0, 1}};

struct Setting {
  int target;
  Clock clock;
};

std::string digits(long value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*ld", width, value);
  return text;
}

int dayOfYear(const Clock& c) {
  static const int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (c.year % 4 == 0 && c.year % 100 != 0) || c.year % 400 == 0;
  return kBefore[c.month - 1] + c.day + (leap && c.month > 2 ? 1 : 0);
}

// The check digit of the digits before the last one: modulus 10 weighs them
// 2, 1, 2, ... from the right and adds the digits of the products; modulus
// 11 weighs them 2 to 7 from the right, over and over. -1: none (10).
int checkDigit(const std::string& body, int modulus) {
  int sum = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    const int digit = body[body.size() - 1 - i] - '0';
    if (modulus == 10) {
      const int product = digit * (i % 2 == 0 ? 2 : 1);
      sum += product / 10 + product % 10;
    } else {
      sum += digit * static_cast<int>(2 + i % 6);
    }
  }
  const int check = (modulus - sum % modulus) % modulus;
  return check < 10 ? check : -1;
}

// The SQL area after the refresh: low values, its name, its length 136
// (S9(9) COMP, big-endian), every count zero.
std::string sqlArea() {
  std::string area(136, '\0');
  area.replace(0, 8, "SQLCA   ");
  area[11] = static_cast<char>(136);
  return area;
}

// A case: the field it fills (TYPE BYTES), the statements that fill it ($F
// stands for the field's name) and the value the field must hold.
struct Case {
  const char* why;
  const char* type;
  int bytes;
  std::vector<std::string> statements;
  std::function<std::string(const Setting&)> value;
};

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::function<std::string(const Setting&)> fixed(std::string v) {
  return [v](const Setting&) { return v; };
}

// Each check digit case: a digit string of `length` in a CHA 8 field, the
// service, and the field and return code after it.
struct DigitCase {
  const char* service;
  const char* given;  // the field before the call, 8 characters
  int length;
};
const DigitCase kDigits[] = {
    {"QYWG10", "12345?  ", 6}, {"QYWC10", "79927398", 8}, {"QYWC10", "79927397", 8}, {"QYWC10", "7992A398", 8},
    {"QYWG11", "0123456?", 8}, {"QYWG11", "6?      ", 2}, {"QYWC11", "6?      ", 2}, {"QYWC11", "00000000", 8},
    {"QYWC10", "5       ", 1}, {"QYWG10", "0?      ", 2},
};

// The field and return code a check digit service leaves (the runner's
// service: 0 right or put in place, 1 wrong or no digit possible, 2 no
// digit string).
std::string digitsAfter(const DigitCase& d) {
  std::string field = d.given;
  const int modulus = d.service[4] == '1' && d.service[5] == '1' ? 11 : 10;
  const bool generate = d.service[3] == 'G';
  if (d.length < 2) return field + "02";
  const std::string body = field.substr(0, static_cast<size_t>(d.length) - 1);
  for (size_t i = 0; i < body.size(); ++i)
    if (body[i] < '0' || body[i] > '9') return field + "02";
  if (!generate && (field[d.length - 1] < '0' || field[d.length - 1] > '9')) return field + "02";
  const int check = checkDigit(body, modulus);
  if (check < 0) return field + "01";
  if (generate) {
    field[d.length - 1] = static_cast<char>('0' + check);
    return field + "00";
  }
  return field + (field[d.length - 1] == '0' + check ? "00" : "01");
}

std::vector<Case> cases() {
  std::vector<Case> c = {
      // The words the target fixes and the storage initialisation sets.
      {"QYWSYS, the target's system", "CHA", 8, {"$F = QYWSYS;"},
       [](const Setting& r) { return std::string(r.target == 4 ? "KROBATCH" : "YULBATCH"); }},
      {"QYWAPP, blank in a batch run", "CHA", 8, {"$F = QYWAPP;"}, fixed(blanks(8))},
      {"QYWDLPSB without a PSB", "CHA", 12, {"$F = QYWDLPSB;"}, fixed(blanks(12))},
      {"QYWDLCER, zero", "CHA", 2, {"$F = QYWDLCER;"}, fixed("00")},
      {"QYWDLCON, zero", "CHA", 2, {"$F = QYWDLCON;"}, fixed("00")},
      {"QYWDLDBD", "CHA", 8, {"$F = QYWDLDBD;"}, fixed(blanks(8))},
      {"QYWDLKEY", "CHA", 1, {"$F = QYWDLKEY;"}, fixed(blanks(1))},
      {"QYWDLPRO", "CHA", 4, {"$F = QYWDLPRO;"}, fixed(blanks(4))},
      {"QYWDLSEG", "CHA", 8, {"$F = QYWDLSEG;"}, fixed(blanks(8))},
      {"QYWDLSTC", "CHA", 2, {"$F = QYWDLSTC;"}, fixed(blanks(2))},
      {"QYWLOC", "CHA", 8, {"$F = QYWLOC;"}, fixed(blanks(8))},
      {"QYWRT2", "CHA", 2, {"$F = QYWRT2;"}, fixed(blanks(2))},
      {"QYWRT8", "CHA", 8, {"$F = QYWRT8;"}, fixed(blanks(8))},
      {"QYWCONVT", "CHA", 8, {"$F = QYWCONVT;"}, fixed(blanks(8))},
      {"QYWDESTP without a print file", "CHA", 65, {"$F = QYWDESTP;"}, fixed(blanks(65))},
      {"QYWSEGTR", "CHA", 8, {"$F = QYWSEGTR;"}, fixed(blanks(8))},
      {"QYWLTERM", "CHA", 8, {"$F = QYWLTERM;"}, fixed(blanks(8))},
      {"QYWUSR, stars before the run-time services are set up", "CHA", 8, {"$F = QYWUSR;"}, fixed("********")},
      {"QYWUSRID, stars as QYWUSR", "CHA", 8, {"$F = QYWUSRID;"}, fixed("********")},
      {"QYWSQWN1 of the refreshed SQL area", "CHA", 1, {"$F = QYWSQWN1;"}, fixed(std::string(1, '\0'))},
      {"QYWSQWN6 of the refreshed SQL area", "CHA", 1, {"$F = QYWSQWN6;"}, fixed(std::string(1, '\0'))},
      {"QYWSQRRM of the refreshed SQL area", "CHA", 70, {"$F = QYWSQRRM;"}, fixed(std::string(70, '\0'))},
      {"QYWSQLCA, the refreshed SQL area", "HEX", 136, {"$F = QYWSQLCA;"}, fixed(sqlArea())},
      {"OUTREC.QYWDEST, the file's system name", "CHA", 65, {"$F = OUTREC.QYWDEST;"}, fixed("OUTF" + blanks(61))},
      {"QYWCNVCM, no commit", "NUM", 1, {"$F = QYWCNVCM;"}, fixed("0")},
      {"QYWDLTRM", "NUM", 1, {"$F = QYWDLTRM;"}, fixed("0")},
      {"QYWFEC", "NUM", 1, {"$F = QYWFEC;"}, fixed("0")},
      {"QYWREPLY", "NUM", 1, {"$F = QYWREPLY;"}, fixed("0")},
      {"QYWDLERR", "NUM", 1, {"$F = QYWDLERR;"}, fixed("0")},
      {"QYWSQISL", "NUM", 1, {"$F = QYWSQISL;"}, fixed("0")},
      {"QYWOVER", "NUM", 1, {"$F = QYWOVER;"}, fixed("0")},
      {"QYWOVERS", "NUM", 1, {"$F = QYWOVERS;"}, fixed("0")},
      {"QYWSEGM, not segmented", "NUM", 1, {"$F = QYWSEGM;"}, fixed("0")},
      {"QYWDLRST, zero after the refresh", "NUM", 1, {"$F = QYWDLRST;"}, fixed("0")},
      {"QYWDLLEV", "NUM", 2, {"$F = QYWDLLEV;"}, fixed("00")},
      {"QYWRCODE", "NUM", 9, {"$F = QYWRCODE;"}, fixed("000000000")},
      {"QYWTST", "NUM", 4, {"$F = QYWTST;"}, fixed("0000")},
      {"QYWMNO", "NUM", 4, {"$F = QYWMNO;"}, fixed("0000")},
      {"QYWDLKYL", "NUM", 9, {"$F = QYWDLKYL;"}, fixed("000000000")},
      {"QYWDLSSG", "NUM", 9, {"$F = QYWDLSSG;"}, fixed("000000000")},
      {"QYWSQCOD", "NUM", 9, {"$F = QYWSQCOD;"}, fixed("000000000")},
      {"QYWSQRD3", "NUM", 9, {"$F = QYWSQRD3;"}, fixed("000000000")},
      // The date and time words of the run's clock.
      {"QYWDTE, YYMMDD", "NUM", 6, {"$F = QYWDTE;"},
       [](const Setting& r) {
         return digits(r.clock.year % 100, 2) + digits(r.clock.month, 2) + digits(r.clock.day, 2);
       }},
      {"QYWDTEL, CCYYMMDD", "NUM", 8, {"$F = QYWDTEL;"},
       [](const Setting& r) { return digits(r.clock.year, 4) + digits(r.clock.month, 2) + digits(r.clock.day, 2); }},
      {"QYWDTELC, the long Gregorian form", "CHA", 10, {"$F = QYWDTELC;"},
       [](const Setting& r) {
         return digits(r.clock.month, 2) + "/" + digits(r.clock.day, 2) + "/" + digits(r.clock.year, 4);
       }},
      {"QYWDAY, YYDDD", "NUM", 5, {"$F = QYWDAY;"},
       [](const Setting& r) { return digits(r.clock.year % 100, 2) + digits(dayOfYear(r.clock), 3); }},
      {"QYWDAYL, CCYYDDD", "NUM", 7, {"MOVE QYWDAYL TO $F;"},
       [](const Setting& r) { return digits(r.clock.year, 4) + digits(dayOfYear(r.clock), 3); }},
      {"QYWDAYLC, the long Julian form", "CHA", 8, {"$F = QYWDAYLC;"},
       [](const Setting& r) { return digits(r.clock.year, 4) + "." + digits(dayOfYear(r.clock), 3); }},
      {"QYWTIM, HH:MM:SS", "CHA", 8, {"$F = QYWTIM;"},
       [](const Setting& r) {
         return digits(r.clock.hour, 2) + ":" + digits(r.clock.minute, 2) + ":" + digits(r.clock.second, 2);
       }},
      // As targets, read back.
      {"QYWAPP set", "CHA", 8, {"QYWAPP = 'NEWAPP';", "$F = QYWAPP;"}, fixed("NEWAPP  ")},
      {"QYWSEGTR set", "CHA", 8, {"MOVE 'TRAN1' TO QYWSEGTR;", "$F = QYWSEGTR;"}, fixed("TRAN1   ")},
      {"QYWMNO set to its largest", "NUM", 4, {"QYWMNO = 9999;", "$F = QYWMNO;"}, fixed("9999")},
      {"QYWTST set from an expression", "NUM", 4, {"QYWTST = QYWMNO - 1;", "$F = QYWTST;"}, fixed("9998")},
      {"QYWFEC set to 1", "NUM", 1, {"QYWFEC = 1;", "$F = QYWFEC;"}, fixed("1")},
      {"QYWOVER set to 2", "NUM", 1, {"QYWOVER = 2;", "$F = QYWOVER;"}, fixed("2")},
      {"QYWREPLY set to 1", "NUM", 1, {"MOVE 1 TO QYWREPLY;", "$F = QYWREPLY;"}, fixed("1")},
      // As arithmetic operands and in comparisons.
      {"QYWDLRST + 1", "NUM", 1, {"$F = QYWDLRST + 1;"}, fixed("1")},
      {"QYWDLLEV + QYWDLKYL + QYWSQCOD + 7", "NUM", 2, {"$F = QYWDLLEV + QYWDLKYL + QYWSQCOD + 7;"}, fixed("07")},
      {"IF QYWDLRST = 0", "CHA", 1, {"$F = 'N';", "IF QYWDLRST = 0;", "$F = 'Y';", "END;"}, fixed("Y")},
      {"IF QYWMNO > 9998 after QYWMNO = 9999", "CHA", 1, {"$F = 'N';", "IF QYWMNO > 9998;", "$F = 'Y';", "END;"},
       fixed("Y")},
      {"IF QYWTST = 9999 after QYWTST = 9998", "CHA", 1, {"$F = 'Y';", "IF QYWTST = 9999;", "$F = 'N';", "END;"},
       fixed("Y")},
      {"IF QYWDLCER = '00' AND QYWCNVCM = 0", "CHA", 1,
       {"$F = 'N';", "IF QYWDLCER = '00' AND QYWCNVCM = 0;", "$F = 'Y';", "END;"}, fixed("Y")},
      {"IF QYWLOC IS BLANKS", "CHA", 1, {"$F = 'N';", "IF QYWLOC IS BLANKS;", "$F = 'Y';", "END;"}, fixed("Y")},
      // Statements: commit and rollback go on; a queue purge writes nothing
      // on the batch targets.
      {"QYWCOMIT, QYWROLLB, QYWPURGE", "CHA", 1, {"QYWCOMIT();", "QYWROLLB();", "QYWPURGE('Q1');", "$F = 'Y';"},
       fixed("Y")},
  };
  for (const DigitCase& d : kDigits) {
    c.push_back({"", "CHA", 10,
                 {"MOVE '" + std::string(d.given) + "' TO W-DIGITS;", "W-LEN = " + std::to_string(d.length) + ";",
                  std::string(d.service) + "(W-DIGITS, W-LEN, O-RC$N);", "MOVE W-DIGITS TO $F;"},
                 [d](const Setting&) { return digitsAfter(d); }});
    c.back().why = nullptr;
  }
  return c;
}

// The application: one field per case (the check digit cases a field of the
// digit string followed by its return code), filled in the order of the cases,
// then one record written and the return code set.
std::string parts(const std::vector<Case>& all) {
  std::string items, logic;
  for (size_t i = 0; i < all.size(); ++i) {
    const Case& k = all[i];
    const std::string field = "O-F" + std::to_string(i);
    const bool digitCase = k.why == nullptr;
    const int bytes = digitCase ? 8 : k.bytes;
    items += ":RECDITEM NAME=" + field + " LEVEL=03 USAGE=NONSHARED TYPE=" + k.type + " BYTES=" + std::to_string(bytes) +
             "\n";
    if (digitCase) items += ":RECDITEM NAME=O-RC" + std::to_string(i) + " LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=2\n";
    for (std::string s : k.statements) {
      for (size_t at; (at = s.find("$F")) != std::string::npos;) s.replace(at, 2, field);
      for (size_t at; (at = s.find("$N")) != std::string::npos;) s.replace(at, 2, std::to_string(i));
      logic += s + "\n";
    }
  }
  return ":QYWE 440\n"
         ":APPL NAME=SWRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
         ":MAINFUN NAME=S-MAIN.\n"
         ":EMAINFUN.\n"
         ":EAPPL.\n"
         ":RECORD NAME=SWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=W-DIGITS LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
         ":RECDITEM NAME=W-LEN LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=2\n"
         ":ERECORD.\n"
         ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n" +
         items +
         ":ERECORD.\n"
         ":FUNC NAME=EMIT OPTION=ADD OBJECT=OUTREC\n"
         ":EFUNC.\n"
         ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n" +
         logic +
         "EMIT();\n"
         "QYWRCODE = 7;\n"
         ":EBEFORE.\n"
         ":EFUNC.\n";
}

}  // namespace

TEST(RunSpecialWords, EachWordHoldsItsValueInEveryPlaceABatchProgramUsesIt) {
  const uqkrtstest::ScratchFolder scratch{"runspecial"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::vector<Case> all = cases();
  const std::string folder = work + "/parts";
  fs::create_directories(folder);
  std::ofstream(folder + "/parts.esf", std::ios::binary) << parts(all);
  std::ofstream(folder + "/control.txt", std::ios::binary)
      << "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\nfileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
  std::ofstream(folder + "/structure.txt", std::ios::binary) << "SWRUN 1 Function S-MAIN\nSWRUN 2 Function EMIT\n";
  for (const Setting& r : {Setting{4, kClocks[0]}, Setting{7, kClocks[1]}}) {
    SCOPED_TRACE("target " + std::to_string(r.target) + " at " + r.clock.setting);
    const std::string gen = "gen" + std::to_string(r.target);
    ASSERT_EQ(uqkrtstest::generate(work, folder, work + "/" + gen, r.target, "--application SWRUN"), "");
    fs::remove(work + "/out.dat");
    setenv("COBRUN_DATE", r.clock.setting, 1);
    const std::string ran = uqkrtstest::cobrun(work, gen, "SWRUN", "OUTF=out.dat");
    unsetenv("COBRUN_DATE");
    ASSERT_EQ(ran, "7") << testkit::readText(work + "/run.txt");
    const std::string written = testkit::readText(work + "/out.dat");
    size_t at = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      const std::string expected = all[i].value(r);
      EXPECT_EQ(written.substr(at, expected.size()), expected)
          << (all[i].why ? all[i].why : "check digits") << " (field O-F" << i << ")";
      at += expected.size();
    }
    EXPECT_EQ(written.size(), at);
  }
}

// A special word where the parts give it no form stops the generation with
// a message naming the word and its line, never an internal error, an
// internal name, or a program cobc refuses.
TEST(RunSpecialWords, AWordWithoutAFormIsNamedAtItsLine) {
  const uqkrtstest::ScratchFolder scratch{"specialfault"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  struct Fault {
    const char* statement;
    const char* said;
  };
  const Fault kFaults[] = {
      {"QYWC10(W-DIGITS, W-LEN);", "QYWC10 names 2 arguments, but it takes three"},
      {"QYWG11(W-DIGITS);", "QYWG11 names 1 argument, but it takes three"},
      {"CALL PROGX QYWDLPCB[1];", "QYWDLPCB[1] names PCB 1 of the application's PSB, and the application names no PSB"},
      {"QYWUIERR(W-DIGITS, W-DIGITS);", "QYWUIERR serves the user-interface records of a web transaction (TYPE=WEBMAIN), "
                                        "and application SWRUN is of type MAINBATCH"},
      {"QYWUILOC(W-DIGITS, W-DIGITS);", "QYWUILOC serves the user-interface records of a web transaction"},
      {"MOVE QYWMSG TO W-DIGITS;", "QYWMSG is the message field of a map and is named with its map (MAP.QYWMSG)"},
  };
  const std::string folder = work + "/parts";
  fs::create_directories(folder);
  std::ofstream(folder + "/structure.txt", std::ios::binary) << "SWRUN 1 Function S-MAIN\n";
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.statement);
    std::ofstream(folder + "/parts.esf", std::ios::binary)
        << ":QYWE 440\n"
           ":APPL NAME=SWRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
           ":MAINFUN NAME=S-MAIN.\n"
           ":EMAINFUN.\n"
           ":EAPPL.\n"
           ":RECORD NAME=SWS ORG=WORKSTOR\n"
           ":RECDITEM NAME=W-DIGITS LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
           ":RECDITEM NAME=W-LEN LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=2\n"
           ":ERECORD.\n"
           ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
           ":BEFORE.\n"
           "W-LEN = 2;\n"
        << f.statement << "\n:EBEFORE.\n:EFUNC.\n";
    for (const int target : {4, 7}) {
      std::ofstream(folder + "/control.txt", std::ios::binary)
          << "targSys = " << target << "\nlanguage = E\ntargetNLS = 3\nmath = 1\n";
      const std::string failed = uqkrtstest::generate(work, folder, work + "/gen", target, "--application SWRUN");
      EXPECT_NE(failed.find(std::string("ZVQ.CG.082.e Process S-MAIN, line 2: ") + f.said), std::string::npos)
          << "target " << target << ": " << failed;
      EXPECT_EQ(failed.find("Internal"), std::string::npos) << failed;
      EXPECT_EQ(failed.find("QYWPCB-"), std::string::npos) << failed;
    }
  }
}

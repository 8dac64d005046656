// The special words of a batch program in the places the first table run
// leaves out, generated for both batch targets, compiled with cobc and run
// against the run-time stand-ins at a fixed date and time: the search value
// of FIND and RETR, the target item of RETR, the argument of QYWRTN, the
// source and the count of MOVEA, the true and false processes of FIND
// (QYWCLOS, QYWRTN), the statements QYWWAIT, QYWFLO and QYWCLOS, and
// QYWSQLCA moved into characters (the hexadecimal service, with its move,
// compression and comparisons). Each case fills one field of one record of
// OUTF; the test compares every field with the value the word has in a
// batch run, worked out here.
//
// Not run here, and why:
// - QYWDLPCB and the QYWDL* words of an application with a PSB: such a
//   program asks the hierarchical-database monitor for its PSB when it
//   starts, and the runner has none (the run ends at once with error 118);
// QYWCONCT and QYWCONV have runs of their own: the connect forms against the
// SQL stand-in (connect_run_test.cpp), the conversions with their tables
// (conversion_run_test.cpp).
// The runner's refusal of a clock that is no date and time is here too.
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

struct Clock {
  const char* setting;  // COBRUN_DATE
  int year, month, day, hour, minute, second;
};
// The last day of a leap year, and the first second of a century's first day.
const Clock kClocks[] = {{"20241231235959", 2024, 12, 31, 23, 59, 59}, {"20000101000000", 2000, 1, 1, 0, 0, 0}};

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

std::string blanks(size_t n) { return std::string(n, ' '); }
std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
std::string systemName(const Setting& r) { return r.target == 4 ? "KROBATCH" : "YULBATCH"; }

// The SQL area after the refresh: its name, its length 136 (S9(9) COMP,
// big-endian), low values everywhere else; and the same as the capital
// hexadecimal digits of its bytes.
std::string sqlArea() {
  std::string area(136, '\0');
  area.replace(0, 8, "SQLCA   ");
  area[11] = static_cast<char>(136);
  return area;
}
std::string hexDigits(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) out += kDigits[c >> 4], out += kDigits[c & 0xF];
  return out;
}

// A case: the field it fills (TYPE BYTES, OCCURS when an array), the
// statements that fill it ($F stands for the field, $N for the case's
// number), a function's return type and body when the case needs one (the
// function is named RT-$N), and the field's value.
struct Case {
  std::string why;
  const char* type;
  int bytes;
  int occurs;
  std::vector<std::string> statements;
  std::function<std::string(const Setting&)> value;
  std::string returns = {};  // "TYPE=CHA BYTES=00008"
  std::string body = {};
};
std::function<std::string(const Setting&)> fixed(std::string v) {
  return [v](const Setting&) { return v; };
}

// The tables the searches read: characters with a text and a number, and
// numbers with a text.
const char kTables[] =
    ":TBLE NAME=TCHA TABTYPE=MATCHVALID\n"
    ":DEFITEM NAME=TCHA-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
    ":DEFITEM NAME=TCHA-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":DEFITEM NAME=TCHA-VAL LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4\n"
    ":CONTITEM NAME=TCHA-CODE TYPE=CHA BYTES=8\n"
    ":CONTITEM NAME=TCHA-TEXT TYPE=CHA BYTES=4\n"
    ":CONTITEM NAME=TCHA-VAL TYPE=NUM BYTES=4\n"
    ":row.'KROBATCH' 'SYS4' 0004\n"
    ":row.'YULBATCH' 'SYS7' 0007\n"
    ":row.'        ' 'BLNK' 0000\n"
    ":row.'00' 'ZERO' 0000\n"
    ":row.'********' 'STAR' 0008\n"
    ":row.'OUTF' 'DEST' 0065\n"
    ":row.'NEWAPP' 'NAPP' 9999\n"
    ":ETBLE.\n"
    ":TBLE NAME=TNUM TABTYPE=MATCHVALID\n"
    ":DEFITEM NAME=TNUM-CODE LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=9\n"
    ":DEFITEM NAME=TNUM-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":CONTITEM NAME=TNUM-CODE TYPE=NUM BYTES=9\n"
    ":CONTITEM NAME=TNUM-TEXT TYPE=CHA BYTES=4\n"
    ":row.000000000 'NUL0'\n"
    ":row.000000001 'ONE1'\n"
    ":row.000000002 'TWO2'\n"
    ":row.000009999 'MAXM'\n"
    ":ETBLE.\n";

std::vector<Case> cases() {
  std::vector<Case> c;
  // The search value of RETR and FIND: RETR hands back the text of the row
  // the word's value finds (W-TXT, '----' when none) and FIND says whether
  // it finds one (W-HIT); the field holds both.
  struct Search {
    const char* word;
    const char* table;  // TCHA or TNUM
    const char* set;    // a statement before the search, or ""
    std::function<std::string(const Setting&)> found;
  };
  const std::vector<Search> searches = {
      {"QYWSYS", "TCHA", "", [](const Setting& r) { return std::string(r.target == 4 ? "SYS4Y" : "SYS7Y"); }},
      {"QYWAPP", "TCHA", "", fixed("BLNKY")},
      {"QYWAPP", "TCHA", "QYWAPP = 'NEWAPP';", fixed("NAPPY")},
      {"QYWCONVT", "TCHA", "", fixed("BLNKY")},
      {"QYWLOC", "TCHA", "", fixed("BLNKY")},
      {"QYWRT2", "TCHA", "", fixed("BLNKY")},
      {"QYWRT8", "TCHA", "", fixed("BLNKY")},
      {"QYWSEGTR", "TCHA", "", fixed("BLNKY")},
      {"QYWDESTP", "TCHA", "", fixed("BLNKY")},
      {"OUTREC.QYWDEST", "TCHA", "", fixed("DESTY")},
      {"QYWDLCER", "TCHA", "", fixed("ZEROY")},
      {"QYWDLCON", "TCHA", "", fixed("ZEROY")},
      {"QYWDLDBD", "TCHA", "", fixed("BLNKY")},
      {"QYWDLKEY", "TCHA", "", fixed("BLNKY")},
      {"QYWDLPRO", "TCHA", "", fixed("BLNKY")},
      {"QYWDLSEG", "TCHA", "", fixed("BLNKY")},
      {"QYWDLSTC", "TCHA", "", fixed("BLNKY")},
      {"QYWLTERM", "TCHA", "", fixed("BLNKY")},
      {"QYWUSR", "TCHA", "", fixed("STARY")},
      {"QYWUSRID", "TCHA", "", fixed("STARY")},
      {"QYWDLPSB", "TCHA", "", fixed("BLNKY")},
      {"QYWCNVCM", "TNUM", "", fixed("NUL0Y")},
      {"QYWDLERR", "TNUM", "", fixed("NUL0Y")},
      {"QYWDLTRM", "TNUM", "", fixed("NUL0Y")},
      {"QYWFEC", "TNUM", "QYWFEC = 1;", fixed("ONE1Y")},
      {"QYWOVER", "TNUM", "QYWOVER = 2;", fixed("TWO2Y")},
      {"QYWOVERS", "TNUM", "", fixed("NUL0Y")},
      {"QYWREPLY", "TNUM", "", fixed("NUL0Y")},
      {"QYWSEGM", "TNUM", "", fixed("NUL0Y")},
      {"QYWSQISL", "TNUM", "", fixed("NUL0Y")},
      {"QYWDLKYL", "TNUM", "", fixed("NUL0Y")},
      {"QYWDLLEV", "TNUM", "", fixed("NUL0Y")},
      {"QYWDLRST", "TNUM", "", fixed("NUL0Y")},
      {"QYWDLSSG", "TNUM", "", fixed("NUL0Y")},
      {"QYWSQCOD", "TNUM", "", fixed("NUL0Y")},
      {"QYWSQRD3", "TNUM", "", fixed("NUL0Y")},
      {"QYWMNO", "TNUM", "QYWMNO = 9999;", fixed("MAXMY")},
      {"QYWRCODE", "TNUM", "QYWRCODE = 2;", fixed("TWO2Y")},
      {"QYWTST", "TNUM", "QYWTST = 1;", fixed("ONE1Y")},
      // No row holds the value: RETR leaves its target, FIND takes its
      // false process.
      {"QYWMNO", "TNUM", "QYWMNO = 3;", fixed("----N")},
      {"QYWSYS", "TNUM", "", fixed("----N")},
  };
  for (const Search& s : searches) {
    const std::string t = s.table;
    std::vector<std::string> logic;
    if (*s.set) logic.push_back(s.set);
    logic.push_back("W-TXT = '----';");
    logic.push_back("RETR " + std::string(s.word) + " " + t + " W-TXT " + t + "-TEXT;");
    logic.push_back("FIND " + std::string(s.word) + " " + t + "." + t + "-CODE F-YES, F-NO;");
    logic.push_back("MOVE W-PAIR TO $F;");
    c.push_back({std::string("search value ") + s.word + (*s.set ? std::string(" after ") + s.set : ""), "CHA", 5, 1,
                 logic, s.found});
  }
  // A search value the table holds, with the special processes as the ones
  // not taken, and QYWRTN as the one taken: the rest of the process is left.
  c.push_back({"FIND QYWSYS with QYWCLOS as its false process", "CHA", 1, 1,
               {"W-HIT = '-';", "FIND QYWSYS TCHA.TCHA-CODE F-YES, QYWCLOS;", "$F = W-HIT;"}, fixed("Y")});
  c.push_back({"FIND QYWDLPSB with QYWRTN as its true process", "CHA", 1, 1,
               {"W-HIT = '-';", "F-RTN();", "$F = W-HIT;"}, fixed("Y")});

  // The target item of RETR, read back.
  struct Target {
    const char* word;
    const char* key;
    const char* column;
    const char* type;
    int bytes;
    std::function<std::string(const Setting&)> value;
  };
  const std::vector<Target> targets = {
      {"QYWAPP", "KROBATCH", "TEXT", "CHA", 8, fixed("SYS4    ")},
      {"QYWCONVT", "YULBATCH", "TEXT", "CHA", 8, fixed("SYS7    ")},
      {"QYWLOC", "OUTF", "CODE", "CHA", 8, fixed("OUTF    ")},
      {"QYWRT2", "NEWAPP", "TEXT", "CHA", 2, fixed("NA")},
      {"QYWRT8", "********", "CODE", "CHA", 8, fixed("********")},
      {"QYWSEGTR", "00", "TEXT", "CHA", 8, fixed("ZERO    ")},
      {"QYWDESTP", "OUTF", "TEXT", "CHA", 65, fixed("DEST" + blanks(61))},
      {"OUTREC.QYWDEST", "OUTF", "CODE", "CHA", 65, fixed("OUTF" + blanks(61))},
      {"QYWMNO", "NEWAPP", "VAL", "NUM", 4, fixed("9999")},
      {"QYWRCODE", "OUTF", "VAL", "NUM", 9, fixed("000000065")},
  };
  for (const Target& t : targets)
    c.push_back({std::string("RETR into ") + t.word, t.type, t.bytes, 1,
                 {"RETR '" + std::string(t.key) + "' TCHA " + t.word + " TCHA-" + t.column + ";",
                  "$F = " + std::string(t.word) + ";"},
                 t.value});

  // The argument of QYWRTN: a function returns the word's value.
  struct Returned {
    const char* word;
    const char* set;
    const char* type;
    int bytes;
    std::function<std::string(const Setting&)> value;
  };
  const std::vector<Returned> returned = {
      {"QYWSYS", "", "CHA", 8, systemName},
      {"QYWAPP", "QYWAPP = 'APPX';", "CHA", 8, fixed("APPX    ")},
      {"QYWCNVCM", "", "NUM", 1, fixed("0")},
      {"QYWOVER", "QYWOVER = 2;", "NUM", 1, fixed("2")},
      {"QYWRT8", "QYWRT8 = '12345678';", "CHA", 8, fixed("12345678")},
      {"QYWDTE", "", "NUM", 6,
       [](const Setting& r) {
         return digits(r.clock.year % 100, 2) + digits(r.clock.month, 2) + digits(r.clock.day, 2);
       }},
      {"QYWDTEL", "", "NUM", 8,
       [](const Setting& r) { return digits(r.clock.year, 4) + digits(r.clock.month, 2) + digits(r.clock.day, 2); }},
      {"QYWDTELC", "", "CHA", 10,
       [](const Setting& r) {
         return digits(r.clock.month, 2) + "/" + digits(r.clock.day, 2) + "/" + digits(r.clock.year, 4);
       }},
      {"QYWDAY", "", "NUM", 5,
       [](const Setting& r) { return digits(r.clock.year % 100, 2) + digits(dayOfYear(r.clock), 3); }},
      {"QYWDAYL", "", "NUM", 7,
       [](const Setting& r) { return digits(r.clock.year, 4) + digits(dayOfYear(r.clock), 3); }},
      {"QYWDAYLC", "", "CHA", 8,
       [](const Setting& r) { return digits(r.clock.year, 4) + "." + digits(dayOfYear(r.clock), 3); }},
      {"QYWTIM", "", "CHA", 8,
       [](const Setting& r) {
         return digits(r.clock.hour, 2) + ":" + digits(r.clock.minute, 2) + ":" + digits(r.clock.second, 2);
       }},
      {"QYWDESTP, as the RETR into it left it", "", "CHA", 65, fixed("DEST" + blanks(61))},
      {"OUTREC.QYWDEST", "", "CHA", 65, fixed("OUTF" + blanks(61))},
      {"QYWDLCER", "", "CHA", 2, fixed("00")},
      {"QYWUSR", "", "CHA", 8, fixed("********")},
      {"QYWDLKYL", "", "NUM", 9, fixed("000000000")},
      {"QYWDLPSB", "", "CHA", 12, fixed(blanks(12))},
      {"QYWMNO", "QYWMNO = 9999;", "NUM", 4, fixed("9999")},
      {"QYWRCODE", "QYWRCODE = 999999999;", "NUM", 9, fixed("999999999")},
      {"QYWTST", "QYWTST = 9999;", "NUM", 4, fixed("9999")},
      {"QYWSQLCA", "", "HEX", 136, fixed(sqlArea())},
  };
  for (const Returned& k : returned) {
    std::string word = k.word;
    word = word.substr(0, word.find(','));
    Case one{std::string("QYWRTN(") + k.word + ")", k.type, k.bytes, 1, {"$F = RT-$N();"}, k.value};
    one.returns = std::string("TYPE=") + k.type + " BYTES=" + digits(k.bytes, 5);
    one.body = std::string(k.set) + (*k.set ? "\n" : "") + "QYWRTN(" + word + ");";
    c.push_back(one);
  }

  // The source of MOVEA: the word's value in every element of a target of
  // two, or from the second element on.
  struct Source {
    const char* word;
    const char* set;
    const char* type;
    int bytes;
    std::function<std::string(const Setting&)> value;
  };
  const std::vector<Source> sources = {
      {"QYWSYS", "", "CHA", 8, systemName},
      {"QYWAPP", "QYWAPP = 'MOVED';", "CHA", 8, fixed("MOVED   ")},
      {"QYWOVER", "QYWOVER = 1;", "NUM", 1, fixed("1")},
      {"QYWSEGTR", "QYWSEGTR = 'TRAN9';", "CHA", 8, fixed("TRAN9   ")},
      {"QYWDTEL", "", "NUM", 8,
       [](const Setting& r) { return digits(r.clock.year, 4) + digits(r.clock.month, 2) + digits(r.clock.day, 2); }},
      {"QYWDAYLC", "", "CHA", 8,
       [](const Setting& r) { return digits(r.clock.year, 4) + "." + digits(dayOfYear(r.clock), 3); }},
      {"QYWTIM", "", "CHA", 8,
       [](const Setting& r) {
         return digits(r.clock.hour, 2) + ":" + digits(r.clock.minute, 2) + ":" + digits(r.clock.second, 2);
       }},
      {"OUTREC.QYWDEST", "", "CHA", 65, fixed("OUTF" + blanks(61))},
      {"QYWDLCON", "", "CHA", 2, fixed("00")},
      {"QYWUSRID", "", "CHA", 8, fixed("********")},
      {"QYWDLLEV", "", "NUM", 2, fixed("00")},
      {"QYWDLPSB", "", "CHA", 12, fixed(blanks(12))},
      {"QYWMNO", "QYWMNO = 1234;", "NUM", 4, fixed("1234")},
      {"QYWRCODE", "QYWRCODE = 123456789;", "NUM", 9, fixed("123456789")},
      {"QYWTST, the loop's own index", "QYWTST = 42;", "NUM", 4, fixed("0042")},
      {"QYWSYS", "", "CHA", 8, systemName},
      {"QYWSQLCA", "", "HEX", 136, fixed(sqlArea())},
  };
  for (size_t i = 0; i < sources.size(); ++i) {
    const Source& s = sources[i];
    std::string word = s.word;
    word = word.substr(0, word.find(','));
    std::vector<std::string> logic;
    if (*s.set) logic.push_back(s.set);
    // The last but one starts at the second element: the first keeps what
    // the move before put there.
    const bool fromSecond = i + 2 == sources.size();
    if (fromSecond) logic.push_back("$F[1] = 'FIRST';"), logic.push_back("MOVEA " + word + " TO $F[2];");
    else logic.push_back("MOVEA " + word + " TO $F;");
    const auto value = s.value;
    c.push_back({std::string("MOVEA ") + s.word + (fromSecond ? " to the second element on" : ""), s.type, s.bytes, 2,
                 logic, [value, fromSecond](const Setting& r) {
                   return fromSecond ? "FIRST   " + value(r) : times(value(r), 2);
                 }});
  }

  // The count of MOVEA: as many elements of three as the word says.
  struct Count {
    const char* word;
    const char* set;
    int moved;
  };
  const std::vector<Count> counts = {
      {"QYWDLRST", "", 0},         {"QYWFEC", "QYWFEC = 1;", 1},  {"QYWOVER", "QYWOVER = 2;", 2},
      {"QYWCNVCM", "", 0},         {"QYWDLKYL", "", 0},            {"QYWSQCOD", "", 0},
      {"QYWMNO", "QYWMNO = 9999;", 3}, {"QYWRCODE", "QYWRCODE = 2;", 2}, {"QYWTST", "QYWTST = 2;", 2},
  };
  for (const Count& k : counts) {
    std::vector<std::string> logic = {"MOVEA '-' TO $F;"};
    if (*k.set) logic.push_back(k.set);
    logic.push_back("MOVEA 'X' TO $F FOR " + std::string(k.word) + ";");
    const int moved = k.moved;
    c.push_back({std::string("MOVEA for ") + k.word, "CHA", 1, 3, logic, [moved](const Setting&) {
                   return std::string(static_cast<size_t>(moved), 'X') + std::string(static_cast<size_t>(3 - moved), '-');
                 }});
  }

  // QYWSQLCA into characters: its bytes as hexadecimal digits, cut to a
  // shorter field and blank after them in a longer one.
  const std::string area = hexDigits(sqlArea());
  c.push_back({"QYWSQLCA into CHA 272", "CHA", 272, 1, {"$F = QYWSQLCA;"}, fixed(area)});
  c.push_back({"QYWSQLCA into CHA 20", "CHA", 20, 1, {"MOVE QYWSQLCA TO $F;"}, fixed(area.substr(0, 20))});
  c.push_back({"QYWSQLCA into CHA 300", "CHA", 300, 1, {"$F = QYWSQLCA;"}, fixed(area + blanks(28))});
  // Characters into a hexadecimal item and back, a short hexadecimal item
  // into a longer one, and the comparisons.
  c.push_back({"hexadecimal digits into HEX 4, shown again", "CHA", 8, 1,
               {"W-C8 = 'c1C2f0';", "W-H4 = W-C8;", "$F = W-H4;"}, fixed("C1C2F000")});
  c.push_back({"HEX 2 into HEX 4", "CHA", 8, 1,
               {"W-C8 = 'FF01';", "W-H2 = W-C8;", "W-H4 = W-H2;", "$F = W-H4;"}, fixed("FF010000")});
  c.push_back({"HEX 4 against HEX 2 and against characters", "CHA", 4, 1,
               {"$F = '----';", "W-C8 = 'FF01';", "W-H2 = W-C8;", "W-C8 = 'FF010000';", "W-H4 = W-C8;",
                "IF W-H4 = W-H2;", "MOVE 'E' TO W-C8;", "MOVE W-C8 TO $F;", "END;",
                "W-C8 = 'FF020000';", "W-H4 = W-C8;", "IF W-H4 > W-H2;", "MOVE 'EG' TO W-C8;", "MOVE W-C8 TO $F;",
                "END;", "W-C8 = 'FF020000';", "IF W-H4 = W-C8;", "MOVE 'EGC' TO W-C8;", "MOVE W-C8 TO $F;", "END;",
                "W-C8 = 'FF01';", "IF W-C8 < W-H4;", "MOVE 'EGCL' TO W-C8;", "MOVE W-C8 TO $F;", "END;"},
               fixed("EGCL")});

  // The timer wait of no seconds goes on at once.
  c.push_back({"QYWWAIT of zero seconds", "CHA", 1, 1, {"W-SECS = 0;", "QYWWAIT(W-SECS);", "$F = 'Y';"}, fixed("Y")});
  return c;
}

// The application: one field per case, filled in the order of the cases,
// then the record is written; the last process ends the run with QYWFLO on
// target 4 and with QYWCLOS on target 7, so the return code it set last
// tells where the run ended.
std::string parts(const std::vector<Case>& all, int target) {
  std::string items, logic, functions, structure;
  for (size_t i = 0; i < all.size(); ++i) {
    const Case& k = all[i];
    const std::string n = std::to_string(i);
    const std::string field = "O-F" + n;
    items += ":RECDITEM NAME=" + field + " LEVEL=03 USAGE=NONSHARED TYPE=" + k.type + " BYTES=" + std::to_string(k.bytes) +
             "\n" + (k.occurs > 1 ? "           OCCURS=" + std::to_string(k.occurs) + "\n" : "");
    for (std::string s : k.statements) {
      for (size_t at; (at = s.find("$F")) != std::string::npos;) s.replace(at, 2, field);
      for (size_t at; (at = s.find("$N")) != std::string::npos;) s.replace(at, 2, n);
      logic += s + "\n";
    }
    if (!k.returns.empty())
      functions += ":FUNC NAME=RT-" + n + " OPTION=EXECUTE\n:RETURN    " + k.returns + "\n:BEFORE.\n" + k.body +
                   "\n:EBEFORE.\n:EFUNC.\n";
  }
  const std::string end = target == 4 ? "QYWFLO;" : "QYWCLOS;";
  return std::string(":QYWE 440\n"
                     ":APPL NAME=SWRUN2 TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
                     ":MAINFUN NAME=S-MAIN.\n"
                     ":EMAINFUN.\n"
                     ":TABREC NAME=TCHA TYPE=TABLE\n"
                     ":TABREC NAME=TNUM TYPE=TABLE\n"
                     ":EAPPL.\n") +
         kTables +
         ":RECORD NAME=SWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=W-PAIR LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=5\n"
         ":RECDITEM NAME=W-TXT LEVEL=05 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":RECDITEM NAME=W-HIT LEVEL=05 USAGE=NONSHARED TYPE=CHA BYTES=1\n"
         ":RECDITEM NAME=W-SECS LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
         ":RECDITEM NAME=W-C8 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
         ":RECDITEM NAME=W-H2 LEVEL=03 USAGE=NONSHARED TYPE=HEX BYTES=2\n"
         ":RECDITEM NAME=W-H4 LEVEL=03 USAGE=NONSHARED TYPE=HEX BYTES=4\n"
         ":ERECORD.\n"
         ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n" +
         items +
         ":ERECORD.\n"
         ":FUNC NAME=EMIT OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
         ":FUNC NAME=F-YES OPTION=EXECUTE\n:BEFORE.\nW-HIT = 'Y';\n:EBEFORE.\n:EFUNC.\n"
         ":FUNC NAME=F-NO OPTION=EXECUTE\n:BEFORE.\nW-HIT = 'N';\n:EBEFORE.\n:EFUNC.\n"
         ":FUNC NAME=F-RTN OPTION=EXECUTE\n:BEFORE.\nW-HIT = 'Y';\n"
         "FIND QYWDLPSB TCHA.TCHA-CODE QYWRTN, F-NO;\nW-HIT = 'A';\n:EBEFORE.\n:EFUNC.\n"
         ":FUNC NAME=F-END OPTION=EXECUTE\n:BEFORE.\nQYWRCODE = 5;\n" +
         end + "\nQYWRCODE = 6;\n:EBEFORE.\n:EFUNC.\n" + functions +
         ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n" +
         logic +
         "EMIT();\n"
         "QYWRCODE = 3;\n"
         "F-END();\n"
         "QYWRCODE = 4;\n"
         "EMIT();\n"
         ":EBEFORE.\n"
         ":EFUNC.\n";
}

std::string structure(const std::vector<Case>& all) {
  std::string s = "SWRUN2 1 Function S-MAIN\n";
  for (const char* f : {"EMIT", "F-YES", "F-NO", "F-RTN", "F-END"}) s += std::string("SWRUN2 2 Function ") + f + "\n";
  for (size_t i = 0; i < all.size(); ++i)
    if (!all[i].returns.empty()) s += "SWRUN2 2 Function RT-" + std::to_string(i) + "\n";
  return s;
}

}  // namespace

TEST(RunSpecialWordsInTheirOtherPlaces, EachWordHoldsItsValueInTablesReturnsAndArrayMoves) {
  const uqkrtstest::ScratchFolder scratch{"runspecial2"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::vector<Case> all = cases();
  const std::string folder = work + "/parts";
  fs::create_directories(folder);
  std::ofstream(folder + "/control.txt", std::ios::binary)
      << "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\nfileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
  std::ofstream(folder + "/structure.txt", std::ios::binary) << structure(all);
  for (const Setting& r : {Setting{4, kClocks[0]}, Setting{7, kClocks[1]}}) {
    SCOPED_TRACE("target " + std::to_string(r.target) + " at " + r.clock.setting);
    std::ofstream(folder + "/parts.esf", std::ios::binary) << parts(all, r.target);
    const std::string gen = "gen" + std::to_string(r.target);
    ASSERT_EQ(uqkrtstest::generate(work, folder, work + "/" + gen, r.target,
                                   "--application SWRUN2 --table TCHA --table TNUM"),
              "");
    fs::remove(work + "/out.dat");
    setenv("COBRUN_DATE", r.clock.setting, 1);
    const std::string ran = uqkrtstest::cobrun(work, gen, "SWRUN2", "OUTF=out.dat");
    unsetenv("COBRUN_DATE");
    // QYWFLO and QYWCLOS end the run in the last process: its return code is
    // the one set before the word, and the second record is never written.
    ASSERT_EQ(ran, "5") << testkit::readText(work + "/run.txt");
    const std::string written = testkit::readText(work + "/out.dat");
    size_t at = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      const std::string expected = all[i].value(r);
      EXPECT_EQ(written.substr(at, expected.size()), expected) << all[i].why << " (field O-F" << i << ")";
      at += expected.size();
    }
    EXPECT_EQ(written.size(), at);
  }
}

// The runner takes a fixed clock only when it is a real date and time: a
// day the calendar does not have, an hour past 23, a second past 59, a
// value of another length or with other characters is refused with exit 2
// and a line naming the value, before anything is compiled; a good one
// passes on to the checks after it.
TEST(RunSpecialWordsInTheirOtherPlaces, TheRunnerRefusesAClockThatIsNoDateAndTime) {
  const uqkrtstest::ScratchFolder scratch{"runclock"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const char* const kBad[] = {"20230229120000", "20241301000000", "20240431000000", "20240101240000",
                              "20240101236000", "20240101235960", "2024010123595",  "202401012359590",
                              "2024-01-01 0000", "",               "20240101 35959",  "00000000000000"};
  for (const char* bad : kBad) {
    SCOPED_TRACE(std::string("COBRUN_DATE=") + bad);
    setenv("COBRUN_DATE", bad, 1);
    const std::string ran = uqkrtstest::cobrun(work, "nosuchfolder", "NOPGM", "");
    unsetenv("COBRUN_DATE");
    EXPECT_EQ(ran, "2");
    const std::string said = testkit::readText(work + "/run.txt");
    EXPECT_NE(said.find(std::string("cobrun: COBRUN_DATE '") + bad + "' is no date and time YYYYMMDDHHMMSS"),
              std::string::npos)
        << said;
  }
  // Good clocks, a leap day and the last second of a year among them, pass
  // the clock's check: the runner goes on and stops at the missing folder.
  for (const char* good : {"20240229235959", "19991231235959", "20000101000000"}) {
    SCOPED_TRACE(std::string("COBRUN_DATE=") + good);
    setenv("COBRUN_DATE", good, 1);
    const std::string ran = uqkrtstest::cobrun(work, "nosuchfolder", "NOPGM", "");
    unsetenv("COBRUN_DATE");
    EXPECT_EQ(ran, "2");
    const std::string said = testkit::readText(work + "/run.txt");
    EXPECT_EQ(said.find("COBRUN_DATE"), std::string::npos) << said;
    EXPECT_NE(said.find("no folder nosuchfolder"), std::string::npos) << said;
  }
}

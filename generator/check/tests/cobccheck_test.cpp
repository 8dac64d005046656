// The delivered cobc check: every edit it makes before cobc sees a program is
// named, a refused program comes back with cobc's lines, the compiled text can
// be kept, and bad arguments are refused before anything is written.
#include "cobccheck.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "detached_start.h"

using namespace cobccheck;

namespace {
std::string a(const std::string& t) { return std::string(7, ' ') + t; }
std::string b(const std::string& t) { return std::string(11, ' ') + t; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool haveCobc() { return !platform::findOnPath("cobc").empty(); }

// A program of one section: `storage` as its WORKING-STORAGE SECTION (none
// when empty), `linkage` as its LINKAGE SECTION (none when empty), then
// `header` and the section QYWMAIN with `procedure` and GOBACK.
// `options` stand before the identification division, `environment` after
// the PROGRAM-ID paragraph.
struct Shape {
  std::vector<std::string> storage = {}, linkage = {};
  std::vector<std::string> header = {a("PROCEDURE DIVISION.")};
  std::vector<std::string> procedure = {};
  std::vector<std::string> options = {}, environment = {};
  std::vector<std::string> files = {};  // the FILE SECTION (none when empty)
};
std::string program(const Shape& s) {
  std::vector<std::string> lines = s.options;
  auto add = [&](const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
  add({a("IDENTIFICATION DIVISION."), a("PROGRAM-ID.    HAND.")});
  add(s.environment);
  lines.push_back(a("DATA DIVISION."));
  if (!s.files.empty()) lines.push_back(a("FILE SECTION."));
  add(s.files);
  if (!s.storage.empty()) lines.push_back(a("WORKING-STORAGE SECTION."));
  add(s.storage);
  if (!s.linkage.empty()) lines.push_back(a("LINKAGE SECTION."));
  add(s.linkage);
  add(s.header);
  lines.push_back(a("QYWMAIN SECTION."));
  add(s.procedure);
  lines.push_back(b("GOBACK."));
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// A working storage that declares the runtime names owed to a program that
// lacks them, so that only the edit under test is made.
std::vector<std::string> withOwedDeclared(std::vector<std::string> more) {
  std::vector<std::string> lines = {
      a("01  QYWPROGM                    PIC X(8)."), a("01  QYWCALLER                   PIC X(8)."),
      a("01  QYWFLO-SWITCH               PIC X."),    b("88  QYWFLO-YES VALUE \"Y\"."),
      a("01  QYWROUTER                   PIC S9(9) COMP.")};
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/cobccheckXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};
}  // namespace

// Each program needs one kind of edit; cobc accepts what the edits give.
class Edits : public ScratchDir {};

TEST_F(Edits, EachKindIsNamedAndCobcAcceptsTheResult) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  struct Case {
    const char* what;
    int target;
    Shape shape;
    std::vector<std::string> edits;
  } cases[] = {
      {"nothing to do", 4, {}, {}},
      {"no procedure header", 4, {.header = {}}, {"PROCEDURE DIVISION header added"}},
      {"owed runtime names", 4,
       {.storage = {a("01  QYWI-1                      PIC X.")},
        .procedure = {b("MOVE QYWPROGM TO QYWCALLER"), b("IF QYWFLO-YES MOVE 1 TO QYWROUTER END-IF.")}},
       {"QYWPROGM supplied by a stand-in declaration", "QYWCALLER supplied by a stand-in declaration",
        "QYWFLO-YES supplied by a stand-in declaration", "QYWROUTER supplied by a stand-in declaration"}},
      {"double-byte category", 4,
       {.storage = withOwedDeclared({a("01  QYWD-1."), b("05  QYWD-2                  PIC N(4).")}),
        .procedure = {b("INITIALIZE QYWD-1 REPLACING DBCS         BY SPACE"),
                      b("INITIALIZE QYWD-2 REPLACING DBCS         BY SPACE")}},
       {"DBCS read as NATIONAL (2 times)"}},
      // Double-byte items, which cobc does not declare, moved into each other.
      {"double-byte pictures", 4,
       {.storage = withOwedDeclared({a("01  QYWD-1."), b("05  QYWD-2                  PIC G(2) DISPLAY-1."),
                                     b("05  QYWD-3                  PIC GGG DISPLAY-1"), b("    VALUE SPACES.")}),
        .procedure = {b("MOVE QYWD-2 TO QYWD-3"), b("MOVE SPACES TO QYWD-2")}},
       {"DBCS items read as characters of their bytes (2 times)"}},
      {"double-byte items, the usage on a line of its own", 4,
       {.storage = withOwedDeclared({a("01  QYWD-1."), b("05  QYWD-2                  PIC G(4) DISPLAY-1."),
                                     b("05  QYWD-3                  PIC G(2)"), b("    USAGE DISPLAY-1."),
                                     b("05  QYWD-4                  PIC X(8).")}),
        .procedure = {b("MOVE SPACE TO QYWD-2"), b("MOVE SPACE TO QYWD-3.")}},
       {"DBCS items read as characters of their bytes (2 times)"}},
      // cobc has no precompiler of its own, whatever the target.
      {"EXEC SQL blocks", 4,
       {.storage = withOwedDeclared({b("EXEC SQL INCLUDE SQLCA END-EXEC."), b("EXEC SQL DECLARE C1 CURSOR FOR"),
                                     b("    SELECT A FROM T END-EXEC.")}),
        .procedure = {b("EXEC SQL COMMIT END-EXEC"), b("EXEC SQL SELECT A INTO :B"), b("    FROM T"),
                      b("END-EXEC."), b("IF SQLCODE NOT = 0 GOBACK END-IF.")}},
       {"EXEC SQL INCLUDE SQLCA replaced by COPY SQLCA", "2 EXEC SQL blocks replaced by CONTINUE",
        "1 EXEC SQL block in the data division made comments", "1 copy member supplied by stand-ins: SQLCA"}},
      // What the monitor's translator supplies, and an area redefined by a
      // table of 4-byte pointers.
      {"monitor program", 3,
       {.storage = withOwedDeclared({a("01  QYWI-1                      PIC X(4).")}),
        .linkage = {a("01  KZBCOMMAREA."), b("05  QYWCOMMAREA             PIC X(32763)."),
                    b("05  QYWCOMMAREA-POINTERS REDEFINES QYWCOMMAREA."),
                    b("  10  QYWCOMMAREA-PTR USAGE IS POINTER"), b("                        OCCURS 8190 TIMES."),
                    b("  10  QYWCOMMAREA-PTR-RSVD   PIC X(3).")},
        .procedure = {b("EXEC TOVA RETURN"), b("END-EXEC"), b("EXEC TOVA SYNCPOINT END-EXEC"),
                      b("IF ZUVRESP NOT = KZBRESP(NORMAL)"), b("   AND ZUVRESP NOT = KZBRESP(ENDDATA)"),
                      b("   AND ZUVRESP NOT = KZBRESP(NOTFND)"), b("  MOVE ZUVTRMID TO QYWI-1"),
                      b("  SET ADDRESS OF KZBCOMMAREA TO NULL"), b("END-IF.")}},
       {"2 EXEC TOVA blocks replaced by CONTINUE", "KZBRESP(NAME) read as a number, one for each name (3 times)",
        "KZBZUVLK supplied as the monitor's translator supplies it",
        "QYWCOMMAREA-PTR: OCCURS 8190 read as 4095, a pointer being 8 bytes here and 4 on the targets"}},
      // A table of pointers over pointers is as large as what it redefines.
      {"pointers redefined by pointers", 4,
       {.storage = withOwedDeclared({a("01  QYWPSB-LIST."), b("05  QYWPSB-ADDRESS-0        USAGE IS POINTER."),
                                     b("05  QYWPSB-ADDRESS-1        USAGE IS POINTER."),
                                     a("01  QYWPSB-ADDRESS-TABLE REDEFINES QYWPSB-LIST."),
                                     b("05  QYWPSB-ADDRESS          USAGE IS POINTER"), b("    OCCURS 2 TIMES.")}),
        .procedure = {b("SET QYWPSB-ADDRESS(2) TO NULL.")}},
       {}},
      {"midrange compiler options", 11,
       {.procedure = {b("CONTINUE.")},
        .options = {a("PROCESS COPY WPXCBLOP."), std::string(15, ' ') + "NOSTDTRUNC"},
        .environment = {a("ENVIRONMENT DIVISION."), a("CONFIGURATION SECTION."), a("SPECIAL-NAMES."),
                        b("LINKAGE TYPE IS PROCEDURE FOR \"WPXRSVCS\""),
                        b("LINKAGE TYPE IS PROCEDURE FOR \"WPXRSERR\""), b(".")}},
       {"PROCESS statement made comments", "2 LINKAGE TYPE clauses made comments"}},
      // The clauses follow the decimal comma, the last one closing the
      // paragraph: the paragraph keeps its period.
      {"midrange linkage after a decimal comma", 11,
       {.storage = withOwedDeclared({a("01  QYWI-1                      PIC 9V9.")}),
        .procedure = {b("MOVE 1,5 TO QYWI-1.")},
        .options = {a("PROCESS COPY WPXCBLOP.")},
        .environment = {a("ENVIRONMENT DIVISION."), a("CONFIGURATION SECTION."), a("SPECIAL-NAMES."),
                        b("DECIMAL-POINT IS COMMA "), b("LINKAGE TYPE IS PROCEDURE FOR \"WPXRSVCS\""),
                        b("LINKAGE TYPE IS PROCEDURE FOR \"WPXRSERR\"."), a("INPUT-OUTPUT SECTION.")}},
       {"PROCESS statement made comments", "2 LINKAGE TYPE clauses made comments"}},
      // The midrange programs read and position on a keyed file without
      // locking: cobc reads the phrase of READ, not that of START.
      {"midrange reads without lock", 11,
       {.storage = withOwedDeclared({a("01  QYWREC                      PIC X(8).")}),
        .procedure = {b("READ QYWFILE-F"), b("  INTO QYWREC NO LOCK"), b("  KEY IS QYWFILE-K"),
                      b("START QYWFILE-F NO LOCK"), b("  KEY > QYWFILE-K"),
                      b("START QYWFILE-F WITH NO LOCK KEY NOT < QYWFILE-K."),
                      b("READ QYWFILE-F NEXT RECORD INTO QYWREC WITH NO LOCK"),
                      b("START QYWFILE-F NO LOCK"), b("  KEY > QYWFILE-A"),
                      b("READ QYWFILE-F FIRST"), b("  INTO QYWREC NO LOCK"), b("READ QYWFILE-F PRIOR"),
                      b("  INTO QYWREC NO LOCK"), b("READ QYWFILE-F PRIOR INTO QYWREC NO LOCK.")},
        .environment = {a("ENVIRONMENT DIVISION."), a("INPUT-OUTPUT SECTION."), a("FILE-CONTROL."),
                        b("SELECT QYWFILE-F ASSIGN TO \"F\" ORGANIZATION INDEXED"),
                        b("    ACCESS DYNAMIC RECORD KEY QYWFILE-K.")},
        .files = {a("FD  QYWFILE-F."), a("01  QYWFILE-R."), b("05  QYWFILE-K             PIC X(4)."),
                  b("05  QYWFILE-A             PIC X(4).")}},
       {"3 NO LOCK phrases of START removed, cobc's START taking none", "1 READ FIRST or LAST read as NEXT or PREVIOUS",
        "2 READs PRIOR read as PREVIOUS",
        "QYWFILE-A declared an alternate record key of QYWFILE-F, a key of the file's description"}},
      {"owed parameters, no linkage section", 4,
       {.header = {a("PROCEDURE DIVISION USING QYWAE-QYWM-2"), b("    QYWPCB-1.")}},
       {"LINKAGE SECTION header added", "QYWAE-QYWM-2 supplied by a stand-in parameter",
        "QYWPCB-1 supplied by a stand-in parameter"}},
      {"map area", 4,
       {.storage = withOwedDeclared({}),
        .procedure = {b("SET QYWMAP-EDIT-DONE OF QYWMP-MAP1 TO TRUE"),
                      b("IF QYWHAST-MODIFIED OF V1 OF QYWIMAP-MAP1 GOBACK END-IF.")}},
       {"QYWMP-MAP1 supplied by a stand-in map area"}},
      {"mapping services program", 4,
       {.linkage = {b("COPY UQKALHEB.")}, .procedure = {b("MOVE SPACE TO QYWHEB-NAME.")}},
       {"QYWMSP defined for a mapping services program", "1 copy member supplied by stand-ins: UQKALHEB"}},
      {"runtime copy members", 4,
       {.storage = withOwedDeclared({b("COPY UQKRHRTS."), b("COPY SQLCA.")}),
        .procedure = {b("SET QYWRTS-TERMINATE TO TRUE.")}},
       {"2 copy members supplied by stand-ins: UQKRHRTS, SQLCA"}},
      // What a program enabled for national languages and one that traces
      // its statements name of the runtime's members.
      {"national language and statement trace", 4,
       {.storage = withOwedDeclared({b("COPY UQKRHRTS."), b("COPY UQKZHTRB."), a("01  QYWNLS-CODE PIC X(3).")}),
        .procedure = {b("IF QYWNLS-CODE = QYWRTS-INI-NLS-CODE CONTINUE END-IF"), b("IF QYWRTS-STMTTRACE-ON"),
                      b("  MOVE QYWRTS-PRC-NAME TO TRACE-EYECATCHER"),
                      b("  MOVE 134 TO TRACE-REQUEST OF"), b("    QYWRTS-STMTTR-REQUEST-BLOCK"),
                      b("  MOVE SPACES TO TRACE-STRING OF"), b("    QYWRTS-STMTTR-REQUEST-BLOCK(1:110)"),
                      b("END-IF.")}},
       {"2 copy members supplied by stand-ins: UQKRHRTS, UQKZHTRB"}},
      // cobc reads a sign apart from its picture symbol as if it were not
      // given; made the symbol, the sign is what the pictures print.
      {"currency sign apart from its picture symbol", 4,
       {.storage = withOwedDeclared({a("01  QYWM-1                      PIC $$$9.99."),
                                     a("01  QYWM-2 PICTURE IS"), b("    $,$$9.")}),
        .procedure = {b("MOVE 12.5 TO QYWM-1 MOVE 7 TO QYWM-2.")},
        .environment = {a("ENVIRONMENT DIVISION."), a("CONFIGURATION SECTION."), a("SPECIAL-NAMES."),
                        b("CURRENCY SIGN IS \"#\" WITH PICTURE SYMBOL \"$\""), b(".")}},
       {"CURRENCY SIGN \"#\" made the pictures' symbol in place of \"$\" (2 pictures), cobc taking no separate "
        "PICTURE SYMBOL"}},
  };
  for (const auto& c : cases) {
    const std::string text = program(c.shape);
    EXPECT_EQ(prepare(text, c.target).edits, c.edits) << c.what;
    const CobcResult r = check(text, c.target, dir_, "HAND");
    EXPECT_EQ(r.edits, c.edits) << c.what;
    EXPECT_TRUE(r.passed) << c.what << "\n" << r.output << "\n" << r.source;
    EXPECT_EQ(r.exitStatus, 0) << c.what;
    if (c.edits.empty()) {
      EXPECT_EQ(r.source, text) << c.what;
    }
  }
}

// cobc decides an order relation of a display item with a negative literal
// of more integer digits than the item holds when it compiles, as if the
// literal were positive. Each such relation compares the item as an
// expression, which cobc compares when the program runs: the run takes the
// branch each condition means, whatever the item's sign and decimals, the
// relation's form or the lines it spans. Equalities, a literal in quotes, a
// comment, an expression and a positive literal are left as written.
TEST_F(Edits, AnOrderRelationWithANegativeLiteralComparesTheItemAsAnExpression) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  const struct {
    const char* condition;  // lines cut at '\n'
    std::string edited;     // how the prepared text writes it, "" for as written
    bool holds;
  } cases[] = {
      {"A > -10", "(A + 0) > -10", true},
      {"A < -10", "(A + 0) < -10", false},
      {"A >= -10", "(A + 0) >= -10", true},
      {"A <= -10", "(A + 0) <= -10", false},
      {"B > -10", "(B + 0) > -10", true},
      {"B < -10", "(B + 0) < -10", false},
      {"B >= -10", "(B + 0) >= -10", true},
      {"B <= -10", "(B + 0) <= -10", false},
      {"-10 < B", "-10 < (B + 0)", true},
      {"-10 >= B", "-10 >= (B + 0)", false},
      {"B > -3", "(B + 0) > -3", false},
      {"B NOT < -10", "(B + 0) NOT < -10", true},
      {"B IS LESS THAN OR EQUAL TO -10", "(B + 0) IS LESS THAN OR EQUAL TO -10", false},
      {"B IS GREATER THAN -10", "(B + 0) IS GREATER THAN -10", true},
      {"C > -10000", "(C + 0) > -10000", true},
      {"C <= -10000.5", "(C + 0) <= -10000.5", false},
      {"-10000 <= C OF QYWR-1", "-10000 <= (C OF QYWR-1 + 0)", true},
      {"-10000 > C IN QYWR-1", "-10000 > (C IN QYWR-1 + 0)", false},
      {"D < -10000", "(D + 0) < -10000", false},
      {"D >= -10000.001", "(D + 0) >= -10000.001", true},
      {"T OF QYWR-1 (I) >= -10", "(T OF QYWR-1 (I) + 0) >= -10", true},
      {"T (I) < -10", "(T (I) + 0) < -10", false},
      {"P > -10", "(P + 0) > -10", true},
      {"C OF QYWR-1\n    <= -10000", "(C OF QYWR-1 + 0)\n", false},
      {"-10\n    < A", "< (A + 0)\n", true},
      // Grown past column 72, the line goes on in one of its own.
      {"B NOT > -10 OR A < -10 OR C < -10 OR -10 >= C OF QYWR-1",
       "(B + 0) NOT > -10 OR (A + 0) < -10 OR (C + 0) < -10 OR\n" + std::string(15, ' ') + "-10 >= (C OF", false},
      {"B = -10", "", false},
      {"B NOT = -10", "", true},
      {"A > 10", "", false},
      {"A + 1 > -10", "", true},
      {"-10 < A - 1", "", true},
      {"X = \"A < -10\"", "", false},
  };
  std::vector<std::string> procedure = {std::string(6, ' ') + "* IF A > -10 IN A COMMENT"};
  std::string holds;
  for (const auto& c : cases) {
    std::string condition = c.condition;
    for (bool first = true;; first = false) {
      const size_t cut = condition.find('\n');
      procedure.push_back(b((first ? "IF " : "") + condition.substr(0, cut)));
      if (cut == std::string::npos) break;
      condition.erase(0, cut + 1);
    }
    procedure.push_back(b("  DISPLAY \"Y\" WITH NO ADVANCING"));
    procedure.push_back(b("ELSE DISPLAY \"N\" WITH NO ADVANCING END-IF"));
    holds += c.holds ? 'Y' : 'N';
  }
  const std::string text = program(
      {.storage = withOwedDeclared({a("01  QYWR-1."), b("05  A PIC 9 VALUE 5."), b("05  B PIC S9 VALUE -5."),
                                    b("05  C PIC 9(4)V999 VALUE 12.5."), b("05  D PIC S9(4)V9(3) VALUE -20.25."),
                                    b("05  T PIC S9 OCCURS 3 VALUE -5."), b("05  P PIC S9 COMP-3 VALUE -5."),
                                    b("05  X PIC X(3) VALUE \"ABC\"."), a("01  I PIC 9 VALUE 2.")}),
       .procedure = procedure});
  const Prepared p = prepare(text, 4);
  size_t edited = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    if (!c.edited.empty()) {
      ++edited;
      EXPECT_NE(p.text.find(c.edited), std::string::npos) << p.text;
    } else {
      EXPECT_NE(p.text.find(std::string(c.condition) + "\n"), std::string::npos) << p.text;
    }
  }
  EXPECT_NE(p.text.find(std::string(6, ' ') + "* IF A > -10 IN A COMMENT"), std::string::npos);
  // The long condition: 4 relations, the two split ones 1 each.
  edited += 3;
  EXPECT_EQ(p.edits, std::vector<std::string>{std::to_string(edited) +
                                              " order relations of a numeric item with a negative literal made to "
                                              "compare the item as an expression (ITEM + 0), cobc deciding such a "
                                              "relation of a display item when it compiles, as if the literal were "
                                              "positive"});
  for (const std::string& line : splitLines(p.text)) EXPECT_LE(line.size(), 72u) << line;
  std::ofstream(dir_ + "/NEG.cbl", std::ios::binary) << p.text;
  const std::string compile = "cd '" + dir_ + "' && timeout 120 cobc -x -std=default NEG.cbl -o NEG > cobc.txt 2>&1";
  ASSERT_EQ(std::system(compile.c_str()), 0) << readFile(dir_ + "/cobc.txt");
  ASSERT_EQ(std::system(("cd '" + dir_ + "' && timeout 20 ./NEG > run.txt 2>&1").c_str()), 0);
  EXPECT_EQ(readFile(dir_ + "/run.txt"), holds);

  // A relation a continuation line takes part in is left as written.
  const std::string continued = program(
      {.storage = withOwedDeclared({a("01  B PIC S9 VALUE -5."), a("01  X PIC X(3) VALUE \"ABC\".")}),
       .procedure = {b("IF X = \"AB"), "      -    \"C\" OR B > -10", b("  CONTINUE END-IF.")}});
  EXPECT_EQ(prepare(continued, 4).text, continued);
}

// A sign cobc cannot take as a picture symbol cannot be printed: the text is
// left as written and the limit named, for the runner to stop on.
TEST(Prepare, ASignCobcCannotPrintIsItsLimit) {
  for (const char* sign : {"X\"01\"", "\"\\\"", "\"E\""}) {
    SCOPED_TRACE(sign);
    const std::string text = program(
        {.storage = withOwedDeclared({a("01  W PIC $$9.99.")}),
         .environment = {a("ENVIRONMENT DIVISION."), a("CONFIGURATION SECTION."), a("SPECIAL-NAMES."),
                         b(std::string("CURRENCY SIGN IS ") + sign + " WITH PICTURE SYMBOL \"$\".")}});
    const Prepared p = prepare(text, 7);
    EXPECT_EQ(p.text, text);
    EXPECT_TRUE(p.edits.empty());
    EXPECT_EQ(p.limit, std::string("the currency sign ") + sign +
                           " is given apart from its PICTURE symbol \"$\", which cobc does not do, and it cannot be "
                           "made the symbol: the pictures would print \"$\" in its place");
  }
  // A sign that is its own symbol needs nothing.
  const Prepared own = prepare(program({.environment = {a("ENVIRONMENT DIVISION."), a("CONFIGURATION SECTION."),
                                                        a("SPECIAL-NAMES."), b("CURRENCY SIGN IS \"F\".")}}),
                               4);
  EXPECT_TRUE(own.limit.empty());
  EXPECT_TRUE(own.edits.empty());
}

// A file holds a program when an identification division opens with its
// PROGRAM-ID, whatever the file is called.
// A name or keyword inside a literal is no word of the program, and what a
// line ends with is no part of it: the prepared text and its edits, for
// programs whose lines hold a keyword only in a literal, end with CR LF, or
// lack the last line end.
TEST(Prepare, LiteralsAndLineEndsAreNoWords) {
  struct Case {
    const char* what;
    std::string program;
    std::vector<std::string> texts;  // in the prepared text
    std::vector<std::string> absent;  // not in it
    std::vector<std::string> edits;  // exactly these, in order
  };
  const std::string literals = program({.storage = withOwedDeclared({a("01  W PIC X(30) VALUE 'EXEC SQL ZUVRESP'.")}),
                                        .procedure = {b("DISPLAY 'COPY UQKALHEB KZBRESP(NORMAL)'.")}});
  const std::string crlf = [&] {
    std::string text;
    for (char c : program({.storage = withOwedDeclared({})})) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return text;
  }();
  const std::string unended = program({.storage = withOwedDeclared({})}) + b("EXIT.");
  const std::string owedOnce = program({.storage = withOwedDeclared({a("01  W PIC S9(4) COMP.")}),
                                        .procedure = {b("MOVE ZUVRESP TO ZUVRESP2."), b("MOVE KZBRESP(NOTFND) TO W."),
                                                      b("MOVE KZBRESP(NOTFND) TO W.")}});
  const std::string currency = program(
      {.storage = withOwedDeclared({a("01  W PIC $$9.99 VALUE '$PIC $9'."), a("01  S PIC X VALUE \"$\".")}),
       .environment = {a("ENVIRONMENT DIVISION."), a("CONFIGURATION SECTION."), a("SPECIAL-NAMES."),
                       b("CURRENCY SIGN IS \"@\" WITH PICTURE SYMBOL \"$\".")}});
  const std::vector<Case> cases = {
      {"keywords only in literals", literals, {"'EXEC SQL ZUVRESP'", "DISPLAY 'COPY UQKALHEB KZBRESP(NORMAL)'."},
       {"KZBZUVLK", "CONTINUE"}, {}},
      {"CR LF line ends", crlf, {a("GOBACK.") + "\n"}, {"\r"}, {}},
      {"no last line end", unended, {b("EXIT.") + "\n"}, {}, {}},
      // The sign in a literal is no picture symbol, and PIC in a literal no picture.
      {"the sign its pictures' symbol", currency,
       {b("CURRENCY SIGN IS \"@\"."), "PIC @@9.99 VALUE '$PIC $9'.", "VALUE \"$\".", "PIC X VALUE"}, {"SYMBOL"},
       {"CURRENCY SIGN \"@\" made the pictures' symbol in place of \"$\" (1 picture), cobc taking no separate "
        "PICTURE SYMBOL"}},
      {"the block and a number for its words", owedOnce, {a("01  KZBZUVLK."), "MOVE 1" + std::string(15, ' ') + "TO W."},
       {}, {"KZBRESP(NAME) read as a number, one for each name (2 times)", "LINKAGE SECTION header added",
            "KZBZUVLK supplied as the monitor's translator supplies it"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int target : {4, 11}) {
      const Prepared p = prepare(c.program, target);
      for (const std::string& t : c.texts) EXPECT_NE(p.text.find(t), std::string::npos) << t << "\n" << p.text;
      for (const std::string& t : c.absent) EXPECT_EQ(p.text.find(t), std::string::npos) << t << "\n" << p.text;
      EXPECT_EQ(p.text.back(), '\n');
      EXPECT_EQ(p.edits, c.edits);
    }
  }
}

TEST(HoldsProgram, AnIdentificationDivisionWithItsProgramId) {
  const struct {
    const char* what;
    std::string text;
    bool program;
  } cases[] = {
      {"a program", program({}), true},
      {"after compiler options", program({.options = {a("PROCESS COPY WPXCBLOP.")}}), true},
      {"a copy member", a("01  QYWMAP-1.\n") + b("05  QYWI-1 PIC X.\n"), false},
      {"a transaction table entry", "* QYWPCT transaction entry of APP1\nTRANSACTION ID(APP1) PROGRAM(APP1)\n", false},
      {"commented out", "      *IDENTIFICATION DIVISION.\n      *PROGRAM-ID. HAND.\n", false},
      {"a division without its program", a("IDENTIFICATION DIVISION.\n") + a("DATA DIVISION.\n"), false},
      {"empty", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(holdsProgram(c.text), c.program) << c.what;
}

class Check : public ScratchDir {};

TEST_F(Check, ARefusedProgramGivesCobcsLines) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  const std::string text = program({.storage = withOwedDeclared({}), .procedure = {b("MOVE 1 TO QYWNOWHERE.")}});
  const CobcResult r = check(text, 4, dir_, "BAD");
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_TRUE(r.edits.empty());
  EXPECT_NE(r.output.find(dir_ + "/BAD.cbl:"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("'QYWNOWHERE' is not defined"), std::string::npos) << r.output;
  EXPECT_EQ(undefinedNames(r.output), std::vector<std::string>{"QYWNOWHERE"});
}

TEST_F(Check, KeepDirHoldsTheTextCobcCompiled) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  const std::string keep = dir_ + "/kept/checked";  // made when missing
  const std::string text = program({.header = {}});
  const CobcResult r = check(text, 4, dir_ + "/", "KEPT", keep);
  EXPECT_TRUE(r.passed) << r.output;
  ASSERT_FALSE(r.edits.empty());
  EXPECT_NE(r.source, text);
  EXPECT_EQ(readFile(keep + "/KEPT.cbl"), r.source);
  EXPECT_EQ(readFile(dir_ + "/KEPT.cbl"), r.source);
  // Without a keep folder nothing but the work file is written.
  const CobcResult unkept = check(text, 4, dir_, "UNKEPT");
  EXPECT_TRUE(unkept.passed);
  EXPECT_FALSE(std::filesystem::exists(keep + "/UNKEPT.cbl"));
}

TEST_F(Check, RefusalsBeforeCobcRuns) {
  std::ofstream(dir_ + "/file") << "x";
  const std::string text = program({});
  struct Case {
    const char* what;
    std::string workDir, name, keepDir, message;
  } cases[] = {
      {"empty name", dir_, "", "", "not a program file name: \"\""},
      {"parent folder", dir_, "..", "", "not a program file name: \"..\""},
      {"name with a folder", dir_, "../P", "", "not a program file name: \"../P\""},
      {"name with a backslash", dir_, "..\\P", "", "not a program file name: \"..\\P\""},
      {"missing work folder", dir_ + "/none", "P", "", "cannot write " + dir_ + "/none/P.cbl"},
      {"keep folder is a file", dir_, "P", dir_ + "/file", "cannot write " + dir_ + "/file/P.cbl"},
  };
  for (const auto& c : cases) {
    const CobcResult r = check(text, 4, c.workDir, c.name, c.keepDir);
    EXPECT_FALSE(r.passed) << c.what;
    EXPECT_EQ(r.exitStatus, -1) << c.what;
    EXPECT_EQ(r.output.substr(0, c.message.size()), c.message) << c.what << ": " << r.output;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/P.cbl")) << "a refused keep folder stops the check";
}

TEST_F(Check, CobcMissingIsTheCheckResult) {
  const char* saved = std::getenv("PATH");
  const std::string path = saved ? saved : "";
  setenv("PATH", (dir_ + "/nowhere").c_str(), 1);
  const CobcResult r = check(program({}), 4, dir_, "P");
  setenv("PATH", path.c_str(), 1);
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.exitStatus, -1);
  EXPECT_EQ(r.output.rfind("cobc could not be started: ", 0), 0u) << r.output;
}

// cobc runs under a time limit: a stand-in cobc that never ends (its shell
// waiting on a child that holds the output pipe) is stopped with its child,
// and the program is refused with a message that says so; one that ends in
// time is heard as before.
TEST_F(Check, CobcOverItsTimeLimitIsStoppedAndRefuses) {
  const std::string bin = dir_ + "/bin";
  std::filesystem::create_directories(bin);
  const std::string standIn = bin + "/cobc";
  const char* saved = std::getenv("PATH");
  const std::string path = saved ? saved : "";
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  setenv("COBCCHECK_TIME_LIMIT_MS", "300", 1);
  struct Case {
    const char* what;
    const char* script;
    bool passed;
    int exitStatus;
    std::string output;
  } cases[] = {
      {"never ends", "#!/bin/sh\necho started\nsleep 60\necho late\n", false, -1,
       "cobc ran out of time on SLOW: it did not end within the time limit of 300 ms and was stopped"},
      {"closes its output and goes on", "#!/bin/sh\nexec >/dev/null 2>&1\nsleep 60\n", false, -1,
       "cobc ran out of time on SLOW: it did not end within the time limit of 300 ms and was stopped"},
      {"ends in time", "#!/bin/sh\necho fine\nexit 0\n", true, 0, "fine\n"},
      {"refuses in time", "#!/bin/sh\necho bad >&2\nexit 1\n", false, 1, "bad\n"},
  };
  for (const auto& c : cases) {
    std::ofstream(standIn, std::ios::trunc) << c.script;
    std::filesystem::permissions(standIn, std::filesystem::perms::owner_all);
    const auto begun = std::chrono::steady_clock::now();
    const CobcResult r = check(program({}), 4, dir_, "SLOW");
    const auto took = std::chrono::steady_clock::now() - begun;
    EXPECT_EQ(r.passed, c.passed) << c.what;
    EXPECT_EQ(r.exitStatus, c.exitStatus) << c.what;
    EXPECT_EQ(r.output, c.output) << c.what;
    // Stopped, not waited for: the stand-in's sleep would take a minute.
    EXPECT_LT(took, std::chrono::seconds(30)) << c.what;
  }
  unsetenv("COBCCHECK_TIME_LIMIT_MS");
  setenv("PATH", path.c_str(), 1);
}

// The build puts the stand-in members beside the library, where it looks.
TEST(CopybookDir, BesideTheLibrary) {
  EXPECT_EQ(copybookDir(), std::string(OUTPUT_DIR) + "/cobccheck-copybooks");
  EXPECT_TRUE(std::filesystem::is_regular_file(copybookDir() + "/UQKALHEB.cpy"));
}

// The readers of the user's files: the control data's names and targets, the
// structure lists; every fault names its line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "esfhost.h"

using namespace esfhost;

namespace {

// Feeds small texts and files to the readers and compares the returned message character for
// character, an empty message meaning the input was taken. Most tests walk a table of cases with a
// fresh reader for each, so nothing carries over, and SCOPED_TRACE names the case that failed.
// Control data goes through ControlData::parse and is then looked at through data(). Structure
// lists go through parseStructure into a vector of lines, which checkStructureFunctions and
// applyStructure then hold against a member set. The test of the input files makes real ones in a
// temporary directory, since it turns on file type and size.
TEST(ControlData, NamesLongerThanTheirFieldAreRefused) {
  struct Case {
    std::string text, error;
  } const cases[] = {
      {"mbrName = ABCDEFGH\n", ""},
      {"mbrName = ABCDEFGHI\n", "line 1: mbrName \"ABCDEFGHI\" is longer than 8 characters"},
      {"# files\nfileDescriptions\n  - fileName = CUSTFILE9\n",
       "line 3: fileName \"CUSTFILE9\" is longer than 8 characters"},
      {"fileDescriptions\n  - fileName = F\n    systemName = " + std::string(45, 'S') + "\n",
       "line 3: systemName \"" + std::string(45, 'S') + "\" is longer than 44 characters"},
      {"callLinks\n  - callName = PROGRAM12\n", "line 2: callName \"PROGRAM12\" is longer than 8 characters"},
      {"templateDir = " + std::string(300, 'd') + "\n", ""},
      // The generation date the programs are stamped with.
      {"genDate = 20240229\n", ""},
      {"genDate = 2024-02-29\n", "line 1: genDate \"2024-02-29\" is longer than 8 characters"},
      {"genDate = " + std::string(100, 'D') + "\n",
       "line 1: genDate \"" + std::string(100, 'D') + "\" is longer than 8 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ControlData control;
    EXPECT_EQ(control.parse(c.text), c.error);
  }
}

// The programs take the currency sign's first character as one byte of
// their code set: a character COBOL takes as no currency sign, or one of
// several bytes, stops at its line before anything is generated.
TEST(ControlData, ACurrencySignIsOneCharacterCobolTakes) {
  // The shared tail of the refusals. A case puts the whole value and its first character before
  // it, as in "EUR" begins with "E".
  const std::string rule =
      ", which COBOL takes as no currency sign: not a digit, a lower-case letter, a blank, A, B, C, D, E, G, N, P, R, "
      "S, V, X, Z, nor one of * + - / , . ; ( ) = ' \"";
  // Follows the byte count directly, hence the leading blank: "a character of 2" + " bytes; ...".
  const std::string bytes = " bytes; a currency sign is one character of the programs' single-byte code set";
  // Only the start of the value is judged: EUR falls on its E. C2 A3 and E2 82 AC are whole UTF-8
  // sequences and count as one character of 2 or 3 bytes, and the letters UR after the second do
  // not change the 3. C2 followed by X is no sequence, so C2 stands as a single byte and is taken.
  struct Case {
    std::string sign, error;
  } const cases[] = {
      {"$", ""}, {"#", ""}, {"@", ""}, {"F", ""}, {"M", ""}, {"DM", ""}, {"DMARK", ""}, {"\xA3", ""},
      // a lone lead byte is a character of its own
      {"\xC2", ""}, {"\xC2X", ""},
      {"EUR", "\"EUR\" begins with \"E\"" + rule}, {"C", "\"C\" begins with \"C\"" + rule},
      {"S", "\"S\" begins with \"S\"" + rule}, {"X", "\"X\" begins with \"X\"" + rule},
      {"G", "\"G\" begins with \"G\"" + rule}, {"e", "\"e\" begins with \"e\"" + rule},
      {"dm", "\"dm\" begins with \"d\"" + rule}, {"+", "\"+\" begins with \"+\"" + rule},
      {"5", "\"5\" begins with \"5\"" + rule}, {"\"", "\"\"\" begins with \"\"\"" + rule},
      {"'", "\"'\" begins with \"'\"" + rule},
      {"\xC2\xA3", "\"\xC2\xA3\" begins with a character of 2" + bytes},
      {"\xE2\x82\xAC", "\"\xE2\x82\xAC\" begins with a character of 3" + bytes},
      {"\xE2\x82\xACUR", "\"\xE2\x82\xACUR\" begins with a character of 3" + bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sign);
    ControlData control;
    EXPECT_EQ(control.parse("targSys = 4\ncurrencySign = " + c.sign + "\n"),
              c.error.empty() ? "" : "line 2: currencySign " + c.error);
    if (c.error.empty()) {
      // Must stop here on null, since building a std::string from a null pointer is undefined.
      // ASSERT leaves the whole test, so the cases after it are not run.
      ASSERT_NE(control.data().currencySign, nullptr);
      // The value is kept whole, not cut to the character that was judged: C2 X comes back as both
      // bytes.
      EXPECT_EQ(std::string(control.data().currencySign), c.sign);
    }
  }
}

// An option whose value no program can take stops at its line, the option
// and the value named; an empty text of an option with a default leaves it
// not given, so the run takes the default.
TEST(ControlData, OptionValuesTheProgramsCannotTakeStopAtTheirLine) {
  const std::string point = " is neither \".\" nor \",\": the programs write their numbers with a decimal point or a "
                            "decimal comma";
  const std::string logId = " is not two hexadecimal digits: the log id is one byte, such as 5F";
  // Only the start of the message; the case adds the name with .CTB, then the name again as a
  // module.
  const std::string noTable = " names no conversion table: neither a table file ";
  // The checks come in an order that decides which message appears. ABCDEFGHIJKL has 12 characters
  // and stops at the length limit of 11; ../UQKCNENU has exactly 11, so it gets past that and
  // stops at its characters; NOSUCH is well formed and fails only when looked up. For zorLogID two
  // characters are not enough: -1 has two, but the minus is no hexadecimal digit.
  struct Case {
    std::string option, value, error;  // error: the message after "line 2: ", empty when taken
  } const cases[] = {
      {"decimalPoint", ".", ""},
      {"decimalPoint", ",", ""},
      {"decimalPoint", "5", "decimalPoint \"5\"" + point},
      {"decimalPoint", ";", "decimalPoint \";\"" + point},
      {"decimalPoint", "X", "decimalPoint \"X\"" + point},
      {"decimalPoint", "'", "decimalPoint \"'\"" + point},
      {"decimalPoint", "\"", "decimalPoint \"\"\"" + point},
      {"decimalPoint", ",,", "decimalPoint takes one character"},
      {"zorLogID", "5F", ""},
      {"zorLogID", "0a", ""},
      {"zorLogID", "ZZ", "zorLogID \"ZZ\"" + logId},
      {"zorLogID", "5", "zorLogID \"5\"" + logId},
      {"zorLogID", "5F0", "zorLogID \"5F0\"" + logId},
      {"zorLogID", "-1", "zorLogID \"-1\"" + logId},
      {"convTableName", "*", ""},
      {"convTableName", "BINARY", ""},
      {"convTableName", "UQKCNDEU", ""},
      {"convTableName", "uqkcnenu", ""},
      {"convTableName", "NOSUCH", "convTableName \"NOSUCH\"" + noTable + "NOSUCH.CTB along the search path nor a "
                                  "conversion module NOSUCH (\"*\" is the default table)"},
      {"convTableName", "ABCDEFGHIJKL", "convTableName \"ABCDEFGHIJKL\" is longer than 11 characters"},
      {"convTableName", "../UQKCNENU",
       "convTableName \"../UQKCNENU\" is not the name of a conversion table (letters, digits and #@$)"},
      {"convTableName", "A B", "convTableName \"A B\" is not the name of a conversion table (letters, digits and #@$)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " = " + c.value);
    ControlData control;
    EXPECT_EQ(control.parse("targSys = 4\n" + c.option + " = " + c.value + "\n"),
              c.error.empty() ? "" : "line 2: " + c.error);
  }

  // The documented defaults: no log id, the default reserved-word file and
  // conversion table; the decimal point is ".", set by the run.
  ControlData control;
  // Each option is given twice, first with a value and then empty. The null pointers below
  // therefore show that the empty text takes back the earlier value, not merely that nothing was
  // ever set.
  ASSERT_EQ(control.parse("zorLogID = 5F\nconvTableName = *\nreservedWordFile = R.TXT\n"
                          "zorLogID =\nconvTableName =\nreservedWordFile =\n"),
            "");
  EXPECT_EQ(control.data().zorLogID, nullptr);
  EXPECT_EQ(control.data().convTableName, nullptr);
  EXPECT_EQ(control.data().reservedWordFile, nullptr);
}

// A file's kind chooses the routines its program is given: a kind that has
// none, or an entry that gives none, stops at its line with the kinds there are.
TEST(ControlData, AFileIsOfAKindThatHasRoutines) {
  const std::string kinds =
      "is no file kind: a file is of kind 1 (transient data queue), 3 (indexed, relative or entry-sequenced file), "
      "8 (single-segment message queue), 9 (multiple-segment message queue), 10 (sequential file), 11 (sequential "
      "database file), 12 (dynamically allocated file), 13 (sequential file through the run-time services), 14 "
      "(spool file), 15 (auxiliary temporary-storage queue), 16 (main temporary-storage queue) or 17 (keyed file "
      "through the run-time services)";
  // Cuts the text after its first ": ", leaving "a file is of kind 1 ...". Both messages thus
  // share one list of kinds, and a new kind is added in one place; the lead-in before the list
  // must keep its colon as the first one.
  const std::string given = kinds.substr(kinds.find(": ") + 2);
  struct Case {
    std::string text, error;
    // Compared with the whole stored word, not just its low byte. 0x10A has the low byte 0x0A,
    // which is 10, a sequential file, and is stored as 0x10A; 0x121 has the low byte 0x21, which
    // is 33, and is refused, quoted as it was written.
    int32_t kind;  // of the first file, when the text is read
  } const cases[] = {
      {"fileDescriptions\n  - fileName = F\n    kind = 1\n", "", 1},
      {"fileDescriptions\n  - fileName = F\n    kind = 3\n", "", 3},
      {"fileDescriptions\n  - fileName = F\n    kind = 0x11\n", "", 17},
      {"fileDescriptions\n  - kind = 8\n    fileName = F\n", "", 8},
      {"fileDescriptions\n  - fileName = F\n    kind = 33\n", "line 3: kind 33 " + kinds, 0},
      {"fileDescriptions\n  - fileName = F\n    kind = 0\n", "line 3: kind 0 " + kinds, 0},
      {"fileDescriptions\n  - fileName = F\n    kind = 2\n", "line 3: kind 2 " + kinds, 0},
      {"fileDescriptions\n  - fileName = F\n    kind = 7\n", "line 3: kind 7 " + kinds, 0},
      {"fileDescriptions\n  - fileName = F\n    kind = 18\n", "line 3: kind 18 " + kinds, 0},
      {"fileDescriptions\n  - fileName = F\n    kind = -3\n", "line 3: kind -3 " + kinds, 0},
      // The kind is the word's low byte.
      {"fileDescriptions\n  - fileName = F\n    kind = 0x10A\n", "", 0x10A},
      {"fileDescriptions\n  - fileName = F\n    kind = 0x121\n", "line 3: kind 0x121 " + kinds, 0},
      // An entry without a kind: named at its own line, whatever follows it.
      {"fileDescriptions\n  - fileName = F\n", "line 2: file F gives no kind: " + given, 0},
      {"fileDescriptions\n  - fileName = F\n  - fileName = G\n    kind = 3\n", "line 2: file F gives no kind: " + given, 0},
      {"fileDescriptions\n  - fileName = F\n    kind = 3\n  - fileName = G\n\ntargSys = 4\n",
       "line 4: file G gives no kind: " + given, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ControlData control;
    EXPECT_EQ(control.parse(c.text), c.error);
    if (c.error.empty()) {
      // Nothing checks this cast at run time: it holds only while the parser builds the list from
      // nodes of this type.
      const auto* first = static_cast<const YrbFileDescNode*>(control.data().fileDescriptions);
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(first->kind, c.kind);
    }
  }
}

// Member and job names become member, file and job names: 1 to 8 letters,
// digits and the national name characters #@$, not a digit first, each fault
// with its line.
TEST(ControlData, MemberAndJobNamesAreMemberNames) {
  // Starts with the closing quote of the value, so the cases below leave their quote open.
  const std::string rule = "\" is not a member name (1 to 8 letters, digits and #@$, not a digit first)";
  // Length is checked before the characters, so JOBNAME99 gets the length message. An empty name
  // is a fault here, unlike the empty options that fall back to a default. The text with the NUL
  // is built with its length of 14, because a std::string made from a plain literal would end at
  // the NUL and the B would never reach the parser.
  struct Case {
    std::string text, error;
  } const cases[] = {
      {"mbrName = ORD#RUN1\n", ""},
      {"jobName = $JOB@1\n", ""},
      {"mbrName = @1\n", ""},
      {"mbrName = run2\n", ""},
      {"mbrName = 1ABC\n", "line 1: mbrName \"1ABC" + rule},
      {"jobName = 9\n", "line 1: jobName \"9" + rule},
      // Only the first three national characters are name characters.
      {"mbrName = A^B\n", "line 1: mbrName \"A^B" + rule},
      {"mbrName = A~B\n", "line 1: mbrName \"A~B" + rule},
      {"# x\nmbrName = A.B\n", "line 2: mbrName \"A.B" + rule},
      {"mbrName = .\n", "line 1: mbrName \"." + rule},
      {"mbrName = ..\n", "line 1: mbrName \".." + rule},
      {"jobName = .JOB\n", "line 1: jobName \".JOB" + rule},
      {"# a comment\nmbrName = ../../X\n", "line 2: mbrName \"../../X" + rule},
      {"jobName = A B\n", "line 1: jobName \"A B" + rule},
      {"mbrName = A-B\n", "line 1: mbrName \"A-B" + rule},
      {"mbrName =\n", "line 1: mbrName \"" + rule},
      {"jobName = A\\B\n", "line 1: jobName \"A\\B" + rule},
      {std::string("mbrName = A\0B\n", 14), std::string("line 1: mbrName \"A") + '\0' + "B" + rule},
      {"jobName = JOBNAME99\n", "line 1: jobName \"JOBNAME99\" is longer than 8 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ControlData control;
    EXPECT_EQ(control.parse(c.text), c.error);
  }
  // The second argument is the greatest length, 8 when left out: the same nine letters fail
  // without it and pass with 9.
  EXPECT_TRUE(isMemberName("A#@$9"));
  EXPECT_FALSE(isMemberName("ABCDEFGHI"));
  EXPECT_TRUE(isMemberName("ABCDEFGHI", 9));
}

// The user's input files are read whole only when they are regular files
// within their bounds; nothing past the bound is read.
TEST(InputFile, OnlyRegularFilesWithinTheirBounds) {
  // mkdtemp writes the name it made over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/esfhostinputXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  // Returns the path, so the case table can make its files while it is being filled. The unnamed
  // stream is destroyed at the end of its statement, which flushes and closes the file before
  // anyone reads it; binary mode keeps the bytes as given.
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
    return dir + "/" + name;
  };
  // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader that
  // opened it that way would hang.
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // At most 64 bytes in the file and 8 in a line, both inclusive: 64 newlines are read and 65 are
  // too large. The line end is not counted, so 12345678 followed by CR LF still fits.
  const InputBounds bounds{64, 8};
  struct Case {
    std::string path;
    InputRead::Result result;
    // The number of the overlong line, counted from 1, and 0 for every other result.
    size_t line;
    std::string text, message;
  } const cases[] = {
      {write("good", "ab\r\n12345678\nx"), InputRead::kRead, 0, "ab\r\n12345678\nx", ""},
      {write("crlf", "12345678\r\n"), InputRead::kRead, 0, "12345678\r\n", ""},
      {write("long", "ab\n123456789\n"), InputRead::kLineTooLong, 2, "", dir + "/long: line 2 is longer than 8 bytes"},
      {write("lastlong", "ab\n123456789"), InputRead::kLineTooLong, 2, "", dir + "/lastlong: line 2 is longer than 8 bytes"},
      {write("large", std::string(65, '\n')), InputRead::kTooLarge, 0, "",
       "the file " + dir + "/large is larger than 64 bytes"},
      {write("exact", std::string(64, '\n')), InputRead::kRead, 0, std::string(64, '\n'), ""},
      {"/dev/zero", InputRead::kNotRegular, 0, "", "the file /dev/zero is not a regular file"},
      {fifo, InputRead::kNotRegular, 0, "", "the file " + fifo + " is not a regular file"},
      {dir, InputRead::kNotRegular, 0, "", "the file " + dir + " is not a regular file"},
      {dir + "/none", InputRead::kCannotOpen, 0, "",
       "cannot read the file " + dir + "/none: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Filled beforehand, so that a refused file must be seen to empty the text and not just leave
    // it alone.
    std::string text = "left over";
    const InputRead read = readInputFile(c.path, bounds, text);
    EXPECT_EQ(read.result, c.result);
    EXPECT_EQ(read.line, c.line);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(read.describe("the file", c.path, bounds), c.message);
  }
  ControlData control;
  // The same refusal reached through ControlData, with its own words for what was being read.
  EXPECT_EQ(control.load("/dev/zero"), "the control data /dev/zero is not a regular file");
  std::filesystem::remove_all(dir);
}

// A target is given by number or by class name, the name in either case. The text must match as a
// whole: the beginning KRO, the leading zeros of 0004 and the blank after 4 all give -1, the
// answer for no target.
TEST(ControlData, TargetsByNumberOrClass) {
  struct Case {
    const char* text;
    int target;
  } const cases[] = {
      {"4", 4}, {"KROBATCH", 4}, {"krobatch", 4}, {"17", 17}, {"JWBATCH", 17}, {"ZORVS", 2}, {"2", 2},
      {"0", -1}, {"9", -1}, {"256", -1}, {"-4", -1}, {"", -1}, {"KRO", -1}, {"0004", -1}, {"4 ", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(targetNumber(c.text), c.target);
  }
}

TEST(StructureList, LinesAndTheirFaults) {
  struct Case {
    std::string text, error;
    // Entries left in the vector. Reading stops at the first fault but keeps what came before it:
    // level 0 on the second line leaves the one entry of the first. Comments and blank lines make
    // no entry, and a CR before the newline is accepted.
    size_t lines;
  } const cases[] = {
      {"# comment\n\nAPP1 1 Function MAINLINE\r\nAPP1 2 Process CUST-INQ\n", "", 2},
      {"APP1 1 Function A\nAPP1 0 Function B\n", "line 2: want application, level, type and name", 1},
      {"APP1 1 Function\n", "line 1: want application, level, type and name", 0},
      {"APP1 10000 Function A\n", "line 1: want application, level, type and name", 0},
      {"APP1 1 Function A B\n", "line 1: want application, level, type and name", 0},
      {"APPLICATN 1 Function A\n", "line 1: application \"APPLICATN\" is longer than 8 characters", 0},
      {"APP1 1 Function ABCDEFGHIJKLMNOPQRS\n", "line 1: name \"ABCDEFGHIJKLMNOPQRS\" is longer than 18 characters", 0},
      {"APP1 1 Functional A\n", "line 1: type \"Functional\" is longer than 8 characters", 0},
      {std::string("APP1 1 Function A\0B\n", 20), "line 1: a NUL byte in the line", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<StructureLine> lines;
    EXPECT_EQ(parseStructure(c.text, lines), c.error);
    EXPECT_EQ(lines.size(), c.lines);
  }
}

TEST(StructureList, LinesKeepTheirNumbers) {
  std::vector<StructureLine> lines;
  ASSERT_EQ(parseStructure("# comment\n\nAPP1 1 Function A\nAPP1 2 Function B\n", lines), "");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].line, 3);
  EXPECT_EQ(lines[1].line, 4);
  // A set without the functions names the first missing one with its line.
  MemberSet members;
  // The set is empty, so B is missing as well, but only the first is reported.
  EXPECT_EQ(checkStructureFunctions(lines, members), "line 3: no function A");
  EXPECT_EQ(checkStructureFunctions({}, members), "");
}

TEST(StructureList, AnApplicationNotInTheSetIsNamed) {
  MemberSet members;
  std::vector<StructureLine> lines;
  ASSERT_EQ(parseStructure("NOAPPL 1 Function A\n", lines), "");
  // Unlike the missing function, this fault names the application and gives no line.
  EXPECT_EQ(applyStructure(lines, members), "no application NOAPPL for its structure list");
  // With no lines there is nothing to look up, so even an empty set is no fault.
  EXPECT_EQ(applyStructure({}, members), "");
}

}  // namespace

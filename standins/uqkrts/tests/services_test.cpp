// The run-time stand-ins' numeric service, called as the generated programs
// call it (the stand-in copy members, cobc, the library preloaded): the
// comparisons answer every relation at once, the move of characters reaches
// any numeric item with the decimals the request gives, and characters that are not a number end the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace {

using uqkrtstest::run;
using uqkrtstest::shellWord;

// One paragraph a request kind; each case shows its label and the twelve
// result bytes (number against characters EQ NE GT LT GE LE, then characters
// against number), or the value moved.
constexpr const char* kProgram = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. NUMSVC.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
           COPY UQKRHRTS.
           COPY UQKSHNUM.
       01  NUM-ITEM    PIC S9(5)V99.
       01  CHA-ITEM    PIC X(8).
       01  PACKED-ITEM PIC S9(7)V99 COMP-3.
       01  SHOWN       PIC -9(7).99.
       01  PLACES      PIC S9(9) COMP VALUE 2.
       PROCEDURE DIVISION.
           CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
           MOVE "12" TO QYWSTRING1  MOVE "3.14" TO QYWSTRING2
           PERFORM LITERALS
           MOVE "-1.50" TO QYWSTRING1  MOVE "-1.5" TO QYWSTRING2
           PERFORM LITERALS
           MOVE "0" TO QYWSTRING1  MOVE "-0" TO QYWSTRING2
           PERFORM LITERALS
           MOVE "7" TO QYWSTRING1  MOVE "12" TO QYWSTRING2
           PERFORM LITERALS
           MOVE 12.5 TO NUM-ITEM  MOVE "12.50" TO CHA-ITEM
           PERFORM ITEMS
           MOVE "  13 " TO CHA-ITEM
           PERFORM ITEMS
           MOVE -2 TO NUM-ITEM  MOVE "2-" TO CHA-ITEM
           PERFORM ITEMS
           MOVE "  -12.34" TO CHA-ITEM
           PERFORM TO-NUMBER
           MOVE 0 TO PLACES
           PERFORM TO-NUMBER
           MOVE 3 TO PLACES
           MOVE "+12.3456" TO CHA-ITEM
           PERFORM TO-NUMBER
           MOVE 2 TO PLACES
           MOVE "ABC" TO CHA-ITEM
           PERFORM TO-NUMBER
           STOP RUN.
       LITERALS.
           MOVE QYWRTS-NUM-CHA-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM
           MOVE FUNCTION LENGTH(FUNCTION TRIM(QYWSTRING1))
             TO QYWRTS-NUM-IN-LEN
           MOVE FUNCTION LENGTH(FUNCTION TRIM(QYWSTRING2))
             TO QYWRTS-NUM-OUT-LEN
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-NUM-REQUEST-BLOCK
                                 QYWSTRING1 QYWSTRING2
           DISPLAY "literals " FUNCTION TRIM(QYWSTRING1) " "
             FUNCTION TRIM(QYWSTRING2) ": " QYWRTS-NUM-RESULTS.
       ITEMS.
           MOVE QYWRTS-NUM-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM
           MOVE LENGTH OF NUM-ITEM TO QYWRTS-NUM-IN-LEN
           MOVE 2 TO QYWRTS-NUM-DECIMAL-PLACES
           MOVE LENGTH OF CHA-ITEM TO QYWRTS-NUM-OUT-LEN
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-NUM-REQUEST-BLOCK
                                 NUM-ITEM CHA-ITEM
           MOVE NUM-ITEM TO SHOWN
           DISPLAY "items " SHOWN " '" CHA-ITEM "': "
             QYWRTS-NUM-RESULTS.
       TO-NUMBER.
           MOVE QYWRTS-CHA-TO-NUM TO QYWRTS-NUM-SVCS-NUM
           MOVE LENGTH OF CHA-ITEM TO QYWRTS-NUM-IN-LEN
           MOVE LENGTH OF PACKED-ITEM TO QYWRTS-NUM-OUT-LEN
           MOVE PLACES TO QYWRTS-NUM-DECIMAL-PLACES
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-NUM-REQUEST-BLOCK
                                 CHA-ITEM PACKED-ITEM
           MOVE PACKED-ITEM TO SHOWN
           DISPLAY "moved '" CHA-ITEM "': " SHOWN
           IF QYWRTS-TERMINATE
             DISPLAY "terminate"
           END-IF.
)";

}  // namespace

TEST(UqkrtsServices, TheNumericServiceComparesAndMoves) {
  const uqkrtstest::ScratchFolder scratch("uqkrtssvc");
  ASSERT_FALSE(scratch.path.empty());
  const std::string& work = scratch.path;
  std::ofstream(work + "/NUMSVC.cbl") << kProgram;
  const std::string out = OUTPUT_DIR;
  ASSERT_EQ(run("cd " + shellWord(work) + " && cobc -x -std=default -I " + shellWord(out + "/cobccheck-copybooks") +
                " NUMSVC.cbl > cobc.txt 2>&1"),
            "0")
      << testkit::readText(work + "/cobc.txt");
  EXPECT_EQ(run("cd " + shellWord(work) + " && COB_LIBRARY_PATH=" + shellWord(out) +
                " COB_PRE_LOAD=libuqkrts ./NUMSVC > run.txt 2>&1"),
            "0");
  // Answers: EQ NE GT LT GE LE of the number against the characters, then of
  // the characters against the number.
  EXPECT_EQ(testkit::readText(work + "/run.txt"),
            "literals 12 3.14: NYYNYNNYNYNY\n"
            "literals -1.50 -1.5: YNNNYYYNNNYY\n"
            "literals 0 -0: YNNNYYYNNNYY\n"
            "literals 7 12: NYNYNYNYYNYN\n"
            "items  0000012.50 '12.50   ': YNNNYYYNNNYY\n"
            "items  0000012.50 '  13    ': NYNYNYNYYNYN\n"
            "items -0000002.00 '2-      ': YNNNYYYNNNYY\n"
            "moved '  -12.34': -0000012.34\n"
            // The point goes where the request's decimals put it, whatever
            // the item's own description says.
            "moved '  -12.34': -0000000.12\n"
            "moved '+12.3456':  0000123.45\n"
            "uqkrts: the characters \"ABC     \" moved to a numeric item of 9 digits, 2 of them decimals, are not a "
            "number: the run ends, in  of \n"
            "moved 'ABC     ':  0000123.45\n"
            "terminate\n");
}

// A program compiled with cobc's data check, whose numeric field holds
// characters that are not a number: the check's own line names the item, the
// stand-ins' line the process and the program, and the run ends as one ended
// by an error (693, exit status 181) with its files closed, not with cobc's 1.
TEST(UqkrtsServices, TheDataCheckEndsTheRunNamingTheProcess) {
  const uqkrtstest::ScratchFolder scratch("uqkrtsdata");
  ASSERT_FALSE(scratch.path.empty());
  const std::string& work = scratch.path;
  std::ofstream(work + "/DATACHK.cbl") << R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. DATACHK.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT OUTF ASSIGN TO "out.dat" ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  OUTF.
       01  OUT-REC PIC X(4).
       WORKING-STORAGE SECTION.
           COPY UQKRHRTS.
       01  ORDER-REC.
           05  QUANTITY PIC 9(5).
       01  ORDER-VALUE PIC 9(7).
       PROCEDURE DIVISION.
           CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
           MOVE "ORDERS" TO QYWRTS-PGM-NAME
           MOVE "ORD-LINE" TO QYWRTS-PRC-NAME
           OPEN OUTPUT OUTF
           WRITE OUT-REC FROM "DONE"
           MOVE "00ABC" TO ORDER-REC
           COMPUTE ORDER-VALUE = QUANTITY * 2
           DISPLAY "computed " ORDER-VALUE
           STOP RUN.
)";
  const std::string out = OUTPUT_DIR;
  ASSERT_EQ(run("cd " + shellWord(work) + " && cobc -x -std=default -fec=EC-DATA-INCOMPATIBLE -I " +
                shellWord(out + "/cobccheck-copybooks") + " DATACHK.cbl > cobc.txt 2>&1"),
            "0")
      << testkit::readText(work + "/cobc.txt");
  EXPECT_EQ(run("cd " + shellWord(work) + " && COB_LIBRARY_PATH=" + shellWord(out) +
                " COB_PRE_LOAD=libuqkrts ./DATACHK > run.txt 2>&1"),
            "181");
  const std::string said = testkit::readText(work + "/run.txt");
  EXPECT_NE(said.find("'QUANTITY' (Type: NUMERIC DISPLAY) not numeric: '00ABC'"), std::string::npos) << said;
  EXPECT_NE(said.find("\nuqkrts: a numeric item holds characters that are not a number (data exception): the run "
                      "ends, in ORD-LINE of ORDERS\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("computed"), std::string::npos) << said;
  EXPECT_EQ(testkit::readText(work + "/out.dat"), "DONE");
}

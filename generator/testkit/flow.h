// The flow check of a written COBOL program: does control reach every section
// of its procedure division, and is every I/O routine of a process performed?
// A golden is reviewed by following the program's flow; this check follows it
// for the reviewer and names the sections that nothing reaches.
//
// The program text is in fixed format: sequence area in columns 1-6, the
// indicator in column 7 ('*' and '/' comment lines, '-' continuation lines,
// 'D' debugging lines, which count only under WITH DEBUGGING MODE), program
// text from column 8 to column 72 (what follows column 72 is ignored). Lines
// end with LF or CR LF; a text without any line end is read as 80-byte
// records. Every program of the text (nested programs included) is checked on
// its own.
//
// What the check reads in the procedure division:
// - Section headers ("NAME SECTION.") and paragraph headers ("NAME.") that
//   start in area A; DECLARATIVES and END DECLARATIVES.
// - References: PERFORM A [THRU B] (out of line), GO TO A [B ...] [DEPENDING
//   ON x] (the names may stand on the following lines), ALTER ... TO PROCEED
//   TO A, SORT/MERGE INPUT or OUTPUT PROCEDURE A [THRU B], a procedure name in
//   parentheses inside an EXEC block (a monitor's HANDLE CONDITION or HANDLE
//   ABEND LABEL: the monitor transfers there later) and the GO TO of an EXEC
//   SQL WHENEVER. A name may be qualified (P OF S, P IN S); an unqualified
//   paragraph name used in several sections means the one in the section that
//   names it. Words in comment lines and in literals are never references; the
//   rest of an EXEC ... END-EXEC block is skipped, and so is a COPY statement,
//   whose text the check cannot see.
// - Where control leaves a section for good: GO TO without DEPENDING, STOP
//   RUN, GOBACK and EXIT PROGRAM, when they are not inside a conditional
//   statement (IF, EVALUATE, SEARCH, an inline PERFORM, or an AT END, INVALID
//   KEY, SIZE ERROR, EXCEPTION or OVERFLOW phrase; a period closes them all; a
//   PERFORM of a name that is no procedure of the program counts as inline).
//   Code after such a statement runs again only from a paragraph that a GO TO
//   names (or after EXIT PARAGRAPH); EXIT SECTION goes to the section's end.
//
// Rule 1, every section is reached, in one of these ways:
// - Entered from outside: the first section of the procedure division (after
//   the declaratives, if any), a section of the declaratives or with a USE
//   statement or a section with an ENTRY statement.
// - Performed: named by a PERFORM (or a SORT/MERGE procedure), inside a
//   PERFORM A THRU B range (every section from A's to B's in program order),
//   or holding a paragraph that a PERFORM names.
// - Jumped to: named by a GO TO (or holding a paragraph a GO TO names) in
//   another section. A GO TO within a section (a process leaving through its
//   own exit paragraph) is the section's own flow, no way into it.
// - Fallen into: the section before it is entered other than by PERFORM
//   (from outside, by a jump, or itself by a fall) and control can run past
//   its end: no transfer as above stands after the last place control can
//   start from, which is the section's header, a paragraph a GO TO names, or
//   the paragraph after an EXIT PARAGRAPH (EXIT SECTION leads to the end). So
//   "GO TO X." before an exit paragraph that nothing names ends the section
//   although its last statement is EXIT. A performed section returns at its
//   end and never falls into the next one; nor does a declarative.
// The check's one table (flow.cpp) names, each with its reason and the
// targets it holds on, the service sections the generator writes with a
// feature of the program whether or not a statement uses them: on those
// targets they may stay unreached. The check is told the target the program
// was written for; on any other target the section must be reached. A line
// may also ask for a proviso (Proviso below): where the program's text shows
// a use of the section, it must be reached on every target.
// A reference counts wherever it stands, as the compiler sees it: a section
// that only an unreached section names is not reported, the unreached one is.
//
// Rule 2, I/O routines are called, and no excuse of rule 1 applies to one. A
// section named QYW<op>-<process>, where <op> is the abbreviation of a
// process option other than EXECUTE (ADD, INQU, SCAN, ...) and <process> is
// the name of another section of the program, is an I/O routine of that
// process, and must be called as a routine, which the other
// ways of rule 1 do not do:
// - by a PERFORM whose range starts at its header or before it (a PERFORM of
//   one of its paragraphs skips the routine's start), or
// - in a program with the traceback convention, by a GO TO with a return
//   point: "GO TO routine." directly followed by a paragraph header that a
//   GO TO elsewhere names (the traceback dispatcher brings control back there
//   when the routine ends with its GO TO to the dispatcher).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace testkit {

// A set of targets by their system numbers (4 for KROBATCH, 11, 17).
class Targets {
 public:
  constexpr Targets(std::initializer_list<int> numbers) {
    for (int n : numbers)
      if (n >= 0 && n < kLimit) bits_ |= uint32_t{1} << n;
  }
  static constexpr Targets every() { return Targets(~uint32_t{0}); }
  // A number that names no target (0, 99) is held only by every().
  constexpr bool holds(int target) const {
    return bits_ == ~uint32_t{0} || (target >= 0 && target < kLimit && ((bits_ >> target) & 1));
  }

 private:
  static constexpr int kLimit = 32;
  explicit constexpr Targets(uint32_t bits) : bits_(bits) {}
  uint32_t bits_ = 0;
};

// What else the program must show for an excuse to hold, so that the excuse
// covers the program that has no use for the section and never one whose
// statement or routine should perform it and does not. Each proviso reads
// the words the program's sections name; in `sign`, "%" stands for the text
// that the pattern's "*" matched in the section's name, and "*" for any text
// of at least one character.
enum class Proviso : uint8_t {
  None,
  // No section but the excused one names `sign`: the word that every
  // statement needing the section names.
  NoOtherSectionNames,
  // Some I/O routine names `sign`, and every one that does is a close
  // routine: the routines of one file, of which there is only a close.
  OnlyCloseRoutinesName,
};

// A section that may stay unreached on some targets; "*" in the pattern
// stands for any text of at least one character.
struct Excuse {
  const char* pattern;
  Targets targets;
  const char* why;
  Proviso proviso = Proviso::None;
  const char* sign = nullptr;
};

// The flow faults of the COBOL program(s) in `text`, written for target
// `target`, one readable line each, the program's name and the section
// header's line first ("APP1 line 2719: I/O routine section QYWINQU-QYWP-1
// is never performed", "CALLB1 line 2109: section QYWP-8 is never reached");
// empty when there is none. A text without a procedure division has none.
std::vector<std::string> checkFlow(const std::string& text, int target);
// The same with `excuses` in place of the check's own table.
std::vector<std::string> checkFlow(const std::string& text, int target, std::span<const Excuse> excuses);

// The process that a section of this name would be the I/O routine of
// ("QYWP-1" for "QYWINQU-QYWP-1"); empty when the name has not that form. The
// check takes it for an I/O routine only when the process is a section too.
std::string ioRoutineProcess(const std::string& sectionName);

}  // namespace testkit

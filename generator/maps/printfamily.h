// The print logic of the mapping services program: one family of sections per
// kind of print destination. What the families share (the section frame, the
// positioning, form-feed, skip-lines and soft-close shapes, the two
// dispatchers) is written once over a family record; each family brings its
// names, its blank counts and its own record writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "astring.h"

class Module;
class Tvl_File;

namespace print {

// What one writing of the print logic reads, taken once at its start, and the
// line writer every section goes through.
class Out {
 public:
  Out(Module& m, const Tvl_File* printFile);

  Module& module;
  int target;
  bool seq, plud;
  const Tvl_File* printFile;  // the file "QYWPRINT", or none
  AString svc, adr, err;       // runtime services, address service, error routine
  AString xcb;                 // prefix of the print file's shared status block
  bool opm;                    // midrange programs of the older program model
  uint8_t cobolType;

  // One code line at `indent` blanks.
  void operator()(size_t indent, const std::string& text);
  void blank();
  // Separator, comment `number` (with `insert` when given), separator.
  void commentBlock(unsigned long number, const char* insert = nullptr);
  // A CALL: `head` at `indent`, then each argument at `argIndent`.
  void call(size_t indent, size_t argIndent, const std::string& head, std::initializer_list<std::string> args);
  // CALL of the runtime services program with QYWRTS-CONTROL-BLOCK first and
  // the further arguments at indent + 22.
  void service(size_t indent, std::initializer_list<std::string> args);
  // CALL of the address service: the item, and the pointer that receives its
  // address on the next line.
  void address(size_t indent, const std::string& item, const std::string& pointer);
  // "IF QYWRTS-TERMINATE" (with `notInTerminate`, "AND QYWMSP-NOT-IN-TERMINATE")
  // at `indent`, the GO TO at `jumpIndent`, "END-IF" (or "END-IF.").
  void terminateTest(size_t indent, size_t jumpIndent, bool notInTerminate, bool endSentence = false);

  // Target tests the families share.
  bool pc() const { return target == 5; }
  bool midrange() const { return target == 11; }
  // Target 7 with a plain sequential print file: carriage control becomes
  // ADVANCING phrases.
  bool advancing() const;

 private:
  unsigned long site_ = 0;
};

struct Family;
using FamilyWriter = void (*)(Out&, const Family&);
// Writes a family's own record at `indent` (arguments at indent + 22); `last`
// marks the form-feed record and the skip record after the skip loop.
using RecordWriter = void (*)(Out&, const Family&, size_t indent, bool last);

// Comment numbers of the shared sections.
constexpr unsigned long kPrintBatchComment = 172, kCloseMapComment = 173, kFormFeedComment = 196,
                        kSeqWriteComment = 179;

// One kind of print destination: its section names and comment numbers, the
// word of its form-feed comment, its control block prefixes, the blank counts
// in which it differs from the others and its own writes.
struct Family {
  const char* useCondition;  // the request's 88-level that selects it
  const char* print;
  const char* fixedMap;
  const char* floatMap;
  const char* formFeed;
  const char* skipLines;
  const char* open;
  const char* openXcb;  // none for PLUD
  const char* softClose;
  const char* hardClose;
  unsigned long printComment, fixedComment, floatComment, skipComment, openComment, xcbComment, softComment,
      hardComment;
  const char* xcbInsert;  // insert of the open-XCB comment, or none
  const char* feedWord;   // insert of the form-feed comment
  const char* program;    // control block prefixes: program, instance, extended
  const char* instance;
  const char* extended;
  size_t printExit;       // blanks before EXIT. of the print section
  size_t xcbExit;         // ... and of the open-XCB section
  size_t feedJump;        // GO TO after the form-feed record's terminate test
  const size_t* skipLoop; // the four lines of the skip loop's header
  const char* skipRequest;  // a statement before the skip loop, or none
  size_t softCloseSet;    // SET ...-CLOSED in the soft close
  bool fileStatus;        // its record writes end with the file's status check
  RecordWriter feedRecord;  // the form-feed record in the form feed's ELSE branch
  RecordWriter skipRecord;  // one skip record
  FamilyWriter write;       // all sections of the family
};

// The five families, in the order the print logic writes them.
extern const Family kSequential, kDynamicSequential, kPlud, kQueue, kSpool;

// The section frame: comment block, header, `body`, exit paragraph with EXIT.
// at `exitIndent`, an empty line.
template <class Body>
void section(Out& out, const char* name, unsigned long comment, const char* insert, size_t exitIndent, Body body) {
  out.commentBlock(comment, insert);
  out(7, std::string(name) + " SECTION.");
  body();
  out(7, std::string(name) + "-X.");
  out(exitIndent, "EXIT.");
  out.blank();
}

// The shapes every family (or the families named) writes alike.
void positionFixedMap(Out& out, const Family& f);
void positionFloatMap(Out& out, const Family& f);
void formFeed(Out& out, const Family& f);   // not the sequential file
void skipLines(Out& out, const Family& f);  // not the sequential file
void softClose(Out& out, const Family& f);  // dynamic sequential, queue, spool
// Pieces of those shapes that the families' own sections use too.
void positionMap(Out& out, const Family& f);      // new-page request, then fixed or floating
void newPageRequest(Out& out, const Family& f);   // a requested new page is a form feed
void feedTail(Out& out);                          // a pending line used up, or the next one adjusted
void skipLoopHeader(Out& out, const size_t* indents, bool endsOnTerminate);
void foldSkippedLine(Out& out, const char* asa);  // " " to "0" to "-", up to the "-" WHEN
// A page's counter at zero stands for the printer on the page's first line
// with nothing counted yet (a destination just opened, whose first line
// overprints that line): what is written there first takes line 1 as well as
// its own advance. Written at `indent` before lines are added to the counter.
void firstLineOfPage(Out& out, size_t indent);
// "COMPUTE field" at `indent`, then "= field" and `change` (as "+ 1") at
// `operandIndent`.
void computeStep(Out& out, size_t indent, size_t operandIndent, const std::string& field, const std::string& change);

// The record writes of the families that print through runtime requests
// (dynamic sequential, queue, spool) and of the PLUD family.
void serviceFeedRecord(Out& out, const Family& f, size_t indent, bool last);
void serviceSkipRecord(Out& out, const Family& f, size_t indent, bool last);
void pludFeedRecord(Out& out, const Family& f, size_t indent, bool last);
void pludSkipRecord(Out& out, const Family& f, size_t indent, bool last);

// The family writers.
void writeSequential(Out& out, const Family& f);
void writeDynamicSequential(Out& out, const Family& f);
void writePlud(Out& out, const Family& f);
void writeQueue(Out& out, const Family& f);
void writeSpool(Out& out, const Family& f);

}  // namespace print

// The map sections of the mapping services program: for every print map the
// request section that dispatches the runtime's map requests, the set-clear
// and set-empty sections, and the section that formats the map's fields for
// printing (into the message-format output area, or into the print-line
// layout followed by the batch print dispatcher).
#include <algorithm>
#include <string>

#include "codegen.h"
#include "cobolwriter.h"
#include "condition.h"
#include "module.h"
#include "parts.h"
#include "appl.h"
#include "taskset.h"

// Writes the COBOL sections that serve the requests for each print map of a group. genMspMapLogic
// walks the maps; a map's handle section reaches its formatting or batch print section and its
// set-clear and set-empty sections by PERFORM, so the names built in the separate writers must
// agree. The code lines go through Lines, which numbers the sites, while the moves of the map's
// fields come from genFormatLogic. A period would end every open IF, EVALUATE and inline PERFORM
// at once, so statements go without one until their paragraph is about to end.
extern ModuleSlot modYRBMPCTL;

namespace {

constexpr int kQL5TOVA = 5, kKS700 = 11;
constexpr uint8_t kNum = 5, kDbcs = 2, kMix = 4;
// Variables between two paragraph labels, so that no paragraph outgrows the
// PC compiler's limits.
constexpr unsigned kVariablesPerParagraph = 11;

// Code lines of one writer, numbered on from a first site.
struct Lines {
  // Helpers take Lines by reference so that the numbering runs on in the caller; a copy would hand
  // out the same sites twice.
  Module& m;
  unsigned long site;
  void operator()(size_t indent, const std::string& text) { cobol::line(m, site++, indent, AString(text)); }
  void blank() { cobol::blankLine(m, site++); }
  // Separator, comment `number` with one insert, separator.
  void comment(unsigned long number, const AString& insert) {
    gen.CommentSeparator(m, site++);
    gen.Comment(m, site++, number) << insert;
    gen.endLine();
    gen.CommentSeparator(m, site++);
  }
  // Writes a new paragraph name, so the caller's last statement must already have ended with a
  // period.
  void exit(const std::string& section) {
    (*this)(7, section + "-X.");
    (*this)(11, "EXIT.");
    blank();
  }
};

std::string num(long v) { return std::to_string(v); }
std::string q(const AString& text) { return cobol::quoted(text.str()); }
int target() { return taskSet.targSys(); }

// The runtime's error report for a request this map cannot serve.
void errorReport(Lines& w) {
  // Both forms are written inside the caller's EVALUATE and therefore end without a period. The
  // midrange call passes seven items, each followed by its length; the other targets hand over the
  // error request block and the map, so QYWRTS-ERROR-NUM has to be set before.
  if (target() == kKS700) {
    w(15, "CALL " + q(taskSet.uqkERR) + " USING");
    w(37, "QYWRTS-CONTROL-BLOCK");
    w(26, "BY CONTENT " + q("C0x04, M0093:2, M0127:2, M0192:3;"));
    for (const char* a : {"QYWAPP-APPL-NAME", "LENGTH OF QYWAPP-APPL-NAME", "QYWRTS-PRC-NAME OF QYWRTS-CBL-EXT",
                          "LENGTH OF QYWRTS-PRC-NAME", "QYWHEB-NAME", "LENGTH OF QYWHEB-NAME", "QYWHEB-GROUP",
                          "LENGTH OF QYWHEB-GROUP", "QYWMGC-PGMNAME", "LENGTH OF QYWMGC-PGMNAME", "QYWMGC-GEN-DATE",
                          "LENGTH OF QYWMGC-GEN-DATE", "QYWMGC-GEN-TIME", "LENGTH OF QYWMGC-GEN-TIME"})
      w(37, a);
  } else {
    w(15, "CALL " + q(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
    w(37, "QYWRTS-ERROR-REQUEST-BLOCK");
    w(37, "QYWHEB-MAP");
  }
}

// The subscript loop over the occurrences of a variable.
void occurrenceLoop(Lines& w, size_t varyingIndent, int32_t occurs) {
  // The test follows the body, so with 3 occurrences the body runs for 1, 2 and 3 and the index
  // stays at 3, never past the table. Callers come here with at least 2; a count of 0 would not
  // stop the loop at its first test. The caller writes the body and END-PERFORM.
  w(11, "PERFORM WITH TEST AFTER");
  w(varyingIndent, "VARYING QYWMAP-INDEX FROM 1 BY 1");
  w(15, "UNTIL QYWMAP-INDEX = " + num(occurs));
}

// The variables of a map in edit order, with a paragraph label after every
// eleventh on the PC target.
template <typename Each>
void eachVariable(Tvl_Map& map, Lines& w, size_t continueIndent, const char* label, Each each) {
  unsigned written = 0;
  for (auto* n = seqFirst<Tvl_MapVariable*>(map.editOrderVariables); n; n = n->nextNode()) {
    each(*n->element);
    if (target() != kQL5TOVA) continue;
    // With 25 variables, labels follow the 11th and the 22nd, and the count starts again after
    // each.
    if (++written < kVariablesPerParagraph) continue;
    written = 0;
    // The variables' statements carry no period, so this one ends their sentence before the label.
    // A label can also come after the last variable, so callers must write at least one more
    // statement.
    w(continueIndent, "CONTINUE.");
    w(7, std::string(label) + num(static_cast<long>(n->element->editOrder)) + ".");
  }
}

// The mixed-message check through the runtime: at 15 in the message-format
// variant, at 13 in the batch variants.
void mixedMessageCheck(Lines& w, const std::string& M, bool batch) {
  // Names QYWMSG OF the map without looking at hasQYWMSG, so it may be used only for a map that
  // has that field.
  const size_t a = batch ? 13 : 15;
  w(a, "MOVE QYWRTS-MIX-VALIDATE TO QYWRTS-MIX-SVCS-NUM");
  w(a, "MOVE LENGTH OF QYWMSG OF QYWWORDS");
  w(a + 2, "TO QYWRTS-MIX-SRC-STR-LEN");
  w(a, "MOVE LENGTH OF QYWMSG OF " + M);
  w(a + 2, "TO QYWRTS-MIX-TGT-STR-LEN");
  w(a, "MOVE " + q("Y") + " TO QYWRTS-MIX-CONDITIONAL");
  w(a, "CALL " + q(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
  for (const std::string& arg : {std::string("QYWRTS-MIX-REQUEST-BLOCK"), std::string("QYWMSG OF QYWWORDS"),
                                 "QYWMSG OF " + M})
    w(a + 22, arg);
  // Inside the caller's IF, so the test is closed with END-IF and no period.
  w(a, batch ? "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE" : "IF QYWRTS-TERMINATE");
  w(a + 2, "GO TO QYWTERMINATE");
  w(a, "END-IF");
}

// The message text into the map's QYWMSG field (selected for output), or into
// the runtime's message item when the map has none.
void messageMove(Lines& w, const Tvl_Map& map, size_t a, bool splitQualifier) {
  const std::string M = map.genName().str();
  // Without a QYWMSG field there is no output attribute to select either, so this single move is
  // all.
  if (!map.hasQYWMSG) {
    w(a, "MOVE QYWMSG OF QYWWORDS TO QYWRTS-QYWMSG");
    return;
  }
  w(a, "MOVE QYWMSG OF QYWWORDS TO QYWMSG OF " + M);
  // Both branches write the same SET statement and differ only in where the line breaks.
  if (splitQualifier) {
    w(a, "SET QYWHAST-OUTPUT-SELECTED OF QYWMSG OF");
    w(a + 2, "QYWIMAP-" + M + " TO TRUE");
  } else {
    w(a, "SET QYWHAST-OUTPUT-SELECTED OF QYWMSG OF QYWIMAP-" + M);
    w(a + 2, "TO TRUE");
  }
}

// Section names of the print logic that a map's QYWPRINT-BATCH-<map> section
// would duplicate: the dispatcher's exit paragraph and the print sections of
// the sequential and PLUD families, when those are written.
bool batchSectionCollides(const std::string& M) {
  // A map named X would give QYWPRINT-BATCH-X, just the name that the "-X" suffix gives the exit
  // paragraph of QYWPRINT-BATCH.
  if (M == "X") return true;
  if (M == "SEQ") return taskSet.genMspSeq() || target() == kQL5TOVA;
  if (M == "PLUD") return bool(taskSet.genMspPlud());
  return false;
}

}  // namespace

void Task_GenMapGroup::genMspMapLogic() {
  Module& m = modYRBMPCTL;
  if (Module::tracing(1)) m.traceLine("Entering Task_GenMapGroup::genMspMapLogic()");
  bool needMessage = false;
  if (mapGroup) {
    for (auto* n = seqFirst<Tvl_Map*>(mapGroup->maps); n; n = n->nextNode()) {
      Tvl_Map& map = *n->element;
      if (!map.isPrintMap) continue;
      // The online variant writes no QYWPRINT-BATCH-<map> section, so these names are free there.
      if (mspVariant != 1 && batchSectionCollides(map.genName().str())) {
        Cnd_Severe c(m, 1, 62);
        c.addInsert(modYRBMPCTL.tagText());
        c.addInsert("Section name collides: " + map.genName());
        c.trap();
      }
      if (map.hasQYWMSG) needMessage = true;
      map.genMspHandleSection(mspVariant);
      // Must follow the same variant test as the handle section, which performs the section
      // written here.
      if (mspVariant == 1)
        map.genMspFormatOutput();
      else
        map.genMspPrintBatch();
      map.genMspSetMapClear();
      map.genMspSetMapEmpty();
    }
  }
  // The online format section performs QYWSET-QYWMSG for maps with and without a message field, so
  // variant 1 needs that section in any case; the batch section performs it only for a map with
  // QYWMSG.
  if (needMessage || mspVariant == 1) genMspSetMessage();
  if (Module::tracing(1)) m.traceLine("Leaving Task_GenMapGroup::genMspMapLogic()");
}

void Tvl_Map::genMspHandleSection(uint8_t variant) {
  Lines w{modYRBMPCTL, 100};
  const std::string M = genName().str();
  w.comment(166, genName());
  w(7, "QYWHANDLE-" + M + " SECTION.");
  // The map's record is laid over the caller's storage first, since the sections performed below
  // refer to its fields.
  w(11, "SET ADDRESS OF QYWMP-" + M + " TO ADDRESS OF QYWHEB-MAP");
  w(11, "MOVE QYWMPC-" + M + " TO QYWMPC-PROFILE");
  w(11, "EVALUATE TRUE");
  w(13, "WHEN QYWMSR-FORMAT-PRINT");
  if (variant == 1) {
    w(15, "PERFORM QYWFORMAT-OUTPUT-" + M);
    w(15, "PERFORM QYWPRINT-ONLINE");
    w(13, "WHEN QYWMSR-CLOSE-MAP");
    w(15, "PERFORM QYWCLOSE-MSGQ-QYWPRINT");
  } else {
    w(15, "PERFORM QYWPRINT-BATCH-" + M);
    w(13, "WHEN QYWMSR-CLOSE-MAP");
    w(15, "PERFORM QYWCLOSE-MAP");
  }
  w(13, "WHEN QYWMSR-SET-CLEAR");
  w(15, "PERFORM QYWSET-MAP-CLEAR-" + M);
  w(13, "WHEN QYWMSR-SET-EMPTY");
  w(15, "PERFORM QYWSET-MAP-EMPTY-" + M);
  // Any request the map does not know becomes error 127; control then goes on after the EVALUATE
  // unless the runtime asks to terminate.
  w(13, "WHEN OTHER");
  w(15, "MOVE 127 TO QYWRTS-ERROR-NUM");
  errorReport(w);
  w(15, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE");
  w(17, "GO TO QYWTERMINATE");
  w(15, "END-IF");
  w(11, "END-EVALUATE.");
  w.exit("QYWHANDLE-" + M);
}

void Tvl_Map::genMspSetMapEmpty() {
  Lines w{modYRBMPCTL, 200};
  const std::string M = genName().str();
  w.comment(168, genName());
  w(7, "QYWSET-MAP-EMPTY-" + M + " SECTION.");
  eachVariable(*this, w, 11, "QYWLABEL-SET-EMPTY-", [&](Tvl_MapVariable& v) { v.genMspSetEmpty(genName()); });
  // Ends the last variable's sentence, and gives the section a statement when the map has no
  // variables or a label was just written.
  w(11, "CONTINUE.");
  w.exit("QYWSET-MAP-EMPTY-" + M);
}

void Tvl_Map::genMspSetMapClear() {
  Lines w{modYRBMPCTL, 300};
  const std::string M = genName().str();
  w.comment(167, genName());
  w(7, "QYWSET-MAP-CLEAR-" + M + " SECTION.");
  // The values are emptied first; that section also sets QYWHAST-AOUT to "Y", so the status moves
  // below have to come after it.
  w(11, "PERFORM QYWSET-MAP-EMPTY-" + M);
  eachVariable(*this, w, 13, "QYWLABEL-SET-CLEAR-", [&](Tvl_MapVariable& v) { v.genMspSetClear(genName()); });
  w(11, "SET QYWHEB-NOT-MODIFIED OF QYWHEB-MAP TO TRUE");
  w(11, "SET QYWHEB-SET-CLEARED OF QYWHEB-MAP TO TRUE");
  w(11, "SET QYWHEB-EDIT-NOT-DONE OF QYWHEB-MAP TO TRUE");
  if (taskSet.isAnyTOVA()) {
    // Tested when the written program runs: the alarm is reset only if the current process is
    // QYWINITIALIZE.
    w(11, "IF QYWRTS-PRC-NAME EQUAL " + q("QYWINITIALIZE"));
    w(14, "SET QYWHEB-ALARM-RESET TO TRUE");
    w(11, "END-IF");
  }
  w(11, "SET QYWHEB-NOT-SET-PAGE TO TRUE");
  // This period ends the whole run of statements since the last label, as the exit paragraph
  // needs.
  w(11, "MOVE SPACES TO QYWHEB-RSVD OF QYWHEB-MAP.");
  w.exit("QYWSET-MAP-CLEAR-" + M);
}

void Tvl_MapVariable::genMspSetEmpty(const AString& mapName) {
  Lines w{modYRBMPCTL, 400};
  const std::string M = mapName.str(), V = genName().str();
  // Only the type decides here: a numeric variable with a date format is set to zero too, although
  // it is printed as text.
  const std::string value = dataType() == kNum ? "MOVE ZERO TO " : "MOVE SPACES TO ";
  // Counts of 0 and 1 both mean a plain item, which must not be subscripted.
  if (occurs() < 2) {
    w(11, value + V + " OF " + M);
    w(11, "MOVE " + q("Y") + " TO QYWHAST-AOUT OF " + V + " OF QYWIMAP-" + M);
    return;
  }
  occurrenceLoop(w, 15, occurs());
  // COBOL wants the subscript after the last qualifier, so it follows the map name and not the
  // variable.
  w(13, value + V + " OF " + M + "(QYWMAP-INDEX)");
  w(13, "MOVE " + q("Y") + " TO QYWHAST-AOUT OF " + V + " OF");
  w(15, "QYWIMAP-" + M + "(QYWMAP-INDEX)");
  w(11, "END-PERFORM");
}

void Tvl_MapVariable::genMspSetClear(const AString& mapName) {
  Lines w{modYRBMPCTL, 500};
  const std::string M = mapName.str(), V = genName().str();
  if (occurs() < 2) {
    const std::string of = " OF " + V + " OF QYWIMAP-" + M;
    w(11, "MOVE QYWCLEAR-REQUEST-ADJUNCTS");
    w(13, "TO QYWHAST-OUTPUT-STATUS" + of);
    w(11, "MOVE QYWCLEAR-MODIFIED");
    w(13, "TO QYWHAST-FMOD" + of);
    w(11, "MOVE QYWCLEAR-BEEN-MOD");
    w(13, "TO QYWHAST-MOD-SWITCH" + of);
    return;
  }
  // Begins without a blank, unlike the form above, because it stands on a line of its own.
  const std::string qualifier = "OF " + V + " OF QYWIMAP-" + M + "(QYWMAP-INDEX)";
  occurrenceLoop(w, 15, occurs());
  w(13, "MOVE QYWCLEAR-REQUEST-ADJUNCTS TO QYWHAST-OUTPUT-STATUS");
  w(15, qualifier);
  w(13, "MOVE QYWCLEAR-MODIFIED TO QYWHAST-FMOD");
  w(15, qualifier);
  w(13, "MOVE QYWCLEAR-BEEN-MOD  TO QYWHAST-MOD-SWITCH");
  w(15, qualifier);
  w(11, "END-PERFORM");
}

void Tvl_Map::genMspFormatOutput() {
  Lines w{modYRBMPCTL, 600};
  const std::string M = genName().str();
  w.comment(170, genName());
  w(7, "QYWFORMAT-OUTPUT-" + M + " SECTION.");
  // When the buffer is rebuilt, the message text is taken as it stands; otherwise an error first
  // has QYWSET-QYWMSG build it, at a width of 78.
  w(11, "IF QYWMSR-REBUILD-BUFFER");
  w(13, "IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE");
  messageMove(w, *this, 15, true);
  w(13, "END-IF");
  w(11, "ELSE");
  w(13, "IF QYWMNO-ERROR");
  w(15, "MOVE +78 TO QYWRTS-MSG-WIDTH");
  w(15, "PERFORM QYWSET-QYWMSG");
  messageMove(w, *this, 15, true);
  w(13, "END-IF");
  // Tested after the error branch, so a message that branch has just built is handled here as
  // well.
  w(13, "IF NOT QYWMSG-SPACES");
  if (qywmsgIsMixed)
    mixedMessageCheck(w, M, false);
  else
    messageMove(w, *this, 15, false);
  w(13, "END-IF");
  w(11, "END-IF");
  w(11, "SET QYWRTS-MAP-SET-MODIFIED TO TRUE");
  w(11, "SET QYWRTS-MAP-SET-DEFINED TO TRUE");

  for (auto* n = seqFirst<Tvl_MapVariable*>(editOrderVariables); n; n = n->nextNode()) {
    Tvl_MapVariable& v = *n->element;
    // A numeric field goes through QYWDATA-R unless it has a date format, which makes it text. The
    // name hides the function target() inside this loop.
    const AString target(v.dataType() == kNum && v.dateFormat.empty() ? "QYWDATA-R" : "QYWDATA");
    const AString q1("OF " + v.genName().str());
    std::string q2 = "OF QYWWYP-" + M;
    gen.Comment(w.m, w.site++, 171) << v.genName();
    gen.endLine();
    if (v.occurs() < 2) {
      // A single variable has a source item named by its edit order; an occurring one is read from
      // the map's -R table by subscript, with the same subscript on the last qualifier of the
      // target.
      v.genFormatLogic(genName(), 1, AString("QYWMAP-DATA-" + M + "-" + num(static_cast<long>(v.editOrder))),
                       target, q1, AString(q2));
      continue;
    }
    occurrenceLoop(w, 13, v.occurs());
    q2 += "(QYWMAP-INDEX)";
    // Shifts what genFormatLogic writes into the body of the loop; it must be popped before
    // END-PERFORM, or the shift would stay for later variables.
    gen.pushRelativeIndent(2);
    v.genFormatLogic(genName(), 1, AString("QYWMAP-DATA-" + M + "-R(QYWMAP-INDEX)"), target, q1, AString(q2));
    gen.popIndent();
    w(11, "END-PERFORM");
  }

  w(11, "MOVE LENGTH OF QYWWYP-" + M + " TO QYWPRTMAP-LL");
  w(11, "MOVE LOW-VALUES TO QYWPRTMAP-ZZ");
  w(11, "MOVE " + q(tvlName()) + " TO QYWPRTMAP-MOD-MAP");
  // The quoted digits after X form a hexadecimal literal of two zero bytes.
  w(11, "MOVE X" + q("0000") + " TO QYWPRTMAP-SCA.");
  w.exit("QYWFORMAT-OUTPUT-" + M);
}

void Tvl_Map::genMspPrintBatch() {
  Lines w{modYRBMPCTL, 800};
  const std::string M = genName().str();
  w.comment(169, genName());
  w(7, "QYWPRINT-BATCH-" + M + " SECTION.");
  if (hasQYWMSG) {
    w(11, "IF QYWMNO-ERROR");
    // On the midrange target no width is set here, so QYWSET-QYWMSG works with the one already in
    // place.
    if (target() != kKS700) w(13, "MOVE LENGTH OF QYWMSG OF " + M + " TO QYWRTS-MSG-WIDTH");
    w(13, "PERFORM QYWSET-QYWMSG");
    messageMove(w, *this, 13, false);
    w(11, "END-IF");
  }
  // Stands outside the hasQYWMSG test: a map without the field still passes a waiting message on,
  // through QYWRTS-QYWMSG.
  w(11, "IF QYWMNO-NO-ERROR AND NOT QYWMSG-SPACES");
  if (qywmsgIsMixed)
    mixedMessageCheck(w, M, true);
  else
    messageMove(w, *this, 13, false);
  w(11, "END-IF");

  if (constFields.count > 0 || varOccurrences.count > 0) w(11, "SET QYWLAYOUT-" + M + "-1ST-CC-INIT TO TRUE");

  // The line lengths of the rows that hold mixed fields.
  uint32_t previousRow = 0;
  for (auto* n = seqFirst<Tvl_MapVarOcc*>(varOccurrences); n; n = n->nextNode()) {
    const Tvl_MapVarOcc& o = *n->element;
    // One COMPUTE for each row, which relies on the occurrences of a row being neighbours in the
    // list and on rows counting from 1. It has to come before the fields are written, because each
    // mixed field then takes its unused positions off this length.
    if (o.dataType != kMix || o.row == previousRow) continue;
    previousRow = o.row;
    const std::string P = "QYW-" + M + "-" + num(static_cast<long>(o.row));
    w(11, "COMPUTE " + P + "-LL =");
    w(13, P + "-INCR - 4");
  }

  for (auto* n = seqFirst<Tvl_MapVarOcc*>(varOccurrences); n; n = n->nextNode())
    n->element->genMspPrintBatch(genName(), sizeCols, SOSIhasPos);

  // The parts of every mixed row strung together again into its rest item.
  bool anyMixed = false;
  uint32_t part = 0;
  std::string P;
  for (auto* n = seqFirst<Tvl_MapVarOcc*>(varOccurrences); n; n = n->nextNode()) {
    const Tvl_MapVarOcc& o = *n->element;
    if (o.dataType != kMix) continue;
    const std::string row = "QYW-" + M + "-" + num(static_cast<long>(o.row));
    // A new row closes the STRING still open for the row before and starts its own. STRING does
    // not pad its target, so the rest item is blanked first.
    if (!anyMixed || row != P) {
      if (anyMixed) w(15, "INTO " + P + "-REST");
      P = row;
      w(11, "MOVE SPACES TO " + P + "-REST");
      w(11, "STRING " + P + "-PART-1 DELIMITED BY HIGH-VALUES");
      part = 1;
    }
    anyMixed = true;
    // Each mixed field adds two parts to PART-1: two such fields in a row give parts 1 to 5. The
    // HIGH-VALUES stored behind a field's text ends its part, so unused positions are left out.
    w(13, P + "-PART-" + num(part + 1) + " DELIMITED BY HIGH-VALUES");
    w(13, P + "-PART-" + num(part + 2) + " DELIMITED BY HIGH-VALUES");
    part += 2;
  }
  // The last row has no successor to close its STRING.
  if (anyMixed) w(15, "INTO " + P + "-REST");

  if (target() == kKS700 && !taskSet.hasCobol700OPM()) {
    w(11, "SET QYWLINE-PTR TO ADDRESS OF QYWLAYOUT-" + M);
  } else {
    w(11, "CALL " + q(taskSet.uqkADR) + " USING QYWLAYOUT-" + M);
    w(33, "QYWLINE-PTR");
  }
  // The pointer and the count are the dispatcher's input and must both be set before it is
  // performed.
  w(11, "MOVE QYWLINE-" + M + "-COUNT TO QYWLINE-COUNT");
  w(11, "PERFORM QYWPRINT-BATCH.");
  w.exit("QYWPRINT-BATCH-" + M);
}

void Tvl_MapVarOcc::genMspPrintBatch(const AString& mapName, uint32_t mapWidth, ABoolean SOSIhasPos) {
  Lines w{modYRBMPCTL, 1000};
  const std::string M = mapName.str(), V = variable->genName().str();
  const std::string row = num(static_cast<long>(this->row)), col = num(static_cast<long>(column));
  const long L = static_cast<long>(bytes);
  if (target() == kQL5TOVA) {
    w(11, "CONTINUE.");
    w(7, "QYWLABEL-PRT-BATCH-" + num(static_cast<long>(variable->editOrder)) + ".");
  }
  std::string T = "QYWDATA";
  if (dataType == kNum && variable->dateFormat.empty())
    T = "QYWDATA-R";
  else if (dataType == kDbcs && target() == kQL5TOVA && taskSet.cobolType() == cobol_QBX)
    T = "QYWDATA-DBCS";
  // Compared in signed arithmetic: a field of length 0 never overflows.
  const bool overflows = static_cast<long long>(column) + L - 1 > static_cast<long long>(mapWidth);
  // With a width of 80, a field of 10 bytes in column 75 would end in 84 and is formatted in the
  // -SPLTVARS record; one of 6 bytes ends in 80 and stays in the layout.
  const std::string Q2 = "OF QYWLAYOUT-" + M + (overflows ? "-SPLTVARS" : "");
  const bool indexed = variable->occurs() > 1;
  std::string S, Q1;
  if (indexed) {
    // The occurrence number is known here, so it is written as a literal subscript; the target is
    // then named by row and column, because the variable name alone would not tell the occurrences
    // apart.
    S = "QYWMAP-DATA-" + M + "-R(" + num(index) + ")";
    Q1 = "OF QYW-IDXVAR-" + M + "-" + row + "-" + col;
    T += " OF " + V;
  } else {
    S = "QYWMAP-DATA-" + M + "-" + num(static_cast<long>(variable->editOrder));
    Q1 = "OF " + V;
  }
  genFormatLogic(mapName, 2, AString(S), AString(T), AString(Q1), AString(Q2));

  if (dataType == kMix) {
    const std::string X = "QYW-" + M + "-MIXVAR-" + row + "-" + col, Y = "QYW-" + M + "-" + row + "-MVC-" + col;
    // Copies the field character by character to make room for the shift codes. QYWPRINT-WORK-IDX
    // reads the source, IDX2 is the next free target position, and IDX3 counts shift codes when
    // SOSIhasPos is off.
    w(11, "MOVE 1 TO QYWPRINT-WORK-IDX2");
    w(11, "MOVE ZERO TO QYWPRINT-WORK-IDX3");
    w(11, "PERFORM VARYING QYWPRINT-WORK-IDX");
    w(15, "FROM 1 BY 1 UNTIL QYWPRINT-WORK-IDX > " + num(L));
    w(13, "IF " + X);
    w(17, "(QYWPRINT-WORK-IDX) = QYWPRINT-WORK-SO");
    // With SOSIhasPos a space goes in before each SO and, after the copy, behind each SI.
    // Otherwise the codes are only counted and their spaces follow the text.
    if (SOSIhasPos) {
      w(15, "MOVE SPACE TO " + Y);
      w(17, "(QYWPRINT-WORK-IDX2)");
      w(15, "ADD 1 TO QYWPRINT-WORK-IDX2");
    } else {
      w(17, "OR QYWPRINT-WORK-SI");
      w(15, "ADD 1 TO QYWPRINT-WORK-IDX3");
    }
    w(13, "END-IF");
    w(13, "MOVE " + X);
    w(17, "(QYWPRINT-WORK-IDX)");
    w(15, "TO " + Y);
    w(17, "(QYWPRINT-WORK-IDX2)");
    w(13, "ADD 1 TO QYWPRINT-WORK-IDX2");
    if (SOSIhasPos) {
      w(13, "IF " + X);
      w(17, "(QYWPRINT-WORK-IDX) = QYWPRINT-WORK-SI");
      w(15, "MOVE SPACE TO " + Y);
      w(17, "(QYWPRINT-WORK-IDX2)");
      w(15, "ADD 1 TO QYWPRINT-WORK-IDX2");
      w(13, "END-IF");
    }
    w(11, "END-PERFORM");
    if (!SOSIhasPos) {
      // The copy above was one to one, so QYWPRINT-WORK-IDX stands at the first free position, L +
      // 1, and can serve as the target index here. IDX2 is used up as the counter and gets its
      // position back afterwards.
      w(11, "PERFORM VARYING QYWPRINT-WORK-IDX2 FROM 1 BY 1");
      w(15, "UNTIL QYWPRINT-WORK-IDX2 > QYWPRINT-WORK-IDX3");
      w(13, "MOVE SPACE TO " + Y);
      w(15, "(QYWPRINT-WORK-IDX)");
      w(13, "ADD 1 TO QYWPRINT-WORK-IDX");
      w(11, "END-PERFORM");
      w(11, "MOVE QYWPRINT-WORK-IDX TO QYWPRINT-WORK-IDX2");
    }
    // Marks the end of the text for the STRING of the row. Even if every character brought a
    // space, the mark would stand at 2L + 1 at most, so the target needs that many positions.
    w(11, "MOVE HIGH-VALUES TO " + Y);
    w(13, "(QYWPRINT-WORK-IDX2)");
    // For 10 bytes with one SO and one SI, 12 positions are filled and IDX2 is 13 in either mode,
    // so 21 - 13 = 8 unused positions come off the row's length.
    w(11, "COMPUTE QYW-" + M + "-" + row + "-LL =");
    w(13, "QYW-" + M + "-" + row + "-LL -");
    w(13, "(" + num(2 * L + 1) + " - QYWPRINT-WORK-IDX2)");
  }

  // Only a field formatted into the split record above has parts to move on to its rows.
  if (!overflows || L <= 0) return;
  // The parts of a field that runs past the map's width, one a line. Each
  // part takes at least one position, so a map without columns or a field
  // that starts beyond the width still ends after L parts.
  long remaining = L, r = static_cast<long>(this->row), c = static_cast<long>(column);
  const long width = static_cast<long>(mapWidth);
  // With a width of 80, a field of 100 bytes in column 75 puts 6 bytes in its own row, 80 in the
  // next and the last 14 in a third, both of these from column 1. The final subtraction may go
  // below zero, which ends the loop just as well.
  for (long k = 1; remaining > 0; ++k) {
    w(11, "MOVE PART-" + num(k) + " OF " + V);
    if (indexed) w(15, "OF QYW-IDXVAR-" + M + "-" + row + "-" + col);
    w(15, "OF QYWLAYOUT-" + M + "-SPLTVARS");
    w(13, "TO QYW-SPLTVAR-" + M + "-" + num(r) + "-" + num(c));
    remaining -= std::max(1L, width - c + 1);
    ++r;
    c = 1;
  }
}

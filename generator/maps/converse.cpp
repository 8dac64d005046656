// The converse of a terminal map and of a user-interface record: send, wait
// for the answer (ending the task in between where the program is
// segmented), read it back, react to the function key and run the edits.
#include "converse.h"

#include <string>

#include "appl.h"
#include "codegen.h"
#include "fileio.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"

extern ModuleSlot modYRBMPTIO;

namespace mapio {

bool monitorTarget() { return taskSet.isAnyTOVA(); }
// Decides two things below: whether a segmented pass commits before the read, and whether the read
// loop is generated even for a purely segmented program.
bool dialogTarget() {
  const int t = taskSet.targSys();
  return t == 6 || t == kKS700 || t == 16;
}

void Writer::commentBlock(unsigned long separatorSite, unsigned long textSite, unsigned long closingSite,
                          unsigned long number, const AString* insert) const {
  gen.CommentSeparator(m, separatorSite);
  CodeGenerator& c = gen.Comment(m, textSite, number);
  // The insert continues the comment line still open from gen.Comment, so it has to come before
  // endLine.
  if (insert) c << *insert;
  gen.endLine();
  gen.CommentSeparator(m, closingSite);
}

}  // namespace mapio

namespace {

using mapio::Writer;

// An execMode with neither value leaves both flags of ConverseState false; only the code that
// depends on usesQYWSEGM or on the target is then generated.
constexpr uint8_t kNonSegmented = 0, kSegmented = 1;

std::string number(uint32_t n) { return std::to_string(n); }

// What the generating steps share. The flags are fixed at the start and choose which COBOL is
// written, whereas tests on QYWSEGM fields are left to the generated program at run time. Only
// sendAndSave changes the state, so it must run before the steps that read n and traced.
struct ConverseState {
  Writer w;
  Tvl_Map& map;
  Tvl_Appl& a;
  std::string name, src, label;
  bool monitor, dialog, segmented, nonSegmented, qywsegm, message;
  uint32_t n = 0;     // the traceback entry of this converse
  bool traced = false;  // the send took an entry
};

// A runtime request that formats the map: CALL with the request block and the map area.
void mapCall(const ConverseState& s, unsigned long site, size_t indent) {
  s.w.call(site, indent, indent + 22, {"QYWMSR-REQUEST-BLOCK", "QYWMP-" + s.name});
}

// Writes a check, ahead of the send, that the parameter stack is empty, because the task may end
// during the converse. With usesQYWSEGM on a monitor target the program tests its mode at run
// time; otherwise only a segmented program gets the check, without a mode test.
void parameterStackGuard(const ConverseState& s) {
  if (s.a.parmStackSize == 0 || !(s.segmented || (s.monitor && s.qywsegm))) return;
  if (s.monitor && s.qywsegm) s.w(93, 11, "IF QYWSEGM-SEGMENTED AND NOT QYWPARM-EMPTY");
  else s.w(98, 11, "IF NOT QYWPARM-EMPTY");
  s.w(103, 15, "MOVE QYWRTS-ERROR TO QYWRTS-ERROR-SVCS-NUM");
  s.w(104, 15, "MOVE 0265 TO QYWRTS-ERROR-NUM");
  s.w.call(105, 15, 37, {"QYWRTS-ERROR-REQUEST-BLOCK"});
  s.w(107, 15, "GO TO QYWTERMINATE");
  s.w(108, 11, "END-IF");
}

void sendAndSave(ConverseState& s) {
  const Writer& w = s.w;
  w(114, 11, "SET QYWRTS-CONVERSE TO TRUE");
  w(115, 11, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID");
  mapCall(s, 116, 11);
  w.terminateTest(119, 11, 13);
  if (s.qywsegm) {
    w(127, 11, "IF QYWSEGM-NONSEGMENT");
    // Jumps over the code that saves and ends the task. The label is written at the end of this
    // function under the same condition, and the two must stay together or the GO TO has no
    // target.
    w(128, 14, "GO TO QYWCONV-" + s.src + "-LBL");
    w(129, 11, "END-IF");
  }
  if (s.segmented || s.qywsegm) {
    if (s.monitor) {
      const std::string outbound = "MOVE " + cobol::quoted(s.src) + " TO QYWCTL-OUTBOUND-MAP";
      w(140, 11, outbound);
      s.n = returnPoint(w.m, 141, s.a);
      s.traced = true;
      w(143, 11, "PERFORM QYWSAVE-WS");
      // The period closes the sentence because a paragraph label follows. When the answer arrives
      // the program resumes at that label, ahead of the read loop, so the loop is set up anew on
      // each re-entry.
      w(144, 11, "GO TO QYWTERMINATE.");
      labelLine(w.m, 145, s.n);
      w(146, 11, "IF NOT QYWRTS-IN-HELP-ACTIVE");
      // Continues the condition of the line before: a map without a message field is also not
      // rebuilt while a saved message waits, since the EVALUATE after the read handles that case.
      if (!s.message) w(152, 14, "AND NOT QYWRTS-IN-OUTPUT-MSG-SAVED");
      w(157, 13, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
      mapCall(s, 158, 13);
      w.terminateTest(161, 13, 16);
      w(164, 11, "END-IF");
      w(165, 11, outbound);
    } else {
      if (s.a.hasTableRefs) w(173, 11, "PERFORM QYWRESRC-TABLE-CLEANUP");
      w(178, 11, "PERFORM QYWREFRESH-STORAGE");
    }
  }
  if (s.qywsegm) {
    // Ends any open sentence, such as the PERFORM just before it, so that the paragraph label can
    // follow.
    w(186, 11, "CONTINUE.");
    w(187, 7, "QYWCONV-" + s.src + "-LBL.");
  }
}

// Runs at the top of each pass, so a re-send after an error commits again before its read. A
// nonsegmented pass commits only if QYWCNVCM-COMMIT is on; a segmented one does so
// unconditionally, but only on a dialog target. Segmented programs on other targets get no commit
// here.
void commitBeforeRead(const ConverseState& s) {
  const Writer& w = s.w;
  if (s.qywsegm) {
    w(209, 11, "IF QYWSEGM-NONSEGMENT");
    w(210, 13, "IF QYWCNVCM-COMMIT");
    w(211, 15, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM");
    w.call(212, 15, 47, {"QYWRTS-REQUEST-BLOCK"});
    w.terminateTest(214, 15, 17);
    w(217, 13, "END-IF");
    if (s.dialog) {
      // Pairs with the QYWSEGM-NONSEGMENT test, since the inner IF was already closed by its
      // END-IF.
      w(225, 11, "ELSE");
      w(226, 13, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM");
      w.call(227, 13, 45, {"QYWRTS-REQUEST-BLOCK"});
      w.terminateTest(229, 13, 15);
    }
    w(237, 11, "END-IF");
  } else if (s.segmented && s.dialog) {
    w(244, 11, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM");
    w.call(245, 11, 43, {"QYWRTS-REQUEST-BLOCK"});
    w.terminateTest(247, 11, 13);
  } else if (s.nonSegmented) {
    w(256, 11, "IF QYWCNVCM-COMMIT");
    w(257, 13, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM");
    w.call(258, 13, 45, {"QYWRTS-REQUEST-BLOCK"});
    w.terminateTest(260, 13, 15);
    w(263, 11, "END-IF");
  }
}

// The traceback entry again, for a re-send that the next answer re-enters
// under the same number.
void sameEntry(const ConverseState& s, unsigned long site, size_t indent) {
  // Takes three consecutive sites: called with 444 it uses 444 to 446, and the next line is 447.
  // The pointer is raised first because the MOVE stores through it.
  s.w(site, indent, "PERFORM QYWINCR-TRACEBACK-PTR");
  s.w(site + 1, indent, "MOVE " + number(s.n) + " TO");
  s.w(site + 2, indent + 2, "QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)");
}

void editDone(const ConverseState& s, unsigned long site, size_t indent) {
  s.w(site, indent, "SET QYWMAP-EDIT-DONE OF " + s.name);
  s.w(site + 1, indent + 2, "TO TRUE");
}

// Runs the edit paragraph and leaves in QYWMSR-FUNCTION-ID the request for a possible re-send; the
// call itself is written by otherKeys. With no message field an error selects QYWRTS-SEND-UQKM01
// and a re-converse the rebuild; with one, both select the rebuild.
void groupEdits(const ConverseState& s) {
  const Writer& w = s.w;
  w(335, 17, "IF QYWMNO-NO-ERROR");
  w(336, 19, "SET QYWMAP-NOT-SET-CLEARED OF " + s.name);
  w(337, 21, "TO TRUE");
  w(338, 19, "PERFORM QYWEDIT-" + s.name);
  w(339, 19, "IF QYWFLO-YES");
  w(340, 21, "SET QYWRTS-EXECUTE TO TRUE");
  editDone(s, 341, 21);
  // Leaving by GO TO skips the lines that close the converse, so the same three settings are made
  // here first.
  w(343, 21, "SET QYWSEGM-DEFINED TO TRUE");
  w(344, 21, "SET QYWRTS-CTL-REQUEST-NULL TO TRUE");
  w(345, 21, "SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE");
  w(346, 21, "GO TO " + s.label);
  w(347, 19, "END-IF");
  editDone(s, 348, 19);
  if (!s.message) {
    w(353, 19, "IF QYWMNO-ERROR");
    w(354, 21, "MOVE QYWRTS-SEND-UQKM01 TO QYWMSR-FUNCTION-ID");
    w(355, 19, "ELSE");
    w(356, 21, "IF QYWMNO-RE-CONVERSE");
    w(357, 23, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
    w(358, 21, "ELSE");
    w(359, 23, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID");
    w(360, 21, "END-IF");
    w(361, 19, "END-IF");
  } else {
    w(365, 19, "IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE");
    w(366, 21, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
    w(367, 19, "ELSE");
    // Closed by the ELSE that follows.
    w(368, 21, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID");
  }
  // Taken when QYWMNO-NO-ERROR was already false before the group edits, which are then not run.
  w(372, 17, "ELSE");
  if (!s.message) w(378, 19, "MOVE QYWRTS-SEND-UQKM01 TO QYWMSR-FUNCTION-ID");
  else w(384, 19, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
  w(389, 17, "END-IF");
}

// For a monitor task about to end: the message area itself is saved along with the flag. Where the
// program goes on running, keepMessage sets only the flag that the next pass tests in its
// EVALUATE.
void saveMessage(const ConverseState& s, unsigned long site, size_t indent) {
  s.w(site, indent, "IF QYWMNO-ERROR");
  s.w(site + 1, indent + 2, "PERFORM QYWSAVE-MSG-AREA");
  s.w(site + 2, indent + 2, "SET QYWRTS-OUTPUT-MSG-SAVED TO TRUE");
  s.w(site + 3, indent, "END-IF");
}

void keepMessage(const ConverseState& s, unsigned long site, size_t indent) {
  s.w(site, indent, "IF QYWMNO-ERROR");
  s.w(site + 1, indent + 2, "SET QYWRTS-IN-OUTPUT-MSG-SAVED TO TRUE");
  s.w(site + 2, indent, "END-IF");
}

void errorResend(const ConverseState& s) {
  const Writer& w = s.w;
  if (s.qywsegm) {
    if (!s.message) {
      w(427, 19, "IF QYWSEGM-NONSEGMENT");
      keepMessage(s, 428, 21);
      w(431, 19, "ELSE");
    } else {
      // With a message field a nonsegmented pass needs nothing here, so the test is turned round
      // and has no ELSE. The END-IF below closes either form.
      w(437, 19, "IF QYWSEGM-SEGMENTED");
    }
    if (s.monitor) {
      sameEntry(s, 444, 21);
      w(447, 21, "PERFORM QYWSAVE-WS");
      if (!s.message) saveMessage(s, 453, 21);
      w(462, 21, "GO TO QYWTERMINATE");
    } else {
      if (!s.message) keepMessage(s, 469, 21);
      w(477, 21, "PERFORM QYWREFRESH-STORAGE");
    }
    w(483, 19, "END-IF");
  } else if (s.segmented) {
    if (s.monitor) {
      sameEntry(s, 490, 19);
      w(493, 19, "PERFORM QYWSAVE-WS");
      if (!s.message) saveMessage(s, 499, 19);
      // Without a period, which would end the enclosing EVALUATE. The answer re-enters at the
      // label written by sendAndSave, hence the same entry number.
      w(508, 19, "GO TO QYWTERMINATE");
    } else {
      if (!s.message) keepMessage(s, 515, 19);
      w(523, 19, "PERFORM QYWREFRESH-STORAGE");
    }
  } else if (s.nonSegmented && !s.message) {
    keepMessage(s, 531, 19);
  }
}

void otherKeys(const ConverseState& s) {
  const Writer& w = s.w;
  // A map without variables has nothing to edit, so any remaining key completes the converse.
  if (!s.map.hasVars) {
    w(567, 15, "SET QYWRTS-EXECUTE TO TRUE");
    editDone(s, 568, 15);
    return;
  }
  w(329, 15, "IF QYWAID-NO-BYPASS");
  if (s.map.hasGroupEdit) groupEdits(s);
  w(394, 17, "IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE");
  // With group edits the request was already chosen by groupEdits; without them it must be set
  // here, before the map call uses it.
  if (!s.map.hasGroupEdit) {
    if (!s.message) w(401, 19, "MOVE QYWRTS-SEND-UQKM01 TO QYWMSR-FUNCTION-ID");
    else w(407, 19, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
  }
  mapCall(s, 414, 19);
  w.terminateTest(417, 19, 21);
  errorResend(s);
  w(540, 17, "ELSE");
  if (!s.map.hasGroupEdit) {
    w(546, 19, "SET QYWMAP-NOT-SET-CLEARED OF " + s.name);
    w(547, 21, "TO TRUE");
  }
  w(553, 19, "SET QYWRTS-EXECUTE TO TRUE");
  editDone(s, 554, 19);
  w(556, 17, "END-IF");
  // A bypass key ends the converse without edits and without looking at the error state.
  w(557, 15, "ELSE");
  w(558, 17, "SET QYWRTS-EXECUTE TO TRUE");
  editDone(s, 559, 17);
  w(561, 15, "END-IF");
}

void readAndEvaluate(const ConverseState& s) {
  const Writer& w = s.w;
  w(269, 11, "PERFORM QYWHANDLE-MSRREAD-REQUEST");
  w(270, 11, "IF QYWMSR-FUNCTION-ID = QYWRTS-FORMAT-INPUT");
  w(271, 13, "SET QYWMAP-EDIT-NOT-DONE OF " + s.name + " TO TRUE");
  w(272, 11, "END-IF");
  mapCall(s, 273, 11);
  w.terminateTest(276, 11, 13);
  // The first true WHEN wins, so the order matters: if a saved message is waiting and the help key
  // was pressed, the data map is re-sent and help is not called.
  w(279, 11, "EVALUATE TRUE");
  if (s.monitor && (s.qywsegm || s.segmented)) {
    w(285, 13, "WHEN QYWAID-CLEAR");
    w(286, 15, "MOVE QYWRTS-SSM-IN-STATUS TO QYWRTS-SSM-STATUS");
    w(287, 15, "MOVE QYWCTL-INBOUND-MAP TO QYWCTL-OUTBOUND-MAP");
    w(288, 15, "GO TO QYWTERMINATE");
  }
  if (!s.message) {
    w(294, 13, "WHEN QYWRTS-IN-OUTPUT-MSG-SAVED");
    // The saved message is re-sent under the entry the send took, where it took one.
    if (s.traced && s.qywsegm) {
      w(299, 15, "IF QYWSEGM-SEGMENTED");
      sameEntry(s, 300, 17);
      w(303, 15, "END-IF");
    } else if (s.traced) {
      sameEntry(s, 307, 15);
    }
    w(314, 15, "PERFORM QYWHANDLE-RESEND-DATA-MAP");
  }
  w(319, 13, "WHEN QYWAID-HELP");
  w(320, 15, "PERFORM QYWHANDLE-HELP-REQUEST");
  w(321, 13, "WHEN QYWRTS-IN-HELP-ACTIVE");
  w(322, 15, "PERFORM QYWHANDLE-RESEND-DATA-MAP");
  w(323, 13, "WHEN OTHER");
  otherKeys(s);
  w(575, 11, "END-EVALUATE");
}

}  // namespace

void genMapConverseOption(Tvl_Map& map, const AString& label, Tvl_Appl& a) {
  Module& m = modYRBMPTIO;
  if (Module::tracing(1)) m.traceLine("ENTERING YRBMPTIO");
  // The values follow the declaration order of ConverseState; a field inserted there needs its
  // value at the same place here.
  ConverseState s{Writer{m},
                  map,
                  a,
                  map.genName().str(),
                  map.tvlName().str(),
                  label.str(),
                  mapio::monitorTarget(),
                  mapio::dialogTarget(),
                  a.execMode == kSegmented,
                  a.execMode == kNonSegmented,
                  bool(a.usesQYWSEGM),
                  bool(map.hasQYWMSG)};
  parameterStackGuard(s);
  sendAndSave(s);
  // A segmented program without usesQYWSEGM on a monitor target needs no loop, because each error
  // re-send ends the task and the next answer comes in at the label.
  const bool loop = s.qywsegm || s.nonSegmented || s.dialog;
  if (loop) {
    // PERFORM UNTIL tests before its first pass, so a QYWRTS-EXECUTE still true from earlier would
    // skip the read altogether.
    s.w(198, 11, "SET QYWRTS-CONVERSE-EXECUTE TO TRUE");
    s.w(199, 11, "PERFORM UNTIL QYWRTS-EXECUTE");
    gen.pushRelativeIndent(2);
  }
  commitBeforeRead(s);
  readAndEvaluate(s);
  if (loop) {
    gen.popIndent();
    s.w(585, 11, "END-PERFORM");
  }
  s.w(591, 11, "SET QYWSEGM-DEFINED TO TRUE");
  s.w(592, 11, "SET QYWRTS-CTL-REQUEST-NULL TO TRUE");
  s.w(593, 11, "SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE");
}

void genUIRConverseOption(Tvl_Record& r, const AString& label, Tvl_Appl& a) {
  const Writer w{modYRBMPTIO};
  const std::string rec = r.genName().str();
  // Sent out and back in under one entry: the program ends its task between.
  const auto sendAndWait = [&](unsigned long site, size_t indent, uint32_t* entry, bool labelled) {
    w(site, indent, "SET QYWRTS-CONVERSE TO TRUE");
    w(site + 1, indent, "PERFORM QYW-MARSHALL-OUT-" + rec);
    // The lines up to popIndent are written for column 11 and shifted to the caller's: by 0 for
    // the first send and by 4 for the re-send at 15.
    gen.pushRelativeIndent(static_cast<int>(indent) - 11);
    if (entry) {
      *entry = returnPoint(w.m, site + 2, a);
    } else {
      // Reuses the latest entry number instead of taking a new one, so no other entry may be taken
      // between the two sends.
      const uint32_t n = static_cast<uint32_t>(a.tracebackEntryCount);
      w(site + 2, 11, "PERFORM QYWINCR-TRACEBACK-PTR");
      w(site + 3, 11, "MOVE " + number(n) + " TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)");
    }
    gen.popIndent();
    w(site + 5, indent, "PERFORM QYWSAVE-WS");
    // The period is wanted only where a label follows; the re-send stands inside open IFs that it
    // would cut short.
    w(site + 6, indent, labelled ? "GO TO QYWTERMINATE." : "GO TO QYWTERMINATE");
  };
  uint32_t n = 0;
  sendAndWait(607, 11, &n, true);
  // Answers to the first send and to every re-send arrive here, so the record is read in and
  // edited again until it passes, with no PERFORM loop.
  labelLine(w.m, 614, n);
  w(615, 11, "PERFORM QYW-MARSHALL-IN-" + rec);
  if (r.hasGroupEdit) {
    w(620, 11, "IF QYWAID-NO-BYPASS");
    w(621, 13, "PERFORM QYWEDIT-" + rec);
    w(622, 13, "IF QYWFLO-YES");
    w(623, 15, "SET QYWRTS-EXECUTE TO TRUE");
    w(624, 15, "SET QYWSEGM-DEFINED TO TRUE");
    w(625, 15, "SET QYWRTS-CTL-REQUEST-NULL TO TRUE");
    w(626, 15, "SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE");
    w(627, 15, "GO TO " + label.str());
    w(628, 13, "END-IF");
    w(629, 13, "IF QYWUIR-ERROR");
    // A record that fails its edits goes out again under the same entry.
    sendAndWait(630, 15, nullptr, false);
    w(637, 13, "END-IF");
    w(638, 11, "END-IF");
  }
  w(643, 11, "SET QYWSEGM-DEFINED TO TRUE");
  w(644, 11, "SET QYWRTS-CTL-REQUEST-NULL TO TRUE");
  w(645, 11, "SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE");
}

// The first-map and first-UI-record sections of a main program: the map or
// record the program shows before its own logic runs, and whose answer
// starts its work.
#include <string>

#include "appl.h"
#include "codegen.h"
#include "cobolwriter.h"
#include "converse.h"
#include "fileio.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

// Writes the COBOL sections that show a main program's first map or first user-interface record
// and take in the answer before the program's own logic runs. For a map, firstOutput sends it and
// ends the run, reentry picks up the next run, and readAndEvaluate reads the answer and hands
// ordinary keys to otherKeys. These steps append to one section and leave COBOL blocks open for
// one another, so their order is fixed. The generated flow moves on once QYWRTS-EXECUTE is set.
// The record section is written whole by its own method and shares only the writer and the comment
// block with the map path.
extern ModuleSlot modYRBMPFMP;

namespace {

using mapio::Writer;

// Numbers of comment texts for commentBlock, not sites; that 460 is also the site of a line in the
// record section has no bearing.
constexpr unsigned long kFirstMapComment = 229, kFirstRecordComment = 460;

// What the map steps share. It is filled by position, so the member order must match the
// initializer in genFirstMapProcessing. It refers to the map without owning it, and workStorage is
// null when the application has no such record.
struct FirstMap {
  Writer w;
  const Tvl_Map& map;
  const Tvl_Record* workStorage;
  std::string name, src, svc, adr;
  bool monitor, message;

  // Fills three sites, so the next line may start at site + 3: mapCall(101, 13) writes 101 to 103,
  // with the arguments at indent 35, and the terminate test follows at 104. The call carries out
  // the request in QYWMSR-FUNCTION-ID, which must be set beforehand.
  void mapCall(unsigned long site, size_t indent) const {
    w(site, indent, "CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK");
    w(site + 1, indent + 22, "QYWMSR-REQUEST-BLOCK");
    w(site + 2, indent + 22, "QYWMP-" + name);
  }
};

// The generated IF ends in GO TO QYWTERMINATE, so what reentry writes after it is reached only
// when a map or a context was already saved.
void firstOutput(const FirstMap& s) {
  const Writer& w = s.w;
  w(91, 11, "SET QYWSEGM-SEGMENTED TO TRUE");
  w(92, 11, "SET QYWRTS-FIRST-MAP-EXECUTE TO TRUE");
  w(93, 11, "IF NOT QYWRTS-IN-XFER-MAP-SAVED AND");
  w(94, 14, "NOT QYWRTS-IN-CONTEXT-SAVED");
  w(95, 13, "SET QYWRTS-INIT-FIRST-MAP TO TRUE");
  w(96, 13, "MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP");
  w(97, 13, "MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP");
  w(98, 13, "MOVE QYWRTS-TRANSACTION TO QYWRTS-TGT-TRANSACTION");
  w(99, 13, "SET QYWRTS-FIRST-MAP TO TRUE");
  w(100, 13, "MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID");
  s.mapCall(101, 13);
  w.terminateTest(104, 13, 15);
  w(107, 13, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID");
  s.mapCall(108, 13);
  w.terminateTest(111, 13, 15);
  w(114, 13, "CALL \"" + s.adr + "\" USING QYWMP-" + s.name);
  w(115, 35, "QYWRTS-XFER-MAP-PTR");
  w(116, 13, "SET QYWRTS-XFER-WITH-MAP TO TRUE");
  // Pointer and length are set on each path, to null and zero when there is no record to pass on,
  // so neither keeps an earlier value.
  if (s.workStorage) {
    const std::string wsr = s.workStorage->genName().str();
    w(122, 13, "IF QYWRTS-IN-WSR-SAVED");
    w(123, 15, "SET QYWRTS-WSR-SAVED TO TRUE");
    w(124, 15, "CALL \"" + s.adr + "\" USING");
    w(125, 31, wsr);
    w(126, 31, "QYWRTS-DXFR-XFER-REC-PTR");
    w(127, 15, "MOVE LENGTH OF " + wsr);
    w(128, 17, "TO QYWRTS-DXFR-XFER-REC-LEN");
    w(129, 13, "ELSE");
    w(130, 15, "SET QYWRTS-DXFR-XFER-REC-PTR TO NULL");
    w(131, 15, "MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN");
    w(132, 13, "END-IF");
  } else {
    w(136, 13, "SET QYWRTS-DXFR-XFER-REC-PTR TO NULL");
    w(137, 13, "MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN");
  }
  // The task ends while the user answers, so the map's name and the storage have to be saved
  // before the jump below.
  if (s.monitor) {
    w(143, 13, "MOVE " + cobol::quoted(s.src) + " TO QYWCTL-OUTBOUND-MAP");
    w(144, 13, "PERFORM QYWSAVE-STORAGE");
  }
  w(149, 13, "GO TO QYWTERMINATE");
  w(150, 11, "END-IF");
}

// On a monitor target this leaves no block open. On the others it opens PERFORM UNTIL
// QYWRTS-EXECUTE, which genFirstMapProcessing closes after readAndEvaluate has written the rest of
// the loop body.
void reentry(const FirstMap& s) {
  const Writer& w = s.w;
  if (s.monitor) {
    w(155, 11, "IF NOT QYWRTS-IN-HELP-ACTIVE");
    // Continues the IF condition of the line before, so nothing may be written between the two.
    if (!s.message) w(160, 14, "AND NOT QYWRTS-IN-OUTPUT-MSG-SAVED");
    w(165, 13, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
    s.mapCall(166, 13);
    w.terminateTest(169, 13, 16);
    w(172, 11, "END-IF");
    w(173, 11, "MOVE " + cobol::quoted(s.src) + " TO QYWCTL-OUTBOUND-MAP");
    return;
  }
  w(178, 11, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
  s.mapCall(179, 11);
  w.terminateTest(182, 11, 14);
  w(185, 11, "PERFORM UNTIL QYWRTS-EXECUTE");
  w(186, 13, "SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE");
  w(187, 13, "SET QYWRTS-WSR-NOT-SAVED TO TRUE");
  w(188, 13, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM");
  w.call(189, 13, 35, {"QYWRTS-REQUEST-BLOCK"});
  w.terminateTest(191, 13, 15);
}

// Writes the body of WHEN OTHER. A map without variables has nothing to edit and goes straight on
// to execution.
void otherKeys(const FirstMap& s) {
  const Writer& w = s.w;
  const std::string done = "SET QYWMAP-EDIT-DONE OF " + s.name + " TO TRUE";
  if (!s.map.hasVars) {
    w(364, 15, "SET QYWRTS-EXECUTE TO TRUE");
    w(365, 15, done);
    return;
  }
  w(242, 15, "IF QYWAID-NO-BYPASS");
  if (s.map.hasGroupEdit) {
    // An error already present skips the edit section. The function is chosen here, before it is
    // known whether the map goes out again; after an answer without error or re-converse it stays
    // unused.
    w(247, 17, "IF QYWMNO-NO-ERROR");
    w(248, 19, "SET QYWMAP-NOT-SET-CLEARED OF " + s.name);
    w(249, 21, "TO TRUE");
    w(250, 19, "PERFORM QYWEDIT-" + s.name);
    w(251, 19, done);
    if (!s.message) {
      w(256, 19, "IF QYWMNO-ERROR");
      w(257, 21, "MOVE QYWRTS-SEND-UQKM01 TO QYWMSR-FUNCTION-ID");
      w(258, 19, "ELSE");
      w(259, 21, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID");
      w(260, 19, "END-IF");
    } else {
      w(264, 19, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID");
    }
    w(269, 17, "ELSE");
    if (!s.message) w(274, 19, "MOVE QYWRTS-SEND-UQKM01 TO QYWMSR-FUNCTION-ID");
    else w(278, 19, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
    w(283, 17, "END-IF");
  }
  w(288, 17, "IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE");
  w(289, 19, "SET QYWRTS-1ST-MAP-EDIT-ERROR TO TRUE");
  // With a group edit the function was chosen above; without one it has to be set here, ahead of
  // the call.
  if (!s.map.hasGroupEdit) {
    if (!s.message) w(295, 19, "MOVE QYWRTS-SEND-UQKM01 TO QYWMSR-FUNCTION-ID");
    else w(299, 19, "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID");
  }
  s.mapCall(305, 19);
  w.terminateTest(308, 19, 21);
  if (s.monitor) {
    w(315, 19, "PERFORM QYWSAVE-WS");
    if (!s.message) {
      w(320, 19, "IF QYWMNO-ERROR");
      w(321, 21, "PERFORM QYWSAVE-MSG-AREA");
      w(322, 21, "SET QYWRTS-OUTPUT-MSG-SAVED TO TRUE");
      w(323, 19, "END-IF");
    }
    w(328, 19, "GO TO QYWTERMINATE");
  } else {
    // In the loop this flag makes the next pass take the WHEN for a saved message. After a group
    // edit the map may also be resent for a re-converse alone, so the flag then depends on
    // QYWMNO-ERROR.
    if (!s.message && s.map.hasGroupEdit) {
      w(335, 19, "IF QYWMNO-ERROR");
      w(336, 21, "SET QYWRTS-IN-OUTPUT-MSG-SAVED TO TRUE");
      w(337, 19, "END-IF");
    } else if (!s.message) {
      w(341, 19, "SET QYWRTS-IN-OUTPUT-MSG-SAVED TO TRUE");
    }
    // QYWRTS-EXECUTE is still unset here, so the loop runs again and reads the next answer.
    w(347, 19, "PERFORM QYWREFRESH-STORAGE");
  }
  w(352, 17, "ELSE");
  w(353, 19, "SET QYWRTS-EXECUTE TO TRUE");
  w(354, 19, done);
  w(355, 17, "END-IF");
  w(356, 15, "ELSE");
  w(357, 17, "SET QYWRTS-EXECUTE TO TRUE");
  w(358, 17, done);
  w(359, 15, "END-IF");
}

void readAndEvaluate(const FirstMap& s) {
  const Writer& w = s.w;
  w(199, 11, "PERFORM QYWHANDLE-MSRREAD-REQUEST");
  w(200, 11, "IF QYWMSR-FUNCTION-ID = QYWRTS-FORMAT-INPUT");
  w(201, 13, "SET QYWMAP-EDIT-NOT-DONE OF " + s.name + " TO TRUE");
  w(202, 11, "END-IF");
  s.mapCall(203, 11);
  w.terminateTest(206, 11, 13);
  w(209, 11, "EVALUATE TRUE");
  // EVALUATE TRUE takes the first WHEN that holds, so the order of the branches is their priority:
  // clear, saved message, help key, help active, then the remaining keys.
  if (s.monitor) {
    w(214, 13, "WHEN QYWAID-CLEAR");
    w(215, 15, "MOVE QYWRTS-SSM-IN-STATUS TO QYWRTS-SSM-STATUS");
    w(216, 15, "MOVE QYWCTL-INBOUND-MAP TO QYWCTL-OUTBOUND-MAP");
    w(217, 15, "PERFORM QYWSET-OUTBOUND-SSM");
    w(218, 15, "IF NOT QYWRTS-IN-CONTEXT-SAVED");
    w(219, 17, "SET QYWRTS-XFER-WITH-MAP TO TRUE");
    w(220, 15, "END-IF");
    w(221, 15, "GO TO QYWTERMINATE");
  }
  if (!s.message) {
    w(227, 13, "WHEN QYWRTS-IN-OUTPUT-MSG-SAVED");
    w(228, 15, "PERFORM QYWHANDLE-RESEND-DATA-MAP");
  }
  w(233, 13, "WHEN QYWAID-HELP");
  w(234, 15, "PERFORM QYWHANDLE-HELP-REQUEST");
  w(235, 13, "WHEN QYWRTS-IN-HELP-ACTIVE");
  w(236, 15, "PERFORM QYWHANDLE-RESEND-DATA-MAP");
  w(237, 13, "WHEN OTHER");
  otherKeys(s);
  w(370, 11, "END-EVALUATE");
}

}  // namespace

// Needs a first map: the pointer is dereferenced without a test.
void Task_GenAppl::genFirstMapProcessing() {
  const Writer w{modYRBMPFMP};
  Tvl_Appl& a = *appl;
  Tvl_Map& map = *a.firstMap;
  w.commentBlock(73, 75, 76, kFirstMapComment);
  w(78, 7, "QYWPROCESS-FIRST-MAP SECTION.");
  // This target converses within the section through the general map converse, which gets the name
  // of the exit paragraph written below.
  if (taskSet.targSys() == mapio::kKS700) {
    genMapConverseOption(map, AString("QYWPROCESS-FIRST-MAP-X"), a);
    w(84, 11, "CONTINUE.");
    w(85, 7, "QYWPROCESS-FIRST-MAP-X.");
    w(86, 11, "CONTINUE.");
    return;
  }
  const FirstMap s{w,
                   map,
                   a.workStorRecord,
                   map.genName().str(),
                   map.tvlName().str(),
                   taskSet.uqkSVC.str(),
                   taskSet.uqkADR.str(),
                   mapio::monitorTarget(),
                   bool(map.hasQYWMSG)};
  firstOutput(s);
  reentry(s);
  // Off the monitor targets the next lines stand inside the open PERFORM, so they shift by two
  // columns; the indent must be popped before END-PERFORM is written.
  if (!s.monitor) gen.pushRelativeIndent(2);
  readAndEvaluate(s);
  if (!s.monitor) {
    gen.popIndent();
    w(376, 11, "END-PERFORM");
  } else {
    // Without a loop these flags are reset once, after the answer is accepted; the loop resets
    // them at the start of each pass.
    w(382, 11, "SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE");
    w(383, 11, "SET QYWRTS-WSR-NOT-SAVED TO TRUE");
  }
  // The period closes the whole sentence. One placed earlier would cut off the IF and PERFORM
  // blocks still open.
  w(388, 11, "SET QYWSEGM-DEFINED TO TRUE.");
}

// Needs a first user-interface record. Without an inbound bean name, or on a DXFR entry, the
// generated code skips restore and edits and goes straight to execution.
void Task_GenAppl::genFirstUIRProcessing() {
  const Writer w{modYRBMPFMP};
  Tvl_Appl& a = *appl;
  const Tvl_Record& r = *a.firstUIRecord;
  const std::string uir = r.genName().str();
  w.commentBlock(402, 404, 405, kFirstRecordComment);
  w(407, 7, "QYWPROCESS-FIRST-UI-RECORD SECTION.");
  w(408, 11, "SET QYWSEGM-SEGMENTED TO TRUE");
  w(409, 11, "SET QYWRTS-FIRST-MAP-EXECUTE TO TRUE");
  w(410, 11, "IF QYWWNQ-GWS-IN-BEAN-NAME NOT = SPACES");
  w(411, 13, "AND NOT QYWRTS-IN-DXFR");
  w(412, 13, "SET QYWRTS-FIRST-MAP-EXECUTE TO TRUE");
  w(413, 13, "IF QYWRTS-IN-XFER-MAP-SAVED");
  w(414, 15, "MOVE QYWRTS-SSM-RESTORE-WS-SEP-LEN");
  w(415, 17, "TO QYWRTS-SSM-SVCS-NUM");
  w(416, 15, "MOVE LENGTH OF " + uir + " TO QYWCTL-UIR-LENGTH");
  // This restore names the runtime services program by its own name.
  const auto restore = [&](unsigned long site, size_t indent) {
    w(site, indent, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK");
    w(site + 1, indent + 22, "QYWRTS-SSM-REQUEST-BLOCK");
    w(site + 2, indent + 22, "QYWCTL-UIR-LENGTH");
    w(site + 3, indent + 22, uir);
  };
  if (const Tvl_Record* ws = a.workStorRecord) {
    const std::string wsr = ws->genName().str();
    w(421, 15, "MOVE LENGTH OF " + wsr + " TO QYWCTL-WSR-LENGTH");
    w(422, 15, "IF QYWRTS-IN-WSR-SAVED");
    // The CALL has no END-CALL, so the two lines after it extend its argument list. restore(423,
    // 17) fills 423 to 426 with arguments at 39, which is why the lines at 427 and 428 use that
    // indent.
    restore(423, 17);
    w(427, 39, "QYWCTL-WSR-LENGTH");
    w(428, 39, wsr);
    w(429, 15, "ELSE");
    restore(430, 17);
    w(434, 15, "END-IF");
  } else {
    restore(440, 15);
  }
  w.terminateTest(447, 15, 17);
  w(450, 13, "END-IF");
  w(451, 13, "PERFORM QYW-MARSHALL-IN-" + uir);
  // On an error the record is marshalled out, storage is saved and the run ends, so QYWRTS-EXECUTE
  // below is not reached.
  if (r.hasGroupEdit) {
    w(456, 13, "IF QYWAID-NO-BYPASS");
    w(457, 15, "PERFORM QYWEDIT-" + uir);
    w(458, 15, "IF QYWUIR-ERROR");
    w(459, 17, "SET QYWRTS-1ST-MAP-EDIT-ERROR TO TRUE");
    w(460, 17, "PERFORM QYW-MARSHALL-OUT-" + uir);
    w(461, 17, "PERFORM QYWSAVE-WS");
    w(462, 17, "GO TO QYWTERMINATE");
    w(463, 15, "END-IF");
    w(464, 13, "END-IF");
  }
  w(465, 11, "END-IF");
  w(469, 11, "SET QYWRTS-EXECUTE TO TRUE");
  w(470, 11, "SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE");
  w(471, 11, "SET QYWRTS-WSR-NOT-SAVED TO TRUE");
  w(472, 11, "CONTINUE.");
}

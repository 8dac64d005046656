// The segmentation status sections: what a segmented program saved between
// two runs travels as one status byte with the screen, the communication area
// or the scratch-pad area. QYWLOCATE-SSM-CONTROL-RECORD decodes the byte
// received into the runtime's saved-state flags and has the runtime locate
// the saved state; QYWESTABLISH-SSM-STATUS encodes the flags for the output.
#include <cstdint>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

ModuleSlot modYRBAPSEG("YRBAPSEG", "J5");

namespace {

enum : uint8_t { kMain = 0, kWebTrans = 4 };
// A scratch-pad position below this would subscript the scratch-pad bytes at
// 0 or below: the first 14 bytes are the pad's own header.
constexpr int32_t kSpaHeader = 14;

// The saved-state flags by bit value, as the input sets and the output reads them.
struct StatusBit {
  int value;
  const char *input, *output;
};
constexpr StatusBit kBits[] = {
    {16, "QYWRTS-IN-CONTEXT-SAVED", "QYWRTS-CONTEXT-SAVED"},
    {8, "QYWRTS-IN-OUTPUT-MSG-SAVED", "QYWRTS-OUTPUT-MSG-SAVED"},
    {4, "QYWRTS-IN-HELP-ACTIVE", "QYWRTS-HELP-ACTIVE"},
    {2, "QYWRTS-IN-WSR-SAVED", "QYWRTS-WSR-SAVED"},
    {1, "QYWRTS-IN-XFER-MAP-SAVED", "QYWRTS-XFER-MAP-SAVED"},
};

// Lines at a given indent, each with the next site number from `site` on.
class Lines {
 public:
  Lines(Module& m, unsigned long site) : m_(m), site_(site) {}
  Lines& at(unsigned long site) {
    site_ = site;
    return *this;
  }
  Lines& operator()(size_t indent, const AString& text) {
    cobol::line(m_, site_++, indent, text);
    return *this;
  }
  // The services call with the error request block at the given indents.
  Lines& errorCall(size_t callIndent, size_t argIndent) {
    (*this)(callIndent, "CALL " + AString(cobol::quoted(taskSet.uqkSVC.str())) + " USING QYWRTS-CONTROL-BLOCK");
    return (*this)(argIndent, "QYWRTS-ERROR-REQUEST-BLOCK");
  }
  Module& module() { return m_; }

 private:
  Module& m_;
  unsigned long site_;
};

struct Facts {
  const Tvl_Appl& a;
  int target;
  bool tova, zor, dialog;
  bool main() const { return a.appType == kMain; }
  bool web() const { return a.appType == kWebTrans; }
  bool anyXfer() const { return a.hasXFERWithMap() || a.hasXFERWithUIR(); }
  bool spa() const { return zor && taskSet.spaPosition() != 0; }
};

AString quotedName(const AString& name) { return AString(cobol::quoted(name.str())); }

void receiveByte(Lines& w, const Facts& f) {
  if (f.web()) {
    if (!f.tova) w.at(176)(11, "MOVE QYWWNQ-GWS-IN-PROG-NAME TO QYWRTS-SSM-APPL-NAME");
    w.at(180)(11, "MOVE QYWWNQ-GWS-IN-SSM-BYTE TO QYWRTS-SSM-STATUS-BYTE");
  } else if (f.tova) {
    w.at(185)(11, "IF QYWRTS-IN-TERMINAL-DISPLAY AND ZUVCALEN >= 10")(13, "AND QYWCOMMAREA-MAP-NAME NOT = LOW-VALUES")(
        13, "MOVE QYWCOMMAREA-SSM-STATUS TO QYWRTS-SSM-STATUS-BYTE")(11, "ELSE")(
        13, "MOVE LOW-VALUES TO QYWRTS-SSM-STATUS-BYTE")(11, "END-IF");
  } else if (f.zor) {
    if (f.spa()) {
      const int32_t byte = taskSet.spaPosition() - kSpaHeader;
      w.at(206)(11, "IF NOT QYWCTL-SPA-1ST-TIME AND QYWMAP-SSM-FILL-CHAR")(
          13, "SET QYWCTL-SPABYTE-MAP-LOST-SSM TO TRUE")(13, "MOVE QYWCTL-SPA-IO-BYTE (" + AString(static_cast<long>(byte)) + ")")(
          15, "TO QYWMAP-SSM-STATUS")(11, "ELSE")(13, "SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE")(11, "END-IF");
    } else if (taskSet.spaSize() != 0) {
      w.at(219)(11, "IF NOT QYWCTL-SPA-1ST-TIME AND QYWMAP-SSM-FILL-CHAR")(13, "MOVE 146 TO QYWRTS-ERROR-NUM")
          .errorCall(13, 35)(13, "GO TO QYWLOCATE-SSM-CONTROL-RECORD-X")(11, "END-IF");
    }
    w.at(229)(11, "MOVE QYWMAP-SSM-STATUS TO QYWRTS-SSM-STATUS-BYTE");
  }
}

void decodeByte(Lines& w, const Facts& f) {
  w.at(234)(11, "IF QYWRTS-SSM-INVALID")(13, "GO TO QYWLOCATE-SSM-CONTROL-RECORD-X")(11, "END-IF");
  w(11, "SET QYWCTL-SSM-SUB TO 1")(11, "SEARCH QYWCTL-SSM-STATUS-ENTRY VARYING QYWCTL-SSM-SUB")(13, "AT END");
  if (f.spa()) w.at(245)(15, "SET QYWCTL-SPABYTE-MSG-NOT-SAVED TO TRUE");
  w.at(250)(15, "GO TO QYWLOCATE-SSM-CONTROL-RECORD-X")(13, "WHEN QYWRTS-SSM-STATUS-BYTE =")(
      18, "QYWCTL-SSM-STATUS-ENTRY (QYWCTL-SSM-SUB)")(15, "SET QYWCTL-SSM-STATUS-N TO QYWCTL-SSM-SUB");
  if (f.spa())
    w.at(270)(15, "SET QYWCTL-SPABYTE-MSG-NOT-SAVED TO TRUE")(13, "WHEN QYWRTS-SSM-STATUS-BYTE =")(
        18, "QYWCTL-SPABYTE-STATUS-ENTRY (QYWCTL-SSM-SUB)")(15, "SET QYWCTL-SSM-STATUS-N TO QYWCTL-SSM-SUB")(
        15, "SET QYWCTL-SPABYTE-MSG-SAVED TO TRUE")(15, "MOVE QYWCTL-SSM-STATUS-ENTRY (QYWCTL-SSM-SUB)")(
        17, "TO QYWCTL-SPABYTE-SAVED-SSM-BYTE");
  w.at(280)(11, "END-SEARCH")(11, "SUBTRACT 1 FROM QYWCTL-SSM-STATUS-N")(11, "SET QYWRTS-SSM-INVALID TO TRUE");
  for (const StatusBit& b : kBits) {
    if (b.value == 1) break;
    const AString value(static_cast<long>(b.value));
    w(11, "IF QYWCTL-SSM-STATUS-N >= " + value)(13, AString("SET ") + b.input + " TO TRUE")(
        13, "SUBTRACT " + value + " FROM QYWCTL-SSM-STATUS-N")(11, "END-IF");
  }
  // Left open: the next step or the section's final END-IF. closes it.
  w.at(301)(11, "IF QYWCTL-SSM-STATUS-N >= 1")(13, "SET QYWRTS-IN-XFER-MAP-SAVED TO TRUE");
}

void locateSavedState(Lines& w, const Facts& f) {
  const Tvl_Appl& a = f.a;
  const bool seg = a.usesConverseSeg() || a.hasDXFRWithNoParms || a.hasFirstMap() || a.hasFirstUIR();
  if (seg && (f.tova || (f.zor && (f.main() || f.web())))) {
    w.at(311)(11, "END-IF")(11, "IF QYWRTS-IN-CONTEXT-SAVED OR")(14, "QYWRTS-IN-XFER-MAP-SAVED OR")(
        14, "QYWRTS-IN-WSR-SAVED OR")(14, "QYWRTS-IN-HELP-ACTIVE OR")(14, "QYWRTS-IN-OUTPUT-MSG-SAVED")(
        13, "MOVE QYWRTS-SSM-LOCATE TO QYWRTS-SSM-SVCS-NUM")(
        13, "CALL " + quotedName(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK")(35, "QYWRTS-SSM-REQUEST-BLOCK");
    if (f.spa()) w.at(326)(13, "MOVE QYWRTS-CTL-REQUEST TO QYWCTL-SPABYTE-SAVED-CTL-REQ");
    if (!f.tova) return;
    w.at(332)(13, "IF QYWRTS-TERMINATE-ON-ERROR")(15, "GO TO QYWLOCATE-SSM-CONTROL-RECORD-X")(13, "END-IF");
    if (a.hasDXFRWithNoParms) {
      w(13, "IF QYWRTS-IN-CONTEXT-SAVED AND")(16, "QYWAPP-APPL-NAME NOT = QYWRTS-SSM-APPL-NAME")(
          15, "MOVE QYWRTS-SSM-APPL-NAME TO QYWRTS-DXFR-APPLID")(15, "EXEC TOVA XCTL PROGRAM(QYWRTS-SSM-APPL-NAME)")(
          17, "COMMAREA(KZBCOMMAREA)")(17, "LENGTH(ZUVCALEN)")(15, "END-EXEC")(
          15, "IF ZUVRESP NOT = KZBRESP(NORMAL)")(17, "MOVE 9029 TO QYWRTS-ERROR-NUM")(
          17, "CALL " + quotedName(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK")(39, "QYWRTS-ERROR-REQUEST-BLOCK")(
          39, "QYWRTS-SSM-APPL-NAME")(17, "GO TO QYWLOCATE-SSM-CONTROL-RECORD-X")(15, "END-IF")(13, "ELSE")(
          15, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME")(13, "END-IF");
    }
    w.at(360)(11, "END-IF");
  } else if (f.zor || f.tova) {
    w.at(367)(11, "END-IF")(11, "IF QYWRTS-IN-CONTEXT-SAVED")(13, "MOVE 253 TO QYWRTS-ERROR-NUM").errorCall(13, 35);
    if (f.tova) w(35, "QYWCOMMAREA-MAP-NAME")(13, "GO TO QYWLOCATE-SSM-CONTROL-RECORD-X")(11, "END-IF");
    else w(35, "QYWMAP-MID-MAP");
  }
}

void checkScreen(Lines& w, const Facts& f, const AString& padded) {
  const Tvl_Appl& a = f.a;
  if (f.tova) {
    w.at(390)(11, "IF NOT (QYWRTS-IN-CONTEXT-SAVED OR")(19, "QYWRTS-IN-HELP-ACTIVE OR")(
        19, "QYWRTS-IN-OUTPUT-MSG-SAVED)");
    if (a.hasFirstMap()) {
      w(14, "AND QYWCOMMAREA-MAP-NAME NOT = " + quotedName(a.firstMap->tvlName()))(13, "MOVE 109 TO QYWRTS-ERROR-NUM")
          .errorCall(13, 35)(35, "BY CONTENT " + quotedName(padded))(35, "BY REFERENCE QYWCOMMAREA-MAP-NAME");
    } else if (a.hasFirstUIR()) {
      const AString u = quotedName(a.firstUIRecord->tvlName());
      w(14, "AND QYWWNQ-GWS-IN-BEAN-NAME NOT = SPACES")(14, "AND QYWWNQ-GWS-IN-BEAN-NAME NOT = " + u)(
          13, "MOVE 109 TO QYWRTS-ERROR-NUM")
          .errorCall(13, 35)(35, "BY CONTENT " + u)(35, "BY REFERENCE QYWWNQ-GWS-IN-BEAN-NAME");
    } else {
      w(13, "MOVE 9135 TO QYWRTS-ERROR-NUM").errorCall(13, 35)(35, "QYWCOMMAREA-MAP-NAME");
    }
  } else if (f.dialog && a.hasFirstMap()) {
    const AString gen = a.firstMap->genName();
    w.at(430)(11, "END-IF")(11, "IF QYWRTS-IN-XFER-MAP-SAVED")(14, "AND QYWMAP-NAME OF QYWMP-" + gen)(
        18, "NOT = " + quotedName(a.firstMap->tvlName()))(13, "MOVE 109 TO QYWRTS-ERROR-NUM")(
        13, "CALL " + quotedName(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK")(31, "QYWRTS-ERROR-REQUEST-BLOCK")(
        31, "BY CONTENT " + quotedName(padded))(31, "BY REFERENCE")(34, "QYWMAP-NAME OF QYWMP-" + gen);
  }
}

void locateSection(Lines& w, const Facts& f) {
  Module& m = w.module();
  gen.CommentSeparator(m, 157);
  gen.Comment(m, 159, 130).endLine();
  gen.CommentSeparator(m, 160);
  w.at(162)(7, "QYWLOCATE-SSM-CONTROL-RECORD SECTION.");
  receiveByte(w, f);
  decodeByte(w, f);
  locateSavedState(w, f);
  AString padded;
  if (f.a.hasFirstMap()) {
    padded = f.a.firstMap->tvlName();
    if (padded.length() < 8) padded.leftJustify(8);
  }
  checkScreen(w, f, padded);
  w.at(444)(11, "END-IF.")(7, "QYWLOCATE-SSM-CONTROL-RECORD-X.")(11, "EXIT.");
  cobol::blankLine(m, 447);
}

void establishSection(Lines& w, const Facts& f) {
  Module& m = w.module();
  gen.CommentSeparator(m, 457);
  gen.Comment(m, 459, 131).endLine();
  gen.CommentSeparator(m, 460);
  w.at(462)(7, "QYWESTABLISH-SSM-STATUS SECTION.")(11, "MOVE 1 TO QYWCTL-SSM-STATUS-N");
  for (size_t i = std::size(kBits); i-- > 0;)
    w(11, AString("IF ") + kBits[i].output)(13, "ADD " + AString(static_cast<long>(kBits[i].value)) + " TO QYWCTL-SSM-STATUS-N")(
        11, "END-IF");
  w.at(479)(11, "SET QYWCTL-SSM-SUB TO QYWCTL-SSM-STATUS-N")(11, "MOVE QYWCTL-SSM-STATUS-ENTRY(QYWCTL-SSM-SUB)")(
      13, "TO QYWRTS-SSM-STATUS-BYTE");
  if (f.web()) {
    w.at(486)(11, "MOVE QYWRTS-SSM-STATUS-BYTE TO QYWWNQ-GWS-OUT-SSM-BYTE");
  } else if (f.tova) {
    w.at(490)(11, "MOVE QYWRTS-SSM-STATUS-BYTE TO QYWCOMMAREA-SSM-STATUS")(
        11, "MOVE QYWCTL-OUTBOUND-MAP TO QYWCOMMAREA-MAP-NAME");
  } else if (f.zor) {
    w.at(496)(11, "MOVE QYWRTS-SSM-STATUS-BYTE TO QYWMAP-SSM-STATUS")(11, "MOVE LOW-VALUES TO QYWMAP-SSM-STATUS-ATTR");
  }
  w.at(502)(11, "CONTINUE.")(7, "QYWESTABLISH-SSM-STATUS-X.")(11, "EXIT.");
  cobol::blankLine(m, 505);
}

}  // namespace

void Task_GenAppl::yrbapseg() {
  const Tvl_Appl& a = *appl;
  const int target = taskSet.targSys();
  const Facts f{a, target, bool(taskSet.isAnyTOVA()), target == sys_ZORVS, target == sys_BAW || target == sys_JWJIX};
  const bool firstMapOrUir = a.hasFirstMap() || a.hasFirstUIR();
  bool locate = false, establish = false;
  if (f.zor && (f.main() || f.web())) {
    locate = f.main() || a.hasConverse || a.hasFirstUIR();
    establish = a.hasDXFRWithNoParms || f.anyXfer() || a.hasConverse || firstMapOrUir;
  } else if (f.tova) {
    locate = true;
    establish = (f.main() || f.web()) && (f.anyXfer() || firstMapOrUir || a.usesConverseSeg());
  } else if (f.dialog) {
    locate = f.main();
    establish = a.hasDXFRWithNoParms || (f.main() && (a.hasXFERWithMap() || a.hasFirstMap()));
  }
  if (locate && f.spa() && !f.web() && taskSet.spaPosition() <= kSpaHeader) {
    Cnd_Severe c(modYRBAPSEG, 1, 62);
    c.addInsert("YRBAPSEG");
    c.addInsert("Invalid SPA position : " + AString(static_cast<long>(taskSet.spaPosition())));
    c.trap();
  }
  Lines w(modYRBAPSEG, 0);
  if (locate) locateSection(w, f);
  if (establish) establishSection(w, f);
}

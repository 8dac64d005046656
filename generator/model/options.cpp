// The generation options listing of generated programs and message-format
// sources, and the codes of the program type and execution mode.
#include "appl.h"
#include "codegen.h"
#include "module.h"
#include "options.h"
#include "taskset.h"

// Lists the generation options in force as comment lines of the output, one KEYWORD(value) to a
// line. TaskSet::genOptions builds a table whose rows pair a keyword with a condition and a value
// function, then passes the rows that apply, in table order, to writeOption. All output goes
// through the shared gen, and writeOption briefly changes the shared taskSet.commentLvl. The three
// conversions at the end take no part in this: they only map codes to a word or a digit.
ModuleSlot modYRBGCOPT("YRBGCOPT", "G0");

namespace {
constexpr uint32_t kCommentText = 268;

enum ForBits : uint8_t { forAppl = 1, forTable = 2, forMapGroup = 4, forAll = 7 };

// Both tests take the code that targSys() answers. Their sets are disjoint, so ENDCOMMAREA and
// ERRDEST can't stand in the same listing.
bool monitorTarget(uint8_t t) { return t == 3 || t == 5 || t == 8; }
bool databaseTarget(uint8_t t) { return t == 1 || t == 2; }

// One option line; the listing is written even when the comment level drops
// every other comment.
void writeOption(const char* keyword, const AString& value) {
  const AString text = AString(keyword) + "(" + value + ")";
  if (taskSet.commentLvl == 0) {
    // The level is lifted for this one line and put back to 0 below, so that later comments are
    // still dropped. Leaving between the two assignments would keep them switched on.
    taskSet.commentLvl = 4;
    gen.Comment(modYRBGCOPT, 96, kCommentText) << text;
    gen.endLine();
    taskSet.commentLvl = 0;
  } else {
    gen.Comment(modYRBGCOPT, 100, kCommentText) << text;
    gen.endLine();
  }
}

AString yesNo(ABoolean b) { return BooleanToYesNo(b); }

AString mspList(const TaskSet& t) {
  // ALL stands for the three together; otherwise the words follow in the order WYP, SEQ, PLUD. The
  // separator stays empty until a word is written, so SEQ and PLUD give "SEQ,PLUD", and none of
  // them gives an empty value.
  if (t.genMspWyp() && t.genMspPlud() && t.genMspSeq()) return "ALL";
  AString text, separator;
  if (t.genMspWyp()) {
    text = "WYP";
    separator = ",";
  }
  if (t.genMspSeq()) {
    text += separator + "SEQ";
    separator = ",";
  }
  if (t.genMspPlud()) text += separator + "PLUD";
  return text;
}

AString spaText(const TaskSet& t) {
  // The task set's queries answer nothing for a web transaction.
  AString text(static_cast<unsigned long>(static_cast<uint32_t>(t.spaSize())));
  const bool adf = t.useSpaAdf();
  if (adf) text += ",ADF";
  const uint32_t position = static_cast<uint32_t>(t.spaPosition());
  // The position is the third operand, so without ADF an extra comma holds the second place: size
  // 100 and position 5 give "100,,5", or "100,ADF,5" with ADF. Position 0 is left out, with its
  // commas.
  if (position != 0) {
    if (!adf) text += ",";
    text += AString(",") + AString(static_cast<unsigned long>(position));
  }
  return text;
}

AString traceText(uint32_t bits) {
  AString text, separator;
  const struct {
    uint32_t bit;
    const char* word;
  } words[] = {{qywTrace_SQLERR, "SQLERR"}, {qywTrace_SQLIO, "SQLIO"}, {qywTrace_STMT, "STMT"}};
  // The table fixes the order of the words, whatever the values of the bits. Bits outside the
  // table are ignored, and if none matches the option is written with an empty value.
  for (const auto& w : words)
    if (bits & w.bit) {
      text += separator + w.word;
      separator = ",";
    }
  return text;
}
}  // namespace

void TaskSet::genOptions(uint8_t genFor, uint32_t column) const {
  const uint8_t kind = genFor == 0 ? forAppl : genFor == 1 ? forTable : forMapGroup;
  const uint8_t t = static_cast<uint8_t>(targSys());
  // For a table (genFor 1) both flags are false, which leaves only the rows whose condition names
  // neither, such as FOLD or USERID.
  const bool A = kind == forAppl, M = kind == forMapGroup;
  const bool inEditTarget = t == 2 || t == 6 || t == 16 || monitorTarget(t);
  const bool jobTarget = t == 1 || t == 4 || t == 6 || t == 16 || t == 17;
  const uint8_t commentLevel = commentLvl;
  gen.pushAbsoluteIndent(column);
  // The conditions are worked out while the table is built, but a value function runs only when
  // its row is written. The functions are plain pointers and so can capture no locals; they get
  // the task set as their argument.
  struct Option {
    const char* keyword;
    bool when;
    AString (*value)(const TaskSet&);
  };
  const Option options[] = {
      {"ANSISQL", A && t != 5, [](const TaskSet& s) { return yesNo(s.useAnsiSql()); }},
      {"TOVADBCS", monitorTarget(t), [](const TaskSet& s) { return yesNo(s.useTovaDbcs()); }},
      {"COBOL", t == 5, [](const TaskSet& s) { return AString(enumToString(static_cast<Enum_CobolType>(s.cobolType()))); }},
      {"COMMLVL", true, nullptr},
      {"CONTABLE", t != 5, [](const TaskSet& s) { return s.convTableName; }},
      {"DATA", t != 5, [](const TaskSet& s) { return AString(enumToString(static_cast<Enum_DataAddressing>(s.dataMode()))); }},
      {"DEBUGTRACE", true, [](const TaskSet& s) { return yesNo(s.useDebugTrace()); }},
      {"ENDCOMMAREA", A && monitorTarget(t), [](const TaskSet& s) { return yesNo(s.useFFFF()); }},
      {"ERRDEST", A && databaseTarget(t), [](const TaskSet& s) { return s.zorErrDest; }},
      {"QUICKWAY", A && t == 2, [](const TaskSet& s) { return yesNo(s.useQuickway()); }},
      {"FOLD", true, [](const TaskSet& s) { return yesNo(s.useFold()); }},
      {"GENRET", A && monitorTarget(t), [](const TaskSet& s) { return yesNo(s.control && s.control->returnOption); }},
      {"INEDIT", (A && inEditTarget) || (M && t == 2),
       [](const TaskSet& s) {
         // Only the low byte of inputEdit holds the code shown here; without a control the code is
         // 0.
         return AString(enumToString(static_cast<Enum_InEdit>(s.control ? s.control->inputEdit & 0xFF : 0)));
       }},
      {"INITADDWS", A, [](const TaskSet& s) { return yesNo(s.initAddWs()); }},
      {"INITRECD", A, [](const TaskSet& s) { return yesNo(s.initRecd()); }},
      {"LEFTJUST", M, [](const TaskSet& s) { return yesNo(s.leftJustify()); }},
      {"LINEINFO", true, [](const TaskSet& s) { return yesNo(s.useLineTrace()); }},
      {"LOG", A && databaseTarget(t),
       [](const TaskSet& s) { return s.control && s.control->zorLogID ? s.zorLogID : AString("NO"); }},
      {"MATH", A, [](const TaskSet& s) { return AString(enumToString(static_cast<Enum_Math>(s.math()))); }},
      {"WYPEATTR", M && databaseTarget(t),
       [](const TaskSet& s) { return AString(enumToString(static_cast<Enum_WypEattr>(s.WypEattr()))); }},
      {"WYPIGNORE", M && databaseTarget(t), [](const TaskSet& s) { return yesNo(s.useWypIgnore()); }},
      {"WYPTEST", M && databaseTarget(t), [](const TaskSet& s) { return yesNo(s.useWypTest()); }},
      {"MSP", M && (t == 1 || t == 4), mspList},
      {"NULLFILL", M, [](const TaskSet& s) { return yesNo(s.useNullFill()); }},
      {"NUMOVFL", A, [](const TaskSet& s) { return yesNo(s.useNumOverflow()); }},
      {"PREPFILE", t != 5, [](const TaskSet& s) { return yesNo(s.genPrepJcl()); }},
      {"PRINTDEST", A && monitorTarget(t),
       [](const TaskSet& s) { return AString(enumToString(static_cast<Enum_PrintDest>(s.printDest()))); }},
      {"RECOVERY", A && t == 1, [](const TaskSet& s) { return AString(s.useZorRecovery() ? "REQ" : "NOREQ"); }},
      {"RT", A && inEditTarget && !returnTransID.empty(), [](const TaskSet& s) { return s.returnTransID; }},
      {"RUNFILE", A && jobTarget, [](const TaskSet& s) { return yesNo(s.genExecJcl()); }},
      {"SETFULL", M, [](const TaskSet& s) { return yesNo(s.useSetFull()); }},
      {"SPA", A && t == 2, spaText},
      {"SPZERO", A, [](const TaskSet& s) { return yesNo(s.control && s.control->zeroOption); }},
      {"SYNCDXFR", A && monitorTarget(t), [](const TaskSet& s) { return yesNo(s.useSyncOnDXFR()); }},
      {"SYNCXFER", A && jobTarget, [](const TaskSet& s) { return yesNo(s.useSyncOnXFER()); }},
      {"SYSCODES", A, [](const TaskSet& s) { return yesNo(s.useSysCodes()); }},
      {"TARGNLS", true, [](const TaskSet& s) { return AString(enumToString(static_cast<Enum_NLS>(s.targetNLS()))); }},
      {"TRACE", A, [](const TaskSet& s) { return traceText(s.qywTrace); }},
      {"TRANSID", A && inEditTarget && !applTransID.empty(),
       [](const TaskSet& s) { return s.applTransID + "," + s.tranName; }},
      {"TWAOFF", A && monitorTarget(t),
       [](const TaskSet& s) { return AString(static_cast<unsigned long>(static_cast<uint32_t>(s.twaOffset()))); }},
      {"USERID", true, [](const TaskSet& s) { return s.userID; }},
      {"VALIDMIX", true, [](const TaskSet& s) { return yesNo(s.validateMix()); }},
      {"WORKDB", A && (t == 2 || monitorTarget(t)),
       [](const TaskSet& s) { return AString(enumToString(static_cast<Enum_WorkDB>(s.workDB()))); }},
  };
  for (const Option& o : options) {
    if (!o.when) continue;
    // COMMLVL is the one row without a value function. It shows the level read on entry, so 0 is
    // listed as 0 and not as the 4 that writeOption sets meanwhile.
    writeOption(o.keyword, o.value ? o.value(*this) : AString(static_cast<unsigned long>(commentLevel)));
  }
  // Pairs with pushAbsoluteIndent above; a return added in between would leave the caller's output
  // at the wrong column.
  gen.popIndent();
}

AString enumToString(Enum_ProgramType v) {
  // The texts are indexed by the code, so their order and the bound 5 must change together. The
  // type is unsigned, which makes the upper bound check enough.
  static const char* const kTexts[] = {"MAIN", "MAINBATCH", "CALLED", "CALLEDBATCH", "WEBTRANS"};
  return v < 5 ? kTexts[v] : "UNKNOWN";
}

// The digit is the code plus one: 0 gives '1' and 4 gives '5', while '0' marks a code out of
// range.
char enumToChar(Enum_ProgramType v) { return v < 5 ? static_cast<char>('1' + v) : '0'; }

// Here too the digit is the code plus one, but code 2 has none and gives '0', like the codes above
// 3.
char enumToChar(Enum_ExecMode v) { return v == 0 ? '1' : v == 1 ? '2' : v == 3 ? '4' : '0'; }

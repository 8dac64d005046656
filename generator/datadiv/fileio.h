// The file I/O writers of the procedure part: the process I/O sections and
// their option dispatch, the record-I/O pieces the routine families share, the
// open and close sections of native files and the routine bodies of files
// through runtime services and with COBOL I/O statements. The entries of the
// routine families, map and database writers that live elsewhere are declared
// here too, so the dispatch names each family once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "astring.h"
#include "codegen.h"
#include "cobolwriter.h"

class Module;
class Tvl_Appl;
class Tvl_File;
class Tvl_Map;
class Tvl_Process;
class Tvl_Record;
class Tvl_Symbol;

namespace fileio {

// The run-time errors of a REPLACE and a DELETE that find no record read for
// them.
constexpr int kReplaceError = 14, kDeleteError = 57;

// Target systems the writers test.
constexpr int kZORBMP = 1, kZORVS = 2, kKROBATCH = 4, kQL5TOVA = 5, kYULBATCH = 7, kKS700 = 11, kJWJIX = 16,
              kJWBATCH = 17;
// Record types.
constexpr uint8_t kIndexed = 0, kRelative = 1, kSerial = 2, kHquSeg = 5, kSqlRow = 6, kUserInterface = 7;
// File kinds.
constexpr uint8_t kTransientQueue = 1, kSingleMsgq = 8, kMultiMsgq = 9, kSerialCobol = 10, kSeqDatabase = 11,
                  kDynamicCobol = 12, kSerialRts = 13, kAuxTsQueue = 15, kMainTsQueue = 16, kKeyedRts = 17;
// Process options.
constexpr uint8_t kAdd = 1, kClose = 2, kConverse = 3, kDelete = 4, kDisplay = 5, kExecute = 6, kInquiry = 7,
                  kReplace = 8, kScan = 9, kScanBack = 10, kSetInq = 11, kSetUpd = 12, kSqlExec = 13, kUpdate = 14;

// Consecutive code lines of one writer; every line takes the next site number.
struct Lines {
  Module& m;
  unsigned long site;

  void operator()(size_t indent, const std::string& text) { cobol::line(m, site++, indent, AString(text)); }
  void all(std::initializer_list<std::pair<size_t, std::string>> list) {
    for (const auto& [indent, text] : list) (*this)(indent, text);
  }
  void blank() { cobol::blankLine(m, site++); }
  // Separator, comment `number` with `insert`, separator.
  void commentBlock(unsigned long number, const AString& insert);
  // The runtime services call: the CALL at `callIndent`, each argument at `argIndent`.
  void call(size_t callIndent, size_t argIndent, std::initializer_list<std::string> args);
  // IF QYWRTS-TERMINATE, GO TO QYWTERMINATE two further right, END-IF.
  void terminateTest(size_t indent);
};

// Runs `body` with every line two columns further right.
template <class Body>
void shifted(Body&& body) {
  gen.pushRelativeIndent(2);
  body();
  gen.popIndent();
}

// A name as a COBOL literal, a quote inside it doubled.
using cobol::quoted;
// The file prefix of request, state and return-code fields ("QYWFILEX", on
// KS700 "QYWFILE").
std::string filePrefix();
int target();
std::string genName(const Tvl_File& f);
std::string genName(const Tvl_Record& r);
std::string genName(const Tvl_Process& p);
// The key item of an indexed record and the relative key item of a relative
// one. A record without one takes its file's primary key item; a file without
// a key ends the run through its primary-key condition, never a null key.
const Tvl_Symbol& keyItemOf(const Tvl_Record& r);
const Tvl_Symbol& relativeKeyOf(const Tvl_Record& r);
// The sign fix-up of a numeric item after a move into `name` (empty: the item).
void signFixup(const Tvl_Symbol& item, const std::string& name = std::string());
// The COBOL suffix of the record's key ("KEY", "ALT" + n); the same ending.
std::string keySuffix(const Tvl_Record& r);

// The return point of a traceback entry: the counter's next value n,
// "PERFORM QYWINCR-TRACEBACK-PTR", "MOVE n TO QYWTRACEBACK-ENTRY (QYWTRACEBACK-PTR)"
// and "GO TO target" at `indent`. Answers n; the label "QYWLABEL-n." is the caller's.
uint32_t tracebackEntry(Lines& w, Tvl_Appl& a, size_t indent, const std::string& target);

}  // namespace fileio

// ---- process I/O sections and option dispatch ----
bool hasIoRoutine(const Tvl_Process& p);
void genProcessIoSection(Tvl_Process& p, Tvl_Appl& a);
void genErrorRoutineCheck(Tvl_Process& p, Tvl_Appl& a, bool after);
void genRecordOption(Tvl_Record& r, Tvl_Process& p, Tvl_Appl& a);
void genMapOption(Tvl_Map& map, Tvl_Process& p, Tvl_Appl& a);
void genSqlOption(Tvl_Process& p, Tvl_Appl& a);
void genSqlConnectCheck(const Tvl_Process& p, const Tvl_Appl& a);

// ---- record-I/O pieces ----
// Direction of the conversion call: the key before a keyed request, the record after input, before output.
enum class Conversion : uint8_t { Key = 0, AfterInput = 1, BeforeOutput = 2 };
void genConversionCall(const Tvl_Record& r, Conversion direction, bool workQueue);
void genItemNumberRangeCheck(const Tvl_Record& r, const Tvl_Process& p);
void genItemNumberToKey(const Tvl_Record& r);
void genKeyToItemNumber(const Tvl_Record& r);
void genKeyToKeyValue(const Tvl_Record& r);
void genKeyToRelativeKey(const Tvl_Record& r);
void genRelativeKeyToKey(const Tvl_Record& r);
void genRecordLengthMove(const Tvl_Record& r, bool workQueue);
void genLengthToLengthItem(const Tvl_Record& r);
void genReadForUpdateCheck(const Tvl_Record& r, const Tvl_Process& p, bool replace);
void genScanSwitchOff(const Tvl_Record& r);

// ---- native open and close sections ----
void genNativeOpenFile(const Tvl_File& f);
void genNativeOpenKeyInit(const Tvl_File& f);
void genNativeCloseFile(const Tvl_File& f);
// Whether the file gets native open and close sections.
bool hasNativeSections(const Tvl_File& f);
// The file's process record: its first record that is a process object.
const Tvl_Record* processRecord(const Tvl_File& f);

// ---- files through runtime services ----
void genRtsFileOption(const Tvl_Record& r, const Tvl_Process& p);
void genRtsServiceCall(const Tvl_Record& r, const AString& service);
void genRtsAddOption(const Tvl_Record& r);
void genRtsCloseOption(const Tvl_Record& r);
void genRtsDeleteOption(const Tvl_Record& r, const Tvl_Process& p);
void genRtsInquiryOption(const Tvl_Record& r);
void genRtsReplaceOption(const Tvl_Record& r, const Tvl_Process& p);
void genRtsScanOption(const Tvl_Record& r);
void genRtsScanBackOption(const Tvl_Record& r);
void genRtsUpdateOption(const Tvl_Record& r);

// ---- files with COBOL I/O statements ----
void genCobolFileOption(const Tvl_Record& r, const Tvl_Process& p);
void genCobolStatusCheck(const Tvl_Record& r, const Tvl_Process& p);
void genCobolAddOption(const Tvl_Record& r, const Tvl_Process& p);
void genCobolCloseOption(const Tvl_Record& r, const Tvl_Process& p);
void genCobolDeleteOption(const Tvl_Record& r, const Tvl_Process& p);
void genCobolInquiryOption(const Tvl_Record& r, const Tvl_Process& p);
void genCobolReplaceOption(const Tvl_Record& r, const Tvl_Process& p);
void genCobolScanOption(const Tvl_Record& r, const Tvl_Process& p);
void genCobolScanBackOption(const Tvl_Record& r, const Tvl_Process& p);
void genCobolUpdateOption(const Tvl_Record& r, const Tvl_Process& p);

// ---- entries of the other routine families (each in its owner's unit) ----
void genMsgqFileOption(const Tvl_Record& r, const Tvl_Process& p);
void genTovaFileOption(const Tvl_Record& r, const Tvl_Process& p);
void genTovaQueueOption(const Tvl_Record& r, const Tvl_Process& p);
void genPludFileOption(const Tvl_Record& r, const Tvl_Process& p);
void genTovaEndBrowseIfActive(const Tvl_Record& r, const AString& label);
void genTovaUnlockIfLocked(const Tvl_Record& r, const AString& label);
// The map and user-interface writers.
void genMapDisplayOption(Tvl_Map& map, Tvl_Process& p);
void genZORMapConverseOption(Tvl_Map& map, Tvl_Process& p, Tvl_Appl& a);
void genMapConverseOption(Tvl_Map& map, const AString& label, Tvl_Appl& a);
void genUIRConverseOption(Tvl_Record& r, const AString& label, Tvl_Appl& a);

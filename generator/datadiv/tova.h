// The transaction monitor's file and queue routines: the command builder with
// its response test, the two guards, the argument moves of the QL5TOVA
// target, the monitor file routines, the open and close sections of monitor
// queues and their process routines.
#pragma once

#include <cstdint>
#include <string>

#include "astring.h"
#include "codegen.h"
#include "fileio.h"

namespace tova {

// The monitor targets the writers tell apart.
constexpr int kKROTOVA = 3, kYULTOVA = 8;
// File kinds of monitor queues beside the transient data queue and the
// temporary-storage queues of fileio.h.
constexpr uint8_t kMonitorFile = 3, kSpoolFile = 14;

// Response test flags, one bit each.
constexpr uint8_t kLockFlag = 1;        // the command holds the record for update
constexpr uint8_t kConvertFlag = 2;     // convert the record after input
constexpr uint8_t kLengthInLl = 4;      // the length stands in -LL, else in QYWWORK-TDQ-LENGTH
constexpr uint8_t kTerminatingFlag = 8; // an invalid request is accepted while the program terminates
constexpr uint8_t kReadFlags = kConvertFlag | kLengthInLl;                 // 6
constexpr uint8_t kReadUpdateFlags = kReadFlags | kLockFlag;               // 7
constexpr uint8_t kEndBrowseFlags = kLockFlag | kTerminatingFlag;          // 9
constexpr uint8_t kTdReadFlags = kConvertFlag | kTerminatingFlag;          // 10

// Argument move set, one bit per field.
constexpr uint8_t kMoveLl = 1, kMoveRelKey = 2, kMoveKeyl = 4, kMoveItem = 8, kMoveNumItems = 16, kMoveTdqLength = 32;

// The monitor's exec interface block: the response of the last command.
inline const std::string kResponse = "ZUVRESP";

// Runs `body` with every line `n` columns further right.
template <class Body>
void raised(unsigned long n, Body&& body) {
  gen.pushRelativeIndent(n);
  body();
  gen.popIndent();
}

// The end label of a process's routine (see ioRoutineEndLabel).
std::string endLabel(const Tvl_Process& p);

}  // namespace tova

// The monitor commands the builder writes; codes 1 and 3 are not assigned.
enum class TovaCommand : uint8_t {
  Delete = 0,
  EndBrowse = 2,
  Read = 4,
  ReadUpdate = 5,
  ReadNext = 6,
  ReadPrev = 7,
  ReadTdQueue = 8,
  ReadTsQueue = 9,
  ReadTsDelByte = 10,
  Rewrite = 11,
  RewriteTsQueue = 12,
  SpoolRead = 13,
  SpoolWrite = 14,
  StartGteq = 15,
  StartEqual = 16,
  Unlock = 17,
  Write = 18,
  WriteTsQueue = 19,
  WriteTsDelByte = 20,
  WriteTdQueue = 21,
};

// ---- command builder and its pieces ----
void genTovaCommand(const Tvl_Record& r, TovaCommand command, ABoolean increment);
void genTovaResponseCheck(const Tvl_Record& r, uint8_t flags, const AString& label);
void genQl5ArgumentMoves(const Tvl_Record& r, uint8_t moves, int direction);
void genQl5ArgumentMove(const Tvl_Record& r, const std::string& suffix, int direction);
void genTovaIncrementScanKey(const Tvl_Record& r);
// The request 88-level a command sets ("" for none) and its argument move set,
// as the command table holds them for the current target and record.
std::string tovaCommandRequest(const Tvl_Record& r, TovaCommand command);
uint8_t tovaCommandMoves(const Tvl_Record& r, TovaCommand command);

// ---- monitor file routines ----
void genTovaAddOption(const Tvl_Record& r, const Tvl_Process& p);
void genTovaCloseOption(const Tvl_Record& r, const Tvl_Process& p);
void genTovaDeleteOption(const Tvl_Record& r, const Tvl_Process& p);
void genTovaInquiryOption(const Tvl_Record& r, const Tvl_Process& p);
void genTovaReplaceOption(const Tvl_Record& r, const Tvl_Process& p);
void genTovaScanOption(const Tvl_Record& r, const Tvl_Process& p);
void genTovaScanBackOption(const Tvl_Record& r, const Tvl_Process& p);
void genTovaUpdateOption(const Tvl_Record& r, const Tvl_Process& p);

// ---- monitor queue sections and routines ----
void genTovaQueueOpenFile(const Tvl_File& f);
void genTovaQueueCloseFile(const Tvl_File& f);
// "QYWIOPR-" + process + "-END", the paragraph that ends a process's routine.
void ioRoutineEndLabel(const Tvl_Process& p, AString& result);
void genTovaQueueCloseOption(const Tvl_Record& r);
void genTsQueueAdd(const Tvl_Record& r, const Tvl_Process& p);
void genTsQueueDelete(const Tvl_Record& r, const Tvl_Process& p);
void genTsQueueInquiry(const Tvl_Record& r, const Tvl_Process& p);
void genTsQueueReplace(const Tvl_Record& r, const Tvl_Process& p);
void genTsQueueScan(const Tvl_Record& r, const Tvl_Process& p);
void genTsQueueUpdate(const Tvl_Record& r, const Tvl_Process& p);
void genSpoolAdd(const Tvl_Record& r, const Tvl_Process& p);
void genSpoolScan(const Tvl_Record& r, const Tvl_Process& p);
void genTdQueueAdd(const Tvl_Record& r, const Tvl_Process& p);
void genTdQueueScan(const Tvl_Record& r, const Tvl_Process& p);

// What XFER and DXFR share: the program list of the application and the
// runtime's transfer-record pointer.
#pragma once

#include <cstdint>
#include <string>

#include "astring.h"

class Module;
class Tvl_Appl;
class Tvl_Record;
class Tvl_StmtBlock;
class Tvl_Symbol;
class FuncFixUpProcessor;
struct NodeHead;
using Node = NodeHead;

namespace transfer {

// The target systems the transfer rules tell apart.
constexpr int kZorVs = 2, kWebTarget = 4, kMidrange = 11;
inline bool isMonitorTarget(int system) { return system == 3 || system == 5 || system == 8; }

// The text of an optional name token, copied with its length; empty when absent.
AString nameOf(const Node* token);
// A transfer to QYWAPP marks the application; any other program of a program
// that is not called joins the application's program list once.
void noteTarget(Tvl_Appl& appl, const AString& name);
// The record a function instance passes under a parameter name replaces it.
void substituteRecordName(AString& name, const FuncFixUpProcessor& fixup);
// What a target name moves into a program-name field: QYWAPP itself,
// SPACES for a blank literal (' '), else the name as a literal.
std::string targetValue(const AString& name);
// The process name and the statement's line for the runtime.
void identification(Module& m, const Tvl_StmtBlock* block, const Tvl_Symbol* containing, int32_t line);
// Fills QYWRTS-DXFR-XFER-REC-PTR and -LEN with the record's address and length
// (null and zero without a record).
void recordPointer(Module& m, const Tvl_Record* record);

}  // namespace transfer

// Small shared types of the generator libraries: the one-byte boolean and the
// one-byte enumerations whose texts the libraries write.
#pragma once

#include <cstdint>

using ABoolean = unsigned char;  // 0 false, 1 true

// Target systems.
enum Enum_System : uint8_t {
  // The numbers are set one by one and leave gaps, such as 9, 10 and 12 to 15, so a byte can hold
  // a value that has no name here.
  sys_ZORBMP = 1, sys_ZORVS = 2, sys_KROTOVA = 3, sys_KROBATCH = 4, sys_QL5TOVA = 5,
  sys_BAW = 6, sys_YULBATCH = 7, sys_YULTOVA = 8, sys_KS700 = 11, sys_JWJIX = 16,
  sys_JWBATCH = 17
};
// An empty enumeration with a fixed underlying type can still hold any value from 0 to 255, and as
// a type of its own it selects its own text functions below.
enum Enum_RecordType : uint8_t {};
enum Enum_ProcOption : uint8_t {};
enum Enum_NLS : uint8_t {};
enum Enum_DataType : uint8_t {
  // A zeroed byte reads as dt_BIN, whereas in the enumerations that start at 1 it matches no name.
  dt_BIN = 0, dt_CHA = 1, dt_DBCS = 2, dt_HEX = 3, dt_MIX = 4, dt_NUM = 5, dt_NUMC = 6,
  dt_PACK = 7, dt_PACF = 8
};
enum Enum_WypEattr : uint8_t {};

// Option codes of the caller's control data.
enum Enum_CobolType : uint8_t { cobol_QBX = 1, cobol_MF = 2 };
enum Enum_WorkDB : uint8_t { workDB_AUX = 1, workDB_HQU = 2, workDB_MAIN = 3, workDB_SQL = 4 };
enum Enum_InEdit : uint8_t { inEdit_ALL = 1, inEdit_INONLY = 2 };
enum Enum_DataAddressing : uint8_t { dataMode_24 = 24, dataMode_31 = 31 };
enum Enum_PrintDest : uint8_t { printDest_QYWP = 1, printDest_TERMID = 2 };
enum Enum_Math : uint8_t { math_COBOL = 1, math_TVL = 2 };
enum Enum_Linkage : uint8_t {};
enum Enum_ParmForm : uint8_t {};
// Bits of the trace option.
enum Enum_QywTrace : uint32_t { qywTrace_SQLERR = 1, qywTrace_SQLIO = 2, qywTrace_STMT = 4, qywTrace_ITEM = 8 };
// These are successive values and, unlike the bits above, must not be ORed: trace_INFO |
// trace_LOGIC gives 3, which is trace_DATA.
enum Enum_TraceLevel : uint8_t { trace_MINIMUM = 0, trace_INFO = 1, trace_LOGIC = 2, trace_DATA = 3, trace_STATEMENTS = 4 };
enum Enum_TovaEntries : uint8_t { tovaEntries_NONE = 1, tovaEntries_RDO = 2, tovaEntries_MACRO = 3 };

// Kinds of generated member.
enum Enum_PartType : uint8_t {
  part_Program = 1, part_MessageFormat = 2, part_Copy = 10, part_Cobol11 = 11,
  part_Cobol12 = 12, part_DataDescription = 13
};

const char* BooleanTo01(ABoolean b);
const char* BooleanToYesNo(ABoolean b);
const char* BooleanToYN(ABoolean b);

// The argument's type picks the overload. An integer does not convert to an enumeration by itself,
// so a raw byte must be cast first.
const char* enumToString(Enum_System v);
// A second text for the same type needs its own name, because overloads cannot differ in their
// result alone.
const char* enumToString2(Enum_System v);
char enumToChar(Enum_System v);
const char* enumToString(Enum_RecordType v);
const char* enumToString(Enum_ProcOption v);
const char* enumToAbbrev(Enum_ProcOption v);
const char* enumToString(Enum_NLS v);
const char* enumToQYWAPP(Enum_NLS v);
char enumToChar(Enum_NLS v);
const char* enumToString(Enum_DataType v);
char enumToChar(Enum_DataType v);
const char* enumToString(Enum_WypEattr v);
const char* enumToString(Enum_CobolType v);
const char* enumToString(Enum_WorkDB v);
char enumToChar(Enum_WorkDB v);
const char* enumToString(Enum_InEdit v);
const char* enumToString(Enum_DataAddressing v);
const char* enumToString(Enum_PrintDest v);
const char* enumToString(Enum_Math v);
char enumToChar(Enum_Linkage v);
char enumToChar(Enum_ParmForm v);

// Small shared types of the generator libraries: the one-byte boolean and the
// one-byte enumerations whose texts the libraries write.
#pragma once

#include <cstdint>

using ABoolean = unsigned char;  // 0 false, 1 true

// Target systems.
enum Enum_System : uint8_t {
  sys_ZORBMP = 1, sys_ZORVS = 2, sys_KROTOVA = 3, sys_KROBATCH = 4, sys_QL5TOVA = 5,
  sys_BAW = 6, sys_YULBATCH = 7, sys_YULTOVA = 8, sys_KS700 = 11, sys_JWJIX = 16,
  sys_JWBATCH = 17
};
enum Enum_RecordType : uint8_t {};
enum Enum_ProcOption : uint8_t {};
enum Enum_NLS : uint8_t {};
enum Enum_DataType : uint8_t {
  dt_BIN = 0, dt_CHA = 1, dt_DBCS = 2, dt_HEX = 3, dt_MIX = 4, dt_NUM = 5, dt_NUMC = 6,
  dt_PACK = 7, dt_PACF = 8
};
enum Enum_WypEattr : uint8_t {};

// Kinds of generated member.
enum Enum_PartType : uint8_t {
  part_Program = 1, part_MessageFormat = 2, part_Copy = 10, part_Cobol11 = 11,
  part_Cobol12 = 12, part_DataDescription = 13
};

const char* BooleanTo01(ABoolean b);
const char* BooleanToYesNo(ABoolean b);
const char* BooleanToYN(ABoolean b);

const char* enumToString(Enum_System v);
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

#include "gentypes.h"

const char* BooleanTo01(ABoolean b) { return b ? "1" : "0"; }
const char* BooleanToYesNo(ABoolean b) { return b ? "YES" : "NO"; }
const char* BooleanToYN(ABoolean b) { return b ? "Y" : "N"; }

namespace {
const char* pick(const char* const* table, unsigned size, unsigned v) {
  return v < size && table[v] ? table[v] : "UNKNOWN";
}
}  // namespace

const char* enumToString(Enum_System v) {
  switch (v) {
    case 1: return "ZORBMP";
    case 2: return "ZOR/VS";
    case 3: return "KROTOVA";
    case 4: return "KROBATCH";
    case 5: return "QL5TOVA";
    case 6: return "BAW";
    case 7: return "YULBATCH";
    case 8: return "YULTOVA";
    case 11: return "KS700";
    case 16: return "JWJIX";
    case 17: return "JWBATCH";
    default: return "UNKNOWN";
  }
}

const char* enumToString2(Enum_System v) { return v == 2 ? "ZORVS" : enumToString(v); }

char enumToChar(Enum_System v) {
  switch (v) {
    case 1: return 'B';
    case 2: return 'I';
    case 3: return 'C';
    case 4: return 'M';
    case 5: return 'C';
    case 6: return 'T';
    case 7: return 'E';
    case 8: return 'S';
    case 16: return 'V';
    case 17: return 'B';
    default: return '?';
  }
}

const char* enumToString(Enum_RecordType v) {
  static const char* const t[] = {"INDEXED", "RELATIVE", "SERIAL", "WORKSTOR",
                                  "REDEFREC", "HQUSEG", "SQLROW", "USERINTERFACE"};
  return pick(t, 8, v);
}

const char* enumToString(Enum_ProcOption v) {
  static const char* const t[] = {nullptr, "ADD", "CLOSE", "CONVERSE", "DELETE", "DISPLAY",
                                  "EXECUTE", "INQUIRY", "REPLACE", "SCAN", "SCANBACK",
                                  "SETINQ", "SETUPD", "SQLEXEC", "UPDATE"};
  return pick(t, 15, v);
}

const char* enumToAbbrev(Enum_ProcOption v) {
  static const char* const t[] = {nullptr, "ADD", "CLOS", "CONV", "DELT", "DISP", "EXEC", "INQU",
                                  "REPL", "SCAN", "SCNB", "SETI", "SETU", "SQLE", "UPDT"};
  return pick(t, 15, v);
}

const char* enumToString(Enum_NLS v) {
  static const char* const t[] = {nullptr, "DES", "DEU", "ENU", "ESP", "JPN",
                                  "KOR", "PTB", "CHS", "ENP"};
  return pick(t, 10, v);
}

const char* enumToQYWAPP(Enum_NLS v) { return enumToString(v); }

char enumToChar(Enum_NLS v) {
  static const char t[] = "XWGESJKPCU";
  return v >= 1 && v <= 9 ? t[v] : 'X';
}

const char* enumToString(Enum_DataType v) {
  static const char* const t[] = {"BIN", "CHA", "DBCS", "HEX", "MIX",
                                  "NUM", "NUMC", "PACK", "PACF"};
  return pick(t, 9, v);
}

char enumToChar(Enum_DataType v) {
  static const char t[] = "BCDHMNNPP";
  return v <= 8 ? t[v] : 'U';
}

const char* enumToString(Enum_WypEattr v) {
  static const char* const t[] = {nullptr, "YES", "NO", "NCD"};
  return pick(t, 4, v);
}

/*
 * Translates the option and type codes of the generator into listing texts and single characters.
 * Dense codes index an array through pick, sparse ones go through a switch or a search in
 * OptionCode rows. A code without an entry yields a fixed substitute such as "UNKNOWN" or '?'
 * instead of an error, so callers get no signal that a value was out of range.
 */
#include "gentypes.h"

#include <cstddef>

const char* BooleanTo01(ABoolean b) { return b ? "1" : "0"; }
const char* BooleanToYesNo(ABoolean b) { return b ? "YES" : "NO"; }
const char* BooleanToYN(ABoolean b) { return b ? "Y" : "N"; }

namespace {
// `size` must equal the number of entries in `table`, as it is the sole bound on the index. A null
// entry marks a code without a name and gives "UNKNOWN", just like a code past the end.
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

// Differs from enumToString for code 2 alone, where the slash is left out.
const char* enumToString2(Enum_System v) { return v == 2 ? "ZORVS" : enumToString(v); }

// The letters are not unique: 3 and 5 both give 'C', 1 and 17 both give 'B'. A system therefore
// cannot be recovered from its letter.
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
  // This table starts at code 0, so it has no null entry in front.
  static const char* const t[] = {"INDEXED", "RELATIVE", "SERIAL", "WORKSTOR",
                                  "REDEFREC", "HQUSEG", "SQLROW", "USERINTERFACE"};
  return pick(t, 8, v);
}

const char* enumToString(Enum_ProcOption v) {
  // Code 0 has no name; the null entry keeps the position equal to the code, so 2 finds "CLOSE". A
  // new option has to be added here, in enumToAbbrev and in both sizes.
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
  // Position 0 is filler that keeps code and position equal: 3 gives 'E', 9 gives 'U'. Codes
  // outside 1 to 9 get 'X'.
  static const char t[] = "XWGESJKPCU";
  return v >= 1 && v <= 9 ? t[v] : 'X';
}

const char* enumToString(Enum_DataType v) {
  static const char* const t[] = {"BIN", "CHA", "DBCS", "HEX", "MIX",
                                  "NUM", "NUMC", "PACK", "PACF"};
  return pick(t, 9, v);
}

char enumToChar(Enum_DataType v) {
  // One character per code from 0 to 8. Codes 5 and 6 share 'N', 7 and 8 share 'P'.
  static const char t[] = "BCDHMNNPP";
  return v <= 8 ? t[v] : 'U';
}

const char* enumToString(Enum_WypEattr v) {
  static const char* const t[] = {nullptr, "YES", "NO", "NCD"};
  return pick(t, 4, v);
}

namespace {
// One row per code of an option: its listing text and, where the option has
// one, the character the generated program keeps.
struct OptionCode {
  uint8_t code;
  const char* text;
  char character;
};

const OptionCode kCobolType[] = {{1, "QBX", 0}, {2, "MF", 0}};
// The characters do not follow the codes: 2 is kept as '1' and 4 as '2', so they cannot be
// computed from the code.
const OptionCode kWorkDB[] = {{1, "AUX", '3'}, {2, "HQU", '1'}, {3, "MAIN", '4'}, {4, "SQL", '2'}};
const OptionCode kInEdit[] = {{1, "ALL", 0}, {2, "INONLY", 0}};
const OptionCode kDataAddressing[] = {{24, "24", 0}, {31, "31", 0}};
const OptionCode kPrintDest[] = {{1, "QYWP", 0}, {2, "TERMID", 0}};
const OptionCode kMath[] = {{1, "COBOL", 0}, {2, "TVL", 0}};
// Linkage 3 has no character of its own: it shares the '0' of unknown codes.
const OptionCode kLinkage[] = {{1, nullptr, '4'}, {2, nullptr, '2'}, {4, nullptr, '3'}, {5, nullptr, '1'}};
const OptionCode kParmForm[] = {{1, nullptr, '4'}, {2, nullptr, '2'}, {3, nullptr, '1'}, {4, nullptr, '3'}};

template <size_t N>
const OptionCode* findCode(const OptionCode (&table)[N], uint8_t v) {
  // Rows are searched by code, not indexed, because codes can be far apart, such as 24 and 31. The
  // result points into a static table and stays valid.
  for (const OptionCode& row : table)
    if (row.code == v) return &row;
  return nullptr;
}
template <size_t N>
const char* codeText(const OptionCode (&table)[N], uint8_t v) {
  const OptionCode* row = findCode(table, v);
  // A row with a null text gives back null, not "UNKNOWN"; the linkage and parameter form tables,
  // which have such rows, are read through codeChar only.
  return row ? row->text : "UNKNOWN";
}
template <size_t N>
char codeChar(const OptionCode (&table)[N], uint8_t v, char otherwise) {
  const OptionCode* row = findCode(table, v);
  // `otherwise` applies when no row matches. A matching row without a character gives the zero
  // byte, so tables with 0 in that column serve codeText only.
  return row ? row->character : otherwise;
}
}  // namespace

const char* enumToString(Enum_CobolType v) { return codeText(kCobolType, v); }
const char* enumToString(Enum_WorkDB v) { return codeText(kWorkDB, v); }
char enumToChar(Enum_WorkDB v) { return codeChar(kWorkDB, v, ' '); }
const char* enumToString(Enum_InEdit v) { return codeText(kInEdit, v); }
const char* enumToString(Enum_DataAddressing v) { return codeText(kDataAddressing, v); }
const char* enumToString(Enum_PrintDest v) { return codeText(kPrintDest, v); }
const char* enumToString(Enum_Math v) { return codeText(kMath, v); }
char enumToChar(Enum_Linkage v) { return codeChar(kLinkage, v, '0'); }
char enumToChar(Enum_ParmForm v) { return codeChar(kParmForm, v, '0'); }

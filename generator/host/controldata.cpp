#include "esfhost.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <strings.h>
#include <set>
#include <sstream>
#include <string>

#include "gentypes.h"
#include "wnq40api.h"

namespace esfhost {

namespace {

// kName: a text that must be a member name (see isMemberName); kFileKind: a
// word that must be one of the file kinds below.
enum Kind { kWord, kText, kChar, kName, kFileKind, kCurrencySign };
// Why the programs cannot take `value` for the field, empty when they can;
// the field's name begins the text.
using ValueCheck = std::string (*)(const std::string& field, const std::string& value);
struct Field {
  const char* name;
  size_t offset;
  Kind kind;
  size_t longest = 0;  // a text's longest value (0: any length)
  ValueCheck check = nullptr;
  // An empty text leaves the field not given, so the run takes its default.
  bool emptyIsDefault = false;
};

std::string decimalPointFault(const std::string& field, const std::string& value);
std::string logIdFault(const std::string& field, const std::string& value);
std::string conversionTableFault(const std::string& field, const std::string& value);
// Names the generated members and the host's job steps carry.
constexpr size_t kMemberName = 8, kDataSetName = 44;
// The generation date the programs are stamped with.
constexpr size_t kStampLength = 8;

// The fields a control-data text may name, as the interface records lay them out.
const Field kControlFields[] = {
    {"useAnsiSql", offsetof(YrbControlData, useAnsiSql), kWord},
    {"userBindFileName", offsetof(YrbControlData, userBindFileName), kText},
    {"useTovaDbcs", offsetof(YrbControlData, useTovaDbcs), kWord},
    {"tovaEntries", offsetof(YrbControlData, tovaEntries), kWord},
    {"commentLvl", offsetof(YrbControlData, commentLvl), kWord},
    {"convTableName", offsetof(YrbControlData, convTableName), kText, 0, conversionTableFault, true},
    {"dataMode", offsetof(YrbControlData, dataMode), kWord},
    {"useDebugTrace", offsetof(YrbControlData, useDebugTrace), kWord},
    {"zorErrDest", offsetof(YrbControlData, zorErrDest), kText},
    {"noPrepLink", offsetof(YrbControlData, noPrepLink), kWord},
    {"useQuickway", offsetof(YrbControlData, useQuickway), kWord},
    {"useFold", offsetof(YrbControlData, useFold), kWord},
    {"genOut", offsetof(YrbControlData, genOut), kText},
    {"returnOption", offsetof(YrbControlData, returnOption), kWord},
    {"inputEdit", offsetof(YrbControlData, inputEdit), kWord},
    {"initAddWs", offsetof(YrbControlData, initAddWs), kWord},
    {"initRecd", offsetof(YrbControlData, initRecd), kWord},
    {"jobCardFileName", offsetof(YrbControlData, jobCardFileName), kText},
    {"jobName", offsetof(YrbControlData, jobName), kName, kMemberName},
    {"leftJustify", offsetof(YrbControlData, leftJustify), kWord},
    {"useLineTrace", offsetof(YrbControlData, useLineTrace), kWord},
    {"userLinkEditFileName", offsetof(YrbControlData, userLinkEditFileName), kText},
    {"zorLogID", offsetof(YrbControlData, zorLogID), kText, 0, logIdFault, true},
    {"useFFFF", offsetof(YrbControlData, useFFFF), kWord},
    {"math", offsetof(YrbControlData, math), kWord},
    {"WypEattr", offsetof(YrbControlData, WypEattr), kWord},
    {"useWypIgnore", offsetof(YrbControlData, useWypIgnore), kWord},
    {"useWypTest", offsetof(YrbControlData, useWypTest), kWord},
    {"genMspPlud", offsetof(YrbControlData, genMspPlud), kWord},
    {"genMspWyp", offsetof(YrbControlData, genMspWyp), kWord},
    {"genMspSeq", offsetof(YrbControlData, genMspSeq), kWord},
    {"nlsEnabled", offsetof(YrbControlData, nlsEnabled), kWord},
    {"useNullFill", offsetof(YrbControlData, useNullFill), kWord},
    {"useNumOverflow", offsetof(YrbControlData, useNumOverflow), kWord},
    {"genPrepJcl", offsetof(YrbControlData, genPrepJcl), kWord},
    {"printDest", offsetof(YrbControlData, printDest), kWord},
    {"userID", offsetof(YrbControlData, userID), kText, kMemberName},
    {"useZorRecovery", offsetof(YrbControlData, useZorRecovery), kWord},
    {"reservedWordFile", offsetof(YrbControlData, reservedWordFile), kText, 0, nullptr, true},
    {"returnTransID", offsetof(YrbControlData, returnTransID), kText, kMemberName},
    {"genExecJcl", offsetof(YrbControlData, genExecJcl), kWord},
    {"text164", offsetof(YrbControlData, text164), kText},
    {"useSetFull", offsetof(YrbControlData, useSetFull), kWord},
    {"spaSize", offsetof(YrbControlData, spaSize), kWord},
    {"useSpaAdf", offsetof(YrbControlData, useSpaAdf), kWord},
    {"spaPosition", offsetof(YrbControlData, spaPosition), kWord},
    {"sqlDbName", offsetof(YrbControlData, sqlDbName), kText},
    {"useSyncOnDXFR", offsetof(YrbControlData, useSyncOnDXFR), kWord},
    {"useSyncOnXFER", offsetof(YrbControlData, useSyncOnXFER), kWord},
    {"useSysCodes", offsetof(YrbControlData, useSysCodes), kWord},
    {"targSys", offsetof(YrbControlData, targSys), kWord},
    {"targetNLS", offsetof(YrbControlData, targetNLS), kWord},
    {"text208", offsetof(YrbControlData, text208), kText},
    {"applTransID", offsetof(YrbControlData, applTransID), kText, kMemberName},
    {"twaOffset", offsetof(YrbControlData, twaOffset), kWord},
    {"validateMix", offsetof(YrbControlData, validateMix), kWord},
    {"workDB", offsetof(YrbControlData, workDB), kWord},
    {"charSqlColumn", offsetof(YrbControlData, charSqlColumn), kChar},
    {"charSqlHostVar", offsetof(YrbControlData, charSqlHostVar), kChar},
    {"decimalPoint", offsetof(YrbControlData, decimalPoint), kChar, 0, decimalPointFault},
    {"thousandMark", offsetof(YrbControlData, thousandMark), kChar},
    {"reserved260", offsetof(YrbControlData, reserved260), kWord},
    {"currencySign", offsetof(YrbControlData, currencySign), kCurrencySign},
    {"genDate", offsetof(YrbControlData, genDate), kText, kStampLength},
    {"mbrName", offsetof(YrbControlData, mbrName), kName, kMemberName},
    {"genTime", offsetof(YrbControlData, genTime), kText},
    {"text280", offsetof(YrbControlData, text280), kText},
    {"language", offsetof(YrbControlData, language), kText},
    {"traceBit1", offsetof(YrbControlData, traceBit1), kWord},
    {"traceBit2", offsetof(YrbControlData, traceBit2), kWord},
    {"traceBit4", offsetof(YrbControlData, traceBit4), kWord},
    {"useSPOption", offsetof(YrbControlData, useSPOption), kWord},
    {"zeroOption", offsetof(YrbControlData, zeroOption), kWord},
    {"tranName", offsetof(YrbControlData, tranName), kText, kMemberName},
    {"midrangeDds", offsetof(YrbControlData, midrangeDds), kWord},
    {"changePosSign", offsetof(YrbControlData, changePosSign), kWord},
    {"cobolType", offsetof(YrbControlData, cobolType), kWord},
    {"templateDir", offsetof(YrbControlData, templateDir), kText},
    {"secondTransID", offsetof(YrbControlData, secondTransID), kText, kMemberName},
    {"cancelAfterDxfrCall", offsetof(YrbControlData, cancelAfterDxfrCall), kWord},
    {"dxfrDefaultNonTvl", offsetof(YrbControlData, dxfrDefaultNonTvl), kWord},
};
const Field kFileFields[] = {
    {"fileName", offsetof(YrbFileDescNode, fileName), kText, kMemberName},
    {"kind", offsetof(YrbFileDescNode, kind), kFileKind},
    {"pcbNumber", offsetof(YrbFileDescNode, pcbNumber), kWord},
    {"systemName", offsetof(YrbFileDescNode, systemName), kText, kDataSetName},
    {"text1", offsetof(YrbFileDescNode, text1), kText},
    {"duplicates", offsetof(YrbFileDescNode, duplicates), kWord},
    {"number1", offsetof(YrbFileDescNode, number1), kWord},
    {"text3", offsetof(YrbFileDescNode, text3), kText},
    {"text4", offsetof(YrbFileDescNode, text4), kText},
    {"text2", offsetof(YrbFileDescNode, text2), kText},
    {"number2", offsetof(YrbFileDescNode, number2), kWord},
};
const Field kCallLinkFields[] = {
    {"callName", offsetof(YrbCallLinkNode, callName), kText, kMemberName},
    {"convTableName", offsetof(YrbCallLinkNode, convTableName), kText},
    {"linkage", offsetof(YrbCallLinkNode, linkage), kWord},
    {"location", offsetof(YrbCallLinkNode, location), kWord},
    {"parmForm", offsetof(YrbCallLinkNode, parmForm), kWord},
    {"serverId", offsetof(YrbCallLinkNode, serverId), kText},
    {"locationName", offsetof(YrbCallLinkNode, locationName), kText},
    {"luwControl", offsetof(YrbCallLinkNode, luwControl), kWord},
    {"remAppType", offsetof(YrbCallLinkNode, remAppType), kWord},
};
const Field kWypDeviceFields[] = {
    {"eattr", offsetof(YrbWypDeviceNode, eattr), kWord},
    {"device", offsetof(YrbWypDeviceNode, device), kWord},
    {"options", offsetof(YrbWypDeviceNode, options), kText},
};

enum Chain { kTop, kSymParms, kFiles, kCallLinks, kWypDevices };
struct ChainTable {
  const Field* fields;
  size_t count;
};
const ChainTable kChains[] = {
    {kControlFields, std::size(kControlFields)},
    {nullptr, 0},
    {kFileFields, std::size(kFileFields)},
    {kCallLinkFields, std::size(kCallLinkFields)},
    {kWypDeviceFields, std::size(kWypDeviceFields)},
};

// The kinds of file a program reads and writes, each with the routines of its
// own; a program of any other kind names a file block and status the writers
// of no kind declare.
struct FileKind {
  int32_t kind;
  const char* what;
};
constexpr FileKind kFileKinds[] = {
    {1, "transient data queue"},
    {3, "indexed, relative or entry-sequenced file"},
    {8, "single-segment message queue"},
    {9, "multiple-segment message queue"},
    {10, "sequential file"},
    {11, "sequential database file"},
    {12, "dynamically allocated file"},
    {13, "sequential file through the run-time services"},
    {14, "spool file"},
    {15, "auxiliary temporary-storage queue"},
    {16, "main temporary-storage queue"},
    {17, "keyed file through the run-time services"},
};

// The generator reads a file node's kind from the word's low byte.
bool isFileKind(int32_t word) {
  const int32_t kind = static_cast<int32_t>(static_cast<uint32_t>(word) & 0xFF);
  for (const FileKind& k : kFileKinds)
    if (k.kind == kind) return true;
  return false;
}

// "a file is of kind 1 (transient data queue), 3 (...), ... or 17 (...)".
std::string fileKindsText() {
  std::string text = "a file is of kind ";
  for (size_t i = 0; i < std::size(kFileKinds); ++i) {
    if (i > 0) text += i + 1 == std::size(kFileKinds) ? " or " : ", ";
    text += std::to_string(kFileKinds[i].kind) + " (" + kFileKinds[i].what + ")";
  }
  return text;
}

std::string trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// A word in decimal (with a sign) or 0x hexadecimal, within 32 bits.
bool parseWord(const std::string& text, int32_t& out) {
  if (text.empty()) return false;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  size_t used = 0;
  long long v = 0;
  try {
    v = std::stoll(hex ? text.substr(2) : text, &used, hex ? 16 : 10);
  } catch (...) {
    return false;
  }
  if (used != (hex ? text.size() - 2 : text.size())) return false;
  if (v < INT32_MIN || v > (hex ? static_cast<long long>(UINT32_MAX) : INT32_MAX)) return false;
  out = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

// The bytes of the UTF-8 character `text` begins with; 1 when it begins with
// no such character of more than one byte.
size_t utf8Length(const std::string& text) {
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  const size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 1;
  if (n == 1 || text.size() < n) return 1;
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  return n;
}

// Why the programs cannot take the sign `value` as their currency sign,
// empty when they can. The generator takes the sign's first character (the
// M of a sign that begins with DM) as one byte of the program's code set;
// COBOL refuses a sign that its pictures or its punctuation use, and the
// programs declare double-byte items with the picture character G.
std::string currencySignFault(const std::string& value) {
  if (value.empty() || value.starts_with("DM")) return "";
  static const char kNoSign[] = "0123456789abcdefghijklmnopqrstuvwxyz ABCDEGNPRSVXZ*+-/,.;()='\"";
  const std::string shown = "currencySign \"" + value + "\"";
  if (const size_t n = utf8Length(value); n > 1)
    return shown + " begins with a character of " + std::to_string(n) +
           " bytes; a currency sign is one character of the programs' single-byte code set";
  if (std::memchr(kNoSign, value[0], sizeof kNoSign - 1) == nullptr) return "";
  return shown + " begins with \"" + value.substr(0, 1) + "\"" +
         ", which COBOL takes as no currency sign: not a digit, a lower-case letter, a blank, A, B, C, D, E, G, N, P, "
         "R, S, V, X, Z, nor one of * + - / , . ; ( ) = ' \"";
}

// The programs declare DECIMAL-POINT IS COMMA for a decimal comma and write
// their pictures and literals with "." and "," either way: no other
// character is a decimal point COBOL takes.
std::string decimalPointFault(const std::string& field, const std::string& value) {
  if (value == "." || value == ",") return "";
  return field + " \"" + value + "\" is neither \".\" nor \",\": the programs write their numbers with a decimal point "
         "or a decimal comma";
}

// The log id is the value of a one-byte item, written as a hexadecimal literal.
std::string logIdFault(const std::string& field, const std::string& value) {
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
  if (value.size() == 2 && hex(value[0]) && hex(value[1])) return "";
  return field + " \"" + value + "\" is not two hexadecimal digits: the log id is one byte, such as 5F";
}

// The conversion descriptor holds a table name of 11 characters. The
// generator converts the programs' texts with the table as it writes them,
// so the table is tried here, through the conversion service that will use
// it: the default "*", one of its special names, a table file NAME.CTB along
// its search path or a conversion module of that name.
constexpr size_t kConversionTableLongest = sizeof(CmConvDesc::tableName) - 1;

std::string conversionTableFault(const std::string& field, const std::string& value) {
  const std::string shown = field + " \"" + value + "\"";
  if (value.size() > kConversionTableLongest)
    return shown + " is longer than " + std::to_string(kConversionTableLongest) + " characters";
  // Only a name reaches the service's look-up: never a path, nor a name it
  // would load any module by.
  const bool isDefault = value[0] == '*' || value.starts_with("'*'");
  if (!isDefault)
    for (char c : value)
      if (!std::isalnum(static_cast<unsigned char>(c)) &&
          std::memchr(kNationalCharacters, c, kNameNationalCharacters) == nullptr)
        return shown + " is not the name of a conversion table (letters, digits and " +
               std::string(kNationalCharacters, kNameNationalCharacters) + ")";
  CmConvDesc desc{};
  std::memcpy(desc.eyeCatcher, "CVOD", 4);
  desc.version = 1;
  desc.direction = 1;
  std::memcpy(desc.tableName, value.data(), value.size());
  // One character item: a header, its length, its type, its length again, the end.
  unsigned char parm[9] = {kOpHeader, 1, 0, 0, 0, kItemCha, 1, 0, kOpEnd};
  char probe = ' ';
  Cmcomp comp{};
  if (CMCONV(nullptr, &desc, &probe, parm, &comp) == 0) return "";
  return shown + " names no conversion table: neither a table file " + value + ".CTB along the search path nor a "
         "conversion module " + value + " (\"*\" is the default table)";
}

bool isNameCharacter(char c, bool first) {
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  const bool digit = c >= '0' && c <= '9';
  // memchr, not strchr: a NUL is no national character.
  const bool national = std::memchr(kNationalCharacters, c, kNameNationalCharacters) != nullptr;
  return letter || national || (digit && !first);
}

}  // namespace

bool isMemberName(const std::string& name, size_t longest) {
  if (name.empty() || name.size() > longest) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (!isNameCharacter(name[i], i == 0)) return false;
  return true;
}

std::string targetEnvironment(int target) {
  if (target < 0 || target > 255) return "";
  const std::string env = enumToString2(static_cast<Enum_System>(target));
  return env == "UNKNOWN" ? "" : env;
}

int targetNumber(const std::string& text) {
  if (!text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos) {
    const int target = std::stoi(text);
    return targetEnvironment(target).empty() ? -1 : target;
  }
  // A class name: the lowest target of that class.
  for (int target = 0; target <= 255 && !text.empty(); ++target) {
    const std::string env = targetEnvironment(target);
    if (!env.empty() && strcasecmp(env.c_str(), text.c_str()) == 0) return target;
  }
  return -1;
}

// The national language the shipped message-format description and the
// default message and comment files (language E) are written for.
constexpr int32_t kDefaultTargetNls = 3;  // ENU

// Offsets in the code-page record: the double-byte blank (2 bytes) and the
// three characters generated names must not hold.
constexpr size_t kCodePageDbcsBlank = 8;
constexpr size_t kCodePageNameCharacters = 70;

ControlData::ControlData() {
  std::memset(static_cast<void*>(&data_), 0, sizeof data_);
  // Without a national language the programs would declare one of 3
  // characters as "UNKNOWN", which cobc warns of in every program.
  data_.targetNLS = kDefaultTargetNls;
  // The workstation's code-page record: a single-byte page (no lead-byte
  // ranges), its double-byte blank two blanks, and the national characters
  // "#", "@" and "$", which the import and the control data take in names but
  // no COBOL word holds, so the generator replaces them in the names it
  // derives from parts. Its caret and not-sign are left 0: the statement and
  // SQL scanners then use their own operator characters.
  codePage_[kCodePageDbcsBlank] = ' ';
  codePage_[kCodePageDbcsBlank + 1] = ' ';
  codePage_[kCodePageNameCharacters] = '#';
  codePage_[kCodePageNameCharacters + 1] = '@';
  codePage_[kCodePageNameCharacters + 2] = '$';
  data_.nlsSettings = codePage_;
}

const char* ControlData::keep(const std::string& text) { return texts_.emplace_back(text).c_str(); }

std::string ControlData::setIn(void* record, int chain, const std::string& field, const std::string& value) {
  const ChainTable& t = kChains[chain];
  for (size_t i = 0; i < t.count; ++i) {
    const Field& f = t.fields[i];
    if (field != f.name) continue;
    char* at = static_cast<char*>(record) + f.offset;
    switch (f.kind) {
      case kWord:
      case kFileKind: {
        int32_t v = 0;
        if (!parseWord(value, v)) return "\"" + value + "\" is not a word for " + field;
        if (f.kind == kFileKind && !isFileKind(v)) return field + " " + value + " is no file kind: " + fileKindsText();
        std::memcpy(at, &v, sizeof v);
        return "";
      }
      case kText:
      case kName:
      case kCurrencySign: {
        if (value.empty() && f.emptyIsDefault) {
          std::memset(at, 0, sizeof(const char*));
          return "";
        }
        if (f.check)
          if (const std::string fault = f.check(field, value); !fault.empty()) return fault;
        if (f.kind == kCurrencySign)
          if (const std::string fault = currencySignFault(value); !fault.empty()) return fault;
        if (f.longest != 0 && value.size() > f.longest)
          return field + " \"" + value + "\" is longer than " + std::to_string(f.longest) + " characters";
        // The generator makes member, file and job names of these, which
        // the host takes only in this form; a "/" or a blank there would
        // also reach outside the output folder or break a job card.
        if (f.kind == kName && !isMemberName(value, f.longest))
          return field + " \"" + value + "\" is not a member name (1 to " + std::to_string(f.longest) +
                 " letters, digits and " + std::string(kNationalCharacters, kNameNationalCharacters) +
                 ", not a digit first)";
        const char* p = keep(value);
        std::memcpy(at, &p, sizeof p);
        return "";
      }
      case kChar:
        if (value.size() != 1) return field + " takes one character";
        if (f.check)
          if (const std::string fault = f.check(field, value); !fault.empty()) return fault;
        *at = value[0];
        return "";
    }
  }
  return "no field " + field;
}

std::string ControlData::set(const std::string& field, const std::string& value) {
  return setIn(&data_, kTop, field, value);
}

void ControlData::setSymParm(const std::string& name, const std::string& value) {
  for (YrbSymParmNode& n : symParms_)
    if (name == n.name) {
      n.value = keep(value);
      return;
    }
  symParms_.push_back(YrbSymParmNode{keep(name), keep(value), nullptr});
  relink();
}

const char* ControlData::symParm(const std::string& name) const {
  for (const YrbSymParmNode& n : symParms_)
    if (name == n.name) return n.value;
  return nullptr;
}

YrbFileDescNode& ControlData::addFile(const std::string& fileName, int32_t kind) {
  YrbFileDescNode& f = files_.emplace_back();
  std::memset(static_cast<void*>(&f), 0, sizeof f);
  f.fileName = keep(fileName);
  f.systemName = f.fileName;
  f.kind = kind;
  relink();
  return f;
}

std::string copyName(const std::string& name, int copy, size_t maxLength) {
  const std::string suffix = "X" + std::to_string(copy);
  const size_t kept = suffix.size() < maxLength ? maxLength - suffix.size() : 0;
  return name.substr(0, kept) + suffix;
}

std::string ControlData::copyFiles(int copies) {
  const size_t originals = files_.size();
  std::set<std::string> names;
  for (size_t i = 0; i < originals; ++i) names.insert(files_[i].fileName ? files_[i].fileName : "");
  for (int copy = 2; copy <= copies; ++copy)
    for (size_t i = 0; i < originals; ++i) {
      const YrbFileDescNode original = files_[i];
      const std::string source = original.fileName ? original.fileName : "";
      const std::string copied = copyName(source, copy, kFileNameLength);
      // Cut short, two names can meet: the copies would share one file.
      if (!names.insert(copied).second)
        return "copy " + std::to_string(copy) + " of file " + source + " would be named " + copied + " as another file";
      YrbFileDescNode& f = addFile(copied, original.kind);
      const char* name = f.fileName;
      YrbFileDescNode* next = f.next;
      f = original;
      f.fileName = f.systemName = name;
      f.next = next;
    }
  return std::string();
}

YrbCallLinkNode& ControlData::addCallLink(const std::string& callName) {
  YrbCallLinkNode& c = callLinks_.emplace_back();
  std::memset(static_cast<void*>(&c), 0, sizeof c);
  c.callName = keep(callName);
  relink();
  return c;
}

YrbWypDeviceNode& ControlData::addWypDevice(int32_t device, int32_t eattr, const std::string& options) {
  YrbWypDeviceNode& d = wypDevices_.emplace_back(YrbWypDeviceNode{eattr, device, keep(options), nullptr});
  relink();
  return d;
}

void ControlData::relink() {
  for (size_t i = 0; i < symParms_.size(); ++i) symParms_[i].next = i + 1 < symParms_.size() ? &symParms_[i + 1] : nullptr;
  for (size_t i = 0; i < files_.size(); ++i) files_[i].next = i + 1 < files_.size() ? &files_[i + 1] : nullptr;
  for (size_t i = 0; i < callLinks_.size(); ++i)
    callLinks_[i].next = i + 1 < callLinks_.size() ? &callLinks_[i + 1] : nullptr;
  data_.symParms = symParms_.empty() ? nullptr : &symParms_.front();
  data_.fileDescriptions = files_.empty() ? nullptr : &files_.front();
  data_.callLinks = callLinks_.empty() ? nullptr : &callLinks_.front();
  for (size_t i = 0; i < wypDevices_.size(); ++i)
    wypDevices_[i].next = i + 1 < wypDevices_.size() ? &wypDevices_[i + 1] : nullptr;
  data_.wypDevices = wypDevices_.empty() ? nullptr : &wypDevices_.front();
}

void ControlData::setTarget(int target) {
  data_.targSys = target;
  setSymParm("QYWENV", targetEnvironment(target));
}

std::string ControlData::checkTarget() const {
  const std::string want = targetEnvironment(data_.targSys);
  if (want.empty()) return "targSys " + std::to_string(data_.targSys) + " names no target";
  const char* env = symParm("QYWENV");
  if (!env) return "no QYWENV for target " + std::to_string(data_.targSys) + " (" + want + ")";
  if (want != env) return "QYWENV " + std::string(env) + " is not " + want + ", the class of target " +
                          std::to_string(data_.targSys);
  return "";
}

std::string ControlData::parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  Chain chain = kTop;
  void* entry = nullptr;  // the chain entry being filled
  auto fail = [&number](const std::string& what) { return "line " + std::to_string(number) + ": " + what; };
  // The file entry being read, its line and whether it gave its kind: an
  // entry without one describes a file of no kind.
  YrbFileDescNode* file = nullptr;
  int fileLine = 0;
  bool fileKindGiven = false;
  auto fileWithoutKind = [&]() -> std::string {
    if (!file || fileKindGiven) return "";
    return "line " + std::to_string(fileLine) + ": file " + std::string(file->fileName ? file->fileName : "") +
           " gives no kind: " + fileKindsText();
  };
  while (std::getline(in, line)) {
    ++number;
    const std::string body = trim(line);
    if (body.empty() || body[0] == '#') continue;
    const bool indented = line[0] == ' ' || line[0] == '\t';
    if (!indented || (chain == kFiles && body[0] == '-')) {
      if (const std::string error = fileWithoutKind(); !error.empty()) return error;
      file = nullptr;
    }
    if (!indented) {
      entry = nullptr;
      if (body == "symParms") { chain = kSymParms; continue; }
      if (body == "fileDescriptions") { chain = kFiles; continue; }
      if (body == "callLinks") { chain = kCallLinks; continue; }
      if (body == "wypDevices") { chain = kWypDevices; continue; }
      chain = kTop;
    } else if (chain == kTop) {
      return fail("an indented line outside a chain");
    }
    std::string rest = body;
    if (chain == kFiles || chain == kCallLinks || chain == kWypDevices) {
      if (rest[0] == '-') {
        rest = trim(rest.substr(1));
        entry = chain == kFiles       ? static_cast<void*>(&addFile("", 0))
                : chain == kCallLinks ? static_cast<void*>(&addCallLink(""))
                                      : static_cast<void*>(&addWypDevice(0, 0, ""));
        if (chain == kFiles) {
          file = static_cast<YrbFileDescNode*>(entry);
          file->systemName = nullptr;
          fileLine = number;
          fileKindGiven = false;
        }
        if (rest.empty()) continue;
      } else if (!entry) {
        return fail("a chain entry begins with \"-\"");
      }
    }
    const size_t eq = rest.find('=');
    if (eq == std::string::npos) return fail("\"" + rest + "\" is not \"field = value\"");
    const std::string field = trim(rest.substr(0, eq)), value = trim(rest.substr(eq + 1));
    if (field.empty()) return fail("a value without a field");
    std::string error;
    if (chain == kSymParms)
      setSymParm(field, value);
    else if (chain == kTop)
      error = set(field, value);
    else
      error = setIn(entry, chain, field, value);
    if (!error.empty()) return fail(error);
    if (chain == kFiles && field == "kind") fileKindGiven = true;
  }
  if (const std::string error = fileWithoutKind(); !error.empty()) return error;
  // A file entry that named no system name answers with its file name.
  for (YrbFileDescNode& f : files_)
    if (!f.systemName) f.systemName = f.fileName;
  return "";
}

std::string ControlData::load(const std::string& path) {
  std::string text;
  const InputRead read = readInputFile(path, kControlBounds, text);
  if (!read.ok()) return read.describe("the control data", path, kControlBounds);
  return parse(text);
}

}  // namespace esfhost

// File-map data descriptions: the compiled forms of a map's two ADL layouts are
// kept current beside their sources, the record lengths and key positions are
// read from them, and the map's conversion plan space is rebuilt whenever one
// of its inputs is newer.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bytes.h"
#include "ktwext_internal.h"
#include "module_loader.h"
#include "qhvddc.h"

namespace ktwext {
namespace {

constexpr uint16_t kMsgOpenFile = 13;
constexpr uint16_t kMsgReadFile = 15;
constexpr uint16_t kMsgCannotDelete = 18;
constexpr uint16_t kMsgParsed = 91;
constexpr uint16_t kMsgPlanBuilt = 92;
constexpr uint16_t kMsgParseFailed = 99;
constexpr uint16_t kMsgBuildFailed = 100;
constexpr uint16_t kMsgKeyNotFound = 102;
constexpr uint16_t kMsgUtilityFailed = 107;
constexpr uint16_t kMsgBadDeclareSpace = 108;
constexpr uint16_t kMsgNoDefaultDeclare = 115;
constexpr uint16_t kMsgNoDefaultPlan = 116;
constexpr uint16_t kMsgNoDefaultKeyPlan = 117;
constexpr uint16_t kMsgNoListing = 136;

constexpr uint32_t kFirstSpaceBytes = 10000;
constexpr uint32_t kFirstPlanBytes = 64000;
// One first attempt and at most two more with larger buffers, in InvokeParser and in InvokeCPB.
constexpr int kTries = 3;

// Condition token fields.
constexpr size_t kTokSeverity = 0, kTokNumber = 2, kTokFlags = 4, kTokFacility = 8, kTokInfo = 11;
// ADL communication area fields (text fields: u16 length and up to 255 bytes).
constexpr size_t kCaLength = 0, kCaException = 4, kCaSeverity = 8, kCaPlan = 10,
                 kCaStatement = 267, kCaInputError = 271, kCaSource = 528, kCaTarget = 785;
// A text field spans 257 bytes, 2 for the length and 255 for the text: the one at 10 ends where
// the statement number at 267 begins, and 528 + 257 gives 785. areaText stays within this room
// whatever length is stored.
constexpr size_t kCaTextRoom = 255;

constexpr const char* kDefaultDeclare = "ktwdclsp.dcl";
constexpr const char* kDefaultPlan = "ktwplnsp.pln";
constexpr const char* kDefaultKeyPlan = "ktwkeysp.pln";

uint16_t noStorage() {
  sKTWErrorMessage = kMsgNoStorage;
  KTWMsg(&ktwMsg, kMsgNoStorage, KTW_MSG_SEVERE, "Error allocating storage.\n");
  return kFailure;
}

uint16_t number(const uint8_t* token) { return bytes::rd16(token + kTokNumber); }

// The suffixes passed here are not empty, so an empty result means that ReplaceSuffix returned
// null; InvokeParser and GetDclPln report it as a lack of storage.
std::string fileOf(const char* adl, const char* suffix) {
  char* name = ReplaceSuffix(adl, ".adl", suffix);
  std::string s = name != nullptr ? name : std::string();
  std::free(name);
  return s;
}

// Modification time of a file; 0 when it does not exist.
bool timeOf(const char* name, struct timespec* when, bool* exists) {
  struct stat st {};
  *when = timespec{};
  uint16_t rc = GetStats(name, -1, &st);
  *exists = rc == kOk;
  if (rc == kOk) *when = st.st_mtim;
  return rc == kOk || rc == kNotFound;
}

// Equal times are not older, so a compiled file with the same time as its source counts as
// current. With equal seconds the nanoseconds decide: 100 s + 5 ns is older than 100 s + 9 ns.
bool older(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// A text field of the communication area, cut at its stored length.
std::string areaText(const uint8_t* area, size_t at) {
  size_t n = std::min<size_t>(bytes::rd16(area + at), kCaTextRoom);
  return std::string(reinterpret_cast<const char*>(area + at + 2), n);
}

// A loaded space: freed on every way out.
struct Space {
  unsigned char* data = nullptr;
  uint32_t length = 0;
  Space() = default;
  Space(const Space&) = delete;
  Space& operator=(const Space&) = delete;
  ~Space() { std::free(data); }
  // Takes over a malloc block and frees the one held before; a null argument just empties the
  // space. To hand the block on, copy data out and then set it to null, or the destructor frees it
  // under its new owner. length is not touched.
  void take(unsigned char* d) {
    std::free(data);
    data = d;
  }
  // The space's own length word must lie inside what was loaded.
  bool usable() const { return data != nullptr && length >= 4 && bytes::rd32(data) <= length && bytes::rd32(data) >= 4; }
};

// A stored space whose length word claims more than the file holds.
uint16_t damaged(const char* name) {
  KTWMsg(&ktwMsg, kMsgReadFile, KTW_MSG_ERROR, "Error reading file %s.\n", name);
  return kError;
}

uint16_t loadSpace(const char* name, Space& space) {
  unsigned char* block = nullptr;
  uint16_t rc = UnLoadFile(name, &block, &space.length);
  space.take(block);
  return rc;
}

// The first folder of the executable search path that holds `file`.
std::string findDefault(const char* file) {
  // Two folders come before the PATH entries, and empty entries are passed over: "/a::/b" adds
  // "/a" and "/b". The result is the full name of the file, or an empty string when no folder has
  // a readable one.
  std::vector<std::string> folders = {platform::folderOf(nullptr), "."};
  if (const char* path = std::getenv("PATH")) {
    std::string all = path;
    for (size_t start = 0; start <= all.size();) {
      size_t end = all.find(':', start);
      if (end == std::string::npos) end = all.size();
      if (end > start) folders.push_back(all.substr(start, end - start));
      start = end + 1;
    }
  }
  for (const std::string& f : folders) {
    if (f.empty()) continue;
    std::string candidate = folderFile(f.c_str(), file);
    if (::access(candidate.c_str(), R_OK) == 0) return candidate;
  }
  return std::string();
}

}  // namespace
}  // namespace ktwext

using namespace ktwext;

// The suffix is replaced only when something stands before it: "cust.adl" with ".dcl" keeps 4
// characters and gives "cust.dcl". Otherwise the new one is appended, so "cust.txt" gives
// "cust.txt.dcl" and a bare ".adl" gives ".adl.dcl". The caller frees the result.
extern "C" char* ReplaceSuffix(const char* name, const char* oldSuffix, const char* newSuffix) {
  if (name == nullptr || oldSuffix == nullptr || newSuffix == nullptr) return nullptr;
  size_t n = std::strlen(name), o = std::strlen(oldSuffix);
  size_t keep = n > o && std::strcmp(name + n - o, oldSuffix) == 0 ? n - o : n;
  size_t add = std::strlen(newSuffix);
  auto* out = static_cast<char*>(std::malloc(keep + add + 1));
  if (out == nullptr) return nullptr;
  std::memcpy(out, name, keep);
  std::memcpy(out + keep, newSuffix, add + 1);
  return out;
}

extern "C" void PrintParseErrMsg(const uint8_t* token, const char* adlFile, const char* listFile) {
  // One byte packs three values: the low 2 bits are the case, the next 3 the severity, the top 3
  // the control. 0x59 prints as case 1, severity 6 and control 2.
  uint8_t flags = token[kTokFlags];
  KTWMsg(&ktwMsg, kMsgParseFailed, KTW_MSG_ERROR,
         "DD&C Parser error for file %s.\n Refer to DD&C list file %s for more information.\n"
         "The DD&C Condition Token has the following contents:\n\tMessage Severity:  %d\n"
         "\tMessage Number: %d\n\tService Condition Case %d\n\tCondition Severity     %d\n"
         "\tControl                %d\n\tFacility ID            %c%c%c\n"
         "\tInstance Specific      %d\n\n",
         adlFile, listFile, bytes::rd16(token + kTokSeverity), number(token), flags & 3,
         (flags >> 2) & 7, flags >> 5, token[kTokFacility], token[kTokFacility + 1],
         token[kTokFacility + 2], static_cast<int>(bytes::rd32(token + kTokInfo)));
}

// The strings made by areaText live until KTWMsg returns, so their c_str pointers stay valid
// during the call.
extern "C" void PrintCPBErrMsg(const uint8_t* token, const uint8_t* area) {
  uint8_t flags = token[kTokFlags];
  KTWMsg(&ktwMsg, kMsgBuildFailed, KTW_MSG_ERROR,
         "DD&C Conversion Plan Builder error.\n The DD&C Condition Token has the following "
         "contents:\n\tMessage Severity:  %d\n\tMessage Number: %d\n\tService Condition Case %d\n"
         "\tCondition Severity     %d\n\tControl                %d\n\tFacility ID            %c%c%c\n"
         "\tADL Communication Area:\n\tLength                 %u\n\tException Identifier   %u\n"
         "\tSeverity Code          %u\n\tPlan Identifier        %s\n\tPlan Statement         %u\n"
         "\tInput Error Date       %s\n\tSource Field Identifier %s\n"
         "\tTarget Field Identifier %s\n\n",
         bytes::rd16(token + kTokSeverity), number(token), flags & 3, (flags >> 2) & 7, flags >> 5,
         token[kTokFacility], token[kTokFacility + 1], token[kTokFacility + 2],
         bytes::rd32(area + kCaLength), bytes::rd32(area + kCaException),
         bytes::rd16(area + kCaSeverity), areaText(area, kCaPlan).c_str(),
         bytes::rd32(area + kCaStatement), areaText(area, kCaInputError).c_str(),
         areaText(area, kCaSource).c_str(), areaText(area, kCaTarget).c_str());
}

// On kOk the caller owns both buffers and frees them with std::free; on failure both pointers are
// null. Each attempt compiles from the start into new zeroed buffers. After a failed compile the
// token's message number decides between kError and kNotFound, and running out of attempts gives
// kNotFound.
extern "C" uint16_t InvokeParser(const char* adlFile, unsigned char** declare, unsigned char** plan) {
  *declare = *plan = nullptr;
  // The list file goes beside its source only when the source is a regular
  // file: the folder of a device, a pipe or a missing file is no place for it.
  std::string list;
  struct stat source {};
  if (::stat(adlFile, &source) == 0 && S_ISREG(source.st_mode)) {
    list = fileOf(adlFile, ".lst");
    if (list.empty()) return noStorage();
  } else {
    KTWMsg(&ktwMsg, kMsgNoListing, KTW_MSG_WARNING,
           "No DD&C list file is written for %s: it is not a regular file.\n", adlFile);
    // What exists but is no regular file is not read either: a device could
    // be read for ever, a pipe would wait for its writer.
    if (::stat(adlFile, &source) == 0) {
      KTWMsg(&ktwMsg, kMsgReadFile, KTW_MSG_ERROR, "Error reading file %s: it is not a regular file.\n", adlFile);
      return kError;
    }
  }
  const char* shownList = list.empty() ? "(none)" : list.c_str();
  uint32_t declareBytes = kFirstSpaceBytes, planBytes = kFirstSpaceBytes;
  uint8_t token[FMT_CTOK_SIZE] = {};
  // The compiler reads its source through the shared scanner stream: whatever
  // stream a caller is reading stays its own.
  FILE* callerStream = yyin;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    Space d, p;
    d.take(static_cast<unsigned char*>(std::calloc(declareBytes, 1)));
    p.take(static_cast<unsigned char*>(std::calloc(planBytes, 1)));
    if (d.data == nullptr || p.data == nullptr) {
      yyin = callerStream;
      return noStorage();
    }
    std::memset(token, 0, sizeof token);
    FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(std::strlen(adlFile)), adlFile,
           nullptr, 8, "AUTOSKIP", 0, "", static_cast<int32_t>(list.size()), list.c_str(),
           static_cast<int32_t>(declareBytes), d.data, nullptr, nullptr,
           static_cast<int32_t>(planBytes), p.data, token);
    yyin = callerStream;
    uint16_t code = number(token);
    if (code == 0) {
      *declare = d.data;
      *plan = p.data;
      d.data = p.data = nullptr;
      KTWMsg(&ktwMsg, kMsgParsed, KTW_MSG_INFO, "DD&C parse successful for file %s.\n", adlFile);
      return kOk;
    }
    if (code < 5 || code > 7) {
      PrintParseErrMsg(token, adlFile, shownList);
      return code == 9 || code == 11 || code == 13 || code == 14 ? kError : kNotFound;
    }
    // A buffer too small holds the size it needs in its first word.
    if (code == 5 || code == 7) declareBytes = std::max(bytes::rd32(d.data), declareBytes + 1);
    if (code == 6 || code == 7) planBytes = std::max(bytes::rd32(p.data), planBytes + 1);
  }
  PrintParseErrMsg(token, adlFile, shownList);
  return kNotFound;
}

// Returns the two compiled spaces of one layout, from its .dcl and .pln files when these are
// current, else by compiling the source and storing the result. A layout need not have a plan:
// plan is then null although the result is kOk. The caller frees both with std::free.
// declareStatus describes the .dcl file, not the source.
extern "C" uint16_t GetDclPln(const char* adlFile, unsigned char** declare, unsigned char** plan,
                              struct stat* declareStatus) {
  *declare = *plan = nullptr;
  std::string dclName = fileOf(adlFile, ".dcl"), plnName = fileOf(adlFile, ".pln");
  if (dclName.empty() || plnName.empty()) return noStorage();
  *declareStatus = {};
  uint16_t rc = GetStats(dclName.c_str(), -1, declareStatus);
  if (rc != kOk && rc != kNotFound) return rc;
  bool haveDeclare = rc == kOk;
  struct stat adl {};
  rc = GetStats(adlFile, -1, &adl);
  if (rc == kNotFound) {
    KTWMsg(&ktwMsg, kMsgOpenFile, KTW_MSG_ERROR, "Error opening file %s.\n", adlFile);
    return kError;
  }
  if (rc != kOk) return rc;
  // Only the .dcl time is compared with the source. A .pln that exists is taken to belong to it,
  // which is why a compile that yields no plan deletes the old .pln below.
  if (haveDeclare && !older(declareStatus->st_mtim, adl.st_mtim)) {
    Space d;
    if ((rc = loadSpace(dclName.c_str(), d)) != kOk) return rc;
    // Later readers go by the length word, so it may not exceed what was loaded: a file of 800
    // bytes whose word says 900 is refused.
    if (!d.usable()) return damaged(dclName.c_str());
    if (::access(plnName.c_str(), F_OK) == 0) {
      Space p;
      if ((rc = loadSpace(plnName.c_str(), p)) != kOk) return rc;
      if (!p.usable()) return damaged(plnName.c_str());
      *plan = p.data;
      p.data = nullptr;
    }
    *declare = d.data;
    d.data = nullptr;
    return kOk;
  }
  unsigned char* d = nullptr;
  unsigned char* p = nullptr;
  if ((rc = InvokeParser(adlFile, &d, &p)) != kOk) return rc;
  Space dOwned, pOwned;
  dOwned.take(d);
  pOwned.take(p);
  if ((rc = LoadFile(dclName.c_str(), d, bytes::rd32(d))) != kOk) return rc;
  if (bytes::rd32(p) != 0) {
    if ((rc = LoadFile(plnName.c_str(), p, bytes::rd32(p))) != kOk) return rc;
  } else {
    // This frees the buffer, so p is dead from here and the caller gets a null plan. A .pln from
    // an earlier compile has to go too, or the next call would load it with the new .dcl; ENOENT
    // means there was none.
    pOwned.take(nullptr);
    if (::unlink(plnName.c_str()) != 0 && errno != ENOENT) {
      KTWMsg(&ktwMsg, kMsgCannotDelete, KTW_MSG_ERROR, "Unable to delete file %s.\n", plnName.c_str());
      return kError;
    }
  }
  // Taken again because LoadFile has just changed the .dcl time, and InvokeDDC compares the
  // conversion plan with the new one.
  if ((rc = GetStats(dclName.c_str(), -1, declareStatus)) != kOk) return rc == kNotFound ? kError : rc;
  *declare = dOwned.data;
  *plan = pOwned.data;
  dOwned.data = pOwned.data = nullptr;
  return kOk;
}

extern "C" uint16_t InvokeFMTQDCL(const unsigned char* declare, uint32_t* recordLength) {
  uint8_t answer[9] = {}, token[FMT_CTOK_SIZE] = {};
  FMTQDCL(declare, nullptr, answer, token);
  uint16_t code = number(token);
  if (code == 2) {
    KTWMsg(&ktwMsg, kMsgBadDeclareSpace, KTW_MSG_ERROR, "A data conversion declare space is invalid.n");
    return kError;
  }
  if (code != 0) {
    KTWMsg(&ktwMsg, kMsgUtilityFailed, KTW_MSG_ERROR, "DD&C utility failed.  MsgSev (%hu), MsgNo (%hu)\n",
           bytes::rd16(token + kTokSeverity), code);
    return kError;
  }
  *recordLength = bytes::rd32(answer);
  return kOk;
}

// Looks up all key names in one call. answer must have room for 2 * keyCount + 1 words, so 7 words
// for three keys: the count, then an offset and a length for each key in the order of nameBlock.
extern "C" uint16_t InvokeFMTXNAM(const unsigned char* declare, uint32_t keyCount,
                                  const unsigned char* nameBlock, uint32_t* answer) {
  uint32_t size = bytes::rd32(declare);
  std::vector<unsigned char> out(size);
  // Declare 1, field 1: the layout's record.
  const uint32_t selector[2] = {1, 1};
  uint8_t token[FMT_CTOK_SIZE] = {};
  uint32_t answerBytes = 8 * keyCount + 4;
  std::vector<unsigned char> ranges(answerBytes);
  FMTXNAM(declare, selector, nameBlock, size, out.data(), answerBytes, ranges.data(), token);
  uint16_t code = number(token);
  const char* utilityText = "DD&C utility failed.  MsgSev (%hu), MsgNo (%hu)\n";
  if (code == 2) {
    KTWMsg(&ktwMsg, kMsgBadDeclareSpace, KTW_MSG_ERROR, "A data conversion declare space is invalid.n");
    return kError;
  }
  if (code == 8) {
    KTWMsg(&ktwMsg, kMsgKeyNotFound, KTW_MSG_ERROR, "A key name was not found in a declare space.\n");
    return kError;
  }
  if (code != 0) {
    KTWMsg(&ktwMsg, kMsgUtilityFailed, KTW_MSG_ERROR, utilityText, bytes::rd16(token + kTokSeverity), code);
    return kError;
  }
  // A call that reports success must still have answered for every key, otherwise QueryDclSpc
  // would copy ranges that were not filled in.
  if (bytes::rd32(ranges.data()) != keyCount || bytes::rd32(out.data()) == 0) {
    KTWMsg(&ktwMsg, kMsgUtilityFailed, KTW_MSG_ERROR, utilityText, static_cast<unsigned short>(0),
           static_cast<unsigned short>(0));
    return kError;
  }
  for (uint32_t i = 0; i < answerBytes / 4; ++i) answer[i] = bytes::rd32(ranges.data() + 4 * i);
  return kOk;
}

// view picks the key fields to fill: nonzero for the view layout, 0 for the base. A map without
// keys gets only its record length.
extern "C" uint16_t QueryDclSpc(int view, const unsigned char* declare, FMLE* map,
                                uint32_t* recordLength) {
  uint16_t rc = InvokeFMTQDCL(declare, recordLength);
  if (rc != kOk || map->keyList == nullptr) return rc;
  // The key-name block: n+1 offsets from its start (the last 0), then the names.
  std::vector<const KEYDEF*> keys;
  for (const KEYDEF* k = map->keyList; k != nullptr; k = k->next) keys.push_back(k);
  uint32_t n = static_cast<uint32_t>(keys.size());
  std::vector<unsigned char> block(4 * (n + 1));
  for (uint32_t i = 0; i < n; ++i) {
    // block.size() is where the next name will start, so the offset is stored before the insert;
    // data() is fetched anew because insert can move the block. Keys "ID" and "NAME" give a
    // 12-byte table with the offsets 12, 15 and 0, then 8 bytes of names.
    bytes::wr32(block.data() + 4 * i, static_cast<uint32_t>(block.size()));
    const char* name = keys[i]->keyName ? keys[i]->keyName : "";
    block.insert(block.end(), name, name + std::strlen(name) + 1);
  }
  std::vector<uint32_t> answer(2 * n + 1);
  if ((rc = InvokeFMTXNAM(declare, n, block.data(), answer.data())) != kOk) return rc;
  uint32_t i = 0;
  // Word 0 is the count, so the first key takes words 1 and 2 and the second words 3 and 4. This
  // works because the list is walked in the order used to build the block.
  for (KEYDEF* k = map->keyList; k != nullptr; k = k->next, ++i) {
    (view ? k->viewOffset : k->baseOffset) = answer[1 + 2 * i];
    (view ? k->viewLength : k->baseLength) = answer[2 + 2 * i];
  }
  return kOk;
}

// Builds one conversion plan from the declare spaces, the user plans and the default plans. On kOk
// the caller owns plan and frees it with std::free; length is the plan's own length word, not the
// size of the buffer.
extern "C" uint16_t InvokeCPB(unsigned char* const* declares, uint32_t declareCount,
                              unsigned char* const* userPlans, uint32_t userCount,
                              unsigned char* const* defaultPlans, uint32_t defaultCount,
                              unsigned char** plan, uint32_t* length) {
  *plan = nullptr;
  *length = 0;
  uint32_t size = kFirstPlanBytes;
  uint8_t token[FMT_CTOK_SIZE] = {};
  uint8_t area[FMT_ADLCA_SIZE] = {};
  // The area is a local array, so its registration has to be released on every way out.
  uint32_t cookie = FmtCommAreaRegister(area);
  for (int attempt = 0; attempt < kTries; ++attempt) {
    Space out;
    out.take(static_cast<unsigned char*>(std::calloc(size, 1)));
    if (out.data == nullptr) {
      FmtCommAreaRelease(cookie);
      return noStorage();
    }
    std::memset(token, 0, sizeof token);
    // The memset clears the cookie together with the last result, so it goes back into the token
    // before each call.
    bytes::wr32(token + kTokInfo, cookie);
    FMTCRCP(declareCount, reinterpret_cast<void* const*>(declares), userCount,
            reinterpret_cast<void* const*>(userPlans), defaultCount,
            reinterpret_cast<void* const*>(defaultPlans), size, out.data, 0, token);
    uint16_t code = number(token);
    if (code == 0) {
      *length = bytes::rd32(out.data);
      *plan = out.data;
      out.data = nullptr;
      FmtCommAreaRelease(cookie);
      return kOk;
    }
    if (code != 9) {
      PrintCPBErrMsg(token, area);
      FmtCommAreaRelease(cookie);
      return code == 3 || code == 20 ? kError : kNotFound;
    }
    // After number 9 the first word is taken as the size needed, and the next buffer is one byte
    // larger than that.
    size = bytes::rd32(out.data) + 1;
  }
  PrintCPBErrMsg(token, area);
  FmtCommAreaRelease(cookie);
  return kNotFound;
}

// Works in order of dependency: the default files are found, both layouts are compiled if needed,
// record lengths and key positions are filled in, and only then is the plan judged. A map whose
// plan is current therefore still gets its lengths and positions.
extern "C" uint16_t InvokeDDC(FMLE* map) {
  if (map == nullptr || map->viewAdlFile == nullptr || map->baseAdlFile == nullptr ||
      map->viewPlanSpaceFile == nullptr)
    return kError;
  bool keyed = map->keyList != nullptr;
  struct Default {
    const char* file;
    uint16_t message;
    const char* text;
    bool wanted;
    std::string path;
    timespec when{};
  } defaults[] = {
      {kDefaultDeclare, kMsgNoDefaultDeclare, "Default declared space file could not be found %s.\n", true, {}},
      {kDefaultPlan, kMsgNoDefaultPlan, "Default plan space file could not be found %s.\n", true, {}},
      {kDefaultKeyPlan, kMsgNoDefaultKeyPlan, "Default key plan space file could not be found %s.\n",
       keyed, {}},
  };
  for (Default& d : defaults) {
    // Only a map with keys needs the key plan; without keys its absence is no error and its age is
    // ignored.
    if (!d.wanted) continue;
    d.path = findDefault(d.file);
    if (d.path.empty()) {
      KTWMsg(&ktwMsg, d.message, KTW_MSG_ERROR, d.text, d.file);
      return kError;
    }
    bool exists = false;
    if (!timeOf(d.path.c_str(), &d.when, &exists) || !exists) {
      KTWMsg(&ktwMsg, kMsgOpenFile, KTW_MSG_ERROR, "Error opening file %s.\n", d.path.c_str());
      return kError;
    }
  }
  timespec planTime{};
  bool planExists = false;
  if (!timeOf(map->viewPlanSpaceFile, &planTime, &planExists)) return kError;

  // GetDclPln fills data directly, so length stays 0 and usable() would be false for these four;
  // what it reads from disk it has checked itself.
  Space viewDcl, viewPln, baseDcl, basePln;
  struct stat viewStatus {}, baseStatus {};
  uint16_t rc = GetDclPln(map->viewAdlFile, &viewDcl.data, &viewPln.data, &viewStatus);
  if (rc == kOk) rc = GetDclPln(map->baseAdlFile, &baseDcl.data, &basePln.data, &baseStatus);
  if (rc == kOk) rc = QueryDclSpc(1, viewDcl.data, map, &map->viewRecordLength);
  if (rc == kOk) rc = QueryDclSpc(0, baseDcl.data, map, &map->baseRecordLength);
  if (rc != kOk) return rc;

  // These are the .dcl times, which GetDclPln has renewed if a source was newer. With a plan from
  // 11:00 and a source edited at 12:00, the .dcl is rewritten after 12:00 and so the plan counts
  // as stale.
  bool stale = !planExists || older(planTime, viewStatus.st_mtim) || older(planTime, baseStatus.st_mtim);
  for (const Default& d : defaults)
    if (d.wanted && older(planTime, d.when)) stale = true;
  if (!stale) return kOk;

  // The indexes match defaults: 0 is the default declare space, 1 the default plan and 2 the key
  // plan, which stays empty for a map without keys.
  Space spaces[3];
  for (int i = 0; i < 3; ++i) {
    if (!defaults[i].wanted) continue;
    if ((rc = loadSpace(defaults[i].path.c_str(), spaces[i])) != kOk) return rc;
    if (!spaces[i].usable()) return damaged(defaults[i].path.c_str());
  }
  unsigned char* declares[] = {spaces[0].data, viewDcl.data, baseDcl.data};
  // A layout without a plan has a null pointer, which is left out so that the count passed to
  // InvokeCPB covers real plans only.
  std::vector<unsigned char*> user, dflt{spaces[1].data};
  for (unsigned char* p : {viewPln.data, basePln.data})
    if (p != nullptr) user.push_back(p);
  if (keyed) dflt.push_back(spaces[2].data);
  Space built;
  rc = InvokeCPB(declares, 3, user.data(), static_cast<uint32_t>(user.size()), dflt.data(),
                 static_cast<uint32_t>(dflt.size()), &built.data, &built.length);
  if (rc != kOk) return rc;
  if ((rc = LoadFile(map->viewPlanSpaceFile, built.data, built.length)) != kOk) return rc;
  KTWMsg(&ktwMsg, kMsgPlanBuilt, KTW_MSG_INFO, "DD&C successfully created conversion plan space file %s.\n",
         map->viewPlanSpaceFile);
  return kOk;
}

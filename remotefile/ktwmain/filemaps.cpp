// File maps: the first map of the target whose pattern matches the remote
// file name decides how records travel. A plan-space map runs its record and
// key plans through the plan executor; a CCSID map converts through the
// character conversion service with its length factor; files without a map
// are copied unchanged.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bytes.h"
#include "router_internal.h"

namespace ktwmain {

namespace {

// Ties an open file to its map and carries records, keys and lengths across in either direction.
// SelectFileMap comes first and stores the map in the open-file entry; the other functions work
// from that field, and ReleaseFileMap undoes the selection. Selecting counts a use of shared
// conversion entries and releasing drops it, so the two must pair up. View means the caller's side
// and base the host's, and the translate factor is the number of base bytes for one view byte.
constexpr std::size_t kLongestPattern = 255;
constexpr uint16_t kRpyConversion = 0xF203;
constexpr uint32_t kReasonNoFactor = 257;
constexpr uint32_t kCallerObjectHead = 6;

// Backslashes become dots, so path parts and name qualifiers compare alike. Null becomes empty
// text, and anything past 255 characters is cut off.
std::string dotted(const char* text) {
  std::string out(text != nullptr ? text : "");
  if (out.size() > kLongestPattern) out.resize(kLongestPattern);
  for (char& c : out)
    if (c == '\\') c = '.';
  return out;
}

// Length from a position to the next dot or the end: in "AB.C" it is 2 from position 0 and 0 from
// position 2.
std::size_t stem(const std::string& s, std::size_t from) {
  std::size_t end = s.find('.', from);
  return (end == std::string::npos ? s.size() : end) - from;
}

bool isCcsidMap(const FMLE* map) { return map->viewPlanSpaceFile == nullptr; }

uint32_t conversionRefused(uint32_t reason, uint32_t severity) {
  return queued(LogRpyMsg(kRpyConversion, Build_svrcod(kSevere), Build_srvdgn(1, reason)), severity);
}

uint16_t localCodePage(TILE* task) { return task->owner->localCodePage; }

uint16_t targetCcsid(const OFLE* f) { return f->target != nullptr ? f->target->systemCcsid : 0; }

// The plan space file whole, in one zero-filled block; false when it cannot
// be opened, sized or read, or when it is shorter than its own length word
// says (the executor reads a space as far as that word).
bool readPlanFile(const char* path, std::vector<uint8_t>* image) {
  constexpr std::size_t kSpaceHeader = 32;
  int fd = path != nullptr ? ::open(path, O_RDONLY | O_CLOEXEC) : -1;
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            static_cast<uint64_t>(st.st_size) < 0xFFFFFFFFu;
  if (ok) {
    auto size = static_cast<std::size_t>(st.st_size);
    // At least 32 bytes are allotted, so the length word can be read even from a file shorter than
    // that word.
    image->assign(std::max(size, kSpaceHeader), 0);
    ok = ::read(fd, image->data(), size) == static_cast<ssize_t>(size) &&
         bytes::rd32(image->data()) <= size;
  }
  ::close(fd);
  return ok;
}

// Loads the plan space for its first user and just counts the later ones.
uint32_t selectPlanMap(OFLE* f, FMLE* map) {
  const char* path = map->viewPlanSpaceFile;
  CTLE* c = FindConversion(0, 0, path);
  // An entry with no users has no live token. It is still on the chain, so it is initialised again
  // instead of being created twice.
  if (c == nullptr || c->useCount == 0) {
    std::vector<uint8_t> image;
    if (!readPlanFile(path, &image)) return kError;
    if (c == nullptr) {
      uint32_t rc = CreateConversion(0, 0, path, &c);
      if (rc != kOk) return rc;
    }
    uint32_t rc = InitPlanConversion(image.data(), c->token);
    if (rc != kOk) return rc;
  }
  ++c->useCount;
  // The caller's key is as long as its view fields together: fields of 10 and 4 bytes give 14.
  // CallerRoom relies on this sum.
  uint32_t keyLength = 0;
  for (const KEYDEF* k = map->keyList; k != nullptr; k = k->next) keyLength += k->viewLength;
  f->keyLength = static_cast<uint16_t>(std::min<uint32_t>(keyLength, 0xFFFF));
  f->fileMap = map;
  return kOk;
}

// Runs one of the map's plans over a record or key. The plan writes into a
// scratch area as large as the map's layouts and the caller's room, so a plan
// that writes more than it reports never reaches past the caller's buffer.
uint32_t runPlan(const OFLE* f, const char* planName, const uint8_t* data, uint32_t length,
                 uint8_t* out, uint32_t room, bool toHost, uint32_t* written) {
  const FMLE* map = f->fileMap;
  CTLE* c = FindConversion(0, 0, map->viewPlanSpaceFile);
  if (c == nullptr) return KTW_Abend("WQJYRECX");
  uint16_t local = f->owner != nullptr ? f->owner->localCodePage : kDefaultLocalCodePage;
  uint16_t host = targetCcsid(f);
  // With room 100, layouts of 80 and 120 and 120 bytes of input, the scratch area has 128 bytes.
  // The plan is still told only the caller's room.
  std::size_t scratchSize =
      std::max<std::size_t>({room, map->baseRecordLength, map->viewRecordLength, length}) + 8;
  std::vector<uint8_t> scratch(scratchSize, 0);
  uint32_t produced = 0;
  uint32_t rc = ConvertPlanData(c->token, planName, data, length, toHost ? local : host,
                                scratch.data(), room, toHost ? host : local, &produced);
  if (rc != kOk) return rc;
  // An overlong result is refused whole; nothing is copied and *written keeps its value.
  if (produced > room)
    return queued(LogRpyMsg(kRpyNoRoom, Build_svrcod(kSevere), Build_srvdgn(1, 0u)), kSevere);
  if (produced != 0) std::memcpy(out, scratch.data(), produced);
  *written = produced;
  return kOk;
}

uint32_t keyFieldMismatch() { return conversionRefused(kReasonNoFactor, kError); }

}  // namespace

// Returns 0 for a match and 1 otherwise, comparing case as it stands. A question mark takes one
// character, and a star takes characters within one dotted part.
int MatchFilePattern(const char* patternText, const char* nameText) {
  std::string p = dotted(patternText), n = dotted(nameText);
  if (p == "*" || p == "*.*") return 0;
  std::size_t i = 0, j = 0;
  int dots = 0;
  while (i < p.size() && j < n.size()) {
    if (n[j] == '.') ++dots;
    if (p[i] == n[j] || p[i] == '?') {
      ++i;
      ++j;
      continue;
    }
    if (p[i] != '*') return 1;
    // The star leaves as many characters as the pattern part has after it. For "A*C" against
    // "ABBC" the stems are 2 and 3, so it takes 3 + 1 - 2 = 2 characters and C meets C.
    std::size_t patternStem = stem(p, i), nameStem = stem(n, j);
    std::size_t take = patternStem > 1 ? (nameStem + 1 > patternStem ? nameStem + 1 - patternStem : 0)
                                       : nameStem;
    j += take;
    ++i;
  }
  // The name is used up. A pattern remainder of ".*" still matches a name without dots, so "AB*.*"
  // accepts "ABC".
  if (j >= n.size()) {
    if (i == p.size()) return 0;
    return p.compare(i, std::string::npos, ".*") == 0 && dots == 0 ? 0 : 1;
  }
  // Name text is left over, which only a star at the end of the pattern may cover: "A*" accepts
  // "AB.C".
  return i > 0 && p[i - 1] == '*' ? 0 : 1;
}

// Works out the factor once and keeps it in the map. Missing CCSIDs are filled in and kept too, so
// ReleaseFileMap later looks up the same pairs that were selected.
uint32_t ComputeXlateFactor(TILE* task, FMLE* map) {
  if (map->xlateFactor != 0.0) return kOk;
  if (map->viewCcsid == 0) map->viewCcsid = localCodePage(task);
  if (map->baseCcsid == 0 && task->comm.target != nullptr)
    map->baseCcsid = task->comm.target->systemCcsid;
  double factor = 0.0;
  CalcXlateFactor(map->viewCcsid, map->baseCcsid, &factor, nullptr);
  map->xlateFactor = factor;
  if (factor == 0.0) return conversionRefused(kReasonNoFactor, kError);
  return kOk;
}

// The first matching map wins, so the order of the target's list matters. When none matches, the
// result is kOk with no map, and data is then copied as it is.
uint32_t SelectFileMap(TILE* task, OFLE* f) {
  TSLE* target = task->comm.target;
  if (target == nullptr) return KTW_Abend("WQJYSFMT");
  f->fileMap = nullptr;
  for (FMLE* map = target->firstFmle; map != nullptr; map = map->next) {
    if (MatchFilePattern(map->targetFileName, f->remoteFileName) != 0) continue;
    // A plan file that cannot be read fails without a reply.
    if (!isCcsidMap(map)) return selectPlanMap(f, map);
    uint32_t rc = ComputeXlateFactor(task, map);
    if (rc != kOk) return rc;
    // Both directions are counted. If the two CCSIDs are equal, both passes meet the same entry
    // and count it twice; ReleaseFileMap drops it twice in turn.
    for (auto [from, to] : {std::pair{map->viewCcsid, map->baseCcsid},
                            std::pair{map->baseCcsid, map->viewCcsid}}) {
      CTLE* c = FindConversion(from, to, nullptr);
      if (c == nullptr || c->useCount == 0) {
        if (c == nullptr) {
          rc = CreateConversion(from, to, nullptr, &c);
          if (rc != kOk) return rc;
        }
        rc = InitConversion(from, to, c->token);
        if (rc != kOk) return rc;
      }
      ++c->useCount;
    }
    f->fileMap = map;
    return kOk;
  }
  return kOk;
}

// Gives up the map's conversions. The last user terminates the token, but the entry stays on the
// chain with a count of zero for a later selection to revive.
uint32_t ReleaseFileMap(OFLE* f) {
  FMLE* map = f->fileMap;
  if (map == nullptr) return kOk;
  // Cleared first, so a repeated release finds no map and cannot lower the counts again.
  f->fileMap = nullptr;
  if (!isCcsidMap(map)) {
    CTLE* c = FindConversion(0, 0, map->viewPlanSpaceFile);
    if (c == nullptr) return KTW_Abend("WQJYCLOS");
    uint32_t result = c->useCount < 2 ? TermPlanConversion(c->token) : kOk;
    if (c->useCount > 0) --c->useCount;
    return result;
  }
  uint32_t result = kOk;
  for (auto [from, to] : {std::pair{map->viewCcsid, map->baseCcsid},
                          std::pair{map->baseCcsid, map->viewCcsid}}) {
    CTLE* c = FindConversion(from, to, nullptr);
    if (c == nullptr) return KTW_Abend("WQJYCLOS");
    // One failed termination does not keep the other direction from being released; the worse code
    // is returned.
    if (c->useCount < 2) result = worst(result, TermConversion(c->token));
    if (c->useCount > 0) --c->useCount;
  }
  return result;
}

// Converts one record. Without a map, a record larger than the room gives kSevere and no reply
// message is queued.
uint32_t ExchangeRecord(OFLE* f, const uint8_t* data, uint32_t length, uint8_t* out, uint32_t room,
                        bool toHost, uint32_t* written) {
  FMLE* map = f != nullptr ? f->fileMap : nullptr;
  if (map == nullptr) {
    if (length > room) return kSevere;
    std::memcpy(out, data, length);
    *written = length;
    return kOk;
  }
  if (!isCcsidMap(map))
    return runPlan(f, toHost ? "INSPLN" : "GETPLN", data, length, out, room, toHost, written);
  uint16_t from = toHost ? map->viewCcsid : map->baseCcsid;
  uint16_t to = toHost ? map->baseCcsid : map->viewCcsid;
  CTLE* c = FindConversion(from, to, nullptr);
  if (c == nullptr) return KTW_Abend("WQJYRECX");
  return ConvertData(c->token, data, out, length, room, written);
}

// Works like ExchangeRecord but uses the map's key plans, and a missing conversion gives an error
// reply instead of an abend.
uint32_t ConvertKey(OFLE* f, const uint8_t* data, uint32_t length, uint8_t* out, uint32_t room,
                    bool toHost, uint32_t* written) {
  constexpr uint16_t kRpyNoConversion = 0x1254;
  FMLE* map = f != nullptr ? f->fileMap : nullptr;
  if (map == nullptr) {
    if (length > room) return kSevere;
    // An empty key skips the copy, so its pointers are not used.
    if (length != 0) std::memcpy(out, data, length);
    *written = length;
    return kOk;
  }
  bool plan = !isCcsidMap(map);
  uint16_t from = toHost ? map->viewCcsid : map->baseCcsid;
  uint16_t to = toHost ? map->baseCcsid : map->viewCcsid;
  CTLE* c = plan ? FindConversion(0, 0, map->viewPlanSpaceFile) : FindConversion(from, to, nullptr);
  if (c == nullptr)
    return queued(LogRpyMsg(kRpyNoConversion, Build_svrcod(kError), Build_dtalckst(1), Build_csrposst(1),
                            Build_reccnt(0), Build_srvdgn(1, 0u)),
                  kError);
  if (plan) return runPlan(f, toHost ? "KYIPLN" : "KYGPLN", data, length, out, room, toHost, written);
  return ConvertData(c->token, data, out, length, room, written);
}

// Translates one key field's length and offset between the two layouts. Without a map they stay as
// they are.
uint32_t ScaleKeyField(const OFLE* f, bool toHost, uint32_t index, uint32_t count, uint16_t* length,
                       uint32_t* offset) {
  const FMLE* map = f != nullptr ? f->fileMap : nullptr;
  if (map == nullptr) return kOk;
  if (!isCcsidMap(map)) {
    // The key list names each field in both layouts, in key order.
    uint32_t listed = 0;
    const KEYDEF* k = map->keyList;
    for (const KEYDEF* e = map->keyList; e != nullptr; e = e->next) ++listed;
    // The caller must describe the same number of fields as the key list, in the same order, since
    // fields are paired by index alone.
    if (listed != count || index >= count) return keyFieldMismatch();
    for (uint32_t i = 0; i < index; ++i) k = k->next;
    uint32_t fromLength = toHost ? k->viewLength : k->baseLength;
    uint32_t fromOffset = toHost ? k->viewOffset : k->baseOffset;
    uint32_t toLength = toHost ? k->baseLength : k->viewLength;
    uint32_t toOffset = toHost ? k->baseOffset : k->viewOffset;
    // Length and offset must both equal the listed ones; a part of a field is refused.
    if (*length != fromLength || *offset != fromOffset || toLength > 0xFFFF) return keyFieldMismatch();
    *length = static_cast<uint16_t>(toLength);
    *offset = toOffset;
    return kOk;
  }
  double factor = map->xlateFactor;
  // With factor 2.0, length 10 at offset 4 becomes length 20 at offset 8 on the way to the host,
  // and the branches below halve them again on the way back. Fractions are cut off.
  if (toHost) {
    if (factor <= 0.0) return kOk;
    double scaledLength = static_cast<double>(*length) * factor;
    double scaledOffset = static_cast<double>(*offset) * factor;
    // A field the host form cannot describe keeps its values: the host
    // refuses it rather than the number wrapping to another field.
    if (scaledLength > 0xFFFF || scaledOffset > 0xFFFFFFFF) return kOk;
    *length = static_cast<uint16_t>(scaledLength);
    *offset = static_cast<uint32_t>(scaledOffset);
  } else if (factor == 0.5) {
    // The largest length accepted, 0x7FFF, doubles to 0xFFFE and still fits in 16 bits.
    if (*length > 0x7FFF || *offset > 0x7FFFFFFF) return kOk;
    *length = static_cast<uint16_t>(*length * 2);
    *offset *= 2;
  } else if (factor == 2.0) {
    *length = static_cast<uint16_t>(*length / 2);
    *offset /= 2;
  }
  return kOk;
}

// Rewrites a list of 16-byte elements in place, each with its length at byte 10 and its offset at
// byte 12. When one is refused, those before it have already been changed.
uint32_t ScaleKeyFields(const OFLE* f, uint8_t* elements, uint32_t count, bool toHost) {
  constexpr uint32_t kCallerElement = 16;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* e = elements + i * kCallerElement;
    uint16_t length = bytes::rd16(e + 10);
    uint32_t offset = bytes::rd32(e + 12);
    uint32_t rc = ScaleKeyField(f, toHost, i, count, &length, &offset);
    if (rc != kOk) return rc;
    bytes::wr16(e + 10, length);
    bytes::wr32(e + 12, offset);
  }
  return kOk;
}

// Gives the length a record has on the host side: 80 bytes become 160 with factor 2.0 and 40 with
// 0.5.
uint32_t WireLength(const OFLE* f, uint32_t length, uint32_t* wire) {
  const FMLE* map = f != nullptr ? f->fileMap : nullptr;
  if (map == nullptr) {
    *wire = length;
  } else if (!isCcsidMap(map)) {
    // A plan converts whole records of the view layout into the base one.
    if (length != map->viewRecordLength)
      return queued(LogRpyMsg(kRpyBadValue, Build_svrcod(kError), Build_codpnt(0x111C),
                              Build_reccnt(0), Build_srvdgn(1, 0u)),
                    kError);
    *wire = map->baseRecordLength;
  } else {
    *wire = static_cast<uint32_t>(static_cast<double>(length) * map->xlateFactor);
  }
  return kOk;
}

// Gives the room the caller needs for a received object. Where the factor counts, four bytes of
// object head come off, the data is scaled and the caller's six-byte head is added.
uint32_t CallerRoom(const OFLE* f, uint32_t objectLength, bool key) {
  const FMLE* map = f != nullptr ? f->fileMap : nullptr;
  if (map != nullptr && !isCcsidMap(map))
    return kCallerObjectHead + (key ? f->keyLength : map->viewRecordLength);
  // An object of 84 bytes holds 80 of data: it needs 86 here, 2 * 84 - 2 = 166 with factor 0.5,
  // and 80 / 2 + 6 = 46 with factor 2.0.
  if (map == nullptr || map->xlateFactor == 1.0) return objectLength + 2;
  if (map->xlateFactor == 0.5) return 2 * objectLength - 2;
  if (map->xlateFactor == 2.0) return (objectLength - 4) / 2 + 6;
  return objectLength + 2;
}

}  // namespace ktwmain

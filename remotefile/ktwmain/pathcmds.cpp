// The path commands: the target is connected and the remote file name made
// (PrepareTarget), then Open sends its chain of requests and the other path
// commands one request naming the file.
#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "bytes.h"
#include "router_internal.h"

namespace ktwmain {

namespace {

constexpr uint32_t kFnOpen = 16;
constexpr std::size_t kLongestName = 255;
constexpr uint32_t kPrefixRoom = 256;
constexpr uint16_t kRpyNameTooLong = 0x1212;
constexpr uint16_t kRpyNoIntents = 0x1266;

char* copyText(uint32_t* pool, const std::string& text) {
  auto* out = static_cast<char*>(GetMemory(pool, static_cast<uint32_t>(text.size() + 1), RECIO_KEPT));
  if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

uint32_t PrepareTarget(TILE* task, uint32_t code, RecioWord* words) {
  const char* path = pointer<const char>(words, 1);
  uint32_t offset = 0;
  TSLE* target = nullptr;
  char prefix[kPrefixRoom] = {};
  uint32_t rc = KTWGetTarget(path, &offset, &target, prefix, sizeof prefix);
  if (rc != kOk || target == nullptr)
    return rc != kOk ? rc
                     : queued(LogRpyMsg(kRpyNoTarget, Build_svrcod(kSevere), Build_srvdgn(1, 8u)),
                              kSevere);
  task->comm.target = target;
  rc = ConnectTarget(code == kFnOpen ? 0 : 1, task);
  if (rc != kOk) return rc;
  OFLE* f = task->currentOpenFile;
  std::string rest = path + offset;
  std::string remotePath = prefix[0] != '\0' ? std::string(prefix) + "\\" + rest : rest;
  f->remotePath = copyText(&f->poolId, remotePath);
  f->remoteFileName = copyText(&f->poolId, remotePath);
  if (f->remotePath == nullptr || f->remoteFileName == nullptr) return LogOutofMemory();
  f->needsRecordMap = code == kFnOpen ? (number(words, 4) != 0) : (code == 4 || code == 13);
  ACLE* c = task->comm.conversation;
  f->managerLevel = code == kFnOpen ? FindAccMgrLvl(static_cast<uint16_t>(number(words, 3)), &task->comm)
                                    : (c != nullptr ? c->levels[0] : 0);
  if (code == kFnOpen) f->accessIntents = number(words, 4);
  constexpr uint32_t kFnLoadFirst = 13, kFnUnloadFirst = 38;
  constexpr uint32_t kFnCreateIndex = 3, kFnCreateFile = 4, kFnQueryPath = 8;
  if (code == kFnLoadFirst || code == kFnUnloadFirst || code == kFnCreateIndex ||
      code == kFnCreateFile || code == kFnQueryPath)
    return SelectFileMap(task, f);
  return kOk;
}

struct Writer {
  uint8_t* at;
  uint8_t* end;  // one past the last usable byte
};

uint32_t noRoom() {
  return queued(LogRpyMsg(kRpyNoRoom, Build_svrcod(kSevere), Build_srvdgn(1, 0u)), kSevere);
}

bool put(Writer& w, const uint8_t* bytes, std::size_t n) {
  if (static_cast<std::size_t>(w.end - w.at) < n) return false;
  std::memcpy(w.at, bytes, n);
  w.at += n;
  return true;
}

bool put16(Writer& w, uint16_t v) {
  uint8_t b[2];
  bytes::wr16be(b, v);
  return put(w, b, 2);
}

// FILNAM's text converted to the host; 0, or the refusal's result.
uint32_t writeName(TILE* task, Writer& w, const char* name, uint16_t codePoint, uint16_t* length) {
  std::size_t n = std::strlen(name);
  if (n > kLongestName)
    return queued(LogRpyMsg(kRpyNameTooLong, Build_svrcod(kError), Build_filnam(name),
                            Build_srvdgn(1, 0u)),
                  kError);
  uint8_t* head = w.at;
  if (!put16(w, 0) || !put16(w, codePoint)) return noRoom();
  uint8_t* text = w.at;
  uint32_t rc = FldXlate(task, reinterpret_cast<const uint8_t*>(name), static_cast<uint32_t>(n),
                         &w.at, w.end, KTW_TO_HOST);
  if (rc != kOk) return rc;
  *length = static_cast<uint16_t>(w.at - text);
  bytes::wr16be(head, static_cast<uint16_t>(*length + 4));
  return kOk;
}

uint32_t writeIntents(Writer& w, uint32_t intents) {
  if (intents >= 0x80)
    return queued(LogRpyMsg(kRpyBadOptions, Build_svrcod(kSevere), Build_srvdgn(1, intents & ~0x7Fu)),
                  kSevere);
  constexpr struct {
    uint32_t bit;
    uint16_t value;
  } kIntents[] = {{0x08, 0x140B}, {0x01, 0x1416}, {0x02, 0x1417}, {0x04, 0x1428}};
  uint16_t values[4];
  uint16_t n = 0;
  for (const auto& i : kIntents)
    if (intents & i.bit) values[n++] = i.value;
  if (n == 0)
    return queued(LogRpyMsg(kRpyNoIntents, Build_svrcod(kError), Build_srvdgn(1, 0u)), kError);
  if (!put16(w, static_cast<uint16_t>(4 + 2 * n)) || !put16(w, 0x1134)) return noRoom();
  for (uint16_t i = 0; i < n; ++i)
    if (!put16(w, values[i])) return noRoom();
  return kOk;
}

uint32_t sendAll(TILE* task, uint8_t* start, uint8_t* end) {
  uint32_t rc = Xmit(task->comm.entry, &task->comm, start, static_cast<uint32_t>(end - start));
  if (rc == kOk) rc = Xmit(task->comm.entry, &task->comm, nullptr, 0);
  return rc;
}

void dssHead(uint8_t* at, uint8_t* end, uint8_t format, uint16_t correlation, uint16_t command) {
  bytes::wr16be(at, static_cast<uint16_t>(end - at));
  at[2] = 0xD0;
  at[3] = format;
  bytes::wr16be(at + 4, correlation);
  bytes::wr16be(at + 6, static_cast<uint16_t>(end - at - 6));
  bytes::wr16be(at + 8, command);
}

// A request in the task's send buffer: its first 10 bytes (the DSS and command
// heads, filled in when the request is complete) are reserved.
uint32_t beginRequest(TILE* task, uint8_t** buffer, Writer* w) {
  uint32_t size = 0;
  *buffer = taskSendBuffer(task, &size);
  if (*buffer == nullptr) return LogOutofMemory();
  *w = Writer{*buffer, *buffer + size};
  if (!put(*w, std::array<uint8_t, 10>{}.data(), 10)) return noRoom();
  return kOk;
}

uint32_t ExecuteOpen(TILE* task, RecioWord* words) {
  uint32_t rc = PrepareTarget(task, kFnOpen, words);
  if (rc != kOk) {
    task->openFailed = task->currentOpenFile != nullptr;
    return rc;
  }
  task->openFailed = 1;  // until the request is on its way
  OFLE* f = task->currentOpenFile;
  auto* attributes = pointer<RecioAttributeDescriptor>(words, 6);
  uint32_t size = 0;
  uint8_t* buffer = taskSendBuffer(task, &size);
  if (buffer == nullptr) return LogOutofMemory();
  Writer w{buffer, buffer + size};
  // DSS 1: ask for the file's key definition.
  uint8_t* dss1 = w.at;
  if (!put(w, std::array<uint8_t, 10>{}.data(), 10)) return noRoom();
  uint16_t nameLength = 0;
  rc = writeName(task, w, f->remoteFileName, 0x110E, &nameLength);
  if (rc != kOk) return rc;
  const uint8_t keydefAsk[6] = {0x00, 0x06, 0x11, 0x02, 0x11, 0x14};
  if (!put(w, keydefAsk, sizeof keydefAsk)) return noRoom();
  dssHead(dss1, w.at, 0x41, 2, 0x1009);
  const uint8_t* name = dss1 + 14;
  // DSS 2: declare the name.
  uint8_t* dss2 = w.at;
  if (!put(w, std::array<uint8_t, 10>{}.data(), 10) || !put16(w, 8) || !put16(w, 0x1136) ||
      !put(w, f->declaredName, 4) || !put16(w, static_cast<uint16_t>(nameLength + 4)) ||
      !put16(w, 0x110E) || !put(w, name, nameLength))
    return noRoom();
  dssHead(dss2, w.at, 0x41, 3, 0x102C);
  // DSS 3: open.
  uint8_t* dss3 = w.at;
  if (!put(w, std::array<uint8_t, 10>{}.data(), 10) || !put16(w, 8) || !put16(w, 0x1136) ||
      !put(w, f->declaredName, 4) || !put16(w, 6) || !put16(w, 0x114E) ||
      !put16(w, static_cast<uint16_t>(number(words, 3))) || !put16(w, 6) || !put16(w, 0x114D) ||
      !put16(w, static_cast<uint16_t>(number(words, 5))))
    return noRoom();
  rc = writeIntents(w, number(words, 4));
  if (rc != kOk) return rc;
  dssHead(dss3, w.at, attributes != nullptr ? 0x41 : 0x01, 4, 0x100D);
  if (attributes != nullptr) {
    // DSS 4: the attributes the caller asked for, of the same file.
    constexpr std::size_t kHead = 14;
    uint8_t* dss4 = w.at;
    if (!put(w, dss1, kHead) || !put(w, dss1 + kHead, nameLength)) return noRoom();
    rc = WriteAttributeList(attributes, &w.at, w.end);
    if (rc != kOk) return rc;
    dssHead(dss4, w.at, 0x01, 5, 0x1009);
  }
  rc = sendAll(task, buffer, w.at);
  if (rc == kOk) task->openFailed = 0;
  return rc;
}

// One request naming the file: ClearFile and Delete.
uint32_t ExecuteNamed(TILE* task, RecioWord* words) {
  uint32_t code = task->functionCode;
  uint32_t rc = PrepareTarget(task, code, words);
  if (rc != kOk) return rc;
  uint8_t* buffer = nullptr;
  Writer w{};
  if (uint32_t begun = beginRequest(task, &buffer, &w); begun != kOk) return begun;
  uint16_t nameLength = 0;
  rc = writeName(task, w, task->currentOpenFile->remoteFileName, 0x110E, &nameLength);
  if (rc != kOk) return rc;
  if ((number(words, 2) & 0x01) != 0) {
    const uint8_t flag[5] = {0x00, 0x05, 0x11, 0x19, 0xF1};
    if (!put(w, flag, sizeof flag)) return noRoom();
  }
  dssHead(buffer, w.at, 0x01, 2, code == 1 ? 0x1001 : 0x1006);
  return sendAll(task, buffer, w.at);
}

// LoadFileFirst: 0x102E naming the file, then the batch.
uint32_t ExecuteLoad(TILE* task, RecioWord* words) {
  uint32_t rc = PrepareTarget(task, 13, words);
  if (rc != kOk) return rc;
  uint8_t* buffer = nullptr;
  Writer w{};
  if (uint32_t begun = beginRequest(task, &buffer, &w); begun != kOk) return begun;
  uint16_t nameLength = 0;
  rc = writeName(task, w, task->currentOpenFile->remoteFileName, 0x110E, &nameLength);
  if (rc != kOk) return rc;
  return ExecuteLoadFileFirst(task, words, static_cast<uint16_t>(w.at - buffer));
}

// UnLoadFileFirst: 0x1040 naming the file; the records come as replies.
uint32_t ExecuteUnload(TILE* task, RecioWord* words) {
  uint32_t rc = PrepareTarget(task, 38, words);
  if (rc != kOk) return rc;
  uint8_t* buffer = nullptr;
  Writer w{};
  if (uint32_t begun = beginRequest(task, &buffer, &w); begun != kOk) return begun;
  uint16_t nameLength = 0;
  rc = writeName(task, w, task->currentOpenFile->remoteFileName, 0x110E, &nameLength);
  if (rc != kOk) return rc;
  uint32_t options = number(words, 3);
  const uint8_t more[5] = {0x00, 0x05, 0x11, 0x50, 0xF1};
  const uint8_t hold[5] = {0x00, 0x05, 0x11, 0x55, 0xF1};
  if ((options & 0x40) && !put(w, more, sizeof more)) return noRoom();
  if ((options & 0x08) && !put(w, hold, sizeof hold)) return noRoom();
  uint32_t copy = number(words, 7) & 0xFFFF;
  if (copy == 0x145D) {
    if (!put16(w, 6) || !put16(w, 0x1162) || !put16(w, 0x145D)) return noRoom();
  } else if (copy != 0x145E) {
    return queued(LogRpyMsg(kRpyBadValue, Build_svrcod(kError), Build_codpnt(0x1162),
                            Build_reccnt(0), Build_srvdgn(1, 0u)),
                  kError);
  }
  dssHead(buffer, w.at, 0x01, 2, 0x1040);
  return sendAll(task, buffer, w.at);
}

// Rename: both names on one target, else 8 with nothing sent.
uint32_t ExecuteRename(TILE* task, RecioWord* words) {
  uint32_t offset = 0;
  TSLE* newTarget = nullptr;
  char prefix[kPrefixRoom] = {};
  if (KTWGetTarget(pointer<const char>(words, 2), &offset, &newTarget, prefix, sizeof prefix) != kOk ||
      newTarget != task->comm.target)
    return kError;
  uint32_t rc = PrepareTarget(task, 17, words);
  if (rc != kOk) return rc;
  uint8_t* buffer = nullptr;
  Writer w{};
  if (uint32_t begun = beginRequest(task, &buffer, &w); begun != kOk) return begun;
  uint16_t nameLength = 0;
  rc = writeName(task, w, task->currentOpenFile->remoteFileName, 0x110E, &nameLength);
  if (rc == kOk) {
    std::string rest = pointer<const char>(words, 2) + offset;
    std::string newName = prefix[0] != '\0' ? std::string(prefix) + "\\" + rest : rest;
    rc = writeName(task, w, newName.c_str(), 0x114F, &nameLength);
  }
  if (rc != kOk) return rc;
  dssHead(buffer, w.at, 0x01, 2, 0x1036);
  return sendAll(task, buffer, w.at);
}

// The attribute calls: QueryPathInfo and SetPathInfo name the file by path,
// QueryFileInfo and SetFileInfo by the open file's declared name.
uint32_t ExecuteAttributes(TILE* task, RecioWord* words) {
  constexpr uint32_t kFnQueryFile = 7, kFnQueryPath = 8;
  uint32_t code = task->functionCode;
  bool byPath = isPathCode(code);
  bool query = code == kFnQueryFile || code == kFnQueryPath;
  if (byPath) {
    uint32_t rc = PrepareTarget(task, code, words);
    if (rc != kOk) return rc;
  } else if (task->currentOpenFile == nullptr) {
    return KTW_Abend("WQJYMAIN");
  }
  uint8_t* buffer = nullptr;
  Writer w{};
  if (uint32_t begun = beginRequest(task, &buffer, &w); begun != kOk) return begun;
  if (byPath) {
    uint16_t nameLength = 0;
    uint32_t rc = writeName(task, w, task->currentOpenFile->remoteFileName, 0x110E, &nameLength);
    if (rc != kOk) return rc;
  } else if (!put16(w, 8) || !put16(w, 0x1136) || !put(w, task->currentOpenFile->declaredName, 4)) {
    return noRoom();
  }
  auto* d = pointer<RecioAttributeDescriptor>(words, 3);
  uint32_t rc = query ? WriteAttributeList(d, &w.at, w.end)
                      : WriteAttributeValues(task, d, &w.at, w.end, 1);
  if (rc != kOk) return rc;
  dssHead(buffer, w.at, 0x01, 2, query ? 0x1009 : 0x1043);
  return sendAll(task, buffer, w.at);
}

uint32_t badValue(uint16_t codePoint, uint32_t severity = kError) {
  LogRpyMsg(kRpyBadValue, Build_svrcod(kError), Build_codpnt(codePoint), Build_reccnt(0),
            Build_srvdgn(1, 0u));
  return severity;
}

bool putByte(Writer& w, uint16_t codePoint, uint8_t value) {
  return put16(w, 5) && put16(w, codePoint) && put(w, &value, 1);
}

bool putU16(Writer& w, uint16_t codePoint, uint16_t value) {
  return put16(w, 6) && put16(w, codePoint) && put16(w, value);
}

bool putU32(Writer& w, uint16_t codePoint, uint32_t value) {
  uint8_t v[4];
  bytes::wr32be(v, value);
  return put16(w, 8) && put16(w, codePoint) && put(w, v, 4);
}

// KEYDEF from the caller's key definition object (u32 length, u16 0x1114,
// elements of u32 16, u16 0x140F, u16 order, u16 kind, u16 length, u32 offset).
uint32_t writeKeyDefinition(TILE* task, Writer& w, const uint8_t* object) {
  constexpr uint16_t kKeydef = 0x1114, kElement = 0x140F;
  constexpr uint32_t kCallerElement = 16, kWireElement = 14, kHead = 6, kMostElements = 256;
  constexpr uint16_t kRpyKeyDefinition = 0x123D;
  uint32_t length = bytes::rd32(object);
  if (length <= 21) {
    LogRpyMsg(kRpyTooLong, Build_svrcod(kError), Build_srvdgn(1, 3u));
    return kError;
  }
  if ((length - kHead) % kCallerElement != 0) return badValue(kKeydef);
  uint32_t n = (length - kHead) / kCallerElement;
  auto keyRefusal = [&](uint8_t code) {
    return queued(LogRpyMsg(kRpyKeyDefinition, Build_svrcod(kError), Build_keydefcd(code),
                            Build_filnam(task->currentOpenFile->remoteFileName), Build_srvdgn(1, 0u)),
                  kError);
  };
  if (n >= kMostElements) return keyRefusal(3);
  if (!put16(w, static_cast<uint16_t>(kWireElement * n + 4)) || !put16(w, kKeydef)) return noRoom();
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* e = object + kHead + i * kCallerElement;
    uint16_t order = bytes::rd16(e + 6);
    if (bytes::rd32(e) != kCallerElement || bytes::rd16(e + 4) != kElement ||
        (order != 0x1420 && order != 0x1421))
      return badValue(kKeydef);
    if (bytes::rd16(e + 8) != 0x0044) return keyRefusal(9);
    uint16_t fieldLength = bytes::rd16(e + 10);
    uint32_t fieldOffset = bytes::rd32(e + 12);
    uint32_t mapped = ScaleKeyField(task->currentOpenFile, true, i, n, &fieldLength, &fieldOffset);
    if (mapped != kOk) return mapped;
    uint8_t v[4];
    bytes::wr32be(v, fieldOffset);
    if (!put16(w, static_cast<uint16_t>(kWireElement)) || !put16(w, kElement) || !put16(w, order) ||
        !put16(w, bytes::rd16(e + 8)) || !put16(w, fieldLength) || !put(w, v, 4))
      return noRoom();
  }
  return kOk;
}

// CreateRecFile: the file class chooses the command; the parameters follow
// in the order the command expects.
uint32_t ExecuteCreateRecFile(TILE* task, RecioWord* words) {
  constexpr uint32_t kFnCreateFile = 4;
  uint32_t fileClass = number(words, 12);
  uint16_t command = fileClass == 0x140C ? 0x1028 : fileClass == 0x141E ? 0x1029
                   : fileClass == 0x143B ? 0x102A : 0;
  if (command == 0) return badValue(0x1110);
  uint32_t rc = PrepareTarget(task, kFnCreateFile, words);
  if (rc != kOk) return rc;
  OFLE* f = task->currentOpenFile;
  uint16_t level = FindAccMgrLvl(static_cast<uint16_t>(fileClass), &task->comm);
  if (level == 0) level = f->managerLevel;
  uint32_t options = number(words, 2);
  uint8_t* buffer = nullptr;
  Writer w{};
  if (uint32_t begun = beginRequest(task, &buffer, &w); begun != kOk) return begun;
  uint16_t nameLength = 0;
  rc = writeName(task, w, f->remoteFileName, 0x110E, &nameLength);
  if (rc != kOk) return rc;
  constexpr uint8_t kTrue = 0xF1, kFalse = 0xF0;
  // A flag written when asked; a level 2 flag asked at level 1 is refused.
  auto flag = [&](uint16_t codePoint, bool asked, uint8_t value, bool level2) -> uint32_t {
    if (!asked) return kOk;
    if (level2 && level < 2) return badValue(codePoint);
    return putByte(w, codePoint, value) ? kOk : noRoom();
  };
  auto recordLength = [&]() -> uint32_t {
    uint32_t wire = 0;
    uint32_t rc = WireLength(f, number(words, 3), &wire);
    if (rc != kOk) return rc;
    return putU32(w, 0x111C, wire) ? kOk : noRoom();
  };
  auto lengthClass = [&]() -> uint32_t {
    uint32_t v = number(words, 4) & 0xFFFF;
    if (v == 0x142E) return kOk;
    if (v != 0x142F && v != 0x1431) return badValue(0x1142);
    return putU16(w, 0x1142, static_cast<uint16_t>(v)) ? kOk : noRoom();
  };
  auto sizes = [&]() -> uint32_t {
    if (!putU32(w, 0x113C, number(words, 6))) return noRoom();
    uint32_t first = number(words, 7), second = number(words, 6);
    if (first == 0xFFFFFFFFu) return kOk;
    if (first < second) return badValue(0, kSevere);
    return putU32(w, 0x110C, 1) && putU16(w, 0x1117, static_cast<uint16_t>(first - second))
               ? kOk
               : noRoom();
  };
  auto word8 = [&]() -> uint32_t {
    uint32_t v = number(words, 8) & 0xFFFF;
    if (v == 0x1459) return kOk;
    if (v != 0x145A && v != 0x145C) return badValue(0x1137);
    return putU16(w, 0x1137, static_cast<uint16_t>(v)) ? kOk : noRoom();
  };
  auto kind = [&]() -> uint32_t {
    uint32_t v = number(words, 9) & 0xFFFF;
    if (v == 42) return kOk;
    if ((v != 0x1449 && v != 0x145F && v != 0x1460) || level < 2) return badValue(0x1111);
    uint8_t count[4];
    bytes::wr32be(count, number(words, 10));
    return put16(w, 18) && put16(w, 0x1111) && putU16(w, 0x000C, static_cast<uint16_t>(v)) &&
                   put16(w, 8) && put16(w, 0x111A) && put(w, count, 4)
               ? kOk
               : noRoom();
  };
  auto defaultRecord = [&]() -> uint32_t {
    const auto* object = pointer<const uint8_t>(words, 13);
    if (level < 2) return object != nullptr ? badValue(0x142B) : kOk;
    if (object == nullptr) {
      LogRpyMsg(kRpyArgument, Build_svrcod(kSevere), Build_srvdgn(1, 10u));
      return kSevere;
    }
    uint32_t length = bytes::rd32(object);
    if (length < 6 || bytes::rd16(object + 4) != 0x142B) return badValue(0x142B);
    uint32_t data = length - 6;
    uint32_t wire = 0;
    uint32_t checked = WireLength(f, data, &wire);
    if (checked != kOk) return checked;
    if (static_cast<std::size_t>(w.end - w.at) < 4 + static_cast<std::size_t>(wire)) return noRoom();
    uint8_t* head = w.at;
    uint32_t written = 0;
    uint32_t rc2 = ExchangeRecord(f, object + 6, data, head + 4,
                                  static_cast<uint32_t>(w.end - head - 4), true, &written);
    if (rc2 != kOk) return rc2;
    if (written + 4 > 0xFFFF) return noRoom();
    bytes::wr16be(head, static_cast<uint16_t>(written + 4));
    bytes::wr16be(head + 2, 0x142B);
    w.at = head + 4 + written;
    return kOk;
  };
  auto attributes = [&]() -> uint32_t {
    return WriteAttributeValues(task, pointer<RecioAttributeDescriptor>(words, 11), &w.at, w.end, 0);
  };
  auto keyDefinition = [&]() -> uint32_t {
    return writeKeyDefinition(task, w, pointer<const uint8_t>(words, 5));
  };
  auto rtncls = [&]() -> uint32_t {
    return (options & 0x02) == 0 || putU16(w, 0x1148, 0x143E) ? kOk : noRoom();
  };
  auto flags = [&]() -> uint32_t {
    uint32_t r = flag(0x1133, options & 0x100, kTrue, true);
    if (r == kOk) r = flag(0x1132, options & 0x80, kTrue, true);
    if (r == kOk) r = flag(0x1166, !(options & 0x40), kFalse, true);
    if (r == kOk) r = flag(0x1192, !(options & 0x20), kFalse, true);
    if (r == kOk) r = flag(0x1191, !(options & 0x10), kFalse, true);
    if (r == kOk) r = flag(0x1154, !(options & 0x08), kFalse, false);
    if (r == kOk) r = flag(0x111B, options & 0x04, kTrue, false);
    if (r == kOk) r = rtncls();
    return r;
  };
  auto run = [](std::initializer_list<std::function<uint32_t()>> steps) {
    for (const auto& step : steps)
      if (uint32_t r = step()) return r;
    return kOk;
  };
  auto filprt = [&]() { return flag(0x112A, options & 0x200, kTrue, false); };
  if (command == 0x1029) {
    auto keydup = [&]() { return flag(0x113D, options & 0x01, kTrue, false); };
    rc = run({filprt, keyDefinition, flags, keydup, recordLength, lengthClass, sizes, word8, kind,
              defaultRecord, attributes});
  } else {
    rc = run({filprt, flags, lengthClass, sizes, word8, kind, defaultRecord, attributes,
              recordLength});
  }
  if (rc != kOk) return rc;
  dssHead(buffer, w.at, 0x01, 2, command);
  return sendAll(task, buffer, w.at);
}

// A u16 parameter from the low half of a word: `none` writes nothing, the
// two values are written, anything else is a bad value.
bool wordChoice(Writer& w, uint16_t codePoint, uint32_t word, uint16_t none, uint16_t a, uint16_t b,
                uint32_t* rc) {
  auto v = static_cast<uint16_t>(word & 0xFFFF);
  if (v == none) return true;
  if (v != a && v != b) {
    *rc = badValue(codePoint);
    return false;
  }
  if (!putU16(w, codePoint, v)) {
    *rc = noRoom();
    return false;
  }
  return true;
}

// CopyFile: the new name goes as the caller gave it, unresolved.
uint32_t ExecuteCopyFile(TILE* task, RecioWord* words) {
  constexpr uint32_t kFnCopy = 2;
  uint32_t rc = PrepareTarget(task, kFnCopy, words);
  if (rc != kOk) return rc;
  const char* target = pointer<const char>(words, 2);
  if (target == nullptr || *target == '\0')
    return queued(LogRpyMsg(kRpyArgument, Build_svrcod(kSevere), Build_srvdgn(1, 7u)), kSevere);
  if (std::strlen(target) > kLongestName)
    return queued(LogRpyMsg(kRpyTooLong, Build_svrcod(kSevere), Build_srvdgn(1, 5u)), kSevere);
  uint8_t* buffer = nullptr;
  Writer w{};
  if (uint32_t begun = beginRequest(task, &buffer, &w); begun != kOk) return begun;
  uint16_t nameLength = 0;
  rc = writeName(task, w, task->currentOpenFile->remoteFileName, 0x110E, &nameLength);
  if (rc == kOk) rc = writeName(task, w, target, 0x114F, &nameLength);
  if (rc != kOk) return rc;
  uint32_t options = number(words, 3);
  if ((options & 0x1000) != 0 && !putU16(w, 0x1162, 0x145D)) return noRoom();
  if ((options & 0x40) != 0 && !putByte(w, 0x1150, 0xF1)) return noRoom();
  if ((options & 0x10) == 0 && !putByte(w, 0x1104, 0xF0)) return noRoom();
  if (!wordChoice(w, 0x118E, number(words, 5), 0x1483, 0x1482, 0x1484, &rc) ||
      !wordChoice(w, 0x118D, number(words, 6), 0x1467, 0x1462, 0x1466, &rc))
    return rc;
  dssHead(buffer, w.at, 0x01, 2, 0x104E);
  return sendAll(task, buffer, w.at);
}

// CreateAltIndex: the base file must be on the index's target.
uint32_t ExecuteCreateAltIndex(TILE* task, RecioWord* words) {
  constexpr uint32_t kFnCreateIndex = 3;
  constexpr uint16_t kRpyBaseElsewhere = 0x1234;
  uint32_t rc = PrepareTarget(task, kFnCreateIndex, words);
  if (rc != kOk) return rc;
  const char* base = pointer<const char>(words, 2);
  uint32_t offset = 0;
  TSLE* baseTarget = nullptr;
  char prefix[kPrefixRoom] = {};
  if (KTWGetTarget(base, &offset, &baseTarget, prefix, sizeof prefix) != kOk ||
      baseTarget != task->comm.target)
    return queued(LogRpyMsg(kRpyBaseElsewhere, Build_svrcod(kError), Build_filnam(base),
                            Build_srvdgn(1, 0u)),
                  kError);
  std::string rest = base + offset;
  std::string baseName = prefix[0] != '\0' ? std::string(prefix) + "\\" + rest : rest;
  uint8_t* buffer = nullptr;
  Writer w{};
  if (uint32_t begun = beginRequest(task, &buffer, &w); begun != kOk) return begun;
  uint16_t nameLength = 0;
  rc = writeName(task, w, task->currentOpenFile->remoteFileName, 0x110E, &nameLength);
  if (rc == kOk) rc = writeName(task, w, baseName.c_str(), 0x1103, &nameLength);
  if (rc != kOk) return rc;
  uint32_t options = number(words, 3);
  if ((options & 0x200) != 0 && !putByte(w, 0x112A, 0xF1)) return noRoom();
  if ((options & 0x02) != 0 && !putU16(w, 0x1148, 0x143E)) return noRoom();
  if ((options & 0x01) != 0 && !putByte(w, 0x113D, 0xF1)) return noRoom();
  rc = writeKeyDefinition(task, w, pointer<const uint8_t>(words, 4));
  if (rc != kOk) return rc;
  if (!wordChoice(w, 0x1137, number(words, 5), 0x1459, 0x145A, 0x145C, &rc)) return rc;
  rc = WriteAttributeValues(task, pointer<RecioAttributeDescriptor>(words, 6), &w.at, w.end, 0);
  if (rc != kOk) return rc;
  dssHead(buffer, w.at, 0x01, 2, 0x1003);
  return sendAll(task, buffer, w.at);
}

}  // namespace

Executor pathExecutorOf(uint32_t code) {
  switch (code) {
    case kFnOpen: return ExecuteOpen;
    case 1: case 5: return ExecuteNamed;
    case 17: return ExecuteRename;
    case 13: return ExecuteLoad;
    case 38: return ExecuteUnload;
    case 7: case 8: case 20: case 33: return ExecuteAttributes;
    case 4: return ExecuteCreateRecFile;
    case 2: return ExecuteCopyFile;
    case 3: return ExecuteCreateAltIndex;
    default: return nullptr;
  }
}

}  // namespace ktwmain

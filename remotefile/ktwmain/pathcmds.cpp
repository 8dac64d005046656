// The path commands: the target is connected and the remote file name made
// (PrepareTarget), then Open sends its chain of requests and the other path
// commands one request naming the file.
#include <array>
#include <cstring>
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
  if (code == kFnLoadFirst || code == kFnUnloadFirst) return SelectFileMap(task, f);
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

uint8_t* sendBufferOf(TILE* task, uint32_t* size) {
  ACLE* c = task->comm.conversation;
  uint32_t want = c != nullptr && c->maxSendLimit != 0 ? c->maxSendLimit : kDefaultReceiveBuffer;
  if (task->sendBuffer == nullptr || task->sendBufferSize < want) {
    auto* area = static_cast<uint8_t*>(GetMemory(&task->owner->poolId, want, RECIO_KEPT));
    if (area == nullptr) return nullptr;
    if (task->sendBuffer != nullptr) FreeMemory(task->owner->poolId, task->sendBuffer, RECIO_KEPT);
    task->sendBuffer = area;
    task->sendBufferSize = want;
  }
  *size = task->sendBufferSize;
  return task->sendBuffer;
}

uint32_t ExecuteOpen(TILE* task, RecioWord* words) {
  uint32_t rc = PrepareTarget(task, kFnOpen, words);
  if (rc != kOk) {
    task->openFailed = task->currentOpenFile != nullptr;
    return rc;
  }
  task->openFailed = 1;  // until the request is on its way
  OFLE* f = task->currentOpenFile;
  // The attribute request of an open is not built.
  if (pointer<void>(words, 6) != nullptr) return KTW_Abend("WQJYMAIN");
  uint32_t size = 0;
  uint8_t* buffer = sendBufferOf(task, &size);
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
  dssHead(dss3, w.at, 0x01, 4, 0x100D);
  rc = sendAll(task, buffer, w.at);
  if (rc == kOk) task->openFailed = 0;
  return rc;
}

// One request naming the file: ClearFile and Delete.
uint32_t ExecuteNamed(TILE* task, RecioWord* words) {
  uint32_t code = task->functionCode;
  uint32_t rc = PrepareTarget(task, code, words);
  if (rc != kOk) return rc;
  uint32_t size = 0;
  uint8_t* buffer = sendBufferOf(task, &size);
  if (buffer == nullptr) return LogOutofMemory();
  Writer w{buffer, buffer + size};
  if (!put(w, std::array<uint8_t, 10>{}.data(), 10)) return noRoom();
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
  uint32_t size = 0;
  uint8_t* buffer = taskSendBuffer(task, &size);
  if (buffer == nullptr) return LogOutofMemory();
  Writer w{buffer, buffer + size};
  if (!put(w, std::array<uint8_t, 10>{}.data(), 10)) return noRoom();
  uint16_t nameLength = 0;
  rc = writeName(task, w, task->currentOpenFile->remoteFileName, 0x110E, &nameLength);
  if (rc != kOk) return rc;
  return ExecuteLoadFileFirst(task, words, static_cast<uint16_t>(w.at - buffer));
}

// UnLoadFileFirst: 0x1040 naming the file; the records come as replies.
uint32_t ExecuteUnload(TILE* task, RecioWord* words) {
  uint32_t rc = PrepareTarget(task, 38, words);
  if (rc != kOk) return rc;
  uint32_t size = 0;
  uint8_t* buffer = taskSendBuffer(task, &size);
  if (buffer == nullptr) return LogOutofMemory();
  Writer w{buffer, buffer + size};
  if (!put(w, std::array<uint8_t, 10>{}.data(), 10)) return noRoom();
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
  uint32_t size = 0;
  uint8_t* buffer = sendBufferOf(task, &size);
  if (buffer == nullptr) return LogOutofMemory();
  Writer w{buffer, buffer + size};
  if (!put(w, std::array<uint8_t, 10>{}.data(), 10)) return noRoom();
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

}  // namespace

Executor pathExecutorOf(uint32_t code) {
  switch (code) {
    case kFnOpen: return ExecuteOpen;
    case 1: case 5: return ExecuteNamed;
    case 17: return ExecuteRename;
    case 13: return ExecuteLoad;
    case 38: return ExecuteUnload;
    default: return nullptr;
  }
}

}  // namespace ktwmain

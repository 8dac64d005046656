// The router's process, task, open-file and conversion entries.
#include <unistd.h>

#include <cstring>
#include <new>

#include "bytes.h"
#include "ktwmain_blocks.h"
#include "oem_codepage.h"
#include "qhvcdra.h"
#include "qhvddc.h"
#include "recio.h"

namespace ktwmain {

namespace {

// Finds or builds the control blocks a call works on and wraps the conversion services they need.
// FindProcessEntry leads a caller to its task entry; ConnectTarget then gives that task an
// open-file entry, and FreeOpenFile takes it away again. Processes and conversions hang off the
// configuration root, while tasks and open files hang off their process, each of those two chains
// under its own lock. Conversion entries are shared and counted by use, so one token can serve
// several users. Conversion failures are queued as reply messages as well as returned.
constexpr uint16_t kRpyResource = 0xF210;
constexpr uint16_t kRpyConversion = 0xF203;
constexpr uint16_t kRpyAbend = 0x1254;
constexpr uint8_t kDeclaredNameMark = 0x40;

// Builds a value-initialised block in pool storage and stamps its eye catcher. Callers that pass
// RECIO_NEW_POOL get the new pool's id back through poolId and store it in the block. Since the
// object comes from placement new, whoever frees the storage must run the destructor first, as
// FreeOpenFile does.
template <typename T>
T* newBlock(uint32_t* poolId, const char* eye) {
  void* area = GetMemory(poolId, sizeof(T), RECIO_KEPT);
  if (area == nullptr) return nullptr;
  T* block = new (area) T{};
  std::strncpy(block->eyeCatcher, eye, kEyeLength);
  return block;
}

uint32_t resourceFailure() {
  LogRpyMsg(kRpyResource, Build_svrcod(kSevere), Build_srvdgn(1, 0u));
  return kSevere;
}

// The result is raised to at least kSevere, so a caller never takes a failed conversion for a mild
// one.
uint32_t conversionFailure(const FeedBack& fb) {
  uint16_t queued = LogRpyMsg(kRpyConversion, Build_svrcod(kSevere),
                              Build_srvdgn2(sizeof fb, &fb));
  return queued > kSevere ? queued : kSevere;
}

// The root is built on first use and can still be null after KTWInit, so callers test the result.
SACB* configuration() {
  if (pSACB == nullptr) KTWInit();
  return pSACB;
}

// Returns the head by reference so that callers can relink it. The root must exist by now;
// FindProcessEntry makes sure of that first.
PILE*& processChain() {
  // The chain head lives in the configuration root.
  return reinterpret_cast<PILE*&>(configuration()->processChain);
}

}  // namespace

// FindProcessEntry holds this lock across both search and creation, so two threads cannot each add
// an entry for the same process.
std::mutex& processChainLock() {
  static std::mutex lock;
  return lock;
}

// Only the chain heads are dropped. The blocks stay allocated, but no later search can reach them.
void resetForTests() {
  if (pSACB != nullptr) {
    pSACB->processChain = nullptr;
    pSACB->conversionChain = nullptr;
  }
}

// With a path the search goes by plan file name and ignores the code pages; without one it goes by
// the pair of code pages.
CTLE* FindConversion(uint16_t from, uint16_t to, const char* path) {
  SACB* root = configuration();
  if (root == nullptr) return nullptr;
  // The direction is part of the key: 37 to 1252 gives 0x002504E4, and the way back is a different
  // entry.
  uint32_t key = static_cast<uint32_t>(from) << 16 | to;
  for (auto* c = static_cast<CTLE*>(root->conversionChain); c != nullptr; c = c->next) {
    // Plan entries are created with the pair 0, 0, so the null test on planPath keeps them out of
    // a search by code pages.
    if (path != nullptr ? (c->planPath != nullptr && std::strcmp(c->planPath, path) == 0)
                        : (c->planPath == nullptr && c->key == key))
      return c;
  }
  return nullptr;
}

// Makes only the entry. Its token means nothing and its use count stays at zero until the caller
// has initialised the conversion and counted itself.
uint32_t CreateConversion(uint16_t from, uint16_t to, const char* path, CTLE** entry) {
  SACB* root = configuration();
  CTLE* c = root != nullptr ? newBlock<CTLE>(&root->poolId, "CTLE") : nullptr;
  if (c == nullptr) return LogOutofMemory();
  c->key = static_cast<uint32_t>(from) << 16 | to;
  if (path != nullptr) {
    std::size_t length = std::strlen(path);
    auto* copy = static_cast<char*>(GetMemory(&root->poolId, static_cast<uint32_t>(length + 1),
                                              RECIO_KEPT));
    if (copy == nullptr) return LogOutofMemory();
    std::memcpy(copy, path, length);
    c->planPath = copy;
  }
  // Linking comes last, so an entry whose path could not be copied never gets onto the chain.
  c->next = static_cast<CTLE*>(root->conversionChain);
  root->conversionChain = c;
  *entry = c;
  return kOk;
}

// The token is copied out only on success, so a failed call leaves the caller's bytes as they
// were.
uint32_t InitConversion(uint16_t from, uint16_t to, uint8_t token[kTokenLength]) {
  int32_t source = from, target = to, zero = 0;
  Token t{};
  FeedBack fb{};
  CDRMSCI(&source, &zero, &target, &zero, &zero, &t, &fb);
  if (fb.status != 0) return conversionFailure(fb);
  std::memcpy(token, t.bytes, kTokenLength);
  return kOk;
}

// Converts inputLength bytes with a token from InitConversion. The output length is set only when
// the result is kOk.
uint32_t ConvertData(const uint8_t token[kTokenLength], const uint8_t* input, uint8_t* output,
                     uint32_t inputLength, uint32_t outputRoom, uint32_t* outputLength) {
  constexpr uint16_t kConvertedWithSubstitutes = 0x0100;
  Token t{};
  std::memcpy(t.bytes, token, kTokenLength);
  auto in = static_cast<int32_t>(inputLength), room = static_cast<int32_t>(outputRoom);
  int32_t out = 0, errorByte = 0;
  FeedBack fb{};
  CDRMSCP(&t, input, &in, &room, output, &out, &errorByte, &fb);
  // Output with substitute characters counts as success, and the caller is not told about the
  // substitution.
  if (fb.status == 0 || fb.status == kConvertedWithSubstitutes) {
    *outputLength = static_cast<uint32_t>(out);
    return kOk;
  }
  // This one pair of status and reason is reported with the resource reply code; other failures
  // get the conversion one.
  if (fb.status == 4 && fb.reason == 1) {
    LogRpyMsg(kRpyResource, Build_svrcod(kSevere), Build_srvdgn2(sizeof fb, &fb));
    return kSevere;
  }
  return conversionFailure(fb);
}

// The token must not be used afterwards, so callers come here only when the last user of the entry
// leaves.
uint32_t TermConversion(uint8_t token[kTokenLength]) {
  Token t{};
  std::memcpy(t.bytes, token, kTokenLength);
  FeedBack fb{};
  CDRMSCC(&t, &fb);
  return fb.status == 0 ? kOk : conversionFailure(fb);
}

namespace {

constexpr uint32_t kTokenInfoAt = 11;
constexpr uint16_t kSeverityTooSmall = 3, kMessageTooSmall = 2;

// A failed plan call: the condition token (its information word turned into
// the area's offset from the token) and the communication area behind it.
uint32_t planFailure(uint16_t reply, const uint8_t* token, const uint8_t* area, uint32_t areaSize) {
  uint8_t diagnostic[FMT_CTOK_SIZE + FMT_ADLCA_SIZE] = {};
  std::memcpy(diagnostic, token, FMT_CTOK_SIZE);
  uint32_t size = FMT_CTOK_SIZE;
  if (area != nullptr) {
    // The receiver finds the area by this offset, counted from the start of the token. Without an
    // area the word stays as the executor left it.
    bytes::wr32(diagnostic + kTokenInfoAt, FMT_CTOK_SIZE);
    std::memcpy(diagnostic + FMT_CTOK_SIZE, area, areaSize);
    size += areaSize;
  }
  uint16_t queued = LogRpyMsg(reply, Build_svrcod(kSevere),
                              Build_srvdgn2(static_cast<uint16_t>(size), diagnostic));
  return queued > kSevere ? queued : kSevere;
}

}  // namespace

// Loads a plan space image and keeps its handle in the first word of the token, with the rest
// zero. The token has the same size as a character conversion's, so one entry type holds either
// kind.
uint32_t InitPlanConversion(const uint8_t* image, uint8_t token[kTokenLength]) {
  uint8_t condition[FMT_CTOK_SIZE] = {};
  uint32_t handle = 0;
  FMTCPXI(image, &handle, condition);
  if (bytes::rd16(condition) != 0) return planFailure(kRpyConversion, condition, nullptr, 0);
  std::memset(token, 0, kTokenLength);
  bytes::wr32(token, handle);
  return kOk;
}

// Runs one named plan. Arguments travel as arrays of pointers: five inputs, with each length and
// CCSID widened to 32 bits, and two outputs, the data and its length.
uint32_t ConvertPlanData(const uint8_t token[kTokenLength], const char* planName, const uint8_t* input,
                         uint32_t inputLength, uint16_t sourceCcsid, uint8_t* output,
                         uint32_t outputRoom, uint16_t targetCcsid, uint32_t* outputLength) {
  uint8_t area[FMT_ADLCA_SIZE] = {};
  uint8_t condition[FMT_CTOK_SIZE] = {};
  // The executor finds the area through a registered number: the token's
  // information word has room for 32 bits only.
  uint32_t cookie = FmtCommAreaRegister(area);
  if (cookie == 0) return resourceFailure();
  bytes::wr32(condition + kTokenInfoAt, cookie);
  uint32_t length = inputLength, room = outputRoom, source = sourceCcsid, target = targetCcsid;
  // The plan reports its length in bits, and the result is rounded up to whole bytes: 13 bits give
  // (13 + 7) / 8 = 2. The sum is done in 64 bits so that a count near the 32-bit limit cannot
  // wrap.
  uint32_t bits = 0;
  void* inputs[] = {&length, &source, const_cast<uint8_t*>(input), &room, &target};
  void* outputs[] = {output, &bits};
  FMTCPXC(bytes::rd32(token), static_cast<uint32_t>(std::strlen(planName)), planName, 5, inputs, 2,
          outputs, condition);
  // The registered area is on this stack frame, so the number is given back before either return
  // below.
  FmtCommAreaRelease(cookie);
  uint16_t severity = bytes::rd16(condition), message = bytes::rd16(condition + 2);
  if (severity != 0)
    return planFailure(severity == kSeverityTooSmall && message == kMessageTooSmall ? kRpyResource
                                                                                    : kRpyConversion,
                       condition, area, sizeof area);
  *outputLength = static_cast<uint32_t>((static_cast<uint64_t>(bits) + 7) / 8);
  return kOk;
}

uint32_t TermPlanConversion(uint8_t token[kTokenLength]) {
  uint8_t condition[FMT_CTOK_SIZE] = {};
  FMTCPXT(bytes::rd32(token), condition);
  if (bytes::rd16(condition) != 0) return planFailure(kRpyConversion, condition, nullptr, 0);
  return kOk;
}

// Makes the four-byte handle by which FindOpenFile later recognises an open file. The process lock
// keeps two threads from drawing the same counter value.
uint32_t NextDeclaredName(PILE* process, uint8_t name[4]) {
  if (process == nullptr) return resourceFailure();
  std::lock_guard<std::mutex> hold(process->lock);
  uint16_t counter = ++process->declaredNameCounter;
  name[0] = kDeclaredNameMark;
  name[1] = 0x00;
  // The low byte goes first: counter 0x0102 gives the name 40 00 02 01.
  name[2] = static_cast<uint8_t>(counter);
  name[3] = static_cast<uint8_t>(counter >> 8);
  return kOk;
}

// Builds a task that shares its process's storage pool and conversation list. The caller must not
// hold taskChainLock, which is taken here for the linking.
uint32_t CreateTaskEntry(PILE* process, TILE** task) {
  TILE* t = newBlock<TILE>(&process->poolId, "TILE");
  if (t == nullptr) return LogOutofMemory();
  t->taskKey = kTaskKey;
  t->owner = process;
  t->comm.task = t;
  t->comm.conversations = &process->conversations;
  uint32_t size = 0;
  // One buffer serves whichever target the task talks to, so it takes the largest send limit:
  // limits of 4096 and 32767 give 32767. With no target or no limit set, the default applies.
  if (SACB* root = configuration())
    for (TSLE* target = root->firstTsle; target != nullptr; target = target->next)
      if (target->maxSendLimit > size) size = target->maxSendLimit;
  if (size == 0) size = kDefaultReceiveBuffer;
  t->receiveBuffer = static_cast<uint8_t*>(GetMemory(&process->poolId, size, RECIO_KEPT));
  if (t->receiveBuffer == nullptr) return LogOutofMemory();
  t->receiveBufferSize = size;
  std::lock_guard<std::mutex> hold(process->taskChainLock);
  t->next = process->tasks;
  if (process->tasks != nullptr) process->tasks->previous = t;
  process->tasks = t;
  *task = t;
  return kOk;
}

// Builds the entry for the running process together with its first task. The caller holds
// processChainLock, because the chain is changed here without locking.
uint32_t CreateProcessEntry(PILE** entry) {
  uint32_t pool = RECIO_NEW_POOL;
  PILE* p = newBlock<PILE>(&pool, "PILE");
  if (p == nullptr) return LogOutofMemory();
  p->poolId = pool;
  p->processId = static_cast<long>(getpid());
  unsigned oem = platform::oemCodePage();
  p->localCodePage = oem == 0 ? kDefaultLocalCodePage : static_cast<uint16_t>(oem);
  // The two text conversions between the local code page and the host's.
  struct Pair {
    uint16_t from, to;
    CTLE** slot;
  } pairs[] = {{p->localCodePage, kHostCcsid, &p->toHost},
               {kHostCcsid, p->localCodePage, &p->fromHost}};
  for (const Pair& pair : pairs) {
    CTLE* c = FindConversion(pair.from, pair.to, nullptr);
    if (c == nullptr) {
      uint32_t rc = CreateConversion(pair.from, pair.to, nullptr, &c);
      if (rc == kOk) rc = InitConversion(pair.from, pair.to, c->token);
      if (rc != kOk) return rc;
    }
    // The process counts as a user of both text conversions, so releasing a file map with the same
    // code pages does not terminate them.
    ++c->useCount;
    *pair.slot = c;
  }
  PILE*& chain = processChain();
  p->next = chain;
  if (chain != nullptr) chain->previous = p;
  chain = p;
  TILE* task = nullptr;
  uint32_t rc = CreateTaskEntry(p, &task);
  if (rc != kOk) return rc;
  *entry = p;
  return kOk;
}

// Returns the calling process's task, building process and task entries as needed. CreateTaskEntry
// gives every task the same key, so later calls get the first task back.
uint32_t FindProcessEntry(TILE** task) {
  if (task == nullptr || configuration() == nullptr) return kSevere;
  std::lock_guard<std::mutex> chainHold(processChainLock());
  // The id is read on each call, so a forked child that inherits the chain does not match its
  // parent's entry and gets its own.
  long self = static_cast<long>(getpid());
  PILE* found = nullptr;
  for (PILE** link = &processChain(); *link != nullptr; link = &(*link)->next) {
    // Five bytes are compared so that the terminating zero has to match too.
    if (std::memcmp((*link)->eyeCatcher, "PILE", 5) != 0) {
      *link = nullptr;  // a damaged entry ends the chain
      break;
    }
    if ((*link)->processId == self) {
      found = *link;
      break;
    }
  }
  if (found == nullptr) {
    uint32_t rc = CreateProcessEntry(&found);
    if (rc != kOk) return rc;
  }
  {
    std::lock_guard<std::mutex> taskHold(found->taskChainLock);
    for (TILE* t = found->tasks; t != nullptr; t = t->next) {
      if (t->taskKey == kTaskKey) {
        *task = t;
        return kOk;
      }
    }
  }
  return CreateTaskEntry(found, task);
}

// The entry comes back with its own lock held, and the caller must unlock it. A null result holds
// no lock.
OFLE* FindOpenFile(PILE* process, const uint8_t handle[4]) {
  if (process == nullptr || handle == nullptr) return nullptr;
  std::lock_guard<std::mutex> chainHold(process->openFileChainLock);
  for (OFLE* f = process->openFiles; f != nullptr; f = f->next) {
    if (std::memcmp(f->declaredName, handle, 4) == 0) {
      // Taken while the chain is still locked, so the entry cannot be unlinked between being found
      // and being locked.
      f->lock.lock();
      return f;
    }
  }
  return nullptr;
}

namespace {

// The open-file entry becomes the head of the process's chain.
void chainOpenFile(PILE* process, OFLE* f) {
  std::lock_guard<std::mutex> chainHold(process->openFileChainLock);
  f->next = process->openFiles;
  f->previous = nullptr;
  if (process->openFiles != nullptr) process->openFiles->previous = f;
  process->openFiles = f;
}

}  // namespace

// Closes a load or unload that the task left open by moving on to another function. A call that
// continues the same transfer passes through untouched.
uint32_t EndPendingTransfer(TILE* task) {
  TCLE* entry = task->comm.entry;
  if (entry == nullptr) return kOk;
  PILE* process = task->owner;
  auto carrying = static_cast<OFLE*>(entry->standAloneOpenFile);
  if (entry->loadMarker != nullptr && task->functionCode != kFnLoadFileNext) {
    if (carrying != nullptr) {
      task->currentOpenFile = carrying;
      FreeOpenFile(task);
    }
    // The load ends with its record count: one object DSS holding RECCNT.
    unsigned char reccnt[14] = {0x00, 0x0E, 0xD0, 0x03, 0x00, 0x02, 0x00, 0x08, 0x11, 0x1A};
    {
      // The marker is cleared before anything is sent, so a second call does not end the same load
      // twice.
      std::lock_guard<std::mutex> hold(process->dataLock);
      entry->loadMarker = nullptr;
      // The count fills the last four bytes in big-endian order; three records end the message
      // with 00 00 00 03.
      bytes::wr32be(reccnt + 10, entry->loadRecordCount);
      entry->loadRecordCount = 0;
    }
    uint32_t rc = Xmit(entry, &task->comm, reccnt, sizeof reccnt);
    if (rc == kOk) rc = Xmit(entry, &task->comm, nullptr, 0);
    return rc;
  }
  if (entry->unloadMarker != nullptr && task->functionCode != kFnUnLoadFileNext) {
    if (carrying != nullptr) {
      task->currentOpenFile = carrying;
      FreeOpenFile(task);
    }
    {
      std::lock_guard<std::mutex> hold(process->dataLock);
      entry->unloadMarker = nullptr;
    }
    // What the unload left unread goes, so that the next answer starts clean.
    for (int guard = 0; entry->dataAvailable && guard < 1 << 20; ++guard)
      if (TossData(entry, 0xFFFF) != kOk) break;
  }
  return kOk;
}

// Gives the task a current open-file entry. Kind 0 always gets a new one, while kind 1 reuses the
// entry already attached to the conversation, if there is one.
uint32_t ConnectTarget(int kind, TILE* task) {
  if (task == nullptr || task->owner == nullptr) return resourceFailure();
  PILE* process = task->owner;
  // A task without a target works on the blocks alone.
  if (task->comm.target != nullptr) {
    uint32_t rc = AllocConv(&task->comm);
    // Codes below 5 do not stop the call; from 5 upwards it ends before an entry is made.
    if (rc >= 5) return rc;
    TCLE* entry = task->comm.entry;
    if (entry != nullptr && entry->loadMarker == nullptr && entry->unloadMarker == nullptr)
      task->currentOpenFile = nullptr;
    rc = EndPendingTransfer(task);
    if (rc >= 5) return rc;
    // Path commands share the target's stand-alone entry.
    if (kind == 1 && entry != nullptr && entry->standAloneOpenFile != nullptr) {
      task->currentOpenFile = static_cast<OFLE*>(entry->standAloneOpenFile);
      return kOk;
    }
  }
  // Each open file has a pool of its own, which lets FreeOpenFile give back its storage without
  // touching other files.
  uint32_t pool = RECIO_NEW_POOL;
  OFLE* f = newBlock<OFLE>(&pool, kind == 0 ? "OFLE" : "STAOFLE");
  if (f == nullptr) return LogOutofMemory();
  f->poolId = pool;
  f->owner = process;
  f->target = task->comm.target;
  f->conversation = task->comm.conversation;
  if (NextDeclaredName(process, f->declaredName) != kOk) return kSevere;
  chainOpenFile(process, f);
  if (kind == 1 && task->comm.entry != nullptr) task->comm.entry->standAloneOpenFile = f;
  task->currentOpenFile = f;
  return kOk;
}

// Unlinks and destroys the task's current entry, then gives up its conversation. With no current
// entry it does nothing and returns kOk.
uint32_t FreeOpenFile(TILE* task) {
  if (task == nullptr || task->currentOpenFile == nullptr) return kOk;
  PILE* process = task->owner;
  OFLE* f = task->currentOpenFile;
  {
    std::lock_guard<std::mutex> processHold(process->lock);
    std::lock_guard<std::mutex> chainHold(process->openFileChainLock);
    if (f->previous != nullptr)
      f->previous->next = f->next;
    else
      process->openFiles = f->next;
    if (f->next != nullptr) f->next->previous = f->previous;
  }
  auto* conversation = static_cast<ACLE*>(f->conversation);
  TCLE* entry = task->comm.entry;
  // Otherwise the next path command would pick up the freed block through ConnectTarget.
  if (entry != nullptr && entry->standAloneOpenFile == f) entry->standAloneOpenFile = nullptr;
  // The pool id lives inside the block, so it is saved before the block goes.
  uint32_t pool = f->poolId;
  f->~OFLE();
  FreeMemory(pool, f, RECIO_KEPT);
  FreeMemory(pool, nullptr, RECIO_TRANSIENT);
  task->currentOpenFile = nullptr;
  if (conversation == nullptr) return kOk;
  // The conversation entry is passed on only while it still stands for the conversation this file
  // used.
  return DeallocConv(entry != nullptr && entry->conversation == conversation ? entry : nullptr,
                     &task->comm);
}

}  // namespace ktwmain

using namespace ktwmain;

// Queues an abend reply and returns to its caller; it does not stop the process. A null module id
// is sent as empty text.
extern "C" uint32_t KTW_Abend(const char* moduleId) {
  const char* id = moduleId != nullptr ? moduleId : "";
  uint16_t queued = LogRpyMsg(kRpyAbend, Build_svrcod(kSevere), Build_dtalckst(0), Build_csrposst(0),
                              Build_reccnt(0), Build_srvdgn2(static_cast<uint16_t>(std::strlen(id)), id));
  return queued > 4 ? queued : kSevere;
}

// Converts one text field and moves *output past it, so that successive calls fill a buffer field
// by field. On failure *output stays where it was.
extern "C" uint32_t FldXlate(TILE* task, const uint8_t* text, uint32_t length, uint8_t** output,
                             const uint8_t* outputEnd, int direction) {
  // This test comes first, so an empty field succeeds even with null pointers.
  if (length == 0) return kOk;
  if (task == nullptr || task->owner == nullptr || text == nullptr || output == nullptr ||
      *output == nullptr || outputEnd == nullptr || *output > outputEnd ||
      length > static_cast<uint32_t>(outputEnd - *output))
    return resourceFailure();
  CTLE* conversion = direction == KTW_TO_HOST ? task->owner->toHost : task->owner->fromHost;
  if (conversion == nullptr) return KTW_Abend("WQJYCLOS");
  uint32_t converted = 0;
  uint32_t rc = ConvertData(conversion->token, text, *output, length,
                            static_cast<uint32_t>(outputEnd - *output), &converted);
  if (rc != kOk) return rc;
  *output += converted;
  return kOk;
}

// DDMRouter: one record-level call to completion. The function code's
// validator checks the arguments, the process and task entries are found,
// the code's executor builds and sends the request, and the receiver reads
// the replies.
#include <cstring>

#include "router_internal.h"

namespace ktwmain {

namespace {

// For these codes word 1 is a path from which the target is found; for all others it is the handle
// of an open file.
constexpr uint32_t kPathCodes[] = {1, 2, 3, 4, 5, 8, 13, 16, 17, 33, 38};
constexpr uint32_t kReasonNoTarget = 8;
constexpr uint32_t kPrefixRoom = 256;

uint32_t FindRequestBlocks(uint32_t code, RecioWord* words, TILE** found) {
  TILE* task = nullptr;
  if (FindProcessEntry(&task) != kOk || task == nullptr)
    return queued(LogRpyMsg(kRpyNoRoom, Build_svrcod(kSevere), Build_srvdgn(1, 0u)), kSevere);
  task->previousOpenFile = task->currentOpenFile;
  task->previousConversationEntry = task->comm.entry;
  // Cleared so that CleanUp judges this call by its own conversation and not by the previous one.
  task->comm.conversation = nullptr;
  task->openFailed = 0;
  task->functionCode = static_cast<uint16_t>(code);
  if (isPathCode(code)) {
    TSLE* target = nullptr;
    uint32_t offset = 0;
    char prefix[kPrefixRoom] = {};
    KTWGetTarget(pointer<const char>(words, 1), &offset, &target, prefix, sizeof prefix);
    if (target == nullptr)
      return queued(LogRpyMsg(kRpyNoTarget, Build_svrcod(kSevere), Build_srvdgn(1, kReasonNoTarget)),
                    kSevere);
    task->comm.target = target;
    task->targetName = target->name;
    // A path command starts without an open file. If it ends without one too, CleanUp returns its
    // result unchanged.
    task->currentOpenFile = nullptr;
  } else {
    uint32_t handleWord = number(words, 1);
    uint8_t handle[4];
    std::memcpy(handle, &handleWord, sizeof handle);
    // On success the file comes back locked, and CleanUp unlocks it at the end of the call.
    OFLE* f = FindOpenFile(task->owner, handle);
    if (f == nullptr)
      return queued(LogRpyMsg(kRpyNoFile, Build_svrcod(kError), Build_srvdgn(1, 0u)), kError);
    task->currentOpenFile = f;
    if (f->conversation != nullptr) {
      task->comm.conversation = static_cast<ACLE*>(f->conversation);
      GetTCLE(task->comm.conversation, &task->comm);
    }
    task->comm.target = f->target;
    if (f->target == nullptr) {
      // The router returns without CleanUp when this function fails, so the lock must be released
      // here.
      f->lock.unlock();
      task->currentOpenFile = nullptr;
      return queued(LogRpyMsg(kRpyNoTarget, Build_svrcod(kSevere), Build_srvdgn(1, kReasonNoTarget)),
                    kSevere);
    }
  }
  *found = task;
  return kOk;
}

uint32_t CleanUp(TILE* task, uint32_t code, uint32_t result) {
  OFLE* f = task->currentOpenFile;
  if (f == nullptr) return result;
  // FindRequestBlocks locked the open file of a handle command.
  bool locked = !isPathCode(code);
  ACLE* c = task->comm.conversation;
  constexpr uint32_t kFnClose = 0;
  if (c == nullptr || c->failed || task->openFailed || code == kFnClose) {
    // The lock is part of the file's block and is therefore released before FreeOpenFile.
    if (locked) f->lock.unlock();
    return worst(result, FreeOpenFile(task));
  }
  // A block with its eye catcher intact stays open for later calls. Any other is freed, unless a
  // load or unload is still marked on the conversation entry.
  if (std::strcmp(f->eyeCatcher, "OFLE") == 0) {
    if (locked) f->lock.unlock();
    return result;
  }
  if (locked) f->lock.unlock();
  TCLE* entry = task->comm.entry;
  if (entry == nullptr || (entry->loadMarker == nullptr && entry->unloadMarker == nullptr))
    return worst(result, FreeOpenFile(task));
  return result;
}

uint32_t route(uint32_t code, RecioWord* words) {
  // Tested first, so that validatorOf sees only codes from 0 to 48.
  if (code >= kFunctionCodes) return AbendBadCode(words);
  uint32_t result = validatorOf(code)(words);
  if (result > kWarning) return result;
  // Set up by the first call whose arguments pass; later calls find it in place.
  if (pSACB == nullptr) pSACB = KTWInit();
  if (pSACB == nullptr) return kSevere;
  Executor execute = executorOf(code);
  if (execute == nullptr) return KTW_Abend("WQJYMAIN");
  TILE* task = nullptr;
  result = FindRequestBlocks(code, words, &task);
  if (result != kOk) return result;
  result = execute(task, words);
  // Replies are read only when the request went out with at most a warning; after a worse result
  // there is no answer to wait for.
  if (result <= kWarning) result = worst(result, ReceiveReplies(task, code, words));
  // Also reached when the executor failed, so a handle command's file is unlocked on that path as
  // well.
  return CleanUp(task, code, result);
}

}  // namespace

bool isPathCode(uint32_t code) {
  for (uint32_t c : kPathCodes)
    if (c == code) return true;
  return false;
}

}  // namespace ktwmain

extern "C" uint32_t DDMRouter(uint32_t functionCode, RecioWord* words) {
  // No exception may cross the C interface. Whatever is thrown, such as a failed string
  // allocation, is reported as out of memory.
  try {
    return ktwmain::route(functionCode, words);
  } catch (...) {
    return LogOutofMemory();
  }
}

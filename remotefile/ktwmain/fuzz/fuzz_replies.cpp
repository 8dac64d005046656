// The router's receiver over whatever the server answers: reply messages,
// records and keys for GetRec and SetNextRec, and the open chain's replies.
// The conversation runs over the in-process partner of fake_cpic.h.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../../ktwcomm/fuzz/fake_cpic.h"
#include "KTWCOMM.h"
#include "ktwmain_blocks.h"
#include "recio.h"

namespace {

const unsigned char kExcsatReply[] = {0x00, 0x12, 0xD0, 0x03, 0x00, 0x01, 0x00, 0x0C, 0x14, 0x43,
                                      0x00, 0x08, 0x14, 0x04, 0x14, 0x05, 0x00, 0x04};

struct Setup {
  TILE* task = nullptr;
  TSLE* target = nullptr;
};

Setup& setup() {
  static Setup s;
  if (s.task == nullptr) {
    setenv("KTWUSER", "/nonexistent-ktw-fuzz", 1);
    setenv("CDRASRV", CDRA_DATA_DIR, 1);
    KTWInit();
    s.target = CreateTSLE("LU1");
    s.target->security = KTW_SECURITY_NONE;
    s.target->conversationHold = 0;
    ktwmain::FindProcessEntry(&s.task);
  }
  return s;
}

void drainReplies() {
  unsigned char drain[1024];
  while (DDMGetReplyMessage(drain, sizeof drain, 1) == 4) {
  }
}

// An open file on a fresh conversation; its handle word.
uint32_t openFile(Setup& s) {
  s.task->comm.target = s.target;
  fake_cpic::feed(kExcsatReply, sizeof kExcsatReply, sizeof kExcsatReply);
  if (ktwmain::ConnectTarget(0, s.task) != 0) return 0;
  ktwmain::OFLE* f = s.task->currentOpenFile;
  f->managerLevel = 4;
  s.task->currentOpenFile = nullptr;
  uint32_t handle;
  std::memcpy(&handle, f->declaredName, 4);
  return handle;
}

// Lets go of every open file and conversation.
void release(Setup& s) {
  ktwmain::PILE* p = s.task->owner;
  while (p->openFiles != nullptr) {
    s.task->currentOpenFile = p->openFiles;
    ktwmain::FreeOpenFile(s.task);
  }
  while (p->conversations != nullptr) {
    s.task->comm.conversation = p->conversations;
    p->conversations->useCount = 1;
    DeallocConv(nullptr, &s.task->comm);
  }
  s.task->comm.conversation = nullptr;
  s.task->comm.entry = nullptr;
  drainReplies();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup& s = setup();
  if (s.task == nullptr || size < 2) return 0;
  uint32_t handle = openFile(s);
  if (handle == 0) {
    release(s);
    return 0;
  }
  std::vector<unsigned char> area(1 + data[1]);
  uint32_t delivered = 0;
  uint32_t opened = 0;
  RecioWord words[13] = {};
  uint32_t code;
  switch (data[0] % 3) {
    case 0:
      code = 9;
      words[0] = handle;
      words[1] = data[0] & 0x0F;
      words[2] = reinterpret_cast<RecioWord>(area.data());
      words[3] = area.size();
      break;
    case 1:
      code = 31;
      words[0] = handle;
      words[1] = data[0] & 0xD7;
      words[2] = reinterpret_cast<RecioWord>(area.data());
      words[3] = area.size();
      words[4] = 10;
      words[5] = reinterpret_cast<RecioWord>(&delivered);
      break;
    default:
      code = 16;
      words[0] = reinterpret_cast<RecioWord>("\\\\LU1\\FILE");
      words[1] = reinterpret_cast<RecioWord>(&opened);
      words[2] = 0x1405;
      words[3] = 0x01;
      words[4] = 1;
      break;
  }
  // The first send (the request) needs no answer; the flush gets the input.
  fake_cpic::feed(data + 2, size - 2, 1 + (data[1] & 0x7F));
  DDMRouter(code, words);
  release(s);
  return 0;
}

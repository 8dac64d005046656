// Plan-space file maps: records and keys run through the plans of a space
// made by the plan test kit, loaded from the map's plan file.
#include <fstream>

#include "conversation_fixture.h"
#include "router_internal.h"
#include "testkit/plan_assembler.h"

namespace {

using namespace conv_test;
using namespace ddckit;

// The view record is 10 bytes, the base record 12: the host keeps a 2-byte
// prefix "HH" before the caller's bytes. The key is 2 bytes in the view at
// offset 0 and 3 bytes in the base at offset 2: the host prefixes "K".
constexpr uint32_t kView = 10, kBase = 12;

struct Layout {
  uint32_t view = kView, base = kBase;
  int32_t reportedGetBits = -1;  // the length GETPLN reports; -1: view * 8
  bool getFails = false;         // GETPLN runs an operation that ends the run
  bool getMissing = false;
};

PlanBuilder planOf(const std::string& name) {
  PlanBuilder p(name);
  p.inputCount = 5;  // length, source CCSID, data, room, target CCSID
  p.outputCount = 2;  // data, length in bits
  return p;
}

void copyBits(PlanBuilder& p, Operand from, Operand to, int32_t bits) {
  uint32_t n = p.literal(bits);
  p.op(cnvplnspc::kCOPY, {from, to, cd(n), cd(n)});
}

void reportBits(PlanBuilder& p, int32_t bits) {
  p.op(cnvplnspc::kMOV, {cd(p.literal(bits)), out(1, 0)});
}

std::vector<uint8_t> space(const Layout& l) {
  SpaceSpec s;
  PlanBuilder ins = planOf("INSPLN");
  copyBits(ins, cd(ins.bytes({'H', 'H'})), out(0, 0), 16);
  copyBits(ins, in(2, 0), out(0, 2), static_cast<int32_t>(l.view * 8));
  reportBits(ins, static_cast<int32_t>(l.base * 8));
  normalEnd(ins);
  s.plans.push_back(ins);
  if (!l.getMissing) {
    PlanBuilder get = planOf("GETPLN");
    if (l.getFails) {
      uint32_t v = get.var(8);
      std::vector<Operand> ops(cnvplnspc::operandCount(cnvplnspc::kCNV), cd(get.literal(0)));
      ops[3] = vds(v);
      get.op(cnvplnspc::kCNV, ops);
    }
    copyBits(get, in(2, 2), out(0, 0), static_cast<int32_t>(l.view * 8));
    reportBits(get, l.reportedGetBits >= 0 ? l.reportedGetBits : static_cast<int32_t>(l.view * 8));
    normalEnd(get);
    s.plans.push_back(get);
  }
  PlanBuilder kyi = planOf("KYIPLN");
  copyBits(kyi, cd(kyi.bytes({'K'})), out(0, 0), 8);
  copyBits(kyi, in(2, 0), out(0, 1), 16);
  reportBits(kyi, 24);
  normalEnd(kyi);
  s.plans.push_back(kyi);
  PlanBuilder kyg = planOf("KYGPLN");
  copyBits(kyg, in(2, 1), out(0, 0), 16);
  reportBits(kyg, 16);
  normalEnd(kyg);
  s.plans.push_back(kyg);
  return assemble(s);
}

const char kOpenAnswer[] =
    "000ED0430002 00081424 00041114"
    "000AD0420003 0004124B"
    "000AD0020004 0004124B";

std::string hex(const std::string& text) {
  return hexOf(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string recordDss(uint16_t correlation, const std::string& data) {
  char head[32];
  std::snprintf(head, sizeof head, "%04XD003%04X%04X144A", static_cast<unsigned>(data.size() + 10),
                correlation, static_cast<unsigned>(data.size() + 4));
  return head + hex(data);
}

class PlanMaps : public Conversations {
 protected:
  // A map of CUST*.DAT whose plan file holds these bytes.
  FMLE* addPlanMap(const std::vector<uint8_t>& image, const Layout& l = {}) {
    fs::path file = dir_ / "CUST.PLN";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    FMLE* map = CreateFMLE();
    EXPECT_NE(map, nullptr);
    map->targetFileName = text(map, "CUST*.DAT");
    map->viewPlanSpaceFile = text(map, file.c_str());
    map->viewRecordLength = l.view;
    map->baseRecordLength = l.base;
    auto* key = static_cast<KEYDEF*>(GetMemory(&map->poolId, sizeof(KEYDEF), RECIO_KEPT));
    *key = KEYDEF{};
    key->viewOffset = 0;
    key->viewLength = 2;
    key->baseOffset = 2;
    key->baseLength = 3;
    map->keyList = key;
    EXPECT_EQ(AddFMLE(target(), map), 0u);
    return map;
  }

  // A new server and configuration for the next case of a table.
  void restart() {
    stopServer();
    ktwmain::resetForTests();
    KTWDestroy();
    drainReplies();
    ASSERT_NE(KTWInit(), nullptr);
    task_ = nullptr;
  }

  static char* text(FMLE* map, const char* value) {
    std::size_t n = std::strlen(value) + 1;
    auto* copy = static_cast<char*>(GetMemory(&map->poolId, static_cast<uint32_t>(n), RECIO_KEPT));
    std::memcpy(copy, value, n);
    return copy;
  }

  uint32_t open(uint32_t* handle, uint32_t access = 0x1405) {
    auto words = block({w("\\\\LU1\\CUSTOMER.DAT"), w(handle), access, 0x03, 1, 0, 0});
    return DDMRouter(16, words.data());
  }

  static std::vector<unsigned char> callerRecord(const std::string& data, uint16_t codePoint = 0x144A) {
    std::vector<unsigned char> rec(6 + data.size());
    uint32_t total = static_cast<uint32_t>(rec.size());
    std::memcpy(rec.data(), &total, 4);
    std::memcpy(rec.data() + 4, &codePoint, 2);
    std::memcpy(rec.data() + 6, data.data(), data.size());
    return rec;
  }

  // The next reply with its whole SRVDGN (up to the plan's 1057 bytes).
  static Reply bigReply() {
    std::vector<unsigned char> buf(4096);
    Reply r;
    uint32_t rc = DDMGetReplyMessage(buf.data(), static_cast<uint32_t>(buf.size()), 1);
    if (rc != 0 && rc != 4) {
      r.codePoint = 0xFFFF;
      return r;
    }
    uint32_t total;
    std::memcpy(&total, buf.data(), 4);
    std::memcpy(&r.codePoint, buf.data() + 4, 2);
    for (std::size_t at = 6; at + 6 <= total;) {
      uint32_t len;
      uint16_t cp;
      std::memcpy(&len, buf.data() + at, 4);
      std::memcpy(&cp, buf.data() + at + 4, 2);
      if (len < 6) break;
      if (cp == 0x1153)
        r.last.assign(buf.begin() + static_cast<std::ptrdiff_t>(at + 6),
                      buf.begin() + static_cast<std::ptrdiff_t>(at + len));
      at += len;
    }
    return r;
  }
};

TEST_F(PlanMaps, RecordsRunThroughInsertAndGetPlans) {
  const std::string base = "HH" "ABCDEFGHIJ";
  startServer({}, {"excsat", "reply " + compact(kOpenAnswer), "", "reply " + recordDss(2, base),
                   "reply " + compact(kOpenAnswer)});
  addPlanMap(space({}));
  uint32_t handle = 0;
  ASSERT_EQ(open(&handle), 0u);
  const char* path = target()->firstFmle->viewPlanSpaceFile;
  ktwmain::CTLE* c = ktwmain::FindConversion(0, 0, path);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->useCount, 1u);

  auto rec = callerRecord("ABCDEFGHIJ");
  auto insert = block({handle, 0, w(rec.data()), 1});
  ASSERT_EQ(DDMRouter(10, insert.data()), 0u) << std::hex << nextReply().codePoint;
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_GE(sent.size(), 6u);
  EXPECT_EQ(sent[5].substr(sent[5].size() - 32), "0010144A" + hex(base)) << "INSPLN's base record";

  unsigned char area[64] = {};
  auto get = block({handle, 0, w(area), sizeof area});
  ASSERT_EQ(DDMRouter(9, get.data()), 0u) << std::hex << nextReply().codePoint;
  uint32_t got = 0;
  std::memcpy(&got, area, 4);
  ASSERT_EQ(got, 16u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(area) + 6, 10), "ABCDEFGHIJ") << "GETPLN's view";

  // A second open shares the loaded plan; the last close frees it.
  uint32_t second = 0;
  ASSERT_EQ(open(&second), 0u);
  EXPECT_EQ(c->useCount, 2u);
  for (uint32_t h : {handle, second}) {
    auto close = block({h});
    EXPECT_EQ(DDMRouter(0, close.data()), 0u);
  }
  EXPECT_EQ(c->useCount, 0u);
}

// The plan's length in bits becomes whole bytes, rounded up.
TEST_F(PlanMaps, OutputBitsRoundUpToBytes) {
  struct Case {
    int32_t bits;
    uint32_t bytes;
  } cases[] = {{803, 101}, {800, 100}, {801, 101}, {0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bits);
    Layout l;
    l.view = 101;
    l.base = 103;
    l.reportedGetBits = k.bits;
    startServer({}, {"excsat", "reply " + compact(kOpenAnswer), "reply " + recordDss(2, std::string(103, 'x'))});
    addPlanMap(space(l), l);
    uint32_t handle = 0;
    ASSERT_EQ(open(&handle), 0u);
    std::vector<unsigned char> area(200);
    auto get = block({handle, 0, w(area.data()), area.size()});
    ASSERT_EQ(DDMRouter(9, get.data()), 0u);
    uint32_t got = 0;
    std::memcpy(&got, area.data(), 4);
    EXPECT_EQ(got, 6u + k.bytes);
    restart();
  }
}

// Records of another length than the view layout's are refused before
// anything is sent; so is RECLEN when a file is created.
TEST_F(PlanMaps, RecordsOfAnotherLengthAreRefused) {
  startServer({}, {"excsat", "reply " + compact(kOpenAnswer), ""});
  addPlanMap(space({}));
  uint32_t handle = 0;
  ASSERT_EQ(open(&handle), 0u);
  std::size_t before = serverLines("DSS ").size();
  auto rec = callerRecord("ABCDEFGHI");
  auto insert = block({handle, 0, w(rec.data()), 1});
  EXPECT_EQ(DDMRouter(10, insert.data()), 8u);
  Reply r = nextReply();
  EXPECT_EQ(r.codePoint, 0x1252);
  EXPECT_EQ(serverLines("DSS ").size(), before);
}

TEST_F(PlanMaps, CreateRecFileSendsTheBaseRecordLength) {
  startServer({}, {"excsat", "reply 000AD00200020004124B", ""});
  addPlanMap(space({}));
  auto record = callerRecord("ABCDEFGHIJ", 0x142B);
  auto create = block({w("\\\\LU1\\CUSTOMER.DAT"), 0x78, kView, 0x142E, 0, 10, 0xFFFFFFFF, 0x1459,
                       42, 0, 0, 0x140C, w(record.data())});
  ASSERT_EQ(DDMRouter(4, create.data()), 0u) << std::hex << nextReply().codePoint;
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[1].find("0010142B" + hex("HHABCDEFGHIJ")), std::string::npos) << "the default record";
  EXPECT_EQ(sent[1].substr(sent[1].size() - 16), "0008111C0000000C") << "RECLEN 12";
  drainReplies();
  auto wrong = block({w("\\\\LU1\\CUSTOMER.DAT"), 0x78, kView + 1, 0x142E, 0, 10, 0xFFFFFFFF,
                      0x1459, 42, 0, 0, 0x140C, w(record.data())});
  EXPECT_EQ(DDMRouter(4, wrong.data()), 8u);
  EXPECT_EQ(nextReply().codePoint, 0x1252);
}

// Key values run through the key plans; key field positions follow the
// map's key list, and a field the list does not name is refused.
TEST_F(PlanMaps, KeysFollowTheKeyList) {
  std::string openAnswer = compact("001CD0430002 00161424 00121114 000E140F 1420 0044 0003 00000002"
                                   "000AD0420003 0004124B" "000AD0020004 0004124B");
  startServer({}, {"excsat", "reply " + openAnswer, "reply 000DD0030002 00071115" + hex("KAB")});
  addPlanMap(space({}));
  uint32_t handle = 0;
  ASSERT_EQ(open(&handle, 0x1406), 0u) << std::hex << nextReply().codePoint;
  uint8_t name[4];
  std::memcpy(name, &handle, 4);
  ktwmain::OFLE* f = ktwmain::FindOpenFile(task()->owner, name);
  ASSERT_NE(f, nullptr);
  const uint8_t* k = f->keyDefinition;
  EXPECT_EQ(f->keyLength, 2u) << "the view lengths of the key list";
  f->lock.unlock();
  ASSERT_NE(k, nullptr);
  uint16_t fieldLength = 0;
  uint32_t fieldOffset = 0;
  std::memcpy(&fieldLength, k + 16, 2);
  std::memcpy(&fieldOffset, k + 18, 4);
  EXPECT_EQ(fieldLength, 2u) << "the base field (3 at 2) is the view's 2 at 0";
  EXPECT_EQ(fieldOffset, 0u);

  auto key = callerRecord("AB", 0x1115);
  unsigned char area[32] = {};
  auto setKey = block({handle, 0x04, w(key.data()), 0x1447, w(area), sizeof area});
  uint32_t rc = DDMRouter(22, setKey.data());
  for (Reply r = nextReply(); r.codePoint != 0xFFFF; r = nextReply()) ADD_FAILURE() << std::hex << r.codePoint;
  EXPECT_EQ(rc, 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_GE(sent.size(), 5u);
  EXPECT_NE(sent.back().find("00071115" + hex("KAB")), std::string::npos) << sent.back();
  uint32_t total = 0;
  std::memcpy(&total, area, 4);
  ASSERT_EQ(total, 8u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(area) + 6, 2), "AB");

  // Sending a key definition: the view field 2 at 0 goes out as 3 at 2; a
  // field the list does not name is refused before anything is sent.
  struct Case {
    uint8_t length, offset;
    uint32_t result;
    const char* wire;
  } cases[] = {{2, 0, 0, "00121114000E140F14200044000300000002"}, {4, 0, 8, nullptr}, {2, 1, 8, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.length) * 100 + c.offset);
    restart();
    startServer({}, {"excsat", "reply 000AD00200020004124B", ""});
    addPlanMap(space({}));
    auto record = callerRecord("ABCDEFGHIJ", 0x142B);
    std::vector<unsigned char> keyDef = {22, 0, 0, 0, 0x14, 0x11, 16, 0, 0, 0, 0x0F, 0x14,
                                         0x20, 0x14, 0x44, 0, c.length, 0, c.offset, 0, 0, 0};
    auto create = block({w("\\\\LU1\\CUSTOMER.DAT"), 0x78, kView, 0x142E, w(keyDef.data()), 10,
                         0xFFFFFFFF, 0x1459, 42, 0, 0, 0x141E, w(record.data())});
    EXPECT_EQ(DDMRouter(4, create.data()), c.result);
    std::vector<std::string> created = serverLines("DSS ");
    if (c.wire != nullptr) {
      ASSERT_EQ(created.size(), 2u);
      EXPECT_NE(created[1].find(c.wire), std::string::npos) << created[1];
    } else {
      EXPECT_LE(created.size(), 1u);
      Reply r = nextReply();
      EXPECT_EQ(r.codePoint, 0xF203);
    }
  }
}

// Plan failures: the condition token and the 1042-byte communication area
// come back as the diagnostic; a failure to load the space is 0xF203 with the
// token alone.
TEST_F(PlanMaps, PlanFailuresQueueTheConditionAndTheArea) {
  struct Case {
    const char* what;
    Layout layout;
    uint16_t reply;
    uint16_t message;
  } cases[] = {
      {"run ends with 2 (severity 3)", {kView, kBase, -1, true, false}, 0xF210, 2},
      {"GETPLN missing", {kView, kBase, -1, false, true}, 0xF203, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startServer({}, {"excsat", "reply " + compact(kOpenAnswer), "reply " + recordDss(2, "HHABCDEFGHIJ")});
    addPlanMap(space(c.layout));
    uint32_t handle = 0;
    ASSERT_EQ(open(&handle), 0u);
    unsigned char area[64] = {};
    auto get = block({handle, 0, w(area), sizeof area});
    EXPECT_EQ(DDMRouter(9, get.data()), 16u);
    Reply r = bigReply();
    EXPECT_EQ(r.codePoint, c.reply);
    ASSERT_EQ(r.last.size(), 1057u);
    EXPECT_EQ(r.last[2] | r.last[3] << 8, c.message);
    EXPECT_EQ(r.last[11] | r.last[12] << 8 | r.last[13] << 16 | r.last[14] << 24, 15)
        << "the area's offset from the token";
    restart();
  }

  // A space shorter than its length word says cannot be read whole: result 8
  // and no reply, as for a missing file (and nothing read past the file).
  auto truncated = space({});
  truncated.resize(truncated.size() / 2);
  startServer({}, {"excsat", "reply " + compact(kOpenAnswer), ""});
  addPlanMap(truncated);
  uint32_t cut = 0;
  EXPECT_EQ(open(&cut), 8u);
  EXPECT_EQ(bigReply().codePoint, 0xFFFF);
  restart();

  // A damaged space is refused by the executor's load.
  auto damaged = space({});
  damaged[cnvplnspc::kOffEye + 3] = 'X';
  startServer({}, {"excsat", "reply " + compact(kOpenAnswer), ""});
  addPlanMap(damaged);
  uint32_t handle = 0;
  EXPECT_EQ(open(&handle), 16u);
  Reply r = bigReply();
  EXPECT_EQ(r.codePoint, 0xF203);
  EXPECT_EQ(r.last.size(), 15u);
}

}  // namespace

#include <cstring>

#include "recio_fixture.h"

using namespace recio_test;

namespace {

struct Services {
  explicit Services(RecioCopy& r)
      : log(r.fn<decltype(LogRpyMsg)>("LogRpyMsg")),
        get(r.fn<decltype(DDMGetReplyMessage)>("DDMGetReplyMessage")),
        svrcod(r.fn<decltype(Build_svrcod)>("Build_svrcod")),
        srvdgn(r.fn<decltype(Build_srvdgn)>("Build_srvdgn")),
        srvdgn2(r.fn<decltype(Build_srvdgn2)>("Build_srvdgn2")),
        filnam(r.fn<decltype(Build_filnam)>("Build_filnam")),
        accintls(r.fn<decltype(Build_accintls)>("Build_accintls")),
        bld(r.fn<decltype(BldErrMsg)>("BldErrMsg")),
        err(r.fn<decltype(Err_Msg)>("Err_Msg")),
        getMemory(r.fn<decltype(GetMemory)>("GetMemory")),
        freeMemory(r.fn<decltype(FreeMemory)>("FreeMemory")) {}
  // A 30-byte reply: head 6, SVRCOD 8, SRVDGN of 10 bytes 16.
  uint16_t queue30() {
    const unsigned char diag[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return log(0x1266, svrcod(8), srvdgn2(10, diag));
  }
  decltype(LogRpyMsg)* log;
  decltype(DDMGetReplyMessage)* get;
  decltype(Build_svrcod)* svrcod;
  decltype(Build_srvdgn)* srvdgn;
  decltype(Build_srvdgn2)* srvdgn2;
  decltype(Build_filnam)* filnam;
  decltype(Build_accintls)* accintls;
  decltype(BldErrMsg)* bld;
  decltype(Err_Msg)* err;
  decltype(GetMemory)* getMemory;
  decltype(FreeMemory)* freeMemory;
};

uint32_t objectLength(const void* object) {
  uint32_t n;
  std::memcpy(&n, object, 4);
  return n;
}

TEST(RecioReplies, QueueReadingRules) {
  RecioCopy r(false);
  Services s(r);
  unsigned char buf[64];
  EXPECT_EQ(s.get(nullptr, 0, 1), 16u) << "empty queue, even with a null buffer";
  EXPECT_EQ(s.get(buf, sizeof buf, 1), 16u);

  ASSERT_EQ(s.queue30(), 0u);
  EXPECT_EQ(s.get(nullptr, 64, 1), 32u);
  std::memset(buf, 0xAA, sizeof buf);
  EXPECT_EQ(s.get(buf, 4, 1), 8u);
  EXPECT_EQ(u32(std::vector<unsigned char>(buf, buf + 4)), 30u) << "the length needed";
  std::memset(buf, 0xAA, sizeof buf);
  EXPECT_EQ(s.get(buf, 2, 1), 8u);
  EXPECT_EQ(buf[0], 0xAA) << "nothing written into 2 bytes";
  EXPECT_EQ(s.get(buf, 30, 2), 128u) << "bad mode";

  ASSERT_EQ(s.queue30(), 0u);  // a second one waits
  std::memset(buf, 0xAA, sizeof buf);
  EXPECT_EQ(s.get(buf, 30, 0), 4u) << "head only, more waiting";
  EXPECT_EQ(u32(std::vector<unsigned char>(buf, buf + 4)), 30u);
  EXPECT_EQ(buf[4] | buf[5] << 8, 0x1266);
  EXPECT_EQ(buf[6], 0xAA) << "only 6 bytes copied";
  EXPECT_EQ(s.get(buf, 30, 1), 0u) << "the last one";
  EXPECT_EQ(buf[29], 10);
  EXPECT_EQ(s.get(buf, 30, 1), 16u);
}

TEST(RecioReplies, QueuingRules) {
  RecioCopy r(false);
  Services s(r);
  EXPECT_EQ(s.log(0x1202), 0u);
  Reply bare = r.next();
  EXPECT_EQ(bare.codePoint, 0x1202);
  EXPECT_EQ(bare.total, 6u);

  EXPECT_EQ(s.log(0x1257, s.svrcod(8), nullptr), 16u);
  EXPECT_EQ(r.queued(), 0) << "nothing queued for a null object";

  uint16_t result = 0;
  EXPECT_EQ(s.err(2, nullptr, "a.txt", &result), 0u);
  EXPECT_EQ(result, 8u);
  Reply e2 = r.next();
  EXPECT_EQ(e2.codePoint, 0x120E);
  ASSERT_EQ(e2.objects.size(), 3u);
  EXPECT_EQ(u16(e2.objects[0].second), 8u);
  EXPECT_EQ(e2.objects[1].first, 0x110E);
  EXPECT_STREQ(reinterpret_cast<const char*>(e2.objects[1].second.data()), "a.txt");
  EXPECT_EQ(u32(e2.objects[2].second), 0u);

  EXPECT_EQ(s.err(26, nullptr, "a.txt", &result), 0u);
  EXPECT_EQ(result, 26u);
  Reply e26 = r.next();
  EXPECT_EQ(e26.codePoint, 0x1254);
  ASSERT_FALSE(e26.objects.empty());
  EXPECT_EQ(u16(e26.objects[0].second), 26u);
  EXPECT_EQ(u32(e26.objects.back().second), 2u);

  // A file context gives the file name; a code point without a composition
  // queues nothing and answers 16.
  RecioFileContext file{"ctx.dat", 1, 9, nullptr, nullptr};
  EXPECT_EQ(s.err(33, &file, "other", &result), 0u);
  Reply e33 = r.next();
  EXPECT_EQ(e33.codePoint, 0x124A);
  ASSERT_EQ(e33.objects.size(), 7u);
  EXPECT_STREQ(reinterpret_cast<const char*>(e33.objects[3].second.data()), "ctx.dat");
  EXPECT_EQ(u32(e33.objects[5].second), 9u) << "RECNBR from the context";
  EXPECT_EQ(s.bld(0x1202, 4, nullptr, 0, 0, 0, nullptr, &result), 16u);
  EXPECT_EQ(result, 16u);
  EXPECT_EQ(r.queued(), 0);
}

TEST(RecioReplies, EveryComposedReplyIsWellFormed) {
  RecioCopy r(false);
  Services s(r);
  int composed = 0;
  for (uint32_t cp = 0x1201; cp <= 0xF217; cp = (cp == 0x1270 ? 0xF201 : cp + 1)) {
    uint16_t result = 0;
    if (s.bld(static_cast<uint16_t>(cp), 8, nullptr, 5, 6, 7, "n", &result) != 0) continue;
    ++composed;
    Reply reply = r.next();
    EXPECT_EQ(reply.codePoint, cp);
    std::size_t sum = 6;
    for (auto& o : reply.objects) sum += o.second.size() + 6;
    EXPECT_EQ(sum, reply.total) << std::hex << cp;
    ASSERT_FALSE(reply.objects.empty());
    EXPECT_EQ(reply.objects.front().first, 0x1149) << std::hex << cp;
    EXPECT_EQ(r.next().codePoint, 0xFFFF);
  }
  EXPECT_EQ(composed, 62);
}

TEST(RecioBuilders, ObjectShapes) {
  RecioCopy r(false);
  Services s(r);
  for (const char* text : {"", static_cast<const char*>(nullptr)}) {
    void* o = s.filnam(text);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(objectLength(o), 7u);
    EXPECT_EQ(static_cast<unsigned char*>(o)[6], 0);
  }
  const uint16_t list[] = {0x140B, 0, 0x1416};
  auto* acc = static_cast<unsigned char*>(s.accintls(3, list));
  ASSERT_NE(acc, nullptr);
  EXPECT_EQ(objectLength(acc), 10u);
  EXPECT_EQ(acc[4] | acc[5] << 8, 0x1134);
  EXPECT_EQ(acc[6] | acc[7] << 8, 0x140B);
  EXPECT_EQ(acc[8] | acc[9] << 8, 0x1416);
  auto* diag = static_cast<unsigned char*>(s.srvdgn(1, 18u));
  ASSERT_NE(diag, nullptr);
  EXPECT_EQ(objectLength(diag), 10u);
  EXPECT_EQ(diag[6], 18);
}

TEST(RecioPools, IdsRetirementAndOwnership) {
  RecioCopy r(false);
  Services s(r);
  uint32_t first = RECIO_NEW_POOL;
  auto* area = static_cast<unsigned char*>(s.getMemory(&first, 40, RECIO_KEPT));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(first, 1u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(area[i], 0);
  // The library's own pool comes with its first reply.
  ASSERT_EQ(s.log(0x1202), 0u);
  ASSERT_EQ(r.next().codePoint, 0x1202);

  uint32_t second = RECIO_NEW_POOL;
  ASSERT_NE(s.getMemory(&second, 8, RECIO_TRANSIENT), nullptr);
  ASSERT_NE(s.getMemory(&second, 8, RECIO_TRANSIENT), nullptr);
  EXPECT_EQ(s.freeMemory(second, nullptr, 0), 0u) << "transient blocks only: the pool retires";
  uint32_t retired = second;
  EXPECT_EQ(s.getMemory(&retired, 8, RECIO_KEPT), nullptr);
  Reply bad = r.next();
  EXPECT_EQ(bad.codePoint, 0x123C);
  EXPECT_EQ(u16(bad.objects[0].second), 8u);
  EXPECT_EQ(s.freeMemory(second, nullptr, 0), 8u);
  EXPECT_EQ(r.next().codePoint, 0x123C);

  uint32_t third = RECIO_NEW_POOL;
  ASSERT_NE(s.getMemory(&third, 8, RECIO_KEPT), nullptr);
  EXPECT_EQ(third, second) << "a retired id comes back for the next pool";

  EXPECT_EQ(s.freeMemory(third, area, 0), 8u) << "a block of another pool";
  EXPECT_EQ(r.next().codePoint, 0x123C);
  EXPECT_EQ(s.freeMemory(first, area, 0), 0u);
  EXPECT_EQ(s.freeMemory(first, nullptr, 0), 0u);
}

}  // namespace

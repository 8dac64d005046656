#include <string>

#include "recio_fixture.h"

using namespace recio_test;

namespace {

constexpr const char* kPath = "\\\\LU1\\FILE";

struct Api {
  explicit Api(RecioCopy& r)
      : open(r.fn<decltype(DDMOpen)>("DDMOpen")),
        close(r.fn<decltype(DDMClose)>("DDMClose")),
        setFirst(r.fn<decltype(DDMSetFirst)>("DDMSetFirst")),
        loadFirst(r.fn<decltype(DDMLoadFileFirst)>("DDMLoadFileFirst")),
        loadNext(r.fn<decltype(DDMLoadFileNext)>("DDMLoadFileNext")),
        unloadFirst(r.fn<decltype(DDMUnLoadFileFirst)>("DDMUnLoadFileFirst")),
        unloadNext(r.fn<decltype(DDMUnLoadFileNext)>("DDMUnLoadFileNext")),
        force(r.fn<decltype(DDMForceBuffer)>("DDMForceBuffer")),
        createRec(r.fn<decltype(DDMCreateRecFile)>("DDMCreateRecFile")),
        createIndex(r.fn<decltype(DDMCreateAltIndex)>("DDMCreateAltIndex")),
        getReply(r.fn<decltype(DDMGetReplyMessage)>("DDMGetReplyMessage")) {}
  uint32_t openFile(const char* name = kPath) {
    uint32_t h = 0;
    EXPECT_EQ(open(name, &h, 0x1405, 1, 1, nullptr, 0), 0u);
    return h;
  }
  decltype(DDMOpen)* open;
  decltype(DDMClose)* close;
  decltype(DDMSetFirst)* setFirst;
  decltype(DDMLoadFileFirst)* loadFirst;
  decltype(DDMLoadFileNext)* loadNext;
  decltype(DDMUnLoadFileFirst)* unloadFirst;
  decltype(DDMUnLoadFileNext)* unloadNext;
  decltype(DDMForceBuffer)* force;
  decltype(DDMCreateRecFile)* createRec;
  decltype(DDMCreateAltIndex)* createIndex;
  decltype(DDMGetReplyMessage)* getReply;
};

void expectInvalidHandle(RecioCopy& r, uint32_t handle) {
  Reply reply = r.next();
  EXPECT_EQ(reply.codePoint, 0x1257);
  ASSERT_EQ(reply.objects.size(), 2u);
  EXPECT_EQ(u16(reply.objects[0].second), 8u);
  EXPECT_EQ(u32(reply.objects[1].second), handle);
  EXPECT_EQ(r.next().codePoint, 0xFFFF) << "one reply only";
}

TEST(RecioDispatch, WithoutRouterModulesTheBindingFailsOnce) {
  RecioCopy r(false);
  Api api(r);
  uint32_t h = 0;
  EXPECT_EQ(api.open(kPath, &h, 0x1405, 1, 1, nullptr, 0), 8u);
  Reply reply = r.next();
  EXPECT_EQ(reply.codePoint, 0xF207);
  ASSERT_EQ(reply.objects.size(), 2u);
  EXPECT_EQ(reply.objects[0].first, 0x1149);
  EXPECT_EQ(u16(reply.objects[0].second), 16u);
  EXPECT_EQ(reply.objects[1].first, 0x1153);
  EXPECT_EQ(u32(reply.objects[1].second), 18u);
  EXPECT_EQ(r.next().codePoint, 0xFFFF);

  EXPECT_EQ(api.open(kPath, &h, 0x1405, 1, 1, nullptr, 0), 8u);
  EXPECT_EQ(api.getReply(nullptr, 0, 1), 16u);
  EXPECT_EQ(h, 0u);
}

TEST(RecioDispatch, PathArgumentsCheckedBeforeTheRouter) {
  struct Case {
    const char* name;
    uint32_t reserved;
    uint32_t result;
    uint16_t reply;
    uint16_t severity;
    uint32_t reason;
  } cases[] = {
      {nullptr, 0, 16, 0xF212, 16, 7},
      {"", 0, 8, 0x1212, 8, 0},
      {kPath, 1, 8, 0x1251, 8, 0},
  };
  RecioCopy r(true);
  Api api(r);
  for (const Case& c : cases) {
    uint32_t h = 0;
    EXPECT_EQ(api.open(c.name, &h, 0x1405, 1, 1, nullptr, c.reserved), c.result);
    Reply reply = r.next();
    EXPECT_EQ(reply.codePoint, c.reply);
    ASSERT_FALSE(reply.objects.empty());
    EXPECT_EQ(u16(reply.objects.front().second), c.severity);
    EXPECT_EQ(reply.objects.back().first, 0x1153);
    EXPECT_EQ(u32(reply.objects.back().second), c.reason);
    if (c.reply == 0x1212) {
      ASSERT_EQ(reply.objects.size(), 3u);
      EXPECT_EQ(reply.objects[1].first, 0x110E);
      EXPECT_EQ(reply.objects[1].second, std::vector<unsigned char>{0});
    }
    EXPECT_EQ(r.next().codePoint, 0xFFFF) << "one reply only";
  }
  EXPECT_EQ(r.log(), "") << "the router is not called";
  // A name the path check refuses reaches no router either.
  uint32_t h = 0;
  EXPECT_EQ(api.open("BAD\\\\X", &h, 0x1405, 1, 1, nullptr, 0), 8u);
  EXPECT_EQ(r.log(), "");
}

TEST(RecioDispatch, HandlesAreIssuedReusedAndChecked) {
  RecioCopy r(true);
  Api api(r);
  for (uint32_t expected = 3; expected <= 19; ++expected)
    EXPECT_EQ(api.openFile(), expected) << "the 17th file starts a second block";
  EXPECT_EQ(api.close(5), 0u);
  EXPECT_EQ(api.openFile(), 5u);

  for (uint32_t bad : {2u, 0u, 20u, 0xFFFFFFFFu}) {
    EXPECT_EQ(api.close(bad), 8u) << bad;
    expectInvalidHandle(r, bad);
  }
  EXPECT_EQ(api.close(7), 0u);
  EXPECT_EQ(api.close(7), 8u) << "closed handle";
  expectInvalidHandle(r, 7);
  // The router saw its own handles: the 5th open got router handle 104.
  EXPECT_NE(r.log().find("0 102\n"), std::string::npos) << r.log();
}

TEST(RecioDispatch, LoadAndUnloadFlags) {
  RecioCopy r(true);
  Api api(r);
  uint32_t opened = api.openFile();
  uint32_t load = 0;
  ASSERT_EQ(api.loadFirst(kPath, &load, 0x01, "x", 1), 0u);
  ASSERT_EQ(load, opened + 1);
  uint32_t noHandle = 77;
  ASSERT_EQ(api.loadFirst(kPath, &noHandle, 0x00, "x", 1), 0u);
  EXPECT_EQ(noHandle, 100u + 2) << "a single batch issues no API handle";

  unsigned char area[8];
  EXPECT_EQ(api.setFirst(load, 0, area, sizeof area), 8u) << "another call during a load";
  expectInvalidHandle(r, load);
  EXPECT_EQ(api.loadNext(opened, 0, "x", 1), 8u) << "LoadFileNext on an open file";
  expectInvalidHandle(r, opened);
  EXPECT_EQ(api.loadNext(load, 0, "x", 1), 0u);
  EXPECT_EQ(api.loadNext(load, 0x01, "x", 1), 0u) << "last batch";
  EXPECT_EQ(api.loadNext(load, 0, "x", 1), 8u) << "released after the last batch";
  expectInvalidHandle(r, load);

  uint32_t unload = 0, more = 0, count = 0;
  unsigned char buffer[32];
  ASSERT_EQ(api.unloadFirst(kPath, &unload, 0, &more, buffer, sizeof buffer, 0, &count), 0u);
  ASSERT_NE(unload, 0u);
  EXPECT_EQ(api.unloadNext(unload, 0x100, &more, buffer, sizeof buffer, &count), 0u);
  EXPECT_EQ(more, 1u);
  EXPECT_EQ(api.unloadNext(unload, 0, &more, buffer, sizeof buffer, &count), 0u);
  EXPECT_EQ(more, 0u);
  EXPECT_EQ(api.unloadNext(unload, 0x100, &more, buffer, sizeof buffer, &count), 8u)
      << "released when no more records remain";
  expectInvalidHandle(r, unload);
}

TEST(RecioDispatch, ForceBufferOverEveryOpenFile) {
  RecioCopy r(true);
  Api api(r);
  EXPECT_EQ(api.force(RECIO_ALL_HANDLES), 0u);
  EXPECT_EQ(r.log(), "") << "no file open, nothing called";
  api.openFile();
  api.openFile();
  api.openFile();
  std::string before = r.log();
  EXPECT_EQ(api.force(RECIO_ALL_HANDLES), 0u);
  // Within a block from the highest slot down.
  EXPECT_EQ(r.log().substr(before.size()), "43 102\n43 101\n43 100\n");
  uint32_t load = 0;
  ASSERT_EQ(api.loadFirst(kPath, &load, 0x01, "x", 1), 0u);
  EXPECT_EQ(api.force(RECIO_ALL_HANDLES), 8u) << "a load in progress stops the walk";
  expectInvalidHandle(r, load);
  EXPECT_EQ(api.force(4), 0u);
  EXPECT_EQ(api.force(2), 8u);
  expectInvalidHandle(r, 2);
}

TEST(RecioDispatch, TemporaryFilesDeletedAtEndIndexesFirst) {
  RecioCopy r(true);
  Api api(r);
  EXPECT_EQ(api.createRec("\\\\LU1\\F1", 0x02, 80, 0, nullptr, 0, 0, 0, 0, 0, nullptr, 0x140C,
                          nullptr),
            0u);
  EXPECT_EQ(api.createRec("\\\\LU1\\KEEP", 0x00, 80, 0, nullptr, 0, 0, 0, 0, 0, nullptr, 0x140C,
                          nullptr),
            0u);
  EXPECT_EQ(api.createIndex("\\\\LU1\\IX", "\\\\LU1\\F1", 0x02, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(api.createRec("\\\\LU1\\F2", 0x02, 80, 0, nullptr, 0, 0, 0, 0, 0, nullptr, 0x140C,
                          nullptr),
            0u);
  std::string before = r.log();
  r.unload();
  EXPECT_EQ(r.log().substr(before.size()), "5 \\\\LU1\\IX\n5 \\\\LU1\\F1\n5 \\\\LU1\\F2\n");
}

}  // namespace

// The router's requests as the server receives them, and the refusals that
// send nothing.
#include "conversation_fixture.h"

namespace {

using namespace conv_test;

// Tests here pass a function code and an array of words to DDMRouter, then check its result, the
// replies that nextReply takes from the queue, and the DSS lines the scripted server logged. The
// router's state outlives a call, so tables that restart the server also reset that state between
// cases.
class Router : public Conversations {
 protected:
  // An open file on LU1 (made as the open would leave it) and its handle word.
  uint32_t openFile(uint16_t level = 4) {
    // Starts a server only when none is running, so a test can first start its own script or
    // change target() and still use this helper.
    if (server_ == 0) startServer();
    // Connecting leaves the new open file in the task's currentOpenFile, which is where the next
    // line takes it from.
    EXPECT_EQ(ktwmain::ConnectTarget(0, task()), 0u);
    ktwmain::OFLE* f = task()->currentOpenFile;
    f->managerLevel = level;
    // Cleared so that later requests have to reach the file through its handle word, as a caller's
    // would.
    task()->currentOpenFile = nullptr;
    uint32_t handle;
    // The handle is the first four bytes of declaredName, copied without a byte swap; copying the
    // word back into four bytes gives the name FindOpenFile looks for.
    std::memcpy(&handle, f->declaredName, 4);
    return handle;
  }
  // The DSSs the server received after the exchange.
  std::vector<std::string> requests() const {
    std::vector<std::string> all = serverLines("DSS ");
    // The first DSS belongs to the connection's exchange. Dropping it makes index 0 the test's own
    // first request; the check matters because erasing from an empty vector is undefined.
    if (!all.empty()) all.erase(all.begin());
    return all;
  }
};

// A key value object: u32 length with head, u16 code point, the key.
std::vector<unsigned char> keyObject(uint16_t codePoint, const std::string& key) {
  // The length counts the whole object in host byte order: "ABC" gives 6 + 3 = 9. On the wire the
  // head is only 4 bytes and big-endian, so the same key appears there as 0007 1115 414243.
  std::vector<unsigned char> o(6 + key.size());
  uint32_t length = static_cast<uint32_t>(o.size());
  std::memcpy(o.data(), &length, 4);
  std::memcpy(o.data() + 4, &codePoint, 2);
  std::memcpy(o.data() + 6, key.data(), key.size());
  return o;
}

TEST_F(Router, RequestBytes) {
  uint32_t h = openFile();
  std::vector<unsigned char> key = keyObject(0x1115, "ABC");
  unsigned char area[16];
  uint32_t delivered = 0;
  // Generic so that one name takes pointers and integers: each needs its own kind of cast, and if
  // constexpr keeps the cast that would not compile from being instantiated.
  auto w = [](auto v) {
    if constexpr (std::is_pointer_v<decltype(v)>)
      return reinterpret_cast<RecioWord>(v);
    else
      return static_cast<RecioWord>(v);
  };
  // Blanks in the expected bytes are only for reading. Lengths nest: for GetRec with options 0x0F
  // the command is 4 + 8 for the handle + four flags of 5 = 32 (0x20), and the DSS adds its 6-byte
  // header, 38 (0x26). SetKey with 0x1447 sends no relation parameter, while 0x1445 adds
  // 0006110A1445.
  struct Case {
    const char* name;
    uint32_t code;
    std::vector<RecioWord> words;
    const char* dss;
  } cases[] = {
      {"DeleteRec", 6, {h, 0}, "0012D0010002000C100E00081136400001 00"},
      {"SetBOF", 18, {h}, "0012D0010002000C101400081136400001 00"},
      {"SetEOF", 19, {h}, "0012D0010002000C101500081136400001 00"},
      {"UnLockRec", 40, {h}, "0012D0010002000C103D00081136400001 00"},
      {"GetRec all options", 9, {h, 0x0F, w(area), sizeof area},
       "0026D0010002002010070008113640000100 000511 55F1 00051160F1 0005111EF1 00051146F1"},
      {"SetKey equal", 22, {h, 0, w(key.data()), 0x1447, w(area), sizeof area},
       "0019D00100020013101700081136400001 00 00071115414243"},
      {"SetKey greater", 22, {h, 0, w(key.data()), 0x1445, w(area), sizeof area},
       "001FD00100020019101700081136400001 00 00071115414243 0006110A1445"},
      {"SetNextRec count 10", 31, {h, 0x20, 0, 0, 10, w(&delivered)},
       "001FD00100020019101E000811364000 0100 00051128F0 0008111A0000000A"},
      {"SetMinus 3", 29, {h, 0x100, 3, w(area), sizeof area},
       "001FD00100020019101D0008113640000100 00051156F1 0008110900000003"},
      {"TruncFile", 48, {h}, "0012D0010002000C105600081136400001 00"},
      {"ForceBuffer", 43, {h}, "0012D0010002000C100500081136400001 00"},
  };
  // The cases share one connection and the server's log keeps growing, so this count is what shows
  // that a case sent exactly one DSS.
  std::size_t sent = 0;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pads the block with zero words, so a function that reads more words than the case lists
    // finds zeros and not memory past the vector.
    c.words.resize(13, 0);
    EXPECT_EQ(DDMRouter(c.code, c.words.data()), 0u);
    // 0xFFFF is the code point nextReply gives when no reply is queued.
    EXPECT_EQ(nextReply().codePoint, 0xFFFF);
    std::vector<std::string> got = requests();
    ASSERT_EQ(got.size(), sent + 1);
    std::string expected;
    for (const char* p = c.dss; *p != '\0'; ++p)
      if (*p != ' ') expected += *p;
    EXPECT_EQ(got.back(), expected);
    ++sent;
  }
}

// Caller record objects: u32 length with head, u16 code point, data.
std::vector<unsigned char> records(const std::vector<std::string>& data, uint16_t codePoint = 0x144A) {
  // Objects lie back to back without padding: "AAAAA" takes 11 bytes, so the second object starts
  // at offset 11. Heads may therefore be unaligned and are copied bytewise.
  std::vector<unsigned char> out;
  for (const std::string& d : data) {
    uint32_t length = static_cast<uint32_t>(6 + d.size());
    unsigned char head[6];
    std::memcpy(head, &length, 4);
    std::memcpy(head + 4, &codePoint, 2);
    out.insert(out.end(), head, head + 6);
    out.insert(out.end(), d.begin(), d.end());
  }
  return out;
}

// Skips the four hex digits of the DSS length and returns the next two bytes: "001AD051..." gives
// "D051". In the last digit 1 is a request, 2 a reply and 3 an object; 0x40 chains to the next DSS
// and 0x10 says that one has the same correlation.
std::string formatOf(const std::string& dssHex) { return dssHex.substr(4, 4); }

TEST_F(Router, InsertRecordsFollowTheirRequest) {
  uint32_t h = openFile();
  std::vector<unsigned char> recs = records({"AAAAA", "BBBBB", "CCCCC"});
  std::vector<RecioWord> words = {h, 0, reinterpret_cast<RecioWord>(recs.data()), 3};
  words.resize(13, 0);
  ASSERT_EQ(DDMRouter(10, words.data()), 0u);
  std::vector<std::string> got = requests();
  ASSERT_EQ(got.size(), 2u);
  // The count of 3 goes out as parameter 111A. D051 chains the request to the object DSS, which
  // repeats correlation 0002.
  EXPECT_EQ(got[0], "001AD0510002001410240008113640000100" "0008111A00000003");
  // Each record shrinks from 11 bytes in caller form to 9 on the wire, because the head goes from
  // 6 bytes to 4; the DSS is 6 + 3 * 9 = 33 (0x21).
  EXPECT_EQ(got[1], "0021D0030002" "0009144A4141414141" "0009144A4242424242" "0009144A4343434343");
  EXPECT_EQ(serverLines("TURN").size(), 2u) << "one flush after the exchange's";
}

TEST_F(Router, RecordChainFillingTwoBuffers) {
  startServer();
  // Set before openFile connects, which is why the server is started explicitly here. Each record
  // is 64 bytes on the wire. The 26-byte request, a 6-byte header and two records make 160; a
  // third would make 224, over the limit. The remaining three fit in a DSS of 6 + 192 = 198.
  target()->maxSendLimit = 200;
  uint32_t h = openFile();
  std::vector<unsigned char> recs = records(std::vector<std::string>(5, std::string(60, 'R')));
  std::vector<RecioWord> words = {h, 0, reinterpret_cast<RecioWord>(recs.data()), 5};
  words.resize(13, 0);
  ASSERT_EQ(DDMRouter(10, words.data()), 0u);
  std::vector<std::string> got = requests();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(formatOf(got[0]), "D051");
  EXPECT_EQ(formatOf(got[1]), "D053") << "the full buffer's object DSS";
  EXPECT_EQ(got[1].size(), 2u * (6 + 2 * 64));
  EXPECT_EQ(formatOf(got[2]), "D003");
  EXPECT_EQ(got[2].size(), 2u * (6 + 3 * 64));
  EXPECT_EQ(serverLines("TURN").size(), 2u) << "one flush for the whole chain";
}

TEST_F(Router, CloseSendsItsChainAndForgetsTheFile) {
  uint32_t h = openFile();
  std::vector<RecioWord> words = {h};
  words.resize(13, 0);
  ASSERT_EQ(DDMRouter(0, words.data()), 0u);
  std::vector<std::string> got = requests();
  ASSERT_EQ(got.size(), 2u);
  // D061 is chained but without the same-correlation bit, so the second request of the chain
  // carries correlation 0003.
  EXPECT_EQ(got[0], "0012D0610002000C10020008113640000100");
  EXPECT_EQ(got[1], "0012D0010003000C102D0008113640000100");
  uint8_t handle[4];
  std::memcpy(handle, &h, 4);
  // When FindOpenFile finds a file it returns it locked and the caller must unlock it; with the
  // null expected here there is nothing to release.
  EXPECT_EQ(ktwmain::FindOpenFile(task()->owner, handle), nullptr);
  EXPECT_EQ(DDMRouter(0, words.data()), 8u);
  EXPECT_EQ(nextReply().codePoint, 0x1257);
}

TEST_F(Router, RefusalsSendNothing) {
  // Level 1 is there for the ForceBuffer case: at the default level 4 the same call is sent, as
  // RequestBytes shows.
  uint32_t h = openFile(1);
  std::vector<unsigned char> key = keyObject(0x1115, "ABC");
  std::vector<unsigned char> recs = records({"AAAAA"});
  std::vector<unsigned char> item = records({"1234"}, 0x142D);
  std::vector<unsigned char> empty = records({""});
  // The cases share one open file, so no refusal may drop it, not even those with result 16. The
  // refused Open is given the address of h and must leave it unchanged, or the later cases would
  // get 0x1257 for an unknown handle.
  struct Case {
    const char* name;
    uint32_t code;
    std::vector<RecioWord> words;
    uint16_t reply;
    uint32_t result;
  } cases[] = {
      {"code 49", 49, {}, 0x1254, 16},
      {"code 41", 41, {}, 0x1254, 16},
      {"GetRec option 0x10", 9, {h, 0x10}, 0xF205, 16},
      {"Open class 0x1400", 16,
       {reinterpret_cast<RecioWord>("\\\\LU1\\F"), reinterpret_cast<RecioWord>(&h), 0x1400, 1, 1},
       0x1231, 8},
      {"CopyFile onto itself", 2,
       {reinterpret_cast<RecioWord>("\\\\LU1\\A"), reinterpret_cast<RecioWord>("\\\\LU1\\A")},
       0x1207, 8},
      {"CreateRecFile option 0x200", 4,
       {reinterpret_cast<RecioWord>("\\\\LU1\\A"), 0x200, 10, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0x140C},
       0x1252, 8},
      {"ForceBuffer at level 1", 43, {h}, 0x1250, 8},
      {"SetRecNum 0", 30, {h, 0x20, 0}, 0x1224, 8},
      {"InsertRecNum 0", 12, {h, 0, reinterpret_cast<RecioWord>(recs.data()), 0, 0, 0, 1}, 0x1224, 8},
      {"InsertRecEOF count 0", 10, {h, 0, reinterpret_cast<RecioWord>(recs.data()), 0}, 0x1252, 8},
      {"InsertRecKey with an item", 11,
       {h, 0, reinterpret_cast<RecioWord>(item.data()), 0, 1}, 0x1206, 8},
      {"InsertRecEOF short record", 10,
       {h, 0, reinterpret_cast<RecioWord>(empty.data()), 1}, 0x1215, 8},
      {"DeleteRec option 0x01", 6, {h, 0x01}, 0x1252, 8},
      {"unknown handle", 18, {0x7777}, 0x1257, 8},
      {"SetKey bad relation", 22,
       {h, 0x20, reinterpret_cast<RecioWord>(key.data()), 0x1234}, 0x1252, 8},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.words.resize(13, 0);
    EXPECT_EQ(DDMRouter(c.code, c.words.data()), c.result);
    EXPECT_EQ(nextReply().codePoint, c.reply);
    // Also keeps the cases apart: a second reply left in the queue would be read as the next
    // case's answer.
    EXPECT_EQ(nextReply().codePoint, 0xFFFF) << "one reply";
  }
  EXPECT_TRUE(requests().empty()) << "nothing was sent";
}

TEST_F(Router, ReplyCodesAndObjects) {
  uint32_t h = openFile();
  // GetRec option bits beyond the allowed ones are named in the diagnostic.
  std::vector<RecioWord> words = {h, 0x30};
  words.resize(13, 0);
  EXPECT_EQ(DDMRouter(9, words.data()), 16u);
  Reply r = nextReply();
  EXPECT_EQ(r.codePoint, 0xF205);
  EXPECT_EQ(reasonOf(r), 0x30u);
  // The router's module id in the abend reply.
  words.assign(13, 0);
  EXPECT_EQ(DDMRouter(1000, words.data()), 16u);
  r = nextReply();
  EXPECT_EQ(r.codePoint, 0x1254);
  EXPECT_EQ(std::string(r.last.begin(), r.last.end()), "WQJYMAIN");
}

// What the server answers, as the caller sees it.
TEST_F(Router, Replies) {
  // The wire record is 4 + 114 = 118 (0x76) and its DSS 124 (0x7C). In caller form it needs 6 +
  // 114 = 120 bytes, more than the 100-byte area below.
  std::string record114 = "007CD0030002" "0076144A";
  for (int i = 0; i < 114; ++i) record114 += "C1";
  // In the cases with parameter 1149 and a listed reply, its value matches the expected result:
  // 0004 gives 4 and 0008 gives 8. The quiet reply carries 0000 and queues nothing.
  struct Case {
    const char* name;
    std::string answer;
    uint32_t code;
    uint32_t result;
    std::vector<uint16_t> replies;
  } cases[] = {
      {"record larger than the area", record114, 9, 16, {0xF211}},
      {"quiet reply", "0010D0020002 000A121D 00061149 0000", 18, 0, {}},
      {"positive completion", "000AD0020002 0004124B", 18, 0, {}},
      {"unknown reply code", "0010D0020002 000A12FF 00061149 0008", 18, 8, {0x1254}},
      {"reply the server must not send", "0010D0020002 000A1256 00061149 0008", 18, 8, {0x1245}},
      {"known reply", "0016D0020002 0010120E 00061149 0008 0006110EC1C2", 18, 8, {0x120E}},
      {"records then a warning",
       "0018D0430002 0009144A4141414141 0009144A4242424242 0010D0020002 000A1232 00061149 0004",
       31, 4, {0x1232}},
      {"object of a kind not asked for", "000ED0030002 0008111D00000001", 18, 8, {0x1245}},
      {"request DSS from the server", "000AD0010002 00041234", 18, 16, {0x1254}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string answer;
    for (char ch : c.answer)
      if (ch != ' ') answer += ch;
    startServer({}, {"excsat", "reply " + answer});
    uint32_t h = openFile();
    unsigned char area[100] = {};
    // Starts at a value no case expects, so a count the router failed to store cannot pass for the
    // 2 records.
    uint32_t delivered = 99;
    // One block serves the three codes used: 18 needs the handle, 9 also the area and its size,
    // and 31 also the count of 2 and the address for the delivered count.
    std::vector<RecioWord> words = {h, 0, reinterpret_cast<RecioWord>(area), sizeof area, 2,
                                    reinterpret_cast<RecioWord>(&delivered)};
    words.resize(13, 0);
    EXPECT_EQ(DDMRouter(c.code, words.data()), c.result);
    for (uint16_t reply : c.replies) {
      Reply r = nextReply();
      EXPECT_EQ(r.codePoint, reply);
      if (reply == 0xF211) {
        EXPECT_EQ(reasonOf(r), 2u);
      }
    }
    EXPECT_EQ(nextReply().codePoint, 0xFFFF);
    if (c.code == 9) {
      uint32_t needed = 0;
      // Although the record does not fit, the area's first word tells the caller how much room it
      // needs.
      std::memcpy(&needed, area, 4);
      EXPECT_EQ(needed, 120u) << "the caller form's length of the record";
    }
    if (c.code == 31) {
      EXPECT_EQ(delivered, 2u);
      uint32_t first = 0;
      std::memcpy(&first, area, 4);
      EXPECT_EQ(first, 11u);
      EXPECT_EQ(area[6], 0x41);
      // The first object takes 11 bytes, so the second record's data begins at 11 + 6 = 17.
      EXPECT_EQ(area[11 + 6], 0x42);
    }
    // Every request gets its answer read whole: the conversation goes on.
    if (c.result < 16) {
      std::vector<RecioWord> next = {h};
      next.resize(13, 0);
      EXPECT_EQ(DDMRouter(18, next.data()), 0u);
    }
    ktwmain::resetForTests();
    // The cached task dates from before the reset, so it is dropped too and the next case does not
    // use it.
    task_ = nullptr;
    stopServer();
  }
}

// Lengths in a reply that cannot be trusted end the conversation.
TEST_F(Router, UntrustedReplyFraming) {
  // Each answer breaks one length rule. In the second, a 10-byte DSS leaves 4 bytes for an object
  // claiming 16. In the third, the high bit of 800C announces a continuation after 12 bytes, whose
  // length word counts its own 2 bytes and so cannot be 1. In the last, 6 bytes are left for a
  // parameter claiming 16.
  const char* cases[] = {
      "0003D0020002",                          // DSS shorter than its header
      "000AD0030002 0010144A 41414141",        // object past its DSS
      "800CD0030002 0008144A 4141 0001",       // continuation word 1
      "000AD0020002 0002121D 0000",            // reply object shorter than its head
      "0010D0020002 000A120E 00101149 0008",   // parameter past its reply
  };
  for (const char* answer : cases) {
    SCOPED_TRACE(answer);
    std::string hex;
    for (const char* p = answer; *p != '\0'; ++p)
      if (*p != ' ') hex += *p;
    startServer({}, {"excsat", "reply " + hex});
    uint32_t h = openFile();
    unsigned char area[64] = {};
    std::vector<RecioWord> words = {h, 0, reinterpret_cast<RecioWord>(area), sizeof area};
    words.resize(13, 0);
    EXPECT_EQ(DDMRouter(9, words.data()), 16u);
    Reply r = nextReply();
    EXPECT_EQ(r.codePoint, 0xF207);
    EXPECT_EQ(reasonOf(r), 11u);
    EXPECT_EQ(nextReply().codePoint, 0xFFFF);
    // The same words are sent again: the handle is now unknown, so the call is refused with 8 and
    // not 16.
    EXPECT_EQ(DDMRouter(9, words.data()), 8u) << "the file went with its conversation";
    EXPECT_EQ(nextReply().codePoint, 0x1257);
    ktwmain::resetForTests();
    task_ = nullptr;
    stopServer();
  }
}

// A record collection arrives as one caller-form collection of its parts; one
// that does not use up its length exactly is refused.
TEST_F(Router, RecordCollections) {
  // The collection is 4 + 8 + 7 = 19 (0x13). In the second case the record claims 9 bytes where 7
  // are left; in the third both parts fit and only their order is wrong. The DSS framing itself
  // holds, so the result is 8, not the 16 of broken framing.
  struct Case {
    const char* what;
    const char* answer;
    uint32_t result;
  } cases[] = {
      {"record number and record", "0019D0030002 00131430 0008111D00000007 0007144A414243", 0},
      {"a part past the collection", "0019D0030002 00131430 0008111D00000007 0009144A414243", 8},
      {"parts out of order", "0019D0030002 00131430 0007144A414243 0008111D00000007", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string answer;
    for (const char* p = c.answer; *p != '\0'; ++p)
      if (*p != ' ') answer += *p;
    startServer({}, {"excsat", "reply " + answer});
    uint32_t h = openFile();
    unsigned char area[64] = {};
    std::vector<RecioWord> words = {h, 0, reinterpret_cast<RecioWord>(area), sizeof area};
    words.resize(13, 0);
    EXPECT_EQ(DDMRouter(9, words.data()), c.result);
    if (c.result == 0) {
      // Each of the three heads grows by 2 bytes, so the 19 on the wire become 25: 6 + 10 + 9. The
      // record number changes from big-endian 00000007 to the host's 7, 0, 0, 0.
      const unsigned char expected[] = {25, 0, 0, 0, 0x30, 0x14, 10, 0, 0, 0, 0x1D, 0x11, 7, 0, 0, 0,
                                        9, 0, 0, 0, 0x4A, 0x14, 'A', 'B', 'C'};
      EXPECT_EQ(std::memcmp(area, expected, sizeof expected), 0) << hexOf(area, sizeof expected);
      EXPECT_EQ(nextReply().codePoint, 0xFFFF);
    } else {
      EXPECT_EQ(nextReply().codePoint, 0x1245);
    }
    ktwmain::resetForTests();
    task_ = nullptr;
    stopServer();
  }
}

}  // namespace

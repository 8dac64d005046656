// Open, a read and a close of one file through the router, and the path
// commands' refusals.
#include "conversation_fixture.h"

namespace {

using namespace conv_test;

// The three parts carry 0002, 0003 and 0004, the numbers of the three requests an open sends. The
// first two have the chained bit (D043, D042) and the last one does not, so they form one reply
// chain. The blanks are for reading only, and compact() takes them out.
const char kOpenAnswer[] =
    "000ED0430002 00081424 00041114"  // the key definition asked for (none)
    "000AD0420003 0004124B"           // declared
    "000AD0020004 0004124B";          // opened

class PathCommands : public Conversations {};

TEST_F(PathCommands, OpenReadClose) {
  // One entry for each turn: the exchange, the open, the read and the close. The record in the
  // read's answer has 11 data bytes, since 21 is 6 + 4 + 11.
  startServer({}, {"excsat", "reply " + compact(kOpenAnswer),
                   "reply 0015D0030002 000F144A C1C2C3C4C5C6C7C8C9C1C2", ""});
  task();
  // Starts with a value the router does not hand out here, so the comparison below proves that the
  // open stored a handle.
  uint32_t handle = 0xFFFFFFFF;
  auto open = block({w("\\\\LU1\\CUSTOMER.A"), w(&handle), 0x1405, 0x0F, 1, 0, 0});
  ASSERT_EQ(DDMRouter(16, open.data()), 0u);
  EXPECT_EQ(nextReply().codePoint, 0xFFFF);
  // The four bytes of the handle are the same name, 40000100, that the requests below carry in
  // their 0x1136 objects.
  const uint8_t firstName[4] = {0x40, 0x00, 0x01, 0x00};
  EXPECT_EQ(std::memcmp(&handle, firstName, 4), 0);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 4u);
  const std::string name = "C3E4E2E3D6D4C5D94BC1";  // CUSTOMER.A in code page 500
  // The lengths nest: 30 is 6 + 24, and 24 is 4 + 14 for the name object + 6 for the object that
  // asks for 0x1114. The name is sent without the LU1 part of the path.
  EXPECT_EQ(sent[1], "001ED0410002" "00181009" "000E110E" + name + "00061102" "1114");
  EXPECT_EQ(sent[2], "0020D0410003" "001A102C" "0008113640000100" "000E110E" + name);
  // The access word 0x0F has four bits set, and four code points follow in the 0x1134 object, 12
  // bytes in all.
  EXPECT_EQ(sent[3], "002AD0010004" "0024100D" "0008113640000100" "0006114E1405" "0006114D0001"
                     "000C1134140B141614171428");
  EXPECT_EQ(sent[1].size() / 2, 30u);
  EXPECT_EQ(sent[2].size() / 2, 32u);
  EXPECT_EQ(sent[3].size() / 2, 30u + 12u);

  unsigned char area[64] = {};
  auto get = block({handle, 0, w(area), sizeof area});
  ASSERT_EQ(DDMRouter(9, get.data()), 0u);
  uint32_t length = 0;
  uint16_t codePoint = 0;
  std::memcpy(&length, area, 4);
  std::memcpy(&codePoint, area + 4, 2);
  // The 11 data bytes with the caller's 6-byte head. The same record was 15 bytes on the wire,
  // where the head has 4.
  EXPECT_EQ(length, 17u);
  EXPECT_EQ(codePoint, 0x144A);
  EXPECT_EQ(area[6], 0xC1) << "record bytes as the host sent them";

  auto close = block({handle});
  ASSERT_EQ(DDMRouter(0, close.data()), 0u);
  // The exchange and the open account for four, so the read and the close together have sent three
  // more.
  EXPECT_EQ(serverLines("DSS ").size(), 7u);
  EXPECT_EQ(DDMRouter(18, close.data()), 8u) << "the handle is gone";
  EXPECT_EQ(nextReply().codePoint, 0x1257);
}

TEST_F(PathCommands, OpenRefusedByTheServer) {
  // The exchange and two of the open's three requests succeed, and only the last one is refused.
  // The final empty entry answers the request that takes the declaration back.
  startServer({}, {"excsat",
                   "reply " + compact("000ED0430002 00081424 00041114"
                                      "000AD0420003 0004124B"
                                      "0016D0020004 0010120E 00061149 0008 0006110EC1C2"),
                   ""});
  task();
  uint32_t handle = 0xFFFFFFFF;
  auto open = block({w("\\\\LU1\\CUSTOMER.A"), w(&handle), 0x1405, 0x01, 1, 0, 0});
  // The result equals the value 8 that the refusal carries in its 0x1149 object. The reply goes on
  // to the caller with its own code point, 0x120E.
  EXPECT_EQ(DDMRouter(16, open.data()), 8u);
  // A failed open does not leave the old value in place: 0xFFFFFFFF has become 0.
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(nextReply().codePoint, 0x120E);
  EXPECT_EQ(nextReply().codePoint, 0xFFFF);
  // The accepted declaration is taken back.
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 5u);
  // Names the declared file by the same 40000100 and opens a new chain, numbered from 1 again.
  EXPECT_EQ(sent[4], "0012D0010001000C102D0008113640000100");
  EXPECT_EQ(task()->owner->openFiles, nullptr) << "the half-made entry is freed";
}

TEST_F(PathCommands, RefusalsOfPathCommands) {
  startServer();
  task();
  std::string longPath = "\\\\LU1\\" + std::string(256, 'F');
  uint32_t handle = 0;
  // A file part of 256 characters.
  auto open = block({w(longPath.c_str()), w(&handle), 0x1405, 0x01, 1, 0, 0});
  EXPECT_EQ(DDMRouter(16, open.data()), 8u);
  EXPECT_EQ(nextReply().codePoint, 0x1212);
  EXPECT_EQ(nextReply().codePoint, 0xFFFF);
  // Rename onto another target: 8 and no reply.
  auto rename = block({w("\\\\LU1\\A"), w("\\\\LU2\\B")});
  EXPECT_EQ(DDMRouter(17, rename.data()), 8u);
  EXPECT_EQ(nextReply().codePoint, 0xFFFF);
  // Open without any access intent.
  auto noIntent = block({w("\\\\LU1\\A"), w(&handle), 0x1405, 0x00, 1, 0, 0});
  EXPECT_EQ(DDMRouter(16, noIntent.data()), 8u);
  EXPECT_EQ(nextReply().codePoint, 0x1266);
  EXPECT_EQ(serverLines("DSS ").size(), 1u) << "only the exchange went out";
}

TEST_F(PathCommands, DeleteAndRename) {
  startServer();
  task();
  auto del = block({w("\\\\LU1\\OLD"), 0x01});
  EXPECT_EQ(DDMRouter(5, del.data()), 0u);
  auto rename = block({w("\\\\LU1\\A"), w("\\\\LU1\\B")});
  EXPECT_EQ(DDMRouter(17, rename.data()), 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 3u);
  // The option 0x01 adds the 5-byte object 0x1119 behind the name: 16 is 4 + 7 + 5. A delete with
  // option 0, as in the load tests below, is sent without it.
  EXPECT_EQ(sent[1], "0016D001000200101006" "0007110ED6D3C4" "00051119F1");
  EXPECT_EQ(sent[2], "0014D0010002000E1036" "0005110EC1" "0005114FC2");
  EXPECT_EQ(task()->owner->openFiles, nullptr) << "path commands keep no entry";
}

}  // namespace

namespace {

using namespace conv_test;

// The calls of the record-level API, through recio to this router.
class ThroughRecio : public Conversations {
 protected:
  // A compiled configuration naming LU1 without security, for the path check
  // recio makes before the router runs.
  void configure() {
    // Called for its effect: the target has to exist before PackKTWSpace packs the space that is
    // written out.
    target();
    unsigned char* image = nullptr;
    uint32_t length = 0;
    ASSERT_EQ(PackKTWSpace(&image, &length), 0u);
    // The stream is local, so the file is closed and complete when configure() returns. Tests
    // therefore call it before the first DDMOpen.
    std::ofstream out(dir_ / "ktwcfg.ktw", std::ios::binary);
    out.write(reinterpret_cast<const char*>(image), length);
    std::free(image);
  }
};

TEST_F(ThroughRecio, TwoOpensShareOneConversation) {
  std::string answer = compact(kOpenAnswer);
  // One entry for the exchange, one for each open and one for each close.
  startServer({}, {"excsat", "reply " + answer, "reply " + answer, "", ""});
  configure();
  uint32_t first = 0, second = 0;
  ASSERT_EQ(DDMOpen("\\\\LU1\\CUSTOMER.A", &first, 0x1405, 0x01, 1, nullptr, 0), 0u);
  ASSERT_EQ(DDMOpen("\\\\LU1\\CUSTOMER.B", &second, 0x1405, 0x01, 1, nullptr, 0), 0u);
  EXPECT_NE(first, second);
  EXPECT_GE(first, 3u) << "API handles start at 3";
  ACLE* c = *comm()->conversations;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->next, nullptr);
  // Both opens use the same target, so the second adds a use instead of a conversation: the list
  // has one element with a count of 2.
  EXPECT_EQ(c->useCount, 2u);
  std::vector<std::string> sent = serverLines("DSS ");
  EXPECT_EQ(sent.size(), 1u + 3u + 3u) << "one exchange, two open chains";
  EXPECT_EQ(sent[0].size(), 2u * KTWCOMM_EXCSAT_LENGTH);
  EXPECT_EQ(DDMClose(first), 0u);
  // Here the second file still holds the conversation, so c can be read. It is not touched after
  // the second close, which may release it.
  EXPECT_EQ(c->useCount, 1u);
  EXPECT_EQ(DDMClose(second), 0u);
  EXPECT_EQ(nextReply().codePoint, 0xFFFF);
}

TEST_F(ThroughRecio, RecordsThenAWarning) {
  // Two records of 5 data bytes arrive chained to a reply with 0004 in its 0x1149 object, so data
  // and warning belong to one answer.
  startServer({}, {"excsat", "reply " + compact(kOpenAnswer),
                   "reply " + compact("0018D0430002 0009144A4141414141 0009144A4242424242"
                                      "0010D0020002 000A1232 00061149 0004"),
                   ""});
  configure();
  uint32_t handle = 0;
  ASSERT_EQ(DDMOpen("\\\\LU1\\CUSTOMER.A", &handle, 0x1405, 0x01, 1, nullptr, 0), 0u);
  unsigned char area[64] = {};
  uint32_t delivered = 0;
  // Ten records are asked for and two delivered. The result 4 does not cancel them, so a caller
  // has to use the count even though the result is not 0.
  EXPECT_EQ(DDMSetNextRec(handle, 0, area, sizeof area, 10, &delivered), 4u);
  EXPECT_EQ(delivered, 2u);
  EXPECT_EQ(nextReply().codePoint, 0x1232);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 5u);
  // The last object holds the count asked for, 0A. The file is named by the router's 40000100, not
  // by the handle the API gave out.
  EXPECT_EQ(sent[4], "001AD00100020014101E00081136400001000008111A0000000A");
  EXPECT_EQ(DDMClose(handle), 0u);
}

}  // namespace

namespace {

using namespace conv_test;

// Sends a load in batches: first() begins it with function 13 and stores the handle in handle_,
// and next() goes on with function 14 on that handle. Tests overwrite handle_ to aim at a load
// that does not exist.
class LoadFile : public Conversations {
 protected:
  static std::vector<unsigned char> recs(int n, char fill) {
    std::vector<unsigned char> out;
    for (int i = 0; i < n; ++i) {
      uint32_t length = 9;
      uint16_t codePoint = 0x144A;
      unsigned char head[6];
      std::memcpy(head, &length, 4);
      std::memcpy(head + 4, &codePoint, 2);
      out.insert(out.end(), head, head + 6);
      // Three equal bytes, one letter further for each record, so recs(2, 'A') gives AAA and BBB.
      // With the 6-byte head that makes the length 9.
      out.insert(out.end(), 3, static_cast<unsigned char>(fill + i));
    }
    return out;
  }
  uint32_t first(int n, bool more) {
    batch_ = recs(n, 'A');
    // The flag has the opposite sense to the one in next(): here 1 says that more batches follow,
    // there 1 says that this batch is the last.
    auto words = block({w("\\\\LU1\\LOADED"), w(&handle_), more ? 1u : 0u, w(batch_.data()),
                        static_cast<RecioWord>(n)});
    return DDMRouter(13, words.data());
  }
  uint32_t next(int n, bool last) {
    batch_ = recs(n, 'a');
    // An empty batch passes a null address together with the count 0.
    auto words = block({handle_, last ? 1u : 0u, n != 0 ? w(batch_.data()) : 0,
                        static_cast<RecioWord>(n)});
    return DDMRouter(14, words.data());
  }
  std::vector<unsigned char> batch_;
  uint32_t handle_ = 0;
};

TEST_F(LoadFile, FirstAndLastBatchCountTheSum) {
  startServer();
  task();
  ASSERT_EQ(first(2, true), 0u);
  const uint8_t name[4] = {0x40, 0x00, 0x01, 0x00};
  EXPECT_EQ(std::memcmp(&handle_, name, 4), 0) << "more batches follow: the handle is set";
  // The one turn belongs to the exchange. The records stay in an open chain until the last batch
  // closes it.
  EXPECT_EQ(serverLines("TURN").size(), 1u) << "no flush while the load goes on";
  ASSERT_EQ(next(3, true), 0u);
  ASSERT_TRUE(waitForServerLine("TURN"));
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[1], "0014D0510002000E102E" "000A110ED3D6C1C4C5C4");
  EXPECT_EQ(sent[2], "0014D0530002" "0007144A414141" "0007144A424242");
  // The last batch and the total share one DSS without the chained bit: 35 bytes are 6 + 3 times 7
  // + 8. The count 5 is 2 from the first batch and 3 from this one.
  EXPECT_EQ(sent[3], "0023D0030002" "0007144A616161" "0007144A626262" "0007144A636363"
                     "0008111A00000005");
  EXPECT_EQ(serverLines("TURN").size(), 2u);
  EXPECT_EQ(task()->owner->openFiles, nullptr) << "the load's entry goes with the load";
}

TEST_F(LoadFile, EmptyLastBatchSendsOnlyTheCount) {
  startServer();
  task();
  ASSERT_EQ(first(2, true), 0u);
  ASSERT_EQ(next(0, true), 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 4u);
  // With no records left, the closing DSS holds just the count of the first batch, 6 + 8 = 14
  // bytes.
  EXPECT_EQ(sent[3], "000ED0030002" "0008111A00000002");
}

TEST_F(LoadFile, RefusalsOfTheLoad) {
  startServer();
  task();
  // A first batch without records is refused at once, while an empty last batch is accepted as the
  // test above shows.
  EXPECT_EQ(first(0, false), 8u);
  Reply r = nextReply();
  EXPECT_EQ(r.codePoint, 0x1252);
  handle_ = 0x7777;
  EXPECT_EQ(next(1, false), 8u) << "no load on that handle";
  EXPECT_EQ(nextReply().codePoint, 0x1257);
}

// A caller-form object: u32 length, u16 code point, the value.
std::vector<unsigned char> callerObject(uint16_t codePoint, const std::vector<unsigned char>& value) {
  std::vector<unsigned char> out(6);
  uint32_t length = static_cast<uint32_t>(6 + value.size());
  std::memcpy(out.data(), &length, 4);
  std::memcpy(out.data() + 4, &codePoint, 2);
  out.insert(out.end(), value.begin(), value.end());
  return out;
}

std::vector<unsigned char> u32Value(uint32_t v) {
  std::vector<unsigned char> out(4);
  // Written in the machine's byte order, as callers pass it. The wire strings below show the value
  // with the high byte first.
  std::memcpy(out.data(), &v, 4);
  return out;
}

std::vector<unsigned char> joined(std::initializer_list<std::vector<unsigned char>> parts) {
  std::vector<unsigned char> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Record collections in a load's batch go out as one 0x1430 object each;
// a collection whose objects do not fill it exactly, or that holds anything
// but a count, a number and one record or item, is refused with nothing sent.
TEST_F(LoadFile, CollectionsInTheBatch) {
  const std::vector<unsigned char> record = callerObject(0x144A, {'X', 'Y', 'Z'});
  std::vector<unsigned char> pastItsEnd = callerObject(0x1430, record);
  // The collection's length goes from 15 to 14 and its last byte is dropped, while the record
  // inside still claims 9 bytes with 8 left. The object that follows in the batch starts right
  // behind, so only the inner length is wrong.
  pastItsEnd[0] -= 1;  // the record runs one byte past the collection
  pastItsEnd.pop_back();
  struct Case {
    const char* what;
    std::vector<unsigned char> collection;
    uint32_t result;
    uint16_t reply;
    const char* wire;  // the object as sent, or null when nothing is sent
  } cases[] = {
      {"count, number and record",
       callerObject(0x1430, joined({callerObject(0x111A, u32Value(1)), callerObject(0x111D, u32Value(7)),
                                    record})),
       0, 0xFFFF, "001B1430" "0008111A00000001" "0008111D00000007" "0007144A58595A"},
      {"an item alone", callerObject(0x1430, callerObject(0x142D, u32Value(5))), 0, 0xFFFF,
       "000C1430" "0008142D00000005"},
      {"record past the collection's end", pastItsEnd, 8, 0x124C, nullptr},
      {"bytes left after the record", callerObject(0x1430, joined({record, {0, 0, 0, 0, 0, 0}})), 8,
       0x124C, nullptr},
      {"record number 0",
       callerObject(0x1430, joined({callerObject(0x111D, u32Value(0)), record})), 8, 0x1252, nullptr},
      {"a key value inside", callerObject(0x1430, callerObject(0x1115, {'K'})), 16, 0x1253, nullptr},
      {"empty collection", callerObject(0x1430, {}), 16, 0x1253, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startServer();
    task();
    // An ordinary record follows each collection. It shows that the batch is walked on correctly
    // past a good one, and that a bad one stops the whole batch.
    batch_ = joined({c.collection, recs(1, 'A')});
    auto words = block({w("\\\\LU1\\LOADED"), w(&handle_), 0, w(batch_.data()), 2});
    EXPECT_EQ(DDMRouter(13, words.data()), c.result);
    EXPECT_EQ(nextReply().codePoint, c.reply);
    drainReplies();
    std::vector<std::string> sent = serverLines("DSS ");
    if (c.wire != nullptr) {
      ASSERT_EQ(sent.size(), 3u);
      // The first 12 hex digits are the DSS header and are skipped. The closing count is 2 because
      // a collection counts as one, whatever objects it contains.
      EXPECT_EQ(sent[2].substr(12), std::string(c.wire) + "0007144A414141" "0008111A00000002");
    } else {
      // Even the command that begins the load is missing, so the batch is checked before any of it
      // is sent.
      EXPECT_EQ(sent.size(), 1u) << "only the exchange of attributes";
    }
    stopServer();
    // Each row starts from a newly built state, with the server stopped first. task_ would still
    // point into the destroyed state, so it is cleared before task() is called again.
    ktwmain::resetForTests();
    KTWDestroy();
    ASSERT_NE(KTWInit(), nullptr);
    task_ = nullptr;
    handle_ = 0;
  }
}

TEST_F(LoadFile, APathCommandEndsTheLoadFirst) {
  startServer();
  task();
  ASSERT_EQ(first(2, true), 0u);
  auto del = block({w("\\\\LU1\\OTHER"), 0});
  ASSERT_EQ(DDMRouter(5, del.data()), 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 5u);
  // The open chain has to be finished before the server can take another request, so the count of
  // 2 goes out ahead of the delete.
  EXPECT_EQ(sent[3], "000ED00300020008111A00000002") << "the load's count comes first";
  EXPECT_EQ(sent[4].substr(0, 20), "0013D0010002000D1006");
  // The load's entry is gone after the delete, so the handle is dropped as well.
  handle_ = 0;
}

}  // namespace

namespace {

using namespace conv_test;

// One DSS of 51 bytes: 6 for the header and five records of 4 + 5. In the caller's form each
// record takes 11 bytes.
const char kFiveRecords[] =
    "0033D0030002 0009144A4141414141 0009144A4242424242 0009144A4343434343"
    " 0009144A4444444444 0009144A4545454545";

// Receives an unload in batches: first() begins it with function 38, next() goes on with 39. The
// router writes the handle, the count and the flag for more records into the members, so each call
// replaces the count of the one before.
class Unload : public Conversations {
 protected:
  uint32_t first(unsigned char* area, uint32_t room) {
    auto words = block({w("\\\\LU1\\UNLOADED"), w(&handle_), 0, w(&more_), w(area), room, 0x145E,
                        w(&count_)});
    return DDMRouter(38, words.data());
  }
  uint32_t next(unsigned char* area, uint32_t room, uint32_t options = 0) {
    auto words = block({handle_, options, w(&more_), w(area), room, w(&count_)});
    return DDMRouter(39, words.data());
  }
  uint32_t handle_ = 0, more_ = 0, count_ = 0;
};

TEST_F(Unload, BatchesFollowTheCallersRoom) {
  startServer({}, {"excsat", "reply " + compact(kFiveRecords)});
  task();
  unsigned char small[30] = {}, large[100] = {};
  // Two records need 22 bytes and a third would need 33, so a room of 30 ends the batch after two.
  // Records are delivered whole, and the rest is reported through more_.
  ASSERT_EQ(first(small, sizeof small), 0u);
  EXPECT_EQ(more_, 1u);
  EXPECT_EQ(count_, 2u);
  const uint8_t name[4] = {0x40, 0x00, 0x01, 0x00};
  EXPECT_EQ(std::memcmp(&handle_, name, 4), 0);
  EXPECT_EQ(small[6], 0x41);
  EXPECT_EQ(small[11 + 6], 0x42);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], "0016D00100020010104000" "0C110EE4D5D3D6C1C4C5C4");
  ASSERT_EQ(next(large, sizeof large), 0u);
  EXPECT_EQ(more_, 0u);
  EXPECT_EQ(count_, 3u);
  EXPECT_EQ(large[6], 0x43);
  // The third record of this batch starts at 22, behind two of 11 bytes, and its data follows the
  // 6-byte head.
  EXPECT_EQ(large[22 + 6], 0x45);
  // The server sent all five records in one answer, so the second batch is filled from what is
  // still waiting on the conversation.
  EXPECT_EQ(serverLines("DSS ").size(), 2u) << "the next batch sends nothing";
  EXPECT_EQ(task()->owner->openFiles, nullptr) << "the unload's entry goes with it";
  EXPECT_EQ(nextReply().codePoint, 0xFFFF);
}

TEST_F(Unload, CancelSendsASendError) {
  startServer({}, {"excsat", "reply " + compact(kFiveRecords)});
  task();
  unsigned char small[30] = {};
  // The small room leaves three records undelivered, so the unload is still open when the cancel
  // comes.
  ASSERT_EQ(first(small, sizeof small), 0u);
  ASSERT_EQ(more_, 1u);
  unsigned char large[100] = {};
  // Option 0x02 cancels. The effect is checked on both ends: cmserr in the call log and SEND_ERROR
  // at the server, which may arrive a little later and is waited for.
  next(large, sizeof large, 0x02);
  EXPECT_NE(cpicLog().find("cmserr rc=0"), std::string::npos) << cpicLog();
  EXPECT_TRUE(waitForServerLine("SEND_ERROR"));
}

TEST_F(Unload, NextWithoutAnUnloadIsRefused) {
  startServer();
  task();
  unsigned char large[100] = {};
  // No unload ever gave out this number, so the router answers with 0x1257, the same reply a load
  // gets for an unknown handle.
  handle_ = 0x7777;
  EXPECT_EQ(next(large, sizeof large), 8u);
  EXPECT_EQ(nextReply().codePoint, 0x1257);
}

}  // namespace

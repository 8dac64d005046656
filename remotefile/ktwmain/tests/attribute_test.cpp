// File attributes by name: the attribute list sent with Open and the query
// calls, the values sent with the set calls, the attribute reply laid out in
// the caller's list, and the refusals that send nothing.
#include "conversation_fixture.h"

namespace {

using namespace conv_test;

// Calls DDMRouter against a scripted test server and compares the request bytes the server logged,
// the lists in the caller's memory and the queued replies. Two builders produce the caller's
// request and value lists, whose integers are copied in host byte order, while the scripts and
// expected requests are hexadecimal text in wire order, high byte first. A test starts the server,
// then calls task() to obtain the task entry and its target LU1, then issues the call. Tests that
// loop over cases tear all of this down at the end of a pass, so that a case starts with a new
// server, task entry and reply queue.
void put32(std::vector<uint8_t>& v, uint32_t x) {
  uint8_t b[4];
  std::memcpy(b, &x, 4);
  v.insert(v.end(), b, b + 4);
}
void put16(std::vector<uint8_t>& v, uint16_t x) {
  uint8_t b[2];
  std::memcpy(b, &x, 2);
  v.insert(v.end(), b, b + 2);
}
uint32_t get32(const uint8_t* p) {
  uint32_t x;
  std::memcpy(&x, p, 4);
  return x;
}
uint16_t get16(const uint8_t* p) {
  uint16_t x;
  std::memcpy(&x, p, 2);
  return x;
}

// A caller's request list: u32 length, items of u32 item length (0 on the
// last), name length, the name NUL-terminated. *offsets get each item's offset.
std::vector<uint8_t> requestList(const std::vector<std::string>& names,
                                 std::vector<std::size_t>* offsets = nullptr) {
  // The first four bytes are held back for the total length, which is known only after the last
  // item; an empty name list therefore gives a list of just 4 bytes.
  std::vector<uint8_t> v(4);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (offsets != nullptr) offsets->push_back(v.size());
    // Header 5, name, NUL, rounded up to a multiple of 4: the 11 characters of .DDM_RECLEN make
    // 17, so the item takes 20 bytes.
    uint32_t length = static_cast<uint32_t>((5 + names[i].size() + 1 + 3) & ~3u);
    // Only the stored length of the last item is 0. Its bytes are still padded to the full length,
    // so two 11-character names give a total of 4 + 20 + 20 = 44.
    put32(v, i + 1 == names.size() ? 0 : length);
    v.push_back(static_cast<uint8_t>(names[i].size()));
    v.insert(v.end(), names[i].begin(), names[i].end());
    // The zeros added here include the name's terminator, because the computed length leaves room
    // for at least one byte after the name.
    v.resize(v.size() + length - 5 - names[i].size(), 0);
  }
  uint32_t total = static_cast<uint32_t>(v.size());
  std::memcpy(v.data(), &total, 4);
  return v;
}

struct Value {
  std::string name;
  uint16_t codePoint;
  std::vector<uint8_t> data;
};

// A caller's value list: items of u32 item length, a byte, name length, u16
// value length, the name NUL-terminated, the value object.
std::vector<uint8_t> valueList(const std::vector<Value>& values) {
  std::vector<uint8_t> v(4);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Value& x = values[i];
    // The value object carries its own header, a u32 length and a u16 code point, so a one-byte
    // flag is an object of 7 bytes.
    auto objectLength = static_cast<uint32_t>(6 + x.data.size());
    // For .DDM_FILPRT with one byte of data: 8 + 11 + 1 + 7 = 27, rounded up to 28. The object
    // starts right after the name's NUL, at offset 20 here, and is not aligned by itself.
    uint32_t length = static_cast<uint32_t>((8 + x.name.size() + 1 + objectLength + 3) & ~3u);
    std::size_t start = v.size();
    put32(v, i + 1 == values.size() ? 0 : length);
    v.push_back(0);
    v.push_back(static_cast<uint8_t>(x.name.size()));
    put16(v, static_cast<uint16_t>(objectLength));
    v.insert(v.end(), x.name.begin(), x.name.end());
    v.push_back(0);
    put32(v, objectLength);
    put16(v, x.codePoint);
    v.insert(v.end(), x.data.begin(), x.data.end());
    // Pads from the item's start, so the next item begins on a multiple of 4 from the list's start
    // even though the last length field holds 0.
    v.resize(start + length, 0);
  }
  uint32_t total = static_cast<uint32_t>(v.size());
  std::memcpy(v.data(), &total, 4);
  return v;
}

// The next queued reply's code point; *codpnt gets its CODPNT object's value.
uint16_t nextReplyCodpnt(uint16_t* codpnt) {
  // *codpnt is written only if the reply has such an object, so the caller presets it to a value
  // that shows its absence. An empty queue or a failed read returns 0xFFFF.
  std::vector<unsigned char> buf(1024);
  uint32_t rc = DDMGetReplyMessage(buf.data(), static_cast<uint32_t>(buf.size()), 1);
  if (rc != 0 && rc != 4) return 0xFFFF;
  uint32_t total = get32(buf.data());
  // Objects follow the reply's own 6-byte header (u32 length, u16 code point) and have the same
  // kind of header themselves.
  for (std::size_t at = 6; at + 6 <= total && at + 6 <= buf.size();) {
    uint32_t length = get32(buf.data() + at);
    // A length below 6 cannot cover the object's header, and a length of 0 would keep the loop on
    // the same object for ever.
    if (length < 6) break;
    if (get16(buf.data() + at + 4) == 0x000C && length >= 8) *codpnt = get16(buf.data() + at + 6);
    at += length;
  }
  return get16(buf.data() + 4);
}

const std::string kName = "C3E4E2E3D6D4C5D94BC1";  // CUSTOMER.A in code page 500
const char* const kPath = "\\\\LU1\\CUSTOMER.A";
// RECLEN 100 and FILCLS 0x140C.
const std::string kTwoAttributes = "00121424 0008111C00000064 00061110140C";

class Attributes : public Conversations {
 protected:
  // Checks the two-item layout of kTwoAttributes in the output area.
  static void expectTwoItems(const uint8_t* area) {
    // 4 for the count and 32 for each item. The first has 8 + 11 + 1 + 10 = 30 bytes of content
    // and the second 28, so in a reply an item whose content is already a multiple of 4 still
    // grows by 4, unlike the items valueList builds.
    EXPECT_EQ(get32(area), 68u) << "bytes used";
    const uint8_t* item = area + 4;
    EXPECT_EQ(get32(item), 32u);
    EXPECT_EQ(item[5], 11u);
    EXPECT_EQ(get16(item + 6), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(item + 8)), ".DDM_RECLEN");
    // The object lies at 8 + 11 + 1 = 20. Its length is 10 where the wire had 8, because the
    // length field widens from two bytes to four.
    EXPECT_EQ(get32(item + 20), 10u);
    EXPECT_EQ(get16(item + 24), 0x111C);
    // The value sits at offset 26, which is not a multiple of 4, hence the copying get32 in place
    // of a pointer cast.
    EXPECT_EQ(get32(item + 26), 100u);
    item += 32;
    EXPECT_EQ(get32(item), 0u) << "the last item's length is 0";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(item + 8)), ".DDM_FILCLS");
    EXPECT_EQ(get16(item + 6), 8u);
    EXPECT_EQ(get32(item + 20), 8u);
    EXPECT_EQ(get16(item + 24), 0x1110);
    EXPECT_EQ(get16(item + 26), 0x140C);
  }
};

TEST_F(Attributes, OpenWithAnAttributeListSendsAFourthRequestAndFillsTheList) {
  // One scripted reply answers the whole chain: four structures with the correlation numbers 2 to
  // 5. The first three carry 43 in their format byte, the last one 03, which ends the chain.
  startServer({}, {"excsat",
                   "reply " + compact("000ED0430002 00081424 00041114"
                                      "000AD0420003 0004124B"
                                      "000AD0420004 0004124B"
                                      "0018D0030005 " + kTwoAttributes),
                   ""});
  task();
  std::vector<uint8_t> names = requestList({".DDM_RECLEN", ".DDM_FILCLS"});
  std::vector<uint8_t> area(256);
  uint32_t room = static_cast<uint32_t>(area.size());
  // On entry the first u32 of the area states its size, the count itself included; on return the
  // call has replaced it with the bytes used.
  std::memcpy(area.data(), &room, 4);
  RecioAttributeDescriptor d{w(names.data()), w(area.data()), 0};
  uint32_t handle = 0;
  auto open = block({w(kPath), w(&handle), 0x1405, 0x01, 1, w(&d)});
  ASSERT_EQ(DDMRouter(16, open.data()), 0u);
  EXPECT_NE(handle, 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[3].substr(0, 12), "0024D0410004") << "DSS 3 chains the attribute request";
  // 0x20 = 32 is the 6-byte header plus a request of 26: 4 for its header, 14 for the file name
  // and 8 for the list of two code points. The format byte is 01, not 41, as nothing is chained
  // after it.
  EXPECT_EQ(sent[4], "0020D0010005" "001A1009" "000E110E" + kName + "00081102" "111C1110");
  expectTwoItems(area.data());
  // 0xFFFF from nextReply() means an empty queue: a successful Open leaves no reply message
  // behind.
  EXPECT_EQ(nextReply().codePoint, 0xFFFF);
}

TEST_F(Attributes, QueryPathInfoSendsTheListAndLaysOutTheReply) {
  startServer({}, {"excsat", "reply " + compact("0018D0030002 " + kTwoAttributes), ""});
  task();
  std::vector<uint8_t> names = requestList({".DDM_RECLEN", ".DDM_FILCLS"});
  // The 0xEE filling makes the name checks strict: without a NUL stored or cleared by the call,
  // the strings read from the area would run on and differ.
  std::vector<uint8_t> area(256, 0xEE);
  uint32_t room = static_cast<uint32_t>(area.size());
  std::memcpy(area.data(), &room, 4);
  RecioAttributeDescriptor d{w(names.data()), w(area.data()), 0};
  auto query = block({w(kPath), 1, w(&d), RECIO_ATTRIBUTE_DESCRIPTOR_SIZE});
  ASSERT_EQ(DDMRouter(8, query.data()), 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], "0020D0010002" "001A1009" "000E110E" + kName + "00081102" "111C1110");
  expectTwoItems(area.data());
}

TEST_F(Attributes, AReplyTooLargeForTheRoomCountsWhatItNeeds) {
  startServer({}, {"excsat", "reply " + compact("0018D0030002 " + kTwoAttributes), ""});
  task();
  std::vector<uint8_t> names = requestList({".DDM_RECLEN", ".DDM_FILCLS"});
  std::vector<uint8_t> area(64, 0xEE);  // a guard after the stated room
  // The first item would fit, since 4 + 32 = 36 is within 40, but the whole reply needs 68. The
  // call must then deliver no item at all, not a partial list.
  uint32_t room = 40;
  std::memcpy(area.data(), &room, 4);
  RecioAttributeDescriptor d{w(names.data()), w(area.data()), 0};
  auto query = block({w(kPath), 1, w(&d), RECIO_ATTRIBUTE_DESCRIPTOR_SIZE});
  EXPECT_EQ(DDMRouter(8, query.data()), 16u);
  Reply r = nextReply();
  EXPECT_EQ(r.codePoint, 0xF211);
  // The count exceeds the stated room, which lets a caller allocate that much and repeat the call.
  EXPECT_EQ(get32(area.data()), 68u) << "the room the reply needs";
  for (std::size_t i = 4; i < room; ++i) ASSERT_EQ(area[i], 0) << "cleared at " << i;
  for (std::size_t i = room; i < area.size(); ++i) ASSERT_EQ(area[i], 0xEE) << "written past the room";
}

TEST_F(Attributes, AnEmptyReplyListsTheNamesWithoutValues) {
  startServer({}, {"excsat", "reply " + compact("000AD0030002 00041424"), ""});
  task();
  std::vector<uint8_t> names = requestList({".DDM_RECLEN", ".DDM_FILCLS"});
  // The reply object is a bare 4-byte header, so both names come back with a value length of 0. An
  // item is then 8 + 11 + 1 = 20 bytes of content and takes 24, which puts the second item at 4 +
  // 24 = 28.
  std::vector<uint8_t> area(128);
  uint32_t room = static_cast<uint32_t>(area.size());
  std::memcpy(area.data(), &room, 4);
  RecioAttributeDescriptor d{w(names.data()), w(area.data()), 0};
  auto query = block({w(kPath), 1, w(&d), RECIO_ATTRIBUTE_DESCRIPTOR_SIZE});
  ASSERT_EQ(DDMRouter(8, query.data()), 0u);
  EXPECT_EQ(get32(area.data()), 4u + 24u + 24u);
  EXPECT_EQ(get32(area.data() + 4), 24u);
  EXPECT_EQ(get16(area.data() + 4 + 6), 0u) << "no value";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(area.data() + 28 + 8)), ".DDM_FILCLS");
}

TEST_F(Attributes, AttributeReplyFaultsAreRefusedInsideTheObject) {
  // The fault is meant to be found in the attributes, not in the enclosing lengths. In the first
  // case the structure's 18 is 6 + 12 and the object's 12 is 4 + 8, both consistent, but the
  // attribute claims 16 bytes where 8 remain.
  struct Case {
    const char* what;
    std::string reply;
  } cases[] = {
      {"attribute length past its object", "0012D0030002 000C1424 0010111C00000064"},
      {"attribute length below 4", "000ED0030002 00081424 0002111C"},
      {"unknown code point", "0010D0030002 000A1424 00061999ABCD"},
      {"u32 of 3 bytes", "0011D0030002 000B1424 0007111C000064"},
      {"key element of 13 bytes", "0017D0030002 00111424 000D1114 000E140F14200044000A00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startServer({}, {"excsat", "reply " + compact(c.reply), ""});
    task();
    std::vector<uint8_t> names = requestList({".DDM_RECLEN"});
    std::vector<uint8_t> area(128);
    uint32_t room = static_cast<uint32_t>(area.size());
    std::memcpy(area.data(), &room, 4);
    RecioAttributeDescriptor d{w(names.data()), w(area.data()), 0};
    auto query = block({w(kPath), 1, w(&d), RECIO_ATTRIBUTE_DESCRIPTOR_SIZE});
    EXPECT_EQ(DDMRouter(8, query.data()), 8u);
    EXPECT_EQ(nextReply().codePoint, 0x1245);
    // Even after a refusal the count must not point a caller beyond the area it supplied.
    EXPECT_LE(get32(area.data()), room);
    drainReplies();
    // The server has to stop before the next pass, because startServer overwrites the one process
    // id that stopServer uses.
    stopServer();
    ktwmain::resetForTests();
    // task() returns the cached pointer while it is not null; clearing it makes the next pass look
    // up a new entry and create the target again.
    task_ = nullptr;
  }
}

TEST_F(Attributes, SetPathInfoSendsAFourByteInitialSizeAsAnEightByteParameter) {
  startServer({}, {"excsat", "reply " + compact("000AD0020002 0004124B"), ""});
  task();
  // The bytes 10 27 00 00 are 0x2710 = 10000 with the low byte first; the request must carry them
  // turned round, as 00002710.
  std::vector<uint8_t> values = valueList({{".DDM_FILINISZ", 0x113C, {0x10, 0x27, 0, 0}},
                                           {".DDM_FILPRT", 0x112A, {0xF1}}});
  // A set call leaves the first word 0, as it has no request list, and passes the value list in
  // the second word, where a query has its output area.
  RecioAttributeDescriptor d{0, w(values.data()), 0};
  auto set = block({w(kPath), 1, w(&d), RECIO_ATTRIBUTE_DESCRIPTOR_SIZE});
  ASSERT_EQ(DDMRouter(33, set.data()), 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 2u);
  // 0x1F = 31 is 4 + 14 for the name + 8 for the size + 5 for the flag; the attributes go out in
  // the order of the caller's list.
  EXPECT_EQ(sent[1], "0025D0010002" "001F1043" "000E110E" + kName + "0008113C00002710" "0005112AF1");
}

// Refusals that send no request: the server sees nothing past the exchange
// of server attributes (and the open, where one is needed).
TEST_F(Attributes, RefusalsSendNothing) {
  struct Case {
    const char* what;
    uint32_t code;
    std::vector<Value> values;        // for the set calls
    std::vector<std::string> names;   // for the query calls and Open
    uint16_t reply;
    uint16_t codpnt;                  // 0xFFFF: not checked
    uint32_t result;
    // Index of the item at fault in the list, later turned into its offset.
    int refusedItem;                  // -1: no position stored
    // Only the last case overrides this, with 12, the size of three 4-byte words.
    uint32_t descriptorSize = RECIO_ATTRIBUTE_DESCRIPTOR_SIZE;
  } cases[] = {
      {"a local name in a request list", 8, {}, {".DDM_RECLEN", ".DDM_PHYEOF"}, 0x1251, 0xFF06, 8, 1},
      {"an unknown name in a request list", 8, {}, {".DDM_reclen"}, 0x1251, 0, 8, 0},
      {"a local name in Open's list", 16, {}, {".DDM_PHYEOF"}, 0x1251, 0xFF06, 8, 0},
      {"a name that cannot be set", 33, {{".DDM_RECLEN", 0x111C, {100, 0, 0, 0}}}, {}, 0x1251,
       0x111C, 8, 0},
      {"a value of the wrong code point", 33, {{".DDM_FILPRT", 0x1133, {0xF1}}}, {}, 0x1251, 0x112A,
       8, 0},
      {"a flag of two bytes", 33,
       {{".DDM_FILPRT", 0x112A, {0xF1}}, {".DDM_DELCP", 0x111B, {0xF1, 0xF1}}}, {}, 0x1252, 0x111B,
       8, 1},
      {"a title of 300 characters", 33, {{".DDM_TITLE", 0x0045, std::vector<uint8_t>(300, 'A')}},
       {}, 0x1252, 0x0045, 8, 0},
      {"a descriptor of 32-bit words", 8, {}, {".DDM_RECLEN"}, 0xF211, 0xFFFF, 16, -1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startServer({}, {"excsat", ""});
    task();
    std::vector<std::size_t> offsets;
    // An empty names vector marks a set case, so a case must fill exactly one of the two vectors.
    std::vector<uint8_t> list = c.names.empty() ? valueList(c.values) : requestList(c.names, &offsets);
    if (c.names.empty()) {
      // the value items' offsets
      std::size_t at = 4;
      for (std::size_t i = 0; i < c.values.size(); ++i) {
        offsets.push_back(at);
        // Walks by the stored lengths. In the two-item case the first item takes 28 bytes, giving
        // the offsets 4 and 32; the last length of 0 does no harm, as that item's offset is
        // already recorded.
        at += get32(list.data() + at);
      }
    }
    std::vector<uint8_t> area(128);
    uint32_t room = static_cast<uint32_t>(area.size());
    std::memcpy(area.data(), &room, 4);
    // 0xABCD is preset in the position field, so that a call which stores no position can be told
    // from one that does.
    RecioAttributeDescriptor d{c.names.empty() ? 0 : w(list.data()),
                               c.names.empty() ? w(list.data()) : w(area.data()), 0xABCD};
    uint32_t handle = 0;
    // Open takes the descriptor as its sixth word and without a size; the other calls tested here
    // take it third, followed by its size.
    auto args = c.code == 16 ? block({w(kPath), w(&handle), 0x1405, 0x01, 1, w(&d)})
                             : block({w(kPath), 1, w(&d), c.descriptorSize});
    EXPECT_EQ(DDMRouter(c.code, args.data()), c.result);
    uint16_t codpnt = 0xFFFF;
    EXPECT_EQ(nextReplyCodpnt(&codpnt), c.reply);
    if (c.codpnt != 0xFFFF) {
      EXPECT_EQ(codpnt, c.codpnt);
    }
    if (c.refusedItem >= 0) {
      // The position is counted from the descriptor, not from the start of the list. The list may
      // lie below the descriptor in memory; the unsigned difference then wraps, and adding it to
      // the descriptor's address still yields the item.
      auto expected = static_cast<RecioWord>(reinterpret_cast<uintptr_t>(list.data()) +
                                             offsets[static_cast<std::size_t>(c.refusedItem)] -
                                             reinterpret_cast<uintptr_t>(&d));
      EXPECT_EQ(d.refusedPosition, expected);
    } else {
      EXPECT_EQ(d.refusedPosition, 0xABCDu);
    }
    // Zero lines pass as well, for a refusal made before any exchange with the server.
    EXPECT_LE(serverLines("DSS ").size(), 1u) << "only the exchange of server attributes";
    drainReplies();
    stopServer();
    ktwmain::resetForTests();
    task_ = nullptr;
  }
}

TEST_F(Attributes, SetFileInfoOfTheRecordLengthIsRefused) {
  startServer({}, {"excsat",
                   "reply " + compact("000ED0430002 00081424 00041114"
                                      "000AD0420003 0004124B"
                                      "000AD0020004 0004124B"),
                   ""});
  task();
  uint32_t handle = 0;
  auto open = block({w(kPath), w(&handle), 0x1405, 0x01, 1, 0});
  ASSERT_EQ(DDMRouter(16, open.data()), 0u);
  // Open has already sent its own requests, so the later check compares with this count and not
  // with a fixed number.
  std::size_t before = serverLines("DSS ").size();
  std::vector<uint8_t> values = valueList({{".DDM_RECLEN", 0x111C, {100, 0, 0, 0}}});
  RecioAttributeDescriptor d{0, w(values.data()), 0};
  auto set = block({handle, 1, w(&d), RECIO_ATTRIBUTE_DESCRIPTOR_SIZE});
  EXPECT_EQ(DDMRouter(20, set.data()), 8u);
  EXPECT_EQ(nextReply().codePoint, 0x1251);
  // The first item follows the list's 4-byte total length, hence the 4.
  EXPECT_EQ(d.refusedPosition, static_cast<RecioWord>(reinterpret_cast<uintptr_t>(values.data()) + 4 -
                                                      reinterpret_cast<uintptr_t>(&d)));
  EXPECT_EQ(serverLines("DSS ").size(), before);
}

// CreateRecFile of a sequential file: its parameters in order, the create
// attributes among them; a title longer than its field is refused unsent.
TEST_F(Attributes, CreateRecFileSendsItsParametersAndRefusesALongTitle) {
  struct Case {
    const char* what;
    std::size_t titleLength;
    uint32_t result;
  } cases[] = {{"a title of 2 characters", 2, 0}, {"a title of 300 characters", 300, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startServer({}, {"excsat", "reply " + compact("000AD0020002 0004124B"), ""});
    task();
    std::vector<uint8_t> values =
        valueList({{".DDM_TITLE", 0x0045, std::vector<uint8_t>(c.titleLength, 'A')}});
    RecioAttributeDescriptor d{0, w(values.data()), 0};
    // The default record is a length of 4 + 2 + 4 = 10, the code point 0x142B and four data bytes.
    std::vector<uint8_t> record;
    put32(record, 10);
    put16(record, 0x142B);
    for (char ch : std::string("ABCD")) record.push_back(static_cast<uint8_t>(ch));
    auto create = block({w(kPath), 0x78, 100, 0x142E, 0, 10, 0xFFFFFFFF, 0x1459, 42, 0, w(&d),
                         0x140C, w(record.data())});
    EXPECT_EQ(DDMRouter(4, create.data()), c.result);
    std::vector<std::string> sent = serverLines("DSS ");
    if (c.result == 0) {
      ASSERT_EQ(sent.size(), 2u);
      // The title is translated to the host code page (AA becomes C1C1), whereas the record's data
      // goes out byte for byte as 41424344. The words 10 and 100 of the call appear as 0000000A
      // and 00000064.
      EXPECT_EQ(sent[1], "0036D0010002" "00301028" "000E110E" + kName + "0008113C0000000A"
                         "0008142B41424344" "00060045C1C1" "0008111C00000064");
      EXPECT_EQ(nextReply().codePoint, 0xFFFF);
    } else {
      EXPECT_EQ(sent.size(), 1u) << "only the exchange of server attributes";
      // Preset to 0, so the check below fails if the reply names no code point.
      uint16_t codpnt = 0;
      EXPECT_EQ(nextReplyCodpnt(&codpnt), 0x1252);
      EXPECT_EQ(codpnt, 0x0045);
    }
    drainReplies();
    stopServer();
    ktwmain::resetForTests();
    task_ = nullptr;
  }
}

TEST_F(Attributes, CopyFileSendsTheNewNameAsGiven) {
  startServer({}, {"excsat", "reply " + compact("000AD0020002 0004124B"), ""});
  task();
  auto copy = block({w(kPath), w("\\\\LU1\\CUSTOMER.B"), 0x1040, 0, 0x1483, 0x1467});
  ASSERT_EQ(DDMRouter(2, copy.data()), 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], "003CD0010002" "0036104E" "000E110E" + kName +
                         "0014114F" "E0E0D3E4F1E0C3E4E2E3D6D4C5D94BC2"
                         "00061162145D" "00051150F1" "00051104F0");
}

TEST_F(Attributes, OpenKeepsTheKeyDefinitionTheServerReturns) {
  startServer({}, {"excsat",
                   "reply " + compact("001CD0430002 00161424 00121114 000E140F14200044000A00000005"
                                      "000AD0420003 0004124B"
                                      "000AD0020004 0004124B"),
                   ""});
  task();
  uint32_t handle = 0;
  auto open = block({w(kPath), w(&handle), 0x1406, 0x01, 1, 0});
  ASSERT_EQ(DDMRouter(16, open.data()), 0u);
  uint8_t name[4];
  // The handle's four bytes in memory order are the name under which the open file is looked up.
  std::memcpy(name, &handle, 4);
  ktwmain::OFLE* f = ktwmain::FindOpenFile(task()->owner, name);
  ASSERT_NE(f, nullptr);
  const uint8_t* k = f->keyDefinition;
  // FindOpenFile returns the entry with its lock held, so the test has to release it before
  // anything else needs the entry.
  f->lock.unlock();
  ASSERT_NE(k, nullptr);
  // The lengths widen to four bytes at both levels: the inner element is 6 + 10 = 16 where the
  // wire had 14, and the outer one 6 + 16 = 22 where it had 18. The numbers are turned into host
  // order too.
  EXPECT_EQ(get32(k), 22u);
  EXPECT_EQ(get16(k + 4), 0x1114);
  EXPECT_EQ(get32(k + 6), 16u);
  EXPECT_EQ(get16(k + 10), 0x140F);
  EXPECT_EQ(get16(k + 12), 0x1420);
  EXPECT_EQ(get16(k + 14), 0x0044);
  EXPECT_EQ(get16(k + 16), 10u);
  EXPECT_EQ(get32(k + 18), 5u);
}

}  // namespace

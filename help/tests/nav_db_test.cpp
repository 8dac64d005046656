/*
 * Tests the record database behind the help and navigation files, both through its node objects
 * and byte by byte in the file. A file is a hash table of 256 slots, a four-byte number of the
 * first top-level record, then the records; the two layouts differ in slot and field widths. Most
 * tests build a small tree with addChild, close it, and reopen it to see what reached the disk.
 * Several alter the closed file's bytes to show that damaged records and looping links end in a
 * plain failure. A record number of 0 means that there is none, as the all-zero header of a new
 * file shows.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "nav_db.h"
#include "test_util.h"

namespace {

const RecordLayout kHelp = RecordLayout::helpDatabase();
const RecordLayout kNav = RecordLayout::navigationFile();

// Makes a node that has no record yet; Node::addChild gives it a number and writes it. A null
// title leaves the entry without one.
std::unique_ptr<Node> entry(RootNode& db, const char* file, const char* title = nullptr) {
  auto n = std::make_unique<Node>(&db, 0);
  n->setFile(file);
  n->setTitle(title);
  return n;
}

// The caller keeps at + width within the string; nothing is checked here.
uint32_t u32(const std::string& bytes, size_t at, unsigned width) {
  return readUIntLE(reinterpret_cast<const unsigned char*>(bytes.data()) + at, width);
}

}  // namespace

TEST(NavLayout, OffsetsOfBothLayouts) {
  // Fields lie back to back, so the gap to the next offset is the width. The help layout has 10
  // twice, which makes its second field zero bytes wide, against three bytes in the navigation
  // layout.
  const unsigned nav[12] = {2, 3, 6, 10, 14, 18, 22, 26, 28, 29, 31, 33};
  const unsigned help[12] = {2, 10, 10, 12, 14, 16, 18, 20, 22, 23, 24, 26};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(kNav.fieldOffset[i], nav[i]) << i;
    EXPECT_EQ(kHelp.fieldOffset[i], help[i]) << i;
  }
  EXPECT_EQ(kNav.stringsOffset, kNav.fieldOffset[11] + kNav.fieldWidth[11]);
  EXPECT_EQ(kHelp.extraLengthsOffset, kHelp.fieldOffset[11] + kHelp.fieldWidth[11]);
}

TEST(NavHelpers, NameHashAndLittleEndian) {
  // The hash adds the lower-case letters and keeps the low byte: 97 + 98 + 99 = 294, and 294 - 256
  // = 38, or 0x26. Text from "#" on is left out, so "x#y" hashes like "x", to 120.
  struct Case {
    const char* text;
    unsigned hash;
  } cases[] = {{"ABC", 0x26}, {"abc", 0x26}, {"x#y", 120}, {"x", 120}, {"", 0},
               {"Dir\\Page.htm", nameHash("dir\\page.htm")}};
  for (const Case& c : cases) EXPECT_EQ(nameHash(c.text), c.hash) << c.text;
  unsigned char b[8];
  writeUIntLE(b, 129, 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 8), std::string("\x81\0\0\0\0\0\0\0", 8));
  // Past four bytes the top bit is repeated, so this value fills the upper half with FF, while 129
  // above leaves it zero. Reading back returns the low 32 bits.
  writeUIntLE(b, 0xFFFFFFFEu, 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 8),
            std::string("\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8));
  EXPECT_EQ(readUIntLE(b, 8), 0xFFFFFFFEu);
  writeUIntLE(b, 0x123456, 3);
  EXPECT_EQ(readUIntLE(b, 3), 0x123456u);
}

TEST(NavDatabase, FreshFilesAndFirstRecords) {
  TempDir dir;
  struct Case {
    const RecordLayout* layout;
    size_t size;
  } cases[] = {{&kHelp, 516}, {&kNav, 1028}};
  // The sizes are the header alone: 256 slots of 2 bytes plus 4 make 516, and 256 slots of 4 bytes
  // plus 4 make 1028.
  for (const Case& c : cases) {
    std::string path = dir.file("db" + std::to_string(c.size));
    {
      RootNode db(path.c_str(), c.layout, RootNode::Create);
      ASSERT_TRUE(db.isOpen());
      db.close();
    }
    EXPECT_EQ(readFile(path), std::string(c.size, '\0'));
    RootNode db(path.c_str(), c.layout, RootNode::Update);
    auto n = entry(db, "k");
    ASSERT_EQ(Node::addChild(db, *n), 1);
    EXPECT_EQ(n->recordNumber, 1u);
    db.close();
    std::string bytes = readFile(path);
    // Record 1 starts directly after the header, with its two-byte mark.
    EXPECT_EQ(u32(bytes, c.size, 2), kRecordMark);
    EXPECT_EQ(u32(bytes, c.layout->hashTableSize, 4), 1u);  // root's first child
  }
}

TEST(NavDatabase, HelpRecordSizeAndTypeBytes) {
  TempDir dir;
  std::string path = dir.file("rkqelp.cfg");
  {
    RootNode db(path.c_str(), &kHelp, RootNode::Create);
    ProductNode product(&db, "p", nullptr, nullptr, true);
    ASSERT_EQ(Node::addChild(db, product), 1);
    // Read while the database is still open, so addChild has already written the record. It takes
    // 32 fixed bytes and "p" with its NUL, 34 in all, rounded up to 48.
    EXPECT_EQ(readFile(path).size(), 516u + 48u);
    auto next = entry(db, "q");
    ASSERT_EQ(Node::addChild(db, *next), 1);
    // Numbers count units of 16 bytes, not entries: the first record fills units 1 to 3, so the
    // next is 4.
    EXPECT_EQ(next->recordNumber, 4u);
    db.close();
  }
  std::string bytes = readFile(path);
  // The mark is stored low byte first, followed by the type 129 in eight bytes.
  EXPECT_EQ(bytes.substr(516, 2), "\x3D\xC0");
  EXPECT_EQ(bytes.substr(518, 8), std::string("\x81\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(u32(bytes, 516 + 23, 1), 2u);  // file length with its NUL
  EXPECT_EQ(bytes.substr(516 + 32, 2), std::string("p\0", 2));
  EXPECT_EQ(u32(bytes, nameHash("p") * 2, 2), 1u);
  EXPECT_EQ(u32(bytes, nameHash("q") * 2, 2), 4u);

  RootNode db(path.c_str(), &kHelp, RootNode::Read);
  auto p = db.findByName("P", 1);
  ASSERT_NE(p, nullptr);
  // The stored type picks the class of the node that a lookup returns.
  EXPECT_NE(dynamic_cast<ProductNode*>(p.get()), nullptr);
  EXPECT_EQ(p->type, 129u);
  // Adding the second entry also rewrote the first one's link in the file, which this reopened
  // database shows.
  EXPECT_EQ(p->nextSibling, 4u);
}

TEST(NavDatabase, ExtraStringsRoundTrip) {
  TempDir dir;
  std::string path = dir.file("rkqelp.cfg");
  RootNode db(path.c_str(), &kHelp, RootNode::Create);
  LanguageNode lang(&db, "en_US", "English", "/w", "/r");
  // Slot 0 is set by hand, while slot 1 was filled by the constructor's last argument. A slot
  // without a string reads as null, not as "".
  lang.setExtraString(0, "updates.htm");
  ASSERT_EQ(Node::addChild(db, lang), 1);
  auto back = Node::create(lang.recordNumber, &db);
  ASSERT_NE(dynamic_cast<LanguageNode*>(back.get()), nullptr);
  EXPECT_EQ(*back->file(), "en_US");
  EXPECT_EQ(*back->storedTitle(), "English");
  EXPECT_EQ(*back->name(), "/w");
  EXPECT_STREQ(back->extraString(0), "updates.htm");
  EXPECT_STREQ(back->extraString(1), "/r");
  EXPECT_EQ(back->extraString(2), nullptr);
  db.close();
}

TEST(NavDatabase, FindByNameNormalisesAndSkipsRemoved) {
  TempDir dir;
  std::string path = dir.file("nav.toc");
  {
    RootNode db(path.c_str(), &kNav, RootNode::Create);
    // Two entries share one file name, so both sit in the same hash chain and the lookup has to go
    // past the removed one.
    auto removed = entry(db, "dir/page.htm", "old");
    auto live = entry(db, "dir/page.htm", "new");
    auto other = entry(db, "other.htm", "o");
    ASSERT_EQ(Node::addChild(db, *removed), 1);
    ASSERT_EQ(Node::addChild(db, *live), 1);
    ASSERT_EQ(Node::addChild(*live, *other), 1);
    Node::remove(*removed, false, true);  // stays in the chain, typed removed
    db.close();
  }
  RootNode db(path.c_str(), &kNav, RootNode::Read);
  // Depth -1 accepts every level; otherwise the level must match. The live page is at 1 and
  // other.htm, its child, at 2, so asking for the page at depth 2 finds nothing.
  struct Case {
    const char* key;
    int depth;
    const char* title;
  } cases[] = {{"Dir\\Page.htm", -1, "new"}, {"dir/page.htm", 1, "new"}, {"dir/page.htm", 2, nullptr},
               {"OTHER.HTM", 2, "o"},       {"", -1, nullptr},         {"nothing", -1, nullptr}};
  for (const Case& c : cases) {
    auto found = db.findByName(c.key, c.depth);
    if (!c.title) {
      EXPECT_EQ(found, nullptr) << c.key;
    } else {
      ASSERT_NE(found, nullptr) << c.key;
      EXPECT_EQ(*found->storedTitle(), c.title);
    }
  }
}

TEST(NavDatabase, DamagedRecordsReadAsAbsent) {
  TempDir dir;
  std::string path = dir.file("nav.toc");
  {
    RootNode db(path.c_str(), &kNav, RootNode::Create);
    auto a = entry(db, "a.htm", "A");
    ASSERT_EQ(Node::addChild(db, *a), 1);
    db.close();
  }
  std::string good = readFile(path);
  // Offsets count from the record at 1028. Strings begin 34 bytes in, and "a.htm" has five
  // letters, so its NUL is at 34 + 5. The last case sets a two-byte length to 255, more than this
  // file holds.
  struct Case {
    const char* what;
    size_t at;
    std::string bytes;
  } cases[] = {
      {"wrong mark", 1028, std::string("\x3E\xC0", 2)},
      {"file string without its NUL", 1028 + 34 + 5, std::string("x")},
      {"lengths past the end", 1028 + 31, std::string("\xFF\x00", 2)},
  };
  for (const Case& c : cases) {
    // Starts from the good bytes again, so that the damages do not add up.
    std::string bytes = good;
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    writeFile(path, bytes);
    RootNode db(path.c_str(), &kNav, RootNode::Read);
    auto n = Node::create(1, &db);
    // Node::create still returns an object for a damaged record; callers have to ask isLoaded
    // before they use its fields.
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(n->isLoaded()) << c.what;
    EXPECT_EQ(db.findByName("a.htm", -1), nullptr) << c.what;
  }
  writeFile(path, good);
  RootNode db(path.c_str(), &kNav, RootNode::Read);
  EXPECT_EQ(db.readRecord(2, false), nullptr);       // past the end
  // The largest number must not wrap round to an offset inside the file.
  EXPECT_EQ(db.readRecord(0xFFFFFFFF, false), nullptr);
  EXPECT_NE(db.readRecord(1, false), nullptr);
}

TEST(NavDatabase, HashChainCycleEndsTheWalk) {
  TempDir dir;
  std::string path = dir.file("nav.toc");
  {
    RootNode db(path.c_str(), &kNav, RootNode::Create);
    auto a = entry(db, "a.htm", "A");
    ASSERT_EQ(Node::addChild(db, *a), 1);
    db.close();
  }
  std::string bytes = readFile(path);
  bytes[1028 + 22] = 1;  // hashNext of record 1 points at itself
  bytes[1028 + 18] = 1;  // and so does its next sibling
  writeFile(path, bytes);
  RootNode db(path.c_str(), &kNav, RootNode::UpdateOnly);
  // The hash adds up letters, so swapping two of them reaches the same slot. The name differs, so
  // the walk would circle for good if nothing stopped it.
  EXPECT_EQ(db.findByName("a.hmt", -1), nullptr);  // same chain and length, never matches
  auto a = db.findByName("a.htm", -1);
  ASSERT_NE(a, nullptr);
  auto child = entry(db, "c.htm");
  EXPECT_EQ(Node::addChild(db, *child), 0);  // the sibling walk ends without a last child
  // Nothing is asserted after this call: the test passes when the rebuild returns despite the
  // loops.
  db.rebuildHashTable();
  db.close();
}

TEST(NavDatabase, OpenModesAndArchives) {
  TempDir dir;
  {
    // UpdateOnly refuses a missing file and leaves the disk alone, while Update, below, creates it
    // with an empty header.
    RootNode db(dir.file("missing").c_str(), &kNav, RootNode::UpdateOnly);
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(db.findByName("a", -1), nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
  {
    RootNode db(dir.file("made").c_str(), &kNav, RootNode::Update);
    EXPECT_TRUE(db.isOpen());
    db.close();
  }
  EXPECT_EQ(readFile(dir.file("made")).size(), 1028u);
  // Archives can be read but not updated. The exception leaves no object behind, unlike the
  // missing file above, which gives a root that is not open.
  EXPECT_THROW(RootNode(dir.file("comp.zip").c_str(), &kNav, RootNode::Update), ArchiveDatabaseError);
  // The suffix is recognised in capitals too. The archive does not exist, yet fileName already
  // gives the member that would be read.
  RootNode archive(dir.file("comp.ZIP").c_str(), &kNav, RootNode::Read);
  EXPECT_FALSE(archive.isOpen());
  EXPECT_EQ(archive.fileName(), "control/nav.toc");
  EXPECT_EQ(archive.readRecord(1, false), nullptr);
}

TEST(NavDatabase, StringsTooLongAreRefusedNotCut) {
  TempDir dir;
  RootNode db(dir.file("rkqelp.cfg").c_str(), &kHelp, RootNode::Create);
  // This layout keeps the length with its NUL in one byte: 254 + 1 = 255 fits, 255 + 1 = 256 does
  // not.
  auto fits = entry(db, std::string(254, 'k').c_str());
  EXPECT_EQ(Node::addChild(db, *fits), 1);
  auto tooLong = entry(db, std::string(255, 'k').c_str());
  EXPECT_EQ(Node::addChild(db, *tooLong), 0);
  // The refused entry must leave no trace in the links: the first and the last child are still the
  // entry that fitted.
  EXPECT_EQ(db.firstChild, fits->recordNumber);
  EXPECT_EQ(Node::lastChild(db)->recordNumber, fits->recordNumber);
  db.close();
}

TEST(NavDatabase, GrowingTitleMovesTheRecord) {
  TempDir dir;
  std::string path = dir.file("nav.toc");
  // Current record numbers, kept outside the block for the checks after reopening. A move changes
  // them, so they are taken again after each save.
  uint32_t first, middle, last, child, oldNumber;
  {
    RootNode db(path.c_str(), &kNav, RootNode::Create);
    auto a = entry(db, "a.htm", "A");
    auto b = entry(db, "b.htm", "B");
    auto c = entry(db, "c.htm", "C");
    ASSERT_EQ(Node::addChild(db, *a), 1);
    ASSERT_EQ(Node::addChild(db, *b), 1);
    ASSERT_EQ(Node::addChild(db, *c), 1);
    auto bc = entry(db, "bc.htm", "BC");
    ASSERT_EQ(Node::addChild(*b, *bc), 1);
    first = a->recordNumber;
    middle = b->recordNumber;
    last = c->recordNumber;
    child = bc->recordNumber;
    oldNumber = middle;
    // Later additions changed this record's links in the file after the object was written. Saving
    // without reloading would put the old links back; the same holds for a and bc, whose neighbour
    // or parent moves in the meantime.
    b->load(true);
    b->setTitle(std::string(100, 't').c_str());
    b->stringsChangedFlag = 1;
    // The longer title does not fit the old space, so the node is written under a new number and
    // its relatives are pointed there.
    ASSERT_EQ(db.saveNode(*b), 1);
    EXPECT_NE(b->recordNumber, oldNumber);
    middle = b->recordNumber;
    // The first top-level entry moves too: the header word follows it.
    a->load(true);
    a->setTitle(std::string(100, 'a').c_str());
    ASSERT_EQ(db.saveNode(*a), 1);
    first = a->recordNumber;
    // A first child that moves is named again by its parent.
    bc->load(true);
    bc->setName(std::string(60, 'n').c_str());
    ASSERT_EQ(db.saveNode(*bc), 1);
    EXPECT_NE(bc->recordNumber, child);
    child = bc->recordNumber;
    db.close();
  }
  // Reopened, so that the checks read the file and not values left in the objects.
  RootNode db(path.c_str(), &kNav, RootNode::Read);
  EXPECT_EQ(db.firstChild, first);
  // The old place stays readable but is marked removed, so a stale number does not pass for a live
  // entry.
  auto old = Node::create(oldNumber, &db);
  EXPECT_EQ(old->type, kTypeRemoved);
  auto a = Node::create(first, &db);
  auto b = Node::create(middle, &db);
  auto c = Node::create(last, &db);
  auto bc = Node::create(child, &db);
  EXPECT_EQ(a->nextSibling, middle);
  EXPECT_EQ(b->prevSibling, first);
  EXPECT_EQ(b->nextSibling, last);
  EXPECT_EQ(c->prevSibling, middle);
  EXPECT_EQ(bc->parent, middle);
  EXPECT_EQ(b->firstChild, child);
  EXPECT_EQ(*bc->name(), std::string(60, 'n'));
  // The owner follows the parent's new number as well.
  EXPECT_EQ(bc->owner, middle);
  EXPECT_EQ(*b->storedTitle(), std::string(100, 't'));
  auto found = db.findByName("b.htm", 1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->recordNumber, middle);
}

TEST(NavDatabase, BufferedDatabaseWritesTheSameFile) {
  TempDir dir;
  // Takes the base class, so the same steps run on both kinds of root. An ASSERT in here leaves
  // the lambda alone, and the file comparison still runs.
  auto build = [](RootNode& db) {
    auto a = entry(db, "a.htm", "A");
    auto b = entry(db, "b.htm", "B");
    ASSERT_EQ(Node::addChild(db, *a), 1);
    ASSERT_EQ(Node::addChild(*a, *b), 1);
    for (int i = 0; i < 600; ++i) {  // grows the buffer past its first capacities
      auto e = entry(db, ("e" + std::to_string(i) + ".htm").c_str(), "entry");
      ASSERT_EQ(Node::addChild(*b, *e), 1);
    }
    db.close();
  };
  {
    BufferedRootNode buffered(dir.file("buffered").c_str(), &kNav, RootNode::Create);
    build(buffered);
  }
  {
    RootNode plain(dir.file("plain").c_str(), &kNav, RootNode::Create);
    build(plain);
  }
  // Equal bytes mean that buffering changes neither the record numbers nor the order of the links.
  EXPECT_EQ(readFile(dir.file("buffered")), readFile(dir.file("plain")));
  BufferedRootNode reader(dir.file("buffered").c_str(), &kNav, RootNode::Read);
  // a is at depth 1, b at 2 and the numbered entries at 3; this is the last one added.
  auto e = reader.findByName("E599.htm", 3);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->depth, 3);
}

TEST(NavDatabase, ForeignRecordNumbersAreNeverWritten) {
  TempDir dir;
  std::string path = dir.file("nav.toc");
  std::string bytes(1028, '\0');
  uint8_t h = nameHash("a.htm");
  // Slots are four bytes, low byte first, so 0x10 in the third byte is 0x10 << 16.
  bytes[h * 4 + 2] = 0x10;  // the chain head names record 0x100000, far past the end
  writeFile(path, bytes);
  {
    RootNode db(path.c_str(), &kNav, RootNode::UpdateOnly);
    Node stale(&db, 0x100000);
    EXPECT_FALSE(stale.isLoaded());
    // Both saves must refuse the node; writing at its number would stretch the file far beyond its
    // records.
    EXPECT_EQ(db.saveLinks(stale), 0);
    EXPECT_EQ(db.saveNode(stale), 0);
    Node a(&db, 0);
    a.setFile("a.htm");
    ASSERT_EQ(Node::addChild(db, a), 1);
    // The new record goes right after the header, whatever number the slot held.
    EXPECT_EQ(a.recordNumber, 1u);
    db.close();
  }
  // The header takes 1028 bytes and one short record follows, so a file below 2048 shows that
  // nothing was written far out.
  EXPECT_LT(readFile(path).size(), 2048u);
  RootNode db(path.c_str(), &kNav, RootNode::Read);
  EXPECT_NE(db.findByName("a.htm", 1), nullptr);
}

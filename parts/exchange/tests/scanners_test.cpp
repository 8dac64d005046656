// The tag-body scanners: map field values, encoded data blocks, script blocks,
// prologues and table contents rows, each called where the lexer hands over.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bytes.h"
#include "exchange_fixture.h"
#include "zvqcmn40.h"

namespace {

// Both modes get the same blank, lead-byte ranges and national characters, so only the dbcs switch
// tells a single-byte run from a double-byte one.
NlsSettings nls(bool dbcs) {
  NlsSettings s{};
  s.dbcs = dbcs ? 1 : 0;
  s.dbcsBlank[0] = 0x81;
  s.dbcsBlank[1] = 0x40;
  // The bytes are low and high pairs closed by a zero: 0x81 to 0x9F and 0xE0 to 0xFC. The
  // double-byte texts below use 0x82 as first byte, which lies in the first pair. The copy takes
  // the closing zero along because sizeof counts it.
  const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
  std::memcpy(s.leadByteRanges, lead, sizeof lead);
  std::memcpy(s.nationalChars, "#@$^~.", 6);
  return s;
}

// Each test starts in single-byte mode. A test that needs double-byte text calls init(true) itself
// before it builds a Run.
class Scanners : public ::testing::Test {
 protected:
  void SetUp() override { init(false); }
  // Terminating first lets a test change the mode half-way, as FieldValues does for each case. A
  // failed ASSERT in here returns from init only; the calling test records the failure and goes
  // on.
  void init(bool dbcs) {
    CmnTerminate();
    NlsSettings s = nls(dbcs);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};

// Lexes up to the period after the tag: the scanner's starting point.
void toBody(esf_test::Run& run) {
  // The limit of ten tokens keeps a text without a period from looping without end. The period
  // itself is consumed, so the next character read is the first one of the body.
  EsfToken t{};
  for (int i = 0; i < 10; ++i) {
    run.lex(t);
    if (t.number == kEsfTokPeriod || t.number == kEsfTokEnd) return;
  }
}
// Called after a scanner to prove where it left the input: the end tag must still be there as the
// next token.
std::string nextWord(esf_test::Run& run) {
  EsfToken t{};
  run.lex(t);
  return std::string(t.text, t.length);
}
// Keeps the message numbers in the order of issue, so an expected list fails on a missing, an
// extra or a reordered message.
std::vector<unsigned> numbers(const esf_test::Run& run) {
  std::vector<unsigned> v;
  for (auto& m : run.messages()) v.push_back(m.first);
  return v;
}

// --- map field values ---------------------------------------------------------------

TEST_F(Scanners, FieldValues) {
  // Field flags for the two double-byte kinds; a case with flags 0 is a plain CHA field.
  constexpr uint8_t kDbcs = 0x02, kMix = 0x04;
  struct Case {
    const char* name;
    std::string body;
    uint16_t bytes;
    uint8_t flags;
    bool dbcsPage;
    uint32_t result;
    const char* value;  // null: no value
    std::vector<unsigned> messages;
  };
  // The shift codes 0E and 0F are not stored for DBCS and MIX: the MIX body of five bytes gives
  // the three bytes A, 82, 60. In a CHA field they stay in the value and bring 1242. Text past the
  // room brings 1252 with result 0, but blanks past it are ignored, as "AB" with 61 blanks shows.
  // In "      X" with room for 3, the kept part is all blank, so there is no value, yet the X
  // beyond still brings 1252.
  const std::vector<Case> cases = {
      {"directly after the period", "ABC", 5, 0, false, 0, "ABC", {}},
      {"leading blank kept", " ABC", 5, 0, false, 0, " ABC", {}},
      {"trailing blanks dropped", "AB" + std::string(61, ' '), 5, 0, false, 0, "AB", {}},
      {"only blanks", std::string(20, ' '), 5, 0, false, 0, nullptr, {}},
      {"DBCS four bytes", "\x0E\x82\x60\x82\x61\x0F", 4, kDbcs, true, 0, "\x82\x60\x82\x61", {}},
      {"MIX letter and run", "A\x0E\x82\x60\x0F", 5, kMix, true, 0, "A\x82\x60", {}},
      {"shift-out in CHA", "A\x0E\x82\x60\x0F", 10, 0, false, 1242, "A\x0E\x82\x60\x0F", {1242}},
      {"DBCS with single bytes", "AB", 4, kDbcs, true, 1306, "AB", {1306}},
      {"no room, text", "XYZ ABC", 0, 0, false, 0, nullptr, {1252}},
      {"longer than the room", "ABCDEFG", 3, 0, false, 0, "ABC", {1252}},
      {"text beyond blanks", "      X", 3, 0, false, 0, nullptr, {1252}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode must be set before the Run is built. The Run of the case before is already gone
    // here, since it lives inside the loop body.
    init(c.dbcsPage);
    esf_test::Run run(":QYWE 441\n:CFIELD." + c.body + "\n:ECFIELD.\n");
    ASSERT_EQ(run.openCode, 0u);
    MapField field{};
    field.bytes = c.bytes;
    field.flags = c.flags;
    field.row = 3;
    field.column = 7;
    // The work area gets the address of a local object. The field is destroyed before run, so the
    // pointer is set back to null at the end of each pass.
    run.work()->recordPointers[0] = &field;
    toBody(run);
    EXPECT_EQ(QYWPEFSM(run.env, run.file), c.result);
    if (c.value == nullptr) {
      EXPECT_EQ(field.text.get(), nullptr);
      EXPECT_EQ(field.textLength, 0u);
    } else {
      ASSERT_NE(field.text.get(), nullptr);
      EXPECT_EQ(std::string(field.text.get(), field.textLength), c.value);
    }
    EXPECT_EQ(numbers(run), c.messages);
    // These two codes are both returned and issued as a message, and that message carries two
    // inserts. The 1252 cases return 0 and are seen in the message list alone.
    if (c.result == 1242 || c.result == 1306) {
      EXPECT_EQ(run.filed()[0].inserts.size(), 2u);
    }
    // This holds for the error cases too: a bad value must not swallow the end tag, or the parse
    // could not go on after it.
    EXPECT_EQ(nextWord(run), ":ECFIELD");
    run.work()->recordPointers[0] = nullptr;
  }
}

// --- encoded data blocks --------------------------------------------------------------

std::string encode(const std::string& data) {
  // The position in this string is the six-bit value: a is 0, A is 26, the period 52, the slash
  // 53, the digit 0 is 54 and 9 is 63.
  static const char kCode[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ./0123456789";
  // Turns three bytes into four characters and fills a short last group with zero bytes. Header,
  // data and check are encoded apart, so each starts on a fresh group: four data bytes give 8 + 8
  // + 16 = 32 characters.
  auto groups = [&](const std::string& b) {
    std::string out;
    for (size_t i = 0; i < b.size(); i += 3) {
      unsigned char x[3] = {};
      for (size_t k = 0; k < 3 && i + k < b.size(); ++k) x[k] = static_cast<unsigned char>(b[i + k]);
      out += kCode[x[0] >> 2];
      out += kCode[((x[0] & 3) << 4) | (x[1] >> 4)];
      out += kCode[((x[1] & 15) << 2) | (x[2] >> 6)];
      out += kCode[x[2] & 63];
    }
    return out;
  };
  std::string header(6, '\0');
  const uint32_t n = static_cast<uint32_t>(data.size());
  // Two zero bytes, then the data length with its lowest byte first. A length of 4 gives 00 00 04
  // 00 00 00, which encodes to "aaaeaaaa".
  for (int i = 0; i < 4; ++i) header[2 + i] = static_cast<char>(n >> (8 * i));
  std::string check(12, '\0');
  // Each check byte is the exclusive-or of the data bytes twelve apart: bytes 0, 12, 24 and so on
  // fold into check byte 0. Empty data leaves twelve zeros.
  for (size_t p = 0; p < data.size(); ++p) check[p % 12] = static_cast<char>(check[p % 12] ^ data[p]);
  return groups(header) + groups(data) + groups(check);
}

// The block in records: text to column 71, a mark in column 72 where it runs on.
std::string records(const std::string& first, const std::string& chars) {
  // A rest of exactly 71 characters stays in one record without a mark. The 100-byte block has 8 +
  // 136 + 16 = 160 characters; with the nine of ":BENCODE." that makes records of 71, 71 and 27,
  // the first two marked.
  std::string out, rest = first + chars;
  while (rest.size() > 71) {
    out += rest.substr(0, 71) + "*\n";
    rest = rest.substr(71);
  }
  return out + rest + "\n";
}


TEST_F(Scanners, EncodedBlocks) {
  std::string hundred;
  // The cast wraps values above 255, so the data spreads over the byte range. The first byte is
  // zero, which is why bodies are compared by length and not as C strings.
  for (int i = 0; i < 100; ++i) hundred += static_cast<char>(i * 7);
  std::string good4 = encode(std::string("\x01\x02\x03\x04", 4));
  std::string changed = good4;
  // Characters 0 to 7 are the header, so index 9 is the second data character. Here it is q (16)
  // and becomes a (0), which turns the first data byte from 01 into 00. The character is still
  // valid, so just the check bytes can tell.
  changed[9] = changed[9] == 'a' ? 'b' : 'a';  // a data character
  std::string invalid = good4;
  invalid[9] = '#';
  struct Case {
    const char* name;
    std::string text;  // the records after the header
    uint32_t result;
    std::string body;
    std::vector<unsigned> messages;
  };
  // Each fault has its own message: 1037 where the characters break off or a blank stands in their
  // place, 1039 where the check bytes disagree, 1036 for a character outside the alphabet. Cutting
  // at ten characters leaves two whole groups and half of a third.
  const std::vector<Case> cases = {
      {"four bytes", records(":BENCODE.", good4), 0, std::string("\x01\x02\x03\x04", 4), {}},
      {"empty block", records(":BENCODE.", encode("")), 0, "", {}},
      {"over continued records", records(":BENCODE.", encode(hundred)), 0, hundred, {}},
      {"record ends inside a group", ":BENCODE." + good4.substr(0, 10) + "\n", 8, "", {1037}},
      {"blank after the period", ":BENCODE. " + good4 + "\n", 8, "", {1037}},
      {"changed data character", records(":BENCODE.", changed), 8, "", {1039}},
      {"invalid character", records(":BENCODE.", invalid), 8, "", {1036}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    esf_test::Run run(":QYWE 441\n" + c.text + ":EBENCODE.\n");
    ASSERT_EQ(run.openCode, 0u);
    EsfGatheredText root{};
    // The scanner finds its target through the state, not through an argument, and stores text and
    // length there.
    run.state()->memberRecords[0] = &root;
    toBody(run);
    EXPECT_EQ(QYWPEFSG(run.env, run.file), c.result);
    EXPECT_EQ(numbers(run), c.messages);
    if (c.result == 0) {
      ASSERT_NE(root.text, nullptr);
      EXPECT_EQ(std::string(root.text, root.length), c.body);
    } else {
      // On an error no partial text is left behind, and the member error flag is raised besides
      // the result of 8.
      EXPECT_EQ(root.text, nullptr);
      EXPECT_NE(run.work()->flags & kEsfParseMemberError, 0);
    }
    EXPECT_EQ(nextWord(run), ":EBENCODE");
    // On success the gathered text belongs to whoever holds the record, here the test, and is
    // given back with CmnFree.
    CmnFree(root.text);
    run.state()->memberRecords[0] = nullptr;
  }
}

TEST_F(Scanners, EncodedBlockOfHugeLengthStops) {
  std::string header = encode("").substr(0, 8);
  // Header bytes 00 00 FF FF FF FF.
  header = "aaaa" + std::string("////");
  esf_test::Run run(":QYWE 441\n:BENCODE." + header + "\n:EBENCODE.\n");
  EsfGatheredText root{};
  run.state()->memberRecords[0] = &root;
  toBody(run);
  // The result is 20, where the faulty blocks of the table above give 8: this one ends the run
  // instead of just refusing the part.
  EXPECT_EQ(QYWPEFSG(run.env, run.file), 20u);
  EXPECT_EQ(numbers(run), std::vector<unsigned>{1308});
  EXPECT_EQ(run.work()->highestSeverity, 20u);
  // The status keeps 102 as its last message although the list of issued messages holds 1308
  // alone, so the two places have to be checked separately.
  EXPECT_EQ(run.env->status->lastMessage->number, 102);
  EXPECT_EQ(root.text, nullptr);
  run.state()->memberRecords[0] = nullptr;
}

// --- script blocks --------------------------------------------------------------------

TEST_F(Scanners, ScriptBlocks) {
  struct Case {
    const char* name;
    std::string lines;  // after the ":SCRIPT." line
    std::string body;
  };
  // The end tag counts only at the start of a line, in either case, and ":ESCRIPTZ" matches too
  // because more letters may follow. ":AB" is shorter than the tag and must be taken as text. The
  // line right after ":SCRIPT." is always text, even if it looks like the end tag. The long script
  // exceeds 65535 bytes, so a 16-bit length would not hold it.
  const std::vector<Case> cases = {
      {"lower-case end tag", "a = 1\n:escript.\n", "a = 1\n"},
      {"colon in mid-line", "x :ESCRIPT. y\n:ESCRIPTZ\n", "x :ESCRIPT. y\n"},
      {"short colon line", ":AB\n:ESCRIPT.\n", ":AB\n"},
      {"first line never ends it", ":ESCRIPT.\nb\n:ESCRIPT.\n", ":ESCRIPT.\nb\n"},
      {"carriage returns kept", "a\r\nb\r\n:ESCRIPT.\r\n", "a\r\nb\r\n"},
      {"sequence field consumed", "c\n:ESCRIPT.    00001234\n", "c\n"},
      {"long script", std::string(70000, 'q') + "\n:ESCRIPT.\n", std::string(70000, 'q') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    esf_test::Run run(":QYWE 441\n:SCRIPT.\n" + c.lines + ":EGUIAPP.\n");
    ASSERT_EQ(run.openCode, 0u);
    EsfGatheredText root{};
    run.state()->memberRecords[0] = &root;
    // VALPEWRT below gets a null record, so the body it measures has to come from the state. Both
    // pointers lead to the local root and are cleared at the end of the pass.
    run.state()->part = &root;
    toBody(run);
    // The scanner reads whole lines by itself, past the lexer, so it has to move the line count on
    // for later messages.
    const uint32_t lineBefore = run.work()->inputLine;
    EXPECT_EQ(QYWPEFSU(run.env, run.file), 0u);
    ASSERT_NE(root.text, nullptr);
    EXPECT_EQ(std::string(root.text, root.length), c.body);
    EXPECT_EQ(root.text[root.length], '\0');
    EXPECT_GT(run.work()->inputLine, lineBefore);
    // These three words are the same for every case, even for ":escript." in small letters and for
    // ":ESCRIPTZ", which has no period. What follows the tag on its line, such as the sequence
    // field, must not turn up as a token.
    EXPECT_EQ(nextWord(run), ":ESCRIPT");
    EXPECT_EQ(nextWord(run), ".");
    EXPECT_EQ(nextWord(run), ":EGUIAPP");
    EXPECT_TRUE(numbers(run).empty());
    // The stored member is marked as script text (header byte 63).
    MemberHeader header{};
    header.type = 0x400000;
    EXPECT_EQ(VALPEWRT(run.env, nullptr, &header), 0u);
    // The mark is the character '1', not the number 1.
    EXPECT_EQ(reinterpret_cast<const char*>(&header)[63], '1');
    EXPECT_EQ(header.bodyLength, c.body.size());
    run.state()->memberRecords[0] = nullptr;
    run.state()->part = nullptr;
  }
}

// ":ESCRIP" is one letter short, so it is taken as script text and the input runs out. The scanner
// still returns 0; a caller learns of the stop from the severity of 20 and the input end flag. The
// lines gathered so far are dropped.
TEST_F(Scanners, ScriptWithoutEndTagStops) {
  esf_test::Run run(":QYWE 441\n:SCRIPT.\nline\n:ESCRIP\n");
  EsfGatheredText root{};
  run.state()->memberRecords[0] = &root;
  toBody(run);
  EXPECT_EQ(QYWPEFSU(run.env, run.file), 0u);
  EXPECT_EQ(run.work()->highestSeverity, 20u);
  EXPECT_NE(run.work()->readFlags & kEsfInputEnd, 0);
  EXPECT_EQ(run.env->status->lastMessage->number, 1297);
  EXPECT_EQ(root.text, nullptr);
  run.state()->memberRecords[0] = nullptr;
}

// --- prologues ------------------------------------------------------------------------

struct PrologueResult {
  // A copy of what the test needs, since the Run, the root and the prologue block are all gone
  // when prologue() returns.
  std::string text;
  uint32_t length;
  std::vector<unsigned> messages;
  bool memberError;  // the part is refused
};

PrologueResult prologue(const std::string& records) {
  esf_test::Run run(":QYWE 441\n:PROL.\n" + records + ":EPROL.\n");
  EXPECT_EQ(run.openCode, 0u);
  ExpandedTbl root{};
  run.state()->memberRecords[0] = &root;
  toBody(run);
  EXPECT_EQ(QYWPEFSP(run.env, run.file), 0u);
  // The text, the messages and the flag are taken before the next token is read and before the
  // block is freed, so later steps cannot change them.
  PrologueResult r{root.prolog.get() != nullptr ? std::string(root.prolog.get(), root.prologLength) : "",
                   root.prologLength, numbers(run), (run.work()->flags & kEsfParseMemberError) != 0};
  EXPECT_EQ(nextWord(run), ":EPROL");
  if (root.prolog.get() != nullptr) ValFreeExBlobContents(root.prolog.get());
  run.state()->memberRecords[0] = nullptr;
  return r;
}

// The text must not be longer than 60 characters: with more, the unsigned subtraction wraps to a
// huge count and the string constructor throws.
std::string padded(const std::string& s) { return s + std::string(60 - s.size(), ' '); }

TEST_F(Scanners, Prologues) {
  const std::string letters65(65, 'L');
  // 49 letters, a blank in column 50 and 20 more letters: 70 characters, ten too many for one line
  // but with a place to break.
  const std::string with50 = std::string(49, 'A') + " " + std::string(20, 'B');
  struct Case {
    const char* name;
    std::string records;
    std::string text;  // without the final NUL
    std::vector<unsigned> messages;
  };
  // Records become lines of 60 characters joined by CR LF. Without a blank the cut falls at 60, so
  // 65 letters leave five for the second line. With a blank in column 50 the line breaks after it,
  // and both pieces are filled up to 60. Trailing blanks beyond column 60 cause neither a second
  // line nor 1301.
  const std::vector<Case> cases = {
      {"three letters", "ABC\n", padded("ABC"), {}},
      {"two records", "A\nB\n", padded("A") + "\r\n" + padded("B"), {}},
      {"65 letters", letters65 + "\n", std::string(60, 'L') + "\r\n" + padded("LLLLL"), {1301}},
      {"blank in column 50", with50 + "\n", padded(with50.substr(0, 50)) + "\r\n" + padded(std::string(20, 'B')),
       {1301}},
      {"columns 61 to 72 blank", std::string(60, 'C') + std::string(12, ' ') + "\n", std::string(60, 'C'), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrologueResult r = prologue(c.records);
    EXPECT_EQ(r.text, c.text + std::string(1, '\0'));
    // The stored length counts the final NUL: "ABC" gives 60 + 1 = 61, two records give 60 + 2 +
    // 60 + 1 = 123.
    EXPECT_EQ(r.length, c.text.size() + 1);
    EXPECT_EQ(r.messages, c.messages);
    // A wrapped line is only a warning: the part keeps its prologue.
    EXPECT_FALSE(r.memberError);
  }
}

// No records give length 0, not a blank line or a lone NUL. ":eprolx" ends the prologue although a
// letter follows the tag name, and the token then read is the whole word in capitals, unlike the
// fixed ":ESCRIPT" after a script.
TEST_F(Scanners, EmptyPrologueAndLongEndTag) {
  PrologueResult empty = prologue("");
  EXPECT_EQ(empty.length, 0u);
  EXPECT_TRUE(empty.messages.empty());
  esf_test::Run run(":QYWE 441\n:PROL.\nX\n:eprolx.\n");
  ExpandedTbl root{};
  run.state()->memberRecords[0] = &root;
  toBody(run);
  EXPECT_EQ(QYWPEFSP(run.env, run.file), 0u);
  EXPECT_EQ(root.prologLength, 61u);
  EXPECT_EQ(nextWord(run), ":EPROLX");
  ValFreeExBlobContents(root.prolog.get());
  run.state()->memberRecords[0] = nullptr;
}

// 33 double-byte characters make 66 bytes. The first line takes 58 of them, 29 whole characters,
// as if two of its 60 columns went to the shift codes. The other four characters fill 8 bytes and
// 50 blanks bring that line to 58 as well.
TEST_F(Scanners, PrologueDoubleByteRunsWrapWhole) {
  init(true);
  std::string run33;
  for (int i = 0; i < 33; ++i) run33 += "\x82" + std::string(1, static_cast<char>(0x60 + (i % 20)));
  PrologueResult r = prologue("\x0E" + run33 + "\x0F\n");
  const std::string line1 = run33.substr(0, 58), line2 = run33.substr(58);
  EXPECT_EQ(r.text, line1 + "\r\n" + line2 + std::string(50, ' ') + std::string(1, '\0'));
  EXPECT_EQ(r.messages, std::vector<unsigned>{1301});
}

TEST_F(Scanners, PrologueUnpairedShifts) {
  init(true);
  PrologueResult r = prologue("AB\x0E\x82\x60\n");
  // Must be an ASSERT, because back() on an empty list is undefined.
  ASSERT_FALSE(r.messages.empty());
  // The shift-out has no shift-in before the record ends. Just the last message is fixed here;
  // others may come before it.
  EXPECT_EQ(r.messages.back(), 2018u);
}

// --- table contents rows ---------------------------------------------------------------

struct Column {
  // Positions count from 1 and the end is included, so {4, 6} covers three bytes.
  uint16_t start, end;
  uint8_t type;
};

// A table part with its contents block, the default row and one new row.
struct Table {
  // Owns its blocks through the list in owned and frees them in the destructor. In scanRow it is
  // declared after the Run, so it goes first, and the state must stop pointing to root before
  // that.
  ExpandedTbl root{};
  TableContents* block = nullptr;
  std::vector<void*> owned;
  char* defaultData = nullptr;
  ContentsRow* row = nullptr;

  template <class T>
  T* make(size_t n = sizeof(T)) {
    // The block is zeroed, so links and row pointers start as null, which both the list building
    // and the "no data" test rely on.
    void* p = CmnMalloc(static_cast<uint32_t>(n));
    std::memset(p, 0, n);
    owned.push_back(p);
    return static_cast<T*>(p);
  }
  // Builds the shape the row scanner expects: the items linked in column order, a first row with
  // the defaults and an empty row behind it to be filled. The defaults must be as long as the end
  // of the last column, since their size becomes the row length.
  explicit Table(const std::vector<Column>& columns, const std::string& defaults) {
    block = make<TableContents>();
    root.contents = block;
    ContentsItem* last = nullptr;
    for (size_t i = 0; i < columns.size(); ++i) {
      auto* item = make<ContentsItem>();
      item->start = columns[i].start;
      item->end = columns[i].end;
      item->type = columns[i].type;
      std::memset(item->name, ' ', 32);
      item->name[0] = static_cast<char>('A' + i);
      if (last == nullptr) block->items = item;
      else last->next = item;
      last = item;
    }
    block->itemCount = static_cast<uint16_t>(columns.size());
    block->rowLength = static_cast<uint16_t>(defaults.size());
    auto* first = make<ContentsRow>();
    defaultData = make<char>(defaults.size());
    std::memcpy(defaultData, defaults.data(), defaults.size());
    first->row = defaultData;
    first->rowLength = static_cast<uint32_t>(defaults.size());
    row = make<ContentsRow>();
    first->next = row;
    block->rows = first;
  }
  ~Table() {
    for (void* p : owned) CmnFree(p);
  }
};

struct RowResult {
  std::string data;  // empty: no data
  std::vector<unsigned> messages;
};

// The values go through records(), so a long value runs on over several records. They start with a
// blank that sets them off from the period.
RowResult scanRow(const std::vector<Column>& columns, const std::string& defaults, const std::string& values,
                  bool columnsInError = false) {
  esf_test::Run run(":QYWE 441\n" + records(":ROW.", values) + ":ETBLE.\n");
  Table table(columns, defaults);
  run.state()->partKind = kEsfMemberKindTable;
  run.state()->memberRecords[0] = &table.root;
  toBody(run);
  // Set after toBody, so it is in place just when the scanner starts and looks like a message
  // issued for an earlier column.
  if (columnsInError) run.work()->flags |= kEsfParseIssued;
  EXPECT_EQ(QYWPEFST(run.env, run.file), 0u);
  RowResult r;
  // The row pointer stays null when the scanner skips the row; otherwise the data is copied out
  // before the table is destroyed.
  if (table.row->row.get() != nullptr) r.data.assign(table.row->row.get(), table.row->rowLength);
  r.messages = numbers(run);
  EXPECT_EQ(nextWord(run), ":ETBLE");
  run.state()->memberRecords[0] = nullptr;
  return r;
}

TEST_F(Scanners, ContentsRows) {
  const std::vector<Column> three = {{1, 3, 1}, {4, 6, 1}, {7, 9, 1}};
  const std::string dflt = "ddddddddd";
  struct Case {
    const char* name;
    std::vector<Column> columns;
    std::string defaults, values, data;
    std::vector<unsigned> messages;
  };
  // A column without a usable value keeps its default, and a wrong count of values brings 1149
  // while the matching ones are still stored. Short values are filled with blanks on the right,
  // even digits in a NUM column. For type 9 the quotes make the difference: '0041' is two bytes,
  // 0041 is four characters and too long. '004' is completed to 00 40 but still reported. The 1030
  // digits would be 515 bytes and fit the 600, so it is the length of the quoted value that is
  // refused.
  const std::vector<Case> cases = {
      {"two values for three columns", three, dflt, " AAA BBB", "AAABBBddd", {1149}},
      {"four values", three, dflt, " AAA BBB CCC DDD", "AAABBBCCC", {1149}},
      {"no values", three, dflt, "", dflt, {1149}},
      {"three values", three, dflt, " A 'B C' ''''", "A  B C'  ", {}},
      {"doubled apostrophe", {{1, 3, 1}}, "ddd", " 'A''B'", "A'B", {}},
      {"digits in a NUM column", {{1, 5, 5}}, "00000", " 12", "12   ", {}},
      {"quoted type 9", {{1, 2, 9}}, "zz", " '0041'", std::string("\x00\x41", 2), {}},
      {"unquoted type 9 too long", {{1, 2, 9}}, "zz", " 0041", "zz", {1150}},
      {"odd quoted type 9", {{1, 2, 9}}, "zz", " '004'", std::string("\x00\x40", 2), {1150}},
      {"bad hexadecimal digit", {{1, 2, 9}}, "zz", " 'G0'", "zz", {1150}},
      {"one character too long", {{1, 3, 1}}, "ddd", " ABCD", "ddd", {1150}},
      {"wide column, long quoted value", {{1, 600, 9}}, std::string(600, 'z'),
       " '" + std::string(1030, '1') + "'", std::string(600, 'z'), {1150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowResult r = scanRow(c.columns, c.defaults, c.values);
    EXPECT_EQ(r.data, c.data);
    EXPECT_EQ(r.messages, c.messages);
  }
}

// After a fault in the columns the row is passed over in silence, so one mistake does not bring a
// trail of further messages. scanRow also checks that the input still stands at the end tag.
TEST_F(Scanners, RowAfterFaultyColumnsIsSkipped) {
  RowResult r = scanRow({{1, 3, 1}}, "ddd", " ABC", true);
  EXPECT_TRUE(r.data.empty());
  EXPECT_TRUE(r.messages.empty());
}

}  // namespace

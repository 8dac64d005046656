// The item definition, range and user-interface checks, the table layout and
// column checks, the map group and application checks, called directly on
// records built by code inside an open run.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exchange_fixture.h"
#include "import_forms.h"
#include "part_checks.h"
#include "zvqcmn40.h"

namespace {

using OpenRun = esf_test::Run;

// The values count up from 0 in this order, so NUM is 5 and UNICODE is 9. They go unchanged into
// ItemCheckBlock::type and ItemDefinition::type, so a name inserted in the middle would shift the
// codes after it and hand the checks another type.
enum : uint8_t { BIN = 0, CHA, DBCS, HEX, MIX, NUM, NUMC, PACK, PACF, UNICODE };

// Base fixture: a test gets its own open run, calls a check directly on env(), and compares the
// return code, the changed record and the filed messages. Derived fixtures add records and free
// them before calling the TearDown here.
class Checks : public ::testing::Test {
 protected:
  // The common services are initialized before the run is opened on them. If an assertion here
  // fails, gtest skips the test body but still calls TearDown, which then resets an empty pointer
  // without harm.
  void SetUp() override {
    NlsSettings s{};
    // Six characters are copied without a terminating NUL. The sixth is the decimal point:
    // RangeUsesTheNationalDecimalPoint changes that one to a comma and gets "+003,50".
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    run = std::make_unique<OpenRun>(":QYWE 440\n");
    ASSERT_EQ(run->openCode, 0u);
  }
  void TearDown() override {
    // The run was opened after CmnInitialize, so it has to be gone before CmnTerminate.
    run.reset();
    CmnTerminate();
  }
  ProcedureContext* env() const { return run->env; }
  // The messages filed since the last call, as "number insert|insert".
  std::vector<std::string> messages() {
    // The cursor in seen moves on with each call, so a loop over cases must call this once per
    // case. Otherwise the messages of one case would show up in the comparison of the next.
    return run->messageTexts(&seen);
  }
  std::vector<unsigned> lines() {
    // Unlike messages(), this ignores the cursor and gives the line of each message filed since
    // the run was opened.
    std::vector<unsigned> out;
    for (const auto& f : run->filed()) out.push_back(f.line);
    return out;
  }
  // Bit 0x40 of the run's flags. UserInterfaceMessagesByType sets it before a check and expects it
  // to survive a check without messages and to be cleared by one that files an error.
  bool storeMembers() const { return (run->state()->flags & 0x40) != 0; }
  std::unique_ptr<OpenRun> run;
  size_t seen = 0;
};

using Messages = std::vector<std::string>;

// ----- item definition ------------------------------------------------------------

TEST_F(Checks, ItemDefinitionDerivesLengthsAndReportsFaults) {
  struct Case {
    uint8_t type;
    uint16_t bytes;
    uint8_t decimals;
    uint8_t flags;
    // Length worked out from type and bytes. PACK holds two digits per byte less one: 5 bytes give
    // 9, while 10 bytes would give 19 and are held to 18 without a message; 11 bytes give 18 with
    // 1168. HEX gives two per byte, so 128 bytes would be 256 and flag 0x10 holds them to 254.
    uint16_t derived;
    // The check may correct the byte count too. DBCS needs an even one: 5 goes down to 4 (length
    // 2), and 1 goes up to 2 (length 1), both with 1240. A count that is too large for the other
    // types stays as given.
    uint16_t bytesAfter;
    Messages messages;
  } const cases[] = {
      {BIN, 2, 0, 0, 4, 2, {}},
      {BIN, 4, 0, 0, 9, 4, {}},
      {BIN, 8, 0, 0, 18, 8, {}},
      {BIN, 8, 0, 0x40, 9, 8, {"1168"}},
      {BIN, 3, 0, 0, 9, 3, {"1168"}},
      {BIN, 9, 0, 0, 18, 9, {"1168"}},
      {PACK, 10, 0, 0, 18, 10, {}},
      {PACK, 11, 0, 0, 18, 11, {"1168"}},
      {PACK, 5, 2, 0, 9, 5, {}},
      {DBCS, 5, 0, 0, 2, 4, {"1240"}},
      {DBCS, 1, 0, 0, 1, 2, {"1240"}},
      {UNICODE, 300, 0, 0x10, 127, 300, {"1168"}},
      {CHA, 300, 0, 0x10, 254, 300, {"1168"}},
      {CHA, 300, 0, 0, 300, 300, {}},
      {HEX, 128, 0, 0x10, 254, 128, {"1168"}},
      {HEX, 32767, 0, 0, 65534, 32767, {}},
      {NUM, 19, 0, 0, 18, 19, {"1168"}},
      {NUM, 5, 6, 0, 5, 5, {"1166"}},
      {CHA, 10, 2, 0, 10, 10, {"1228"}},
      {NUM, 5, 2, 0x80, 5, 5, {"1228"}},
      {BIN, 4, 1, 0x40, 9, 4, {"1166"}},
      {PACF, 4, 0, 0x04, 7, 4, {}},
      {NUM, 4, 0, 0x04, 4, 4, {"1179"}},
      {42, 4, 1, 0, 0, 4, {"1166"}},  // a code outside the table gets no length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.bytes));
    // A fresh block for each case, because the check writes length and bytes back into it.
    ItemCheckBlock b;
    b.type = c.type;
    b.bytes = c.bytes;
    b.decimals = c.decimals;
    b.flags = c.flags;
    EXPECT_EQ(QYWUTY4D(env(), &b), c.messages.empty() ? 0u : 8u);
    EXPECT_EQ(b.length, c.derived);
    EXPECT_EQ(b.bytes, c.bytesAfter);
    EXPECT_EQ(messages(), c.messages);
  }
}

TEST_F(Checks, ItemDefinitionMessagesCarryTheLineOnlyForLinedCallers) {
  for (uint8_t flags : {0x00, 0x04, 0x08, 0x10, 0x20}) {
    ItemCheckBlock b;
    b.type = NUM;
    b.bytes = 30;
    b.flags = flags;
    b.line = 77;
    QYWUTY4D(env(), &b);
  }
  // 0x04 alone (EVENSQL) gives two messages, both without a line.
  EXPECT_EQ(lines(), (std::vector<unsigned>{0, 0, 0, 77, 77, 77}));
}

// ----- range ------------------------------------------------------------------------

struct RangeCase {
  const char* what;
  uint16_t length;
  uint8_t decimals;
  // Sign rule. With 'L' or 'T' a bound that is not negative gets a plus sign; with 0 there is no
  // plus, and a minus is refused with 1222; with 'X' a minus is accepted and a positive bound
  // stays bare.
  uint8_t rule;
  const char* low;
  const char* high;
  // Canonical text: length less decimals gives the integer digits, filled with zeros, then the
  // point and the decimals. For 5/2 and rule 'L', "3.5" becomes three integer digits and two
  // decimals, "+003.50".
  const char* lowAfter;
  const char* highAfter;
  Messages messages;
  // 8 after an error, 0 when there is no message or just the warning 1223.
  uint32_t result;
};

TEST_F(Checks, RangeBoundsBecomeCanonicalAndArePaired) {
  // The pairing compares signed values, so -1 to -5 is out of order although 1 is below 5. It is
  // skipped when a bound could not be converted: 9999 to 1 gives 1220 but no 1219. Minus zero
  // counts as zero and comes out as "+000".
  const RangeCase cases[] = {
      {"leading sign, decimals", 5, 2, 'L', "3.5", "12", "+003.50", "+012.00", {}, 0},
      {"bounds of two decimals", 5, 2, 'L', "3.5", "12.25", "+003.50", "+012.25", {}, 0},
      {"signed bound, unsigned item", 3, 0, 0, "-1", "5", "-001", "005", {"1222"}, 8},
      {"zero and minus zero", 3, 0, 'L', "0", "-0", "+000", "+000", {}, 0},
      {"fraction cut", 5, 2, 'L', "1.234", "9", "+001.23", "+009.00", {"1223"}, 0},
      {"point without decimals", 3, 0, 0, "1.5", "9", "001", "009", {"1221"}, 8},
      {"low above high", 2, 0, 0, "10", "9", "10", "09", {"1219"}, 8},
      {"negative high, positive low", 3, 0, 'T', "5", "-5", "+005", "-005", {"1219"}, 8},
      {"both negative, low above", 3, 0, 'L', "-1", "-5", "-001", "-005", {"1219"}, 8},
      {"both negative, in order", 3, 0, 'L', "-5", "-1", "-005", "-001", {}, 0},
      {"too many digits keeps the text", 3, 0, 'L', "12345", "1", "+12345", "+001", {"1220"}, 8},
      {"too many digits, no pairing", 3, 0, 0, "9999", "1", "9999", "001", {"1220"}, 8},
      {"other rule: unsigned stays unsigned", 3, 0, 'X', "7", "-2", "007", "-002", {}, 0},
      {"leading zeros", 4, 1, 'L', "0007.50", "08", "+007.5", "+008.0", {}, 0},
      {"length beyond the field is held to 18", 300, 0, 0, "1", "2", "000000000000000001", "000000000000000002",
       {}, 0},
      {"decimals beyond the length", 2, 9, 0, "1", "2", "1", "2", {"1220", "1220"}, 8},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Two fields of 21 bytes, low at 0 and high at 21. The longest canonical text, 18 digits with
    // sign and point, takes 20 characters, which leaves the last byte for the NUL. Copying at most
    // 20 into the zeroed array keeps that byte.
    char range[42] = {};
    std::strncpy(range, c.low, 20);
    std::strncpy(range + 21, c.high, 20);
    const uint8_t decimals = c.decimals, rule = c.rule;
    const uint16_t length = c.length;
    EXPECT_EQ(VALRANGE(env(), range, &rule, &decimals, &length), c.result);
    EXPECT_STREQ(range, c.lowAfter);
    EXPECT_STREQ(range + 21, c.highAfter);
    EXPECT_EQ(messages(), c.messages);
  }
}

TEST_F(Checks, RangeWarningLeavesTheSeverity) {
  char range[42] = {};
  std::strcpy(range, "1.234");
  std::strcpy(range + 21, "2");
  const uint8_t decimals = 2, rule = 'L';
  const uint16_t length = 5;
  // The text is changed although the answer is 0: the third decimal of 1.234 is cut, not rounded.
  // A caller that looks at the return code alone does not learn of it.
  EXPECT_EQ(VALRANGE(env(), range, &rule, &decimals, &length), 0u);
  EXPECT_EQ(messages(), Messages{"1223"});
  EXPECT_STREQ(range, "+001.23");
}

TEST_F(Checks, RangeUsesTheNationalDecimalPoint) {
  // Static because the context keeps a pointer to the array, and the run is closed in TearDown,
  // after the locals of the test body are gone.
  static const char kCommaPoint[6] = {'#', '@', '$', '^', '~', ','};
  env()->nationalChars = kCommaPoint;
  char range[42] = {};
  std::strcpy(range, "3,5");
  std::strcpy(range + 21, "12");
  const uint8_t decimals = 2, rule = 'L';
  const uint16_t length = 5;
  EXPECT_EQ(VALRANGE(env(), range, &rule, &decimals, &length), 0u);
  EXPECT_STREQ(range, "+003,50");
  EXPECT_STREQ(range + 21, "+012,00");
}

// ----- user-interface properties ---------------------------------------------------

struct Ui {
  // The records of one item in a single block: the property record links to its neighbours in the
  // same object. One CmnFree releases them together, and the object must not be copied or moved,
  // since the links would still point into the old one.
  UIProperties props{};
  GenEdits attr{};
  esf::UiNumEditsImport num{};
  EditTable table{};
  ModelInfoNode tableNode{};
  // The two switches decide which edit records are linked. The fill character is a blank either
  // way; a zero byte would be the result of the plain initialization.
  Ui(bool withAttr, bool withEdits) {
    attr.fillChar = ' ';
    if (withAttr) props.genericEdits.set(&attr);
    if (withEdits) props.numericEdits.set(&num.stored);
  }
};

// Part memory for the records the checks follow links to.
template <class T>
T* cage() {
  // The object is built in place in storage from CmnMalloc, so it is released with CmnFree and no
  // destructor runs. T must have a constructor taking two bools; for Ui both links are set.
  auto* p = static_cast<T*>(CmnMalloc(sizeof(T)));
  new (p) T(true, true);
  return p;
}

// Sets bytes to the same number as length, without the conversion of QYWUTY4D. For types such as
// DBCS, where 4 bytes make a length of 2, the block is therefore not what the definition check
// would produce.
ItemCheckBlock item(uint8_t type, uint16_t length, uint8_t decimals = 0) {
  ItemCheckBlock b;
  b.type = type;
  b.length = length;
  b.bytes = length;
  b.decimals = decimals;
  return b;
}

TEST_F(Checks, UserInterfaceWidthAndTypeRules) {
  // NUM 7/2 with a sign, "$" and separators is 7 + 1 + 1 + 1 + 1 = 11 wide.
  for (uint8_t width : {11, 12}) {
    Ui* ui = cage<Ui>();
    ui->props.genericEdits.set(&ui->attr);
    ui->props.numericEdits.set(&ui->num.stored);
    // The width under test travels in minInput. The computed width of 11 still passes, and 12 is
    // one too many and gives 1212.
    ui->attr.minInput = width;
    ui->num.stored.sign = 'L';
    // Four bytes: the dollar sign, two blanks and the NUL. The check trims the blanks in place, so
    // the symbol counts as one column in the width and reads "$" afterwards.
    std::memcpy(ui->num.stored.currencySymbol, "$  ", 4);
    ui->num.stored.flags = 0x01 | 0x02;
    const ItemCheckBlock b = item(NUM, 7, 2);
    EXPECT_EQ(VALUIDTE(env(), &b, &ui->props), width == 11 ? 0u : 8u);
    EXPECT_EQ(messages(), width == 11 ? Messages{} : Messages{"1212"});
    EXPECT_STREQ(ui->num.stored.currencySymbol, "$");
    CmnFree(ui);
  }
}

TEST_F(Checks, UserInterfaceMessagesByType) {
  struct Case {
    const char* what;
    uint8_t type;
    uint8_t attrType;
    uint8_t attrFlags;
    char fill;
    uint8_t sign;
    Messages messages;
  } const cases[] = {
      {"MIX with SOSI", MIX, 0, 0x08, ' ', 0, {}},
      {"CHA with SOSI", CHA, 0, 0x08, ' ', 0, {"1151 SOSI|CHA    "}},
      {"DBCS with attribute type 2", DBCS, 2, 0, ' ', 0, {"1139"}},
      {"UNICODE with a fill character", UNICODE, 0, 0, '*', 0, {"1227"}},
      {"NUM with flag 0x04", NUM, 0, 0x04, ' ', 0, {"1216 NUM    "}},
      {"HEX with flag 0x04", HEX, 0, 0x04, ' ', 0, {}},
      {"CHA with a sign rule", CHA, 0, 0, ' ', 'L', {"1228"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ui* ui = cage<Ui>();
    ui->attr.editType = c.attrType;
    ui->attr.flags = c.attrFlags;
    ui->attr.fillChar = static_cast<uint8_t>(c.fill);
    ui->attr.minInput = 2;
    ui->num.stored.sign = c.sign;
    // Set again for each case, since a case with a message clears the bit and the next one would
    // start without it.
    run->state()->flags |= 0x40;
    const ItemCheckBlock b = item(c.type, 4);
    EXPECT_EQ(VALUIDTE(env(), &b, &ui->props), c.messages.empty() ? 0u : 8u);
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(storeMembers(), c.messages.empty());
    // The minimum input of the DBCS item goes from 2 to 4 even though the same call files 1139, so
    // an error does not stop this adjustment.
    if (c.type == DBCS) { EXPECT_EQ(ui->attr.minInput, 4); }
    CmnFree(ui);
  }
}

TEST_F(Checks, UserInterfaceTextsAreCutWithinTheirFields) {
  Ui* ui = cage<Ui>();
  // Both texts are filled to the last byte with no NUL. The check has to end them inside their own
  // fields: the function keeps 18 characters, the table name 7. A NUL written one byte too far
  // would land in the neighbouring member.
  std::memset(ui->attr.editFunction, 'E', sizeof ui->attr.editFunction);
  ui->attr.flags = 0;
  std::memset(ui->table.name, 'T', sizeof ui->table.name);
  ui->tableNode.kind = 3;
  ui->tableNode.data.set(reinterpret_cast<char*>(&ui->table));
  ui->attr.tableNode.set(&ui->tableNode);
  const ItemCheckBlock b = item(CHA, 4);
  EXPECT_EQ(VALUIDTE(env(), &b, &ui->props), 0u);
  EXPECT_EQ(std::string(ui->attr.editFunction), std::string(18, 'E'));
  // The flags are zero before and after, so this alone would not show a stray NUL; the length of
  // 18 compared above does that, as the text must end inside its field.
  EXPECT_EQ(ui->attr.flags, 0u);  // the byte after the text is not written
  EXPECT_EQ(std::string(ui->table.name, 7), std::string(7, 'T'));
  EXPECT_EQ(ui->table.name[7], '\0');
  CmnFree(ui);
}

TEST_F(Checks, UserInterfaceRangeGoesThroughTheRangeCheck) {
  Ui* ui = cage<Ui>();
  // Without general edits the check has just the numeric ones to work on. The bounds 10 and 9 then
  // fail as in the "low above high" case, and the 8 of the range check becomes the answer here.
  ui->props.genericEdits.set(nullptr);
  std::strcpy(ui->num.stored.rangeLow, "10");
  std::strcpy(ui->num.stored.rangeHigh, "9");
  ui->num.importOnly = 0x80;
  const ItemCheckBlock b = item(NUM, 2);
  EXPECT_EQ(VALUIDTE(env(), &b, &ui->props), 8u);
  EXPECT_EQ(messages(), Messages{"1219"});
  CmnFree(ui);
}

}  // namespace

namespace {

// ----- map group ------------------------------------------------------------------

uint8_t deviceOfSize(uint16_t rows, uint16_t columns) {
  // The first code from 0 to 23 whose row has exactly this size wins. Codes without a row are
  // passed over before the row is read, and 255 means that no device fits.
  for (uint32_t code = 0; code < 24; ++code)
    if (const CmnDeviceRow* row = CmnDeviceQueryRow(code); row != nullptr && row->maxRows == rows && row->maxColumns == columns)
      return static_cast<uint8_t>(code);
  return 255;
}

class MapGroupCheck : public Checks {
 protected:
  // Puts an area record and its device into a slot, as the checks expect to find them. A slot may
  // be filled again: the earlier record stays in made and is freed at the end.
  EsfAreaImport* area(size_t slot, uint8_t device, uint16_t rows, uint16_t columns, uint16_t row, uint16_t column) {
    auto* a = static_cast<EsfAreaImport*>(CmnMalloc(sizeof(EsfAreaImport)));
    a->rows = rows;
    a->columns = columns;
    a->startRow = row;
    a->startColumn = column;
    run->state()->memberRecords[slot] = a;
    run->state()->memberCounters[slot][0] = '3';
    run->state()->memberCounters[slot][1] = device;
    made.push_back(a);
    return a;
  }
  void TearDown() override {
    // The records go first, because the base TearDown ends the common services they were allocated
    // from.
    for (void* p : made) CmnFree(p);
    Checks::TearDown();
  }
  std::vector<void*> made;
};

TEST_F(MapGroupCheck, AreasMustFitTheirDevice) {
  const uint8_t device = deviceOfSize(24, 80);
  ASSERT_NE(device, 255);
  char name[8] = {};
  // The message shows the device name in upper case, filled with blanks to seven characters, so
  // the expected insert is built the same way from the device table.
  std::memset(name, ' ', 7);
  const CmnDeviceRow* row = CmnDeviceQueryRow(device);
  for (size_t i = 0; i < 7 && row->name[i] != '\0'; ++i) name[i] = static_cast<char>(std::toupper(row->name[i]));

  area(0, device, 24, 80, 1, 1);
  EXPECT_EQ(QYWUTY42(env()), 0u);
  EXPECT_EQ(messages(), Messages{});

  // The last row is start plus rows less one: 2 + 24 - 1 = 25, past the 24 of the device. Slot 0
  // is filled anew because the successful call before it replaced the record there with the group
  // head.
  area(0, device, 24, 80, 2, 1);
  void* before = run->state()->memberRecords[0];
  EXPECT_EQ(QYWUTY42(env()), 8u);
  EXPECT_EQ(messages(), Messages{"1267 " + std::string(name)});

  area(0, device, 24, 80, 2, 1);
  // 81 columns are one more than the device has. With the area in slot 0 still a row too low, both
  // are reported in one call, so the check does not stop at the first fault.
  area(1, device, 10, 81, 1, 1);
  before = run->state()->memberRecords[0];
  EXPECT_EQ(QYWUTY42(env()), 8u);
  EXPECT_EQ(messages().size(), 2u);
  EXPECT_EQ(run->state()->memberRecords[0], before);  // no head built
}

TEST_F(MapGroupCheck, TwentyEightAreasInSlotOrder) {
  const uint8_t device = deviceOfSize(24, 80);
  // The column count serves as a label: slot 0 gets 1, slot 27 gets 28, so the chain built by the
  // check shows its order.
  for (size_t i = 0; i < 28; ++i) area(i, device, 1, static_cast<uint16_t>(i + 1), 1, 1);
  EXPECT_EQ(QYWUTY42(env()), 0u);
  const auto* head = static_cast<const ExpandedGrp*>(run->state()->memberRecords[0]);
  ASSERT_NE(head, nullptr);
  const uint32_t signature = head->reserved0, version = head->reserved1;
  EXPECT_EQ(signature, 0xD0C3A793u);
  EXPECT_EQ(version, 1u);
  EXPECT_FALSE(head->nodes);
  uint16_t expected = 1;
  for (const GroupArea* a = head->areas.get(); a != nullptr; a = a->next.get(), ++expected) {
    const uint16_t columns = a->columns;
    const uint8_t stored = a->device;
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(stored, device);
  }
  // The counter starts at 1 and ends at 29 only if the chain holds exactly 28 areas; a lost or
  // doubled one would end elsewhere.
  EXPECT_EQ(expected, 29);
}

// ----- table layout and columns ----------------------------------------------------

class TableChecks : public Checks {
 protected:
  ExpandedTbl* table() {
    // The links are not set here or in column(), which tests columns and next for null. Both
    // helpers therefore rely on CmnMalloc giving zeroed storage.
    auto* t = static_cast<ExpandedTbl*>(CmnMalloc(sizeof(ExpandedTbl) + 8));
    auto* c = static_cast<TableContents*>(CmnMalloc(sizeof(TableContents)));
    t->contents.set(c);
    run->state()->memberRecords[0] = t;
    run->state()->partKind = kEsfMemberKindTable;
    // The action that opens a table part sets its kind and its tag together.
    std::memcpy(run->work()->partTag, ":TBLE    ", 9);
    made.push_back(t);
    made.push_back(c);
    return t;
  }
  RecordItem* column(ExpandedTbl* t, uint8_t level, uint8_t type, uint16_t bytes, uint8_t decimals = 0) {
    auto* item = static_cast<RecordItem*>(CmnMalloc(sizeof(RecordItem)));
    auto* def = static_cast<ItemDefinition*>(CmnMalloc(sizeof(ItemDefinition)));
    def->type = type;
    def->bytes = bytes;
    def->length = bytes;
    def->decimals = decimals;
    item->definition.set(def);
    item->level = level;
    item->flags = 0x01;
    // The size of made makes the names differ within a test: the table adds two entries and each
    // column two more, so the first columns of the first table are C2, C4 and C6.
    std::snprintf(item->name, sizeof item->name, "C%u", static_cast<unsigned>(made.size()));
    RecordItem** link = nullptr;
    if (!t->columns) {
      t->columns.set(item);
    } else {
      // The new column goes to the end of the chain, so the order of calls is the order of columns
      // that the checks see.
      RecordItem* last = t->columns.get();
      while (last->next) last = last->next.get();
      last->next.set(item);
    }
    (void)link;
    made.push_back(item);
    made.push_back(def);
    return item;
  }
  void TearDown() override {
    for (void* p : made) CmnFree(p);
    Checks::TearDown();
  }
  std::vector<void*> made;
};

TEST_F(TableChecks, LayoutMadeFromTopLevelColumns) {
  ExpandedTbl* t = table();
  column(t, 1, NUM, 5, 2);
  column(t, 5, CHA, 1);
  column(t, 5, CHA, 1);
  column(t, 1, CHA, 3);
  EXPECT_EQ(VALUPTRW(env(), t), 0u);
  EXPECT_EQ(messages(), Messages{"1146"});
  const TableContents* c = t->contents.get();
  // The two columns of level 5 are parts of the first one and get no field of their own.
  ASSERT_EQ(c->itemCount, 2);
  const ContentsItem* first = c->items.get();
  const ContentsItem* second = first->next.get();
  EXPECT_EQ(first->start, 1);
  // NUM 5/2 takes five digits, a sign and a point: columns 1 to 7. Column 8 is the TAB, so the CHA
  // field of three runs from 9 to 11, and the end of the row makes 12.
  EXPECT_EQ(first->end, 7);
  EXPECT_EQ(second->start, 9);
  EXPECT_EQ(second->end, 11);
  EXPECT_EQ(c->rowLength, 12);
  const ContentsRow* row = c->rows.get();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->rowLength, 12u);
  // The length is given because the row ends in a NUL, which a string built from the pointer alone
  // would drop. In the first field the sign position of a zero value is blank.
  EXPECT_EQ(std::string(row->row.get(), 12), std::string(" 000.00\t   \0", 12));
}

TEST_F(TableChecks, LayoutWidthsByType) {
  struct Case {
    uint8_t type;
    uint16_t bytes;
    uint8_t decimals;
    // Numeric types get a column for the sign, and one for the point if there are decimals. BIN
    // with 4 bytes has 9 digits and takes 10; PACK 5/2 has 9 digits and takes 11; PACK with 12
    // bytes is held to 18 digits and takes 19. HEX takes two columns per byte.
    uint16_t width;
  } const cases[] = {{BIN, 4, 0, 10}, {BIN, 2, 0, 5}, {PACK, 12, 0, 19}, {PACK, 5, 2, 11}, {HEX, 3, 0, 6},
                     {DBCS, 4, 0, 4}, {UNICODE, 6, 0, 6}, {NUMC, 3, 0, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.type) + "/" + std::to_string(k.bytes));
    ExpandedTbl* t = table();
    column(t, 1, k.type, k.bytes, k.decimals);
    EXPECT_EQ(VALUPTRW(env(), t), 0u);
    const ContentsItem* e = t->contents.get()->items.get();
    EXPECT_EQ(e->width, k.width);
    // One more byte closes the field. A DBCS field adds another three to the row but not to its
    // own width: 4 + 1 + 3 = 8.
    EXPECT_EQ(t->contents.get()->rowLength, k.width + 1 + (k.type == DBCS ? 3 : 0));
  }
  messages();
}

TEST_F(TableChecks, DoubleByteFieldGetsExactlyItsColumns) {
  ExpandedTbl* t = table();
  column(t, 1, DBCS, 4);
  column(t, 1, CHA, 1);
  EXPECT_EQ(VALUPTRW(env(), t), 0u);
  const ContentsRow* row = t->contents.get()->rows.get();
  const char* text = row->row.get();
  // Four columns of the double-byte field, its TAB, then the next field.
  EXPECT_EQ(text[4], '\t');
  // The blank CHA field follows at once, so the three extra bytes counted for a DBCS field do not
  // lie between the fields.
  EXPECT_EQ(text[5], ' ');
  EXPECT_EQ(text[6], '\t');
  messages();
}

TEST_F(TableChecks, TooWideRow) {
  ExpandedTbl* t = table();
  for (int i = 0; i < 3; ++i) column(t, 1, CHA, 30000);
  // Three fields of 30000 and their separators need 90003 bytes, more than 16 bits can count. The
  // answer is the message number itself, not a severity such as 8, and no row is built.
  EXPECT_EQ(VALUPTRW(env(), t), 1153u);
  EXPECT_EQ(messages(), (Messages{"1146", "1153"}));
  EXPECT_FALSE(t->contents.get()->rows);
}

TEST_F(TableChecks, ColumnChecks) {
  struct Case {
    const char* what;
    uint8_t kind;
    std::vector<std::vector<int>> columns;  // level, type, length, decimals
    Messages messages;
    // A wrong column structure answers 4, while too many columns, tested below the table, answer
    // 8.
    uint32_t result;
  } const cases[] = {
      {"kind 4 with fixed types", 4, {{1, NUM, 4, 0}, {1, CHA, 8, 0}}, {}, 0},
      {"kind 4, first with decimals", 4, {{1, NUM, 4, 2}, {1, CHA, 8, 0}}, {"1148"}, 4},
      {"kind 4, second not character", 4, {{1, NUM, 4, 0}, {1, NUM, 8, 0}}, {"1148"}, 4},
      {"kind 3 with one column", 3, {{1, CHA, 4, 0}}, {"1147"}, 4},
      {"kind 2 with one column", 2, {{1, CHA, 4, 0}}, {}, 0},
      {"levels 1, 5, 1: two columns", 3, {{1, CHA, 4, 0}, {5, CHA, 4, 0}, {1, CHA, 4, 0}}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpandedTbl* t = table();
    // The kind decides what is required: kind 3 wants two columns of the top level, kind 2 is
    // content with one, and kind 4 wants a first column without decimals and a character column
    // second. Columns of level 5 do not count towards the two.
    t->tabType = c.kind;
    for (const auto& k : c.columns)
      column(t, static_cast<uint8_t>(k[0]), static_cast<uint8_t>(k[1]), static_cast<uint16_t>(k[2]),
             static_cast<uint8_t>(k[3]));
    EXPECT_EQ(VALDCOLS(env(), t), c.result);
    EXPECT_EQ(messages(), c.messages);
  }
  ExpandedTbl* t = table();
  for (int i = 0; i < 701; ++i) column(t, 1, CHA, 1);
  EXPECT_EQ(VALDCOLS(env(), t), 8u);
  EXPECT_EQ(messages(), Messages{"1154"});
  // Besides the message and the 8, the refusal leaves bit 0x01 set in the work area.
  EXPECT_NE(run->work()->flags & 0x01, 0);
}

}  // namespace

namespace {

// ----- application -----------------------------------------------------------------------

TEST_F(Checks, EveryPcbNumberIsCompared) {
  // The import reads 31 call parameters at most; the check keeps every number,
  // so 40 parameters built by code find every repeat.
  std::vector<esf::CallParmImport*> parms;
  for (int i = 1; i <= 40; ++i) {
    auto* p = static_cast<esf::CallParmImport*>(CmnMalloc(sizeof(esf::CallParmImport)));
    // i % 20 + 1 runs 2, 3, up to 20, then 1, and starts over at i = 21. Each of the 20 numbers
    // thus occurs exactly twice, which makes 20 repeats and 20 messages.
    std::snprintf(p->stored.name, sizeof p->stored.name, "QYWDLPCB(%d)", i % 20 + 1);
    p->stored.type = 3;
    if (!parms.empty()) parms.back()->stored.next.set(&p->stored);
    parms.push_back(p);
  }
  auto* app = static_cast<ExpandedApp*>(CmnMalloc(sizeof(ExpandedApp)));
  app->type = 2;
  std::strcpy(app->mapGroup, "MG1");
  EXPECT_EQ(QYWUTY4F(env(), app, nullptr, &parms.front()->stored), 8u);
  const Messages got = messages();
  ASSERT_EQ(got.size(), 20u);
  for (const std::string& m : got) EXPECT_EQ(m.substr(0, 5), "1312 ");
  // The check also rewrites the name in place, with square brackets for the parentheses. The first
  // parameter has number 2 because the count starts at i = 1.
  EXPECT_EQ(std::string(parms[0]->stored.name), "QYWDLPCB[2]");
  for (auto* p : parms) CmnFree(p);
  CmnFree(app);
}

}  // namespace

namespace {

// ----- process-logic step ---------------------------------------------------------------

char* cagedText(const std::string& text) {
  // The text comes from CmnMalloc because the step may replace it with another buffer, and ~Logic
  // frees whatever pointer is there at the end. Callers pass the length with the NUL: 7 for "A =
  // B;".
  auto* p = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(text.size() + 1)));
  std::memcpy(p, text.c_str(), text.size() + 1);
  return p;
}

// The arguments of VALPELGK, which are both input and output. The sizes start at 77 and programs
// at a pointer that is not null, so a test can tell a value the step has cleared from one it left
// alone.
struct Logic {
  char* first = nullptr;
  uint32_t firstLength = 0, firstSize = 77;
  char* second = nullptr;
  uint32_t secondLength = 0, secondSize = 77;
  void* programs = reinterpret_cast<void*>(1);
  void* statements = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  uint8_t withValue = 0, withoutValue = 0;
  uint32_t run(ProcedureContext* env, uint8_t kind = 0) {
    return VALPELGK(env, &kind, &first, &firstLength, &firstSize, &second, &secondLength, &secondSize, &programs,
                    &statements, &comments, &arena, &withValue, &withoutValue);
  }
  // Runs when the test body ends, before TearDown closes the services. The statements and comments
  // are not freed one by one; the arena and the two texts are.
  ~Logic() {
    KmxFreeMem(&arena);
    CmnFree(first);
    CmnFree(second);
  }
};

class LogicStep : public Checks {
 protected:
  // Three characters without a NUL. The level decides the path: 440 is parsed as it is, 430 is
  // migrated, 322 and 330 are prepared first.
  void level(const char* l) { std::memcpy(run->state()->level, l, 3); }
};

TEST_F(LogicStep, CurrentLevelParsesOnce) {
  level("440");
  Logic l;
  l.first = cagedText("A = B;");
  l.firstLength = 7;
  char* given = l.first;
  EXPECT_EQ(l.run(env()), 0u);
  EXPECT_EQ(l.first, given);
  // Zero says that the step allocated no new buffer; the text is still the one passed in.
  EXPECT_EQ(l.firstSize, 0u);
  EXPECT_NE(l.statements, nullptr);
  EXPECT_NE(l.arena, nullptr);
  EXPECT_EQ(l.programs, nullptr);  // not a process
  EXPECT_EQ(messages(), Messages{});
}

TEST_F(LogicStep, OldestLevelIsPreparedAndMigrated) {
  level("322");
  Logic l;
  l.first = cagedText("A = B;");
  l.firstLength = 7;
  EXPECT_EQ(l.run(env()), 0u);
  ASSERT_NE(l.first, nullptr);
  EXPECT_NE(std::string(l.first).find("A = B;"), std::string::npos);
  EXPECT_NE(l.statements, nullptr);
  // Migration replaced the prepared text: the size is the migrated text's.
  EXPECT_EQ(l.firstSize, l.firstLength);
}

TEST_F(LogicStep, PreparationSizeIsTwiceTheOldLength) {
  // The older parse fails on this text, so the prepared buffer is what comes back.
  level("330");
  Logic l;
  l.first = cagedText("A = = B;");
  l.firstLength = 9;
  EXPECT_GE(l.run(env()), 8u);
  // "A = = B;" has 8 characters and a NUL, so 9 is passed and the prepared buffer has 18 bytes.
  // After a successful migration the size would be that of the migrated text instead.
  EXPECT_EQ(l.firstSize, 18u);
  EXPECT_EQ(l.statements, nullptr);
  messages();
}

TEST_F(LogicStep, BothTextsAbsentCallNothing) {
  level("322");
  Logic l;
  EXPECT_EQ(l.run(env()), 0u);
  // Even with nothing to parse the outputs are reset: the sizes go from 77 to 0 and programs from
  // its filler to null.
  EXPECT_EQ(l.firstSize, 0u);
  EXPECT_EQ(l.secondSize, 0u);
  EXPECT_EQ(l.programs, nullptr);
  EXPECT_EQ(l.statements, nullptr);
  EXPECT_EQ(l.arena, nullptr);
  EXPECT_EQ(messages(), Messages{});
}

TEST_F(LogicStep, FailedOlderParseKeepsTheTexts) {
  level("430");
  Logic l;
  l.first = cagedText("A = = B;");
  l.firstLength = 9;
  char* given = l.first;
  const uint32_t rc = l.run(env());
  EXPECT_GE(rc, 8u);
  EXPECT_LT(rc, 20u);
  // At level 430 there is no preparation, so a failed parse hands back the same pointer and length
  // with size 0, unlike level 330, where the prepared buffer comes back.
  EXPECT_EQ(l.first, given);
  EXPECT_EQ(l.firstLength, 9u);
  EXPECT_EQ(l.firstSize, 0u);
  EXPECT_EQ(l.statements, nullptr);
  EXPECT_FALSE(messages().empty());
}

TEST_F(LogicStep, OlderLevelIsMigrated) {
  level("430");
  Logic l;
  l.first = cagedText("A = B;");
  l.firstLength = 7;
  EXPECT_EQ(l.run(env()), 0u);
  ASSERT_NE(l.first, nullptr);
  EXPECT_NE(l.firstSize, 0u);
  EXPECT_NE(l.statements, nullptr);
  EXPECT_EQ(messages(), Messages{});
}

TEST_F(LogicStep, ProcessGetsItsProgramList) {
  level("440");
  run->state()->partKind = kEsfMemberKindProcess;
  Logic l;
  l.first = cagedText("CALL PROG1;");
  l.firstLength = 12;
  EXPECT_EQ(l.run(env()), 0u);
  const auto* entry = static_cast<const LibListEntry*>(l.programs);
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->name, "PROG1");
  // The same text in a part of another kind gives no list, so it is the part kind and not the CALL
  // that decides. A second Logic is used because the first still owns its results.
  run->state()->partKind = 0;
  Logic other;
  other.first = cagedText("CALL PROG1;");
  other.firstLength = 12;
  EXPECT_EQ(other.run(env()), 0u);
  EXPECT_EQ(other.programs, nullptr);
}

}  // namespace

namespace {

// ----- target systems and generated files ------------------------------------------------

enum : uint8_t { kBaw = 1, kKroBatch = 4, kKroTova = 5, kQl5Tova = 6, kJix = 8, kAny = 100 };

// Adds an application with its options and a chain of generated files for QYWUTY4J, which fills in
// systems, names and file types, drops entries and sorts the chain.
class TargetChecks : public Checks {
 protected:
  void SetUp() override {
    Checks::SetUp();
    app = static_cast<ExpandedApp*>(CmnMalloc(sizeof(ExpandedApp)));
    opts = static_cast<AppGenOpts*>(CmnMalloc(sizeof(AppGenOpts)));
    app->genOpts.set(opts);
  }
  void TearDown() override {
    // Entries the check has taken off the chain are freed here as well, so it may unlink them but
    // must not free them.
    for (void* p : made) CmnFree(p);
    CmnFree(opts);
    CmnFree(app);
    Checks::TearDown();
  }
  esf::GenFileImport* file(const char* name, uint8_t system, uint8_t first = 0, uint8_t second = 0) {
    auto* g = static_cast<esf::GenFileImport*>(CmnMalloc(sizeof(esf::GenFileImport)));
    std::strncpy(g->stored.fileName, name, 8);
    g->stored.system = system;
    g->stored.pcbNumber = 0xFFFF;
    g->importOnly[1] = first;
    g->importOnly[2] = second;
    // The new entry is linked behind the last one in made, so made and the chain must be emptied
    // together, as FileTypes does; otherwise the link would be written into a freed record.
    if (made.empty()) app->files.set(&g->stored);
    else static_cast<esf::GenFileImport*>(made.back())->stored.next.set(&g->stored);
    made.push_back(g);
    return g;
  }
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (const AppGenFile* f = app->files.get(); f != nullptr; f = f->next.get())
      out.push_back(std::to_string(f->system) + " " + f->fileName);
    return out;
  }
  ExpandedApp* app = nullptr;
  AppGenOpts* opts = nullptr;
  std::vector<void*> made;
};

TEST_F(TargetChecks, DefaultsAndPrintFile) {
  auto* print = file("QYWPRINT", 0);
  auto* other = file("F1", kBaw);
  EXPECT_EQ(QYWUTY4J(env(), app), 0u);
  // An application without a target gets system 6, and the print file, which has no system either,
  // takes it over. The entry F1 has a system already and keeps it.
  EXPECT_EQ(app->targetSystem, kQl5Tova);
  EXPECT_EQ(print->stored.system, kQl5Tova);
  EXPECT_STREQ(print->stored.systemName, "QYWP");
  EXPECT_STREQ(other->stored.systemName, "F1");
}

TEST_F(TargetChecks, AnyIsRemoved) {
  file("F1", kAny);
  file("F2", kBaw);
  EXPECT_EQ(QYWUTY4J(env(), app), 4u);
  EXPECT_EQ(messages(), Messages{"1019 ANY   |F1      "});
  EXPECT_EQ(order(), std::vector<std::string>{"1 F2"});
}

TEST_F(TargetChecks, TargetAnyRemovesEntriesWithoutSystemAndEndsZero) {
  app->targetSystem = kAny;
  file("F1", 0);
  EXPECT_EQ(QYWUTY4J(env(), app), 4u);
  EXPECT_EQ(messages(), Messages{"1019 ANY   |F1      "});
  // The entry without a system takes ANY from the application and is removed like one that names
  // ANY itself. The target is then cleared and not replaced by the default.
  EXPECT_EQ(app->targetSystem, 0);
  EXPECT_FALSE(app->files);
}

TEST_F(TargetChecks, SegTran) {
  std::strcpy(opts->segTran, "ab1c");
  EXPECT_EQ(QYWUTY4J(env(), app), 0u);
  EXPECT_STREQ(opts->segTran, "AB1C");
  // The blank inside is what 1018 refuses; lower case is no fault and is just turned into upper
  // case, as "ab1c" shows.
  std::strcpy(opts->segTran, "a b");
  EXPECT_EQ(QYWUTY4J(env(), app), 8u);
  EXPECT_EQ(messages(), Messages{"1018"});
}

TEST_F(TargetChecks, FileTypes) {
  struct Case {
    const char* what;
    // The two option bytes of the entry. The same bits 0x6A in the second give type 13 on JIX and
    // 3 on KROBATCH: where two pairs of options are present, the system picks the one that counts.
    uint8_t system, first, second;
    Messages messages;
    uint8_t fileType;
  } const cases[] = {
      {"KROBATCH TRANSIENT", kKroBatch, 0x04, 0, {"1022 F1      |KROBATCH"}, 0},
      {"KROBATCH TRANSIENT SPOOL", kKroBatch, 0x84, 0, {"1023 F1      |KROBATCH", "1022 F1      |KROBATCH"}, 0},
      {"JIX keyed-TOVA TOLK and JIX SEQRS", kJix, 0, 0x20 | 0x02 | 0x40 | 0x08, {}, 13},
      {"KROBATCH keyed-TOVA TOLK and JIX SEQRS", kKroBatch, 0, 0x20 | 0x02 | 0x40 | 0x08, {}, 3},
      {"KROTOVA SPOOL", kKroTova, 0x80, 0, {}, 14},
      {"BAW SEQ", kBaw, 0, 0x80, {}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (void* p : made) CmnFree(p);
    made.clear();
    app->files.set(nullptr);
    auto* g = file("F1", c.system, c.first, c.second);
    QYWUTY4J(env(), app);
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(g->stored.fileType, c.fileType);
  }
}

TEST_F(TargetChecks, AfterAnErrorFileTypesStayAsBuilt) {
  auto* bad = file("F1", kKroBatch, 0x04);
  auto* good = file("F2", kBaw, 0, 0x80);
  // Marker values no case expects as a type. The fault in F1 keeps F2 from getting its type 10
  // too, so types are assigned only when the entries have passed.
  bad->stored.fileType = 99;
  good->stored.fileType = 98;
  EXPECT_EQ(QYWUTY4J(env(), app), 8u);
  EXPECT_EQ(bad->stored.fileType, 99);
  EXPECT_EQ(good->stored.fileType, 98);
  messages();
}

TEST_F(TargetChecks, EntriesSortStablyBySystemAndName) {
  file("B", kKroBatch);
  file("Z", kBaw);
  file("A", kKroBatch);
  file("A", kKroBatch)->stored.pcbNumber = 0xFFFF;
  EXPECT_EQ(QYWUTY4J(env(), app), 0u);
  // The system comes before the name: Z of system 1 stands ahead of both A entries of system 4.
  EXPECT_EQ(order(), (std::vector<std::string>{"1 Z", "4 A", "4 A", "4 B"}));
  // The two equal entries keep their order.
  EXPECT_EQ(app->files.get()->next.get(), &static_cast<esf::GenFileImport*>(made[2])->stored);
}

}  // namespace

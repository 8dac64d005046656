// Map field positions, justification and sign words through the whole import.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "import_forms.h"
#include "esf_actions.h"

using namespace export_test;

namespace {

// The fields of the map as its part's end finds them.
struct Field {
  uint16_t row, column, bytes;
  bool operator==(const Field&) const = default;
};
// Lets a failed comparison print the three numbers.
std::ostream& operator<<(std::ostream& os, const Field& f) {
  return os << "{" << f.row << ", " << f.column << ", " << f.bytes << "}";
}
// An action body receives just the frame, so the hook hands its result over through this vector.
// It appends, and each case has to clear it before its import.
std::vector<Field> fields;
EsfActionBody builtinMapEnd = nullptr;
constexpr uint16_t kMapEnd = 2;

// Stands in for the map's end action. The positions are copied before the built-in body runs, so
// nothing that body does to the chain shows in them.
void takeFields(EsfActionFrame& f) {
  if (const auto* map = static_cast<const ExpandedMap*>(contextState(f.env)->mapHead))
    for (const MapField* field = map->fields.get(); field != nullptr; field = field->next.get())
      fields.push_back({field->row, field->column, field->bytes});
  // The built-in body still has to run, with or without a map, or the import would lose the work
  // of the map's end.
  builtinMapEnd(f);
}

class MapFieldImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    // The built-in body is fetched before the hook goes in, because takeFields ends by calling it.
    builtinMapEnd = EsfActionBodyOf(kMapEnd);
    EsfSetActionBody(kMapEnd, takeFields);
  }
  void TearDown() override {
    // The hook table outlives the test object, so the replacement is taken out again here.
    EsfSetActionBody(kMapEnd, nullptr);
    CmnTerminate();
  }
};

// The end tag follows the given text directly, so that text has to end with a newline.
std::string mapWith(const std::string& fields) {
  return ":MAP GRPNAME=G1 MAPNAME=M1 MAPSIZE=24 80 DEVICES=DSP-M2.\n" + fields + ":EMAP.\n";
}

// Put in front when the field under test must not be the first one: ROW=0 COLUMN=0 is accepted on
// a first constant field but refused on a later one.
const std::string kFirst = ":CFIELD ROW=1 COLUMN=1 BYTES=2.\n:ECFIELD.\n";

TEST_F(MapFieldImportTest, Positions) {
  struct Case {
    const char* what;
    std::string fields;
    std::vector<std::string> messages;  // the position messages
    // A refused value is stored as 0 and its neighbours are kept: ROW=255 stays 255, while ROW=256
    // draws 1304 and leaves row 0 with column 1. The same holds for COLUMN from 161 and BYTES from
    // 32768.
    Field last;                         // the last field as stored
  } const cases[] = {
      {"ROW and COLUMN 0 on the first constant field", ":CFIELD ROW=0 COLUMN=0 BYTES=0.\n:ECFIELD.\n", {}, {0, 0, 0}},
      {"ROW 0 on a later constant field",
       kFirst + ":CFIELD ROW=0 COLUMN=5 BYTES=1.\n:ECFIELD.\n",
       {"1304 ROW"},
       {0, 5, 1}},
      {"COLUMN 0 on a later constant field",
       kFirst + ":CFIELD ROW=3 COLUMN=0 BYTES=1.\n:ECFIELD.\n",
       {"1304 COLUMN"},
       {3, 0, 1}},
      {"ROW 0 on a first variable field",
       ":VFIELD ROW=0 COLUMN=1 BYTES=1 NAME=V1.\n:EVFIELD.\n",
       {"1304 ROW"},
       {0, 1, 1}},
      {"COLUMN 0 on a variable field",
       kFirst + ":VFIELD ROW=2 COLUMN=0 BYTES=1 NAME=V1.\n:EVFIELD.\n",
       {"1304 COLUMN"},
       {2, 0, 1}},
      {"ROW 255", ":CFIELD ROW=255 COLUMN=1 BYTES=0.\n:ECFIELD.\n", {}, {255, 1, 0}},
      {"ROW 256", ":CFIELD ROW=256 COLUMN=1 BYTES=0.\n:ECFIELD.\n", {"1304 ROW"}, {0, 1, 0}},
      {"COLUMN 160", ":CFIELD ROW=1 COLUMN=160 BYTES=0.\n:ECFIELD.\n", {}, {1, 160, 0}},
      {"COLUMN 161", ":CFIELD ROW=1 COLUMN=161 BYTES=0.\n:ECFIELD.\n", {"1304 COLUMN"}, {1, 0, 0}},
      {"BYTES 0 in a constant field", kFirst + ":CFIELD ROW=2 COLUMN=1 BYTES=0.\n:ECFIELD.\n", {}, {2, 1, 0}},
      {"BYTES 0 in a variable field",
       ":VFIELD ROW=1 COLUMN=1 BYTES=0 NAME=V1.\n:EVFIELD.\n",
       {"1304 BYTES"},
       {1, 1, 0}},
      {"BYTES 32767 in a variable field",
       ":VFIELD ROW=1 COLUMN=1 BYTES=32767 NAME=V1.\n:EVFIELD.\n",
       {},
       {1, 1, 32767}},
      {"BYTES 32768", ":CFIELD ROW=1 COLUMN=1 BYTES=32768.\n:ECFIELD.\n", {"1304 BYTES"}, {1, 1, 0}},
      {"a constant field without BYTES", ":CFIELD ROW=1 COLUMN=1.\n:ECFIELD.\n", {"1289 BYTES|:CFIELD"}, {1, 1, 0}},
      {"a variable field without BYTES",
       ":VFIELD ROW=1 COLUMN=1 NAME=V1.\n:EVFIELD.\n",
       {"1289 BYTES|:VFIELD"},
       {1, 1, 0}},
      {"a field without ROW and COLUMN",
       ":CFIELD BYTES=3.\n:ECFIELD.\n",
       {"1289 ROW|:CFIELD", "1289 COLUMN|:CFIELD"},
       {0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fields.clear();
    Imported in = import(mapWith(c.fields));
    // Only the position messages matter here; the map's own checks may add others.
    std::vector<std::string> positions;
    for (const std::string& m : in.messages)
      if (m.starts_with("1304") || m.starts_with("1289")) positions.push_back(m);
    EXPECT_TRUE(sameMessages(positions, c.messages));
    // These numbers are dropped by the filter above, so they are looked for separately; otherwise
    // a text refused for another reason could pass as a position case.
    for (const std::string& m : in.messages) EXPECT_FALSE(m.starts_with("1296") || m.starts_with("1286")) << m;
    // back() on an empty vector is undefined, so the case stops here if the hook saw no field.
    ASSERT_FALSE(fields.empty()) << testing::PrintToString(in.messages) << in.headers.size();
    EXPECT_EQ(fields.back(), c.last);
    // A field outside the map is the map check's error: only a map that drew
    // no message at all is sure to be stored.
    if (!c.messages.empty()) { EXPECT_EQ(in.headers.size(), 0u); }
    if (in.messages.empty()) { EXPECT_EQ(in.headers.size(), 1u); }
  }
}

// The edit records of a data item as stored.
struct Edits {
  // Zero means either that the record is absent or that it holds no value; the caller cannot tell
  // the two apart.
  uint8_t justify = 0, sign = 0, uiSign = 0;
  bool hasUiNumEdits = false;
};

// Expands the stored body of a data item again and copies the edit values out. Anything but one
// body, or a failed expansion, gives all zeros.
Edits storedEdits(const Imported& in) {
  Edits e;
  if (in.bodies.size() != 1) return e;
  // The expansion takes a writable buffer, so it works on a copy that lives until the expanded
  // item has been freed.
  std::string flat = in.bodies[0];
  void* expanded = nullptr;
  if (CmnGetExpandedMemberFromOffsets(&expanded, kMemberDte, flat.data()) != kCmnOk) return e;
  const auto* item = static_cast<const ExpandedDte*>(expanded);
  if (const MapEdits* m = item->mapEdits.get()) e.justify = m->justify;
  if (const MapNumEdits* n = item->numEdits.get()) e.sign = n->sign;
  for (const ModelInfoNode* node = item->nodes.get(); node != nullptr; node = node->next.get()) {
    // The data of a node is read as UI properties for kind 2 only; nodes of other kinds give null
    // and are passed over.
    const auto* ui = node->kind == 2 ? reinterpret_cast<const UIProperties*>(node->data.get()) : nullptr;
    if (ui == nullptr || ui->numericEdits.get() == nullptr) continue;
    e.hasUiNumEdits = true;
    e.uiSign = ui->numericEdits.get()->sign;
  }
  // Just plain values were copied into the result, so it stays valid once the item is gone.
  freeExpanded(expanded, kMemberDte);
  return e;
}

TEST_F(MapFieldImportTest, JustifyAndSignWords) {
  struct Case {
    const char* what;
    std::string type, blocks;
    // Expected values are letters, with 0 for none: the word N clears a justification or a sign.
    // In the last case SIGN=TRA belongs to the UI edits, so 'T' appears there and the map edits
    // keep 'L'.
    uint8_t justify, sign, uiSign;
  } const cases[] = {
      {"JUSTIFY N", "CHA", ":MAPEDITS JUSTIFY=N.\n", 0, 0, 0},
      {"JUSTIFY LEF keeps the template's L", "CHA", ":MAPEDITS JUSTIFY=LEF.\n", 'L', 0, 0},
      {"JUSTIFY RIG", "CHA", ":MAPEDITS JUSTIFY=RIG.\n", 'R', 0, 0},
      {"SIGN TRA in :MAPEDITS", "NUM", ":MAPEDITS SIGN=TRA JUSTIFY=RIG.\n", 'R', 'T', 0},
      {"SIGN LEA in :MAPEDITS", "NUM", ":MAPEDITS SIGN=LEA JUSTIFY=RIG.\n", 'R', 'L', 0},
      {"SIGN N in :MAPEDITS", "NUM", ":MAPEDITS SIGN=N JUSTIFY=RIG.\n", 'R', 0, 0},
      {"SIGN TRA in :NUMEDITS leaves the map edits alone", "NUM",
       ":MAPEDITS JUSTIFY=RIG.\n:UIPROP.\n:NUMEDITS SIGN=TRA.\n:EUIPROP.\n", 'R', 'L', 'T'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = import(":ITEM NAME=I1 TYPE=" + c.type + " BYTES=5.\n" + c.blocks + ":EITEM.\n");
    ASSERT_TRUE(sameMessages(in.messages, {}));
    // Has to stop the case, since storedEdits() gives zeros without a body and the JUSTIFY=N case
    // expects nothing but zeros.
    ASSERT_EQ(in.headers.size(), 1u);
    const Edits e = storedEdits(in);
    EXPECT_EQ(e.justify, c.justify);
    EXPECT_EQ(e.sign, c.sign);
    EXPECT_EQ(e.uiSign, c.uiSign);
  }
}

TEST_F(MapFieldImportTest, SignInVariableFieldEdits) {
  // A variable field's :MAPEDITS block takes the words into the field's own edits.
  MapEdits edits{};
  MapNumEdits num{};
  // A lambda must capture nothing to serve as an action body, but it may use static variables.
  // These carry the addresses of the two local records into it, and are set anew on every run of
  // the test.
  static MapEdits* seenEdits;
  static MapNumEdits* seenNum;
  seenEdits = &edits;
  seenNum = &num;
  // Replaces takeFields for this test. The edit records are copied whole before the built-in end
  // action runs, and TearDown removes this hook like the other.
  EsfSetActionBody(kMapEnd, [](EsfActionFrame& f) {
    if (const auto* map = static_cast<const ExpandedMap*>(contextState(f.env)->mapHead))
      if (const MapField* field = map->fields.get())
        if (const MapFieldVar* var = field->variable.get()) {
          if (const MapEdits* e = var->mapEdits.get()) *seenEdits = *e;
          if (const MapNumEdits* n = var->numEdits.get()) *seenNum = *n;
        }
    builtinMapEnd(f);
  });
  Imported in =
      import(mapWith(":VFIELD ROW=1 COLUMN=1 BYTES=4 NAME=V1 TYPE=NUM.\n"
                     ":MAPEDITS SIGN=TRA JUSTIFY=N.\n:EVFIELD.\n"));
  // JUSTIFY=N leaves the field without a justification, which the map check
  // refuses for a numeric field.
  EXPECT_TRUE(sameMessages(in.messages, {"1225"}));
  EXPECT_EQ(num.sign, 'T');
  EXPECT_EQ(edits.justify, 0);
}

}  // namespace

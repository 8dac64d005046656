// Working copies of the spaces and the AIDS tables built from compiled ADL and
// from hand-damaged spaces.
#include <cstring>
#include <functional>

#include "adl_fixture.h"
#include "cpb_fixture.h"

namespace {

using cpbtest::compileAdl;

// Checks how ADL declarations become AIDS entries: their numbers, bit offsets, nesting and
// inherited attributes, and the result codes for spaces that are damaged or do not link. Most
// tests compile source with declare, hand the stored spaces to Aids, which links them and builds
// the table, and walk the tree with entries, first over the top table and then over an entry's
// pMinor. The damage tests patch stored bytes before linking. References count from byte 6 of a
// space, so a node's class is at 6 + reference + 2. The Aids object must outlive the entry
// pointers collected from it.
std::vector<AidsEntry*> entries(linsrch_list* table) {
  std::vector<AidsEntry*> out;
  if (!table) return out;
  linsrch_iterate(
      table,
      [](void* e, void* user) {
        static_cast<std::vector<AidsEntry*>*>(user)->push_back(static_cast<AidsEntry*>(e));
        // Zero lets the iteration go on to the next entry.
        return 0;
      },
      &out);
  return out;
}

// A std::string must not be built from a null pointer, so an entry without a name gets a readable
// text instead.
std::string name(const AidsEntry* e) { return e->pszName ? e->pszName : "(none)"; }

// Linked copies of declare spaces and the AIDS built over them.
struct Aids {
  std::vector<std::vector<uint8_t>> spaces;
  uint8_t **dcl = nullptr, **dflt = nullptr, **user = nullptr;
  // The start values differ from success, so a step that was not reached cannot pass for one:
  // result stays 0xFFFF when linking fails.
  uint8_t denormResult = 0xFF;
  uint16_t result = 0xFFFF;
  uint32_t failing = 0xFFFFFFFF;
  linsrch_list* table = nullptr;

  explicit Aids(std::vector<std::vector<uint8_t>> s) : spaces(std::move(s)) {
    std::vector<void*> p;
    // This s is an element of the member. The constructor's argument of the same name has already
    // been moved from.
    for (auto& s : spaces) p.push_back(s.data());
    denormResult = CpbSpcDenormSpaces(p.data(), static_cast<uint32_t>(p.size()), nullptr, 0,
                                      nullptr, 0, &dcl, &dflt, &user);
    // The build reads the linked copies, so it runs only after linking answered 0; otherwise table
    // stays null.
    if (denormResult == 0)
      result = CpbAidsBuild(&failing, &table, dcl, static_cast<uint32_t>(spaces.size()));
  }
  ~Aids() {
    CpbAidsFree(table);
    CpbSpcFreeSpaces(dcl, static_cast<uint32_t>(spaces.size()), dflt, 0, user, 0);
  }
  std::vector<AidsEntry*> top() const { return entries(table); }
};

std::vector<uint8_t> declare(const std::string& source) {
  auto c = compileAdl(source);
  // An ASSERT cannot be used in a function that returns a value, so a failed compile is recorded
  // with its source and the test goes on.
  EXPECT_EQ(c.code, 0) << source;
  return c.dcl;
}

TEST(Aids, DeclarationsAreNumberedAcrossSpacesAndPositionsPerDeclare) {
  Aids a({declare("D1: DECLARE BEGIN;\n A: CHAR LENGTH(2);\nEND;\n"
                  "D2: DECLARE BEGIN;\n B: CHAR LENGTH(3);\nEND;\n"),
          declare("D3: DECLARE BEGIN;\n C: BINARY;\nEND;\n"
                  "D4: DECLARE BEGIN;\n E: CHAR LENGTH(1);\nEND;\n")});
  ASSERT_EQ(a.result, 0);
  auto top = a.top();
  ASSERT_EQ(top.size(), 4u);
  const char* names[] = {"A", "B", "C", "E"};
  const char* dcls[] = {"D1", "D2", "D3", "D4"};
  for (uint16_t i = 0; i < 4; ++i) {
    EXPECT_EQ(name(top[i]), names[i]);
    // The number runs on across the space boundary: D3 is the first DECLARE of the second space
    // and still gets 3. The position starts again at 1 in each DECLARE.
    EXPECT_EQ(top[i]->usDclNo, i + 1);
    EXPECT_EQ(top[i]->usPos, 1);
    EXPECT_STREQ(top[i]->pszDclName, dcls[i]);
    EXPECT_EQ(top[i]->lBitOffset, 0);
    EXPECT_EQ(top[i]->lSelVar, -1);
    EXPECT_EQ(top[i]->pParent, nullptr);
  }
  // Lengths are kept in bits, so CHAR LENGTH(2) is 16 and CHAR LENGTH(3) is 24.
  EXPECT_EQ(top[0]->lBitLength, 16);
  EXPECT_EQ(top[1]->lMinBitLength, 24);
}

TEST(Aids, SequenceMembersGetRunningOffsetsPastSkips) {
  Aids a({declare("D: DECLARE BEGIN;\n S: SEQUENCE BEGIN;\n  A: BIT LENGTH(16);\n"
                  "  SKIP(8);\n  B: BIT LENGTH(32);\n END;\nEND;\n")});
  ASSERT_EQ(a.result, 0);
  auto top = a.top();
  ASSERT_EQ(top.size(), 1u);
  // The minimum adds the members only, 16 + 32 = 48. The 8 skipped bits show up in the offset of B
  // instead, 16 + 8 = 24.
  EXPECT_EQ(top[0]->lMinBitLength, 48);
  auto members = entries(top[0]->pMinor);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(name(members[0]), "A");
  EXPECT_EQ(members[0]->usPos, 1);
  EXPECT_EQ(members[0]->lBitOffset, 0);
  EXPECT_EQ(name(members[1]), "B");
  EXPECT_EQ(members[1]->usPos, 2);
  EXPECT_EQ(members[1]->lBitOffset, 24);
  EXPECT_EQ(members[1]->pParent, top[0]);
}

TEST(Aids, CaseMinimumIsItsLargestAlternativeAndArraysNest) {
  Aids a({declare("D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n  K: BIT LENGTH(8);\n"
                  "  C: CASE BEGIN;\n   WHEN K = B'00000001' THEN X: BIT LENGTH(40);\n"
                  "   WHEN K = B'00000010' THEN Y: BIT LENGTH(16);\n  END;\n"
                  "  L: ARRAY DMNLST(DMNLOW(1) DMNHIGH(3)) OF SEQUENCE BEGIN;\n"
                  "   P: CHAR LENGTH(2);\n  END;\n END;\nEND;\n")});
  ASSERT_EQ(a.result, 0);
  auto r = entries(a.top()[0]->pMinor);
  ASSERT_EQ(r.size(), 3u);
  const AidsEntry* c = r[1];
  EXPECT_EQ(c->lBitOffset, 8);
  // The alternatives need 40 and 16 bits; the larger one counts, not their sum of 56.
  EXPECT_EQ(c->lMinBitLength, 40);
  auto alternatives = entries(c->pMinor);
  ASSERT_EQ(alternatives.size(), 2u);
  // Each WHEN has an entry of its own between the case and its content. Alternatives share the
  // same storage, so both start at bit 8, right after K, and Y does not follow X.
  for (const AidsEntry* alt : alternatives) {
    EXPECT_EQ(alt->lBitOffset, 8);
    EXPECT_EQ(alt->lBitLength, 0);
    auto content = entries(alt->pMinor);
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(content[0]->lBitOffset, 8);
    EXPECT_EQ(content[0]->pParent, alt);
    EXPECT_EQ(content[0]->pParent->pParent, c);
  }
  EXPECT_EQ(name(entries(alternatives[0]->pMinor)[0]), "X");
  // The array's element is at position 0, offset 0; its members below it.
  const AidsEntry* l = r[2];
  auto element = entries(l->pMinor);
  ASSERT_EQ(element.size(), 1u);
  EXPECT_EQ(element[0]->usPos, 0);
  EXPECT_EQ(element[0]->lBitOffset, 0);
  auto p = entries(element[0]->pMinor);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(name(p[0]), "P");
  EXPECT_EQ(l->pDims != nullptr, true);
}

TEST(Aids, InstancesTakeTheNearestAttributeOfEachClass) {
  Aids a({declare("D: DECLARE BEGIN;\n"
                  " T0: SUBTYPE OF CHAR LENGTH(4) JUSTIFY(LEFT) CCSID(37);\n"
                  " T1: SUBTYPE OF T0 JUSTIFY(RIGHT);\n"
                  " R: SEQUENCE BEGIN;\n  I: T1;\n  J: T1 CCSID(500);\n END;\nEND;\n")});
  ASSERT_EQ(a.result, 0) << a.failing;
  auto members = entries(a.top()[0]->pMinor);
  ASSERT_EQ(members.size(), 2u);
  for (const AidsEntry* m : members) {
    ASSERT_NE(m->pFld, nullptr);
    EXPECT_EQ(bytes::rd16(m->pFld + 2), 0x3011);  // CHAR at the chain's end
    std::vector<uint16_t> classes;
    uint32_t justify = 0, ccsid = 0;
    // Attributes are linked by references: the class is at byte 2 of a node, the next reference at
    // byte 4, and 0 ends the chain.
    for (const uint8_t* at = m->pAttr; at;) {
      uint16_t cls = bytes::rd16(at + 2);
      classes.push_back(cls);
      if (cls == 0x3001) ++justify;
      if (cls == 0x3034) ++ccsid;
      uint32_t next = bytes::rd32(at + 4);
      at = next ? AdlNodeAt(a.dcl[0], next) : nullptr;
      // A chain that closes on itself would never reach 0; this limit ends the test instead of
      // letting it hang.
      ASSERT_LT(classes.size(), 50u);
    }
    EXPECT_EQ(justify, 1u) << name(m);
    EXPECT_EQ(ccsid, 1u) << name(m);
  }
}

// The reference of the first node of a class in a stored space.
uint32_t find(const std::vector<uint8_t>& space, uint16_t cls, int nth = 0) {
  uint32_t total = bytes::rd32(space.data());
  // Nodes lie back to back from byte 6, each beginning with its own length. That length must not
  // be zero or the walk would stand still, so callers look up references before they patch
  // anything.
  for (uint32_t at = 6; at + 4 <= total;) {
    uint16_t length = bytes::rd16(space.data() + at);
    // nth counts matches down, so 0 takes the first and 1 the second. Subtracting 6 turns the byte
    // position into the form that link words hold.
    if (bytes::rd16(space.data() + at + 2) == cls && nth-- == 0) return at - 6;
    at += length;
  }
  // Zero stands for not found. The anchor at byte 6 also has reference 0, so this function cannot
  // be used to look for it.
  return 0;
}

TEST(Aids, StructuresTheWalkRefuses) {
  struct Case {
    const char* what;
    const char* fields;
    std::function<void(std::vector<uint8_t>&)> patch;
    // walk is the answer of CpbAidsRecurse and build that of CpbAidsBuild for the same space. The
    // codes differ: a walk that answers 4 makes the build answer 3.
    uint16_t walk, build;
  } cases[] = {
      {"a variable member before the last",  // the compiler refuses it: B and A swap places
       " S: SEQUENCE BEGIN;\n  N: BINARY;\n  B: BIT LENGTH(8);\n  A: CHAR LENGTH(N) MAXLEN(10) MAXALC(FALSE);\n END;\n",
       [](std::vector<uint8_t>& s) {
         // All three references are read before a link changes. The new order is N, A, B, with 0
         // after B as the end, which puts the variable A before the last member.
         uint32_t n = find(s, 0x3014), b = find(s, 0x300E), a = find(s, 0x3011);
         bytes::wr32(s.data() + 6 + n + 4, a);
         bytes::wr32(s.data() + 6 + a + 4, b);
         bytes::wr32(s.data() + 6 + b + 4, 0);
       },
       4, 3},
      {"a variable last member",
       " S: SEQUENCE BEGIN;\n  N: BINARY;\n  B: BIT LENGTH(8);\n  A: CHAR LENGTH(N) MAXLEN(10) MAXALC(FALSE);\n END;\n",
       nullptr, 0, 0},
      {"an array of an array",  // the compiler refuses it: the element link is bent
       " L: ARRAY DMNLST(DMNLOW(1) DMNHIGH(2)) OF CHAR LENGTH(1);\n",
       [](std::vector<uint8_t>& s) {
         uint32_t array = find(s, 0x3019);
         bytes::wr32(s.data() + 6 + array + 4 + 20, array);
       },
       3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto compiled = compileAdl(std::string("D: DECLARE BEGIN;\n") + c.fields + "END;\n");
    ASSERT_EQ(compiled.code, 0) << compiled.list;
    // An empty std::function marks a case that uses the space as compiled; calling it would throw.
    if (c.patch) c.patch(compiled.dcl);
    Aids a({compiled.dcl});
    EXPECT_EQ(a.result, c.build);
    // The walk itself, over the field of the linked copy.
    const uint8_t* anchor = a.dcl[0] + 6;
    // The links are followed by hand from the anchor to the first DECLARE, its first field and
    // that field's size node, because the walk takes these as arguments. Link words are counted
    // from byte 4, behind the length and class.
    const uint8_t* dcl = AdlNodeAt(a.dcl[0], bytes::rd32(anchor + 4));
    ASSERT_NE(dcl, nullptr);
    const uint8_t* field = AdlNodeAt(a.dcl[0], bytes::rd32(dcl + 4 + 24));
    ASSERT_NE(field, nullptr);
    const uint8_t* size = AdlNodeAt(a.dcl[0], bytes::rd32(field + 4 + 16));
    linsrch_list* t = linsrch_create(sizeof(AidsEntry), CpbMinorEntryCmpFunc);
    linsrch_set_option(t, 0);
    linsrch_set_option(t, 2);
    int32_t minimum = -99;
    bool isArray = bytes::rd16(field + 2) == 0x3019;
    EXPECT_EQ(CpbAidsRecurse(0, isArray ? 0 : 1, 1, "D", field, dcl, t, bytes::rdi32(size + 4),
                             &minimum),
              c.walk);
    CpbAidsFree(t);
  }
}

// ---- Damaged spaces ----

TEST(Aids, DamagedSpacesAreMalformedAndLeaveNoTable) {
  auto good = declare("D: DECLARE BEGIN;\n S: SEQUENCE BEGIN;\n  A: CHAR LENGTH(2);\n"
                      "  B: CHAR LENGTH(2);\n END;\nEND;\n");
  uint32_t seq = find(good, 0x301B), a = find(good, 0x3011), b = find(good, 0x3011, 1);
  uint32_t dclRef = find(good, 0x3002);
  // find answers 0 for a missing node, and a patch based on 0 would change other bytes than the
  // case names.
  ASSERT_TRUE(seq && a && b && dclRef);
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"a plan space in place of a declare space",
       [](auto& s) { bytes::wr16(s.data() + 4, 0x3055); }},
      {"a cycle of next links", [&](auto& s) { bytes::wr32(s.data() + 6 + b + 4, a); }},
      {"a member that is not a field (the DECLARE)",
       [&](auto& s) { bytes::wr32(s.data() + 6 + seq + 4 + 4 * 5, dclRef); }},
      {"a sequence that contains itself",
       [&](auto& s) { bytes::wr32(s.data() + 6 + seq + 4 + 4 * 5, seq); }},
      {"a size reference to a field", [&](auto& s) { bytes::wr32(s.data() + 6 + a + 4 + 16, b); }},
      {"a name reference to a field", [&](auto& s) { bytes::wr32(s.data() + 6 + a + 4 + 4, b); }},
      {"a DECLARE chain into a field", [&](auto& s) { bytes::wr32(s.data() + 6 + 4, a); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy, so damage does not add up.
    auto damaged = good;
    c.damage(damaged);
    Aids aids({good, damaged});
    // Linking accepts all of these spaces; it is the build that must notice the damage.
    ASSERT_EQ(aids.denormResult, 0);
    EXPECT_EQ(aids.result, 2);
    // The good space comes first, so the index of the failing one, counted from 0, has to be 1.
    EXPECT_EQ(aids.failing, 1u);
    EXPECT_EQ(aids.table, nullptr);
  }
}

TEST(SpaceCopies, ADeclareSpaceThatDoesNotLinkIsReportedFirst) {
  auto good = compileAdl("D: DECLARE BEGIN;\n A: CHAR LENGTH(2);\nEND;\n"
                         "P: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n O <- I;\nEND;\n");
  ASSERT_EQ(good.code, 0);
  auto badDcl = good.dcl, badPln = good.pln;
  // Byte 20 is the class halfword of the node at reference 12: 6 for the base, 12 for the
  // reference, 2 for the place in the node.
  bytes::wr16(badDcl.data() + 6 + 12 + 2, 0x302E);  // a class outside the catalogue
  bytes::wr16(badPln.data() + 6 + 12 + 2, 0x302E);
  struct Case {
    // Answer 5 belongs to a declare space and 6 to a plan or user space. With both kinds bad, as
    // in the second case, 5 wins.
    std::vector<uint8_t>*dclSpace, *plnSpace, *userSpace;
    uint8_t result;
  } cases[] = {
      {&good.dcl, &good.pln, nullptr, 0},
      {&badDcl, &badPln, nullptr, 5},
      {&good.dcl, &badPln, nullptr, 6},
      {&good.dcl, &good.pln, &badPln, 6},
  };
  for (const auto& c : cases) {
    void* d[] = {c.dclSpace->data()};
    void* p[] = {c.plnSpace->data()};
    void* u[] = {c.userSpace ? c.userSpace->data() : nullptr};
    uint32_t nUser = c.userSpace ? 1 : 0;
    uint8_t **dc = nullptr, **pc = nullptr, **uc = nullptr;
    EXPECT_EQ(CpbSpcDenormSpaces(d, 1, p, 1, u, nUser, &dc, &pc, &uc), c.result);
    EXPECT_EQ(uc == nullptr, nUser == 0);  // no user array without user spaces
    if (c.result == 0) {
      EXPECT_EQ(std::memcmp(dc[0], good.dcl.data(), good.dcl.size()), 0);
    }
    // This also runs after a refused call, with the three pointers as that call left them; they
    // start as null.
    CpbSpcFreeSpaces(dc, 1, pc, 1, uc, nUser);
  }
}

}  // namespace

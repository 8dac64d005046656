// Plan pieces, dotted names, named constants, the look-up by name and field
// addresses.
#include <cstring>

#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "testkit/plan_disassembler.h"

namespace {

using cpbtest::compileAdl;
using cpbtest::Linked;

using PiecesTest = CpbTest;

// Fields other than name and direction start at zero. Only the pointer to the name is stored here,
// so the text must outlive the piece; the callers pass string literals. Direction 0 counts as
// input and 1 as output.
PlanPiece piece(const char* name, uint8_t direction = 0) {
  PlanPiece p{};
  p.name = const_cast<char*>(name);
  p.direction = direction;
  return p;
}

TEST_F(PiecesTest, ListKeepsStatementOrderAndRefusesDuplicates) {
  PlanPiece* at = nullptr;
  // Result 6 means that no list is open, and closing a second time at the end of this test gives
  // it too.
  EXPECT_EQ(CpbGetFirstPp(&at), 6);
  ASSERT_EQ(CpbOpenPp(), 0);
  // A second open is refused with 1, and the list opened before stays usable, as the puts below
  // show.
  EXPECT_EQ(CpbOpenPp(), 1);
  EXPECT_EQ(CpbGetFirstPp(&at), 2);  // a plan without parameters
  auto a = piece("A"), b = piece("B", 1), c = piece("C");
  ASSERT_EQ(CpbPutPp(&a), 0);
  ASSERT_EQ(CpbPutPp(&b), 0);
  // The earlier CpbGetFirstPp found an empty list and began no walk, so there is no position to
  // move on from.
  EXPECT_EQ(CpbGetNextPp(&at), 8);  // no walk begun
  ASSERT_EQ(CpbPutPp(&c), 0);
  // The refused duplicate leaves the list as it was: the walk below finds A, B and C once each.
  EXPECT_EQ(CpbPutPp(&a), 7);
  ASSERT_EQ(CpbGetFirstPp(&at), 0);
  EXPECT_STREQ(at->name, "A");
  EXPECT_EQ(CpbGetNextPp(&at), 0);
  EXPECT_STREQ(at->name, "B");
  EXPECT_EQ(CpbGetNextPp(&at), 0);
  EXPECT_STREQ(at->name, "C");
  // At the end the result is 3 and the caller's pointer still refers to the last piece, so a loop
  // must test the result and not the pointer.
  EXPECT_EQ(CpbGetNextPp(&at), 3);
  EXPECT_STREQ(at->name, "C");
  uint32_t counts[2];
  ASSERT_EQ(CpbCountPp(counts), 0);
  // The counts are indexed by direction: A and C are inputs, B is the only output.
  EXPECT_EQ(counts[0], 2u);
  EXPECT_EQ(counts[1], 1u);
  // An update changes the groups, never the name, direction or number.
  PlanPiece u = piece("B", 0);
  // Direction 0 and number 9 are offered here to show that they are ignored. B keeps direction 1
  // and number 0: it was put second but is the first output, and numbers run separately for each
  // direction.
  u.paramNo = 9;
  u.lenNumber = 77;
  u.ccsidVarOffset = 12;
  ASSERT_EQ(CpbUpdatePp(&u), 0);
  ASSERT_EQ(CpbGetNamedPp("B", &at), 0);
  EXPECT_EQ(at->direction, 1);
  EXPECT_EQ(at->paramNo, 0u);
  EXPECT_EQ(at->lenNumber, 77u);
  EXPECT_EQ(at->ccsidVarOffset, 12u);
  EXPECT_EQ(CpbGetNamedPp("Z", &at), 4);
  auto z = piece("Z");
  // An update never adds a piece; an unknown name gives the same 4 as the look-up by name.
  EXPECT_EQ(CpbUpdatePp(&z), 4);
  EXPECT_EQ(CpbClosePp(), 0);
  EXPECT_EQ(CpbClosePp(), 6);
}

TEST_F(PiecesTest, PlanStatementParametersBecomePieces) {
  auto c = compileAdl(
      "D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n  A: CHAR LENGTH(8);\n END;\nEND;\n"
      "P: PLAN (LEN: INPUT, IN1: INPUT LENGTH(LEN) CCSID(37), OUT1: OUTPUT MAXLEN(100)) BEGIN;\n"
      " OUT1 <- IN1;\nEND;\n");
  ASSERT_EQ(c.code, 0) << c.list;
  std::vector<uint8_t> pln = c.pln;
  void* p[] = {pln.data()};
  void* d[] = {c.dcl.data()};
  uint8_t **dc = nullptr, **pc = nullptr, **uc = nullptr;
  ASSERT_EQ(CpbSpcDenormSpaces(d, 1, p, 1, nullptr, 0, &dc, &pc, &uc), 0);
  // References in a space count from byte 6, behind the length and the class. The anchor lies
  // there, and the word 4 bytes into it refers to the first node, in this space the PLAN
  // statement.
  const uint8_t* plan = AdlNodeAt(pc[0], bytes::rd32(pc[0] + 6 + 4));
  ASSERT_NE(plan, nullptr);
  ASSERT_EQ(CpbOpenPp(), 0);
  uint32_t in = 0, out = 0;
  const uint8_t* statements = nullptr;
  ASSERT_EQ(CpbExtractFromPlanStatement(plan, &in, &out, &statements), 0);
  EXPECT_EQ(in, 2u);
  EXPECT_EQ(out, 1u);
  EXPECT_NE(statements, nullptr);
  PlanPiece* at = nullptr;
  ASSERT_EQ(CpbGetNamedPp("IN1", &at), 0);
  // LEN is input 0, so IN1 is input 1. OUT1 starts again at 0 among the outputs.
  EXPECT_EQ(at->paramNo, 1u);
  // A source of 2 means the length is named by another parameter, with the name in lenId. A source
  // of 1 means a number is given, as for CCSID(37) here and MAXLEN(100) of OUT1.
  EXPECT_EQ(at->lenSource, 2);
  EXPECT_STREQ(at->lenId, "LEN");
  EXPECT_EQ(at->ccsidSource, 1);
  EXPECT_EQ(at->ccsidNumber, 37u);
  ASSERT_EQ(CpbGetNamedPp("OUT1", &at), 0);
  EXPECT_EQ(at->direction, 1);
  EXPECT_EQ(at->lenSource, 1);
  EXPECT_EQ(at->lenNumber, 100u);
  // Extracting the same statement again meets its own names: 1.
  EXPECT_EQ(CpbExtractFromPlanStatement(plan, &in, &out, &statements), 1);
  // Not a plan node.
  EXPECT_EQ(CpbExtractFromPlanStatement(dc[0] + 6, &in, &out, &statements), 2);
  // The counts must match those given to CpbSpcDenormSpaces: one declaration space, one plan space
  // and no user space.
  CpbSpcFreeSpaces(dc, 1, pc, 1, uc, 0);
}

// A hand-made space holding the qualified name DECL."3".NAME.
std::vector<uint8_t> qualifiedNameSpace() {
  // Six bytes of header precede 72 bytes of nodes. The last node starts at reference 64 and is 8
  // bytes long, which gives 64 + 8 = 72.
  std::vector<uint8_t> s(6 + 72, 0);
  bytes::wr32(s.data(), static_cast<uint32_t>(s.size()));
  bytes::wr16(s.data() + 4, 0x3055);
  // Writes one node at a reference counted from byte 6: its length, its class, then the words.
  // Lengths are not checked against the space, so the caller has to keep the nodes from
  // overlapping.
  auto node = [&](uint32_t ref, uint16_t length, uint16_t cls, std::vector<uint32_t> words) {
    uint8_t* n = s.data() + 6 + ref;
    bytes::wr16(n, length);
    bytes::wr16(n + 2, cls);
    for (size_t i = 0; i < words.size(); ++i) bytes::wr32(n + 4 + 4 * i, words[i]);
  };
  node(0, 12, 0x004F, {12, 0});
  // Each 0x304E node holds a reference to the next part and one to its identifier. The chain is
  // 12, 24, 36 with the identifiers at 48 (DECL), 56 (the number 3) and 64 (NAME); a next part of
  // 0 ends it.
  node(12, 12, 0x304E, {24, 48});
  node(24, 12, 0x304E, {36, 56});
  node(36, 12, 0x304E, {0, 64});
  node(48, 8, 0x303C, {});
  // The text follows the 4-byte node header, so the name at reference 48 has its characters at 52.
  std::memcpy(s.data() + 6 + 52, "DECL", 4);
  node(56, 8, 0x3056, {3});
  node(64, 8, 0x303C, {});
  std::memcpy(s.data() + 6 + 68, "NAME", 4);
  return s;
}

TEST(Identifiers, QualifiedNamesBecomeDottedTexts) {
  auto s = qualifiedNameSpace();
  void* p[] = {s.data()};
  uint8_t **dc = nullptr, **pc = nullptr, **uc = nullptr;
  ASSERT_EQ(CpbSpcDenormSpaces(nullptr, 0, p, 1, nullptr, 0, &dc, &pc, &uc), 0);
  char* text = nullptr;
  ASSERT_EQ(CpbExtractId(AdlNodeAt(pc[0], 12), &text), 0);
  // A numbered part appears in quotes, which keeps it apart from a name; LookUpByName uses the
  // same form.
  EXPECT_STREQ(text, "DECL.\"3\".NAME");
  // The text belongs to the caller, who releases it with free after each success.
  std::free(text);
  ASSERT_EQ(CpbExtractId(AdlNodeAt(pc[0], 48), &text), 0);
  EXPECT_STREQ(text, "DECL");
  std::free(text);
  EXPECT_EQ(CpbExtractId(pc[0] + 6, &text), 1);  // the anchor
  // A failure sets the pointer to null, so the text freed before cannot be freed or read again
  // through it.
  EXPECT_EQ(text, nullptr);
  // A part without its identifier; a part that is neither name nor number.
  bytes::wr32(pc[0] + 6 + 24 + 8, 0);
  EXPECT_EQ(CpbExtractId(AdlNodeAt(pc[0], 12), &text), 2);
  bytes::wr32(pc[0] + 6 + 24 + 8, 0);
  bytes::wr32(pc[0] + 6 + 24 + 8, 12);
  EXPECT_EQ(CpbExtractId(AdlNodeAt(pc[0], 12), &text), 1);
  // A cycle of parts ends.
  bytes::wr32(pc[0] + 6 + 36 + 4, 12);
  bytes::wr32(pc[0] + 6 + 24 + 8, 56);
  EXPECT_EQ(CpbExtractId(AdlNodeAt(pc[0], 12), &text), 1);
  CpbSpcFreeSpaces(dc, 0, pc, 1, uc, 0);
}

TEST(Identifiers, LookUpByName) {
  Linked l({compileAdl("D1: DECLARE BEGIN;\n"
                       " S: SEQUENCE BEGIN;\n  B: SEQUENCE BEGIN;\n   C: CHAR LENGTH(1);\n  END;\n"
                       "  X: CHAR LENGTH(2);\n END;\n"
                       " T: SEQUENCE BEGIN;\n  X: CHAR LENGTH(3);\n END;\n"
                       " L: ARRAY DMNLST(DMNLOW(1) DMNHIGH(4)) OF SEQUENCE BEGIN;\n"
                       "  Q: CHAR LENGTH(1);\n END;\n"
                       "END;\n"
                       "D2: DECLARE BEGIN;\n U: CHAR LENGTH(5);\n V: CHAR LENGTH(6);\nEND;\n")
                .dcl});
  ASSERT_EQ(l.result, 0);
  // The bit length shows which field was found: X has 16 bits in S and 24 in T. Depth counts the
  // arrays around the field, so only Q has 1. Result 4 means not found, 5 ambiguous, and 6 that
  // the text names a DECLARE and no field.
  struct Case {
    const char* text;
    uint16_t result;
    const char* name;
    int32_t bits;
    uint16_t depth;
  } cases[] = {
      {"\"1\".\"2\"", 0, "T", 24, 0},       // second field of the first DECLARE
      {"\"2\".\"2\"", 0, "V", 48, 0},
      {"\"1\"", 6, nullptr, 0, 0},
      {"D1", 6, nullptr, 0, 0},
      {"X", 5, nullptr, 0, 0},               // in S and in T
      {"S.X", 0, "X", 16, 0},
      {"T.X", 0, "X", 24, 0},
      {"S.C", 0, "C", 8, 0},                 // skips the level of B
      {"S.B.C", 0, "C", 8, 0},
      {"D1.S.B.C", 0, "C", 8, 0},
      {"Q", 0, "Q", 8, 1},                   // inside the array's element
      {"L.Q", 0, "Q", 8, 1},
      {"U", 0, "U", 40, 0},
      {"D2.U", 0, "U", 40, 0},
      {"D1.U", 4, nullptr, 0, 0},
      {"NOPE", 4, nullptr, 0, 0},
      {"S.NOPE", 4, nullptr, 0, 0},
      {"\"1\".\"9\"", 4, nullptr, 0, 0},
      {"", 4, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The start values null and 99 are no valid answers, so a successful look-up must set both.
    AidsEntry* e = nullptr;
    uint16_t depth = 99;
    EXPECT_EQ(CpbAidsFindId(l.table, c.text, nullptr, &e, &depth), c.result);
    if (c.result) continue;
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->pszName, c.name);
    EXPECT_EQ(e->lBitLength, c.bits);
    EXPECT_EQ(depth, c.depth);
  }
}

TEST(Identifiers, NamedConstantsAcrossSpaces) {
  Linked l({compileAdl("D1: DECLARE BEGIN;\n K: CONSTANT 1;\n J: CONSTANT 2;\n A: CHAR;\nEND;\n").dcl,
            compileAdl("D2: DECLARE BEGIN;\n K: CONSTANT 3;\n B: CHAR;\nEND;\n").dcl},
           false);
  // The ADLID nodes of the names: the first constant's name in each space.
  auto idNamed = [&](int space, const char* text) -> const uint8_t* {
    // Walks the space node by node, adding each node's length to reach the next, and returns the
    // first name node whose text matches. The length must equal 4 + the text's length, so a name
    // that merely begins with the text is passed over.
    const uint8_t* base = l.dcl[space];
    uint32_t total = bytes::rd32(base);
    for (uint32_t at = 6; at + 4 <= total; at += bytes::rd16(base + at))
      if (bytes::rd16(base + at + 2) == 0x303C && bytes::rd16(base + at) == 4 + std::strlen(text) &&
          std::memcmp(base + at + 4, text, std::strlen(text)) == 0)
        return base + at;
    return nullptr;
  };
  const uint8_t *dcl = nullptr, *constant = nullptr;
  const uint8_t* k = idNamed(0, "K");
  const uint8_t* j = idNamed(0, "J");
  const uint8_t* a = idNamed(0, "A");
  ASSERT_TRUE(k && j && a);
  // K is a constant in both spaces, so the name is ambiguous. With a count of 1 the second space
  // is not searched and the same node is found.
  EXPECT_EQ(CpbFindConstId(l.dcl, 2, k, &dcl, &constant), 3);
  EXPECT_EQ(CpbFindConstId(l.dcl, 1, k, &dcl, &constant), 0);
  EXPECT_EQ(CpbFindConstId(l.dcl, 2, j, &dcl, &constant), 0);
  EXPECT_EQ(bytes::rd16(constant + 2), 0x300B);
  // A is a name node as well, but it names a field and no constant gets matched. This gives 1,
  // unlike the 2 for a node that is no name at all.
  EXPECT_EQ(CpbFindConstId(l.dcl, 2, a, &dcl, &constant), 1);
  EXPECT_EQ(CpbFindConstId(l.dcl, 2, l.dcl[0] + 6, &dcl, &constant), 2);  // not an ADLID
}

using AddressTest = CpbTest;

TEST_F(AddressTest, PiecesAttachToTheAidsAndGiveFieldAddresses) {
  // In bits, H takes 0 to 63, P 64 to 95, Q 96 to 99 and F 100 to 103. F thus starts in the middle
  // of a byte, which exercises the bit offset.
  auto compiled = compileAdl("D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n  H: CHAR LENGTH(8);\n"
                       "  G: SEQUENCE BEGIN;\n   P: CHAR LENGTH(4);\n   Q: BIT LENGTH(4);\n   F: BIT LENGTH(4);\n  END;\n"
                       " END;\n W: CHAR LENGTH(3);\nEND;\n");
  ASSERT_EQ(compiled.code, 0) << compiled.list;
  Linked l({compiled.dcl});
  ASSERT_EQ(l.result, 0);
  ASSERT_EQ(CpbOpenPp(), 0);
  ASSERT_EQ(CpbOpenWrkSpc(), 0);
  PlanPiece in = piece("R.H"), out = piece("R.G", 1);
  ASSERT_EQ(CpbPutPp(&in), 0);
  ASSERT_EQ(CpbPutPp(&out), 0);
  // The pieces must be in the list before this call, which ties the table's fields to the piece
  // that holds them. The address checks below depend on that.
  ASSERT_EQ(CpbAidsInsertPpInfo(l.dcl, 1, l.table), 0);
  PlanPiece* g = nullptr;
  ASSERT_EQ(CpbGetNamedPp("R.G", &g), 0);
  EXPECT_EQ(g->startBit, 64u);
  ASSERT_NE(g->entry, nullptr);
  AidsEntry* f = nullptr;
  uint16_t depth = 0;
  ASSERT_EQ(CpbAidsFindId(l.table, "F", nullptr, &f, &depth), 0);
  EXPECT_EQ(f->lBitOffset, 100);
  EXPECT_STREQ(f->pszPpName, "R.G");
  CpbOperandDescriptor d{};
  ASSERT_EQ(CpbGetFldAdr(f, &d), 0);
  // Offsets count from the start of the piece, not of the declaration: 100 - 64 = 36 bits, which
  // is 4 whole bytes and 4 bits over.
  EXPECT_EQ(d.offset, 4u);
  EXPECT_EQ(d.flags >> 4, 5);         // OUTPUT parameter
  EXPECT_EQ((d.flags >> 1) & 7, 4);   // bit offset
  EXPECT_EQ(d.placed, 1u);
  // Its address object: offset 4, OUTPUT parameter 0, bit 4 ({4, 0xA4}).
  openPlan();
  CpbIdReference reference{f, 0, 0};
  uint32_t object = 99;
  ASSERT_EQ(CpbFormatIdentifier(&reference, nullptr, &object), 0);
  EXPECT_EQ(object, 0u);
  auto code = cs();
  auto data = cd();
  // The object is two words. The second is 164 = 5 * 32 + 4, where 5 is the same base and 4 the
  // same bit offset as in the descriptor, though packed differently from its flags.
  std::vector<std::string> expected = {"0000 MOV cd+0=4, vds+0", "0012 MOV cd+4=164, vds+4"};
  EXPECT_EQ(ddckit::disassembleCode(code.data(), static_cast<uint32_t>(code.size()), data.data(),
                                    static_cast<uint32_t>(data.size())),
            expected);
  // A field no piece holds lives in the work space, once per build.
  AidsEntry* w = nullptr;
  ASSERT_EQ(CpbAidsFindId(l.table, "W", nullptr, &w, &depth), 0);
  ASSERT_EQ(CpbGetFldAdr(w, &d), 0);
  EXPECT_EQ(d.flags >> 4, 3);
  // The offset is kept to show that a second request returns the same place and does not reserve
  // another.
  uint32_t first = d.offset;
  ASSERT_EQ(CpbGetFldAdr(w, &d), 0);
  EXPECT_EQ(d.offset, first);
  // From a name node: the field and its address object; a DECLARE's name.
  const uint8_t* wName = AdlNodeAt(l.dcl[0], bytes::rd32(w->pFld + 8));
  // The word 8 bytes into a field's or a DECLARE's node refers to its name node.
  const uint8_t* dName = AdlNodeAt(l.dcl[0], bytes::rd32(w->pDcl + 8));
  ASSERT_TRUE(wName && dName);
  AidsEntry* named = nullptr;
  ASSERT_EQ(CpbGetAndFormatId(wName, 0, nullptr, l.table, &named, &object), 0);
  EXPECT_EQ(named, w);
  // The object for F fills the words at 0 and 4, so the next one starts at 8.
  EXPECT_EQ(object, 8u);  // the second address object of this plan
  EXPECT_EQ(CpbGetAndFormatId(dName, 0, nullptr, l.table, &named, &object), 5);
  EXPECT_EQ(CpbGetAndFormatId(l.dcl[0] + 6, 0, nullptr, l.table, &named, &object), 7);
  // A field in two pieces.
  CpbClosePp();
  ASSERT_EQ(CpbOpenPp(), 0);
  // R contains R.G, so H belongs to one piece but P, Q and F would belong to two, and the call
  // refuses this with 8.
  PlanPiece whole = piece("R"), part = piece("R.G", 1);
  ASSERT_EQ(CpbPutPp(&whole), 0);
  ASSERT_EQ(CpbPutPp(&part), 0);
  EXPECT_EQ(CpbAidsInsertPpInfo(l.dcl, 1, l.table), 8);
  // A plan without pieces records nothing (the parameter check refuses it);
  // a closed list is a failure.
  CpbClosePp();
  ASSERT_EQ(CpbOpenPp(), 0);
  EXPECT_EQ(CpbAidsInsertPpInfo(l.dcl, 1, l.table), 0);
  CpbClosePp();
  EXPECT_EQ(CpbAidsInsertPpInfo(l.dcl, 1, l.table), 7);
  ASSERT_EQ(CpbOpenPp(), 0);
  CpbClosePp();
}

}  // namespace

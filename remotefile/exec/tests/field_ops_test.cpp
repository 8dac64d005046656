// COPY, CNV and LSFX inside plans: bit copies, converter outcomes and what they
// post into the communication area, run results, and fields that do not fit
// their areas.
#include "exec_fixture.h"
#include "lcf_fixture.h"

using namespace ddckit;
using namespace cnvplnspc;
using ddctest::CommArea;
using ddctest::Loaded;
using ddctest::Token;
using lcftest::List;

namespace {

std::vector<uint8_t> onePlan(const PlanBuilder& p) {
  SpaceSpec s;
  s.plans.push_back(p);
  return assemble(s);
}

// `size` selects the part of the list that the field type uses; it must not exceed the buffer of
// the List, since the copy is not checked.
std::vector<uint8_t> listBytes(const List& l, uint32_t size) {
  return std::vector<uint8_t>(l.b, l.b + size);
}

TEST(CopyOperation, BitStrings) {
  // The source is all ones, so copied bits show as 1 and padding as 0. For the first row, 12 ones
  // and 4 padding zeros give 0xFFF0. With a source length of 0, five zeros go to bits 2 to 6 and
  // turn 0xFFFF into 0xC1FF. A target length of -1 changes nothing and is no error.
  struct Case { uint8_t srcBit, tgtBit; int32_t s, t; uint16_t target; uint16_t expect; };
  for (Case c : {Case{3, 0, 12, 16, 0xAAAA, 0xFFF0}, Case{3, 0, 12, 4, 0xAAAA, 0xFAAA},
                 Case{0, 2, 0, 5, 0xFFFF, 0xC1FF}, Case{0, 0, 16, 16, 0x0000, 0xFFFF},
                 Case{5, 1, 9, 9, 0x0000, 0x7FC0}, Case{0, 0, 8, -1, 0x1234, 0x1234}}) {
    PlanBuilder p("COPY");
    p.inputCount = p.outputCount = 1;
    p.op(kCOPY, {in(0, 0, c.srcBit), out(0, 0, c.tgtBit), cd(p.literal(c.s)), cd(p.literal(c.t))});
    normalEnd(p);
    Loaded h(onePlan(p));
    uint8_t src[2] = {0xFF, 0xFF};
    // The high byte comes first, so bit 0 is the top bit of the first byte and `expect` can be
    // read from left to right.
    uint8_t tgt[2] = {uint8_t(c.target >> 8), uint8_t(c.target)};
    EXPECT_EQ(h.run("COPY", {src}, {tgt}), 0);
    EXPECT_EQ((tgt[0] << 8) | tgt[1], c.expect) << int(c.srcBit) << "/" << c.s << "/" << c.t;
  }
  PlanBuilder p("NEG");
  p.inputCount = p.outputCount = 1;
  // A negative source length ends the run with 2, unlike the negative target length in the table
  // above.
  p.op(kCOPY, {in(0, 0), out(0, 0), cd(p.literal(-1)), cd(p.literal(8))});
  normalEnd(p);
  Loaded h(onePlan(p));
  uint8_t a = 1, b = 2;
  EXPECT_EQ(h.run("NEG", {&a}, {&b}), 2);
}

TEST(CopyOperation, OverlappingFieldsOfOneRecord) {
  // 12 bits from bit 0 to bit 3 of the same record: copied as from a snapshot.
  PlanBuilder p("OVER");
  p.outputCount = 1;
  // Source and target share bits 3 to 11. A plain copy from front to back would read bits it had
  // already replaced from the fourth bit on.
  p.op(kCOPY, {out(0, 0, 0), out(0, 0, 3), cd(p.literal(12)), cd(p.literal(12))});
  normalEnd(p);
  Loaded h(onePlan(p));
  uint8_t rec[2] = {0xA5, 0x3C};
  EXPECT_EQ(h.run("OVER", {}, {rec}), 0);
  // 1010 0101 0011 -> bits 3..14: 101 1010 0101 0 011 1100 keeps bit 15.
  EXPECT_EQ(rec[0], 0xB4);
  // The record is 1010 0101 0011 1100. Bits 0 to 2 stay 101, the 12 copied bits 1010 0101 0011
  // follow, and bit 15 stays 0: 1011 0100 1010 0110, which is B4 A6.
  EXPECT_EQ(rec[1], 0xA6);
}

TEST(CopyOperation, FieldsMustFitTheirAreas) {
  PlanBuilder p("AREA");
  p.outputCount = 1;
  uint32_t v = p.var(4);  // Vds: 8 exception + 4
  // 40 bits are 5 bytes, one more than the variable has, so the target would end beyond the plan
  // variables. The run ends with 3, the code these tests expect for a field outside its area.
  p.op(kCOPY, {cd(p.bytes({1, 2, 3, 4})), vds(v), cd(p.literal(40)), cd(p.literal(40))});
  normalEnd(p);
  Loaded h(onePlan(p));
  EXPECT_EQ(h.run("AREA", {}, {nullptr}), 3);
}

// A plan of one CNV from input 0 to output 0 with the lists in Cd (the output
// list in a plan variable when `outInVds`), then a MOV of 1 into output 1.
struct CnvPlan {
  PlanBuilder p{"CNV"};
  // Offset of the output list in the plan variables; it stays 0 when the list is in constant data.
  uint32_t outListVar = 0;
  CnvPlan(int32_t from, const List& inList, int32_t to, const List& outList, int32_t e,
          bool outInVds = false, bool finish = true) {
    p.inputCount = 1;
    p.outputCount = 2;
    // The DECO must come before the CNV: it ties the context with the two field names to the
    // exception area, and an exception posted later carries them (the tests find SRC.F in the
    // communication area).
    uint32_t ctx = p.context(3, "SRC.F", "TGT.F");
    p.op(kDECO, {cd(ctx), vds(p.exceptionArea)});
    uint32_t inL = p.bytes(listBytes(inList, lcf::listSize(from)));
    Operand outOp;
    if (outInVds) {
      outListVar = p.var(48);
      uint32_t init = p.bytes(listBytes(outList, lcf::listSize(to)));
      // COPY counts in bits, hence the factor 8. The list has to be copied at run time because
      // plan variables have no contents in the space, and it must fit the 48 bytes reserved.
      p.op(kCOPY, {cd(init), vds(outListVar), cd(p.literal(8 * lcf::listSize(to))),
                   cd(p.literal(8 * lcf::listSize(to)))});
      outOp = vds(outListVar);
    } else {
      outOp = cd(p.bytes(listBytes(outList, lcf::listSize(to))));
    }
    p.op(kCNV, {cd(p.literal(from)), cd(p.literal(to)), in(0, 0), out(0, 0), cd(inL), outOp,
                cd(p.literal(e))});
    // Without `finish` the caller appends its own operations and has to call normalEnd itself.
    // Otherwise the MOV sets output 1 to 1, a mark that is reached only if the CNV did not end the
    // run.
    if (!finish) return;
    p.op(kMOV, {cd(p.literal(1)), out(1, 0)});
    normalEnd(p);
  }
};

TEST(CnvOperation, OutcomesOfTheConverter) {
  using namespace lcftest;
  List pk3 = packed(3, 0, true);
  // 0x12 0x3D is packed -123: an unsigned target gives a warning and the plan goes on. 0x12 0x3C
  // is +123, which does not fit the small signed target, so the run ends. The last two rows end
  // with 3 and post nothing.
  struct Case {
    const char* what;
    List in;
    std::vector<uint8_t> source;
    List outList;
    uint16_t run;
    uint16_t severity, number;
    uint32_t exceptionId;  // 0: nothing posted
    int32_t reachedEnd;
  } cases[] = {
      // run: the message number the caller's token ends with (a run ending with
      // 1001 or 1002 leaves the converter's token in place).
      {"success", pk3, {0x12, 0x3C}, binary(16, true), 0, 0, 0, 0, 1},
      {"warning goes on", pk3, {0x12, 0x3D}, binary(16, false), 101, 1, 101, 12, 1},
      {"error ends", pk3, {0x12, 0x3C}, binary(4, true), 102, 2, 102, 11, 0},
      {"internal complaint", pk3, {0x01, 0x2C}, zoned(2, 0, true, 0), 3, 3, 3, 0, 0},
      {"source SGNLOC 0 (message 55)", zoned(2, 0, true, 0), {0xF1, 0xC2}, binary(16, true), 3, 3,
       3, 0, 0},
  };
  for (const auto& c : cases) {
    // The types are worked out from the ZONENC byte of the lists, not stored in the table. This
    // holds for the packed, zoned and binary lists used here; a row with another kind of field
    // would need its type given.
    int32_t to = c.outList.at(lcf::zn::ZONENC) ? lcf::kZONED : lcf::kBINARY;
    int32_t from = c.in.at(lcf::zn::ZONENC) == 0xF ? lcf::kZONED : lcf::kPACKED;
    CnvPlan plan(from, c.in, to, c.outList, 16);
    Loaded h(onePlan(plan.p));
    ASSERT_EQ(h.code, 0) << c.what;
    std::vector<uint8_t> src = c.source, tgt(4, 0);
    int32_t end = 0;
    CommArea area;
    Token t;
    EXPECT_EQ(h.run("CNV", {src.data()}, {tgt.data(), &end}, &area, &t), c.run) << c.what;
    EXPECT_EQ(t.severity(), c.severity) << c.what;
    EXPECT_EQ(t.number(), c.number) << c.what;
    // The token and the communication area of one run are tied together by the same value.
    EXPECT_EQ(t.info(), area.cookie) << c.what;
    EXPECT_EQ(end, c.reachedEnd) << c.what;
    // An id of 0 marks the rows where the area has to remain untouched, so they are checked for
    // zeros throughout.
    if (c.exceptionId) {
      EXPECT_EQ(area.u32(4), c.exceptionId) << c.what;
      EXPECT_EQ(area.u16(8), c.severity) << c.what;
      EXPECT_EQ(area.text(10), "CNV");
      EXPECT_EQ(area.u16(271), 2u) << c.what;  // E = 16 bits
      EXPECT_EQ(area.text(528), "SRC.F");
    } else {
      EXPECT_TRUE(area.allZero()) << c.what;
    }
  }
}

TEST(CnvOperation, WarningThenSuccessEndsWith1001) {
  using namespace lcftest;
  // Unsigned target: the first CNV of -123 warns, the second (same) warns too;
  // use a source that is positive for a clean second conversion instead.
  PlanBuilder p("TWO");
  // Both conversions write to the same output with the same lists, so the output shows the second
  // result while the area shows what the first one posted.
  p.inputCount = 2;
  p.outputCount = 1;
  uint32_t inL = p.bytes(listBytes(packed(3, 0, true), 40));
  uint32_t outL = p.bytes(listBytes(binary(16, false), 40));
  for (int i = 0; i < 2; ++i)
    p.op(kCNV, {cd(p.literal(lcf::kPACKED)), cd(p.literal(lcf::kBINARY)), in(uint8_t(i), 0),
                out(0, 0), cd(inL), cd(outL), cd(p.literal(-3))});
  normalEnd(p);
  Loaded h(onePlan(p));
  // Packed -123 and +5: the first does not suit the unsigned target, the second does.
  uint8_t neg[2] = {0x12, 0x3D}, pos[2] = {0x00, 0x5C};
  uint8_t tgt[2];
  CommArea area;
  Token t;
  EXPECT_EQ(h.run("TWO", {neg, pos}, {tgt}, &area, &t), 0);  // the run ends with 1001
  EXPECT_EQ(t.severity(), 0);
  // The successful second conversion does not clear what the warning posted: id 12 is still in the
  // area at the end, although the run returns 0.
  EXPECT_EQ(area.u32(4), 12u);
  EXPECT_EQ(area.u16(271), 0u);  // E = -3: no input error data
  EXPECT_EQ(tgt[1], 5);
}

TEST(CnvOperation, InputErrorDataLength) {
  using namespace lcftest;
  // A positive E is a length in bits: 20 bits give 2 whole bytes, and 4000 bits would be 500 bytes
  // but are cut to 254. The value -3 asks for no data, and -1 gives 255.
  struct Case { int32_t e; uint16_t bytes; };
  for (Case c : {Case{20, 2}, Case{4000, 254}, Case{-3, 0}, Case{-1, 255}}) {
    // A CHAR source of 300 units into a CHARSFX of the same CCSID that is too
    // small for a terminator-less conversion fails with a data error.
    List in;
    in.set(lcf::ch::CCSID, 850).set(lcf::ch::HIGH, 300).set(lcf::ch::LOW, 1);
    in.set(lcf::ch::MAXLEN, 300).set(lcf::ch::UNITLEN, 8);
    List out;
    out.set(lcf::sfx::CCSID, 850).set(lcf::sfx::MAXLEN, 0).set(lcf::sfx::UNITLEN, 8);
    CnvPlan plan(lcf::kCHAR, in, lcf::kCHARSFX, out, c.e);
    Loaded h(onePlan(plan.p));
    // The source is longer than the largest expected length of 255, so its own size does not limit
    // the data in any row.
    std::vector<uint8_t> src(300, 'x'), tgt(4);
    int32_t end = 0;
    CommArea area;
    EXPECT_EQ(h.run("CNV", {src.data()}, {tgt.data(), &end}, &area), 103) << c.e;
    EXPECT_EQ(end, 0);
    EXPECT_EQ(area.u16(271), c.bytes) << c.e;
  }
}

TEST(CnvOperation, CompletedListsAreWrittenBackToPlanVariables) {
  using namespace lcftest;
  List in;
  in.set(lcf::ch::CCSID, 850).set(lcf::ch::HIGH, 3).set(lcf::ch::LOW, 1);
  in.set(lcf::ch::MAXLEN, 3).set(lcf::ch::UNITLEN, 8);
  List target;
  // HIGH is left unset in the target list. The converter fills it in, and the plan can read it
  // only if the completed list goes back to the variable.
  target.set(lcf::ch::CCSID, 37).set(lcf::ch::MAXLEN, 8).set(lcf::ch::UNITLEN, 8);
  // The list goes into a plan variable, and the plan is left open so that the MOV below can take
  // the place of the usual end mark.
  CnvPlan plan(lcf::kCHAR, in, lcf::kCHAR, target, 0, true, false);
  // Output 1 receives HIGH from the list variable.
  plan.p.op(kMOV, {vds(plan.outListVar + lcf::ch::HIGH), out(1, 0)});
  normalEnd(plan.p);
  Loaded h(onePlan(plan.p));
  ASSERT_EQ(h.code, 0);
  uint8_t src[3] = {'A', 'B', 'C'};
  std::vector<uint8_t> tgt(8, 0);
  int32_t high = 0;
  EXPECT_EQ(h.run("CNV", {src}, {tgt.data(), &high}), 0);
  EXPECT_EQ(high, 3);
  // 0xC1 is the letter A in CCSID 37, so the text was converted and not just copied.
  EXPECT_EQ(tgt[0], 0xC1);
}

TEST(CnvOperation, RefusesListsAndFieldsOutsideTheirAreas) {
  using namespace lcftest;
  // These two type pairs are refused before any conversion, so the run ends with 2 and the
  // communication area stays zero.
  struct Case { const char* what; int32_t from, to; uint16_t run; };
  for (Case c : {Case{"no converter", lcf::kBINARY, lcf::kCHAR, 2},
                 Case{"unknown type", 99, lcf::kCHAR, 2}}) {
    CnvPlan plan(c.from, binary(16, true), c.to, binary(16, true), 0);
    Loaded h(onePlan(plan.p));
    uint8_t a[64] = {}, b[64] = {};
    int32_t end = 0;
    CommArea area;
    EXPECT_EQ(h.run("CNV", {a}, {b, &end}, &area), c.run) << c.what;
    EXPECT_TRUE(area.allZero());
  }
  // A source in Cd shorter than its list says (300 bytes).
  PlanBuilder p("SHORT");
  p.outputCount = 1;
  List in;
  in.set(lcf::ch::CCSID, 850).set(lcf::ch::HIGH, 300).set(lcf::ch::LOW, 1);
  in.set(lcf::ch::MAXLEN, 300).set(lcf::ch::UNITLEN, 8);
  uint32_t inL = p.bytes(listBytes(in, 28));
  uint32_t outL = p.bytes(listBytes(in, 28));
  // The list promises 300 bytes, but the field is a single byte near the end of a small constant
  // area. The length has to be checked against the end of that area before the converter reads it.
  uint32_t field = p.bytes({'x'});
  p.op(kCNV, {cd(p.literal(lcf::kCHAR)), cd(p.literal(lcf::kCHAR)), cd(field), out(0, 0),
              cd(inL), cd(outL), cd(p.literal(0))});
  normalEnd(p);
  Loaded h(onePlan(p));
  uint8_t b[4];
  EXPECT_EQ(h.run("SHORT", {}, {b}), 3);
  // A list whose operand lies at the end of Cd.
  PlanBuilder q("LIST");
  q.outputCount = 1;
  uint32_t tiny = q.bytes({3, 0, 0, 0});
  q.op(kCNV, {cd(q.literal(lcf::kBINARY)), cd(q.literal(lcf::kBINARY)), out(0, 0), out(0, 0),
              cd(tiny), cd(tiny), cd(q.literal(0))});
  normalEnd(q);
  Loaded hq(onePlan(q));
  EXPECT_EQ(hq.run("LIST", {}, {b}), 3);
}

TEST(LsfxOperation, LengthOfSuffixedFields) {
  // The length counts the terminator: A, B, C and a NUL give 4. A field without a terminator
  // within `max`, a `max` of 0 and a CCSID that is not accepted end the run with 103.
  struct Case { std::vector<uint8_t> field; int32_t max; uint32_t ccsid; uint16_t run; int32_t r; };
  for (const Case& c : {Case{{'A', 'B', 'C', 0}, 4, 850, 0, 4}, Case{{'A', 0, 0, 0}, 4, 1200, 0, 3},
                        Case{{'A', 'B', 'C', 'D'}, 4, 850, 103, -1}, Case{{0}, 0, 850, 103, -1},
                        Case{{0}, 1, 65500, 103, -1}}) {
    PlanBuilder p("LSFX");
    p.inputCount = p.outputCount = 1;
    uint32_t ctx = p.context(9, "S", "T");
    p.op(kDECO, {cd(ctx), vds(p.exceptionArea)});
    p.op(kLSFX, {in(0, 0), cd(p.literal(c.max)), cd(p.literal(static_cast<int32_t>(c.ccsid))),
                 out(0, 0)});
    normalEnd(p);
    Loaded h(onePlan(p));
    std::vector<uint8_t> field = c.field;
    // Starting with -1 shows that a failing LSFX leaves its output alone.
    int32_t r = -1;
    CommArea area;
    EXPECT_EQ(h.run("LSFX", {field.data()}, {&r}, &area), c.run) << c.max;
    EXPECT_EQ(r, c.r);
    // A failure is posted like one from a converter: id 30 with severity 3, and the length of the
    // input data is `max`, for instance 4 for the field without a terminator.
    if (c.run) {
      EXPECT_EQ(area.u32(4), 30u);
      EXPECT_EQ(area.u16(8), 3);
      EXPECT_EQ(area.u16(271), static_cast<uint16_t>(c.max));
    }
  }
}

}  // namespace

namespace {

// A CNV whose source or target field is named through an image in the
// variables (as array loops address their elements): images of parameters
// convert, refused images end the run with 3 before anything is written.
TEST(CnvOperation, FieldsNamedThroughImages) {
  using namespace lcftest;
  struct Case {
    const char* what;
    Operand image;
    bool target;  // the image names the target, else the source
    uint32_t run;
  } cases[] = {
      {"source parameter", in(0, 0), false, 0},
      {"target parameter", out(0, 0), true, 0},
      {"source parameter beyond the count", in(1, 0), false, 3},
      {"target parameter beyond the count", out(2, 0), true, 3},
      {"class 6", raw(0, 6 << 5), false, 3},
      {"resolved bit", raw(0, 0x48), false, 3},
      {"code", code(0), false, 3},
      {"beyond the variables", vds(1 << 20), false, 3},
      {"target in constant data", cd(0), true, 3},
      {"target in the last byte of the variables", vds(23), true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlanBuilder p("IMG");
    p.inputCount = 1;
    p.outputCount = 1;
    // The variables are 8 bytes of exception area, 8 for the image and 8 more, 24 in all. Offset
    // 23 is therefore the last byte, and the two-byte target in the last row would run over the
    // end.
    uint32_t img = p.var(8);
    p.var(8);
    // The image is an operand in its 8-byte stored form. It starts in constant data and two MOVs
    // of 4 bytes carry it to the variable, so the CNV meets it as a value made at run time.
    uint32_t src = p.bytes([&] {
      uint8_t b[8];
      writeOperand(b, c.image);
      return std::vector<uint8_t>(b, b + 8);
    }());
    p.op(kMOV, {cd(src), vds(img)});
    p.op(kMOV, {cd(src + 4), vds(img + 4)});
    uint32_t inL = p.bytes(listBytes(packed(3, 0, true), 40));
    uint32_t outL = p.bytes(listBytes(binary(16, false), 40));
    // Just one of the two fields goes through the image and the other is a plain parameter, so a
    // refusal can be traced to the image.
    p.op(kCNV, {cd(p.literal(lcf::kPACKED)), cd(p.literal(lcf::kBINARY)),
                c.target ? in(0, 0) : indirect(vds(img)), c.target ? indirect(vds(img)) : out(0, 0),
                cd(inL), cd(outL), cd(p.literal(-3))});
    normalEnd(p);
    Loaded h(onePlan(p));
    ASSERT_EQ(h.code, 0);
    uint8_t value[2] = {0x12, 0x3C};
    // The 0xEE filling makes any early write visible. After a good run the target holds 123 as
    // 0x00 0x7B; after a refused one both bytes must be as before.
    uint8_t tgt[2] = {0xEE, 0xEE};
    EXPECT_EQ(h.run("IMG", {value}, {tgt}), c.run);
    if (c.run == 0) {
      EXPECT_EQ(tgt[0], 0x00);
      EXPECT_EQ(tgt[1], 123);
    } else {
      EXPECT_EQ(tgt[0], 0xEE);
      EXPECT_EQ(tgt[1], 0xEE);
    }
  }
}

}  // namespace

// Functions: the fix-up table, operand descriptions and signatures, the names a
// function's parameters and local storage take, its instances, and the
// statement blocks the processes stand on.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "appl.h"
#include "flatparts.h"
#include "funcfixup.h"
#include "links.h"
#include "parts.h"
#include "shapesymbol.h"
#include "statement.h"
#include "support.h"

namespace {

using testkit::ShapeSymbol;

class Functions : public RunFixture {
 protected:
  void TearDown() override {
    for (auto& list : operandLists_) seqFreeAll<Stmt_SimpleOperand*>(list);
    RunFixture::TearDown();
    for (ExpandedFun* p : parts_) CmnFreeExpandedFun(p);
  }
  const YrbStmtBlockMemberDefinition* member(const std::string& name, const ProcessSpec& spec) {
    ExpandedFun* part = buildProcess(spec);
    EXPECT_NE(part, nullptr);
    parts_.push_back(part);
    names_.push_back(name);
    return &members_.emplace_back(YrbStmtBlockMemberDefinition{{part, names_.back().c_str(), "D", "T"}, nullptr});
  }
  Stmt_SimpleOperand* operand(uint8_t type, int32_t bytes, int32_t decimals, const std::string& name = "ARG",
                              Enum_Symbol kind = sym_Item) {
    Stmt_SimpleOperand& op = operands_.emplace_back();
    op.symbol = &symbols_.emplace_back(kind, type, bytes, decimals, name);
    op.form = Stmt_SimpleOperand::formName;
    op.name = name;
    return &op;
  }
  Stmt_SimpleOperand* numericLiteral(const std::string& text) {
    Stmt_SimpleOperand& op = operands_.emplace_back();
    op.form = Stmt_SimpleOperand::formNumber;
    op.deferredLiteral = 1;
    op.literal = text;
    return &op;
  }
  sequence& operands(std::vector<Stmt_SimpleOperand*> list) {
    sequence& s = operandLists_.emplace_back();
    for (auto* op : list) seqAppend<Stmt_SimpleOperand*>(s, op);
    return s;
  }
  static std::string mapped(const FuncFixUpProcessor& p, const char* name) {
    const AString* s = p.getString(name);
    return s ? s->str() : "<none>";
  }
  static std::vector<std::pair<std::string, int>> refs(const sequence& list) {
    std::vector<std::pair<std::string, int>> out;
    for (auto* n = seqFirst<Tvl_NameRef*>(list); n; n = n->nextNode())
      out.emplace_back(n->element->name.str(), n->element->kind);
    return out;
  }
  // FN: a record parameter CUST, a shared item parameter QTY, local items
  // WORK1 and WORK2 and a local record REC.
  static ProcessSpec functionFN() {
    ProcessSpec s;
    s.parms = {{1, 0, 1, "CUST"}, {2, 0, 5, "QTY"}};
    s.storage = {{1, 1, 1, "WORK1", 4}, {1, 0, 1, "WORK2"}, {2, 0, 1, "REC"}};
    return s;
  }

  std::vector<ExpandedFun*> parts_;
  std::deque<std::string> names_;
  std::deque<YrbStmtBlockMemberDefinition> members_;
  std::deque<ShapeSymbol> symbols_;
  std::deque<Stmt_SimpleOperand> operands_;
  std::deque<sequence> operandLists_;
};

// ---- the table --------------------------------------------------------------------

TEST_F(Functions, TableCollisionsProbingAndGrowth) {
  FuncFixUpTable t(4);
  int a = 1, b = 2, c = 3;
  // AB and BA have one hash; both are stored and found.
  ASSERT_TRUE(t.insert("AB", &a));
  ASSERT_TRUE(t.insert("BA", &b));
  EXPECT_EQ(t.find("AB"), &a);
  EXPECT_EQ(t.find("BA"), &b);
  // An absent name looks at every bucket once, even past empty ones.
  EXPECT_EQ(t.find("ZZ"), nullptr);
  EXPECT_EQ(t.lastSearchVisits(), 4u);
  // A name whose hash bucket is taken wraps round to the first bucket: 'C'
  // (67) and 'G' (71) both hash to 3 of 4.
  FuncFixUpTable w(4);
  ASSERT_TRUE(w.insert("C", &a));
  ASSERT_TRUE(w.insert("G", &b));
  EXPECT_EQ(w.find("G"), &b);
  EXPECT_EQ(w.lastSearchVisits(), 2u);
  // A second entry of one name is stored too; a search meets the first.
  ASSERT_TRUE(w.insert("C", &c));
  EXPECT_EQ(w.count(), 3u);
  EXPECT_EQ(w.find("C"), &a);
  EXPECT_TRUE(w.remove("C"));
  EXPECT_EQ(w.find("C"), &c);
  EXPECT_FALSE(w.remove("Q"));

  // insert grows a full table: 1 -> 2 -> 4; 0 buckets give 1.
  FuncFixUpTable g(0);
  EXPECT_EQ(g.size(), 1u);
  std::vector<uint32_t> sizes;
  for (const char* name : {"N1", "N2", "N3", "N4", "N5"}) {
    ASSERT_TRUE(g.insert(name, &a));
    sizes.push_back(g.size());
  }
  EXPECT_EQ(sizes, (std::vector<uint32_t>{1, 2, 4, 4, 8}));
  for (const char* name : {"N1", "N2", "N3", "N4", "N5"}) EXPECT_EQ(g.find(name), &a) << name;
  g.clear();
  EXPECT_EQ(g.count(), 0u);
  EXPECT_EQ(g.size(), 8u);
  EXPECT_EQ(g.find("N1"), nullptr);
}

// Fifty names whose hashes fall in the last four buckets of 64 make one run
// that wraps past the first bucket; every search meets its entry where a plain
// bucket-by-bucket walk does, with as many visits, before and after removals.
TEST_F(Functions, TableLongRunsWrapAndCountVisits) {
  constexpr size_t kSize = 64;
  FuncFixUpTable t(kSize);
  std::vector<std::string> buckets(kSize);  // the same placement, by hand
  auto startOf = [](const std::string& name) {
    size_t sum = 0;
    for (unsigned char c : name) sum += c;
    return sum % kSize;
  };
  std::vector<std::string> names;
  std::deque<int> values;
  for (size_t i = 0; i < 50; ++i) {
    std::string name = "K" + std::to_string(i);
    const size_t want = kSize - 4 + i % 4;
    name += static_cast<char>(64 + (want + kSize - startOf(name)) % kSize);
    ASSERT_EQ(startOf(name), want);
    size_t b = want;
    while (!buckets[b].empty()) b = (b + 1) % kSize;
    buckets[b] = name;
    names.push_back(name);
    ASSERT_TRUE(t.insert(AString(name), &values.emplace_back(static_cast<int>(i))));
  }
  auto expectFound = [&](size_t i) {
    const size_t start = startOf(names[i]);
    size_t visits = 1;
    for (size_t b = start; buckets[b] != names[i]; b = (b + 1) % kSize) ++visits;
    EXPECT_EQ(t.find(AString(names[i])), &values[i]) << names[i];
    EXPECT_EQ(t.lastSearchVisits(), visits) << names[i];
  };
  for (size_t i = 0; i < names.size(); ++i) expectFound(i);
  for (size_t i : {3u, 17u, 40u}) {
    ASSERT_TRUE(t.remove(AString(names[i])));
    std::replace(buckets.begin(), buckets.end(), names[i], std::string());
  }
  for (size_t i = 0; i < names.size(); ++i)
    if (i != 3 && i != 17 && i != 40) expectFound(i);
  EXPECT_EQ(t.find(AString(names[17])), nullptr);
  EXPECT_EQ(t.lastSearchVisits(), kSize);
}

TEST_F(Functions, OwnedTextsNeverGrowTheTable) {
  FuncFixUpTable t(2);
  EXPECT_TRUE(t.insertString("X", "QYW-F-X"));
  EXPECT_TRUE(t.insertString("Y", "QYW-F-Y"));
  EXPECT_FALSE(t.insertString("Z", "QYW-F-Z"));  // full: dropped
  EXPECT_EQ(t.size(), 2u);
  EXPECT_EQ(t.count(), 2u);
  ASSERT_NE(t.find("Y"), nullptr);
  EXPECT_EQ(*static_cast<AString*>(t.find("Y")), "QYW-F-Y");
  EXPECT_EQ(t.find("Z"), nullptr);
  EXPECT_TRUE(t.remove("X"));  // frees its text (the sanitizer checks)
  EXPECT_TRUE(t.insertString("Z", "QYW-F-Z"));
}

// ---- operand descriptions and signatures ----------------------------------------

TEST_F(Functions, OperandDescriptionsAreSharedByShape) {
  Function_Node::Parameter_Descriptor d{1, 0};
  ShapeSymbol cha10(sym_Item, dt_CHA, 10, 0, "A"), cha10b(sym_Item, dt_CHA, 10, 0, "B"),
      num52(sym_Item, dt_NUM, 5, 2, "C"), mapNum18(sym_MapVar, dt_NUM, 18, 0, "V18"),
      mapNum20(sym_MapVar, dt_NUM, 20, 0, "V20"), itemNum20(sym_Item, dt_NUM, 20, 0, "I20");
  auto findOrMake = [&](const ShapeSymbol& s) {
    const Operand_Description* found = Operand_Description::find(&d, &s, nullptr);
    return found ? found : new Operand_Description(&d, &s, nullptr);
  };
  EXPECT_EQ(findOrMake(cha10)->name, "QYWPARAM-DESCRIPTOR-1");
  EXPECT_EQ(findOrMake(cha10b)->name, "QYWPARAM-DESCRIPTOR-1");
  EXPECT_EQ(findOrMake(num52)->name, "QYWPARAM-DESCRIPTOR-2");
  EXPECT_EQ(findOrMake(mapNum18)->name, "QYWPARAM-DESCRIPTOR-3");
  // A NUM map variable counts 18 bytes at most; an item does not.
  EXPECT_EQ(findOrMake(mapNum20)->name, "QYWPARAM-DESCRIPTOR-3");
  const Operand_Description* item = findOrMake(itemNum20);
  EXPECT_EQ(item->name, "QYWPARAM-DESCRIPTOR-4");
  EXPECT_EQ(item->length, 20u);
  // Only descriptions marked 1 are matched.
  const_cast<Operand_Description*>(item)->marker = 0;
  EXPECT_EQ(Operand_Description::find(&d, &itemNum20, nullptr), nullptr);
  EXPECT_EQ(controlTables().operandDescriptions.count, 4);
}

TEST_F(Functions, SignatureOfOperands) {
  struct Case {
    std::vector<std::tuple<uint8_t, int32_t, int32_t>> shapes;
    std::string signature;
  } cases[] = {
      {{{dt_CHA, 10, 0}, {dt_NUM, 5, 2}}, "C.10.0.N.5.2."},
      {{}, ""},
      {{{0, 2, 0}, {2, 4, 0}, {3, 1, 0}, {4, 6, 0}}, "B.2.0.D.4.0.H.1.0.M.6.0."},
      {{{6, 3, 1}, {7, 4, 2}, {8, 9, 3}}, "NC.3.1.P.4.2.PF.9.3."},
      {{{9, 0, 0}}, ".0.0."},
  };
  for (const auto& c : cases) {
    std::vector<Stmt_SimpleOperand*> list;
    for (auto [type, bytes, decimals] : c.shapes) list.push_back(operand(type, bytes, decimals));
    EXPECT_EQ(operandSignature(operands(list)), c.signature);
  }
}

// ---- processors -----------------------------------------------------------------------

TEST_F(Functions, ParametersOfADefinitionAndOfAnInstance) {
  const YrbStmtBlockMemberDefinition* fn = member("FN", functionFN());
  FuncFixUpProcessor def(fn);
  EXPECT_EQ(def.functionName, "FN");
  EXPECT_EQ(mapped(def, "CUST"), "QYW-FN-CUST");
  EXPECT_EQ(mapped(def, "QTY"), "QYW-FN-QTY");
  EXPECT_EQ(refs(def.parmRefs), (std::vector<std::pair<std::string, int>>{{"QYW-FN-CUST", 1}, {"QYW-FN-QTY", 3}}));
  EXPECT_EQ(seqFirst<Tvl_NameRef*>(def.parmRefs)->element->secondName, "CUST");
  EXPECT_EQ(def.table.size(), 5u);  // one bucket per parameter and storage record

  FuncFixUpProcessor fn2(fn, operands({operand(dt_CHA, 40, 0), operand(dt_NUM, 3, 0)}), "FN2");
  EXPECT_EQ(mapped(fn2, "CUST"), "QYW-FN2-CUST");
  EXPECT_EQ(mapped(fn2, "QTY"), "QYW-FN2-QTY");
  // Local storage keeps the definition's member name.
  EXPECT_EQ(mapped(fn2, "WORK1"), "QYW-FN-LSITEMS");
  EXPECT_EQ(mapped(fn2, "REC"), "QYW-FN-REC");
}

// A message names what the function's statements name: the names made for
// the parameters (of the function and of each instance) and the local
// storage become the user's; other words, and names that only begin like
// them, stay as they are.
TEST_F(Functions, MessagesNameTheUsersParametersAndLocalStorage) {
  const YrbStmtBlockMemberDefinition* fn = member("FN", functionFN());
  FuncFixUpProcessor def(fn);
  FuncFixUpProcessor inst(fn, operands({operand(dt_CHA, 40, 0), operand(dt_NUM, 3, 0)}), "QYW-FN-1");
  const struct {
    const FuncFixUpProcessor& processor;
    const char* text;
    const char* told;
  } cases[] = {
      {def, "parameter QYW-FN-QTY is no item", "parameter QTY is no item"},
      {def, "record QYW-FN-CUST has no item X", "record CUST has no item X"},
      {def, "item QYW-FN-LSITEMS.WORK1 is no record", "item WORK1 is no record"},
      {def, "record QYW-FN-REC is no item", "record REC is no item"},
      {def, "QYW-FN-QTYX and QYW-FN-CUST(QYW-FN-QTY)", "QYW-FN-QTYX and CUST(QTY)"},
      {inst, "parameter QYW-QYW-FN-1-QTY is no item", "parameter QTY is no item"},
      {inst, "QYW-QYW-FN-1-CUST.A = QYW-FN-LSITEMS.WORK2", "CUST.A = WORK2"},
      {inst, "record QYW-FN-REC", "record REC"},  // the shared local storage
      {def, "parameter QYW-QYW-FN-1-QTY", "parameter QYW-QYW-FN-1-QTY"},  // another's names
  };
  for (const auto& c : cases) EXPECT_EQ(c.processor.userText(c.text), c.told) << c.text;
}

TEST_F(Functions, OwnParametersBecomeGlobalItems) {
  ProcessSpec s;
  s.parms = {{2, 0x01, 1, "P1", 12}, {2, 0x03, 1, "P2"}, {2, 0x05, 1, "P3"}, {2, 0x07, 1, "P4"}};
  const YrbStmtBlockMemberDefinition* f = member("OWN", s);
  FuncFixUpProcessor def(f);
  EXPECT_EQ(refs(def.parmRefs), (std::vector<std::pair<std::string, int>>{
                                    {"QYW-OWN-P1", 3}, {"QYW-OWN-P2", 4}, {"QYW-OWN-P3", 5}, {"QYW-OWN-P4", 4}}));
  ASSERT_NE(Tvl_ItemHolder::find("QYW-OWN-P1"), nullptr);
  EXPECT_EQ(Tvl_ItemHolder::find("QYW-OWN-P1")->item()->core().bytes, 12u);

  // An instance takes the arguments' shapes; a map-item or SQL-item
  // parameter keeps its kind, so its caller passes the map variable's areas
  // or the null indicator as to the function itself. With fewer arguments
  // only the first parameters are mapped.
  FuncFixUpProcessor inst(f, operands({operand(dt_NUM, 7, 2), operand(dt_CHA, 3, 0), operand(dt_CHA, 5, 0)}),
                          "QYW-OWN-1");
  EXPECT_EQ(refs(inst.parmRefs), (std::vector<std::pair<std::string, int>>{
                                     {"QYW-QYW-OWN-1-P1", 3}, {"QYW-QYW-OWN-1-P2", 4}, {"QYW-QYW-OWN-1-P3", 5}}));
  const Tvl_ItemCore& core = Tvl_ItemHolder::find("QYW-QYW-OWN-1-P1")->item()->core();
  EXPECT_EQ(core.bytes, 7u);
  EXPECT_EQ(core.dataType, dt_NUM);
  EXPECT_EQ(core.decimals, 2u);
  EXPECT_EQ(Tvl_ItemHolder::find("QYW-QYW-OWN-1-P3")->item()->core().bytes, 5u);
  EXPECT_EQ(mapped(inst, "P4"), "<none>");
  EXPECT_EQ(Tvl_ItemHolder::find("QYW-QYW-OWN-1-P4"), nullptr);
}

TEST_F(Functions, LocalStorageNamesAndTheLocalItemsRecord) {
  const YrbStmtBlockMemberDefinition* fn = member("FN", functionFN());
  FuncFixUpProcessor p(fn);
  struct Case {
    const char* name;
    std::string mappedTo;
    bool qualified;
  } cases[] = {{"WORK1", "QYW-FN-LSITEMS", true},
               {"WORK2", "QYW-FN-LSITEMS", true},
               {"REC", "QYW-FN-REC", false},
               {"CUST", "QYW-FN-CUST", false},
               {"NOTHING", "<none>", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(mapped(p, c.name), c.mappedTo) << c.name;
    EXPECT_EQ(p.isQualified(c.name), c.qualified) << c.name;
  }
  EXPECT_EQ(p.localItemsRecordName, "QYW-FN-LSITEMS");
  EXPECT_EQ(refs(p.localRefs), (std::vector<std::pair<std::string, int>>{{"QYW-FN-REC", 1}, {"QYW-FN-LSITEMS", 1}}));
  // The record of the local items: working storage, the items in order, the
  // own definition kept where the storage entry is NONSHARED.
  Tvl_Record* record = Tvl_Record::find("QYW-FN-LSITEMS");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->recordType, 3);
  EXPECT_EQ(record->UIHashCode, "00000000");
  Tvl_Symbol* work1 = p.findItem("WORK1");
  ASSERT_NE(work1, nullptr);
  EXPECT_EQ(work1->bytes(), 4);
  EXPECT_NE(p.findItem("WORK2"), nullptr);
  EXPECT_EQ(p.findItem("REC"), nullptr);  // the local record is not known yet
  EXPECT_EQ(p.localStorageAreaName, "QYW-0-LS");
}

TEST_F(Functions, AreaNamesCountFunctionsWithLocalStorage) {
  ProcessSpec none;
  none.parms = {{2, 0, 1, "A"}};
  ProcessSpec records;
  records.storage = {{2, 0, 1, "R1"}};
  FuncFixUpProcessor first(member("F1", functionFN()));
  FuncFixUpProcessor without(member("F2", none));
  FuncFixUpProcessor second(member("F3", records));
  EXPECT_EQ(first.localStorageAreaName, "QYW-0-LS");
  EXPECT_EQ(without.localStorageAreaName, "");
  EXPECT_EQ(without.localItemsRecordName, "");
  EXPECT_EQ(second.localStorageAreaName, "QYW-1-LS");
  EXPECT_EQ(second.localItemsRecordName, "");
  FuncFixUpProcessor empty;
  EXPECT_EQ(empty.table.size(), 1u);
  EXPECT_EQ(empty.getString("A"), nullptr);
}

TEST_F(Functions, ReturnItemIsSharedByEveryProcessorOfAFunction) {
  ProcessSpec s;
  s.hasReturn = true;
  const YrbStmtBlockMemberDefinition* f = member("RF", s);
  FuncFixUpProcessor a(f), b(f, operands({}), "QYW-RF-1");
  ASSERT_NE(a.returnItem, nullptr);
  EXPECT_EQ(a.returnItem, b.returnItem);
  EXPECT_EQ(a.returnItem->name, "QYWRTN-RF");
  ASSERT_NE(Tvl_ItemHolder::find("QYWRTN-RF"), nullptr);
  EXPECT_EQ(Tvl_ItemHolder::find("QYWRTN-RF")->item()->core().bytes, 7u);
  EXPECT_EQ(functionState().functionItems.count, 1);
  EXPECT_EQ(FuncFixUpProcessor(member("NR", ProcessSpec{})).returnItem, nullptr);
}

TEST_F(Functions, LoopingChainsStopWithMessage62) {
  ProcessSpec s = functionFN();
  const YrbStmtBlockMemberDefinition* f = member("LOOPS", s);
  FunStorage* last = parts_.back()->storage.get()->next.get()->next.get();
  last->next.set(parts_.back()->storage.get());
  EXPECT_THROW(FuncFixUpProcessor{f}, CndSevereError);
  EXPECT_NE(messages().find("Looping list in member LOOPS"), std::string::npos) << messages();
  EXPECT_EQ(modelState().nameRefs.count, 0);
  last->next.setOffset(0);
}

// ---- instances ---------------------------------------------------------------------------

TEST_F(Functions, InstancesAreNumberedAndReusedBySignature) {
  const YrbStmtBlockMemberDefinition* fn = member("FN", functionFN());
  Tvl_Process::defineFunction(fn);
  sequence& ops1 = operands({operand(dt_CHA, 10, 0, "A"), operand(dt_NUM, 5, 0, "B")});
  sequence& ops2 = operands({operand(dt_CHA, 10, 0, "C"), operand(dt_NUM, 5, 0, "D")});
  Tvl_Process* first = Tvl_Process::getFunctionInstance("FN", ops1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tvlName(), "QYW-FN-1");
  ASSERT_NE(first->fixUps, nullptr);
  EXPECT_EQ(mapped(*first->fixUps, "CUST"), "QYW-QYW-FN-1-CUST");
  EXPECT_EQ(first->localStorageAreaName, "QYW-0-LS");
  // The process analysis enters an analysed instance by its signature.
  functionState().enterInstance(Tvl_Process::instanceSignature("FN", ops1), first);
  EXPECT_EQ(Tvl_Process::instanceSignature("FN", ops1), "FN.A.B.");
  EXPECT_EQ(Tvl_Process::getFunctionInstance("FN", ops1), first);
  Tvl_Process* second = Tvl_Process::getFunctionInstance("FN", ops2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->tvlName(), "QYW-FN-2");
  // Later instances share the first one's local storage.
  EXPECT_EQ(second->localStorageAreaName, "QYW-0-LS");
  EXPECT_EQ(refs(second->fixUps->localRefs), refs(first->fixUps->localRefs));
  EXPECT_EQ(mapped(*second->fixUps, "WORK2"), "QYW-FN-LSITEMS");
  EXPECT_TRUE(second->fixUps->isQualified("WORK2"));
  EXPECT_EQ(modelState().functionInstances.at("FN").size(), 2u);
  EXPECT_EQ(Tvl_Process::occurrences("FN"), 2);
  // Neither a process nor a defined function: none.
  EXPECT_EQ(Tvl_Process::getFunctionInstance("NOFN", ops1), nullptr);
  // A process of the name is answered as it is.
  Tvl_Process* plain = new Tvl_Process(member("PLAIN", ProcessSpec{}), new FuncFixUpProcessor());
  EXPECT_EQ(Tvl_Process::getFunctionInstance("PLAIN", ops2), plain);
}

TEST_F(Functions, NumericLiteralsTakeTheParameterShape) {
  ProcessSpec s;
  s.parms = {{2, 0x01, 20, "BIG", 12}, {2, 0x01, dt_PACK, "SMALL", 7, 2}};
  Tvl_Process::defineFunction(member("LF", s));
  Stmt_SimpleOperand* big = numericLiteral("12.345");
  Stmt_SimpleOperand* small = numericLiteral("9");
  Tvl_Process* instance = Tvl_Process::getFunctionInstance("LF", operands({big, small}));
  ASSERT_NE(instance, nullptr);
  auto* b = static_cast<Tvl_LitNumeric*>(big->symbol);
  auto* m = static_cast<Tvl_LitNumeric*>(small->symbol);
  ASSERT_TRUE(b && m);
  EXPECT_EQ(b->bytes(), 18);
  EXPECT_EQ(b->decimals(), 3);  // its own decimal places
  EXPECT_EQ(b->dataType(), dt_NUM);
  EXPECT_EQ(m->bytes(), 7);
  EXPECT_EQ(m->dataType(), dt_PACK);
  EXPECT_EQ(m->decimals(), 2);
  EXPECT_TRUE(b->marked && m->marked && b->decimalsSet);

  // Once a process of the name exists, literals take its parameters' shapes.
  ProcessSpec p;
  p.parms = {{2, 0x01, dt_BIN, "N", 4}};
  const YrbStmtBlockMemberDefinition* pm = member("PN", p);
  new Tvl_Process(pm, new FuncFixUpProcessor(pm));
  Stmt_SimpleOperand* lit = numericLiteral("5");
  EXPECT_EQ(Tvl_Process::getFunctionInstance("PN", operands({lit})), Tvl_Process::find("PN"));
  auto* l = static_cast<Tvl_LitNumeric*>(lit->symbol);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->bytes(), 4);
  EXPECT_EQ(l->dataType(), dt_BIN);
  EXPECT_TRUE(l->marked);
  // A function without the name's definition gives none, literal or not.
  EXPECT_EQ(Tvl_Process::getFunctionInstance("NONE", operands({numericLiteral("1")})), nullptr);
}

// A process invoked with item arguments of other shapes than its NONSHARED
// item parameters runs an instance whose parameters have those shapes; every
// other invocation runs the process.
TEST_F(Functions, ProcessInstancesTakeTheShapesOfItemArguments) {
  ProcessSpec s;
  s.parms = {{2, 0x01, dt_CHA, "PC", 6}, {2, 0x01, dt_NUM, "PN", 7, 2}, {1, 0, 1, "REC"}, {2, 0x03, dt_CHA, "PM", 5}};
  s.storage = {{1, 1, dt_CHA, "LOC", 8}};
  const YrbStmtBlockMemberDefinition* pm = member("PS", s);
  auto* process = new Tvl_Process(pm, new FuncFixUpProcessor(pm));
  const auto holderBytes = [](const char* name) {
    const Tvl_ItemHolder* h = Tvl_ItemHolder::find(name);
    return h && h->item() ? static_cast<int>(h->item()->core().bytes) : -1;
  };
  struct Case {
    std::vector<Stmt_SimpleOperand*> arguments;
    const char* runs;  // the process or the instance the invocation runs
  };
  const Case cases[] = {
      {{operand(dt_CHA, 6, 0, "A6"), operand(dt_NUM, 7, 2, "N72")}, "PS"},
      {{operand(dt_CHA, 6, 0, "A6")}, "PS"},  // missing arguments keep the parameters
      {{}, "PS"},
      {{numericLiteral("12"), numericLiteral("3")}, "PS"},  // literals take the parameters' shapes
      {{operand(dt_CHA, 6, 0), operand(dt_NUM, 7, 2), operand(dt_CHA, 80, 0, "BIGREC", sym_Record)}, "PS"},
      // A map-item parameter passes its argument's areas, not a shape.
      {{operand(dt_CHA, 6, 0), operand(dt_NUM, 7, 2), operand(dt_CHA, 80, 0, "R", sym_Record),
        operand(dt_CHA, 9, 0, "MV", sym_MapVar)},
       "PS"},
      {{operand(dt_CHA, 4, 0, "A4"), operand(dt_NUM, 3, 0, "N3")}, "QYW-PS-1"},
      {{operand(dt_CHA, 4, 0, "OTHER4"), operand(dt_NUM, 3, 0, "OTHER3")}, "QYW-PS-1"},  // same shapes
      {{operand(dt_CHA, 4, 0, "A4")}, "QYW-PS-2"},
      {{operand(dt_CHA, 6, 0), operand(dt_BIN, 4, 0, "B4")}, "QYW-PS-3"},
      {{operand(dt_CHA, 6, 0), operand(dt_NUM, 7, 3, "N73")}, "QYW-PS-4"},
      {{operand(dt_CHA, 4, 0), numericLiteral("9")}, "QYW-PS-2"},  // the literal in PN's shape
      {{operand(dt_CHA, 6, 0), operand(dt_BIN, 4, 0)}, "QYW-PS-3"},
  };
  for (const Case& c : cases) {
    Tvl_Process* runs = Tvl_Process::getFunctionInstance("PS", operands(c.arguments));
    ASSERT_NE(runs, nullptr) << c.runs;
    EXPECT_EQ(runs->tvlName(), c.runs);
  }
  EXPECT_EQ(modelState().functionInstances.at("PS").size(), 4u);
  // QYW-PS-1: PC and PN in the arguments' shapes, the record and map-item
  // parameters as the process has them, the process's local storage.
  Tvl_Process* first = Tvl_Process::find("QYW-PS-1");
  ASSERT_TRUE(first && first->fixUps);
  EXPECT_EQ(holderBytes("QYW-QYW-PS-1-PC"), 4);
  EXPECT_EQ(holderBytes("QYW-QYW-PS-1-PN"), 3);
  EXPECT_EQ(holderBytes("QYW-QYW-PS-1-PM"), 5);
  EXPECT_EQ(refs(first->fixUps->parmRefs),
            (std::vector<std::pair<std::string, int>>{
                {"QYW-QYW-PS-1-PC", 3}, {"QYW-QYW-PS-1-PN", 3}, {"QYW-QYW-PS-1-REC", 1}, {"QYW-QYW-PS-1-PM", 4}}));
  EXPECT_EQ(first->localStorageAreaName, process->localStorageAreaName);
  EXPECT_EQ(refs(first->fixUps->localRefs), refs(process->fixUps->localRefs));
  EXPECT_EQ(mapped(*first->fixUps, "LOC"), "QYW-PS-LSITEMS");
  // QYW-PS-2: given PC only; PN keeps its own shape.
  EXPECT_EQ(holderBytes("QYW-QYW-PS-2-PC"), 4);
  EXPECT_EQ(holderBytes("QYW-QYW-PS-2-PN"), 7);
  const Tvl_ItemHolder* n73 = Tvl_ItemHolder::find("QYW-QYW-PS-4-PN");
  ASSERT_TRUE(n73 && n73->item());
  EXPECT_EQ(n73->item()->core().decimals, 3u);
  EXPECT_EQ(Tvl_ItemHolder::find("QYW-QYW-PS-3-PN")->item()->core().dataType, dt_BIN);
}

// ---- statement blocks --------------------------------------------------------------------

TEST_F(Functions, StatementBlocksListInCreationOrderAndCountLines) {
  ProcessSpec s;
  FlatPart f;  // a process part with a three-line text and a one-line second text
  auto head = zeroed<ExpandedFun>();
  uint32_t h = f.add(head);
  const std::string text = "A;\rB;\r\nC;", second = "D;";
  f.set32(h, offsetof(ExpandedFun, beforeLength), static_cast<uint32_t>(text.size()));
  f.link(h, offsetof(ExpandedFun, before), f.addText(text));
  f.set32(h, offsetof(ExpandedFun, afterLength), static_cast<uint32_t>(second.size()));
  f.link(h, offsetof(ExpandedFun, after), f.addText(second));
  parts_.push_back(f.expand(&CmnGetExpandedFun));
  ASSERT_NE(parts_.back(), nullptr);
  names_.push_back("P1");
  const YrbStmtBlockMemberDefinition* pm = &members_.emplace_back(
      YrbStmtBlockMemberDefinition{{parts_.back(), names_.back().c_str(), "", ""}, nullptr});
  auto* group = new Tvl_StmtGrp(AString("G1"));
  auto* process = new Tvl_Process(pm, new FuncFixUpProcessor(pm));
  ApplSpec as;
  as.mainProcs = {"MAIN1"};
  ExpandedApp* app = buildAppl(as);
  ASSERT_NE(app, nullptr);
  YrbApplMemberDefinition appDef{{app, "APP1", "", ""}, 0, nullptr};
  new Tvl_Appl(&appDef);
  Tvl_MainProc* main = Tvl_MainProc::find("MAIN1");
  ASSERT_NE(main, nullptr);
  std::vector<Tvl_StmtBlock*> listed;
  for (auto* n = seqFirst<Tvl_StmtBlock*>(Tvl_StmtBlock::list_pAll); n; n = n->nextNode()) listed.push_back(n->element);
  EXPECT_EQ(listed, (std::vector<Tvl_StmtBlock*>{group, process, main}));
  EXPECT_EQ(main->kind, stmtBlock_MainProc);
  EXPECT_EQ(main->blockTvlName(), "MAIN1");
  main->process = process;  // as the application analysis binds it
  EXPECT_EQ(main->blockTvlName(), "P1");
  Tvl_Appl* appl = Tvl_Appl::find("APP1");
  ASSERT_NE(appl, nullptr);
  main->analyzeStmtsPhase1(*appl);
  EXPECT_EQ(std::string(process->text, process->textLength), text);
  EXPECT_EQ(std::string(process->afterText, process->afterLength), second);
  EXPECT_EQ(process->kind, stmtBlock_Process);
  ASSERT_NE(process->tree, nullptr);
  EXPECT_EQ(process->tree->trees, nullptr);
  EXPECT_EQ(process->blockTvlName(), "P1");
  EXPECT_EQ(group->kind, stmtBlock_StmtGrp);

  Tvl_StmtBlock::stmtOffset = 0;
  process->fixLineNumbers();
  EXPECT_EQ(Tvl_StmtBlock::stmtOffset, 3 + 1 + 1);  // text, the I/O option, the text after it
  group->fixLineNumbers();                            // no text: one line
  EXPECT_EQ(Tvl_StmtBlock::stmtOffset, 6);
  // The phases have nothing to do yet, and the blocks leave the list with
  // their objects.
  process->analyzeStmtsPhase1(*appl);
  group->analyzeStmtsPhase1(*appl);
  modelState().reset();
  CmnFreeExpandedApp(app);
  EXPECT_EQ(Tvl_StmtBlock::list_pAll.count, 0);
  EXPECT_EQ(Tvl_FunctionStatement::ulist_pAll.count, 0);
}

}  // namespace

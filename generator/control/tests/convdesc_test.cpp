// Conversion descriptors: the field entries of item trees, the descriptor
// forms and their order, read back from the written lines.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <sstream>

#include "convdesc.h"
#include "environment.h"
#include "items.h"
#include "modelstate.h"
#include "parts.h"
#include "records.h"
#include "convdesctest.h"
#include "expr.h"
#include "links.h"
#include "shapesymbol.h"
#include "statement.h"
#include "unitwriter.h"

namespace {

using convdesctest::item;
using convdesctest::record;
using Lines = std::vector<std::string>;

class ConvDesc : public UnitWriter {
 protected:
  void SetUp() override {
    UnitWriter::SetUp();
    taskSet.appl = appl_;
    target(3);
  }
  Tvl_RecordItem* group(Tvl_Record* r, const char* name, uint32_t occurs = 1, Tvl_RecordItem* parent = nullptr) {
    return item(r, name, dt_CHA, 0, occurs, parent);
  }
  // The descriptors as "NAME: piece piece ...": bytes as two hexadecimal
  // digits, lengths as L<n>, counts as N<n>, names in quotes, named fields
  // by name.
  std::map<std::string, std::string> descriptors() {
    const Lines l = sunk(&Task_GenAppl::yrbapcnv);
    std::map<std::string, std::string> out;
    std::string current;
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string& s = l[i];
      if (s.rfind("       01  ", 0) == 0) {
        current = s.substr(11, s.find_first_of(" .", 11) - 11);
        out[current];
        continue;
      }
      const size_t value = s.find("VALUE ");
      if (value == std::string::npos) continue;
      std::string v = s.substr(value + 6);
      v.pop_back();  // the period
      const std::string pic = i > 0 ? l[i - 1] : std::string();
      std::string piece;
      if (v.rfind("X\"", 0) == 0 && v.size() == 5)
        piece = v.substr(2, 2);
      else if (v.rfind("X\"", 0) == 0)
        piece = "L" + std::to_string(std::stoul(v.substr(2, 4), nullptr, 16));
      else if (v[0] == '"')
        piece = "'" + v.substr(1, v.size() - 2) + "'";
      else if (pic.find("-LL") != std::string::npos || l[i - 2].find("-LL") != std::string::npos)
        piece = "LL";
      else if (pic.find("QYWDESC-RETURN-LENGTH") != std::string::npos)
        piece = "RL";
      else if (v == "LOW-VALUES")
        piece = "buffer";
      else
        piece = "N" + v;
      std::string& d = out[current];
      if (!d.empty()) d += ' ';
      d += piece;
    }
    return out;
  }
  std::string only(const char* name) {
    auto all = descriptors();
    return all.count(name) ? all[name] : "(none)";
  }
};

TEST_F(ConvDesc, NothingToConvertWritesNothing) {
  EXPECT_TRUE(sunk(&Task_GenAppl::yrbapcnv).empty());
  Tvl_Record* r = record("REC1");
  r->needsQYWCONV = 0;
  item(r, "A", dt_CHA, 10);
  EXPECT_TRUE(sunk(&Task_GenAppl::yrbapcnv).empty());
}

TEST_F(ConvDesc, FieldEntriesOfItemTrees) {
  struct Case {
    const char* what;
    std::function<void(Tvl_Record*)> build;
    const char* want;
  } cases[] = {
      {"adjacent CHA items merge", [this](Tvl_Record* r) { item(r, "A", dt_CHA, 10); item(r, "B", dt_CHA, 5); },
       "FE 'R' 02 L15 FF"},
      {"CHA then NUM", [this](Tvl_Record* r) { item(r, "A", dt_CHA, 10); item(r, "B", dt_NUM, 5); },
       "FE 'R' 02 L10 06 L5 FF"},
      {"CHA then CHA occurs 3",
       [this](Tvl_Record* r) { item(r, "A", dt_CHA, 10); item(r, "B", dt_CHA, 5, 3); },
       "FE 'R' 02 L10 FD N1 L3 02 L5 FF"},
      {"group occurs 4 of three CHA",
       [this](Tvl_Record* r) {
         Tvl_RecordItem* g = group(r, "G", 4);
         item(r, "A", dt_CHA, 1, 1, g);
         item(r, "B", dt_CHA, 2, 1, g);
         item(r, "C", dt_CHA, 3, 1, g);
       },
       "FE 'R' FD N1 L4 02 L6 FF"},
      {"nested groups",
       [this](Tvl_Record* r) {
         Tvl_RecordItem* g = group(r, "G", 4);
         item(r, "A", dt_CHA, 1, 1, g);
         Tvl_RecordItem* h = group(r, "H", 2, g);
         item(r, "N", dt_NUM, 3, 1, h);
       },
       "FE 'R' FD N2 L4 02 L1 FD N1 L2 06 L3 FF"},
      {"a repeat counts every field entry written for it",
       [this](Tvl_Record* r) {
         Tvl_RecordItem* g = group(r, "G", 4);
         item(r, "A", dt_CHA, 1, 1, g);
         Tvl_RecordItem* h = group(r, "H", 2, g);
         item(r, "B", dt_CHA, 2, 1, h);
         item(r, "C", dt_CHA, 3, 1, g);
       },
       "FE 'R' FD N3 L4 02 L1 FD N1 L2 02 L2 02 L3 FF"},
      {"nothing joins the last field of the occurring item",
       [this](Tvl_Record* r) {
         Tvl_RecordItem* o = item(r, "O", dt_CHA, 2, 5);
         r->occurringItem = o;
         item(r, "A", dt_CHA, 3);
       },
       "FE 'R' FC N1 L5 02 L2 02 L3 FF"},
      {"mixed maximum first",
       [this](Tvl_Record* r) { item(r, "M1", dt_MIX, 8); item(r, "A", dt_BIN, 2); item(r, "M2", dt_MIX, 20); },
       "F8 N20 FE 'R' 05 L8 01 L2 05 L20 FF"},
      {"other types as is", [this](Tvl_Record* r) { item(r, "A", 12, 4); }, "FE 'R' 00 L4 FF"},
  };
  Tvl_Record* previous = nullptr;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (previous) previous->needsQYWCONV = 0;
    const std::string name = "R" + std::to_string(n++);
    Tvl_Record* r = previous = record(name.c_str());
    c.build(r);
    std::string want = c.want;
    want.replace(want.find("'R'"), 3, "'" + name + "'");
    EXPECT_EQ(only(("QYWBDESC-" + name).c_str()), want);
  }
}

TEST_F(ConvDesc, LengthForms) {
  Tvl_Record* r = record("R");
  item(r, "A", dt_HEX, 256);
  EXPECT_EQ(only("QYWBDESC-R"), "FE 'R' 04 L256 FF");
  const Lines hex = sunk(&Task_GenAppl::yrbapcnv);
  EXPECT_NE(std::find(hex.begin(), hex.end(), at(40, "VALUE X\"0100\".")), hex.end());
  target(5);
  EXPECT_EQ(only("QYWBDESC-R"), "FE 'R' 04 N256 FF");
  const Lines counted = sunk(&Task_GenAppl::yrbapcnv);
  EXPECT_NE(std::find(counted.begin(), counted.end(), at(12, "05  FILLER                  PIC S9(4) COMP")),
            counted.end());
}

TEST_F(ConvDesc, RecordForms) {
  Tvl_Record* row = record("ROW", 6);
  item(row, "A", dt_CHA, 2);
  item(row, "B", dt_CHA, 3);
  EXPECT_EQ(only("QYWBDESC-ROW"), "F7 FE 'ROW' 02 L2 02 L3 FF");  // never merged
  row->needsQYWCONV = 0;

  Tvl_Record* seg = record("SEG", 5);
  item(seg, "A", dt_CHA, 2);
  Tvl_RecordItem* len = item(seg, "LEN", dt_BIN, 2);
  len->offset = 2;
  seg->varLengthSymbol = len;
  // The test's item is owned by no record; its owner decides the form.
  EXPECT_EQ(only("QYWBDESC-SEG"), "FE 'SEG' FA LL 02 L2 01 L2 FF");
  seg->needsQYWCONV = 0;

  // A variable-length item of the record itself: F5 for a segment, F4 with
  // the return length and F9 for any other record, then offset and field.
  for (uint8_t type : {5, 3}) {
    Tvl_Record* own = record(type == 5 ? "OWNSEG" : "OWNREC", type);
    Tvl_RecordItem* text = item(own, "T", dt_CHA, 4);
    auto* length = new Tvl_RecordItem(*text, own);
    length->ref.attach(AString("L"), dt_BIN, 2, 0, 0, AString(), 1, itemRef_Named);
    length->offset = 4;
    text->nextSibling = length;
    own->varLengthSymbol = length;
    const std::string name = own->genName().str();
    EXPECT_EQ(only(("QYWBDESC-" + name).c_str()),
              "FE '" + name + "' " + (type == 5 ? "F5" : "F4 RL F9") + " L4 01 L2 02 L4 01 L2 FF");
    own->needsQYWCONV = 0;
  }

  Tvl_Record* key = record("KSDS", 0);
  Tvl_RecordItem* k = item(key, "K", dt_CHA, 6);
  item(key, "D", dt_NUM, 4);
  key->keyItem = k;
  Tvl_RecordItem* count = item(key, "CNT", dt_BIN, 2);
  count->offset = 10;
  key->numOccursItem = count;
  const auto all = descriptors();
  EXPECT_EQ(all.at("QYWADESC-KSDS"), "02 L6 06 L4 00 L2 FF");
  EXPECT_EQ(all.at("QYWBDESC-KSDS"), "FE 'KSDS' FB L10 00 L2 02 L6 06 L4 00 L2 FF");
}

TEST_F(ConvDesc, CreateTransactionRecordsAndTheCommonBuffer) {
  Tvl_Record* r = record("CRX");
  r->needsQYWCONV = 0;
  r->needsCreatxQYWCONV = 1;
  r->recordMaxSize = 40;
  item(r, "A", dt_CHA, 40);
  const auto all = descriptors();
  EXPECT_EQ(all.at("QYWXDESC-CRX"), "FA LL FE 'CRX' 02 L40 FF");
  EXPECT_EQ(all.at("QYWCNV-COMMON-BUFFER"), "buffer");
  // The buffer keeps the run's largest size for later programs.
  r->recordMaxSize = 10;
  const Lines l = sunk(&Task_GenAppl::yrbapcnv);
  EXPECT_NE(std::find(l.begin(), l.end(), at(8, "01  QYWCNV-COMMON-BUFFER        PIC X(40)")), l.end());
  // A new run starts it again.
  convdesc::resetRun();
  const Lines fresh = sunk(&Task_GenAppl::yrbapcnv);
  EXPECT_NE(std::find(fresh.begin(), fresh.end(), at(8, "01  QYWCNV-COMMON-BUFFER        PIC X(10)")), fresh.end());
}

TEST_F(ConvDesc, ItemsMapsAndParameters) {
  Tvl_Record* r = record("R");
  r->needsQYWCONV = 0;
  Tvl_RecordItem* a = item(r, "A", dt_PACK, 5);
  a->usedInQywconv = 1;
  a->qywconvItemNum = 3;
  appl_->usesQYWDLPSB = 1;
  auto* p = new Tvl_NameRef(AString("PARM1"), 3);
  auto* parm = new Tvl_RecordItem(AString("PARM1"));
  parm->ref.attach(AString("PARM1"), dt_MIX, 9, 0, 0, AString(), 1, itemRef_Named);
  parm->usedInQywconv = 1;
  parm->qywconvItemNum = 4;
  p->symbol = parm;
  seqAppend<Tvl_NameRef*>(appl_->callParms, p);
  const auto all = descriptors();
  EXPECT_EQ(all.at("QYWBDESC-3"), "08 L5 FF");
  EXPECT_EQ(all.at("QYWBDESC-4"), "F8 N9 05 L9 FF FF");
  EXPECT_EQ(all.at("QYWBDESC-QYWDLPSB"), "02 L8 FF");
}

// The string literals that remote calls pass get one item descriptor each,
// after every other descriptor of the program.
TEST_F(ConvDesc, LiteralsOfRemoteCalls) {
  using testkit::ShapeSymbol;
  std::deque<ShapeSymbol> symbols;
  std::deque<Stmt_SimpleOperand> operands;
  std::deque<sequence> argumentLists;
  const auto arguments = [&](std::initializer_list<ShapeSymbol*> list) {
    sequence& args = argumentLists.emplace_back();
    for (ShapeSymbol* s : list) {
      Stmt_SimpleOperand& op = operands.emplace_back();
      op.symbol = s;
      seqAppend<Stmt_SimpleOperand*>(args, &op);
    }
    return &args;
  };
  const auto symbol = [&](Enum_Symbol kind, uint8_t type, int32_t bytes, const char* name) {
    return &symbols.emplace_back(kind, type, bytes, 0, name);
  };
  ShapeSymbol* single = symbol(sym_LitSBCS, dt_CHA, 5, "QYWLIT-1");
  ShapeSymbol* dbcs = symbol(sym_LitDBCS, dt_DBCS, 4, "QYWLIT-2");
  ShapeSymbol* mixed = symbol(sym_LitMixed, dt_MIX, 6, "QYWLIT-3");
  ShapeSymbol* number = symbol(sym_LitNumeric, dt_NUM, 3, "QYWLIT-4");
  ShapeSymbol* field = symbol(sym_RecordItem2000, dt_CHA, 8, "FIELD1");
  ShapeSymbol* local = symbol(sym_LitSBCS, dt_CHA, 2, "QYWLIT-5");
  const CallLink remote(4, 4), dynamic(2, 4);
  const auto call = [&](const CallLink& link, const char* name, const sequence* args) {
    seqAppend<RemoteCall*>(RemoteCall::class_list, new RemoteCall(&link, AString(name), args));
  };
  call(remote, "PROGR", arguments({single, field, dbcs, number}));
  call(remote, "PROGS", arguments({mixed, single}));
  call(dynamic, "PROGD", arguments({local}));
  appl_->usesQYWDLPSB = 1;
  const Lines lines = sunk(&Task_GenAppl::yrbapcnv);
  const auto all = descriptors();
  for (auto* n = seqFirst<RemoteCall*>(RemoteCall::class_list); n; n = n->nextNode()) delete n->element;
  seqFreeAll<RemoteCall*>(RemoteCall::class_list);
  for (sequence& args : argumentLists) seqFreeAll<Stmt_SimpleOperand*>(args);

  EXPECT_EQ(all.at("QYWBDESC-QYWLIT-1"), "02 L5 FF");
  EXPECT_EQ(all.at("QYWBDESC-QYWLIT-2"), "03 L4 FF");
  EXPECT_EQ(all.at("QYWBDESC-QYWLIT-3"), "05 L6 FF");
  for (const char* absent : {"QYWBDESC-QYWLIT-4", "QYWBDESC-FIELD1", "QYWBDESC-QYWLIT-5"})
    EXPECT_EQ(all.count(absent), 0u) << absent;
  // In call order, after the descriptors of the earlier steps; a literal that
  // two calls pass is described once.
  std::vector<std::string> groups;
  for (const std::string& l : lines)
    if (l.rfind("       01  ", 0) == 0) groups.push_back(l.substr(11));
  EXPECT_EQ(groups, (std::vector<std::string>{"QYWBDESC-QYWDLPSB.", "QYWBDESC-QYWLIT-1.", "QYWBDESC-QYWLIT-2.",
                                              "QYWBDESC-QYWLIT-3."}));
}

TEST_F(ConvDesc, NumbersThatDoNotFitStopTheRun) {
  Tvl_Record* r = record("R");
  item(r, "A", dt_CHA, 60000);
  item(r, "B", dt_CHA, 6000);  // merged: 66000
  clearMessages();
  EXPECT_THROW(sunk(&Task_GenAppl::yrbapcnv), CndSevereError);
  EXPECT_NE(messages().find("Field too large for a conversion descriptor"), std::string::npos);
  EXPECT_NE(messages().find("YRBAPCNV"), std::string::npos);
}

TEST_F(ConvDesc, OccurrencesThatDoNotFitStopTheRun) {
  Tvl_Record* r = record("R");
  item(r, "A", dt_CHA, 1, 70000);
  clearMessages();
  EXPECT_THROW(sunk(&Task_GenAppl::yrbapcnv), CndSevereError);
  EXPECT_NE(messages().find("Field too large for a conversion descriptor"), std::string::npos);
  // Far beyond any field: still refused, never read as a small number.
  r->needsQYWCONV = 0;
  Tvl_Record* huge = record("HUGE");
  item(huge, "B", dt_CHA, 1, 3000000000u);
  clearMessages();
  EXPECT_THROW(sunk(&Task_GenAppl::yrbapcnv), CndSevereError);
}

TEST_F(ConvDesc, ALoopingTreeStopsTheRun) {
  Tvl_Record* r = record("R");
  Tvl_RecordItem* g = group(r, "G");
  Tvl_RecordItem* a = item(r, "A", dt_CHA, 1, 1, g);
  a->nextSibling = g;
  clearMessages();
  EXPECT_THROW(convdesc::plan(appl_), CndSevereError);
  EXPECT_NE(messages().find("Looping list"), std::string::npos);
}

}  // namespace

// Processes built from their members: the sorted list, occurrences, numbers,
// the data taken from the part, function definitions and the SQL answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "YRBAYZ40.h"
#include "appl.h"
#include "files.h"
#include "flatparts.h"
#include "module.h"
#include "parts.h"
#include "support.h"

namespace {

// Builds processes the way a run gets them, from member definitions over expanded parts. The
// fixture owns the parts, names and definitions; the processes themselves belong to the run.
class Processes : public RunFixture {
 protected:
  // The run goes first and the parts after it, so that no process outlives the part it was built
  // from.
  void TearDown() override {
    RunFixture::TearDown();
    for (ExpandedFun* p : parts_) CmnFreeExpandedFun(p);
  }
  // The definition points into both the part and the stored name, so both are kept in the fixture
  // before it is made. The answer stays valid until the fixture ends.
  const YrbStmtBlockMemberDefinition* member(const std::string& name, const ProcessSpec& spec = {}) {
    ExpandedFun* part = buildProcess(spec);
    EXPECT_NE(part, nullptr);
    parts_.push_back(part);
    names_.push_back(name);
    return &members_.emplace_back(
        YrbStmtBlockMemberDefinition{{part, names_.back().c_str(), "2026-12-17", "03:55"}, nullptr});
  }
  Tvl_Process* process(const std::string& name, const ProcessSpec& spec = {}) {
    return new Tvl_Process(member(name, spec));
  }
  static std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
      out.push_back(n->element->tvlName().str());
    return out;
  }

  std::vector<ExpandedFun*> parts_;
  // A deque, because growing at the end does not move its elements. The definitions hold c_str()
  // pointers into these strings, and callers hold pointers to the definitions, so a vector that
  // reallocates would break both.
  std::deque<std::string> names_;
  std::deque<YrbStmtBlockMemberDefinition> members_;
};

TEST_F(Processes, ListIsSortedAndEqualNamesKeepCreationOrder) {
  Tvl_Process* c = process("PC");
  Tvl_Process* a1 = process("PA");
  Tvl_Process* b = process("PB");
  Tvl_Process* a2 = process("PA");
  EXPECT_EQ(listed(), (std::vector<std::string>{"PA", "PA", "PB", "PC"}));
  EXPECT_EQ(seqFirst<Tvl_Process*>(modelState().processes)->element, a1);
  EXPECT_EQ(seqFirst<Tvl_Process*>(modelState().processes)->nextNode()->element, a2);
  EXPECT_EQ(Tvl_Process::find("PA"), a1);
  EXPECT_EQ(Tvl_Process::find("PX"), nullptr);
  EXPECT_EQ(Tvl_Process::occurrences("PA"), 2);
  EXPECT_EQ(Tvl_Process::occurrences("PB"), 1);
  EXPECT_EQ(Tvl_Process::occurrences("PX"), 0);
  // Numbers run in creation order; the SQL statement name uses them.
  EXPECT_EQ(c->processNumber, 1);
  EXPECT_EQ(a1->processNumber, 2);
  EXPECT_EQ(b->processNumber, 3);
  Tvl_Appl& app = *new Tvl_Appl(AString("APP1"));
  // The statement name is a fixed lead, the application name and the process number: APP1 and 3
  // give QYWSTAPP13. The number is what keeps the two processes named PA apart.
  EXPECT_EQ(b->SqlStatementName(app), "QYWSTAPP13");
  EXPECT_EQ(a2->SqlStatementName(app), "QYWSTAPP14");
}

// Names met in no order, some of them again: the list stays sorted with equal
// names in creation order, each look-up answers the first made of its name,
// and a new run starts with empty look-ups.
TEST_F(Processes, ManyNamesInAnyOrderStaySortedAndFindTheFirstMade) {
  // Besides repeated names, some are the beginning of others, as P, PA and PA0, where the shorter
  // one must sort first.
  const std::vector<std::string> names = {"PM", "PB", "PZ", "PB", "PA", "PM", "PQ", "PA0", "PA", "P", "PZ", "PB1"};
  std::vector<Tvl_Process*> made;
  for (const std::string& n : names) made.push_back(process(n));
  std::vector<std::string> sorted = names;
  std::stable_sort(sorted.begin(), sorted.end());
  EXPECT_EQ(listed(), sorted);
  std::vector<Tvl_Process*> order;
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode()) order.push_back(n->element);
  // Equal names look alike in the listing, so the indexes are sorted as well. The stable sort
  // leaves equal names in the order they were made, which tells which object must stand at each
  // place.
  std::vector<size_t> byName(names.size());
  for (size_t i = 0; i < byName.size(); ++i) byName[i] = i;
  std::stable_sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return names[a] < names[b]; });
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], made[byName[i]]) << i;
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t first = static_cast<size_t>(std::find(names.begin(), names.end(), names[i]) - names.begin());
    EXPECT_EQ(Tvl_Process::find(names[i]), made[first]) << names[i];
  }
  // After the reset the pointers collected above are not used again; only new look-ups and a new
  // process follow.
  modelState().reset();
  EXPECT_EQ(Tvl_Process::find("PM"), nullptr);
  Tvl_Process* again = process("PM");
  EXPECT_EQ(Tvl_Process::find("PM"), again);
  EXPECT_EQ(listed(), (std::vector<std::string>{"PM"}));
}

TEST_F(Processes, DataFromThePart) {
  ProcessSpec s;
  s.desc = "Reads customers";
  s.object = "CUSTREC";
  s.errorRoutine = "ERRPROC";
  s.option = 5;
  s.sqlClauses = 2;
  s.sqlOptions = true;
  // These two bits give the single row and the hold but no dynamic statement. The second process
  // below adds 0x04 with 0x0E, and buildDynSql becomes true.
  s.sqlFlags = 0x02 | 0x08;
  s.sqlModel = 3;
  s.updateProcess = "UPDPROC";
  Tvl_Process* p = process("P1", s);
  EXPECT_EQ(p->description, "Reads customers");
  EXPECT_EQ(p->procObjectName, "CUSTREC");
  EXPECT_EQ(p->errorRoutineName, "ERRPROC");
  EXPECT_EQ(p->procOption, 5);
  EXPECT_TRUE(p->hasSqlClause);
  EXPECT_TRUE(p->hasSqlSingleRow);
  EXPECT_FALSE(p->buildDynSql);
  EXPECT_TRUE(p->hasSqlWithHold);
  EXPECT_EQ(p->sqlExecModel, 3);
  EXPECT_EQ(p->updateProcessName, "UPDPROC");
  EXPECT_EQ(p->myMod.time, "03:55");
  EXPECT_FALSE(p->hasHQUCall);

  ProcessSpec noClauses;
  noClauses.sqlOptions = true;
  noClauses.sqlFlags = 0x0E;
  Tvl_Process* q = process("P2", noClauses);
  EXPECT_FALSE(q->hasSqlClause);
  // The options hold without clauses too: the process's row gives its
  // statement, read as a single row, prepared and kept open as they say.
  EXPECT_TRUE(q->hasSqlSingleRow);
  EXPECT_TRUE(q->buildDynSql);
  EXPECT_TRUE(q->hasSqlWithHold);
}

TEST_F(Processes, SqlIoAnswers) {
  ProcessSpec s;
  s.option = 13;
  // Option 13 is enough by itself. The other process has no such option, and its answer depends on
  // its record.
  EXPECT_TRUE(process("P1", s)->hasSQLIO());  // without an I/O object
  Tvl_Process* p = process("P2");
  EXPECT_FALSE(p->hasSQLIO());
  Tvl_Record& row = *new Tvl_Record(AString("ROWREC"));
  row.recordType = 6;
  // The record's type is read at each call and not kept: type 6 answers true, and changing the
  // same record to 2 turns the answer to false.
  p->objectRecord = &row;
  EXPECT_TRUE(p->hasSQLIO());
  row.recordType = 2;
  EXPECT_FALSE(p->hasSQLIO());
}

TEST_F(Processes, FunctionDefinitionsByTheFirstParameterChain) {
  // In the rows below the first number of a parameter is 1 for a record and 2 for an item. The
  // second must have its lowest bit set, which 6 has not. The third is accepted at 20 and 24 and
  // refused at 19 and 25. A record ahead of the item is passed over and does not settle the
  // answer.
  struct Case {
    const char* what;
    std::vector<ProcessSpec::Parm> parms;
    bool function;
  } cases[] = {
      {"item, own definition, code 20", {{2, 1, 20, "P"}}, true},
      {"code 24 after a record", {{1, 1, 20, "R"}, {2, 1, 24, "P"}}, true},
      {"code 25", {{2, 1, 25, "P"}}, false},
      {"code 19", {{2, 1, 19, "P"}}, false},
      {"flag bit clear", {{2, 6, 20, "P"}}, false},
      {"a record", {{1, 1, 20, "P"}}, false},
      {"no parameters", {}, false},
  };
  for (const auto& c : cases) {
    ProcessSpec s;
    s.parms = c.parms;
    EXPECT_EQ(Tvl_Process::isFunctionDefinition(member("F", s)), c.function) << c.what;
  }
  EXPECT_FALSE(Tvl_Process::isFunctionDefinition(nullptr));
  const YrbStmtBlockMemberDefinition* fn = member("FN");
  Tvl_Process::defineFunction(fn);
  // The member is filed under its name as a function, and no process is made for it.
  EXPECT_EQ(modelState().functionDefinitions.at("FN"), fn);
  EXPECT_EQ(modelState().processes.count, 0);
}

TEST_F(Processes, LoopingParametersStopBeforeTheProcessExists) {
  ProcessSpec s;
  s.parms = {{2, 1, 20, "A"}, {2, 1, 20, "B"}};
  const YrbStmtBlockMemberDefinition* m = member("LOOPFUN", s);
  FunParm* second = parts_.back()->parms.get()->next.get();
  // Closes the chain into a ring, A to B and back to A. The loop is reported although A alone
  // already meets the conditions for a function.
  second->next.set(parts_.back()->parms.get());
  EXPECT_THROW(Tvl_Process::isFunctionDefinition(m), CndSevereError);
  EXPECT_THROW(new Tvl_Process(m), CndSevereError);
  // The constructor fails before the process is entered anywhere, so neither list is left with a
  // half-made object.
  EXPECT_EQ(modelState().processes.count, 0);
  EXPECT_EQ(modelState().parts.count, 0);
  EXPECT_NE(messages().find("Looping list in member LOOPFUN"), std::string::npos) << messages();
  // Opens the ring again, so that the parameter chain has an end when TearDown frees the part.
  second->next.setOffset(0);
}

TEST_F(Processes, DumpPrintsTwelveFlagsThenValues) {
  std::string path = dir_ + "/prc.trc";
  modYRBMBPRC.get().start(AString(path), 6);
  ProcessSpec s;
  s.desc = "D";
  s.option = 13;
  process("P1", s);
  // The trace is flushed before the file is read back, as its last lines could otherwise still be
  // in the buffer.
  Module::Stream() << yflush;
  std::string trace = readFile(path);
  size_t at = trace.find("<MBPRC-J9>========Tvl_Process::dump()========\n");
  ASSERT_NE(at, std::string::npos) << trace;
  // Only the text from the dump's title on is searched, so earlier trace lines cannot satisfy a
  // check.
  std::string rest = trace.substr(at);
  size_t pos = 0;
  for (const char* line : {"buildDynSql(0)", "hasHQUCall(0)", "ssaModified(0)", "sqlExecModel(0)", "procOption(13)",
                           "description(D)", "numberOfSSAs(0)", "myMod.time(03:55)"}) {
    // The search goes on from the last hit, so the lines must come in this order, though others
    // may stand between them.
    size_t next = rest.find(AString("<MBPRC-J9>").str() + line + "\n", pos);
    ASSERT_NE(next, std::string::npos) << line << "\n" << rest;
    pos = next;
  }
  EXPECT_EQ(rest.find("isMainProcess"), std::string::npos);
  EXPECT_EQ(rest.find("followsPathCall"), std::string::npos);
}

}  // namespace

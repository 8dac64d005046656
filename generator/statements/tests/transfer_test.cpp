// XFER and DXFR: what their analysis records on the application, and the
// transfer lines they write on each target and program type.
#include <memory>
#include <string>
#include <vector>

#include "exprtest.h"
#include "links.h"
#include "parts.h"
#include "records.h"
#include "sink.h"
#include "stmtfixture.h"

namespace {

using Lines = std::vector<std::string>;

// A statement goes through parsed, analyse and generated, and lines runs all three. What a test
// sets on appl_, control_ and taskSet stays for its later statements, so the order of the checks
// within a test matters.
class Transfer : public StatementRun {
 protected:
  void SetUp() override {
    StatementRun::SetUp();
    // These names come back in the expected CALL lines: UQKASADR where an address is fetched,
    // UQKRSVCS for the other services.
    taskSet.uqkADR = "UQKASADR";
    taskSet.uqkSVC = "UQKRSVCS";
    taskSet.strComp = "COMP";
  }
  // The statement of a one-statement text, as the tree builds it.
  template <class T>
  std::unique_ptr<T> parsed(const std::string& text) {
    // The parse is kept for the whole test because the statement is built over its nodes. EXPECT
    // is used below since a gtest ASSERT cannot stand in a function that returns a value.
    logic_.push_back(std::make_unique<exprtest::ParsedLogic>(text));
    Node* n = logic_.back()->first();
    EXPECT_NE(n, nullptr) << text;
    return std::make_unique<T>(n, 0);
  }
  // Runs the analysis steps in their order; marks on the application and faults can come from any
  // of them. Tests that look only at the resolved name call phase 1 by itself.
  void analyse(Tvl_Statement& s) {
    s.analyzePhase1(*appl_, none_, nullptr);
    s.analyzePhase1Usage(*appl_, nullptr);
    s.analyzePhase2(*appl_, nullptr);
  }
  // Needs a statement that has been analysed. Trailing blanks are cut so that the expected lines
  // need no padding; a line of blanks alone is kept as an empty string, which the XFER with saved
  // storage expects.
  Lines generated(Tvl_Statement& s) {
    testkit::GenSink sink;
    s.generate(*appl_, nullptr, &named());
    Lines out;
    for (std::string l : sink.lines()) {
      while (!l.empty() && l.back() == ' ') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  template <class T>
  Lines lines(const std::string& text) {
    auto s = parsed<T>(text);
    analyse(*s);
    return generated(*s);
  }
  // A block without trees, made on first use, that serves only to give the statement an owner. Its
  // name B1 is the one id() expects.
  TestBlock& named() {
    if (!named_) named_ = std::make_unique<TestBlock>(nullptr, std::string(), stmtBlock_Process);
    return *named_;
  }
  // The record is found later by its name, so most tests ignore the pointer. The size is what the
  // communication area is computed from.
  Tvl_Record* record(const char* name, uint32_t size) {
    auto* r = new Tvl_Record(AString(name));
    r->setGenName(name);
    r->recordMaxSize = size;
    return r;
  }
  // The first map also creates the application's map group, so a null mapGroup means that no map
  // has been made yet.
  Tvl_Map* map(const char* name, bool print = false) {
    if (!appl_->mapGroup) appl_->mapGroup = new Tvl_MapGroup(AString("GROUP1"));
    auto* m = new Tvl_Map(AString(name), AString("GROUP1"));
    m->setGenName(name);
    m->isPrintMap = print;
    seqAppend<Tvl_Map*>(appl_->mapGroup->maps, m);
    return m;
  }
  static Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  // The two lines that note the process and the line of the statement. The texts here have one
  // line, hence the default of 1.
  static Lines id(size_t line = 1) {
    return {at(12, "MOVE \"B1\" TO QYWRTS-PRC-NAME"), at(12, "MOVE " + std::to_string(line) + " TO QYWRTS-PRC-NUM")};
  }
  // The called programs in list order, so that repeats would show.
  std::vector<std::string> invoked() const {
    std::vector<std::string> out;
    for (auto* n = seqFirst<AString>(appl_->calledApplNames); n; n = n->nextNode()) out.push_back(n->element.str());
    return out;
  }

  FuncFixUpProcessor none_;
  std::vector<std::unique_ptr<exprtest::ParsedLogic>> logic_;
  std::unique_ptr<TestBlock> named_;
};

// ---- XFER analysis ---------------------------------------------------------------------

TEST_F(Transfer, XferListsItsTargetOnceInAMainProgram) {
  // Analysed three times to show that a repeated target is listed once.
  for (int i = 0; i < 3; ++i) analyse(*parsed<Tvl_XferStatement>("XFER PROGB;"));
  EXPECT_TRUE(appl_->hasXFERWithNoParms);
  EXPECT_EQ(invoked(), (std::vector<std::string>{"PROGB"}));
  // QYWAPP is a data item whose content is known only at run time, so there is no program name to
  // list.
  analyse(*parsed<Tvl_XferStatement>("XFER QYWAPP;"));
  EXPECT_TRUE(appl_->usesQYWAPP);
  EXPECT_EQ(invoked(), (std::vector<std::string>{"PROGB"}));
}

TEST_F(Transfer, XferOfACalledProgramListsNothing) {
  // Only the list depends on the program type; the flag for an XFER without parameters is set all
  // the same.
  appl_->appType = 2;
  analyse(*parsed<Tvl_XferStatement>("XFER PROGB;"));
  EXPECT_TRUE(appl_->hasXFERWithNoParms);
  EXPECT_TRUE(invoked().empty());
}

TEST_F(Transfer, CommunicationAreaByTargetAndForm) {
  struct Case {
    int target;
    const char* text;
    bool genRet;
    uint32_t area;
  } cases[] = {
      {3, "XFER PROGB REC1, MAP1;", false, 110},  // record and map: size + 10
      {1, "XFER PROGB REC1, MAP1;", false, 0},    // not a monitor target: unchanged
      {8, "XFER PROGB REC1;", true, 110},         // record only with GENRET
      {8, "XFER PROGB REC1;", false, 100},        // record only without
      {5, "XFER PROGB , MAP1;", false, 10},       // map only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    control_.targSys = c.target;
    control_.returnOption = c.genRet;
    // Each case starts from 0, otherwise the 110 of the first would still stand in the second,
    // which expects no change.
    appl_->maxCommArea = 0;
    appl_->hasXFERWithMapAndRecord = appl_->hasXFERWithRecordOnly = appl_->hasXFERWithMapOnly = 0;
    // Parts outlive one turn of the loop, so each is made only once.
    if (!Tvl_Record::find("REC1")) record("REC1", 100);
    if (!appl_->mapGroup) map("MAP1");
    auto s = parsed<Tvl_XferStatement>(c.text);
    analyse(*s);
    EXPECT_EQ(appl_->maxCommArea, c.area);
  }
  // The flags are cleared in each turn, so this one comes from the last case, the map alone.
  EXPECT_TRUE(appl_->hasXFERWithMapOnly);
}

TEST_F(Transfer, WebTransactionsNameAFirstUIRecord) {
  // In a web transaction the name after the comma is a UI record and not a map.
  appl_->appType = 4;
  Tvl_Record* ui = record("UIR1", 40);
  analyse(*parsed<Tvl_XferStatement>("XFER PROGB , UIR1;"));
  EXPECT_TRUE(ui->usedInXferWithUIRecord);
  EXPECT_TRUE(ui->needsWsGroup);
  EXPECT_TRUE(appl_->hasXFERWithUIROnly);
  // Parsed outside the lambda, so that only the analysis can raise the expected fault.
  auto missing = parsed<Tvl_XferStatement>("XFER PROGB , NOSUCH;");
  expectFault([&] { analyse(*missing); }, 79, {" UI record NOSUCH"});
  auto none = parsed<Tvl_XferStatement>("XFER PROGB;");
  expectFault([&] { analyse(*none); }, 82, {" an XFER of a web transaction names the UI record it shows"});
}

TEST_F(Transfer, MissingRecordsAndMaps) {
  auto rec = parsed<Tvl_XferStatement>("XFER PROGB NOREC;");
  expectFault([&] { analyse(*rec); }, 79, {" record NOREC"});
  // No map group exists in this test, so the lookup must report the map as missing without a group
  // to search.
  auto noGroup = parsed<Tvl_XferStatement>("XFER PROGB , NOMAP;");
  expectFault([&] { analyse(*noGroup); }, 79, {" map NOMAP"});
  auto dxfr = parsed<Tvl_DxfrStatement>("DXFR PROGB NOREC;");
  expectFault([&] { analyse(*dxfr); }, 79, {" record NOREC"});
}

// ---- DXFR analysis ---------------------------------------------------------------------

TEST_F(Transfer, DxfrMarksTheApplication) {
  control_.targSys = 3;
  record("REC1", 300);
  analyse(*parsed<Tvl_DxfrStatement>("DXFR PROGB REC1;"));
  EXPECT_TRUE(appl_->hasDXFRWithNoParms);
  // The record's size alone: a DXFR does not add the 10 that an XFER with a map does.
  EXPECT_EQ(appl_->maxCommArea, 300u);
  EXPECT_EQ(invoked(), (std::vector<std::string>{"PROGB"}));
  EXPECT_FALSE(appl_->hasStaticCall);
  analyse(*parsed<Tvl_DxfrStatement>("DXFR QYWAPP;"));
  EXPECT_TRUE(appl_->usesQYWAPP);
  EXPECT_EQ(invoked().size(), 1u);

  // The name is a pattern: STAT* covers STATPGM. PROGB was analysed without it and left the static
  // call flag off.
  YrbCallLinkNode link{"STAT*", nullptr, 5, 0, 0, nullptr, nullptr, nullptr, 0, 0};
  control_.callLinks = &link;
  // The analysis reads the tables built from the control data, so they are rebuilt after the link
  // is set.
  buildControlTables(control_);
  analyse(*parsed<Tvl_DxfrStatement>("DXFR STATPGM;"));
  EXPECT_TRUE(appl_->hasStaticCall);
  // The link is a local of this test and the pointer must not outlast it.
  control_.callLinks = nullptr;
}

// The fourth character of such a name gives way to the character of the target system. DXFR does
// this on 1 and 3, XFER on 1 but not on 2 or 3, and NONTVL keeps the name as written.
TEST_F(Transfer, RuntimeProgramNamesFollowTheTarget) {
  taskSet.isNLSEnabled = 1;
  struct Case {
    int target;
    const char* text;
    const char* name;
  } cases[] = {
      {1, "DXFR UQKYABC;", "UQK\x01" "ABC"},
      {3, "DXFR UQKYABC;", "UQK\x03" "ABC"},   // DXFR on every target
      {3, "DXFR UQKYABC (NONTVL;", "UQKYABC"},  // NONTVL keeps the name
      {1, "XFER UQKYABC;", "UQK\x01" "ABC"},
      {3, "XFER UQKYABC;", "UQKYABC"},           // not on the monitor targets
      {2, "XFER UQKYABC;", "UQKYABC"},           // nor on 2
      {1, "XFER UQKYABC (NONTVL;", "UQKYABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    control_.targSys = c.target;
    std::string expected = c.name;
    // The control character in the table only marks the place and is replaced by the target's real
    // character. The literals are split after it because the letters ABC would otherwise be read
    // as part of the hex escape.
    if (expected.size() == 7 && expected[3] < ' ') expected[3] = enumToChar(static_cast<Enum_System>(c.target));
    // The two statements keep the name in different members, so each branch builds its own type.
    // Phase 1 is enough to settle the name.
    if (std::string(c.text).starts_with("DXFR")) {
      auto s = parsed<Tvl_DxfrStatement>(c.text);
      s->analyzePhase1(*appl_, none_, nullptr);
      EXPECT_EQ(s->programName.str(), expected);
    } else {
      auto s = parsed<Tvl_XferStatement>(c.text);
      s->analyzePhase1(*appl_, none_, nullptr);
      EXPECT_EQ(s->targetName.str(), expected);
    }
  }
  taskSet.isNLSEnabled = 0;
}

// ---- DXFR generation ---------------------------------------------------------------------

TEST_F(Transfer, DxfrLines) {
  // Without a record the pointer and length are still written, so that no values of an earlier
  // transfer remain in the request.
  const Lines reset = {at(12, "SET QYWRTS-DXFR-XFER-REC-PTR TO NULL"), at(12, "MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN")};
  const Lines tail = {at(12, "SET QYWRTS-DXFR TO TRUE"), at(12, "SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE"),
                      at(12, "GO TO QYWTERMINATE")};
  // QYWAPP is moved as a data item, without quotes; PROGB in the next check is a literal.
  EXPECT_EQ(lines<Tvl_DxfrStatement>("DXFR QYWAPP;"),
            join({{at(12, "MOVE QYWAPP TO QYWRTS-DXFR-APPLID")}, reset, id(), tail}));
  EXPECT_EQ(lines<Tvl_DxfrStatement>("DXFR PROGB;"),
            join({{at(12, "MOVE \"PROGB\" TO QYWRTS-DXFR-APPLID")}, reset, id(), tail}));
  // A NONTVL target never asks for the operating-system check.
  YrbDxfrLinkNode six{"APP1", 6, "PROGB", nullptr};
  // A link from APP1 to PROGB with linkage 6. The tables have to be built again each time the link
  // changes.
  control_.dxfrLinks = &six;
  buildControlTables(control_);
  const Lines nonTvl = lines<Tvl_DxfrStatement>("DXFR PROGB (NONTVL;");
  // The choice of target kind stands just before the closing GO TO, so the last two lines are
  // enough.
  EXPECT_EQ(Lines(nonTvl.end() - 2, nonTvl.end()),
            (Lines{at(12, "SET QYWRTS-XFER-DXFR-TO-NON-TVL TO TRUE"), at(12, "GO TO QYWTERMINATE")}));
  const Lines checked = lines<Tvl_DxfrStatement>("DXFR PROGB;");
  // The same link without NONTVL: the check at run time takes the place of the fixed SET.
  EXPECT_EQ(checked[checked.size() - 2], at(12, "PERFORM QYWCHECK-FOR-OS-XCTL"));
  // Target 2 ignores the link and writes the plain SET.
  control_.targSys = 2;
  const Lines zor = lines<Tvl_DxfrStatement>("DXFR PROGB;");
  EXPECT_EQ(zor[zor.size() - 2], at(12, "SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE"));
  // With transfers to other programs by default, linkages 2 and 5 ask for it.
  control_.targSys = 3;
  // The link with 6 is still in force, and under this default it gives the fixed NON-TVL line; the
  // link with 5 below brings the check back.
  control_.dxfrDefaultNonTvl = 1;
  const Lines otherDefault = lines<Tvl_DxfrStatement>("DXFR PROGB;");
  EXPECT_EQ(otherDefault[otherDefault.size() - 2], at(12, "SET QYWRTS-XFER-DXFR-TO-NON-TVL TO TRUE"));
  YrbDxfrLinkNode five{"APP1", 5, "PROGB", nullptr};
  control_.dxfrLinks = &five;
  buildControlTables(control_);
  const Lines five5 = lines<Tvl_DxfrStatement>("DXFR PROGB;");
  EXPECT_EQ(five5[five5.size() - 2], at(12, "PERFORM QYWCHECK-FOR-OS-XCTL"));
  control_.dxfrLinks = nullptr;
  control_.dxfrDefaultNonTvl = 0;
  // Web transactions clear their output buffer first.
  appl_->appType = 4;
  const Lines web = lines<Tvl_DxfrStatement>("DXFR PROGB;");
  // The clearing takes the second place from the end, directly before the GO TO.
  EXPECT_EQ(Lines(web.end() - 2, web.end()),
            (Lines{at(12, "PERFORM QYW-CLEAR-WEB-OUTPUT-BUFFER"), at(12, "GO TO QYWTERMINATE")}));
}

TEST_F(Transfer, RecordAddressByTarget) {
  // A working-storage record of the program: on target 11 its group holds
  // the length field the DXFR passes.
  Tvl_Record* r = record("REC1", 20);
  r->recordType = 3;
  r->isInProgram = 1;
  const Lines length = {at(12, "MOVE LENGTH OF REC1"), at(14, "TO QYWRTS-DXFR-XFER-REC-LEN")};
  // Drops the MOVE of the target in front and the five lines at the end, two of id() and three of
  // the closing part, which leaves the address and length lines.
  const auto middle = [](const Lines& l) { return Lines(l.begin() + 1, l.end() - 5); };
  control_.targSys = 11;
  // Set together with opmValue so that the value given here is the one used.
  taskSet.opmComputed = 1;
  taskSet.opmValue = 1;
  EXPECT_EQ(middle(lines<Tvl_DxfrStatement>("DXFR PROGB REC1;")),
            join({{at(12, "CALL \"UQKASADR\" USING"), at(28, "QYWWS-REC1-DATA-LL"), at(28, "QYWRTS-DXFR-XFER-REC-PTR")},
                  length}));
  // With 0 the address is taken by a SET; with 1 it was fetched through a CALL.
  taskSet.opmValue = 0;
  EXPECT_EQ(middle(lines<Tvl_DxfrStatement>("DXFR PROGB REC1;")),
            join({{at(12, "SET QYWRTS-DXFR-XFER-REC-PTR TO"), at(14, "ADDRESS OF QYWWS-REC1-DATA-LL")}, length}));
  // Target 3 uses the CALL even though opmValue is 0, and passes the record itself instead of the
  // length field of its group.
  control_.targSys = 3;
  EXPECT_EQ(middle(lines<Tvl_DxfrStatement>("DXFR PROGB REC1;")),
            join({{at(12, "CALL \"UQKASADR\" USING"), at(28, "REC1"), at(28, "QYWRTS-DXFR-XFER-REC-PTR")}, length}));
}

// ---- XFER generation ---------------------------------------------------------------------

TEST_F(Transfer, XferWithoutRecordOrMap) {
  // An XFER writes the process and line first, where a DXFR starts with its target. Without a map
  // the map pointer and both group names are cleared as well.
  EXPECT_EQ(lines<Tvl_XferStatement>("XFER QYWAPP;"),
            join({id(),
                  {at(12, "MOVE QYWAPP TO QYWRTS-TGT-TRANSACTION"), at(12, "SET QYWRTS-DXFR-XFER-REC-PTR TO NULL"),
                   at(12, "MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN"), at(12, "SET QYWRTS-XFER TO TRUE"),
                   at(12, "SET QYWRTS-XFER-MAP-PTR TO NULL"), at(12, "MOVE SPACES TO QYWRTS-MAP-GROUP"),
                   at(12, "MOVE SPACES TO QYWRTS-HELP-MAP-GROUP"), at(12, "GO TO QYWTERMINATE")}}));
}

TEST_F(Transfer, XferWithAMap) {
  map("MAP1");
  // The part that all variants share: two id lines, the target, a null record and the map's name.
  const Lines start = join({id(),
                            {at(12, "MOVE \"PROGB\" TO QYWRTS-TGT-TRANSACTION"),
                             at(12, "SET QYWRTS-DXFR-XFER-REC-PTR TO NULL"), at(12, "MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN"),
                             at(12, "SET QYWRTS-XFER-WITH-MAP TO TRUE"), at(12, "MOVE \"MAP1\" TO QYWAPP-XFER-MAP")}});
  // Formats the map through the service program and stops the transfer if that asks for
  // termination. The expected lines for target 11 leave it out.
  const Lines format = {at(12, "SET QYWSEGM-SEGMENTED TO TRUE"), at(12, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID"),
                        at(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(42, "QYWMSR-REQUEST-BLOCK"),
                        at(42, "QYWMP-MAP1"), at(12, "IF QYWRTS-TERMINATE"), at(14, "GO TO QYWTERMINATE"),
                        at(12, "END-IF")};
  const Lines groups = {at(12, "MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP"),
                        at(12, "MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP")};
  const Lines address = {at(12, "CALL \"UQKASADR\" USING"), at(28, "QYWMP-MAP1"), at(28, "QYWRTS-XFER-MAP-PTR")};
  const Lines end = {at(12, "GO TO QYWTERMINATE")};
  // Target 11: no formatting, no map groups; the address by OPM.
  control_.targSys = 11;
  taskSet.opmComputed = 1;
  taskSet.opmValue = 0;
  EXPECT_EQ(lines<Tvl_XferStatement>("XFER PROGB , MAP1;"),
            join({start,
                  {at(12, "SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE"),
                   at(12, "SET QYWRTS-XFER-MAP-PTR TO ADDRESS OF QYWMP-MAP1")},
                  end}));
  taskSet.opmValue = 1;
  EXPECT_EQ(lines<Tvl_XferStatement>("XFER PROGB , MAP1;"),
            join({start, {at(12, "SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE")}, address, end}));
  // An external target on 3: null pointer, no save-storage.
  control_.targSys = 3;
  // No address is passed to an external program here, so the null pointer takes the place of the
  // CALL.
  EXPECT_EQ(lines<Tvl_XferStatement>("XFER PROGB , MAP1 (NONTVL;"),
            join({start, format,
                  {at(12, "SET QYWRTS-XFER-DXFR-TO-NON-TVL TO TRUE"), at(12, "SET QYWRTS-XFER-MAP-PTR TO NULL")},
                  groups, end}));
  // A blank literal target moves spaces.
  const Lines blank = lines<Tvl_XferStatement>("XFER ' ' , MAP1;");
  // Index 2 is the first line after the two of id().
  EXPECT_EQ(blank[2], at(12, "MOVE SPACES TO QYWRTS-TGT-TRANSACTION"));
  // A generated target on 3 saves storage.
  EXPECT_EQ(lines<Tvl_XferStatement>("XFER PROGB , MAP1;"),
            join({start, format, {at(12, "SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE")}, address, groups,
                  {at(12, "MOVE QYWMAP-NAME OF QYWMP-MAP1"), at(14, "TO QYWCTL-OUTBOUND-MAP"),
                   at(12, "PERFORM QYWSAVE-STORAGE"), ""},
                  end}));
  // An external target on 1 still passes the map's address.
  control_.targSys = 1;
  // Compared with target 3, the address replaces the null pointer; the storage is not saved, as
  // the program is external.
  EXPECT_EQ(lines<Tvl_XferStatement>("XFER PROGB , MAP1 (NONTVL;"),
            join({start, format, {at(12, "SET QYWRTS-XFER-DXFR-TO-NON-TVL TO TRUE")}, address, groups, end}));
}

TEST_F(Transfer, WebTransfers) {
  appl_->appType = 4;
  control_.targSys = 4;
  record("UIR1", 10);
  record("WS1", 10);
  // The expected request is cut into parts because a working-storage record adds lines between
  // them: its length before the CALL, two parameters after it and a flag after the test. The outer
  // IF skips the whole request when the program name is blank.
  const Lines save = {at(12, "IF QYWWNQ-GWS-OUT-PROG-NAME NOT = SPACES"),
                      at(14, "MOVE QYWRTS-SSM-SAVE-WS-SEP-LEN TO QYWRTS-SSM-SVCS-NUM"),
                      at(14, "MOVE LENGTH OF UIR1 TO QYWCTL-UIR-LENGTH")};
  const Lines call = {at(14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(36, "QYWRTS-SSM-REQUEST-BLOCK"),
                      at(36, "QYWCTL-UIR-LENGTH"), at(36, "UIR1")};
  const Lines test = {at(14, "IF QYWRTS-TERMINATE"), at(16, "GO TO QYWTERMINATE"), at(14, "END-IF"),
                      at(14, "SET QYWRTS-XFER-WITH-MAP TO TRUE"), at(14, "SET QYWRTS-XFER-MAP-SAVED TO TRUE")};
  const Lines end = {at(12, "END-IF"), at(12, "SET QYWRTS-XFER-WITH-MAP TO TRUE"), at(12, "GO TO QYWTERMINATE")};
  // A blank target: SPACES to both names.
  EXPECT_EQ(lines<Tvl_XferStatement>("XFER ' ' , UIR1;"),
            join({id(),
                  {at(12, "PERFORM QYW-MARSHALL-OUT-UIR1"), at(12, "MOVE SPACES TO QYWWNQ-GWS-OUT-PROG-NAME"),
                   at(12, "MOVE SPACES TO QYWRTS-SSM-APPL-NAME")},
                  save, call, test, end}));
  // With a working-storage record its length and the record join the request.
  EXPECT_EQ(lines<Tvl_XferStatement>("XFER PROGB WS1, UIR1;"),
            join({id(),
                  {at(12, "PERFORM QYW-MARSHALL-OUT-UIR1"), at(12, "MOVE \"PROGB\" TO QYWWNQ-GWS-OUT-PROG-NAME"),
                   at(12, "MOVE \"PROGB\" TO QYWRTS-SSM-APPL-NAME")},
                  save, {at(14, "MOVE LENGTH OF WS1 TO QYWCTL-WSR-LENGTH")}, call,
                  {at(36, "QYWCTL-WSR-LENGTH"), at(36, "WS1")}, test, {at(14, "SET QYWRTS-WSR-SAVED TO TRUE")}, end}));
  // On the monitor targets only the gateway's name is set.
  control_.targSys = 3;
  // The two id lines and the PERFORM come first, so index 3 is the gateway's name. The saving
  // follows at once in index 4, which shows that the second MOVE is gone.
  const Lines monitor = lines<Tvl_XferStatement>("XFER QYWAPP , UIR1;");
  EXPECT_EQ(monitor[3], at(12, "MOVE QYWAPP TO QYWWNQ-GWS-OUT-PROG-NAME"));
  EXPECT_EQ(monitor[4], save[0]);
}

}  // namespace

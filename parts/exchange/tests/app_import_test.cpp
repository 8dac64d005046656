// Application members through the whole import: texts made by code, imported
// with CmnEsfParseString, the stored members read back from their flat forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "import_forms.h"
#include "esf_actions.h"

using namespace export_test;

namespace {

// A stored application decoded from its flat form.
struct App {
  // Null until the conversion has made a record, so that the destructor frees only what exists.
  void* expanded = nullptr;
  // The flat copy is freed as soon as the conversion returns, so the expanded record must not
  // depend on it. A constructor cannot use the ASSERT macros, which return from the function,
  // hence EXPECT.
  explicit App(const std::string& body) {
    void* flat = CmnMalloc(static_cast<uint32_t>(body.size()));
    std::memcpy(flat, body.data(), body.size());
    EXPECT_EQ(CmnGetExpandedMemberFromOffsets(&expanded, kMemberApp, flat), 0u);
    CmnFree(flat);
  }
  ~App() {
    if (expanded != nullptr) CmnFreeExpandedMemberFromOffsets(expanded, kMemberApp);
  }
  // A copy would free the same expanded record twice.
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  const ExpandedApp* operator->() const { return static_cast<const ExpandedApp*>(expanded); }
};

// What the application part holds when its end begins, before the end checks.
struct Snapshot {
  // Stays false when the application's end was not reached or had no head record. Tests check it
  // before they trust the other fields, which would otherwise show plain defaults. The records are
  // copied whole, but the links inside them lead into the import's own storage, so only their
  // plain fields are for reading.
  bool taken = false;
  ExpandedApp head{};
  std::string partName;
  bool hasOpts = false;
  AppGenOpts opts{};
  std::vector<AppGenTable> tables;
  std::vector<esf::GenFileImport> files;
  std::vector<AppTabRec> uses;
  std::vector<AppCallParm> parms;
};
Snapshot snapshot;
// The action body that takeSnapshot displaces. An action body receives only the frame, so this
// pointer and the snapshot have to be globals.
EsfActionBody builtinPartEnd = nullptr;

// Copies a chain into a vector in chain order; an empty link adds nothing. T must match the
// records the chain really holds, since the cast checks nothing.
template <typename T, typename L>
void collect(std::vector<T>& out, L link) {
  for (auto* r = link.get(); r != nullptr; r = r->next.get()) out.push_back(*reinterpret_cast<const T*>(r));
}

// Runs in place of the built-in application end and calls it last, because the end checks may
// change what was built: with TYPE=MAIN they drop the call parameters. For a text with two
// applications it runs twice; head then shows the second one, while the vectors hold the entries
// of both.
void takeSnapshot(EsfActionFrame& f) {
  auto* head = static_cast<ExpandedApp*>(contextState(f.env)->memberRecords[0]);
  if (head != nullptr) {
    snapshot.taken = true;
    snapshot.head = *head;
    snapshot.partName.assign(f.env->status->partName, 32);
    if (const AppGenOpts* o = head->genOpts.get()) {
      snapshot.hasOpts = true;
      snapshot.opts = *o;
    }
    collect(snapshot.tables, head->genTables);
    // Not done with collect's plain form, because the elements are wider than their link type
    // says: the import keeps extra bytes behind each stored AppGenFile, and these hold the
    // file-type set.
    for (const AppGenFile* r = head->files.get(); r != nullptr; r = r->next.get())
      snapshot.files.push_back(*reinterpret_cast<const esf::GenFileImport*>(r));
    collect(snapshot.uses, head->tabRecs);
    collect(snapshot.parms, head->callParms);
  }
  // Called even when there was no head, so that the import goes on as it would without the
  // snapshot.
  builtinPartEnd(f);
}

class AppImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    // The built-in body has to be fetched before it is replaced. In the other order takeSnapshot
    // would find itself here and call itself without end.
    builtinPartEnd = EsfActionBodyOf(kApplicationEnd);
    EsfSetActionBody(kApplicationEnd, takeSnapshot);
  }
  void TearDown() override {
    EsfSetActionBody(kApplicationEnd, nullptr);
    CmnTerminate();
  }
  static constexpr uint16_t kApplicationEnd = 8;
  Imported run(const std::string& text) {
    // Cleared before each import, so a text that never reaches its application end cannot pass on
    // the values of the one before.
    snapshot = Snapshot{};
    return import(text);
  }
  // What the actions build, before any part check.
  ActionsOnly actionsOnly;
};

std::string appl(const std::string& keywords, const std::string& body = "") {
  return ":APPL NAME=A1 " + keywords + ".\n" + body + ":EAPPL.\n";
}

// ----- the application statement and its value words ---------------------------

TEST_F(AppImportTest, ApplicationStatement) {
  struct Case {
    const char* what;
    std::string text;
    // An expected message is its number, a blank and its inserts parted by '|'. Blanks inside an
    // insert count, because some inserts are padded to their field's width.
    std::vector<std::string> messages;
    bool stored;
    std::string name;  // the part name's first 8 characters
  } const cases[] = {
      {"7-character name", ":APPL NAME=ABCDEFG.\n:EAPPL.\n", {}, true, "ABCDEFG "},
      {"8-character name keeps 7", ":APPL NAME=ABCDEFGH.\n:EAPPL.\n", {"1300 NAME"}, false, "ABCDEFG "},
      {"two national characters, one 1309", ":APPL NAME=A#B@.\n:EAPPL.\n", {"1309 NAME"}, false, "A#B@    "},
      {"MSGFILE and MSGTABLE", appl("MSGFILE=MSG1 MSGTABLE=MSG2"), {"1291 :APPL"}, false, "A1      "},
      {"under :PROGRAM", ":PROGRAM NAME=A1 MSGFILE=MSG1 MSGTABLE=MSG2.\n:EPROGRAM.\n", {"1291 :PROGRAM"}, false,
       "A1      "},
      {"BYPKEY six values", appl("BYPKEY=1 2 3 4 5 6"), {"1247 BYPKEY"}, false, "A1      "},
      {"BYPKEY twice the same", appl("BYPKEY=3 3"), {"1294 3  |BYPKEY"}, false, "A1      "},
      {"BYPKEY out of range", appl("BYPKEY=3 30 5"), {"1304 BYPKEY"}, false, "A1      "},
      {"HELPKEY 0", appl("HELPKEY=0"), {"1304 HELPKEY"}, false, "A1      "},
      {"EITHER in :APPL is a syntax error", appl("EXECMODE=EITHER"), {"1"}, false, "A1      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(c.text);
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    // A part with an error is not stored, so one header or none tells whether the message was an
    // error or a warning.
    EXPECT_EQ(in.headers.size(), c.stored ? 1u : 0u);
    // Nothing is expected of the snapshot after a syntax error, so this case ends with its
    // message.
    if (c.what == std::string("EITHER in :APPL is a syntax error")) continue;
    ASSERT_TRUE(snapshot.taken);
    EXPECT_EQ(snapshot.partName.substr(0, 8), c.name);
  }
  // The MSGTABLE value wins the shared field; MSGTABLE alone leaves nothing
  // behind for the next part.
  run(appl("MSGFILE=MSG1 MSGTABLE=MSG2"));
  EXPECT_STREQ(snapshot.head.msgTable, "MSG2");
  // If the first application left its MSGTABLE behind, the MSGFILE of the second would bring 1291.
  Imported in = run(appl("MSGTABLE=MSG2") + appl("MSGFILE=MSG3"));
  EXPECT_TRUE(in.messages.empty()) << in.messages[0];
  EXPECT_EQ(in.headers.size(), 2u);
  run(appl("BYPKEY=3 5"));
  EXPECT_EQ(std::vector<uint8_t>(snapshot.head.bypassKeys, snapshot.head.bypassKeys + 5),
            (std::vector<uint8_t>{3, 5, 0, 0, 0}));
  run(appl("BYPKEY=1 2 3 4 5 6"));
  // Six values are one more than the five places, and the whole list is dropped, not just the
  // sixth.
  EXPECT_EQ(snapshot.head.bypassKeys[0], 0);
  // The list is cut at the bad value: 3 is kept, 30 is refused, and the 5 after it is not stored
  // although it would be valid alone.
  run(appl("BYPKEY=3 30 5"));
  EXPECT_EQ(std::vector<uint8_t>(snapshot.head.bypassKeys, snapshot.head.bypassKeys + 5),
            (std::vector<uint8_t>{3, 0, 0, 0, 0}));
}

TEST_F(AppImportTest, StoredHeadFields) {
  // 18 characters are far more than the other names here have; the value must come back uncut.
  const std::string ui(18, 'U');
  Imported in = run(appl("TYPE=CALLBATCH WORKSTOR=WS1 MAPGROUP=MG1 HELPGRP=HG1\n HELPKEY=24 PSB=PSB1 FIRSTMAP=FM1"
                         "\n PFEQUATE=Y IMPLICIT=Y IMPLICIT=N BYPKEY=3 5\n FIRSTUI=" + ui));
  ASSERT_TRUE(sameMessages(in.messages, {"1293 IMPLICIT"}));
  EXPECT_EQ(snapshot.head.type, 3);
  EXPECT_STREQ(snapshot.head.workStor, "WS1");
  EXPECT_STREQ(snapshot.head.mapGroup, "MG1");
  EXPECT_STREQ(snapshot.head.helpGroup, "HG1");
  EXPECT_EQ(snapshot.head.helpKey, 24);
  EXPECT_STREQ(snapshot.head.psb, "PSB1");
  EXPECT_STREQ(snapshot.head.firstMap, "FM1");
  // PFEQUATE=Y alone gives 1, as the second import shows. The same 1 here means that IMPLICIT=Y
  // leaves no bit behind once N has followed it.
  EXPECT_EQ(snapshot.head.flags, 0x01);
  EXPECT_EQ(std::string(snapshot.head.firstUi), ui);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&snapshot.head)[128], 0);

  in = run(appl("TYPE=WEBMAIN PFEQUATE=Y"));
  ASSERT_EQ(in.headers.size(), 1u);
  // Read from the stored flat form and not from the snapshot, so the end checks and the conversion
  // to offsets are covered too.
  App a(in.bodies[0]);
  EXPECT_EQ(a->type, 4);
  EXPECT_EQ(a->flags, 1);
  EXPECT_EQ(a->firstUi[0], 0);
}

TEST_F(AppImportTest, ExecutionModes) {
  // Two rules meet here. A mode given twice inside :APPL is 1293. A mode in :GENOPTS after one in
  // :APPL is 1012, and the one from :APPL stays: SINGLESEG keeps its 3 against both EITHER and
  // SEGMENTED. Without a mode in :APPL the :GENOPTS value is taken.
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> messages;
    uint8_t mode;
  } const cases[] = {
      {"SINGLESEG in :APPL wins over EITHER in :GENOPTS", appl("EXECMODE=SINGLESEG", ":GENOPTS EXECMODE=EITHER.\n"),
       {"1012"}, 3},
      {"only :GENOPTS", appl("", ":GENOPTS EXECMODE=EITHER.\n"), {}, 2},
      {"SEGMENTED then NONSEGMENTED in :APPL", appl("EXECMODE=SEGMENTED EXECMODE=NONSEGMENTED"),
       {"1293 EXECMODE"}, 1},
      {"SEGMENTED in :GENOPTS after SINGLESEG", appl("EXECMODE=SINGLESEG", ":GENOPTS EXECMODE=SEGMENTED.\n"),
       {"1012"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(c.text);
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_TRUE(snapshot.taken);
    EXPECT_EQ(snapshot.head.execMode, c.mode);
  }
  // The warning leaves the part to be stored.
  Imported in = run(appl("EXECMODE=SINGLESEG", ":GENOPTS EXECMODE=EITHER.\n"));
  EXPECT_EQ(in.stored, std::vector<char>{'1'});
}

// ----- table uses and call parameters ----------------------------------------------

TEST_F(AppImportTest, TableUsesAndCallParameters) {
  // TYPE=CALLBATCH is needed for the call parameters, which a main application would lose at its
  // end with 1007. The type numbers of the two lists are separate: RECORD is 0 for a table use and
  // 1 for a call parameter. QYWDLPSB is accepted although other names beginning with QYW, such as
  // QYWX below, bring 1309.
  Imported in = run(appl("TYPE=CALLBATCH", ":TABREC NAME=T1 TYPE=TABLE.\n:TABREC NAME=R1 TYPE=RECORD.\n"
                                           ":CALLPARM NAME=QYWDLPSB TYPE=RECORD.\n:CALLPARM NAME=I1 TYPE=ITEM.\n"
                                           ":CALLPARM NAME=M1 TYPE=MAP.\n"));
  ASSERT_TRUE(sameMessages(in.messages, {}));
  ASSERT_EQ(snapshot.uses.size(), 2u);
  EXPECT_EQ(snapshot.uses[0].type, 1);
  EXPECT_STREQ(snapshot.uses[0].name, "T1");
  EXPECT_EQ(snapshot.uses[1].type, 0);
  ASSERT_EQ(snapshot.parms.size(), 3u);
  EXPECT_STREQ(snapshot.parms[0].name, "QYWDLPSB");
  EXPECT_EQ(snapshot.parms[0].type, 1);
  EXPECT_EQ(snapshot.parms[1].type, 3);
  EXPECT_EQ(snapshot.parms[2].type, 2);
  in = run(appl("TYPE=CALLBATCH", ":CALLPARM NAME=QYWX TYPE=ITEM.\n"));
  EXPECT_TRUE(sameMessages(in.messages, {"1309 NAME"}));
  // 31 call parameters: one 1008, all chained.
  std::string parms;
  // One entry to a line, so that the line of the message tells which entry caused it.
  for (int i = 0; i < 31; ++i) parms += ":CALLPARM NAME=P" + std::to_string(i) + " TYPE=ITEM.\n";
  in = run(appl("TYPE=CALLBATCH", parms));
  EXPECT_TRUE(sameMessages(in.messages, {"1008"}));
  // Counted in the snapshot: the entry over the limit is reported, but it is still chained like
  // the others.
  EXPECT_EQ(snapshot.parms.size(), 31u);
  // At the 31st entry's line (the text's first line is the file header).
  ASSERT_EQ(in.lines.size(), 1u);
  EXPECT_EQ(in.lines[0], 2u + 31u);
}

// ----- generation options -----------------------------------------------------------

TEST_F(AppImportTest, GenerationOptions) {
  // A bare :GENOPTS shows the defaults: 55 lines and flags 0x18. The cases below all start from
  // these, each in a new import.
  Imported in = run(appl("", ":GENOPTS.\n"));
  ASSERT_TRUE(snapshot.hasOpts);
  // The unary plus hands the check a value; the macro would otherwise bind a reference to the
  // record's field.
  EXPECT_EQ(+snapshot.opts.lines, 55);
  EXPECT_EQ(snapshot.opts.flags, 0x18);
  EXPECT_EQ(in.stored, std::vector<char>{'1'});
  struct Case {
    const char* what;
    std::string keywords;
    std::vector<std::string> messages;
    uint16_t lines;
    // The expected flags follow from the default 0x18. PRINT=Y adds 0x01 to give 0x19, and
    // GENGRP1=N takes away 0x08 to give 0x11. The four options set to Y in the third case add
    // 0x27, which makes 0x3F.
    uint8_t flags;
  } const cases[] = {
      {"PRINT then FOLD", "PRINT=Y FOLD=N", {}, 55, 0x19},
      {"then GENGRP1=N", "PRINT=Y FOLD=N GENGRP1=N", {}, 55, 0x11},
      {"every bit", "PRINT=Y FOLD=Y VALIDSQL=Y VALIDLOC=Y", {}, 55, 0x3F},
      {"LINES 20", "LINES=20", {}, 20, 0x18},
      {"LINES 999", "LINES=999", {}, 999, 0x18},
      {"LINES 19", "LINES=19", {"1304 LINES"}, 55, 0x18},
      {"LINES 1000", "LINES=1000", {"1304 LINES"}, 55, 0x18},
      {"ignored clauses", "RQ5MOD=M1 RQ5GEN=N SQLMOD=M2 SQLGEN=N\n ANSIMOD=M3 ANSIGEN=N SQLBLOCK=Y CLIST=Y\n"
                          " SQLID='X' DDSGEN=Y", {}, 55, 0x18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    in = run(appl("", ":GENOPTS " + c.keywords + ".\n"));
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_TRUE(snapshot.hasOpts);
    // LINES is valid from 20 to 999. A value just outside, 19 or 1000, is reported and leaves the
    // default 55.
    EXPECT_EQ(+snapshot.opts.lines, c.lines);
    EXPECT_EQ(snapshot.opts.flags, c.flags);
    // Both names stay empty in every case, so a clause that is read and ignored must not spill
    // into them.
    EXPECT_STREQ(snapshot.opts.jobName, "");
    EXPECT_STREQ(snapshot.opts.segTran, "");
  }
}

TEST_F(AppImportTest, GenerationOptionNames) {
  // A value that brings a message is not always lost. An overlong JOBNAME is cut to 8 characters,
  // and the refused MAPGRP1, MAPGRP2 and LINKAGE values are stored as given or folded. A refused
  // SEGTRAN, however, leaves its field empty, even for XSPS, which has the right length. The QYW
  // beginning is refused for a map group but not for a job name.
  struct Case {
    const char* what;
    std::string keywords;
    std::vector<std::string> messages;
    std::string jobName, group1, group2, segTran, linkage;
  } const cases[] = {
      {"9-character JOBNAME", "JOBNAME=ABCDEFGHI", {"1300 JOBNAME", "1309 JOBNAME"}, "ABCDEFGH", "", "", "", ""},
      {"QYW JOBNAME", "JOBNAME=QYWJOB", {}, "QYWJOB", "", "", "", ""},
      {"QYW MAPGRP1", "MAPGRP1=QYWABC", {"1309 MAPGRP1"}, "", "QYWABC", "", "", ""},
      {"national character in MAPGRP2", "MAPGRP2=AB#CDE", {"1311 AB#CDE"}, "", "", "AB#CDE", "", ""},
      {"SEGTRAN of 5", "SEGTRAN='ABCDE'", {"1017"}, "", "", "", "", ""},
      {"SEGTRAN XSPS", "SEGTRAN='XSPS'", {"1017"}, "", "", "", "", ""},
      {"SEGTRAN of 4", "SEGTRAN='ABCD'", {}, "", "", "", "ABCD", ""},
      {"LINKAGE folded", "LINKAGE='a.b'", {}, "", "", "", "", "A.B"},
      {"LINKAGE beginning with a period", "LINKAGE='.ab'", {"1315"}, "", "", "", "", ".AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(appl("", ":GENOPTS " + c.keywords + ".\n"));
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_TRUE(snapshot.hasOpts);
    EXPECT_EQ(std::string(snapshot.opts.jobName), c.jobName);
    EXPECT_EQ(std::string(snapshot.opts.mapGroup1), c.group1);
    EXPECT_EQ(std::string(snapshot.opts.mapGroup2), c.group2);
    EXPECT_EQ(std::string(snapshot.opts.segTran), c.segTran);
    EXPECT_EQ(std::string(snapshot.opts.linkage), c.linkage);
  }
}

// ----- generated tables and the target system ------------------------------------

TEST_F(AppImportTest, GeneratedTables) {
  Imported in = run(appl("", ":GENTABLE NAME=ABCDEFG.\n:GENTABLE NAME=T2 TABLEGEN=N.\n"
                             ":GENTABLE NAME=T3 TABLEGEN=N KEEP=N.\n"));
  ASSERT_TRUE(sameMessages(in.messages, {}));
  ASSERT_TRUE(snapshot.hasOpts);  // made by the first :GENTABLE
  EXPECT_EQ(+snapshot.opts.lines, 55);
  ASSERT_EQ(snapshot.tables.size(), 3u);
  // Compared with its length so that the ending zero counts: 7 characters and the zero fill the 8
  // bytes.
  EXPECT_EQ(std::string(snapshot.tables[0].name, 8), std::string("ABCDEFG\0", 8));
  // Both options are on by default, giving 3. TABLEGEN=N takes away 1 and KEEP=N takes away 2, so
  // the three entries show 3, 2 and 0.
  EXPECT_EQ(snapshot.tables[0].flags, 3);
  EXPECT_EQ(snapshot.tables[1].flags, 2);
  EXPECT_EQ(snapshot.tables[2].flags, 0);
  struct Case {
    const char* what;
    std::string body;
    // A name with both faults, national characters and a final 0, still brings only one 1309.
    std::vector<std::string> messages;
  } const cases[] = {
      {"name ending in 0", ":GENTABLE NAME=ABC0.\n", {"1309 NAME    "}},
      {"national characters and a final 0", ":GENTABLE NAME=A#B@0.\n", {"1309 NAME    "}},
      {"no name", ":GENTABLE.\n", {"1289 NAME|:GENTABLE"}},
      {"8 characters", ":GENTABLE NAME=ABCDEFGH.\n", {"1300 NAME"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    in = run(appl("", c.body));
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    EXPECT_TRUE(in.headers.empty());
    // The entry is chained even when its name is missing or refused; the error stops the storing
    // of the part, not the building of it.
    ASSERT_EQ(snapshot.tables.size(), 1u);
  }
  // 1289 is reported at the tag's line (the header record is line 1).
  in = run(appl("", "\n:GENTABLE\n.\n"));
  ASSERT_EQ(in.lines.size(), 1u);
  EXPECT_EQ(in.lines[0], 4u);
}

TEST_F(AppImportTest, TargetSystem) {
  // An older word is reported with 1290 and its present form, and gets the code of that form:
  // TOVA/OS ends as 5, the same as KROTOVA. A missing SYSTEM leaves code 0.
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> messages;
    uint8_t code;
  } const cases[] = {
      {"KROTOVA", ":TARGSYS SYSTEM=KROTOVA.\n", {}, 5},
      {"TOVA/OS", ":TARGSYS SYSTEM=TOVA/OS.\n", {"1290 TOVA/OS|KROTOVA"}, 5},
      {"TOVA/DOS", ":TARGSYS SYSTEM=TOVA/DOS.\n", {"1290 TOVA/DOS|YULTOVA"}, 7},
      {"ZOR/VS", ":TARGSYS SYSTEM=ZOR/VS.\n", {"1290 ZOR/VS|ZORVS"}, 2},
      {"KS/700", ":TARGSYS SYSTEM=KS/700.\n", {}, 12},
      {"ANY", ":TARGSYS SYSTEM=ANY.\n", {}, 100},
      {"VRLM", ":TARGSYS SYSTEM=VRLM.\n", {}, 102},
      {"YEBTOVA", ":TARGSYS SYSTEM=YEBTOVA.\n", {}, 13},
      {"no SYSTEM", ":TARGSYS.\n", {"1289 SYSTEM|:TARGSYS "}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(appl("", c.body));
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_TRUE(snapshot.taken);
    EXPECT_EQ(snapshot.head.targetSystem, c.code);
  }
  // The older words only warn: the part is stored.
  Imported in = run(appl("", ":TARGSYS SYSTEM=TOVA/OS.\n"));
  EXPECT_EQ(in.stored, std::vector<char>{'1'});
}

// ----- generated files ---------------------------------------------------------------

TEST_F(AppImportTest, GeneratedFiles) {
  struct Case {
    const char* what;
    std::string keywords;
    std::vector<std::string> messages;
    // Each file type has one bit: the eleven words of the longest case fill the 7 bits of 0xBF and
    // the 4 bits of 0xF0. DATABASE sets none. An older word sets the bit of its present form and a
    // low bit of its own, as JIX does with 0x48 = 0x40 + 0x08. So TOLKTOVA followed by TOLK leaves
    // 0x22, but in the other order the repeat is refused and 0x20 stays.
    uint8_t first, second;  // the file-type set
    // 65535 stands for a number not given. 255 is the largest accepted; 256 is reported and leaves
    // 65535.
    uint16_t pcb;
  } const cases[] = {
      {"TOLK twice", "FILETYPE=TOLK TOLK", {"1294 TOLK          |FILETYPE"}, 0, 0x20, 65535},
      {"TOLKTOVA then TOLK", "FILETYPE=TOLKTOVA TOLK", {"1021 TOLKTOVA|TOLK", "1294 TOLK          |FILETYPE"}, 0, 0x22,
       65535},
      {"TOLK then TOLKTOVA", "FILETYPE=TOLK TOLKTOVA", {"1021 TOLKTOVA|TOLK", "1294 TOLK|FILETYPE"}, 0, 0x20,
       65535},
      {"JIX", "FILETYPE=JIX", {"1021 JIX|SEQRS"}, 0, 0x48, 65535},
      {"TOLKJIX", "FILETYPE=TOLKJIX", {"1021 TOLKJIX|TOLKRS"}, 0, 0x14, 65535},
      {"DATABASE", "FILETYPE=DATABASE", {}, 0, 0, 65535},
      {"every word", "FILETYPE=TRANSIENT SMSGQ MMSGQ SEQ PLUD SEQRS\n SPOOL TEMPAUX TEMPMAIN TOLKRS TOLK", {},
       0xBF, 0xF0, 65535},
      {"PCBNO 255", "PCBNO=255", {}, 0, 0, 255},
      {"PCBNO 256", "PCBNO=256", {"1304 PCBNO"}, 0, 0, 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(appl("", ":GENFILE FILENAME=F1 " + c.keywords + ".\n"));
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_EQ(snapshot.files.size(), 1u);
    EXPECT_EQ(snapshot.files[0].importOnly[1], c.first);
    EXPECT_EQ(snapshot.files[0].importOnly[2], c.second);
    EXPECT_EQ(+snapshot.files[0].stored.pcbNumber, c.pcb);
    EXPECT_STREQ(snapshot.files[0].stored.fileName, "F1");
  }
  Imported in = run(appl("", ":GENFILE SYSNAME='SYS.NAME' SYSTEM=KROTOVA.\n:GENFILE FILENAME=QYWPRINT.\n"
                             ":HTFFILE HOSTTRAN=H1 ASYNC=Y HTFERITM=E1 HTFWKITM=W1.\n"));
  ASSERT_TRUE(sameMessages(in.messages, {"1289 FILENAME|:GENFILE "}));
  // The entry without FILENAME is chained despite its 1289. The :HTFFILE statement is accepted
  // without a message and adds no file.
  ASSERT_EQ(snapshot.files.size(), 2u);
  EXPECT_STREQ(snapshot.files[0].stored.systemName, "SYS.NAME");
  EXPECT_EQ(snapshot.files[0].stored.system, 5);
  EXPECT_STREQ(snapshot.files[1].stored.fileName, "QYWPRINT");
  // The body has no :GENOPTS, so the options record was made by the :GENFILE entries.
  EXPECT_TRUE(snapshot.hasOpts);
}

// ----- the end checks of the application and its entries ---------------------------

TEST_F(AppImportTest, EndChecks) {
  // The same gap weighs differently by place. A call parameter without TYPE is a warning, 1010,
  // and the part is stored; a table use without TYPE is an error, 1289, and it is not. Call
  // parameters of a MAIN application are removed with the warning 1007, so the part is stored with
  // none.
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> messages;
    std::vector<char> stored;
    size_t parms;  // call parameters of the stored member
  } const cases[] = {
      {"MAIN with two call parameters", appl("TYPE=MAIN", ":CALLPARM NAME=P1 TYPE=ITEM.\n:CALLPARM NAME=P2 TYPE=MAP.\n"),
       {"1007"}, {'1'}, 0},
      {"CALLBATCH keeps them", appl("TYPE=CALLBATCH", ":CALLPARM NAME=P1 TYPE=ITEM.\n:CALLPARM NAME=P2 TYPE=MAP.\n"),
       {}, {'1'}, 2},
      {"CALLED keeps them", appl("TYPE=CALLED", ":CALLPARM NAME=P1 TYPE=RECORD.\n"), {}, {'1'}, 1},
      {"call parameter without TYPE", appl("TYPE=CALLED", ":CALLPARM NAME=P1.\n"), {"1010"}, {'1'}, 1},
      {"call parameter without NAME", appl("TYPE=CALLED", ":CALLPARM TYPE=ITEM.\n"), {"1289 NAME|:CALLPARM"}, {'0'},
       0},
      {"table use without TYPE", appl("", ":TABREC NAME=T1.\n"), {"1289 TYPE|:TABREC"}, {'0'}, 0},
      {"table use without NAME", appl("", ":TABREC TYPE=RECORD.\n"), {"1289 NAME|:TABREC"}, {'0'}, 0},
      {"blank application name", ":APPL TYPE=MAIN.\n:EAPPL.\n", {"1289 NAME|:APPL    "}, {'0'}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(c.text);
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    EXPECT_EQ(in.stored, c.stored);
    // A refused part has no body to decode.
    if (in.headers.empty()) continue;
    App a(in.bodies[0]);
    size_t n = 0;
    // Counted in the stored member, since the snapshot is taken before the end checks and would
    // still show the removed parameters.
    for (const AppCallParm* p = a->callParms.get(); p != nullptr; p = p->next.get()) ++n;
    EXPECT_EQ(n, c.parms);
  }
  // The blank name is reported without a line; a missing TYPE at the tag's line.
  Imported in = run(":APPL TYPE=MAIN.\n:EAPPL.\n");
  ASSERT_EQ(in.lines.size(), 1u);
  EXPECT_EQ(in.lines[0], 0u);
  in = run(appl("", "\n:TABREC\nNAME=T1.\n"));
  ASSERT_EQ(in.lines.size(), 1u);
  EXPECT_EQ(in.lines[0], 4u);
}

// ----- main functions and the process-logic step -------------------------------

std::vector<std::string> logicTexts;
// The answer recordLogic gives to the next call. It is global because the step receives no data of
// the test's.
uint32_t logicAnswer = 0;
// Takes the place of the process-logic step and keeps a copy of the statement text. The text is
// copied by its length, so no ending zero is needed.
uint32_t recordLogic(ProcedureContext*, uint8_t mode, EsfLogicTexts* t) {
  EXPECT_EQ(mode, 2);
  logicTexts.emplace_back(t->first, t->firstLength);
  return logicAnswer;
}

TEST_F(AppImportTest, MainFunctions) {
  EsfSetProcessLogicStep(recordLogic);
  // The step is called only for a function that has statements, and also when the function's NAME
  // is missing. Its answer decides the storing without any message: 4 still stores the part, 8
  // does not.
  struct Case {
    const char* what;
    std::string body;
    uint32_t answer;
    std::vector<std::string> messages;
    size_t calls;
    std::vector<char> stored;
  } const cases[] = {
      {"statements", ":MAINPRC NAME=M1.\nA = B;\n:EMAINPRC.\n", 0, {}, 1, {'1'}},
      {"no statements", ":MAINPRC NAME=M1.\n:EMAINPRC.\n", 0, {}, 0, {'1'}},
      {"under :MAINFUN", ":MAINFUN NAME=M1.\nA = B;\n:EMAINFUN.\n", 0, {}, 1, {'1'}},
      {"answer 4 stores", ":MAINPRC NAME=M1.\nA = B;\n:EMAINPRC.\n", 4, {}, 1, {'1'}},
      {"answer 8 does not", ":MAINPRC NAME=M1.\nA = B;\n:EMAINPRC.\n", 8, {}, 1, {'0'}},
      {"no NAME", ":MAINPRC.\nA = B;\n:EMAINPRC.\n", 0, {"1289 NAME|:MAINPRC"}, 1, {'0'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logicTexts.clear();
    logicAnswer = c.answer;
    Imported in = run(appl("", c.body));
    EXPECT_TRUE(sameMessages(in.messages, c.messages));
    EXPECT_EQ(logicTexts.size(), c.calls);
    EXPECT_EQ(in.stored, c.stored);
    if (!logicTexts.empty()) {
      EXPECT_NE(logicTexts[0].find("A = B;"), std::string::npos) << logicTexts[0];
    }
  }
  // The fixture's TearDown does not take the step off, so it has to happen here. The loop above
  // uses only EXPECT checks, so a failed case cannot leave the test before this line.
  EsfSetProcessLogicStep(nullptr);
  Imported in = run(appl("", ":MAINPRC NAME=M1.\nA = B;\n:EMAINPRC.\n:MAINPRC NAME=M2.\n:EMAINPRC.\n"));
  ASSERT_EQ(in.headers.size(), 1u);
  App a(in.bodies[0]);
  // One function with statements and one without: both are stored, in the order of the text.
  ASSERT_TRUE(a->mainFuns);
  EXPECT_STREQ(a->mainFuns->name, "M1");
  ASSERT_TRUE(a->mainFuns->next);
  EXPECT_STREQ(a->mainFuns->next->name, "M2");
}

TEST_F(AppImportTest, MainFunctionCount) {
  // Writes two lines for each function, the tag and its end; the line expected at the end of the
  // test counts on that.
  auto mains = [](int n) {
    std::string body;
    for (int i = 1; i <= n; ++i) body += ":MAINPRC NAME=M" + std::to_string(i) + ".\n:EMAINPRC.\n";
    return body;
  };
  // 254 functions are the most an application can have. From the 255th on the part is refused,
  // with a single 1006 however many more follow, as the case with 300 shows.
  struct Case {
    int mains;
    std::vector<std::string> messages;
    std::vector<char> stored;
  } const cases[] = {
      {254, {}, {'1'}},
      {255, {"1006"}, {'0'}},
      {300, {"1006"}, {'0'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mains);
    Imported in = run(appl("", mains(c.mains)) + appl("", mains(2)));
    EXPECT_TRUE(sameMessages(in.messages, c.messages));
    // The count starts again with the next application.
    std::vector<char> stored = c.stored;
    // The second application has two functions and must be stored in every case. A count carried
    // over from the first would refuse it.
    stored.push_back('1');
    EXPECT_EQ(in.stored, stored);
  }
  // 1006 is issued at the line of the 255th entry's tag.
  Imported in = run(appl("", mains(255)));
  ASSERT_EQ(in.lines.size(), 1u);
  EXPECT_EQ(in.lines[0], 2u + 2u * 254u + 1u);
}

}  // namespace

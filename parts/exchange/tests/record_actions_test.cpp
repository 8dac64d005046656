// The actions of data items, records, record items and :UIPROP blocks: small
// texts run through the parse driver, with the member's records caught just
// before the member ends (also when it is not stored), and the frame's own
// operations called directly.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange_fixture.h"
#include "import_forms.h"
#include "part_checks.h"
#include "zvqcmn40.h"
#include "esf_actions.h"

namespace {

using esf::DataItemImport;
using esf::RecordImport;
using esf::RecordItemImport;
using esf::SqlTableImport;

// What a run left: the messages ("number insert1|insert2") and, for each
// member, the records as they stood when the member ended.
struct Outcome {
  // A message without inserts is the bare number, such as "1125". One with two reads "1111 OCCURS
  // |SQLROW  ": the padding of each insert is kept, so expected texts must carry the same blanks.
  std::vector<std::string> messages;
  std::vector<std::string> tags;  // the message tags, in order
  // Owned by the fixture. Entry i belongs with types[i], which the release call needs, so the two
  // vectors grow and are cleared together.
  std::vector<void*> parts;       // each member's part, copied through the flat form
  std::vector<uint32_t> types;
  // The cast is unchecked: T must fit the kind of member i. The result is null when fewer members
  // left a part, so tests assert on it before they read through it.
  template <class T>
  const T* part(size_t i = 0) const {
    return i < parts.size() ? static_cast<const T*>(parts[i]) : nullptr;
  }
  // Matches by prefix, so a test can name the number and first insert and leave the rest of the
  // message open.
  bool has(const std::string& m) const {
    for (const std::string& x : messages)
      if (x.rfind(m, 0) == 0) return true;
    return false;
  }
};

// run() drives a text through the parser and trace() is called back during it. trace() needs `env`
// and `hook` from the fixture, so run() sets both before it installs the trace.
class RecordActions : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    EsfSetActionServices(&kLibrary);
  }
  void TearDown() override {
    // The copies are released before CmnTerminate, while the library that made them is still up,
    // each with the type it was expanded as.
    for (size_t i = 0; i < out.parts.size(); ++i) CmnFreeExpandedMemberFromOffsets(out.parts[i], out.types[i]);
    EsfSetActionTrace(nullptr, nullptr);
    CmnTerminate();
  }

  // Runs the text; `atEnd` sees the member's live records before it ends.
  const Outcome& run(const std::string& text, std::function<void(ImportState*, ImportWork*)> atEnd = nullptr) {
    // Frees the copies of the previous run first. A pointer taken from `out` is therefore dead
    // after the next run() in the same test and has to be fetched again.
    for (size_t i = 0; i < out.parts.size(); ++i) CmnFreeExpandedMemberFromOffsets(out.parts[i], out.types[i]);
    out = Outcome{};
    esf_test::Run r(":QYWE 440\n" + text);
    EXPECT_EQ(r.openCode, 0u);
    hook = std::move(atEnd);
    // trace() is static and finds the context through this member. It points into `r`, which goes
    // away when run() returns, so it is of use during the run alone.
    env = r.env;
    EsfSetActionTrace(trace, this);
    QYWPEFDR(r.env, r.file);
    EsfSetActionTrace(nullptr, nullptr);
    for (const esf_test::Run::Filed& f : r.filed()) {
      std::string m = std::to_string(f.number);
      // Builds the text form of one message: a blank before the first insert, a bar before each
      // later one. Number 1111 with inserts A and B becomes "1111 A|B".
      for (size_t i = 0; i < f.inserts.size(); ++i) m += (i == 0 ? " " : "|") + f.inserts[i];
      out.messages.push_back(m);
      out.tags.push_back(f.tag);
    }
    return out;
  }

  static void trace(void* data, uint16_t code) {
    // The trace reports many points of the run through one callback; every other code is passed
    // over, so the hook and the copy happen at this point alone.
    if (code != 854) return;
    auto* self = static_cast<RecordActions*>(data);
    ImportState* state = contextState(self->env);
    // The hook comes before the tests below, so it also runs for a member that yields no copy, and
    // it sees the live records with their import-only fields.
    if (self->hook) self->hook(state, esfParseState(self->env));
    void* root = state->memberRecords[0];
    // Just two kinds have a flat form here. For any other kind the type stays 0 and the member
    // adds nothing to `parts`, so an index counts copied members and not members of the text.
    const uint32_t type = state->partKind == 3 ? 0x40000000u : state->partKind == 4 ? 0x2000000u : 0;
    if (root == nullptr || type == 0) return;
    MemberDescriptor d{};
    d.typeFlag = type;
    // The copy is made by writing the live records to the flat form and expanding that again. It
    // shares no storage with the parser's records, so it can be read after the run. If either step
    // fails no part is added, which a test notices by its null or size assertion.
    if (CmnPutExpandedMember(root, &d, 0) != kCmnOk) return;
    void* copy = nullptr;
    if (CmnGetExpandedMember(&copy, &d) == kCmnOk) {
      self->out.parts.push_back(copy);
      self->out.types.push_back(type);
    }
    // The flat form is an intermediate: it is released whether or not the expansion worked, and
    // the expanded copy lives on without it.
    CmnFree(d.data.get());
  }

  // The record check normalises what these tests read as the actions left it
  // (TABLEID, COLNAME, the KEY of an SQL row): it is switched off here and
  // tested on its own.
  static EsfActionServices withoutRecordCheck() {
    // Starts from the library's table and replaces one entry, so every other service stays the one
    // used outside the tests.
    EsfActionServices services = EsfLibraryActionServices();
    services.partCheck = [](ProcedureContext* env, uint16_t check) -> uint32_t {
      constexpr uint16_t kRecordOrTable = 4;
      const ImportState* state = contextState(env);
      // Answers 0 for check 4 while a record is in hand. The same check for another kind of
      // member, and every other check of a record, still goes to the library's routine.
      if (check == kRecordOrTable && state != nullptr && state->partKind == kEsfMemberKindRecord) return 0;
      return EsfPartCheckService(env, check);
    };
    return services;
  }
  // Static, so the address handed over in SetUp stays valid for every test and does not depend on
  // one fixture object.
  inline static const EsfActionServices kLibrary = withoutRecordCheck();
  Outcome out;
  ProcedureContext* env = nullptr;
  // Hooks often capture a test's locals by reference. run() overwrites this each time, with null
  // when no hook is passed, so an earlier test step's hook is not called again.
  std::function<void(ImportState*, ImportWork*)> hook;
};

// Both helpers read the first copied member and trust the caller about its kind: use item() after
// an :ITEM text and record() after a :RECORD text.
const ExpandedDte* item(const Outcome& o) { return o.part<ExpandedDte>(); }
const ExpandedRcd* record(const Outcome& o) { return o.part<ExpandedRcd>(); }
const RecordItem* firstItem(const Outcome& o) { return record(o) != nullptr ? record(o)->items.get() : nullptr; }

// ----- the frame -------------------------------------------------------------

TEST_F(RecordActions, FindChainEndWalksToTheLastLink) {
  // The function gets a bare pointer and no offset, so the link has to be the first field of the
  // record.
  struct Link {
    Link32<Link> next;
    uint32_t value;
  };
  auto* a = static_cast<Link*>(CmnMalloc(sizeof(Link)));
  auto* b = static_cast<Link*>(CmnMalloc(sizeof(Link)));
  // The last link's `next` is not set here: the walk stops at it because the storage arrives
  // zeroed.
  auto* c = static_cast<Link*>(CmnMalloc(sizeof(Link)));
  a->next = b;
  b->next = c;
  void* cursor = c;
  EXPECT_EQ(QYWPEFA1_FindChainEnd(&cursor), 0u);
  EXPECT_EQ(cursor, c) << "one link: the variable stays";
  cursor = a;
  QYWPEFA1_FindChainEnd(&cursor);
  EXPECT_EQ(cursor, c) << "three links: the last";
  // An empty chain and a missing variable are both accepted with return code 0, and the empty
  // variable stays null.
  cursor = nullptr;
  EXPECT_EQ(QYWPEFA1_FindChainEnd(&cursor), 0u);
  EXPECT_EQ(cursor, nullptr);
  EXPECT_EQ(QYWPEFA1_FindChainEnd(nullptr), 0u);
  CmnFree(a);
  CmnFree(b);
  CmnFree(c);
}

TEST_F(RecordActions, FrameInsertsWarningMarkerAndCodesPastTheFirstProcedure) {
  esf_test::Run r(":QYWE 440\n");
  ImportWork* work = esfParseState(r.env);
  // The frame is called without the parser, so the test supplies what the parser would have left:
  // the tag as the bottom token and a nesting depth of 1. The text has no terminator; `length`
  // delimits it.
  EsfToken& tag = esfNestingStack(r.env)[0];
  tag = EsfToken{};
  std::memcpy(tag.text, ":RECORD", 7);
  tag.length = 7;
  work->nestingDepth = 1;
  MemberHeader header{};
  EsfMemberBody body{};
  // Code 357 and above: only the common tail runs on the first procedure.
  const uint8_t flags = work->flags;
  EXPECT_EQ(QYWPEFA1(r.env, &header, &body, 358), 0u);
  EXPECT_EQ(QYWPEFA1(r.env, &header, &body, 357), 0u);
  EXPECT_EQ(work->flags, flags);
  EXPECT_TRUE(r.filed().empty());
  // Two inserts: the block carries both, 14 then 9 characters.
  EsfSetActionBody(300, [](EsfActionFrame& f) { f.message(1137, "ABCDEFGHIJKLMNOPQ", 17, "123456789XYZ", 12); });
  // The return value is the number of the message that the action body filed. The body is
  // installed for code 300, below the 357 from which the body is skipped.
  EXPECT_EQ(QYWPEFA1(r.env, &header, &body, 300), 1137u);
  std::vector<esf_test::Run::Filed> filed = r.filed();
  ASSERT_EQ(filed.size(), 1u);
  EXPECT_EQ(filed[0].tag, "  ");
  EXPECT_EQ(filed[0].inserts, (std::vector<std::string>{"ABCDEFGHIJKLMN", "123456789"}));
  // The warning marker puts the member's error bit back as it was, set or clear.
  EsfSetActionBody(300, [](EsfActionFrame& f) {
    f.message(1290);
    f.keepErrorState();
  });
  for (uint8_t before : {uint8_t{0}, uint8_t{kEsfParseMemberError}}) {
    SCOPED_TRACE(before);
    // Clears the error bit and then puts in the state under test, leaving the other flags alone.
    // Both states are needed: a marker that simply cleared the bit would pass with 0 and fail with
    // the bit set.
    work->flags = static_cast<uint8_t>((work->flags & ~kEsfParseMemberError) | before);
    EXPECT_EQ(QYWPEFA1(r.env, &header, &body, 300), 1290u);
    EXPECT_EQ(work->flags & kEsfParseMemberError, before);
    // The message still counts as issued; keepErrorState() concerns the member's error bit and not
    // this one.
    EXPECT_NE(work->flags & kEsfParseIssued, 0);
  }
  // The setter takes no context, so the replacement would outlive this test and answer code 300 in
  // later ones.
  EsfSetActionBody(300, nullptr);
}

// ----- type and organisation words -------------------------------------------

TEST_F(RecordActions, TypeWordsGoToTheEntityInHand) {
  run(":ITEM NAME=I1 TYPE=PACK.\n:EITEM.\n");
  ASSERT_NE(item(out), nullptr);
  EXPECT_EQ(item(out)->definition.type, 7);

  // USAGE=NONSHARED gives the item a definition of its own. The type word is stored there and not
  // in the record item.
  run(":RECORD NAME=R1 ORG=WORKSTOR.\n:RECDITEM NAME=A USAGE=NONSHARED TYPE=PACK BYTES=4.\n:ERECORD.\n");
  ASSERT_NE(firstItem(out), nullptr);
  ASSERT_NE(firstItem(out)->definition.get(), nullptr);
  EXPECT_EQ(firstItem(out)->definition->type, 7);

  // A contents item of a table part takes the word at its byte 16.
  esf_test::Run r(":QYWE 440\n");
  ImportWork* work = esfParseState(r.env);
  auto* column = static_cast<esf::ContentsColumnImport*>(CmnMalloc(sizeof(esf::ContentsColumnImport)));
  auto* core = static_cast<esf::ItemCoreImport*>(CmnMalloc(sizeof(esf::ItemCoreImport)));
  // Tags are nine characters, blank-padded and without a terminator, so exactly nine bytes are
  // copied.
  std::memcpy(work->partTag, ":TBLE    ", 9);
  work->recordPointers[0] = column;
  work->newestItemCore = core;
  // This bit steers the type word: set, it goes to the contents item in recordPointers[0]; clear,
  // as further down, it goes to the newest item core.
  work->actionBytes[2] = 0x80;
  MemberHeader header{};
  EsfMemberBody body{};
  QYWPEFA1(r.env, &header, &body, 236);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(column)[16], 7);
  EXPECT_EQ(core->stored.type, 0) << "the item core is not the contents item";
  work->actionBytes[2] = 0;
  QYWPEFA1(r.env, &header, &body, 230);
  EXPECT_EQ(core->stored.type, 0) << "BIN into a :DEFITEM's core";
  // BIN's code is 0, which the core already held, so the core alone cannot tell a store from none.
  // The 7 left here by code 236 shows that the second word did not go to the contents item.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(column)[16], 7);
  // `r` still owns the work area and is destroyed at the end of the test, after the two blocks
  // below are freed. The pointers are cleared first so that it is not left holding freed storage.
  work->recordPointers[0] = nullptr;
  work->newestItemCore = nullptr;
  CmnFree(column);
  CmnFree(core);
}

TEST_F(RecordActions, OrganisationWords) {
  // The empty entry pins the default: a record without ORG gets code 0. Messages are not looked at
  // here, just the stored code.
  const struct {
    const char* org;
    uint8_t code;
  } cases[] = {{"ORG=HQUSEG", 5}, {"ORG=REDEFREC REDEFREC=A", 4}, {"ORG=SQLROW ALTSPEC=B", 6},
               {"", 0},           {"ORG=RELATIVE", 1},           {"ORG=USERINTERFACE", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.org);
    run(std::string(":RECORD NAME=R1 ") + c.org + ".\n:ERECORD.\n");
    ASSERT_NE(record(out), nullptr);
    EXPECT_EQ(record(out)->org, c.code);
  }
}

// ----- data item and item definition clauses --------------------------------

TEST_F(RecordActions, ClausesStoreOrReport) {
  // `check` may be null when the messages alone matter. `messages` holds the beginnings of the
  // expected texts, in order, but their number must match exactly.
  struct Case {
    const char* what;
    std::string text;
    std::function<void(const Outcome&)> check;
    std::vector<std::string> messages;
  };
  auto dte = [](const std::string& clauses) { return ":ITEM NAME=I1 " + clauses + ".\n:EITEM.\n"; };
  // The item is NONSHARED so that it has its own definition; the BYTES and DECIMALS cases read it.
  auto rcd = [](const std::string& org, const std::string& item) {
    return ":RECORD NAME=R1 ORG=" + org + ".\n:RECDITEM NAME=A USAGE=NONSHARED " + item + ".\n:ERECORD.\n";
  };
  // The numeric cases sit on both sides of a limit. A refused value leaves the default:
  // DECIMALS=19 leaves 0, LEVEL=2 and LEVEL=78 leave 10. A report does not always mean refusal:
  // LEVEL=50 is reported yet stored, a 31-character DESC is cut to 30, and the second EVENSQL is
  // reported but its N wins over the earlier Y.
  const Case cases[] = {
      {"BYTES 32767", dte("BYTES=32767"), [](const Outcome& o) { EXPECT_EQ(item(o)->definition.bytes, 32767); }, {}},
      {"BYTES 0", dte("BYTES=0"), nullptr, {"1304 BYTES"}},
      {"BYTES 32768", dte("BYTES=32768"), nullptr, {"1304 BYTES"}},
      {"DECIMALS 18", dte("TYPE=NUM BYTES=18 DECIMALS=18"),
       [](const Outcome& o) { EXPECT_EQ(item(o)->definition.decimals, 18); }, {}},
      {"DECIMALS 19", dte("DECIMALS=19"), [](const Outcome& o) { EXPECT_EQ(item(o)->definition.decimals, 0); },
       {"1304 DECIMALS"}},
      {"EVENSQL N after Y", dte("EVENSQL=Y EVENSQL=N"),
       [](const Outcome& o) { EXPECT_EQ(item(o)->definition.flags & 1, 0); }, {"1293 EVENSQL|:ITEM    "}},
      {"DESC of 31 characters", dte("DESC='" + std::string(31, 'D') + "'"),
       [](const Outcome& o) { EXPECT_EQ(std::string(item(o)->definition.desc), std::string(30, 'D')); }, {"1302"}},
      {"NAME beginning QYW", ":ITEM NAME=QYWNAME.\n:EITEM.\n", nullptr, {"1309 NAME"}},
      {"ASSOCTO", dte("ASSOCTO='anything'"), [](const Outcome& o) { EXPECT_EQ(item(o)->definition.type, 1); }, {}},
      {"LEVEL 77 in a record item", rcd("WORKSTOR", "LEVEL=77"),
       [](const Outcome& o) { EXPECT_EQ(firstItem(o)->level, 77); }, {}},
      {"LEVEL 50", rcd("WORKSTOR", "LEVEL=50"), [](const Outcome& o) { EXPECT_EQ(firstItem(o)->level, 50); },
       {"1304 LEVEL"}},
      {"LEVEL 2", rcd("WORKSTOR", "LEVEL=2"), [](const Outcome& o) { EXPECT_EQ(firstItem(o)->level, 10); },
       {"1304 LEVEL"}},
      {"LEVEL 78", rcd("WORKSTOR", "LEVEL=78"), [](const Outcome& o) { EXPECT_EQ(firstItem(o)->level, 10); },
       {"1304 LEVEL"}},
      {"LEVEL in SQLROW", rcd("SQLROW ALTSPEC=B", "LEVEL=5"),
       [](const Outcome& o) { EXPECT_EQ(firstItem(o)->level, 10); }, {"1111 LEVEL   |SQLROW  "}},
      {"item BYTES and DECIMALS", rcd("WORKSTOR", "TYPE=NUM BYTES=9 DECIMALS=2"),
       [](const Outcome& o) {
         EXPECT_EQ(firstItem(o)->definition->bytes, 9);
         EXPECT_EQ(firstItem(o)->definition->decimals, 2);
       },
       {}},
      {"item DECIMALS 19", rcd("WORKSTOR", "DECIMALS=19"), nullptr, {"1304 DECIMALS"}},
      {"SCOPE LOCAL then USAGE SHARED",
       ":RECORD NAME=R1 ORG=WORKSTOR.\n:RECDITEM NAME=A SCOPE=LOCAL USAGE=SHARED.\n:ERECORD.\n",
       [](const Outcome& o) { EXPECT_EQ(firstItem(o)->flags & 1, 0); }, {}},
      {"item in a NONSHARED record",
       ":RECORD NAME=R1 ORG=WORKSTOR USAGE=NONSHARED.\n:RECDITEM NAME=A TYPE=NUM.\n:ERECORD.\n",
       [](const Outcome& o) {
         // The item gives no USAGE, so its bit 1 comes from the record's NONSHARED. The same
         // property is bit 2 in the record's flags, hence the different masks.
         EXPECT_EQ(firstItem(o)->flags & 1, 1);
         EXPECT_EQ(record(o)->flags & 2, 2);
       },
       {}},
      {"record SCOPE LOCAL then USAGE SHARED", ":RECORD NAME=R1 ORG=WORKSTOR SCOPE=LOCAL USAGE=SHARED.\n:ERECORD.\n",
       [](const Outcome& o) { EXPECT_EQ(record(o)->flags & 2, 0); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(c.text);
    // Must stop the test on a mismatch, because the loop below indexes both vectors by the
    // expected count.
    ASSERT_EQ(out.messages.size(), c.messages.size()) << (out.messages.empty() ? "" : out.messages[0]);
    for (size_t i = 0; i < c.messages.size(); ++i) EXPECT_EQ(out.messages[i].substr(0, c.messages[i].size()), c.messages[i]);
    // A reported clause does not stop the member from being built: each case leaves one part, and
    // the checks below dereference it without testing for null.
    ASSERT_EQ(out.parts.size(), 1u);
    if (c.check) c.check(out);
  }
}

TEST_F(RecordActions, DescriptionKeepsItsTrimmedLength) {
  uint8_t length = 0;
  // The length is read in the hook, from the live item core, because it is held outside the stored
  // definition. The text has 10 letters and 4 blanks, 14 characters in all, and the trimmed 10 is
  // what is kept.
  run(":RECORD NAME=R1 ORG=WORKSTOR.\n:RECDITEM NAME=A USAGE=NONSHARED DESC='ABCDEFGHIJ    '.\n:ERECORD.\n",
      [&](ImportState*, ImportWork* w) { length = static_cast<esf::ItemCoreImport*>(w->newestItemCore)->importOnly; });
  EXPECT_TRUE(out.messages.empty());
  ASSERT_NE(firstItem(out), nullptr);
  EXPECT_STREQ(firstItem(out)->definition->desc, "ABCDEFGHIJ");
  EXPECT_EQ(length, 10);
}

TEST_F(RecordActions, LevelSeventySevenInATableItemIsReported) {
  // The counterpart of the LEVEL=77 case in ClausesStoreOrReport: a record item takes 77 without a
  // message, while an item of a :TBLE part gets 1304. Record, tags and tokens are set by hand
  // because the action is called without the parser.
  esf_test::Run r(":QYWE 440\n");
  ImportWork* work = esfParseState(r.env);
  auto* column = static_cast<RecordItemImport*>(CmnMalloc(sizeof(RecordItemImport)));
  column->level = 10;
  std::memcpy(work->partTag, ":TBLE    ", 9);
  std::memcpy(work->currentTag, ":DEFITEM ", 9);
  std::memcpy(work->keyword, "LEVEL   ", 8);
  work->recordPointers[0] = column;
  auto* line = static_cast<esf::LineNode*>(CmnMalloc(sizeof(esf::LineNode)));
  work->lineList = line;  // the member has made an item
  EsfToken* stack = esfNestingStack(r.env);
  // One stack entry per token: the tag, the keyword, the equals sign and the value, which makes
  // the depth of 4 set below.
  const char* texts[] = {":DEFITEM", "LEVEL", "=", "77"};
  for (int i = 0; i < 4; ++i) {
    stack[i] = EsfToken{};
    stack[i].length = static_cast<uint16_t>(std::strlen(texts[i]));
    std::memcpy(stack[i].text, texts[i], stack[i].length);
    stack[i].line = 2;
  }
  // The token's number is held apart from its text. The parser is not run here, so both have to be
  // filled in.
  stack[3].value = 77;
  work->nestingDepth = 4;
  MemberHeader header{};
  EsfMemberBody body{};
  EXPECT_EQ(QYWPEFA1(r.env, &header, &body, 348), 1304u);
  EXPECT_EQ(column->level, 77) << "the level stays stored";
  // The depth drops from 4 to 2, leaving the tag and the keyword on the stack.
  EXPECT_EQ(work->nestingDepth, 2u) << "the value and its \"=\" go";
  work->recordPointers[0] = nullptr;
  work->lineList = nullptr;
  CmnFree(column);
  CmnFree(line);
}

// ----- record head -------------------------------------------------------------

TEST_F(RecordActions, RecordHeadKeywords) {
  run(":RECORD NAME=R1 ORG=SERIAL FILENAME=F1 NUMOCCUR=COUNTER    FILELOC=ANY.\n:ERECORD.\n");
  // The streamed text is evaluated when the assertion fails, that is, when there is a first
  // message. With an empty list messages[0] is not touched.
  EXPECT_TRUE(out.messages.empty()) << out.messages[0];
  ASSERT_NE(record(out), nullptr);
  // Compares eight bytes: the seven letters of COUNTER and the zero after them. This shows that
  // the blanks following the word in the input did not get into the field.
  EXPECT_EQ(std::memcmp(record(out)->numOccurs, "COUNTER\0", 8), 0);
  EXPECT_STREQ(record(out)->fileName, "F1");

  std::string org;
  run(":RECORD NAME=R1 KEY=K FILENAME=F.\n:ERECORD.\n",
      [&](ImportState*, ImportWork* w) { org.assign(w->organisation, 13); });
  EXPECT_EQ(org, "INDEXED      ") << "a record without ORG keeps the clean-up's text";
  EXPECT_EQ(record(out)->org, 0);

  // When both names are given the later one is stored, here B, and the conflict is reported all
  // the same. The next run gives them in the other order.
  run(":RECORD NAME=R1 ORG=REDEFREC REDEFREC=A ALTSPEC=B.\n:ERECORD.\n");
  EXPECT_STREQ(record(out)->redefines, "B");
  EXPECT_EQ(record(out)->flags & 1, 1);
  EXPECT_TRUE(out.has("1111 ALTSPEC|REDEFREC"));

  // The two "given" bits are in different action bytes and live in the parser's work area, so both
  // are caught in the hook. After the conflict both are set, although one name alone is stored.
  uint8_t byte1 = 0, byte2 = 0;
  run(":RECORD NAME=R1 ORG=SQLROW ALTSPEC=B REDEFREC=A.\n:ERECORD.\n", [&](ImportState*, ImportWork* w) {
    byte1 = w->actionBytes[0];
    byte2 = w->actionBytes[1];
  });
  EXPECT_STREQ(record(out)->redefines, "A");
  EXPECT_EQ(record(out)->flags & 1, 1) << "the name stays an ALTSPEC";
  EXPECT_NE(byte1 & kEsfGivenAltSpec, 0);
  EXPECT_NE(byte2 & kEsfGivenRedefRec, 0);
  EXPECT_TRUE(out.has("1111 REDEFREC|SQLROW"));

  run(":RECORD NAME=R1 ORG=SERIAL FILENAME=ABCDEFGHI.\n:ERECORD.\n");
  EXPECT_TRUE(out.has("1300 FILENAME"));
  // The name fills all eight bytes, so it is read by length without relying on a terminator.
  EXPECT_EQ(std::string(record(out)->fileName, 8), "ABCDEFGH");
}

TEST_F(RecordActions, RecordUserInterfaceData) {
  // A title alone: one kind-0 node after the model information.
  run(":RECORD NAME=R1 ORG=USERINTERFACE.\n:TITLE.\nA title\n:ETITLE.\n"
      ":KWPN VISITNAM=V.\n:ERECORD.\n");
  ASSERT_NE(record(out), nullptr);
  // The title comes first in the text, yet its node is second: the order on the chain does not
  // follow the order of the tags.
  const ModelInfoNode* n = record(out)->nodes.get();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->kind, 6);
  ASSERT_NE(n->next.get(), nullptr);
  EXPECT_EQ(n->next->kind, 0);
  EXPECT_EQ(n->next->next.get(), nullptr);
  auto* ui = reinterpret_cast<const RecordUIData*>(n->next->data.get());
  EXPECT_EQ(ui->submitValue[0], 0);
  EXPECT_EQ(std::string(ui->title.get()), "A title");

  run(":RECORD NAME=R1 ORG=USERINTERFACE.\n:ERECORD.\n");
  EXPECT_EQ(record(out)->nodes.get(), nullptr) << "no user-interface data, no node";

  run(":RECORD NAME=R1 ORG=USERINTERFACE.\n:RECDITEM NAME=A.\n:UIPROP UITYPE=INPUT EDITORDR=3.\n:EUIPROP.\n"
      ":ERECORD.\n");
  // The clause is given on an item, but the data belongs to the record, so the record gets a node
  // even though it has no title or other data of its own.
  ASSERT_NE(record(out)->nodes.get(), nullptr) << "EDITORDR hangs the record's data";
  EXPECT_EQ(reinterpret_cast<const RecordUIData*>(record(out)->nodes->data.get())->flags & 1, 1);

  run(":RECORD NAME=R1 ORG=SERIAL FILENAME=F SBMITVAL=S1.\n:ERECORD.\n");
  EXPECT_TRUE(out.has("1111 SBMITVAL|SERIAL"));
}

// The model block's time stamps are four bytes each, packed between the
// names: each keeps its own value and leaves its neighbours as they were,
// in whatever order the keywords come.
TEST_F(RecordActions, ModelBlockTimeStampsKeepTheirNeighbours) {
  // The values expected for the three dates. They count seconds: k2000 - k1999 is 0x1E13380 =
  // 31536000, the 365 days of 1999. All three differ, so a stamp written into a neighbour's place
  // fails a comparison.
  constexpr uint32_t k1999 = 0xB8555B00u, k2000 = 0xBA368E80u, k2026 = 0xECF059C8u;
  struct Case {
    const char* keywords;
  } const cases[] = {
      {"VISITNAM='V' VISITVER='2026-12-19-23.10.00' WSPCNAME='WS' WSPCVERS='1999-01-01-00.00.00' "
       "PARMVERS='2000-01-01-00.00.00'"},
      {"PARMVERS='2000-01-01-00.00.00' WSPCVERS='1999-01-01-00.00.00' WSPCNAME='WS' "
       "VISITVER='2026-12-19-23.10.00' VISITNAM='V'"},
      {"WSPCNAME='WS' PARMVERS='2000-01-01-00.00.00' VISITNAM='V' WSPCVERS='1999-01-01-00.00.00' "
       "VISITVER='2026-12-19-23.10.00'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keywords);
    // One keyword a line, within the record's 71 columns.
    std::string block = ":KWPN ";
    // Each blank becomes a line break and eleven blanks, putting every keyword on its own line.
    // This works because no quoted value contains a blank; a value with one would be split.
    for (const char* k = c.keywords; *k; ++k) block += *k == ' ' ? std::string("\n           ") : std::string(1, *k);
    run(":RECORD NAME=R1 ORG=WORKSTOR.\n:RECDITEM NAME=A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2.\n" + block +
        ".\n:ERECORD.\n");
    EXPECT_EQ(out.messages, std::vector<std::string>{});
    ASSERT_NE(record(out), nullptr);
    const ModelInfoRecord* info = nullptr;
    // Searches the whole chain for kind 6, so the test does not depend on where the model
    // information is linked.
    for (const ModelInfoNode* n = record(out)->nodes.get(); n; n = n->next.get())
      if (n->kind == 6) info = reinterpret_cast<const ModelInfoRecord*>(n->data.get());
    ASSERT_NE(info, nullptr);
    // Packed fields: read by value.
    const uint32_t visit = info->visitVersion, workspace = info->workspaceVersion, parm = info->parmVersion;
    EXPECT_EQ(visit, k2026);
    EXPECT_EQ(workspace, k1999);
    EXPECT_EQ(parm, k2000);
    EXPECT_STREQ(info->visitName, "V");
    EXPECT_STREQ(info->workspaceName, "WS");
  }
}

// ----- SQL tables --------------------------------------------------------------

TEST_F(RecordActions, SqlTableEntries) {
  // CREATOR and TBLENAME are joined by a period. An empty CREATOR still gives the period,
  // ".EMPLOYEE", while a missing one gives plain "EMPLOYEE". When TABLEID='A.B' is followed by
  // TBLENAME='C', the C lands at byte 9 with six blanks before it, and 1291 is filed. Messages are
  // compared whole here, not by their beginnings.
  struct Case {
    const char* entry;
    std::string name;  // the first 29 bytes of the name, blank-padded
    std::vector<std::string> messages;
  } const cases[] = {
      {"TABLEID='PAYROLL.EMPLOYEE' LABEL='t1' TBLNHVAR=N", "PAYROLL.EMPLOYEE", {}},
      {"CREATOR='PAYROLL' TBLENAME='EMPLOYEE'", "PAYROLL.EMPLOYEE", {}},
      {"TBLENAME='EMPLOYEE'", "EMPLOYEE", {}},
      {"CREATOR='' TBLENAME='EMPLOYEE'", ".EMPLOYEE", {}},
      {"CREATOR='PAYROLL'", "PAYROLL", {"1289 TBLENAME|:SQLTABLE"}},
      {"LABEL='T9'", "", {"1289 TABLEID|:SQLTABLE"}},
      {"TABLEID='A.B' TBLENAME='C'", "A.B      C", {"1291 :SQLTABLE"}},
      {"TABLEID='A' LABEL='abcdef'", "A", {"1300 LABEL   "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    uint32_t tagLine = 0;
    // The line number is taken from the live import record in the hook. :SQLTABLE is the third
    // input line, after the prefixed line and :RECORD.
    run(std::string(":RECORD NAME=R1 ORG=SQLROW.\n:SQLTABLE ") + c.entry + ".\n:ERECORD.\n",
        [&](ImportState* s, ImportWork*) { tagLine = static_cast<SqlTableImport*>(s->memberRecords[2])->line; });
    EXPECT_EQ(tagLine, 3u);
    std::vector<std::string> got;
    for (const std::string& m : out.messages)
      if (m.rfind("1309", 0) != 0) got.push_back(m);  // an empty CREATOR is no name
    ASSERT_EQ(got.size(), c.messages.size()) << (got.empty() ? "" : got[0]);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.messages[i]);
    const SqlTable* t = record(out)->sqlTables.get();
    ASSERT_NE(t, nullptr);
    // Pads the expected name to 29 bytes. The subtraction is unsigned, so a name in the table
    // above must not be longer than 29 characters.
    std::string want = c.name + std::string(29 - c.name.size(), ' ');
    EXPECT_EQ(std::string(t->tableId, 29), want);
  }
  run(":RECORD NAME=R1 ORG=SQLROW.\n:SQLTABLE TABLEID='A' LABEL='t1' TBLNHVAR=Y.\n"
      ":SQLTABLE TABLEID='B' LABEL='abcdef'.\n:ERECORD.\n");
  const SqlTable* t = record(out)->sqlTables.get();
  ASSERT_NE(t, nullptr);
  // A label is four characters, folded to upper case: 't1' is padded to "T1  ", and 'abcdef' in
  // the second table is cut to "ABCD".
  EXPECT_EQ(std::string(t->label, 4), "T1  ");
  EXPECT_EQ(t->flags, 1);
  ASSERT_NE(t->next.get(), nullptr) << "tables chain in input order";
  EXPECT_EQ(t->next->tableId[0], 'B');
  EXPECT_EQ(std::string(t->next->label, 4), "ABCD");
}

TEST_F(RecordActions, JoinConditionAndHostVariable) {
  char host = 0;
  run(":RECORD NAME=R1 ORG=SQLROW.\n:JOINCON HOSTVAR='?'.\nA = B\n:EJOINCON.\n:ERECORD.\n",
      [&](ImportState*, ImportWork* w) { host = static_cast<char>(w->byte40); });
  // '?' draws no message of its own and is stored. The two messages come from an SQLROW record
  // with neither a table nor an ALTSPEC; the next run adds ALTSPEC=B and they disappear, leaving
  // the one about '#'.
  EXPECT_EQ(out.messages, (std::vector<std::string>{"1125", "1112 :SQLTABLE|SQLROW       "}));
  EXPECT_EQ(host, '?');
  run(":RECORD NAME=R1 ORG=SQLROW ALTSPEC=B.\n:JOINCON HOSTVAR='#'.\nA = B\n:EJOINCON.\n:ERECORD.\n");
  EXPECT_EQ(out.messages, (std::vector<std::string>{"1295 HOSTVAR "}));
}

// ----- record items --------------------------------------------------------------

TEST_F(RecordActions, RecordItemClauses) {
  auto rcd = [](const std::string& head, const std::string& items) {
    return ":RECORD NAME=R1 ORG=" + head + ".\n" + items + ":ERECORD.\n";
  };
  // Points into the copy of the latest run and has to be fetched again after each one.
  const ItemSqlColumn* col = nullptr;
  run(rcd("SERIAL FILENAME=F", ":RECDITEM NAME=A OCCURS=5.\n"));
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(firstItem(out)->occurs, 5);

  run(rcd("SQLROW ALTSPEC=B", ":RECDITEM NAME=A OCCURS=5.\n"));
  EXPECT_EQ(out.messages, (std::vector<std::string>{"1111 OCCURS  |SQLROW  "}));
  // The refused clause leaves the default of one occurrence; the serial record above stores 5.
  EXPECT_EQ(firstItem(out)->occurs, 1);

  run(rcd("SQLROW ALTSPEC=B", ":RECDITEM NAME=A COLNAME='EMP_NO    ' DATACODE=999 READONLY=Y KEY=Y.\n"));
  EXPECT_TRUE(out.messages.empty());
  col = firstItem(out)->sqlColumn.get();
  ASSERT_NE(col, nullptr);
  EXPECT_EQ(std::string(col->columnName), "EMP_NO");
  EXPECT_EQ(col->dataCode, 999);
  // Bit 2 is the key, as the KEY=EMPNO runs further down show, so the 3 here is READONLY's 1 plus
  // KEY's 2. The trailing blanks of the column name are dropped.
  EXPECT_EQ(col->flags, 3);

  run(rcd("SQLROW ALTSPEC=B", ":RECDITEM NAME=A DATACODE=2.\n:RECDITEM NAME=B DATACODE=1.\n"));
  EXPECT_EQ(out.messages, (std::vector<std::string>{"1304 DATACODE"}));
  EXPECT_EQ(firstItem(out)->sqlColumn->dataCode, 2);
  // Code 2 is taken and code 1 refused. The second item still has a column record, with its data
  // code left at 0.
  EXPECT_EQ(firstItem(out)->next->sqlColumn->dataCode, 0);

  run(rcd("WORKSTOR", ":RECDITEM NAME=A COLNAME='EMP_NO'.\n"));
  EXPECT_EQ(out.messages, (std::vector<std::string>{"1111 COLNAME |WORKSTOR"}));
  // Outside SQLROW the clause is refused before a column record is made, so none hangs on the
  // item.
  EXPECT_EQ(firstItem(out)->sqlColumn.get(), nullptr);

  run(rcd("SERIAL FILENAME=F", ":RECDITEM NAME=A KEY=Y.\n:RECDITEM NAME=B.\n"));
  EXPECT_EQ(out.messages, (std::vector<std::string>{"1111 KEY|SERIAL       "}));

  run(rcd("SQLROW ALTSPEC=B KEY=EMPNO", ":RECDITEM NAME=EMPNO.\n"));
  EXPECT_TRUE(out.messages.empty());
  // The key is named on the record, not the item: the item whose name matches gets the key bit,
  // and a column record to hold it, without a clause of its own.
  EXPECT_EQ(firstItem(out)->sqlColumn->flags & 2, 2);
  run(rcd("SQLROW ALTSPEC=B KEY=EMPNO", ":RECDITEM NAME=EMPNO KEY=N.\n"));
  EXPECT_EQ(out.messages.size(), 1u);
  EXPECT_TRUE(out.has("1123 EMPNO"));
  // KEY=N contradicts the record's KEY=EMPNO. The conflict is reported and the record's choice
  // stands.
  EXPECT_EQ(firstItem(out)->sqlColumn->flags & 2, 2);
}

// ----- :UIPROP trees ---------------------------------------------------------------

const UIProperties* dataItemProperties(const Outcome& o) {
  // Looks at the first node alone and gives null unless its kind is 2, so no other kind of data is
  // read as properties.
  const ModelInfoNode* n = item(o) != nullptr ? item(o)->nodes.get() : nullptr;
  return n != nullptr && n->kind == 2 ? reinterpret_cast<const UIProperties*>(n->data.get()) : nullptr;
}

TEST_F(RecordActions, DataItemPropertyTrees) {
  run(":ITEM NAME=I1.\n:UIPROP.\n:EUIPROP.\n:EITEM.\n");
  EXPECT_EQ(item(out)->nodes.get(), nullptr) << "an empty block gives no node";

  run(":ITEM NAME=I1.\n:UIPROP.\n:GENEDITS EDITTBLE=TAB1.\n:EUIPROP.\n:EITEM.\n");
  const UIProperties* p = dataItemProperties(out);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->genericEdits.get(), nullptr);
  const ModelInfoNode* tableNode = p->genericEdits->tableNode.get();
  ASSERT_NE(tableNode, nullptr);
  // The edit table is not part of the edits record: it hangs from it by a node of its own, of kind
  // 3. Messages do the same with kind 4.
  EXPECT_EQ(tableNode->kind, 3);
  EXPECT_STREQ(reinterpret_cast<const EditTable*>(tableNode->data.get())->name, "TAB1");
  EXPECT_EQ(p->numericEdits.get(), nullptr);
  EXPECT_EQ(p->messagesNode.get(), nullptr);

  run(":ITEM NAME=I1.\n:UIPROP.\n:LABEL.\nL\n:ELABEL.\n:EUIPROP.\n:EITEM.\n");
  p = dataItemProperties(out);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->genericEdits.get(), nullptr);
  EXPECT_EQ(p->numericEdits.get(), nullptr);
  EXPECT_EQ(p->messagesNode.get(), nullptr);
  EXPECT_EQ(std::string(p->label.get()), "L");

  run(":ITEM NAME=I1.\n:UIPROP.\n:UIMSGS TBLEKEY='ABCDEFGHIJKL'.\n:EUIPROP.\n:EITEM.\n");
  p = dataItemProperties(out);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->messagesNode.get(), nullptr);
  EXPECT_EQ(p->messagesNode->kind, 4);
  auto* msgs = reinterpret_cast<const UIMessages*>(p->messagesNode->data.get());
  // The length includes the terminator: 12 characters and a zero make 13. The comparison text is
  // built by length for the same reason.
  EXPECT_EQ(msgs->keys[0].length, 13u);
  EXPECT_EQ(std::string(msgs->keys[0].text.get(), 13), std::string("ABCDEFGHIJKL\0", 13));
  EXPECT_EQ(p->genericEdits.get(), nullptr);

  run(":ITEM NAME=I1.\n:UIPROP.\n:FLDHELP.\n:EFLDHELP.\n:EUIPROP.\n:EITEM.\n");
  EXPECT_NE(dataItemProperties(out), nullptr) << "an empty :FLDHELP still hangs the properties";

  // Two items with :NUMEDITS: each its own record.
  run(":ITEM NAME=I1 TYPE=NUM.\n:UIPROP.\n:NUMEDITS ZEROEDIT=Y.\n:EUIPROP.\n:EITEM.\n"
      ":ITEM NAME=I2 TYPE=NUM.\n:UIPROP.\n:NUMEDITS NUMSEP=Y.\n:EUIPROP.\n:EITEM.\n");
  ASSERT_EQ(out.parts.size(), 2u);
  const UIProperties* first = dataItemProperties(out);
  const ModelInfoNode* secondNode = out.part<ExpandedDte>(1)->nodes.get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(secondNode, nullptr);
  auto* second = reinterpret_cast<const UIProperties*>(secondNode->data.get());
  ASSERT_NE(first->numericEdits.get(), nullptr);
  ASSERT_NE(second->numericEdits.get(), nullptr);
  // Each record holds just its own bit. Had the second member gone on using the first one's edits,
  // a value of 0x06 would turn up.
  EXPECT_EQ(first->numericEdits->flags, 0x04);
  EXPECT_EQ(second->numericEdits->flags, 0x02);
}

// The record item's counterpart of dataItemProperties(), with node kind 1. A null item is allowed,
// so the result of firstItem() can be passed straight in.
const UIItem* uiOf(const RecordItem* i) {
  const ModelInfoNode* n = i != nullptr ? i->uiNode.get() : nullptr;
  return n != nullptr && n->kind == 1 ? reinterpret_cast<const UIItem*>(n->data.get()) : nullptr;
}

TEST_F(RecordActions, RecordItemPropertyTrees) {
  // The item is NONSHARED, because a shared item with edits draws a message, and numeric, so that
  // :NUMEDITS can be given.
  auto ui = [](const std::string& block) {
    return ":RECORD NAME=R1 ORG=USERINTERFACE.\n:RECDITEM NAME=A USAGE=NONSHARED TYPE=NUM.\n" + block +
           ":ERECORD.\n";
  };
  run(ui(":UIPROP UITYPE=INPUT.\n:EUIPROP.\n"));
  const UIItem* u = uiOf(firstItem(out));
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->uiType, 1);
  EXPECT_EQ(u->nodes.get(), nullptr);
  EXPECT_EQ(u->properties.get(), nullptr);

  run(ui(":UIPROP.\n:EUIPROP.\n"));
  EXPECT_EQ(firstItem(out)->uiNode.get(), nullptr);

  run(ui(":UIPROP.\n:LINKDATA PROGRAM=ABC.\n:EUIPROP.\n"));
  EXPECT_EQ(out.messages, (std::vector<std::string>{"1137 LINKDATA|OUTPUT      "}));
  ASSERT_NE(uiOf(firstItem(out)), nullptr);
  // Without a UITYPE the item counts as OUTPUT, code 2. Link data does not go with that and is
  // reported, but the item keeps its user-interface node.
  EXPECT_EQ(uiOf(firstItem(out))->uiType, 2);

  run(ui(":UIPROP UITYPE=FORM.\n:LINKDATA PROGRAM=ABC FIRSTUI=R2 NEWWIN=Y.\n:LINKPARM NAME=P1 VALUEITM='12345'.\n"
         ":LINKPARM NAME=P2.\n:EUIPROP.\n"));
  EXPECT_TRUE(out.messages.empty()) << out.messages[0];
  u = uiOf(firstItem(out));
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->uiType, 7);
  const ModelInfoNode* n = u->nodes.get();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->kind, 5);
  auto* link = reinterpret_cast<const LinkData*>(n->data.get());
  EXPECT_EQ(std::string(link->program, 4), std::string("ABC\0", 4));
  EXPECT_EQ(link->flags & 1, 1);
  const LinkParm* p1 = link->parms.get();
  ASSERT_NE(p1, nullptr);
  EXPECT_STREQ(p1->name, "P1");
  // The terminator is counted again: five digits and a zero make 6.
  EXPECT_EQ(p1->valueItemLength, 6u);
  EXPECT_EQ(std::string(p1->valueItem.get(), 6), std::string("12345\0", 6));
  ASSERT_NE(p1->next.get(), nullptr);
  EXPECT_STREQ(p1->next->name, "P2");

  run(ui(":UIPROP UITYPE=SUBMIT.\n:LINKDATA PROGRAM=ABC.\n:LINKPARM NAME=P1.\n:LINKPARM NAME=P2.\n"
         ":INITIAL.\nStart\n:EINITIAL.\n:EUIPROP.\n"));
  u = uiOf(firstItem(out));
  ASSERT_NE(u, nullptr);
  ASSERT_NE(u->nodes.get(), nullptr);
  // Link data, kind 5, comes before the initial value, kind 7. Both hang on the item's node chain,
  // whereas edits and messages go under its properties.
  EXPECT_EQ(u->nodes->kind, 5);
  ASSERT_NE(u->nodes->next.get(), nullptr);
  EXPECT_EQ(u->nodes->next->kind, 7);
  EXPECT_EQ(reinterpret_cast<const LinkData*>(u->nodes->data.get())->parms->next->next.get(), nullptr);

  run(ui(":UIPROP UITYPE=INPUT.\n:GENEDITS EDITTYPE=DATE BOOLEAN=N FILLCHAR='*' MININPUT=99.\n"
         ":NUMEDITS CURRSYMB='$' RANGE=1 100.\n:EUIPROP.\n"));
  u = uiOf(firstItem(out));
  ASSERT_NE(u, nullptr);
  ASSERT_NE(u->properties.get(), nullptr);
  const GenEdits* gen = u->properties->genericEdits.get();
  ASSERT_NE(gen, nullptr);
  // EDITTYPE=DATE stays in force with BOOLEAN=N and gives 2. In the run further down BOOLEAN=Y
  // overrides it and gives 1.
  EXPECT_EQ(gen->editType, 2);
  EXPECT_EQ(gen->fillChar, '*');
  EXPECT_EQ(gen->minInput, 99);
  const NumEdits* num = u->properties->numericEdits.get();
  ASSERT_NE(num, nullptr);
  // The symbol is blank-padded to three characters and then terminated, so '$' becomes "$", two
  // blanks and a zero.
  EXPECT_EQ(std::string(num->currencySymbol, 4), std::string("$  \0", 4));
  EXPECT_EQ(std::string(num->rangeHigh, 3), "100");

  run(ui(":UIPROP UITYPE=INPUT.\n:GENEDITS EDITTYPE=DATE BOOLEAN=Y FILLCHAR='N' MININPUT=100.\n:EUIPROP.\n"));
  EXPECT_EQ(out.messages, (std::vector<std::string>{"1304 MININPUT"}));
  gen = uiOf(firstItem(out))->properties->genericEdits.get();
  EXPECT_EQ(gen->editType, 1);
  // FILLCHAR='N' stores no character, so the field is 0 and not the letter. MININPUT has its limit
  // at 99: the 100 here is refused and leaves 0.
  EXPECT_EQ(gen->fillChar, 0);
  EXPECT_EQ(gen->minInput, 0);

  // The range bit is import-only: the item's checks read it.
  uint8_t rangeBit = 0;
  run(ui(":UIPROP UITYPE=INPUT.\n:NUMEDITS RANGE=1 100.\n:EUIPROP.\n:RECDITEM NAME=B.\n"),
      [&](ImportState* s, ImportWork*) {
        auto* r = static_cast<RecordImport*>(s->memberRecords[0]);
        // The hook sees the import form of the record. Its `stored` part has the layout that
        // uiOf() and the other helpers expect, so they work on live records as well as on copies.
        const UIItem* i = uiOf(r->stored.items.get());
        if (i != nullptr && i->properties)
          rangeBit = reinterpret_cast<const esf::UiNumEditsImport*>(i->properties->numericEdits.get())->importOnly;
      });
  EXPECT_EQ(rangeBit & 0x80, 0x80);
  EXPECT_EQ(uiOf(firstItem(out)->next.get()), nullptr) << "an item without a block has no UI chain";
  EXPECT_TRUE(out.messages.empty()) << out.messages[0];
}

}  // namespace

namespace {

// Fails the request numbered `failAt` (1-based) of the record service.
struct FailingAllocator {
  // `count` numbers the requests from 1, so a failAt of 0 refuses none of them.
  uint32_t count = 0, failAt = 0;
  static void* allocate(ProcedureContext* env, uint32_t size, bool heap, void* data) {
    auto* self = static_cast<FailingAllocator*>(data);
    // Just the request that hits the number fails; later ones are served again. The code after the
    // failure therefore has to stop by itself and not because storage stays short.
    if (++self->count == self->failAt) return nullptr;
    // The hook is taken out around the real request: EsfAllocateRecord would otherwise call this
    // function again without end. It is put back afterwards with the same data.
    EsfSetRecordAllocator(nullptr, nullptr);
    void* p = EsfAllocateRecord(env, size, heap);
    EsfSetRecordAllocator(allocate, data);
    return p;
  }
};

// Every node on a chain carries its record.
bool wholeChain(const ModelInfoNode* n) {
  // An empty chain counts as whole. What must not occur is a node that was linked before its
  // record existed.
  for (; n != nullptr; n = n->next.get())
    if (!n->data) return false;
  return true;
}

// Covers the two places below the properties where a node carries a record: the messages and the
// edit table. Absent properties are whole.
bool wholeProperties(const UIProperties* p) {
  if (p == nullptr) return true;
  if (!wholeChain(p->messagesNode.get())) return false;
  return p->genericEdits.get() == nullptr || wholeChain(p->genericEdits->tableNode.get());
}

TEST_F(RecordActions, RunningOutOfMemoryLinksNothingHalfMade) {
  // One data item and one record, which between them ask for nearly every kind of node the tests
  // above cover. The failure then moves through the requests one at a time.
  const std::string texts[] = {
      ":ITEM NAME=I1 TYPE=NUM.\n:UIPROP.\n:GENEDITS EDITTBLE=T1 INPUTREQ=Y.\n:UIMSGS TBLEKEY='K'.\n"
      ":NUMEDITS ZEROEDIT=Y.\n:LABEL.\nL\n:ELABEL.\n:EUIPROP.\n:EITEM.\n",
      ":RECORD NAME=R1 ORG=USERINTERFACE.\n:RECDITEM NAME=A USAGE=NONSHARED TYPE=NUM.\n"
      ":UIPROP UITYPE=SUBMIT.\n:LINKDATA PROGRAM=P.\n:LINKPARM NAME=P1 VALUEITM='V'.\n:INITIAL.\nI\n:EINITIAL.\n"
      ":GENEDITS EDITTBLE=T1.\n:UIMSGS TBLEKEY='K'.\n:FLDHELP.\nH\n:EFLDHELP.\n:EUIPROP.\n:ERECORD.\n",
  };
  for (const std::string& text : texts) {
    // The 40 is a cap; the loop normally ends at the break below, once failAt is larger than the
    // number of requests the text makes.
    for (uint32_t failAt = 1; failAt <= 40; ++failAt) {
      SCOPED_TRACE(failAt);
      FailingAllocator failing;
      failing.failAt = failAt;
      esf_test::Run r(":QYWE 440\n" + text);
      // Installed after the Run is built, so the numbering starts with the driver's requests. It
      // comes out straight after the call, before the records are examined.
      EsfSetRecordAllocator(FailingAllocator::allocate, &failing);
      const uint32_t rc = QYWPEFDR(r.env, r.file);
      EsfSetRecordAllocator(nullptr, nullptr);
      if (failing.count < failAt) break;  // every request was served
      EXPECT_EQ(rc, 20u);
      EXPECT_EQ(esfParseState(r.env)->highestSeverity, 20u);
      // The records are read from the parser's state, not from `out`: no trace is installed here.
      // A null root means that the failure came before the member had a record.
      void* root = r.state()->memberRecords[0];
      if (root == nullptr) continue;
      if (r.state()->partKind == 3) {
        auto* d = static_cast<ExpandedDte*>(root);
        EXPECT_TRUE(wholeChain(d->nodes.get()));
        // Reads every node as properties, which holds for the data item text: its nodes come from
        // its :UIPROP block.
        for (const ModelInfoNode* n = d->nodes.get(); n != nullptr; n = n->next.get())
          EXPECT_TRUE(wholeProperties(reinterpret_cast<const UIProperties*>(n->data.get())));
      } else {
        auto* rcd = static_cast<ExpandedRcd*>(root);
        EXPECT_TRUE(wholeChain(rcd->nodes.get()));
        for (const RecordItem* i = rcd->items.get(); i != nullptr; i = i->next.get()) {
          EXPECT_TRUE(wholeChain(i->uiNode.get()));
          const UIItem* u = uiOf(i);
          if (u == nullptr) continue;
          EXPECT_TRUE(wholeChain(u->nodes.get()));
          EXPECT_TRUE(wholeProperties(u->properties.get()));
        }
      }
    }
  }
}

}  // namespace

namespace {

TEST_F(RecordActions, LongTextValueIsCutToTwoThousand) {
  // The last length that fits and the first that does not; the stored result is the same for both.
  for (const size_t length : {size_t{2000}, size_t{2001}}) {
    SCOPED_TRACE(length);
    esf_test::Run r(":QYWE 440\n");
    ImportWork* work = esfParseState(r.env);
    auto* parm = static_cast<LinkParm*>(CmnMalloc(sizeof(LinkParm)));
    std::memcpy(work->partTag, ":RECORD  ", 9);
    std::memcpy(work->currentTag, ":LINKPARM", 9);
    std::memcpy(work->keyword, "VALUEITM", 8);
    // Slot 13 is where the action looks for the link parameter in hand. The parser would have
    // filled it when it met the tag.
    work->recordPointers[13] = parm;
    EsfToken* stack = esfNestingStack(r.env);
    const std::string texts[] = {":LINKPARM", "VALUEITM", "=", std::string(length, 'v')};
    for (int i = 0; i < 4; ++i) {
      stack[i] = EsfToken{};
      stack[i].length = static_cast<uint16_t>(texts[i].size());
      std::memcpy(stack[i].text, texts[i].data(), texts[i].size());
      stack[i].number = i == 3 ? 1 : 40;
      stack[i].line = 2;
    }
    work->nestingDepth = 4;
    MemberHeader header{};
    EsfMemberBody body{};
    // The return code is 0 for the cut value too: the message is filed, but its number is not
    // returned, unlike the 1304 for LEVEL in a table item.
    EXPECT_EQ(QYWPEFA1(r.env, &header, &body, 315), 0u);
    std::vector<esf_test::Run::Filed> filed = r.filed();
    if (length > 2000) {
      ASSERT_EQ(filed.size(), 1u);
      EXPECT_EQ(filed[0].number, 1300u);
      EXPECT_EQ(filed[0].inserts, (std::vector<std::string>{"VALUEITM"}));
    } else {
      EXPECT_TRUE(filed.empty());
    }
    // Both runs give 2000 characters and a terminator. The longer value loses its last character
    // to make room for the zero.
    EXPECT_EQ(parm->valueItemLength, 2001u);
    ASSERT_TRUE(parm->valueItem);
    EXPECT_EQ(std::string(parm->valueItem.get(), 2001), std::string(2000, 'v') + std::string(1, '\0'));
    work->recordPointers[13] = nullptr;
    CmnFree(parm);
  }
}

}  // namespace

namespace {

TEST_F(RecordActions, SharedItemWithEditsIsRefusedOnlyForItsEdits) {
  // The item has no USAGE and counts as shared. The whole list is compared, so this also shows
  // that UITYPE, allowed on a shared item, adds no message.
  run(":RECORD NAME=R1 ORG=USERINTERFACE.\n:RECDITEM NAME=A.\n:UIPROP UITYPE=INPUT.\n"
      ":GENEDITS FILLCHAR='*'.\n:EUIPROP.\n:ERECORD.\n");
  EXPECT_EQ(out.messages, (std::vector<std::string>{"1173 GENEDITS"}));
}

}  // namespace

namespace {

// The current-record pointer outlives a member: item keywords in a later
// member that has made no item (a table whose own actions are not read) must
// not reach the earlier member's freed item.
TEST_F(RecordActions, ItemKeywordsWithoutAnItemOfTheMemberTouchNothing) {
  // The first member makes an item and ends. The second then gives LEVEL, TYPE, BYTES, DESC and
  // USAGE, each of which stores through the current-item pointers in a normal run.
  run(":RECORD NAME=R1 ORG=WORKSTOR.\n:RECDITEM NAME=A.\n:ERECORD.\n"
      ":TBLE NAME=T1.\n:DEFITEM NAME=B LEVEL=5 TYPE=PACK BYTES=4 DESC='X' USAGE=NONSHARED.\n:ETBLE.\n");
  ASSERT_FALSE(out.parts.empty());
  // The copy was made when the record ended, before the table was read, so this confirms the first
  // member. For the second, what matters is that the run gets through its keywords.
  EXPECT_STREQ(firstItem(out)->name, "A");
}

}  // namespace

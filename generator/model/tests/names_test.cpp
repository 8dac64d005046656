// The model's base classes, symbol look-up and qualification, and the
// generated names with the reserved-word list.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "appl.h"
#include "gennames.h"
#include "links.h"
#include "parts.h"
#include "support.h"

namespace {

// A symbol that is not a part: an item instance, a table item or a map variable.
class TestSymbol final : public Tvl_Symbol {
 public:
  // Constructing a symbol is enough for Tvl_Symbol::find to see it; the tests make no further call
  // to file it, so the order of construction decides which of several equal names is answered.
  TestSymbol(const char* name, Enum_Symbol kind, Tvl_Symbol* owner = nullptr, int occurs = 1)
      : name_(name), kind_(kind), owner_(owner), occurs_(occurs) {}
  Enum_Symbol symbolType() const override { return kind_; }
  const AString& tvlName() const override { return name_; }
  // The source name and the COBOL name are the same text here, so the qualification tests show
  // just what the qualifying adds to it.
  const AString& genName() const override { return name_; }
  ABoolean wasAliased() const override { return 0; }
  Tvl_Symbol* owner() const override { return owner_; }
  int32_t totalOccurs() const override { return occurs_; }
  ABoolean isRecordFlag() const override { return recordFlag; }
  // The source form puts the owner first: AMOUNT in CUST gives CUST.AMOUNT. The COBOL form below
  // turns it round to AMOUNT OF CUST. Without an owner both are the bare name.
  AString buildTvlFullName() const override {
    return owner_ ? owner_->tvlName() + "." + name_ : AString(name_);
  }
  AString buildGenFullName() const override { return owner_ ? name_ + " OF " + owner_->genName() : name_; }
  // Public, so that a test can turn one symbol into a record flag after it is made; getOccurs
  // answers differently from then on.
  ABoolean recordFlag = 0;

 private:
  AString name_;
  Enum_Symbol kind_;
  Tvl_Symbol* owner_;
  int occurs_;
};

class Model : public RunFixture {
 protected:
  // The test symbols are deleted before the base class takes its own set-up down, so their
  // destructors still run inside a working run.
  void TearDown() override {
    for (TestSymbol* s : owned_) delete s;
    RunFixture::TearDown();
  }
  // The fixture owns what this returns, and the pointer holds until TearDown. An owner passed in
  // is only pointed to, and must be a part or symbol that lives as long as the test uses the
  // symbol.
  TestSymbol* symbol(const char* name, Enum_Symbol kind, Tvl_Symbol* owner = nullptr, int occurs = 1) {
    owned_.push_back(new TestSymbol(name, kind, owner, occurs));
    return owned_.back();
  }
  std::vector<TestSymbol*> owned_;
};

}  // namespace

TEST_F(Model, SymbolFindRulesByNameKindAndQualifier) {
  auto* rec = new Tvl_Record("CUST");
  // Three symbols share one name, so each answer below depends on the kind mask, the owner or the
  // order of creation alone.
  TestSymbol* first = symbol("AMOUNT", sym_Item);
  TestSymbol* inRecord = symbol("AMOUNT", sym_RecordItem800, rec);
  TestSymbol* second = symbol("AMOUNT", sym_Item);
  (void)second;
  EXPECT_EQ(Tvl_Symbol::find("AMOUNT", sym_Item), first);  // the first created wins
  // The earlier AMOUNT is passed over because its kind is not in the mask; being first counts only
  // among symbols the mask admits.
  EXPECT_EQ(Tvl_Symbol::find("AMOUNT", sym_RecordItem800), inRecord);
  EXPECT_EQ(Tvl_Symbol::find("AMOUNT", sym_Map), nullptr);
  // A dotted name ignores the mask.
  EXPECT_EQ(Tvl_Symbol::find("CUST.AMOUNT", sym_Map), inRecord);
  // The mask admits both the plain item and the record's item, and the plain one is older. The
  // record given as qualifier is what makes its own item win.
  EXPECT_EQ(Tvl_Symbol::find("AMOUNT", sym_Item | sym_RecordItem800, rec), inRecord);
  // From here on the record's items are hidden from a look-up by bare name, while the dotted name
  // still reaches them, even with a mask of 0.
  rec->isAltSpecTarget = 1;
  EXPECT_EQ(Tvl_Symbol::find("AMOUNT", sym_RecordItem800), nullptr);
  EXPECT_EQ(Tvl_Symbol::find("CUST.AMOUNT", 0), inRecord);

  auto* map = new Tvl_Map("MAP1", "GRP1");
  TestSymbol* var = symbol("FIELD", sym_MapVar, map);
  // Naming the map as owner does not put the variable into the map's own list, so the test appends
  // it, with a list node taken from the run's nodes.
  modelState().runNodes.append<Tvl_Symbol>(map->variables, var);
  TestSymbol* outside = symbol("OTHER", sym_Item);
  EXPECT_EQ(Tvl_Symbol::find("FIELD", sym_MapVar, map), var);
  EXPECT_EQ(Tvl_Symbol::find("OTHER", sym_Item, map), outside);  // on to the global walk
  // With the flag cleared, the map's variable is no longer found by its bare name when no map is
  // given.
  map->definitionFlag = 0;
  EXPECT_EQ(Tvl_Symbol::find("FIELD", sym_MapVar), nullptr);
  auto* appl = new Tvl_Appl("APP");
  // Once an application is set, a map is answered only when its group equals the application's:
  // the map is in GRP1, so GRP2 gives null and GRP1 gives the map. The definitionFlag is still 0
  // here and does not hide the map itself.
  appl->mapGroupName = "GRP2";
  taskSet.appl = appl;
  EXPECT_EQ(Tvl_Symbol::find("MAP1", sym_Map), nullptr);  // another map group's map
  appl->mapGroupName = "GRP1";
  EXPECT_EQ(Tvl_Symbol::find("MAP1", sym_Map), map);
}

// A record is both a part and a symbol, and each base has its own wasAliased. After one
// setAliased(1) the part pointer answers false and the symbol pointer true, so the type of pointer
// a caller holds decides the answer.
TEST_F(Model, PartAndSymbolInterfacesAnswerWasAliasedApart) {
  auto* rec = new Tvl_Record("CUSTOMER");
  rec->setAliased(1);
  Tvl_Part* part = rec;
  Tvl_Symbol* sym = rec;
  EXPECT_FALSE(part->wasAliased());
  EXPECT_TRUE(sym->wasAliased());
  // partOf leads from the symbol side of an object back to its part side, and passes a null
  // pointer through as null.
  EXPECT_EQ(Tvl_Symbol::partOf(sym), part);
  EXPECT_EQ(Tvl_Symbol::partOf(nullptr), nullptr);
  EXPECT_EQ(Tvl_Part::find("CUSTOMER"), part);
  auto* table = new Tvl_Table("TAB1", 1);
  EXPECT_EQ(table->genExternalName(), "TAB1");
  EXPECT_EQ(Tvl_AliasableObject::find("TAB1"), table);
}

TEST_F(Model, QualificationTexts) {
  auto* table = new Tvl_Table("TBL", 1);
  table->setGenName("TBL");
  auto* rec = new Tvl_Record("REC");
  TestSymbol* tableItem = symbol("COL", sym_TableItem, table);
  TestSymbol* single = symbol("ONE", sym_RecordItem800, rec, 1);
  TestSymbol* many = symbol("MANY", sym_RecordItem800, rec, 10);
  TestSymbol* literal = symbol("LIT", sym_LitSBCS);
  TestSymbol* index = symbol("IX", sym_Item);
  Tvl_Symbol::assignCobolNames();
  // The texts are built while this array is initialised, after the COBOL names are assigned, so
  // the changes to rec and many further down do not reach them. Without an index, a table item and
  // an item that occurs 10 times get (1), and an item that occurs once gets no subscript. A given
  // index replaces the (1) by its own name, as in MANY OF REC (IX).
  struct Case {
    AString got;
    const char* want;
  } cases[] = {
      {tableItem->qualSymIndex(nullptr), "COL OF TBL (1)"},
      {single->qualSymIndex(nullptr), "ONE OF REC"},
      {many->qualSymIndex(nullptr), "MANY OF REC (1)"},
      {many->qualSymIndex(index), "MANY OF REC (IX)"},
      {many->qualSymIndexWithSuffix(nullptr, "-X"), "MANY-X (1)"},
      {single->qualSQLIndicator(nullptr), "ONE OF QYWSQL-REC-I"},
      {single->qualSQLIndicator(index), "ONE OF QYWSQL-REC-I(IX)"},
      {single->qualMapInternal(index), "ONE OF QYWIMAP-REC(IX)"},
      {literal->parmSymIndex(nullptr), "BY CONTENT   LIT"},
      {single->parmSymIndex(nullptr), "BY REFERENCE ONE OF REC"},
      {single->parmSymIndex(index), "BY REFERENCE ONE OF REC (IX)"},
      {single->genLengthOf(nullptr), "LENGTH OF ONE OF REC"},
      {tableItem->getOccurs(1), "QYWTBL-TBL-COUNT"},
      {many->getOccurs(1), "10"},
      {single->getOccurs(0), "1"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want);
  // The record's count item is answered only for a symbol with the record flag and an argument of
  // 1, and then qualified by the record. With an argument of 0 the fixed total of 10 stays the
  // answer.
  rec->numOccursItemName = "REC-COUNT";
  many->recordFlag = 1;
  EXPECT_EQ(many->getOccurs(1), "REC-COUNT OF REC");
  EXPECT_EQ(many->getOccurs(0), "10");
}

TEST(ReservedWords, ParseLinesEntriesAndContains) {
  // Long enough to be cut in two, 79 and 6 characters, which is why LLLLLL is a reserved word
  // below.
  std::string longLine(85, 'L');
  // One text holds the line forms the parser meets: a comment line, blanks, a tab and a carriage
  // return around a word, a prefix entry with a star, an empty line, an overlong line and a last
  // line without a line end. The empty name counts as reserved with this list, which has an empty
  // line, and not with the list of the next test, which has none.
  ReservedWordList list = ReservedWordList::parse("* comment\n  MOVE \t\r\nABC*\n\n" + longLine + "\nLAST");
  struct Case {
    const char* name;
    bool reserved;
  } cases[] = {{"MOVE", true},  {"move", false}, {"ABCDEF", true}, {"AB", false}, {"ABC", true},
               {"", true},      {"* comment", false}, {"LLLLLL", true}, {"LAST", true},
               {"LA", false}};
  for (auto& c : cases) EXPECT_EQ(list.contains(c.name), c.reserved) << c.name;
  // The 85-character line is seen as 79 characters, then 6.
  EXPECT_TRUE(list.contains(std::string(79, 'L')));
  // Neither piece ends in a star, so each matches exactly its own length and the whole line
  // matches neither.
  EXPECT_FALSE(list.contains(longLine));
}

// Entries of one character, one-character prefixes and names that share only
// their first characters with an entry.
TEST(ReservedWords, ShortEntriesAndSharedLeads) {
  ReservedWordList list = ReservedWordList::parse("Q\nX*\nMOVE\nCOR*\nZZ\n");
  // An entry without a star matches only itself: Q does not cover QQ, nor ZZ the name ZZZ. An
  // entry with a star covers its own text and everything longer, so COR* takes COR and CORR, but
  // not CO, which is shorter than the prefix.
  struct Case {
    const char* name;
    bool reserved;
  } cases[] = {{"Q", true},     {"QQ", false},  {"X", true},     {"XY", true},      {"X-1", true},
               {"MO", false},   {"MOVE", true}, {"MOVES", false}, {"CO", false},    {"COR", true},
               {"CORR", true},  {"ZZ", true},   {"Z", false},    {"ZZZ", false},    {"A", false},
               {"QYWR-1", false}, {"", false}};
  for (auto& c : cases) EXPECT_EQ(list.contains(c.name), c.reserved) << c.name;
}

TEST_F(Model, GeneratedNamesOfParts) {
  unsigned char page[128] = {};
  page[70] = '#';
  control_.nlsSettings = page;
  // A record and a file share one source name. The file keeps CUSTOMER, and the record is given a
  // numbered name, QYWR-1, so the two do not meet in the COBOL program.
  auto* customerRec = new Tvl_Record("CUSTOMER");
  auto* customerFile = new Tvl_File("CUSTOMER");
  new Tvl_Process("QYWP-3");  // takes the name the third process would get
  auto* p1 = new Tvl_Process("PROCA");
  auto* p2 = new Tvl_Process("PROCB");
  auto* p3 = new Tvl_Process("PROCC");
  // A part named with a star is a filler: it gets a numbered filler name, has isFiller set by the
  // naming, and does not count as aliased.
  auto* filler = new Tvl_Record("*");
  // File and map names are cut to eight characters: NINECHARS gives NINECHAR and QYWMAPLONG gives
  // QYWMAPLO. A cut name counts as aliased.
  auto* longFile = new Tvl_File("NINECHARS");
  auto* longMap = new Tvl_Map("QYWMAPLONG");
  // Characters that COBOL does not take become hyphens, and a hyphen at either end becomes a Y,
  // since a COBOL name may not begin or end with one: _AB gives YAB and AB- gives ABY.
  auto* f1 = new Tvl_File("A_B");
  auto* f2 = new Tvl_File("_AB");
  auto* f3 = new Tvl_File("AB-");
  auto* f4 = new Tvl_File("A#B");
  // The hyphen after QYW makes the difference: this name is replaced by a numbered one, while
  // QYWKEEP below is kept.
  auto* qywDash = new Tvl_File("QYW-X");
  auto* notUser = new Tvl_Record("KEEPME");
  // A record that is not a user part keeps its name, where KEEPME as a user's record would have
  // been numbered.
  notUser->userPart = 0;
  auto* qRecord = new Tvl_Record("QUEUE");    // a "Q" alone keeps nothing
  auto* qywRecord = new Tvl_Record("QYWKEEP");
  auto* qywItem = new Tvl_Item("QYWA_B", 1);  // kept in its COBOL form
  // Each kind counts for itself and only for names it hands out. CUSTOMER takes record number 1
  // and QUEUE number 2, because the filler, KEEPME and QYWKEEP in between use none. The processes
  // get 1, 2 and 4, as 3 is already a source name.
  Tvl_Part::assignGenNames(ReservedWordList::parse("MOVE\n"));
  struct Case {
    Tvl_Part* part;
    const char* name;
    bool aliased;
  } cases[] = {{customerRec, "QYWR-1", true}, {customerFile, "CUSTOMER", false}, {p1, "QYWP-1", true},
               {p2, "QYWP-2", true},         {p3, "QYWP-4", true},             {filler, "QYW-FILLER-1", false},
               {longFile, "NINECHAR", true}, {longMap, "QYWMAPLO", true},      {f1, "A-B", true},
               {f2, "YAB", true},            {f3, "ABY", true},                {f4, "A-B", true},
               {qywDash, "QYWF-1", true},    {notUser, "KEEPME", false},       {qRecord, "QYWR-2", true},
               {qywRecord, "QYWKEEP", false}, {qywItem, "QYWA-B", true}};
  for (auto& c : cases) {
    EXPECT_EQ(c.part->genName(), c.name) << c.part->tvlName().str();
    EXPECT_EQ(c.part->aliased(), c.aliased) << c.part->tvlName().str();
  }
  EXPECT_TRUE(filler->isFiller);
  EXPECT_EQ(Tvl_Part::findByGenName("QYWR-1"), customerRec);
}

// Part look-ups answer the first part of a name in creation order, whether the
// part was made, or given a new COBOL name, before or after an earlier look-up;
// names match exactly (case included).
TEST_F(Model, PartLookupsKeepCreationOrderAcrossRenamesAndLaterParts) {
  const ReservedWordList none = ReservedWordList::parse("");
  // Renamed before any look-up: found only under the new name.
  auto* early = new Tvl_Record("EARLY");
  early->setGenName("EARLYGEN");
  EXPECT_EQ(Tvl_Part::findByGenName("EARLY"), nullptr);
  EXPECT_EQ(Tvl_Part::findByGenName("EARLYGEN"), early);

  auto* a = new Tvl_Record("SAME");
  // Another kind of part under the same name does not displace the first one, neither by source
  // name nor by COBOL name.
  auto* b = new Tvl_File("SAME");
  EXPECT_EQ(Tvl_Part::find("SAME"), a);
  EXPECT_EQ(Tvl_Part::findByGenName("SAME"), a);
  EXPECT_EQ(Tvl_Part::find("same"), nullptr);

  auto* late = new Tvl_Record("LATE");  // made after the look-ups
  auto* later = new Tvl_File("SAME");
  late->setGenName("SAME");
  // The rows build on each other and must stay in this order. SAME is held by a, b, late and
  // later, in order of creation. When a leaves, b answers, then late, then later. When a takes the
  // name back it is first again, although it was filed last, because creation order counts and not
  // the time of the renaming.
  struct Step {
    Tvl_Part* renamed;  // null: look only
    const char* to;
    Tvl_Part* firstOfSame;
  } steps[] = {
      {nullptr, "", a},   {a, "MOVED", b},     {b, "OTHER", late},
      {late, "LATE", later}, {a, "SAME", a}, {later, "MOVED", a},
  };
  for (const Step& s : steps) {
    if (s.renamed) s.renamed->setGenName(s.to);
    EXPECT_EQ(Tvl_Part::findByGenName("SAME"), s.firstOfSame) << "after renaming to " << s.to;
  }
  // MOVED was a's name for a while and was given up before later took it, so no trace of a may
  // remain under it.
  EXPECT_EQ(Tvl_Part::findByGenName("MOVED"), later);
  EXPECT_EQ(Tvl_Part::findByGenName("LATE"), late);
  // Source names never move with the COBOL name.
  EXPECT_EQ(Tvl_Part::find("SAME"), a);
  EXPECT_EQ(Tvl_Part::find("LATE"), late);
  EXPECT_EQ(Tvl_Part::find("MOVED"), nullptr);
  // A name is taken by a source name or by a COBOL name, not by a name given up.
  EXPECT_FALSE(Tvl_Part::isNameFree("LATE", none));
  // OTHER is only a COBOL name, held by b. EARLY is refused for the opposite reason: it is a
  // source name, while the part's COBOL name is EARLYGEN.
  EXPECT_FALSE(Tvl_Part::isNameFree("OTHER", none));
  EXPECT_FALSE(Tvl_Part::isNameFree("EARLY", none));
  EXPECT_TRUE(Tvl_Part::isNameFree("EARLYGEN2", none));
  // Renaming away from EARLYGEN frees it at once.
  early->setGenName("EARLY");
  EXPECT_TRUE(Tvl_Part::isNameFree("EARLYGEN", none));
}

TEST_F(Model, GeneratedNamesSkipReservedWordsAndTakenNames) {
  new Tvl_Record("QYWR-1");  // a source name that blocks the first number
  auto* rec = new Tvl_Record("ORDERS");
  Tvl_Part::assignGenNames(ReservedWordList::parse("QYWR-2\nQYWR-3*\n"));
  // QYWR-1 is taken by a source name, QYWR-2 is reserved, QYWR-3* reserves the prefix.
  EXPECT_EQ(rec->genName(), "QYWR-4");
}

TEST_F(Model, ReservedApplicationNameStopsTheRun) {
  struct Case {
    const char* words;
    bool stops;
    const char* message;
  } cases[] = {
      {"ABC*\n", true, "0ZVQ.CG.000.e 17, ABCAPP Application\r\n"},
      {"ABCAPP\n", true, "0ZVQ.CG.000.e 17, ABCAPP Application\r\n"},
      {"TBL1\n", true, "0ZVQ.CG.000.e 17, TBL1 Table\r\n"},
      {"GRP1\n", true, "0ZVQ.CG.000.e 17, GRP1 Map Group\r\n"},
      {"ABCD*\n", false, ""},
  };
  // All three objects stand for every row, so the words alone decide which one is caught. The
  // application name is caught by the exact word and by the prefix ABC*, and passes ABCD*, which
  // differs in its fourth character.
  new Tvl_Appl("ABCAPP");
  new Tvl_MapGroup("GRP1");
  new Tvl_Table("TBL1", 1);
  for (auto& c : cases) {
    clearMessages();
    // The return code is shared by the rows. The last row expects 0 after rows that set 12, so it
    // is put back each time together with the messages.
    Condition::returnCode = 0;
    bool stopped = false;
    // Both outcomes go through one table, so the exception is turned into a flag to be compared
    // with the row.
    try {
      ReservedWordList::checkAliasableNames(ReservedWordList::parse(c.words));
    } catch (const CndSevereError&) {
      stopped = true;
    }
    EXPECT_EQ(stopped, c.stops) << c.words;
    EXPECT_EQ(messages(), c.message) << c.words;
    EXPECT_EQ(Condition::returnCode, c.stops ? 12 : 0);
  }
}

TEST_F(Model, CheckNamesReadsTheReservedWordFile) {
  std::string path = dir_ + "/words.txt";
  std::ofstream(path) << "* words\nCUSTOMER\n";
  taskSet.reservedWordsFileName = path.c_str();
  auto* rec = new Tvl_Record("CUSTOMER");
  // checkNames goes the whole way, from the file named in taskSet to the COBOL names, so no
  // separate call of assignGenNames is needed.
  ReservedWordList::checkNames();
  EXPECT_EQ(rec->genName(), "QYWR-1");
  taskSet.reservedWordsFileName = (dir_ + "/missing.txt").c_str();
  EXPECT_THROW(ReservedWordList::checkNames(), CndSevereError);
  EXPECT_EQ(messages(), "0ZVQ.CG.000.e 62, YRBMBNOB Cannot open reserved Word File\r\n");
}

// The reserved-word file is read with a bound: a device, also through a link,
// and a file far larger than any list stop the run with the file named.
TEST_F(Model, ReservedWordFileIsReadWithABound) {
  const std::string link = dir_ + "/words.lnk", large = dir_ + "/large.txt";
  std::filesystem::create_symlink("/dev/zero", link);
  // One byte more than the 4194304 that the message names as the bound, so the smallest file that
  // must be refused.
  std::ofstream(large, std::ios::binary) << std::string(4 * 1024 * 1024 + 1, 'W');
  // What is not a regular file gives message 75, and a file over the bound gives 77 with the bound
  // added. The link is reported under its own name and not under that of its target.
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {"/dev/zero", "0ZVQ.CG.000.e 75, /dev/zero\r\n"},
      {link, "0ZVQ.CG.000.e 75, " + link + "\r\n"},
      {dir_, "0ZVQ.CG.000.e 75, " + dir_ + "\r\n"},
      {large, "0ZVQ.CG.000.e 77, " + large + " 4194304\r\n"},
  };
  for (const auto& c : cases) {
    clearMessages();
    taskSet.reservedWordsFileName = c.file.c_str();
    EXPECT_THROW(ReservedWordList::checkNames(), CndSevereError) << c.file;
    EXPECT_EQ(messages(), c.message);
  }
}

// The file's list is kept between runs only while the file is unchanged: a
// rewritten file, another file or a vanished one is seen by the next run.
TEST_F(Model, ReservedWordFileIsKeptWhileUnchanged) {
  const std::string first = dir_ + "/first.txt", second = dir_ + "/second.txt";
  std::ofstream(first) << "ALPHA\n";
  std::ofstream(second) << "GAMMA*\n";
  const ReservedWordList& a = ReservedWordList::ofFile(first.c_str());
  EXPECT_TRUE(a.contains("ALPHA"));
  // The same address shows that the kept list was answered and not a new one. The test does not
  // use this reference again once the file is rewritten, but asks ofFile each time.
  EXPECT_EQ(&ReservedWordList::ofFile(first.c_str()), &a);
  EXPECT_TRUE(ReservedWordList::ofFile(first.c_str()).contains("ALPHA"));
  // Rewritten with another length, then with the same length.
  std::ofstream(first) << "BETA\n";
  EXPECT_FALSE(ReservedWordList::ofFile(first.c_str()).contains("ALPHA"));
  EXPECT_TRUE(ReservedWordList::ofFile(first.c_str()).contains("BETA"));
  // DELT and BETA give files of equal length, 5 bytes each, so the length alone cannot tell the
  // change. The file is removed and made anew.
  std::filesystem::remove(first);
  std::ofstream(first) << "DELT\n";
  EXPECT_TRUE(ReservedWordList::ofFile(first.c_str()).contains("DELT"));
  EXPECT_FALSE(ReservedWordList::ofFile(first.c_str()).contains("BETA"));
  EXPECT_TRUE(ReservedWordList::ofFile(second.c_str()).contains("GAMMA-1"));
  EXPECT_FALSE(ReservedWordList::ofFile(second.c_str()).contains("DELT"));
  // The list of this file was answered just before, yet once the file is gone the look-up must
  // fail instead of answering from memory.
  std::filesystem::remove(second);
  EXPECT_THROW(ReservedWordList::ofFile(second.c_str()), CndSevereError);
  EXPECT_EQ(messages(), "0ZVQ.CG.000.e 62, YRBMBNOB Cannot open reserved Word File\r\n");
  // Two runs over different files name their parts by each file's words.
  taskSet.reservedWordsFileName = first.c_str();
  auto* rec = new Tvl_Record("DELT");
  ReservedWordList::checkNames();
  EXPECT_EQ(rec->genName(), "QYWR-1");
}

TEST_F(Model, RunsGiveTheSameNamesAndLeaveNothing) {
  std::vector<std::string> names[2];
  TemplateMgr::closeAndDelete();
  for (auto& run : names) {
    destroyRunStatics();
    rebuildRunStatics();
    // The message file and the control block are set again after each rebuild, before any part is
    // made.
    Condition::setup(msgFd_);
    taskSet.control = &control_;
    auto* a = new Tvl_Record("A");
    auto* b = new Tvl_Process("B");
    auto* c = new Tvl_Record("*");
    Tvl_Part::assignGenNames(ReservedWordList::parse(""));
    // The names are copied out as strings, because the next round destroys the run before the two
    // lists are compared.
    for (Tvl_Part* p : {static_cast<Tvl_Part*>(a), static_cast<Tvl_Part*>(b), static_cast<Tvl_Part*>(c)})
      run.push_back(p->genName().str());
    // Left behind on purpose, to check below that a rebuild clears it.
    SymParm::add("LEFT", "OVER");
  }
  EXPECT_EQ(names[0], names[1]);
  // The numbers start at 1 in both rounds; a counter carried over would give QYWR-2 in the second.
  EXPECT_EQ(names[0], (std::vector<std::string>{"QYWR-1", "QYWP-1", "QYW-FILLER-1"}));
  destroyRunStatics();
  rebuildRunStatics();
  EXPECT_FALSE(SymParm::isDefined("LEFT"));
  EXPECT_EQ(Tvl_Symbol::list().count, 0);
}

namespace {
// Answers what the command wrote to its standard output. A command that prints nothing and exits
// with 0 gives an empty string; any other exit status adds [failed], so a silent failure shows
// too.
std::string shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (pclose(p) != 0) out += "[failed]";
  }
  return out;
}
}  // namespace

TEST_F(Model, GeneratedNamesAreCobolDataNames) {
  if (system("command -v cobc >/dev/null 2>&1") != 0) GTEST_SKIP() << "cobc is not installed";
  // Declares each name as a data item of its own and answers what the compiler says, so an empty
  // answer means that all names were accepted. The seven blanks before each line put the text in
  // column 8, where fixed-form COBOL expects divisions and level 01.
  auto compile = [&](const std::vector<std::string>& names) {
    std::string path = dir_ + "/NAMES.cbl";
    std::ofstream src(path);
    src << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. NAMES.\n       DATA DIVISION.\n"
           "       WORKING-STORAGE SECTION.\n";
    for (const std::string& n : names) src << "       01  " << n << " PIC X.\n";
    src << "       PROCEDURE DIVISION.\n           STOP RUN.\n";
    // Closed before the compiler starts, so that the whole source is on disk when it is read.
    src.close();
    return shell("cobc -fsyntax-only " + path + " 2>&1");
  };
  // One part for each way a name is made: numbered, filler, cut to length, and with characters
  // replaced, plus a process whose own name is a COBOL verb.
  std::vector<Tvl_Part*> parts = {new Tvl_Record("CUSTOMER"), new Tvl_Record("*"), new Tvl_File("NINECHARS"),
                                  new Tvl_Map("QYWMAPLONG"),   new Tvl_File("A_B"), new Tvl_File("_AB"),
                                  new Tvl_File("AB-"),         new Tvl_Process("MOVE")};
  // The word list is looked for beside the test program itself, so the working directory does not
  // matter.
  std::ifstream words(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "YRBRSVWD.TXT");
  std::string all((std::istreambuf_iterator<char>(words)), std::istreambuf_iterator<char>());
  ReservedWordList reserved = ReservedWordList::parse(all);
  // Stops here if the list was not read, since an empty list would let the rest run without any
  // reserved words.
  ASSERT_TRUE(reserved.contains("MOVE"));
  Tvl_Part::assignGenNames(reserved);
  std::vector<std::string> names;
  for (Tvl_Part* p : parts) names.push_back(p->genName().str());
  EXPECT_EQ(compile(names), "");
  // The counter-check: a name ending in a hyphen must be refused, or the empty answer above would
  // prove nothing.
  EXPECT_NE(compile({"AB-"}), "");
}

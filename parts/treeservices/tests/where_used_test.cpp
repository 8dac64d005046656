// Where-used search and rename over stored members.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cmn_internal.h"
#include "zvqcmn40.h"

namespace {

// Copies the terminator as well. The block comes from CmnMalloc because the member that takes it
// over is released with CmnFreeExpandedMemberFromOffsets, not with delete.
char* text(const std::string& s) {
  auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(s.size() + 1)));
  std::memcpy(block, s.c_str(), s.size() + 1);
  return block;
}

template <typename T>
T* fresh() {
  // No constructor runs. The tests fill in just the fields they need, so they count on the rest of
  // the block reading as zero.
  return static_cast<T*>(CmnMalloc(sizeof(T)));
}

// The lengths count the terminator: "P1();" is stored with length 6. An empty text sets neither
// pointer nor length.
ExpandedFun* process(const std::string& before, const std::string& after = "") {
  auto* fun = fresh<ExpandedFun>();
  if (!before.empty()) {
    fun->before = text(before);
    fun->beforeLength = static_cast<uint32_t>(before.size() + 1);
  }
  if (!after.empty()) {
    fun->after = text(after);
    fun->afterLength = static_cast<uint32_t>(after.size() + 1);
  }
  return fun;
}

// A stored member made from an expanded part (which is freed).
struct Stored {
  void* flat = nullptr;
  uint32_t size = 0;
  uint32_t kind = 0;
  // Takes over the expanded part and frees it, so a test must finish filling in its fields first
  // and not touch them afterwards. The check is an EXPECT because the ASSERT macros return from
  // the function, which a constructor does not allow.
  Stored(void* expanded, uint32_t k) : kind(k) {
    MemberDescriptor d{};
    d.typeFlag = k;
    EXPECT_EQ(CmnPutExpandedMember(expanded, &d, 0), 0u);
    flat = d.data.get();
    size = d.size;
    CmnFreeExpandedMemberFromOffsets(expanded, k);
  }
  ~Stored() { CmnFree(flat); }
};

// Owns the expanded copy that run puts here. Use a new Outcome for each run: a second run would
// overwrite the pointer without freeing the first copy.
struct Outcome {
  uint8_t flags;
  ReferenceRequest request;
  void* expanded = nullptr;  // of the member handed back
  uint32_t kind;
  ~Outcome() {
    if (expanded != nullptr) CmnFreeExpandedMemberFromOffsets(expanded, kind);
  }
};

// Does one search, or a rename if newName is given, and expands the member handed back. It returns
// void because ASSERT needs that; a failed ASSERT leaves run but not the calling test.
void run(Outcome& o, const Stored& member, uint32_t kindFor, const char* name, const char* newName = nullptr,
         const char* memberName = "MEMBER") {
  ReferenceRequest& r = o.request;
  std::memset(&r, 0, sizeof r);
  r.kindFor = kindFor;
  r.kindIn = member.kind;
  r.flatSize = member.size;
  std::strcpy(r.name, name);
  std::strcpy(r.memberName, memberName);
  if (newName != nullptr) {
    std::strcpy(r.newName, newName);
    r.flags = kRefFlagRename;
  }
  o.kind = member.kind;
  o.flags = UtlReferences(&r, member.flat);
  ASSERT_NE(r.member.get(), nullptr);
  ASSERT_EQ(CmnGetExpandedMemberFromOffsets(&o.expanded, member.kind, r.member.get()), 0u);
  // Expansion has to come first, since the flat block is gone after this. From here on the address
  // in the request serves only for comparison with member.flat, which tells whether a new member
  // was made. The old one stays with Stored and must not be freed here.
  if (r.member.get() != member.flat) CmnFree(r.member.get());  // the caller owns the new member
}

TEST(WhereUsed, TableIndexes) {
  // The place in this array is the index expected: kMemberFun gives 1, kMemberRcd gives 6.
  const uint32_t kinds[] = {kMemberApp, kMemberFun, kMemberDte, kMemberMap, 0x8000000u,
                            kMemberPsb, kMemberRcd, 0x1000000u, kMemberTbl, kMemberGrp};
  for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(ConvertMbrTypeToIndex(kinds[i]), i);
  // A type outside the table comes back unchanged, so 7 gives 7, the same number as the index of
  // 0x1000000.
  for (uint32_t other : {0u, 7u, uint32_t{kMemberTxtOptions}, 0xFFFFFFFFu}) EXPECT_EQ(ConvertMbrTypeToIndex(other), other);
  for (uint32_t i = 0; i < 10; ++i) {
    // The first index is the kind looked for, the second the kind of member searched, as [6][1]
    // for a record in a process shows below. Row 4 and column 7 hold no search at all.
    EXPECT_EQ(SearchFor[4][i], SearchForNULL);
    EXPECT_EQ(SearchFor[i][7], SearchForNULL);
  }
  EXPECT_EQ(SearchFor[6][1], SearchForRcdInFun);
  EXPECT_EQ(SearchFor[8][2], SearchForFunTblInDte);
}

TEST(WhereUsed, EmptyCellLeavesTheMember) {
  Stored member(process("MOVE GRP TO X;"), kMemberFun);
  Outcome o;
  run(o, member, kMemberGrp, "GRP", "NEW");
  // Just the rename bit of the request comes back, without the found bit, and the member is the
  // very one passed in.
  EXPECT_EQ(o.flags, kRefFlagRename);
  EXPECT_EQ(o.request.member.get(), member.flat);
}

TEST(WhereUsed, ProcessInErrorRoutineWithoutParsing) {
  // This text does not parse. The result has no failure bit, so the match in the error routine
  // field must settle the search before any parse.
  ExpandedFun* fun = process("IF ; P1");
  std::strcpy(fun->errorRoutine, "P1");
  Stored member(fun, kMemberFun);
  Outcome o;
  run(o, member, kMemberFun, "P1");
  EXPECT_EQ(o.flags, kRefFlagFound);
}

TEST(WhereUsed, NameInsideALongerWord) {
  // A match needs the whole token: BC has length 2 and ABCD length 4.
  Stored member(process("MOVE ABCD TO X;"), kMemberFun);
  Outcome o;
  run(o, member, kMemberDte, "BC");
  EXPECT_EQ(o.flags, 0u);
}

TEST(WhereUsed, RenameRecordInObjectAndStatement) {
  // The uneven blanks are deliberate. The statement that holds the name is written anew with
  // single blanks, while the untouched "B  =  2" line must keep its spacing and its comment.
  const std::string before = "A = 1;\r\nMOVE  REC.ITEM   TO X;\r\n  B  =  2;  /* stays */";
  ExpandedFun* fun = process(before, "C = REC.ITEM;");
  std::strcpy(fun->object, "REC");
  Stored member(fun, kMemberFun);
  Outcome o;
  run(o, member, kMemberRcd, "REC", "NEWREC");
  EXPECT_EQ(o.flags, kRefFlagFound | kRefFlagRename);
  EXPECT_NE(o.request.member.get(), member.flat);
  auto* changed = static_cast<ExpandedFun*>(o.expanded);
  EXPECT_STREQ(changed->object, "NEWREC");
  EXPECT_EQ(std::string(changed->before.get()), "A = 1;\r\nMOVE NEWREC.ITEM TO X;\r\n  B  =  2;  /* stays */");
  // The new text is longer by three characters, so a length carried over from the old text would
  // fail here.
  EXPECT_EQ(changed->beforeLength, std::strlen(changed->before.get()) + 1);
  EXPECT_EQ(std::string(changed->after.get()), "C = NEWREC.ITEM;");

  // The old member is untouched.
  void* old = nullptr;
  ASSERT_EQ(CmnGetExpandedMemberFromOffsets(&old, kMemberFun, member.flat), 0u);
  EXPECT_STREQ(static_cast<ExpandedFun*>(old)->object, "REC");
  EXPECT_EQ(std::string(static_cast<ExpandedFun*>(old)->before.get()), before);
  CmnFreeExpandedMemberFromOffsets(old, kMemberFun);
}

TEST(WhereUsed, SegmentNameTooLongIsRefused) {
  ExpandedFun* fun = process("");
  auto* ssa = fresh<FunSsa>();
  std::strcpy(ssa->segmentName, "SEG1");
  fun->ssas = ssa;
  Stored member(fun, kMemberFun);
  Outcome o;
  // The new name has nine characters. The found and rename bits stay set beside the refusal, so a
  // caller has to test the refused bit as well.
  run(o, member, kMemberRcd, "SEG1", "ABCDEFGHI");
  EXPECT_EQ(o.flags, kRefFlagFound | kRefFlagRename | kRefFlagRefused);
  EXPECT_EQ(uint32_t{o.request.message}, 350u);
  EXPECT_EQ(uint32_t{o.request.refusal}, 1u);
  EXPECT_EQ(o.request.member.get(), member.flat);  // not stored
  EXPECT_STREQ(static_cast<ExpandedFun*>(o.expanded)->ssas->segmentName, "SEG1");
}

TEST(WhereUsed, RecordCannotRedefineItself) {
  auto* rcd = fresh<ExpandedRcd>();
  std::strcpy(rcd->redefines, "OTHER");
  Stored member(rcd, kMemberRcd);
  Outcome o;
  // The new name equals the member's own name, so the record would redefine itself. The second
  // run, with THIRD, shows that the same field can otherwise be renamed.
  run(o, member, kMemberRcd, "OTHER", "MYREC", "MYREC");
  EXPECT_NE(o.flags & kRefFlagRefused, 0);
  EXPECT_EQ(uint32_t{o.request.message}, 356u);
  EXPECT_EQ(o.request.member.get(), member.flat);

  Outcome renamed;
  run(renamed, member, kMemberRcd, "OTHER", "THIRD", "MYREC");
  EXPECT_EQ(renamed.flags, kRefFlagFound | kRefFlagRename);
  EXPECT_STREQ(static_cast<ExpandedRcd*>(renamed.expanded)->redefines, "THIRD");
}

TEST(WhereUsed, ParseErrorReported) {
  Stored member(process("A = 1;\r\nIF ; Q"), kMemberFun);
  Outcome o;
  run(o, member, kMemberDte, "Q");
  EXPECT_EQ(o.flags & kRefFlagFailed, kRefFlagFailed);
  EXPECT_NE(uint32_t{o.request.message}, 0u);
  EXPECT_EQ(uint32_t{o.request.position1}, 2u);
  EXPECT_NE(uint32_t{o.request.refusal}, 0u);
}

TEST(WhereUsed, ProgramListRenamed) {
  for (uint32_t kind : {uint32_t{kMemberFun}, uint32_t{kMemberMap}, uint32_t{kMemberApp}}) {
    // Each kind needs a statement in which P1 stands as that kind: the program of a CALL, the
    // third operand of an XFER, or the name of an invocation. The blank before the comma leaves
    // the XFER record out.
    ExpandedFun* fun = process(kind == kMemberApp ? "CALL P1;" : kind == kMemberMap ? "XFER A , P1;" : "P1();");
    if (kind == kMemberMap) std::strcpy(fun->object, "P1");
    auto* entry = fresh<LibListEntry>();
    std::strcpy(entry->name, "P1");
    entry->type = kind == kMemberFun ? kLibProcess : kind == kMemberMap ? kLibMap : kLibProgram;
    // The extras field is typed as FunExtra but carries a library list entry here, so the check
    // below has to cast it back the same way.
    fun->extras = reinterpret_cast<FunExtra*>(entry);
    Stored member(fun, kMemberFun);
    Outcome o;
    run(o, member, kind, "P1", "P2");
    EXPECT_EQ(o.flags, kRefFlagFound | kRefFlagRename) << kind;
    auto* changed = static_cast<ExpandedFun*>(o.expanded);
    EXPECT_STREQ(reinterpret_cast<LibListEntry*>(changed->extras.get())->name, "P2") << kind;
    EXPECT_NE(std::string(changed->before.get()).find("P2"), std::string::npos) << changed->before.get();
  }
}

TEST(WhereUsed, JoinConditionOfARecord) {
  auto* rcd = fresh<ExpandedRcd>();
  const std::string join = ":ITEM = ?COL AND :OTHER = 1";
  rcd->join = text(join);
  rcd->joinLength = static_cast<uint32_t>(join.size() + 1);
  Stored member(rcd, kMemberRcd);
  // These settings are global and shared with the other tests, hence the copy and the restore at
  // the end. A failed ASSERT inside run does not skip the restore, because it returns only from
  // run.
  NlsVars saved = *pNlsVars;
  pNlsVars->chSqlHostMark1 = ':';
  pNlsVars->chSqlHostMark2 = '?';
  Outcome search;
  run(search, member, kMemberDte, "ITEM");
  EXPECT_EQ(search.flags, kRefFlagFound);
  Outcome renamed;
  run(renamed, member, kMemberDte, "ITEM", "NEWITEM");
  EXPECT_EQ(renamed.flags, kRefFlagFound | kRefFlagRename);
  // Only the name after the first host mark changes; blanks and the other names stay as they were.
  EXPECT_STREQ(static_cast<ExpandedRcd*>(renamed.expanded)->join.get(), ":NEWITEM = ?COL AND :OTHER = 1");
  *pNlsVars = saved;
}

}  // namespace

namespace {

// Text after a statement's ";" is a comment of the line: it is kept (in the
// formatter's comment form) and not renamed.
TEST(WhereUsed, CommentAfterTheStatementKept) {
  Stored member(process("MOVE REC.A TO B; MOVE REC.C TO D; /* end */\r\nX = 1;"), kMemberFun);
  Outcome o;
  run(o, member, kMemberRcd, "REC", "NEWREC");
  EXPECT_EQ(o.flags, kRefFlagFound | kRefFlagRename);
  EXPECT_EQ(std::string(static_cast<ExpandedFun*>(o.expanded)->before.get()),
            "MOVE NEWREC.A TO B; /* MOVE REC.C TO D; /* end */\r\nX = 1;");
}

}  // namespace

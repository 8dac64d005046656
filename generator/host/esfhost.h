// The host side of a generation: what the development environment hands the
// generator's entry YRBCLMCP. An exchange text is imported with the part
// library's import, every stored member is expanded and its process logic
// parsed into statement trees (the member set); the caller's control data and
// the applications' structure lists are read from text files of their own;
// a run drives Control, Define and one generate task into an output folder.
//
// The generator libraries know nothing of this library; programs that drive
// the generator (the stand-in host esfgen, the generator's test kit) link it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "YRBAYZ40.h"
#include "zvqcmn40.h"

namespace esfhost {

// ---------------------------------------------------------------------------
// The user's input files
// ---------------------------------------------------------------------------

// How much of an input file a run takes: its size and its longest line (0:
// no line bound of its own), a line's end not counted.
struct InputBounds {
  size_t maxBytes;
  size_t maxLine;
};
// The control data and the structure lists: texts a user writes by hand.
constexpr InputBounds kControlBounds{1u << 20, 4096}, kStructureBounds{1u << 20, 4096};
// An exchange file: large, but never larger than this; its records are
// bounded by the import itself.
constexpr InputBounds kExchangeBounds{256u << 20, 0};

struct InputRead {
  enum Result { kRead, kCannotOpen, kNotRegular, kTooLarge, kLineTooLong };
  Result result = kRead;
  size_t line = 0;     // kLineTooLong: the first line over the bound
  std::string reason;  // kCannotOpen: the system's text
  bool ok() const { return result == kRead; }
  // "" when read, else a message naming the file: `what` says what the file
  // is to the run ("the control data").
  std::string describe(const std::string& what, const std::string& path, const InputBounds& bounds) const;
};

// Reads the whole of the file `path` into `text` when it is a regular file
// within `bounds`; nothing past the bound is read. On failure `text` is empty.
InputRead readInputFile(const std::string& path, const InputBounds& bounds, std::string& text);

// The national characters of the host's code page. Names take the first
// three of them as letters.
constexpr char kNationalCharacters[] = "#@$^~.";
constexpr size_t kNameNationalCharacters = 3;
// Whether `name` is a member name: 1 to `longest` letters, digits and the
// national name characters, not a digit first.
bool isMemberName(const std::string& name, size_t longest = 8);

// ---------------------------------------------------------------------------
// The member set
// ---------------------------------------------------------------------------

// Member types of the Define task's list.
enum MemberType : uint8_t {
  kAppl = 1, kItem = 2, kMap = 3, kMapGroup = 4, kProcess = 5, kPsb = 6, kRecord = 7, kStmtGrp = 8, kTable = 9
};

// The name of a member type in listings ("Process", "StmtGrp", ...).
const char* memberTypeName(uint8_t memberType);
// The part-library type flag of a member type (0 for an unknown one).
uint32_t partTypeFlag(uint8_t memberType);
// The member type of a part-library type flag, or of the group kind the
// import's result list gives a statement group (0 for one the generator does
// not take).
uint8_t memberTypeOf(uint32_t partTypeFlag);

struct SelectionIndex;
struct StoredNames;

// The members of one Define task: the expanded parts with their definition
// records, chained in the order they were added. The set owns the parts and
// frees them with itself.
class MemberSet {
 public:
  MemberSet();
  MemberSet(const MemberSet&) = delete;
  MemberSet& operator=(const MemberSet&) = delete;
  ~MemberSet();

  // Each add takes the part over (a null part is refused with false). The
  // map's name is the group and map name joined as the generator reads them.
  bool addAppl(const std::string& name, ExpandedApp* part, int32_t traceBack = 0);
  bool addItem(const std::string& name, ExpandedDte* part);
  bool addRecord(const std::string& name, ExpandedRcd* part, int32_t usedByAppl = 1, const std::string& uiHash = "4F2A9C10");
  bool addProcess(const std::string& name, ExpandedFun* part, void* trees = nullptr);
  bool addStmtGroup(const std::string& name, ExpandedFun* part, void* trees = nullptr);
  bool addTable(const std::string& name, ExpandedTbl* part, int32_t usedByAppl = 1);
  bool addPsb(const std::string& name, ExpandedPsb* part);
  bool addMapGroup(const std::string& name, ExpandedGrp* part);
  bool addMap(const std::string& group, const std::string& name, ExpandedMap* part);
  // Gives the application `name` a structure list (the functions it invokes,
  // by nesting level, from which the run sizes its stacks); false when the
  // set holds no such application.
  struct StructureEntry {
    std::string name, type;  // type "Function" marks a function entry
    uint32_t level = 1;
  };
  bool setStructure(const std::string& name, const std::vector<StructureEntry>& entries);
  // Any member by its type, as the import bridge finds it.
  bool add(uint8_t type, const std::string& name, void* part, const std::string& group = "", void* trees = nullptr);
  // A member kept in its stored form, `flat` its flat part: it is expanded
  // when it is read (a chain that holds it, part(), the member selection) and
  // stays so until releaseExpanded(). `names` is what the import's members
  // name each other by, which the expansion of a map reads.
  void addStored(uint8_t type, const std::string& name, const std::string& group, std::string flat,
                 std::shared_ptr<const StoredNames> names);
  // Frees the expansions of the members kept in their stored form; what was
  // handed out of them (chains, parts) is no longer valid. A generation run
  // calls it when it ends, so a run holds what it reads and no more.
  void releaseExpanded();

  // The first node of the chain (null when empty); valid until the next add
  // or call. Given an application's name, the chain holds that application
  // and no other: a Define task carries the members of one program, and the
  // generator takes the last application it defines as the run's.
  YrbMemberNode* first(const std::string& onlyAppl = "");
  // The members generate task `task` of `name` takes, chained as first()
  // chains them, in the order they were added: for an application, the
  // application and everything it names, directly or through what it names
  // (its main functions and structure list, working storage, PSB, map group,
  // tables, the processes and statement groups its logic performs, their
  // objects, error routines, parameters and storage, the records and items
  // statements name, redefined records and the other records of a file, SQL
  // host-variable records, the maps and tables edits name, its message table
  // in the language `targetNls`); for a map group, the group, its maps and
  // what they name; for a table, the table and what it names. The tables of
  // `tables` (later Generate-table tasks of the run) are taken in as well.
  // The used-by-application flag of a record or table is set when the
  // application reaches it, and cleared when only a map group or a table
  // being generated does. Other tasks, and a set that keeps every member,
  // get first()'s chain.
  YrbMemberNode* firstFor(uint8_t task, const std::string& name, const std::vector<std::string>& tables = {},
                          int targetNls = 0);
  // Whether every member goes to every task (the default: a set built by hand
  // holds what its caller wants generated) or each task takes what it names
  // (what importExchange hands over).
  void keepEveryMember(bool keep) { keepEvery_ = keep; }
  bool keepsEveryMember() const { return keepEvery_; }
  size_t size() const { return entries_.size(); }
  // Removes every member of `type` and frees its part; answers how many went.
  size_t drop(uint8_t type);
  // Removes the members of `type` named in `names` (every one when empty).
  size_t drop(uint8_t type, const std::vector<std::string>& names);
  // "type name" of each member in order, for checks and failure texts.
  std::vector<std::string> listing() const;
  // The names of the members of `type`, in the order they were added.
  std::vector<std::string> names(uint8_t type) const;
  // The expanded part of the first member of that type and name (null: none).
  // A member kept in its stored form is expanded now.
  void* part(uint8_t type, const std::string& name) const;
  // Whether the set holds a member of that type and name (nothing expanded).
  bool has(uint8_t type, const std::string& name) const;
  // Keeps what a statement parse handed back (its trees live in the arena)
  // until the set goes.
  void keepParse(ArenaBlock* arena, ArenaBlock* messageArena, ParseResult* result) {
    parses_.push_back({arena, messageArena, result});
  }
  // The arena the statement parses of an import share, so that a block of
  // statements takes the room its trees need rather than an arena block of
  // its own. A parse is given the chain's last block (null before the first
  // parse), adds its blocks after it, and hands back what it was given or
  // the chain it began; keepTreeArena takes that back. The trees stay until
  // the set goes.
  ArenaBlock* treeArenaEnd() const { return treeArenaEnd_; }
  void keepTreeArena(ArenaBlock* given);

  // The record kept of each member (defined inside the library).
  struct Entry;
  // The parses of the members expanded for a run (defined inside the library).
  struct RunParses;
  // The expanded part of `entry`, expanded now when it is kept in its stored
  // form (null when it does not expand).
  void* expandedPart(Entry& entry);

 private:
  Entry& push(uint8_t type, const std::string& name, void* part);
  // Chains the nodes of the members at the indexes `keep` answers true for.
  YrbMemberNode* chain(const std::function<bool(size_t)>& keep);
  // Chains the nodes of the members at `indexes`, which ascend.
  YrbMemberNode* chainOf(const std::vector<size_t>& indexes);
  std::deque<std::unique_ptr<Entry>> entries_;
  std::vector<YrbMemberNode> nodes_;
  struct Parse {
    ArenaBlock* arena;
    ArenaBlock* messageArena;
    ParseResult* result;
  };
  std::vector<Parse> parses_;
  ArenaBlock* treeArenaFirst_ = nullptr;
  ArenaBlock* treeArenaEnd_ = nullptr;
  bool keepEvery_ = true;
  // What the member selection looks names up in, built once for the members
  // as they stand and dropped when they change.
  std::shared_ptr<SelectionIndex> selectionIndex_;
  // The first member of each type and name, as part() and setStructure()
  // find it: the import asks for every structure line and SQL row.
  static std::string typedName(uint8_t type, const std::string& name) { return char(type) + name; }
  std::unordered_map<std::string, Entry*> firstOfName_;
  // Whether a member kept in its stored form was expanded since the last
  // releaseExpanded().
  bool expandedSince_ = false;
  std::unique_ptr<RunParses> runParses_;
  Entry* firstNamed(uint8_t type, const std::string& name) const;
};

// ---------------------------------------------------------------------------
// The import bridge
// ---------------------------------------------------------------------------

struct ImportReport {
  uint32_t code = 0;                  // the import's run code
  // "number line L 'insert' ...: text" of the import and of the statement
  // parses; a message without a line says "in PART" or "(no line, no part)"
  // in place of "line L".
  std::vector<std::string> messages;
  std::vector<std::string> notStored; // members the import refused
  // The lines of the text (1 the first) whose non-blank column 72 the import
  // took as going on in the next record, in the order it read them.
  std::vector<uint32_t> continuedLines;
  // The members the import's result list gives as stored: from run code 8 on
  // the import hands over none of them, so the member set may hold fewer.
  size_t stored = 0;
  bool clean() const { return code == 0 && messages.empty() && notStored.empty(); }
  std::string text() const;
};

// One member the import stored: its member type (a statement group told from
// a process by the import's result list), its names and its flat part.
struct StoredMember {
  uint8_t type = 0;
  std::string name;
  std::string group;  // a map's map group
  std::string body;
};

// What the members of an import name each other by: the processes and
// statement groups, which a map variable's edit routine may be, and the tables.
struct StoredNames {
  std::set<std::string> blocks, tables;
};

// Imports an exchange text with the part library's import: the members it
// stored, in its order, and its run code, messages and refused members.
ImportReport importStored(const std::string& text, std::vector<StoredMember>& stored);
StoredNames storedNames(const std::vector<StoredMember>& stored);
// Expands a stored member's flat part (null, with a message in `report`,
// when it cannot); `name` is the name the member will carry.
void* expandStored(const StoredMember& member, const std::string& name, ImportReport& report);
// Hands an expanded part to `members` as the generator takes it: a map's
// variables get the edit kind of their edit routine, a process's and a
// statement group's logic is parsed into statement trees (parse messages go
// to `report`). The set takes the part over.
void addExpanded(uint8_t type, const std::string& name, const std::string& group, void* part,
                 const StoredNames& names, MemberSet& members, ImportReport& report);
// The whole bridge: every member the import of `text` stored, in `members`,
// which from now on hands each generate task only the members it names.
// With `copies` above 1 (a run scaled up) every record, process, statement
// group and map is added that many times, the copies named with the suffix
// "X2", "X3", ... (the applications and the other parts once; a map's copies
// stay in its group), and every table row stands that many times. Each copy
// names the copies of what it names: a record the copy of its file, as
// ControlData::copyFiles names the copies of the file descriptions, and the
// copy of the record it redefines; a process the copy of its object record.
// Such a set hands every member to every task. A name that does not fit with
// its suffix is reported as a message.
ImportReport importExchange(const std::string& text, MemberSet& members, int copies = 1);

// ---------------------------------------------------------------------------
// The control data
// ---------------------------------------------------------------------------

// The QYWENV value of a target's class (KROBATCH for 4, ZORVS for 2, ...);
// empty for a number that names no target.
std::string targetEnvironment(int target);
// The target a text names: its number ("4") or its class (KROBATCH, in any
// case; a class several targets share names the lowest of them). -1: none.
int targetNumber(const std::string& text);

// The caller's control data of a run, read from a text of its own:
//
//   # a comment
//   targSys = 4
//   commentLvl = 0
//   symParms
//     QYWENV = KROBATCH
//   fileDescriptions
//     - fileName = CUSTF
//       kind = 3
//   callLinks
//     - callName = PROG*
//       linkage = 2
//   wypDevices
//     - device = 0
//       eattr = 2
//       options = TYPE=(3270,2)
//
// Each "field = value" line sets the field of YrbControlData of that name (a
// word in decimal or 0x hexadecimal, a text, or one character). A chain name on
// a line of its own opens an indented block: symParms holds "NAME = value"
// lines, the other chains one entry per "-", whose fields are those of its node.
// The owned texts and nodes live as long as the object.
// The longest file name, in control data and in a record's file field.
constexpr size_t kFileNameLength = 8;

// The name of copy `copy` (2 and up) of `name`: the name with the suffix "X"
// and the copy's number, the name cut short where both would not fit in
// `maxLength` characters ("CUSTF" as a file name: "CUSTFX10", "CUSTX100").
std::string copyName(const std::string& name, int copy, size_t maxLength);

class ControlData {
 public:
  ControlData();
  ControlData(const ControlData&) = delete;
  ControlData& operator=(const ControlData&) = delete;

  // Reads a text of the format above over the current values. Answers an
  // empty string, or the first error as "line N: what".
  std::string parse(const std::string& text);
  // Reads a file; an unreadable file is an error.
  std::string load(const std::string& path);

  // Sets a field by name ("" when set, else the error).
  std::string set(const std::string& field, const std::string& value);
  // Sets a symbolic parameter, replacing one of the same name.
  void setSymParm(const std::string& name, const std::string& value);
  // The value of a symbolic parameter (null: none).
  const char* symParm(const std::string& name) const;
  YrbFileDescNode& addFile(const std::string& fileName, int32_t kind);
  // Adds `copies` - 1 copies of every file description, named by `copyName`
  // within a file name's 8 characters; a copy's system name is its own name.
  // Answers "" or the error when two file descriptions would share a name.
  std::string copyFiles(int copies);
  YrbCallLinkNode& addCallLink(const std::string& callName);
  // A message-format device entry; the list keeps the order of the adds.
  YrbWypDeviceNode& addWypDevice(int32_t device, int32_t eattr, const std::string& options);

  // Sets the target and the QYWENV value of its class.
  void setTarget(int target);
  // "" when QYWENV names the class of the target, else what is wrong.
  std::string checkTarget() const;

  YrbControlData& data() { return data_; }
  const YrbControlData& data() const { return data_; }
  // A text kept as long as the object.
  const char* keep(const std::string& text);

 private:
  std::string setIn(void* record, int chain, const std::string& field, const std::string& value);
  void relink();

  YrbControlData data_;
  // The code-page record handed to the generator (nlsSettings).
  unsigned char codePage_[128] = {};
  std::deque<std::string> texts_;
  std::deque<YrbSymParmNode> symParms_;
  std::deque<YrbFileDescNode> files_;
  std::deque<YrbCallLinkNode> callLinks_;
  std::deque<YrbWypDeviceNode> wypDevices_;
};

// ---------------------------------------------------------------------------
// Structure lists
// ---------------------------------------------------------------------------

// The structure list of an application: "application level type name" a line
// (level 1 the top, "#" starts a comment line).
struct StructureLine {
  std::string application;
  MemberSet::StructureEntry entry;
  int line = 0;  // its line in the text
};
// Reads a structure-list text. Answers "" or the first error as
// "line N: what"; `lines` then holds the lines read before it.
std::string parseStructure(const std::string& text, std::vector<StructureLine>& lines);
// Gives the applications of `members` the structure lists of `lines`; answers
// "" or the first application the set does not hold, as an error text.
std::string applyStructure(const std::vector<StructureLine>& lines, MemberSet& members);
// Checks that every function a structure list names is a process or a
// statement group of `members`: answers "" or the first that is not, as
// "line N: no function NAME".
std::string checkStructureFunctions(const std::vector<StructureLine>& lines, const MemberSet& members);

// An SQL row record of the set as the database of the SQL check is built
// from it: its tables (those a host variable names carry that variable's
// name and the flag) with their correlation names, and its items' column
// names in item order.
struct SqlRowRecord {
  struct Table {
    std::string name, label;
    bool byHostVariable = false;
  };
  std::string name;
  std::vector<Table> tables;
  std::vector<std::string> columns;
  // The record's :JOINCON text, "" when it has none.
  std::string joinCondition;
  // What each column's item says of it, in the order of `columns`: whether
  // it belongs to the table's key, whether it takes nulls (its data code is
  // odd, or it has none), and whether it holds a number, with how many
  // decimals.
  struct Column {
    bool key = false, nullable = true, number = false;
    int decimals = 0;
    // The most an item holds: digits of a number, characters of a CHA
    // item; 0 for the other kinds.
    int digits = 0, characters = 0;
  };
  std::vector<Column> facts;
};
// The SQL row records of `members`, in the order they were added.
std::vector<SqlRowRecord> sqlRowRecords(const MemberSet& members);

// An SQL clause of a process as its part holds it: the clause's name
// ("WHERE", "SQLEXEC", ...) and its text, lines separated by CR LF.
struct SqlClauseText {
  std::string process, clause, text;
};
// The SQL clauses of the processes of `members`, in the order they were
// added and, within a process, in its order.
std::vector<SqlClauseText> sqlClauseTexts(const MemberSet& members);

// ---------------------------------------------------------------------------
// A generation run
// ---------------------------------------------------------------------------

// The folder of the delivered programs, where the generator's data files
// (reserved words, templates, message texts) are installed beside them.
std::string installFolder();

// Runs Control, Define of `members` (of the applications only `name` when it
// generates an application), the generate task `task` of `name` and then a
// Generate-table task for each of `tables`; the generator writes its files
// into `outputDir` (which must exist) and its condition lines to
// `messagesFd`. Fields the control data leaves empty get the run's defaults:
// member name "RUN", language "E", the number signs "." and ",", and the
// reserved-word file and template folder of the install folder. Answers
// YRBCLMCP's return code.
int runGenerationTasks(MemberSet& members, ControlData& control, uint8_t task, const std::string& name,
                  const std::string& outputDir, int messagesFd, const std::vector<std::string>& tables = {});

}  // namespace esfhost

// Data items of the model: the definition data of an item (its core), shared by
// every use of the item; the global items; the item instances (record and table
// fields, call parameters, special items and temporaries); the literals.
#pragma once

#include <cstdint>
#include <type_traits>
#include <unordered_set>

#include "modelstate.h"
#include "tvlbase.h"
#include "zvqcmn40.h"

class Tvl_NameRef;
class Tvl_Record;
class Tvl_Table;
class ModuleSlot;

// ---- reading the caller's part records ----------------------------------------

// A name field of a part record: up to its first NUL, never beyond its width.
AString fieldText(const char* field, size_t width);
template <size_t N>
AString fieldText(const char (&field)[N]) {
  return fieldText(field, N);
}
// A text of a stated length (0 or no text: empty).
AString lengthText(const char* text, uint32_t length);
// Stops the run: a chain of the member comes back to a record it has passed.
[[noreturn]] void loopingList(ModuleSlot& unit, const AString& member);

// The records of one chain walk seen so far. Most chains are short: their
// records are kept in place and searched in order; longer ones move to a set.
class ChainGuard {
 public:
  bool pass(const void* record) {
    if (count_ < kInPlace) {
      for (size_t i = 0; i < count_; ++i)
        if (first_[i] == record) return false;
      first_[count_++] = record;
      return true;
    }
    if (count_ == kInPlace) {
      for (const void* p : first_) seen_.insert(p);
      ++count_;
    }
    return seen_.insert(record).second;
  }

 private:
  static constexpr size_t kInPlace = 16;
  const void* first_[kInPlace];
  size_t count_ = 0;
  std::unordered_set<const void*> seen_;
};

template <class T>
T* chainNext(T* record) {
  if constexpr (std::is_pointer_v<decltype(record->next)>)
    return record->next;
  else
    return record->next.get();
}

// How many records a chain holds before it ends or comes back to one it has
// passed (0 for no chain), and whether it comes back. Pointers only are
// followed (Brent's cycle search), so a long chain costs no memory.
template <class T>
size_t chainExtent(T* first, bool& loops) {
  loops = false;
  if (!first) return 0;
  // Find the loop's length, if any: a marker moved forward at powers of two.
  size_t power = 1, length = 1;
  T* marker = first;
  T* runner = chainNext(first);
  size_t walked = 1;
  while (runner && runner != marker) {
    if (length == power) {
      marker = runner;
      power *= 2;
      length = 0;
    }
    runner = chainNext(runner);
    ++length;
    ++walked;
  }
  if (!runner) return walked;
  loops = true;
  // The records before the loop: two walkers `length` apart meet at its start.
  T* ahead = first;
  for (size_t i = 0; i < length; ++i) ahead = chainNext(ahead);
  size_t before = 0;
  for (T* behind = first; behind != ahead; behind = chainNext(behind), ahead = chainNext(ahead)) ++before;
  return before + length;
}

// Visits every record of a chain once, in order; a chain that loops stops the
// run with the unit's message 62 when it comes back to a record it visited.
template <class T, class F>
void forEachInChain(T* first, ModuleSlot& unit, const AString& member, F&& visit) {
  bool loops = false;
  const size_t records = chainExtent(first, loops);
  T* r = first;
  for (size_t i = 0; i < records; ++i, r = chainNext(r)) visit(r);
  if (loops) loopingList(unit, member);
}

// Walks a chain only to stop the run when it loops.
template <class T>
void checkChain(T* first, ModuleSlot& unit, const AString& member) {
  forEachInChain(first, unit, member, [](T*) {});
}

// ---- item cores -----------------------------------------------------------------

class Tvl_ItemCore {
 public:
  Tvl_ItemCore(const ItemDefinition* definition, uint8_t scope);
  virtual ~Tvl_ItemCore() = default;
  virtual const AString& tvlName() const = 0;
  virtual const AString& genName() const = 0;
  virtual ABoolean wasAliased() const = 0;
  virtual ABoolean isFiller() const = 0;
  virtual void genAliasComment() const = 0;
  void dump() const;

  uint8_t dataType = 0;
  uint8_t itemScope = 0;
  uint32_t bytes = 0;
  uint32_t decimals = 0;
  ABoolean evenSql = 0;
  ABoolean hasDescription = 0;
  AString description;
};

// A data item with a definition of its own and a generated COBOL name.
class Tvl_Item final : public Tvl_Part, public RunAllocated {
 public:
  Tvl_Item(const AString& name, const ItemDefinition* definition, uint8_t scope);
  Tvl_Item(const AString& name, uint8_t scope) : Tvl_Item(name, nullptr, scope) {}

  uint8_t scope() const override { return core_.itemScope; }
  ABoolean wasAliased() const override;
  void reportAlias() const override;
  AString genNamePrefix() const override { return "QYWI"; }
  int32_t nextGenNameNumber() const override { return ++modelState().itemCounter; }
  int32_t maxGenNameLength() const override { return 30; }

  Tvl_ItemCore& core() { return core_; }
  const Tvl_ItemCore& core() const { return core_; }
  void dump() const;

 private:
  // The core answers the part's names and flags.
  class Core final : public Tvl_ItemCore {
   public:
    Core(const Tvl_Item& item, const ItemDefinition* d, uint8_t scope) : Tvl_ItemCore(d, scope), item_(item) {}
    const AString& tvlName() const override { return item_.tvlName(); }
    const AString& genName() const override { return item_.genName(); }
    ABoolean wasAliased() const override { return item_.aliased(); }
    ABoolean isFiller() const override { return item_.isFiller; }
    void genAliasComment() const override;

   private:
    const Tvl_Item& item_;
  };
  Core core_;
};

// A core with a name of its own that is also its COBOL name.
class Tvl_NamedItemCore final : public Tvl_NamedObject, public Tvl_ItemCore, public RunAllocated {
 public:
  Tvl_NamedItemCore(const AString& name, const ItemDefinition* definition, uint8_t scope);
  const AString& tvlName() const override { return tvlName_; }
  uint8_t scope() const override { return itemScope; }
  const AString& genName() const override { return tvlName_; }
  ABoolean wasAliased() const override { return 0; }
  ABoolean isFiller() const override { return 0; }
  void genAliasComment() const override {}
};

// Item-definition records made by the model itself (from fields).
ItemDefinition makeDefinition(uint8_t type, uint32_t bytes, uint32_t decimals, ABoolean evenSql,
                              const AString& description);

enum ItemRefKind : int { itemRef_None = 0, itemRef_Item = 1, itemRef_Named = 2 };

// A use's link to a core. Every core lives until the end of the run (the model
// state deletes them), so `owned` only records who made it.
struct ItemReference {
  Tvl_ItemCore* core = nullptr;
  ABoolean owned = 0;
  void attach(const AString& name, const ItemDefinition* definition, uint8_t scope, int kind);
  void attach(const AString& name, uint8_t type, uint32_t bytes, uint32_t decimals, ABoolean evenSql,
              const AString& description, uint8_t scope, int kind);
};

// An entry of the global item list.
class Tvl_ItemHolder : public RunAllocated {
 public:
  // A data-item member: its definition record lies inside the expanded part.
  Tvl_ItemHolder(const AString& name, const ExpandedDte* part);
  Tvl_ItemHolder(const AString& name, const ItemDefinition* definition);
  Tvl_ItemHolder(const AString& name, const Tvl_ItemHolder& other);

  static Tvl_ItemHolder* find(const AString& name);
  Tvl_Item* item() const { return item_; }

  ItemReference ref;
  const ItemDefinition* definition = nullptr;

 private:
  Tvl_Item* item_ = nullptr;
};

// ---- item instances ---------------------------------------------------------------

class Tvl_ItemInstance : public Tvl_Symbol {
 public:
  Tvl_ItemInstance(uint8_t type, uint32_t bytes, uint32_t decimals, ABoolean evenSql, const AString& description,
                   uint8_t scope, int kind, const AString& name, Tvl_Symbol* owner);
  Tvl_ItemInstance(const AString& name, const ItemDefinition* definition, uint8_t scope, Tvl_Symbol* owner,
                   int kind);
  Tvl_ItemInstance(const Tvl_ItemInstance& other, Tvl_Symbol* owner);
  virtual ~Tvl_ItemInstance() = default;

  const AString& tvlName() const override;
  const AString& genName() const override;
  ABoolean wasAliased() const override { return ref.core ? ref.core->wasAliased() : 0; }
  uint8_t dataType() const override { return ref.core ? ref.core->dataType : 0; }
  int32_t bytes() const override { return ref.core ? static_cast<int32_t>(ref.core->bytes) : 0; }
  int32_t decimals() const override { return ref.core ? static_cast<int32_t>(ref.core->decimals) : 0; }
  int32_t integerDigits(ABoolean forSql) const override;
  ABoolean evenSql() const override { return ref.core ? ref.core->evenSql : 0; }
  Tvl_Symbol* owner() const override { return owner_; }
  AString buildTvlFullName() const override;
  AString buildGenFullName() const override;

  uint32_t length() const;
  void setDecimals(uint32_t n) {
    if (ref.core) ref.core->decimals = n;
  }
  // Record and table items that name a global item take its core.
  virtual ABoolean hasLocalDefinition() const { return 1; }
  void resolve();
  static void resolveAll();
  // Ends the run with the message that `holder` (its words: "Record R",
  // "Application A") names the item `name`, which no data item part defines.
  [[noreturn]] static void noGlobalItem(const AString& holder, const AString& name);
  void dump() const;

  // Data-description clauses of the item's type.
  AString genPicClause(ABoolean isSigned) const;
  AString genPicEmpty(ABoolean isSigned) const;
  AString genUsageClause() const;
  // Writes the statements that repair the sign of the field `name` (empty: the
  // item's qualified COBOL name) for the target.
  void genSignFixup(const AString& name) const;
  // Writes the description comment (comment level 3 and up).
  void genDescription() const;

  ItemReference ref;
  uint32_t itemPosition = 0;
  ABoolean usedInQywconv = 0;
  int32_t qywconvItemNum = 0;

 protected:
  virtual const AString& unresolvedName() const;
  Tvl_Symbol* owner_ = nullptr;
};

class Tvl_RecordTableItem : public Tvl_ItemInstance {
 public:
  Tvl_RecordTableItem(const RecordItem* node, Tvl_Symbol* owner);
  explicit Tvl_RecordTableItem(const AString& name);
  Tvl_RecordTableItem(const Tvl_RecordTableItem& other, Tvl_Symbol* owner);

  AString buildGenFullName() const override;
  ABoolean hasLocalDefinition() const override { return localDefinition; }
  // Whether the item is a field of the level-77 group (QYW77-ITEMS) of its
  // working storage: every level-77 item is, but for a global item that is
  // also a call parameter of the application whose working storage it is,
  // which the linkage section declares under its own name.
  ABoolean inLevel77Group() const;
  void dump() const;

  ABoolean localDefinition = 0;
  AString itemName;
  ABoolean inGroup = 0;
  ABoolean isOccursGroup = 0;
  uint32_t level = 1;
  uint32_t cobolLevel = 5;
  Tvl_RecordTableItem* nextSibling = nullptr;
  Tvl_RecordTableItem* firstChild = nullptr;
  Tvl_RecordTableItem* parent = nullptr;
  static uint32_t rti_redefNumber;

 protected:
  const AString& unresolvedName() const override { return itemName; }

 private:
  // `name`: the node's name field, read once for the core and the item name.
  Tvl_RecordTableItem(const RecordItem* node, Tvl_Symbol* owner, const AString& name);
};

class Tvl_TableItem final : public Tvl_RecordTableItem {
 public:
  Tvl_TableItem(const TableColumn* node, Tvl_Table* table);
  Enum_Symbol symbolType() const override { return sym_TableItem; }
  int32_t totalOccurs() const override;

 private:
  Tvl_Table* table_;
};

class Tvl_RecordItem : public Tvl_RecordTableItem, public RunAllocated {
 public:
  // `member`: the member name that a looping chain is reported for.
  Tvl_RecordItem(const RecordItem* node, Tvl_Symbol* owner, const AString& member = AString());
  explicit Tvl_RecordItem(const AString& name);
  Tvl_RecordItem(const Tvl_RecordItem& other, Tvl_Symbol* owner);
  ~Tvl_RecordItem() override = default;

  Enum_Symbol symbolType() const override { return static_cast<Enum_Symbol>(kind); }
  int32_t occurs() const override { return static_cast<int32_t>(occursCount); }
  int32_t indexNumber() const override { return static_cast<int32_t>(indexNo); }
  ABoolean isRecordFlag() const override { return isRecordFlagValue; }
  int32_t totalOccurs() const override { return static_cast<int32_t>(totalOccursCount); }

  // The OCCURS clause; with the index it names (and makes) QYWIDX + index number.
  AString genOccursClause(ABoolean withIndex) const;
  // The n-th initial value (from 1), or null.
  const char* valueAt(uint32_t n) const;
  void resolveUINumOccursItem(Tvl_Record* record, int32_t& reference);
  // Three-way comparison by edit order.
  static int compareEditOrder(const Tvl_RecordItem* a, const Tvl_RecordItem* b);
  static uint8_t sqlKindOf(int32_t sqlCode);
  void dump() const;

  AString sqlColName;
  // The column's READONLY (bit 0) and KEY (bit 1) marks; the default column
  // lists of SQL statements leave such columns out where they cannot change.
  uint8_t sqlColumnFlags = 0;
  int16_t sqlCode = 0;
  uint8_t sqlKind = 0;
  uint32_t occursCount = 1;
  uint8_t UIType = 0;
  uint8_t editType = 2;
  uint32_t editOrder = 0;
  AString editRtnName;
  AString UINumOccursItemName;
  ABoolean hasInitialValues = 0;
  AString initialValues;
  AString values;  // initialValues with every CR turned into a NUL
  uint32_t initialValuesCount = 0;
  ABoolean isRecordFlagValue = 0;
  uint32_t kind = sym_RecordItem2000;
  uint32_t totalOccursCount = 1;
  uint32_t indexNo = 0;
  uint32_t offset = 0;
  ABoolean isNumOccursItem = 0;
  Tvl_RecordItem* UINumOccursItem = nullptr;
  int32_t UINumOccursOffset = 0;
};

// Call parameters: resolved against the global items when made, and written
// with their plain COBOL name.
class Tvl_ParmItem : public Tvl_RecordItem {
 public:
  explicit Tvl_ParmItem(const AString& name, uint32_t symbolKind = sym_CallParm);
  AString buildGenFullName() const override { return genName(); }
};
class Tvl_ParmItem4 final : public Tvl_ParmItem {
 public:
  explicit Tvl_ParmItem4(const AString& name) : Tvl_ParmItem(name, sym_CallParm4) {}
};
class Tvl_ParmItem5 final : public Tvl_ParmItem {
 public:
  explicit Tvl_ParmItem5(const AString& name) : Tvl_ParmItem(name, sym_CallParm5) {}
};

// A position over a record's items.
struct RecordItemCursor {
  explicit RecordItemCursor(Tvl_Record* record);
  seqlink* current = nullptr;
  Tvl_Record* record = nullptr;
  uint32_t position = 0;
};

struct FileKey {
  Tvl_RecordItem* keyItem = nullptr;
  Tvl_Record* record = nullptr;
  int32_t number = 0;
  uint32_t offset() const { return keyItem ? keyItem->offset : 0; }
  uint32_t length() const { return keyItem ? static_cast<uint32_t>(keyItem->bytes()) : 0; }
  AString cobolSuffix() const;
};

// The delimiter written after a data entry: "." for a period, else nothing.
enum Enum_Delimiter : uint8_t { delimiter_None = 0, delimiter_Period = 1 };
AString enumToString(Enum_Delimiter d);

// ---- literals ---------------------------------------------------------------------

class Tvl_Literal : public Tvl_LiteralBase {
 public:
  Tvl_Literal(const AString& name, const AString& text);
  virtual ~Tvl_Literal() = default;
  static ABoolean anyMarked();
  AString text;
  ABoolean marked = 0;
  // Set by statement analysis on a single-byte or numeric literal that must
  // exist as a working-storage item (for example to be passed as an argument).
  ABoolean needsDataItem = 0;
  Tvl_RecordItem* tempItem = nullptr;  // its item in QYWTEMPORARY-ITEMS (common analysis)
  // The parameter a function invocation passes the literal to, null when
  // none: the literal's item in QYWTEMPORARY-ITEMS takes its form.
  const Tvl_NameRef* parameter = nullptr;
};

class Tvl_LitNumeric final : public Tvl_Literal {
 public:
  static Tvl_LitNumeric* create(const AString& text, ABoolean lookup = 1);
  Enum_Symbol symbolType() const override { return sym_LitNumeric; }
  // The literal as the program's COBOL writes it: the text, its decimal
  // point written as the program declares it (a comma under DECIMAL-POINT IS
  // COMMA, where cobc reads "12.5" as no number). `text` keeps the logic's
  // own point, which the decimals and digits are counted on and which the
  // run-time services read in a number passed to them as characters.
  const AString& qualName() const override;
  uint8_t dataType() const override { return type; }
  int32_t bytes() const override { return static_cast<int32_t>(byteCount); }
  int32_t decimals() const override;
  int32_t integerDigits(ABoolean) const override;

  uint32_t byteCount = 0;
  uint8_t type = dt_NUM;
  uint32_t decimalsValue = 0;
  ABoolean decimalsSet = 0;

 private:
  Tvl_LitNumeric(const AString& name, const AString& t) : Tvl_Literal(name, t) {}
  mutable AString cobolText_;  // qualName's answer when the program's point is not the text's
};

// A numeric literal's characters with the logic's own decimal point, as a
// number passed to a run-time service as characters or moved into a
// character item is written, whatever point the program declares.
AString numericLiteralCharacters(const Tvl_Symbol& literal);

class Tvl_LitString : public Tvl_Literal {
 public:
  Tvl_LitString(const AString& name, const AString& text, ABoolean countShifts);
  uint32_t textLength(ABoolean countShifts) const;
  int32_t bytes() const override { return static_cast<int32_t>(byteCount); }
  uint32_t byteCount = 0;
};

class Tvl_LitStringSBCS final : public Tvl_LitString {
 public:
  static Tvl_LitStringSBCS* create(const AString& text);
  Enum_Symbol symbolType() const override { return sym_LitSBCS; }
  uint8_t dataType() const override { return dt_CHA; }
  AString buildGenFullName() const override { return AString("\"") + text + "\""; }
  AString genLengthOf(Tvl_Symbol* index) const override;

 private:
  using Tvl_LitString::Tvl_LitString;
  mutable uint32_t lengthText_ = 0;
};

class Tvl_LitStringDBCS final : public Tvl_LitString {
 public:
  static Tvl_LitStringDBCS* create(const AString& text);
  Enum_Symbol symbolType() const override { return sym_LitDBCS; }
  uint8_t dataType() const override { return dt_DBCS; }

 private:
  using Tvl_LitString::Tvl_LitString;
};

class Tvl_LitStringMixed final : public Tvl_LitString {
 public:
  static Tvl_LitStringMixed* create(const AString& text, ABoolean countShifts);
  Enum_Symbol symbolType() const override { return sym_LitMixed; }
  uint8_t dataType() const override { return dt_MIX; }

 private:
  using Tvl_LitString::Tvl_LitString;
};

// ---- special items and temporaries --------------------------------------------------

class Tvl_SpecialItem : public Tvl_ItemInstance {
 public:
  Tvl_SpecialItem(const AString& name, uint8_t type, uint32_t bytes, uint32_t decimals,
                  Tvl_Symbol* owner = nullptr);
  Enum_Symbol symbolType() const override { return sym_Item; }
  uint8_t dataType() const override { return type; }
  int32_t bytes() const override { return static_cast<int32_t>(byteCount); }
  int32_t decimals() const override { return static_cast<int32_t>(decimalsCount); }
  static Tvl_SpecialItem* find(const AString& name);

  uint8_t type;
  uint32_t byteCount;
  uint32_t decimalsCount;
};

class Tvl_DestItem final : public Tvl_SpecialItem {
 public:
  explicit Tvl_DestItem(Tvl_Record* record);
  AString buildGenFullName() const override;
};

// The bytes of a binary field that holds n decimal digits.
uint32_t binarySize(uint32_t digits);
// The shape limits of every temporary: s at most 18, s + d at most 18.
void limitShape(uint32_t& s, uint32_t& d);

struct Tvl_TempVarsHelper {
  uint32_t s, d, count;
  static void create(uint32_t s, uint32_t d, uint32_t count);
  static void declareItems();
};

struct Tvl_TempNumVarsHelper {
  uint32_t s, d, maxCount, perStmtCount;
  static void create(uint32_t s, uint32_t d);
  static void zeroOutPerStmtCount();
  static void declareItems();
};

class Tvl_TempVars final : public Tvl_SpecialItem {
 public:
  Tvl_TempVars(uint32_t i, uint32_t s, uint32_t d);
  static Tvl_TempVars* find(uint32_t s, uint32_t d, uint32_t& counter);
  uint32_t s;
};

class Tvl_TempNumVars final : public Tvl_SpecialItem {
 public:
  Tvl_TempNumVars(uint32_t i, uint32_t s, uint32_t d);
  static Tvl_TempNumVars* find(uint32_t s, uint32_t d);
  uint32_t s;
};

class Tvl_TempResultVars final : public Tvl_SpecialItem {
 public:
  Tvl_TempResultVars(uint32_t s, uint32_t d);
  static void create(uint32_t s, uint32_t d);
  static Tvl_TempResultVars* find(uint32_t s, uint32_t d);
  uint32_t s, d, limitedS;
};

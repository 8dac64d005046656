// Function fix-ups: a process defined with parameters, local storage and a
// return value is invoked like a function, but the generated program has no
// local scopes. Each function (and each instance of it specialised to the
// argument types of a call) gets program-wide names for its parameters and
// local storage; the processor here holds those names and answers the look-ups
// the statement analysis makes while it analyses the function's statements.
// Its unit registers the module tag "YRBCLFFP".
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "astring.h"
#include "nameindex.h"
#include "ylist.h"
#include "zvqcmn40.h"

class ModuleSlot;
class Tvl_Symbol;
class Tvl_NameRef;
class Tvl_FunctionItem;
class Tvl_Process;
class Tvl_Record;
class Stmt_SimpleOperand;
struct FunParm;
struct YrbStmtBlockMemberDefinition;
struct YrbRecordMemberDefinition;
extern ModuleSlot modYRBCLFFP;

// A hash table from names to values. The hash is the sum of the name's bytes
// modulo the size; a search starts at the hash bucket and goes forward, with
// wrap-around, over every bucket until it is back where it began (it does not
// stop at an empty bucket), so each search visits every bucket at most once.
// Insertion stores a name again when it is there already.
class FuncFixUpTable {
 public:
  explicit FuncFixUpTable(uint32_t size);  // 0 gives 1
  ~FuncFixUpTable();
  FuncFixUpTable(const FuncFixUpTable&) = delete;
  FuncFixUpTable& operator=(const FuncFixUpTable&) = delete;

  // Stores the pointer (not owned); a full table first doubles its size.
  ABoolean insert(const AString& name, void* value);
  // Stores an owned copy of the text; never grows: false when every bucket is taken.
  ABoolean insertString(const AString& name, const AString& text);
  // The value of the first entry a search meets for the name; null when none.
  void* find(const AString& name) const;
  // Deletes the first entry a search meets (and its owned text); false when none.
  ABoolean remove(const AString& name);
  void clear();  // every entry; the size stays

  uint32_t size() const { return static_cast<uint32_t>(buckets_.size()); }
  uint32_t count() const { return count_; }
  // How many buckets the last search looked at.
  uint32_t lastSearchVisits() const { return visits_; }

 private:
  struct Entry {
    void* value;
    AString name;
    ABoolean owned;
  };
  uint32_t hash(const AString& name, size_t size) const;
  // A nonzero value from the name, kept for each bucket in `checks_` (0 marks
  // an empty bucket): searches walk long runs of buckets, and pass over the
  // entries of other names by their check values, without reading the entries.
  static uint32_t checkOf(const AString& name);
  // The bucket of the first entry a search meets; buckets_.size() when none.
  size_t locate(const AString& name) const;
  void place(Entry* entry, uint32_t check, uint32_t start);
  static void destroy(Entry* entry);
  void grow(size_t size);

  std::vector<Entry*> buckets_;
  std::vector<uint32_t> checks_;
  uint32_t count_ = 0;
  mutable uint32_t visits_ = 0;
};

// The names a function's statements are redirected to: for one function
// definition, or one instance of it under its own name.
class FuncFixUpProcessor {
 public:
  // For blocks that are no function: no names, a table of one bucket.
  FuncFixUpProcessor();
  // For a process definition, under its member name.
  explicit FuncFixUpProcessor(const YrbStmtBlockMemberDefinition* definition);
  // For one instance: parameters take the arguments' shapes and the instance name.
  FuncFixUpProcessor(const YrbStmtBlockMemberDefinition* definition, const sequence& operands,
                     const AString& instanceName);
  // For one instance of a process that stands under its own name (`base` is
  // its processor): every parameter is there, and only the NONSHARED item
  // parameters that take an item argument's shape (`takesArgumentShape`)
  // change; local storage is the process's own.
  FuncFixUpProcessor(const YrbStmtBlockMemberDefinition* definition, const sequence& operands,
                     const AString& instanceName, const FuncFixUpProcessor& base);
  ~FuncFixUpProcessor();
  FuncFixUpProcessor(const FuncFixUpProcessor&) = delete;
  FuncFixUpProcessor& operator=(const FuncFixUpProcessor&) = delete;

  // The replacement text of a name used in the function; null when none.
  const AString* getString(const AString& name) const;
  // True when the name is a local item, qualified by the local-items record.
  ABoolean isQualified(const AString& name) const;
  // The item of that name in a known record of the local, then the parameter
  // references; null when none.
  Tvl_Symbol* findItem(const AString& name) const;
  // A message's text in the user's words: each name made for the function's
  // parameters and local storage (as "QYW-QYW-FN-1-PARM" of an instance) is
  // replaced by the name the function's statements give it; a local item
  // qualified by the local-items record loses the qualifier.
  AString userText(const AString& text) const;
  // The operands' qualified names, each followed by "."; keys the instances by
  // signature together with the function name.
  static AString qualifiedNames(const sequence& operands);
  // True when a process's parameter is declared in the shape of the argument
  // passed to it: a plain NONSHARED item parameter given an item (not a
  // literal, which goes onto the literal stack in the parameter's shape, nor
  // a record). The program reads the argument in place, so a parameter of
  // another length or type would read bytes beside it or fail on its digits.
  static bool takesArgumentShape(const FunParm* parm, const Stmt_SimpleOperand* operand);

  sequence parmRefs;   // seqnode<Tvl_NameRef*>, parameter order
  sequence localRefs;  // seqnode<Tvl_NameRef*>
  Tvl_FunctionItem* returnItem = nullptr;
  AString localItemsRecordName;
  AString localStorageAreaName;
  AString functionName;
  FuncFixUpTable table;
  const YrbStmtBlockMemberDefinition* definition = nullptr;

 private:
  // The names made here with the user's names they stand for; the
  // local-items record stands for none.
  std::vector<std::pair<std::string, std::string>> userNames_;
  void build(const YrbStmtBlockMemberDefinition* definition, const sequence* operands,
             const FuncFixUpProcessor* base = nullptr);
  void buildLocalStorage(const AString& memberName, const FuncFixUpProcessor* base);
  // Takes over the local storage of an earlier processor of the same function.
  void shareLocalStorage(const AString& memberName, const FuncFixUpProcessor* earlier);
};

// The signature of an operand list: per operand its type letter, length and
// decimals, each followed by "." ("C.10.0.N.5.2.").
AString operandSignature(const sequence& operands);  // seqnode<Stmt_SimpleOperand*>
// One operand's part of a signature ("C.10.0.").
AString shapeSignature(uint8_t type, long bytes, long decimals);

// What the fix-ups make during a run and keep to its end: the item
// definitions of instance parameters, the local-items records' definitions,
// the function items, the instances by signature and the local-storage counter.
struct FunctionState {
  struct MadeRecord {
    ExpandedRcd* part = nullptr;
    std::string name;
    std::unique_ptr<YrbRecordMemberDefinition> member;
  };
  std::deque<ItemDefinition> madeDefinitions;
  std::deque<MadeRecord> madeRecords;
  sequence functionItems;  // seqnode<Tvl_FunctionItem*>, owned, creation order
  struct FunctionItemName {
    static const std::string& of(const Tvl_FunctionItem* item);
  };
  FirstByName<Tvl_FunctionItem, FunctionItemName> functionItemsByName;  // the first item of a name
  // The analysed processes by invocation signature; the first entered of a signature is kept.
  std::unordered_map<std::string, Tvl_Process*> instancesBySignature;
  void enterInstance(const AString& signature, Tvl_Process* process) {
    instancesBySignature.emplace(signature.str(), process);
  }
  Tvl_Process* instanceOf(const AString& signature) const {
    auto it = instancesBySignature.find(signature.str());
    return it == instancesBySignature.end() ? nullptr : it->second;
  }
  int32_t localStorageNumber = 0;
  void reset();
};
FunctionState& functionState();

// A record definition in memory, in the form of a record member: organisation
// 3 (working storage), no date and time, user-interface hash "00000000"; one
// level-5 field per entry, with its own definition when `local` is set.
struct MadeRecordField {
  AString name;
  const ItemDefinition* definition;
  ABoolean local;
};
Tvl_Record* makeWorkingStorageRecord(const AString& name, const std::vector<MadeRecordField>& fields);

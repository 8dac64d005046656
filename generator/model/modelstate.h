// The model's run state: the base lists, the class lists that own the objects,
// the name counters and the name indexes behind the look-ups. One instance,
// emptied at the start and at the end of every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "nameindex.h"
#include "ylist.h"

class Tvl_Part;
class RedefinitionIndex;
class Tvl_Process;
class Tvl_MainProc;
class Tvl_Symbol;
class Tvl_AliasableObject;
class Tvl_ItemHolder;
class Tvl_LitNumeric;
class Tvl_SpecialItem;
class Tvl_Appl;
class Tvl_MapGroup;
class Tvl_Map;
class Tvl_File;
class Tvl_Psb;
class Tvl_Table;
class Tvl_StmtGrp;
struct Tvl_TempVarsHelper;
struct Tvl_TempNumVarsHelper;

// Memory for the model objects of which a run makes tens of thousands (record
// items, item cores, global item holders, list nodes). They are cut from large
// blocks one after the other, so building the model touches few pages and asks
// the heap for little; the blocks ask for transparent huge pages, since most of
// the cost of a large run's model is the faulting of fresh pages. An object's
// bytes come back with the whole arena only: `releaseWhenEmpty`, called at the
// end of a run, returns the blocks to the system as soon as no object lives in
// them (at once, or at the delete of the last one).
class RunArena {
 public:
  RunArena() = default;
  RunArena(const RunArena&) = delete;
  RunArena& operator=(const RunArena&) = delete;
  ~RunArena();

  void* allocate(size_t bytes);
  void deallocate(void* p, size_t bytes);
  void releaseWhenEmpty();
  size_t live() const { return live_; }
  size_t blockCount() const { return blocks_.size(); }
  // Blocks of the ordinary size that a release kept, cleared, for the next run.
  size_t spareCount() const { return spare_.size(); }

 private:
  static constexpr size_t kAlign = 16;
  static constexpr size_t kSpareLimit = 4;
  void newBlock(size_t atLeast);
  void release();
  struct Block {
    char* mapped;
    size_t mappedBytes;
    char* base;
    size_t bytes;
    size_t used;  // set when the arena moves on or releases
  };
  std::vector<Block> blocks_;
  std::vector<Block> spare_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  size_t live_ = 0;
  bool releasePending_ = false;
};

RunArena& runArena();

// Base of the classes whose objects come from the run arena.
struct RunAllocated {
  static void* operator new(size_t bytes) { return runArena().allocate(bytes); }
  static void operator delete(void* p, size_t bytes) { runArena().deallocate(p, bytes); }
};

// An allocator over the run arena, for the tables of the run's indexes.
template <class T>
struct RunArenaAllocator {
  using value_type = T;
  RunArenaAllocator() = default;
  template <class U>
  RunArenaAllocator(const RunArenaAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(runArena().allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { runArena().deallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const RunArenaAllocator<U>&) const { return true; }
};

// The nodes of lists that live until the end of the run: a run makes hundreds
// of thousands of them, one by one, and frees them all together, so they are
// cut from blocks of the run instead of being allocated one at a time. A list
// whose nodes come from here is emptied with `forget`, never `seqFreeAll`.
class RunNodes {
 public:
  RunNodes() = default;
  RunNodes(const RunNodes&) = delete;
  RunNodes& operator=(const RunNodes&) = delete;
  ~RunNodes() { release(); }

  template <class T>
  void append(sequence& list, T* element) {
    list.addAsLast(node(element));
  }
  // A node for the caller to link where it belongs.
  template <class T>
  seqnode<T*>* node(T* element) {
    return new (take()) seqnode<T*>(element);
  }
  static void forget(sequence& list) { list = sequence(); }
  // Frees every block; every list that holds their nodes must be forgotten.
  void release();

 private:
  static constexpr size_t kNodeBytes = sizeof(seqnode<void*>);
  static constexpr size_t kNodesPerBlock = 2048;
  void* take() {
    if (next_ == end_) newBlock();
    void* node = next_;
    next_ += kNodeBytes;
    return node;
  }
  void newBlock();
  std::vector<char*> blocks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

// How the part indexes read a part (defined with the parts).
struct PartSourceName {
  static const std::string& of(const Tvl_Part* part);
};
struct PartGenName {
  static const std::string& of(const Tvl_Part* part);
  static ChainLinks<Tvl_Part>& links(Tvl_Part* part);
  static uint64_t order(const Tvl_Part* part);
};

// Keeps a class list sorted by name with equal names in creation order: the
// last node of each name tells where a new node goes, so an insertion searches
// the names instead of walking the list. Every insertion into the list must
// go through here.
class SortedByName {
 public:
  void insert(sequence& list, seqlink* node, const std::string& name) {
    auto after = lastOfName_.upper_bound(name);  // the first name that sorts after
    if (after == lastOfName_.begin())
      list.addAsFirst(node);
    else
      list.addAsNext(node, std::prev(after)->second);
    lastOfName_.insert_or_assign(after, name, node);
  }
  void clear() { lastOfName_.clear(); }

 private:
  std::map<std::string, seqlink*> lastOfName_;
};

// How the class indexes read an object's source name.
struct SourceNameOf {
  template <class T>
  static const std::string& of(const T* object) {
    return object->tvlName().str();
  }
};
// The first object of a class by source name: the object a walk of the class
// list in its order would find, since every class list keeps equal names in
// creation order.
template <class T>
using ClassIndex = FirstByName<T, SourceNameOf, RunArenaAllocator<char>>;


// The symbols of one name, in the order they were filed. Nearly every name
// has one symbol, and the run files every symbol of its model (the control
// data's files among them): the first is held in place, only the others in a
// list of their own.
class SymbolsOfName {
 public:
  void push_back(Tvl_Symbol* symbol) {
    if (!first_) first_ = symbol;
    else more_.push_back(symbol);
  }
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Tvl_Symbol*;
    using difference_type = std::ptrdiff_t;
    using pointer = Tvl_Symbol* const*;
    using reference = Tvl_Symbol* const&;
    const_iterator(const SymbolsOfName* of, size_t at) : of_(of), at_(at) {}
    reference operator*() const { return at_ == 0 ? of_->first_ : of_->more_[at_ - 1]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    const SymbolsOfName* of_;
    size_t at_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, first_ ? more_.size() + 1 : 0}; }

 private:
  Tvl_Symbol* first_ = nullptr;
  std::vector<Tvl_Symbol*> more_;
};

// Every symbol under a name, the symbols of a name in the order they were
// filed. The run files all its symbols at the first search (the control data's
// described files among them, thousands in a large run): the names are kept in
// one dense list, as filed, and found through an open-addressed table of their
// hashes, so filing a symbol allocates nothing of its own.
class SymbolNameIndex {
 public:
  void reserve(size_t n) {
    entries_.reserve(n);
    size_t want = 64;
    while (want * 3 < n * 4) want *= 2;
    if (want > slots_.size()) rehash(want);
  }
  // Files `symbol` under `name` (copied: the index keeps the name as filed).
  void add(const std::string& name, Tvl_Symbol* symbol) {
    if ((entries_.size() + 1) * 4 > slots_.size() * 3) rehash(slots_.empty() ? 64 : slots_.size() * 2);
    const uint64_t hash = nameHash(name);
    const size_t i = slotOf(hash, name);
    if (!slots_[i].entry) {
      entries_.emplace_back(name);
      slots_[i] = Slot{hash, static_cast<uint32_t>(entries_.size())};
    }
    entries_[slots_[i].entry - 1].symbols.push_back(symbol);
  }
  // The symbols filed under `name`, or null.
  const SymbolsOfName* find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const Slot& s = slots_[slotOf(nameHash(name), name)];
    return s.entry ? &entries_[s.entry - 1].symbols : nullptr;
  }
  void clear() {
    std::vector<Slot>().swap(slots_);
    std::vector<Entry>().swap(entries_);
  }

 private:
  struct Entry {
    explicit Entry(const std::string& n) : name(n) {}
    std::string name;
    SymbolsOfName symbols;
  };
  struct Slot {
    uint64_t hash = 0;
    uint32_t entry = 0;  // one more than the entry's place; 0: an empty slot
  };
  size_t slotOf(uint64_t hash, std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (!s.entry || (s.hash == hash && entries_[s.entry - 1].name == name)) return i;
    }
  }
  void rehash(size_t size) {
    std::vector<Slot> old(size);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (!s.entry) continue;
      size_t i = s.hash & mask;
      while (slots_[i].entry) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }
  std::vector<Slot> slots_;  // a power of two long, or empty
  std::vector<Entry> entries_;
};

struct ModelState {
  RunArena arena;     // first in, last out: every object of the arena goes before it
  RunNodes runNodes;  // the nodes of the lists marked "run nodes"

  // Base lists: plain pointers in creation order; they own nothing (run nodes).
  sequence parts;       // seqnode<Tvl_Part*>
  sequence aliasables;  // seqnode<Tvl_AliasableObject*>
  sequence symbols;     // seqnode<Tvl_Symbol*>
  uint64_t nextSerial = 0;

  // Class lists: each owns its objects, deleted at the end of the run.
  sequence appls, mapGroups, tables, maps, records, processes, stmtGrps;
  sequence files;  // seqnode<Tvl_File*> (run nodes)
  SortedByName mapOrder, processOrder, stmtGrpOrder;  // of `maps`, `processes` and `stmtGrps`
  sequence items;               // seqnode<Tvl_Item*> (run nodes)
  sequence psbs;                // seqnode<Tvl_Psb*>
  sequence itemHolders;         // seqnode<Tvl_ItemHolder*>: the global item list (run nodes)
  sequence namedCores;          // seqnode<Tvl_NamedItemCore*> (run nodes)
  sequence parmItems;           // seqnode<Tvl_ParmItem*>: call parameters of the analysis
  sequence specialItems;        // seqnode<Tvl_SpecialItem*>: special items and temporaries
  sequence allLiterals;         // seqnode<Tvl_Literal*>: every literal, owned here (run nodes)
  sequence devices;             // seqnode<Tvl_Device*>: the device registry, ascending value
  sequence globalItems;         // seqnode<Tvl_Part*>: the items defined on their own (run nodes)
  sequence mainProcs;           // seqnode<Tvl_MainProc*>, in creation order
  sequence processesCreated;    // seqnode<Tvl_Process*>: every process, in creation order
  std::unordered_map<std::string, const struct YrbStmtBlockMemberDefinition*> functionDefinitions;
  std::unordered_map<std::string, std::vector<Tvl_Process*>> functionInstances;
  std::unordered_map<std::string, int32_t> processOccurrences;
  int32_t processNumber = 0, instanceNumber = 1;
  sequence nameRefs;            // seqnode<Tvl_NameRef*>: every name reference, in creation order

  // Lists that own nothing.
  sequence resolveItems;        // seqnode<Tvl_RecordTableItem*>: record and table items (run nodes)
  sequence numericLiterals;     // made by create with look-up
  sequence stringLiterals, sbcsLiterals, dbcsLiterals, mixedLiterals;
  sequence tempVars, tempNumVars, tempResultVars;
  std::vector<Tvl_TempVarsHelper> tempHelpers;
  std::vector<Tvl_TempNumVarsHelper> tempNumHelpers;

  // Counters of the generated names; the first number of a run is 1.
  int32_t fileCounter = 0, mapCounter = 0, processCounter = 0, recordCounter = 0,
          stmtGrpCounter = 0, itemCounter = 0, fillerCounter = 0, numericLiteralCounter = 0,
          sbcsLiteralCounter = 0, dbcsLiteralCounter = 0, mixedLiteralCounter = 0;

  // Name indexes, each list in creation order so the first entry is the first match.
  // Parts are indexed at the first look-up after they were made (most runs make
  // all their parts before the first one), up to the node `lastPartIndexed`.
  FirstByName<Tvl_Part, PartSourceName, RunArenaAllocator<char>> partsBySource;
  ChainsByName<Tvl_Part, PartGenName, RunArenaAllocator<char>> partsByGenName;  // chains in creation order
  seqlink* lastPartIndexed = nullptr;
  uint64_t partsIndexedSerial = 0;  // the serial of the last part indexed
  struct AliasableName {
    static const std::string& of(const Tvl_AliasableObject* object);
  };
  FirstByName<Tvl_AliasableObject, AliasableName, RunArenaAllocator<char>> aliasableBySource;  // first of a name
  struct HolderName {
    static const std::string& of(const Tvl_ItemHolder* holder);
  };
  FirstByName<Tvl_ItemHolder, HolderName, RunArenaAllocator<char>> holdersByName;  // first of a name
  std::unordered_map<std::string, Tvl_LitNumeric*> numericByText;       // first of a text
  std::unordered_map<std::string, Tvl_SpecialItem*> specialsByName;     // first of a name
  std::multimap<std::string, seqlink*> recordsByName;                   // nodes of `records`
  RedefinitionIndex* redefinitions = nullptr;  // the innermost one standing
  // Every object of its class list, filed as it is made.
  ClassIndex<Tvl_Appl> applsByName;
  ClassIndex<Tvl_MapGroup> mapGroupsByName;
  ClassIndex<Tvl_File> filesByName;
  ClassIndex<Tvl_Psb> psbsByName;
  ClassIndex<Tvl_Table> tablesByName;
  ClassIndex<Tvl_Process> processesByName;
  ClassIndex<Tvl_StmtGrp> stmtGrpsByName;
  ClassIndex<Tvl_MainProc> mainProcsByName;
  std::unordered_map<std::string, Tvl_Map*> mapsByGroupAndName;  // key: group, NUL, name
  // Symbols are indexed when first searched (their names come from the derived
  // classes, complete only after construction).
  SymbolNameIndex symbolsByName;
  SymbolNameIndex symbolsByFullName;
  seqlink* lastNamed = nullptr;
  seqlink* lastFullNamed = nullptr;

  void indexSymbolNames();
  void indexSymbolFullNames();
  void reset();
};

ModelState& modelState();

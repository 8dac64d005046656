// The model's run state: the base lists, the class lists that own the objects,
// the name counters and the name indexes behind the look-ups. One instance,
// emptied at the start and at the end of every run.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ylist.h"

class Tvl_Part;
class Tvl_Symbol;
class Tvl_AliasableObject;

struct ModelState {
  // Base lists: plain pointers in creation order; they own nothing.
  sequence parts;       // seqnode<Tvl_Part*>
  sequence aliasables;  // seqnode<Tvl_AliasableObject*>
  sequence symbols;     // seqnode<Tvl_Symbol*>
  uint64_t nextSerial = 0;

  // Class lists: each owns its objects, deleted at the end of the run.
  sequence appls, mapGroups, tables, maps, records, files, processes, stmtGrps, items;
  sequence numericLiterals;     // made by create with look-up
  sequence otherLiterals;       // made without look-up
  sequence globalItems;         // seqnode<Tvl_Part*>: the items defined on their own

  // Counters of the generated names; the first number of a run is 1.
  int32_t fileCounter = 0, mapCounter = 0, processCounter = 0, recordCounter = 0,
          stmtGrpCounter = 0, itemCounter = 0, fillerCounter = 0, numericLiteralCounter = 0;

  // Name indexes, each list in creation order so the first entry is the first match.
  std::unordered_map<std::string, std::vector<Tvl_Part*>> partsBySource;
  std::unordered_map<std::string, std::vector<Tvl_Part*>> partsByGenName;
  std::unordered_map<std::string, Tvl_AliasableObject*> aliasableBySource;
  // Symbols are indexed when first searched (their names come from the derived
  // classes, complete only after construction).
  std::unordered_map<std::string, std::vector<Tvl_Symbol*>> symbolsByName;
  std::unordered_map<std::string, std::vector<Tvl_Symbol*>> symbolsByFullName;
  seqlink* lastNamed = nullptr;
  seqlink* lastFullNamed = nullptr;

  void indexSymbolNames();
  void indexSymbolFullNames();
  void reset();
};

ModelState& modelState();

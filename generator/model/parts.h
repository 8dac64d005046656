// The part classes of the model: each names its generated-name prefix, counter
// and longest name (their own data is added by the units that build them).
#pragma once

#include "modelstate.h"
#include "items.h"
#include "records.h"
#include "tvlbase.h"

class Tvl_Map final : public Tvl_PartSymbol {
 public:
  explicit Tvl_Map(const AString& name, const AString& group = AString()) : Tvl_PartSymbol(name), grpName(group) {
    seqAppend<Tvl_Map*>(modelState().maps, this);
  }
  Enum_Symbol symbolType() const override { return sym_Map; }
  AString genNamePrefix() const override { return "QYWM"; }
  int32_t nextGenNameNumber() const override { return ++modelState().mapCounter; }
  int32_t maxGenNameLength() const override { return 8; }

  AString grpName;             // the map group the map belongs to
  ABoolean definitionFlag = 1;
  sequence variables;          // seqnode<Tvl_Symbol*>: the map's variables, in order
  ~Tvl_Map() { seqFreeAll<Tvl_Symbol*>(variables); }
};

class Tvl_Process final : public Tvl_PartSymbol {
 public:
  explicit Tvl_Process(const AString& name) : Tvl_PartSymbol(name) {
    seqAppend<Tvl_Process*>(modelState().processes, this);
  }
  Enum_Symbol symbolType() const override { return sym_Process; }
  AString genNamePrefix() const override { return "QYWP"; }
  int32_t nextGenNameNumber() const override { return ++modelState().processCounter; }
  int32_t maxGenNameLength() const override { return 18; }
};

struct YrbStmtBlockMemberDefinition;
extern ModuleSlot modYRBMBSTG;

// A statement-group member: a named block of statements that processes share.
// The class list stays sorted by source name; equal names keep creation order.
class Tvl_StmtGrp final : public Tvl_PartSymbol {
 public:
  explicit Tvl_StmtGrp(const AString& name);
  explicit Tvl_StmtGrp(const YrbStmtBlockMemberDefinition* member);
  Enum_Symbol symbolType() const override { return sym_StmtGrp; }
  AString genNamePrefix() const override { return "QYWG"; }
  int32_t nextGenNameNumber() const override { return ++modelState().stmtGrpCounter; }
  int32_t maxGenNameLength() const override { return 18; }

  static Tvl_StmtGrp* find(const AString& name);
  void dump() const;

  AString description;
  ModDateTime myMod;
  AString stmtText;         // the group's statement text
  void* treeList = nullptr;  // the parsed statement trees, passed on only

 private:
  void insertSorted();
};

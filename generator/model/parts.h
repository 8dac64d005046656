// The part classes of the model: each names its generated-name prefix, counter
// and longest name (their own data is added by the units that build them).
#pragma once

#include "modelstate.h"
#include "tvlbase.h"

class Tvl_File final : public Tvl_PartSymbol {
 public:
  explicit Tvl_File(const AString& name) : Tvl_PartSymbol(name) { seqAppend<Tvl_File*>(modelState().files, this); }
  Enum_Symbol symbolType() const override { return sym_File; }
  AString genNamePrefix() const override { return "QYWF"; }
  int32_t nextGenNameNumber() const override { return ++modelState().fileCounter; }
  int32_t maxGenNameLength() const override { return 8; }
};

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

class Tvl_Record final : public Tvl_PartSymbol {
 public:
  explicit Tvl_Record(const AString& name) : Tvl_PartSymbol(name) {
    seqAppend<Tvl_Record*>(modelState().records, this);
  }
  Enum_Symbol symbolType() const override { return sym_Record; }
  ABoolean isUserPart() const override { return userPart; }
  AString genNamePrefix() const override { return "QYWR"; }
  int32_t nextGenNameNumber() const override { return ++modelState().recordCounter; }
  int32_t maxGenNameLength() const override { return 18; }

  ABoolean userPart = 1;
  ABoolean isAltSpecTarget = 0;  // named by another record as its alternate target
  ABoolean isCallParmCopy = 0;   // a copy made for a call parameter
  AString numOccursItemName;     // empty: no number-of-occurrences item
};

class Tvl_StmtGrp final : public Tvl_PartSymbol {
 public:
  explicit Tvl_StmtGrp(const AString& name) : Tvl_PartSymbol(name) {
    seqAppend<Tvl_StmtGrp*>(modelState().stmtGrps, this);
  }
  Enum_Symbol symbolType() const override { return sym_StmtGrp; }
  AString genNamePrefix() const override { return "QYWG"; }
  int32_t nextGenNameNumber() const override { return ++modelState().stmtGrpCounter; }
  int32_t maxGenNameLength() const override { return 18; }
};

// A data item (a part, not a symbol: its instances are the symbols).
class Tvl_Item final : public Tvl_Part {
 public:
  Tvl_Item(const AString& name, uint8_t scope) : Tvl_Part(name), scope_(scope) {
    seqAppend<Tvl_Item*>(modelState().items, this);
  }
  uint8_t scope() const override { return scope_; }
  AString genNamePrefix() const override { return "QYWI"; }
  int32_t nextGenNameNumber() const override { return ++modelState().itemCounter; }
  int32_t maxGenNameLength() const override { return 30; }

 private:
  uint8_t scope_;
};

// A numeric literal: written in COBOL as its text.
class Tvl_LitNumeric final : public Tvl_LiteralBase {
 public:
  static Tvl_LitNumeric* create(const AString& text, ABoolean lookup = 1);
  Enum_Symbol symbolType() const override { return sym_LitNumeric; }
  const AString& qualName() const override { return text; }
  AString text;

 private:
  Tvl_LitNumeric(const AString& name, const AString& t) : Tvl_LiteralBase(name), text(t) {}
};

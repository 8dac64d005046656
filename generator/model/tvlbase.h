// The application model's base classes: named objects, aliasable objects and
// parts (which carry a generated COBOL name), and the symbol interface through
// which statements and writers reach any named data. Every object registers in
// the base lists at construction; look-ups are first-match in creation order.
#pragma once

#include <cstdint>
#include <utility>

#include "astring.h"
#include "gentypes.h"
#include "nameindex.h"
#include "ylist.h"

class ReservedWordList;
class Tvl_Part;

// Symbol kinds, one bit each, so look-ups take a mask of several kinds.
enum Enum_Symbol : uint32_t {
  sym_Item = 0x1,
  sym_File = 0x2,
  sym_LitNumeric = 0x4,
  sym_LitDBCS = 0x8,
  sym_LitMixed = 0x10,
  sym_LitSBCS = 0x20,
  sym_Map = 0x40,
  sym_MapVar = 0x80,
  sym_CallParm = 0x100,
  sym_Process = 0x200,
  sym_Record = 0x400,
  sym_RecordItem800 = 0x800,
  sym_RecordItem1000 = 0x1000,
  sym_RecordItem2000 = 0x2000,
  sym_RecordItem4000 = 0x4000,
  sym_RecordItem8000 = 0x8000,
  sym_StmtGrp = 0x10000,
  sym_Table = 0x20000,
  sym_TableItem = 0x40000,
  sym_CallParm4 = 0x80000,
  sym_CallParm5 = 0x100000,
};

class Tvl_NamedObject {
 public:
  explicit Tvl_NamedObject(const AString& name) : tvlName_(name) {}
  virtual const AString& tvlName() const { return tvlName_; }
  virtual uint8_t scope() const { return 0; }

 protected:
  ~Tvl_NamedObject() = default;  // objects are deleted through their own class
  AString tvlName_;
};

class Tvl_AliasableObject : public Tvl_NamedObject {
 public:
  explicit Tvl_AliasableObject(const AString& name);
  // The source name bracketed around its double-byte runs, under the run's
  // national-language program-name rule.
  virtual AString genExternalName() const;

  const AString& genName() const { return genName_; }
  void setGenName(const AString& name) { genName_ = name; }

  // The first aliasable object of that source name, or null.
  static Tvl_AliasableObject* find(const AString& name);
  static Tvl_AliasableObject* find(const AString& name, uint64_t hash);  // with the name's `nameHash`
  // The comment line that gives the source and the COBOL name of an aliased object.
  void genAliasComment() const;

 protected:
  ~Tvl_AliasableObject() = default;
  AString genName_;

 private:
  friend struct ModelState;
};

class Tvl_Part : public Tvl_NamedObject {
 public:
  explicit Tvl_Part(const AString& name);

  // The part interface, in its slot order.
  const AString& tvlName() const override { return tvlName_; }
  uint8_t scope() const override { return 0; }
  virtual ABoolean isUserPart() const { return 1; }
  // Only a global item answers anything but false.
  virtual ABoolean wasAliased() const { return 0; }
  virtual ABoolean hasNameConflict() const { return 0; }
  virtual void reportAlias() const;
  virtual AString genNamePrefix() const = 0;
  virtual int32_t nextGenNameNumber() const = 0;
  virtual int32_t maxGenNameLength() const = 0;

  const AString& genName() const { return genName_; }
  void setGenName(const AString& name);  // keeps the name index current
  ABoolean aliased() const { return wasAliased_; }
  void setAliased(ABoolean b) { wasAliased_ = b; }
  ABoolean isFiller = 0;
  ABoolean isGlobalItem = 0;  // an item defined on its own (in `modelState().globalItems`)
  uint64_t serial() const { return serial_; }

  // The comment line that gives the source and the COBOL name of an aliased part.
  void genAliasComment() const;

  static Tvl_Part* find(const AString& name);
  static Tvl_Part* findByGenName(const AString& name);

  // Generated names of every part of the run.
  static void assignGenNames(const ReservedWordList& reserved);
  void assignGenName(const ReservedWordList& reserved);
  AString makeUniqueName(const ReservedWordList& reserved) const;
  static ABoolean isNameFree(const AString& name, const ReservedWordList& reserved);
  static ABoolean isGlobalNameTaken(const AString& name);
  static ABoolean isGlobalNameTaken(const AString& name, uint64_t hash);  // with the name's `nameHash`
  AString truncateName(const AString& name) const;
  static AString makeFillerName();

 protected:
  ~Tvl_Part() = default;

 private:
  AString genName_;
  ABoolean wasAliased_ = 0;
  uint64_t serial_ = 0;
  ChainLinks<Tvl_Part> genNameLinks_;  // kept by the generated-name index
  friend struct PartGenName;
  friend struct PartSourceName;
  // Brings the name indexes up to the last part made.
  static void indexNewParts();
  bool mayKeepSourceName(const AString& source) const;
};

class Tvl_Symbol {
 public:
  Tvl_Symbol();

  // The symbol interface, in its slot order.
  virtual Enum_Symbol symbolType() const = 0;
  virtual const AString& tvlName() const = 0;
  virtual const AString& genName() const = 0;
  virtual const AString& qualName() const { return qualName_; }
  virtual ABoolean wasAliased() const = 0;
  virtual uint8_t dataType() const { return dt_CHA; }
  virtual int32_t bytes() const { return 0; }
  virtual int32_t decimals() const { return 0; }
  virtual int32_t integerDigits(ABoolean) const { return 0; }
  virtual int32_t occurs() const { return 0; }
  virtual int32_t indexNumber() const { return 0; }
  virtual ABoolean isRecordFlag() const { return 0; }
  virtual ABoolean evenSql() const { return 0; }
  virtual Tvl_Symbol* owner() const { return nullptr; }
  virtual int32_t totalOccurs() const { return 1; }
  virtual AString buildTvlFullName() const { return tvlName(); }
  virtual AString buildGenFullName() const { return genName(); }
  virtual AString genLengthOf(Tvl_Symbol* index) const;

  // The qualified source name, computed at the first call.
  const AString& tvlFullName() const;
  void setQualName(const AString& name) { qualName_ = name; }
  void setQualName(AString&& name) { qualName_ = std::move(name); }
  ABoolean parameterMark = 0;

  // The part behind a symbol of a part kind (map, record, file, process,
  // statement group); null for any other symbol and for null.
  static Tvl_Part* partOf(const Tvl_Symbol* symbol);

  static sequence& list();  // seqnode<Tvl_Symbol*>, creation order
  static void assignCobolNames();
  static Tvl_Symbol* find(const AString& name, uint32_t kinds, Tvl_Symbol* qualifier = nullptr);
  static Tvl_Symbol* findQualified(const AString& name, Tvl_Symbol* qualifier = nullptr);
  static Tvl_Symbol* findByFullName(const AString& fullName);

  // Qualified and subscripted COBOL texts of the symbol.
  void checkIndex(Tvl_Symbol*& index, ABoolean addDefault) const;
  AString qualSymIndex(Tvl_Symbol* index) const;
  AString qualSymIndexWithSuffix(Tvl_Symbol* index, const AString& suffix) const;
  AString qualMapInternal(Tvl_Symbol* index) const;
  AString qualSQLIndicator(Tvl_Symbol* index) const;
  AString parmSymIndex(Tvl_Symbol* index) const;
  AString getOccurs(ABoolean useRecordCount) const;

 protected:
  ~Tvl_Symbol() = default;

 private:
  mutable AString tvlFullName_;
  mutable bool fullNameCached_ = false;
  AString qualName_;
};

// The symbol interface of a part: its wasAliased answers the part's flag,
// while the part interface's own slot keeps answering false.
class Tvl_PartSymbolInterface : public Tvl_Symbol {
 public:
  ABoolean wasAliased() const final { return symbolWasAliased(); }

 protected:
  ~Tvl_PartSymbolInterface() = default;
  virtual ABoolean symbolWasAliased() const = 0;
};

class Tvl_PartSymbol : public Tvl_Part, public Tvl_PartSymbolInterface {
 public:
  explicit Tvl_PartSymbol(const AString& name) : Tvl_Part(name) {}
  const AString& tvlName() const override { return tvlName_; }
  const AString& genName() const override { return Tvl_Part::genName(); }

 protected:
  ~Tvl_PartSymbol() = default;
  ABoolean symbolWasAliased() const override { return aliased(); }
};

class Tvl_AliasableSymbol : public Tvl_AliasableObject, public Tvl_Symbol {
 public:
  explicit Tvl_AliasableSymbol(const AString& name) : Tvl_AliasableObject(name) {}
  const AString& tvlName() const override { return tvlName_; }
  const AString& genName() const override { return genName_; }
  ABoolean wasAliased() const override { return 0; }
  AString genExternalName() const override { return tvlName_; }

 protected:
  ~Tvl_AliasableSymbol() = default;
};

class Tvl_LiteralBase : public Tvl_NamedObject, public Tvl_Symbol {
 public:
  explicit Tvl_LiteralBase(const AString& generatedName) : Tvl_NamedObject(generatedName) {}
  const AString& tvlName() const override { return tvlName_; }
  const AString& genName() const override { return tvlName_; }
  ABoolean wasAliased() const override { return 0; }

 protected:
  ~Tvl_LiteralBase() = default;
};

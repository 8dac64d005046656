// The run's tables from the caller's control data: link tables (how generated
// programs reach other programs, transactions, files and terminals), the
// symbolic parameters and the function nodes. They live in one unit (module tag
// "YRBCLDAT") whose state is rebuilt for every run.
#pragma once

#include <cstdint>
#include <utility>

#include "YRBAYZ40.h"
#include "astring.h"
#include "gentypes.h"
#include "ylist.h"

class ModuleSlot;
extern ModuleSlot modYRBCLDAT;

class LinkEntry {
 public:
  explicit LinkEntry(const AString& convTableName) : convTableName(convTableName) {}
  virtual Enum_Linkage linkage() const = 0;
  virtual uint8_t location() const = 0;
  virtual ~LinkEntry() = default;

  AString convTableName;
};

class CallLink : public LinkEntry {
 public:
  explicit CallLink(const YrbCallLinkNode* node);  // appended to the call-link list
  CallLink(uint8_t linkage, uint8_t parmForm);      // a default entry, in no list
  Enum_Linkage linkage() const override { return static_cast<Enum_Linkage>(linkage_); }
  uint8_t location() const override { return location_; }
  void dump() const;

  // The first entry whose name, as a pattern, matches; else a default. Null
  // only under the test hook of the control tables.
  static const CallLink* find(const AString& name);

  uint8_t linkage_ = 0, location_ = 0, parmForm = 0, luwControl = 0, remAppType = 0;
  ABoolean listed = 0;  // an entry of the control data, not a default
  AString callName, locationName, serverId;
};

class CrtxLink : public LinkEntry {
 public:
  explicit CrtxLink(const YrbCrtxLinkNode* node);
  CrtxLink(uint8_t linkage);  // the default entry
  Enum_Linkage linkage() const override { return static_cast<Enum_Linkage>(linkage_); }
  uint8_t location() const override { return location_; }
  void dump() const;

  static const CrtxLink* find(const AString& recordName);  // never null

  uint8_t linkage_ = 0, location_ = 0;
  AString recordName;
};

class FileLink : public LinkEntry {
 public:
  explicit FileLink(const YrbFileLinkNode* node);
  // Read from the caller's node at each call.
  Enum_Linkage linkage() const override { return static_cast<Enum_Linkage>(node_->linkage & 0xFF); }
  uint8_t location() const override { return static_cast<uint8_t>(node_->location & 0xFF); }
  void dump() const;

  static const FileLink* find(const AString& fileName);  // null when none

  AString fileName;

 private:
  const YrbFileLinkNode* node_;
};

class DxfrLink {
 public:
  explicit DxfrLink(const YrbDxfrLinkNode* node);
  Enum_Linkage linkage() const { return static_cast<Enum_Linkage>(node_->linkage & 0xFF); }
  void dump() const;

  static const DxfrLink* find(const AString& fromApplName, Enum_Linkage linkage);  // null when none

  AString fromApplName, toApplName;

 private:
  const YrbDxfrLinkNode* node_;
};

class WypDevice {
 public:
  explicit WypDevice(const YrbWypDeviceNode* node);  // inserted in device-code order
  uint8_t eattr() const { return static_cast<uint8_t>(node_->eattr & 0xFF); }
  int32_t device() const { return node_->device; }
  void dump() const;

  // The devices in ascending device code; equal codes in control-data order.
  static sequence& list_pAll();  // seqnode<WypDevice*>

  AString options;

 private:
  const YrbWypDeviceNode* node_;
};

class Function_Node {
 public:
  explicit Function_Node(const YrbFunctionNode* node);
  ~Function_Node();
  static const Function_Node* find(const AString& name);  // whole-name equality; null when none

  struct Parameter_Descriptor {
    uint8_t first, second;
  };

  AString name, secondText;
  uint8_t code = 0, secondCode = 0;
  sequence parameters;  // seqnode<Parameter_Descriptor>
};

class Tvl_Symbol;

// One shared descriptor per distinct operand shape (length, type, decimals)
// that a function call passes; named QYWPARAM-DESCRIPTOR-n in creation order.
class Operand_Description {
 public:
  // Built from the operand symbol; the other arguments are not used.
  Operand_Description(const Function_Node::Parameter_Descriptor* descriptor, const Tvl_Symbol* operand,
                      const Tvl_Symbol* second);
  // The first description of the operand's shape; null when none.
  static const Operand_Description* find(const Function_Node::Parameter_Descriptor* descriptor,
                                         const Tvl_Symbol* operand, const Tvl_Symbol* second);
  // The length a description counts: a NUM map variable counts at most 18 bytes.
  static uint32_t operandLength(const Tvl_Symbol* operand);

  uint32_t length = 0;
  uint8_t dataType = 0;
  uint32_t decimals = 0;
  uint32_t marker = 1;  // find matches only descriptions marked 1
  AString name;
};

class SymParm {
 public:
  // The name is upper-cased; the value too, except on the midrange target.
  static void add(const AString& name, const AString& value);
  // The name is upper-cased; the value is kept as given.
  static void addVerbatim(const AString& name, const AString& value);
  // Name and value upper-cased.
  static void addFromNode(const YrbSymParmNode* node);

  // The value add stores for `value`.
  static AString storedValue(const AString& value);
  // The key a name is looked up by: upper case, without a default after a comma.
  static AString lookupKey(const AString& name);

  static ABoolean isDefined(const AString& name);
  static const SymParm* find(const AString& name);
  // find for a name that is a lookup key already (no copy is made).
  static const SymParm* findKey(const std::string& key);
  // Removes the newest parameter whose stored name equals `name` exactly.
  static void remove(const AString& name);
  // Sets a parameter that stays defined for the rest of the run in place of
  // the newest one of its name (as add, which would otherwise leave one
  // shadowed entry behind per call and slow every later look-up).
  static void replace(const AString& name, const AString& value);
  static AString getValue(const AString& name);
  // Expands every %NAME% of the line; false when a name is not closed.
  static ABoolean resolve(const AString& input, AString& output);

  void dump() const;

  AString name, value;
  ABoolean flag = 0;

 private:
  friend class SymParmSlot;
  SymParm(AString n, AString v) : name(std::move(n)), value(std::move(v)) {}
  static void push(SymParm* p);
};

// One parameter that a caller defines and removes again many times (once for
// each file of a job's list): its entry is made once, and each definition
// links it in as the newest with its new value, as add would make it.
class SymParmSlot {
 public:
  explicit SymParmSlot(const char* name);
  ~SymParmSlot();  // removes the parameter if it is defined
  SymParmSlot(const SymParmSlot&) = delete;
  SymParmSlot& operator=(const SymParmSlot&) = delete;

  // As SymParm::add and SymParm::addVerbatim of the slot's name.
  void define(const AString& value);
  void defineVerbatim(const AString& value);
  // As SymParm::remove of the slot's name; nothing when it is not defined.
  void remove();

 private:
  void link();
  SymParm parm_;
  seqnode<SymParm*> node_;
  bool linked_ = false;
};

// Sets the symbolic parameter `name` to `value` (SymParm::add).
void setSymParm(const char* name, const AString& value);

// Builds the link tables, symbolic parameters and function nodes of the control
// data, each list from its first node; a list that comes back to a node it has
// passed stops the run with message 62.
void buildControlTables(const YrbControlData& control);

// Every run starts and ends with empty tables.
struct ControlTables {
  sequence callLinks;      // seqnode<CallLink*>
  sequence crtxLinks;      // seqnode<CrtxLink*>
  sequence dxfrLinks;      // seqnode<DxfrLink*>
  sequence fileLinks;      // seqnode<FileLink*>
  sequence devices;        // seqnode<WypDevice*>
  sequence symParms;       // seqnode<SymParm*>, newest first
  sequence functionNodes;  // seqnode<Function_Node*>
  sequence operandDescriptions;  // seqnode<Operand_Description*>, creation order
  // Test hook: while set, CallLink::find answers nothing, so that the callers'
  // handling of a failed look-up can be reached. Never set by a run.
  ABoolean callLinksAnswerNothing = 0;
  void reset();
};
ControlTables& controlTables();

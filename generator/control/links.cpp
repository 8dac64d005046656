/*
 * Turns the node chains of the control data into lists of link, device and function objects held
 * in one shared ControlTables, and answers lookups against them. buildControlTables walks the
 * chains, and the constructors that take a node put the new object in its list, which owns it
 * until reset deletes it. The find methods scan a list from the front, so the first match wins.
 * Call and transaction links fall back to static defaults when nothing matches, while the other
 * lookups shown here return null. CallLink::find also consults the function nodes, so its answer
 * depends on that list being filled.
 */
#include "links.h"

#include <unordered_set>
#include <vector>

#include "condition.h"
#include "filedesc.h"
#include "files.h"
#include "module.h"
#include "taskset.h"
#include "tvlbase.h"

ModuleSlot modYRBCLDAT("YRBCLDAT", "I1");

namespace {
// A null name in the control data becomes an empty string, so the constructors need no null tests.
AString text(const char* p) { return AString(p ? p : ""); }
// Keeps the low byte of a control word and drops the rest: 258 (0x0102) gives 2.
uint8_t low(int32_t word) { return static_cast<uint8_t>(word & 0xFF); }

bool tracing4() { return Module::tracing(4); }
void heading(const char* title) { modYRBCLDAT.get().traceLine(title); }
template <class V>
void field(const char* label, const V& value) {
  // The labels end with an opening parenthesis, which is closed here.
  Module::Stream() << label << value << ")" << yendl;
}

// Walks a caller's chain; a chain that comes back to a node it has passed would
// never end, so it stops the run.
template <class Node, class Visit>
void walkChain(const Node* first, Visit visit) {
  // Nodes are compared by address, so two nodes with equal contents are no loop. For a chain A, B,
  // A the visitor has already run for A and B when the loop is found. The next pointer is read
  // after the visit, so a visitor must not free its node.
  std::unordered_set<const Node*> seen;
  for (const Node* n = first; n; n = n->next) {
    if (!seen.insert(n).second) {
      Cnd_Severe c(modYRBCLDAT, 1, 62);
      c.addInsert("YRBCLDAT");
      c.addInsert("Looping list in control data");
      c.trap();
    }
    visit(n);
  }
}

template <class T>
void deleteAll(sequence& list) {
  // The elements go first, because the list nodes freed by the next line hold the only pointers
  // used to reach them.
  for (auto* n = seqFirst<T*>(list); n; n = n->nextNode()) delete n->element;
  seqFreeAll<T*>(list);
}

// Built once for the library's life; never in a list.
const CallLink& tovaDefault() {
  // The arguments are linkage and parmForm, in that order.
  static const CallLink d(1, 3);
  return d;
}
const CallLink& generalDefault() {
  static const CallLink d(2, 4);
  return d;
}
const CallLink& functionDefault() {
  static const CallLink d(2, 4);
  return d;
}
const CallLink& pcFunctionDefault() {
  static const CallLink d(5, 4);
  return d;
}
const CrtxLink& transactionDefault() {
  static const CrtxLink d(2);
  return d;
}
}  // namespace

ControlTables& controlTables() {
  // Built on the first call, so it is ready whenever another function asks for it.
  static ControlTables tables;
  return tables;
}

void ControlTables::reset() {
  // Pointers that the find methods returned for listed entries dangle after this. The static
  // defaults are in no list and stay valid.
  deleteAll<CallLink>(callLinks);
  deleteAll<CrtxLink>(crtxLinks);
  deleteAll<DxfrLink>(dxfrLinks);
  deleteAll<FileLink>(fileLinks);
  deleteAll<WypDevice>(devices);
  deleteAll<SymParm>(symParms);
  deleteAll<Function_Node>(functionNodes);
  deleteAll<Operand_Description>(operandDescriptions);
  callLinksAnswerNothing = 0;
}

// ---- call links ---------------------------------------------------------------

CallLink::CallLink(const YrbCallLinkNode* n)
    : LinkEntry(text(n->convTableName)),
      linkage_(low(n->linkage)),
      location_(low(n->location)),
      parmForm(low(n->parmForm)),
      luwControl(low(n->luwControl)),
      remAppType(low(n->remAppType)),
      callName(text(n->callName)),
      locationName(text(n->locationName)),
      serverId(text(n->serverId)) {
  listed = 1;
  // The list takes ownership, and reset will delete the object, so this constructor is only for
  // objects made with new.
  seqAppend<CallLink*>(controlTables().callLinks, this);
  if (tracing4()) dump();
}

// Does not touch the table, so an object built this way is neither found by the scan nor deleted
// by reset.
CallLink::CallLink(uint8_t linkage, uint8_t form) : LinkEntry(AString()), linkage_(linkage), parmForm(form) {}

void CallLink::dump() const {
  heading("********CallLink::dump()********");
  field("--> callName      (", callName);
  field("--> convTableName (", convTableName);
  field("--> linkage       (", static_cast<int>(linkage_));
  field("--> location      (", static_cast<int>(location_));
  field("--> parmForm      (", static_cast<int>(parmForm));
  field("--> serverId      (", serverId);
  field("--> locationName      (", locationName);
  field("--> luwControl      (", static_cast<int>(luwControl));
  field("--> remAppType      (", static_cast<int>(remAppType));
}

const CallLink* CallLink::find(const AString& name) {
  // While this flag is set even the defaults are withheld, so callers must be ready for null.
  // reset clears it.
  if (controlTables().callLinksAnswerNothing) return nullptr;
  // The entry's callName is the argument of isLike, unlike the plain equality used for file links.
  // An earlier entry that matches hides later ones, so the order of the control data counts.
  for (auto* n = seqFirst<CallLink*>(controlTables().callLinks); n; n = n->nextNode())
    if (name.isLike(n->element->callName)) return n->element;
  // With no entry, the default depends on the target and on whether the name is a known function.
  // On sys_QL5TOVA a function gets linkage 5 and other names linkage 1; on sys_KS700 a function
  // also gets 5, but other names get 2.
  Enum_System sys = taskSet.targSys();
  if (Function_Node::find(name))
    return sys == sys_QL5TOVA || sys == sys_KS700 ? &pcFunctionDefault() : &functionDefault();
  return sys == sys_KROTOVA || sys == sys_QL5TOVA || sys == sys_YULTOVA ? &tovaDefault()
                                                                          : &generalDefault();
}

// ---- create-transaction links -------------------------------------------------

CrtxLink::CrtxLink(const YrbCrtxLinkNode* n)
    : LinkEntry(text(n->convTableName)),
      linkage_(low(n->linkage)),
      location_(low(n->location)),
      recordName(text(n->recordName)) {
  seqAppend<CrtxLink*>(controlTables().crtxLinks, this);
  if (tracing4()) dump();
}

CrtxLink::CrtxLink(uint8_t linkage) : LinkEntry(AString()), linkage_(linkage) {}

void CrtxLink::dump() const {
  heading("********CrtxLink::dump()********");
  field("--> convTableName (", convTableName);
  field("--> recordName    (", recordName);
  field("--> linkage       (", static_cast<int>(linkage_));
  field("--> location      (", static_cast<int>(location_));
}

const CrtxLink* CrtxLink::find(const AString& name) {
  for (auto* n = seqFirst<CrtxLink*>(controlTables().crtxLinks); n; n = n->nextNode())
    if (name.isLike(n->element->recordName)) return n->element;
  // Never null, unlike the file and transfer lookups.
  return &transactionDefault();
}

// ---- file links ---------------------------------------------------------------

FileLink::FileLink(const YrbFileLinkNode* n)
    : LinkEntry(text(n->convTableName)), fileName(text(n->fileName)), node_(n) {
  seqAppend<FileLink*>(controlTables().fileLinks, this);
  if (tracing4()) dump();
}

void FileLink::dump() const {
  heading("********FileLink::dump()********");
  field("--> fileName      (", fileName);
  field("--> convTableName (", convTableName);
  field("--> linkage       (", static_cast<int>(linkage()));
  field("--> location      (", static_cast<int>(location()));
}

const FileLink* FileLink::find(const AString& name) {
  // Names must be equal here, and there is no default: null means the file has no link entry.
  for (auto* n = seqFirst<FileLink*>(controlTables().fileLinks); n; n = n->nextNode())
    if (n->element->fileName == name) return n->element;
  return nullptr;
}

// ---- transfer links -----------------------------------------------------------

DxfrLink::DxfrLink(const YrbDxfrLinkNode* n)
    : fromApplName(text(n->fromApplName)), toApplName(text(n->toApplName)), node_(n) {
  seqAppend<DxfrLink*>(controlTables().dxfrLinks, this);
  if (tracing4()) dump();
}

void DxfrLink::dump() const {
  heading("********DxfrLink::dump()********");
  field("--> fromApplName (", fromApplName);
  field("--> toApplName   (", toApplName);
  field("--> linkage      (", static_cast<int>(linkage()));
}

const DxfrLink* DxfrLink::find(const AString& name, Enum_Linkage linkage) {
  // Both the source name and the linkage must agree, so one application can have separate entries
  // for different linkages. toApplName takes no part in the match.
  for (auto* n = seqFirst<DxfrLink*>(controlTables().dxfrLinks); n; n = n->nextNode())
    if (n->element->fromApplName == name && n->element->linkage() == linkage) return n->element;
  return nullptr;
}

// ---- message-format devices ---------------------------------------------------

WypDevice::WypDevice(const YrbWypDeviceNode* n) : options(text(n->options)), node_(n) {
  sequence& list = list_pAll();
  seqlink* before = list.first;
  // Keeps the list in ascending device order. Equal values are stepped over, so they stay in order
  // of arrival: with 1, 3, 3, 7 in the list, a new 3 goes just before the 7.
  while (before && static_cast<seqnode<WypDevice*>*>(before)->element->device() <= device())
    before = before->next;
  auto* node = new seqnode<WypDevice*>(this);
  // A null position means no entry has a larger device, or the list is empty, and the node goes to
  // the end.
  if (before)
    list.addAsPrevious(node, before);
  else
    list.addAsLast(node);
  if (tracing4()) dump();
}

sequence& WypDevice::list_pAll() { return controlTables().devices; }

void WypDevice::dump() const {
  heading("********WypDevice::dump()********");
  field("--> eattr (", static_cast<int>(eattr()));
  field("--> options  (", options);
  field("--> device   (", static_cast<int>(device()));
}

// ---- function nodes -----------------------------------------------------------

Function_Node::Function_Node(const YrbFunctionNode* n)
    : name(text(n->name)), secondText(text(n->secondText)), code(low(n->code)), secondCode(low(n->secondCode)) {
  // The whole chain is read before the node joins the list: a looping chain
  // stops the run with nothing half-built.
  std::vector<Parameter_Descriptor> read;
  walkChain(n->parameters, [&read](const YrbParmDescNode* p) { read.push_back(Parameter_Descriptor{p->first, p->second}); });
  for (const Parameter_Descriptor& d : read) seqAppend<Parameter_Descriptor>(parameters, d);
  seqAppend<Function_Node*>(controlTables().functionNodes, this);
}

// The descriptors are held by value, so freeing the list nodes is enough.
Function_Node::~Function_Node() { seqFreeAll<Parameter_Descriptor>(parameters); }

const Function_Node* Function_Node::find(const AString& name) {
  for (auto* n = seqFirst<Function_Node*>(controlTables().functionNodes); n; n = n->nextNode())
    if (n->element->name == name) return n->element;
  return nullptr;
}

// ---- operand descriptions ----------------------------------------------------

uint32_t Operand_Description::operandLength(const Tvl_Symbol* operand) {
  // A missing operand counts as length 0; the constructor and find also give it type 0 and 0
  // decimals, so such operands match one another.
  if (!operand) return 0;
  auto length = static_cast<uint32_t>(operand->bytes());
  constexpr uint32_t kLongestNum = 18;
  // Only numeric map variables are capped: a length of 20 becomes 18 and 12 stays 12, while other
  // symbols keep their full length.
  if (operand->symbolType() == sym_MapVar && operand->dataType() == dt_NUM && length > kLongestNum)
    return kLongestNum;
  return length;
}

Operand_Description::Operand_Description(const Function_Node::Parameter_Descriptor*, const Tvl_Symbol* operand,
                                         const Tvl_Symbol*)
    : length(operandLength(operand)),
      dataType(operand ? operand->dataType() : 0),
      decimals(operand ? static_cast<uint32_t>(operand->decimals()) : 0) {
  sequence& list = controlTables().operandDescriptions;
  seqAppend<Operand_Description*>(list, this);
  // The count is read after the append and so includes this entry: the first description is
  // numbered 1.
  name = AString("QYWPARAM-DESCRIPTOR-") + AString(static_cast<unsigned long>(list.count));
}

const Operand_Description* Operand_Description::find(const Function_Node::Parameter_Descriptor*,
                                                     const Tvl_Symbol* operand, const Tvl_Symbol*) {
  // Uses the same length rule as the constructor. Comparing the raw size would miss the entry of a
  // capped map variable.
  const uint32_t length = operandLength(operand);
  const uint8_t type = operand ? operand->dataType() : 0;
  const auto decimals = operand ? static_cast<uint32_t>(operand->decimals()) : 0u;
  for (auto* n = seqFirst<Operand_Description*>(controlTables().operandDescriptions); n; n = n->nextNode()) {
    const Operand_Description& d = *n->element;
    if (d.marker == 1 && d.length == length && d.dataType == type && d.decimals == decimals) return &d;
  }
  return nullptr;
}

// ---- building -----------------------------------------------------------------

void buildControlTables(const YrbControlData& c) {
  // The pointer from new is not kept, since the constructor has put the object in its list.
  // Nothing is cleared first, so a second call without reset adds call links behind the old ones,
  // and the old ones are found first.
  walkChain(c.callLinks, [](const YrbCallLinkNode* n) { new CallLink(n); });
  walkChain(c.crtxLinks, [](const YrbCrtxLinkNode* n) { new CrtxLink(n); });
  walkChain(c.dxfrLinks, [](const YrbDxfrLinkNode* n) { new DxfrLink(n); });
  walkChain(c.fileLinks, [](const YrbFileLinkNode* n) { new FileLink(n); });
  walkChain(c.wypDevices, [](const YrbWypDeviceNode* n) { new WypDevice(n); });
  buildFileDescriptions(c.fileDescriptions);
  walkChain(c.symParms, [](const YrbSymParmNode* n) { SymParm::addFromNode(n); });
  // Function nodes are added last, so until this step CallLink::find treats every name without an
  // entry as a non-function when it picks a default.
  walkChain(c.functionNodes, [](const YrbFunctionNode* n) { new Function_Node(n); });
}

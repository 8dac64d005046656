// The CALL statement: construction from its tree and the three analysis
// passes, which resolve the arguments and record on the application the
// services, areas and sizes the written program will need.
#include <algorithm>

#include "appl.h"
#include "callarea.h"
#include "environment.h"
#include "funcfixup.h"
#include "items.h"
#include "links.h"
#include "options.h"
#include "parts.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"
#include "tvlbase.h"

namespace {

// The result may be null, as for a call written without arguments or options, so callers test it
// before reading a list.
Node* linked(const NodeLink& link) { return static_cast<Node*>(link.get()); }
using callarea::kindOf;
using callarea::lengthOf;

// Argument look-up: the item kinds with the owning symbol as container, then
// the kinds that need none.
constexpr uint32_t kMaskArgument = 0x1CE980, kMaskArgumentAlt = 0xD7D;
// Items that a data conversion describes one by one.
constexpr uint32_t kMaskConvItem = 0x18E900;
// Membership in this set is tested with &, unlike the equality tests used for maps, records and
// literals.
constexpr uint32_t kKindsConvItem = kMaskConvItem | sym_TableItem | sym_MapVar;

// Any symbol that is not a single-byte or numeric literal passes through unchanged, so callers may
// hand over an argument without sorting it first.
void markCallArgument(Tvl_Symbol* s) {
  const uint32_t kind = kindOf(s);
  if (kind != sym_LitSBCS && kind != sym_LitNumeric) return;
  if (auto* literal = dynamic_cast<Tvl_Literal*>(s)) literal->needsDataItem = 1;
}

// The next conversion number for an item the conversion describes; other
// symbols (a shape without an item behind it) take none.
void numberForConversion(Tvl_Symbol* s) {
  // The cast also yields null for a null symbol, so nothing is numbered and the counter does not
  // move.
  auto* item = dynamic_cast<Tvl_ItemInstance*>(s);
  if (!item) return;
  item->usedInQywconv = 1;
  // The counter is static and shared by the CALL statements, so numbers run on from one call to
  // the next. It is raised before use: with the counter at 4, the item gets 5. An item passed
  // again later takes a new number in place of the old one.
  item->qywconvItemNum = ++Tvl_CallStatement::conv_item_num;
}

// A configured prefix takes the place of the default one. With the default, QYWPCB-2 matches and
// QYWPCB does not, since a name shorter than the prefix never compares equal.
bool isPcbName(const Tvl_Symbol* s) {
  if (!s) return false;
  const AString prefix = qywdlpcbName ? *qywdlpcbName : AString("QYWPCB-");
  return s->tvlName().str().compare(0, prefix.str().size(), prefix.str()) == 0;
}

// The bare numbers in the calls below are target codes as targSys() returns them.
bool onTargets(std::initializer_list<int> targets) {
  const int t = taskSet.targSys();
  return std::find(targets.begin(), targets.end(), t) != targets.end();
}

template <class F>
void forEachArgument(const sequence& arguments, F&& visit) {
  // Operands are visited in written order and each node must hold one, since the element is
  // dereferenced untested. A return inside the visitor ends only that visit, not the walk; loops
  // that must stop early are therefore written out by hand.
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(arguments); n; n = n->nextNode()) visit(*n->element);
}

// The index counts from zero and a list that is too short gives null: index 2 on a call with two
// arguments returns null, so callers must test the result.
Stmt_SimpleOperand* argumentAt(const sequence& arguments, size_t index) {
  auto* n = seqFirst<Stmt_SimpleOperand*>(arguments);
  for (size_t i = 0; n && i < index; ++i) n = n->nextNode();
  return n ? n->element : nullptr;
}

// Sizes are summed in 64 bits and kept within the counter's range: a size
// beyond it is an overflow, never a wrapped value.
uint32_t clampedSize(uint64_t size) { return static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX)); }

// A service that writes a record (AUDIT, CREATX) given something else: the
// user's mistake, told with what the argument is.
[[noreturn]] void notARecord(const char* service, const Stmt_SimpleOperand* argument) {
  // Without an argument there is no symbol to describe, so this case must be handled before the
  // message below dereferences it.
  if (!argument)
    logicFault(modYRBPSCAL, 5, msgStatementFault, {AString("CALL ") + service + " names no record to write"});
  logicFault(modYRBPSCAL, 5, msgStatementFault,
             {symbolKindWord(argument->symbol) + " " + argument->fullReference() + " is no record, which CALL " +
              service + " writes"});
}

// A check digit service names its digit string, the string's length and
// the item that receives the answer; written with fewer it has no call.
void needsThreeArguments(const AString& service, const sequence& arguments) {
  // Only the lower bound is checked: two arguments are refused, while four pass.
  size_t given = 0;
  forEachArgument(arguments, [&given](Stmt_SimpleOperand&) { ++given; });
  if (given >= 3) return;
  logicFault(modYRBPSCAL, 6, msgStatementFault,
             {service + " names " + AString(static_cast<unsigned long>(given)) +
              (given == 1 ? " argument" : " arguments") +
              ", but it takes three: the digit string, its length and the item that receives the answer"});
}

// The user-interface services work on the user-interface records of a web
// transaction, whose gateway blocks no other program declares.
void needsWebTransaction(const AString& service, const Tvl_Appl& appl) {
  constexpr uint8_t kWebTransType = 4;
  if (appl.appType == kWebTransType) return;
  logicFault(modYRBPSCAL, 7, msgStatementFault,
             {service + " serves the user-interface records of a web transaction (TYPE=WEBMAIN), and application " +
              appl.tvlName() + " is of type " + enumToString(static_cast<Enum_ProgramType>(appl.appType))});
}

}  // namespace

RemoteCall::RemoteCall(const CallLink* link, const AString& name, const sequence* args)
    : callLink(link), calledName(name), arguments(args) {}

// ---- construction ----------------------------------------------------------------------

Tvl_CallStatement::Tvl_CallStatement(Node* node, ABoolean noSourceComment)
    : Tvl_Statement(static_cast<int32_t>(reinterpret_cast<const CallNode*>(node)->lineCall),
                    static_cast<int32_t>(reinterpret_cast<const CallNode*>(node)->lineSemicolon), noSourceComment) {
  // The cast is unchecked, so the caller must pass a node that really is a CallNode.
  const auto* call = reinterpret_cast<const CallNode*>(node);
  calledName = tokenText(linked(call->program));
  // Null means the name is not a known function. The later passes use this to tell an ordinary
  // program from a function with described parameters.
  functionNode = Function_Node::find(calledName);
  if (const Node* list = linked(call->arguments)) newOperandList(list, arguments);
  if (const Node* list = linked(call->options)) {
    // The option words are parsed as operands into a temporary list, turned into flags and then
    // released. A word that matches none of the three is ignored.
    sequence options;
    newOperandList(list, options);
    forEachArgument(options, [this](Stmt_SimpleOperand& op) {
      const AString word = op.fullReference();
      if (word == "NOMAPS") noMaps = 1;
      else if (word == "REPLY") reply = 1;
      else if (word == "NONTVL") nonTvl = 1;
    });
    // The operands are deleted while the nodes that lead to them still exist; freeing the list
    // first would lose the pointers.
    for (auto* n = seqFirst<Stmt_SimpleOperand*>(options); n; n = n->nextNode()) delete n->element;
    seqFreeAll<Stmt_SimpleOperand*>(options);
  }
}

// The statement owns its argument operands, so whatever keeps a pointer to them or to the list
// must not be used after this.
Tvl_CallStatement::~Tvl_CallStatement() {
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(arguments); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Stmt_SimpleOperand*>(arguments);
}

// ---- analysis ------------------------------------------------------------------------------

void Tvl_CallStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) {
  pCAP = &appl;
  if (!nonTvl) taskSet.changeNLSEnabled(calledName);
  // The vector is rebuilt from empty so that entry i always belongs to argument i, even if the
  // pass runs again.
  descriptions.clear();
  // The parameter list is walked in step with the arguments. Arguments beyond its end, and those
  // of a call without a function node, get a null description.
  auto* parm = functionNode ? seqFirst<Function_Node::Parameter_Descriptor>(functionNode->parameters) : nullptr;
  forEachArgument(arguments, [&](Stmt_SimpleOperand& op) {
    // Parameters are substituted before the look-up, which has to resolve the final name. The
    // description below needs the symbol that the look-up leaves in the operand.
    op.substituteParameters(fixup);
    op.fixSimpleOperand(kMaskArgument, containing, kMaskArgumentAlt, nullptr);
    const Operand_Description* description = nullptr;
    if (parm) {
      const Function_Node::Parameter_Descriptor* d = &parm->element;
      // A descriptor whose first field is zero gives no description, yet it still uses up its
      // place in the parameter list.
      if (d->first != 0) {
        Tvl_Symbol* qualifier = op.qualifier.empty() ? nullptr : Tvl_Symbol::findQualified(op.qualifier);
        // A description already known for the same descriptor, symbol and qualifier is reused; a
        // new one is created only when none is found.
        description = Operand_Description::find(d, op.symbol, qualifier);
        if (!description) description = new Operand_Description(d, op.symbol, qualifier);
      }
      parm = parm->nextNode();
    }
    descriptions.push_back(description);
  });
}

// This pass reads the symbols resolved in phase 1 and must run before phase 2, which consults
// requiresPSB to decide how AUDIT is treated on the batch target.
void Tvl_CallStatement::analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol*) {
  if (taskSet.targSys() == sys_QL5TOVA) return;
  if (calledName == "TVLTHQU") {
    appl.requiresPSB = 1;
    return;
  }
  if (taskSet.targSys() == sys_KROBATCH && calledName == "AUDIT") {
    appl.requiresPSB = 1;
    return;
  }
  // One matching argument settles the question, so the loop leaves at the first hit.
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(arguments); n; n = n->nextNode()) {
    const Tvl_Symbol* s = n->element->symbol;
    if (isPcbName(s)) {
      appl.requiresPSB = 1;
      return;
    }
    // Naming QYWDLPSB counts only on the batch target and only when the application has a PSB of
    // its own.
    if (s && s->tvlName() == "QYWDLPSB" && taskSet.targSys() == sys_KROBATCH && appl.psb) {
      appl.requiresPSB = 1;
      return;
    }
  }
}

void Tvl_CallStatement::analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol*) {
  pCAP = &appl;
  if (reply) appl.callsHexService = 1;
  // A missing link entry is tolerated here, because services handled below may have none;
  // analyzeProgramCall reports it for the calls that need one.
  if (const CallLink* link = CallLink::find(calledName); link && !functionNode) {
    switch (link->linkage_) {
      case 2: appl.hasDynamicCall = 1; break;
      case 4: appl.hasRemoteCall = 1; break;
      case 5: appl.hasStaticCall = 1; break;
      default: break;
    }
  }
  // The name decides between service and program. CREATX, AUDIT, COMMIT and RESET fall back to a
  // program call on targets where they are not services. The branch with an empty body matters
  // too: without it those names would reach the last else, be listed as called programs and need a
  // link entry.
  const AString& c = calledName;
  if (c == "CREATX") {
    if (onTargets({1, 2, 3, 5, 8})) analyzeCreatx(appl);
    else analyzeProgramCall(appl);
  } else if (c == "AUDIT") {
    if (onTargets({1, 2, 3, 8}) || (taskSet.targSys() == sys_KROBATCH && appl.requiresPSB)) analyzeAudit(appl);
    else analyzeProgramCall(appl);
  } else if (c == "QYWCOMIT" || c == "QYWROLLB" || c == "QYWWAIT" || c == "QYCHART") {
  } else if (c == "COMMIT" || c == "RESET") {
    // Services where the generator writes them (the monitor and batch targets).
    if (!onTargets({3, 4, 5, 7, 8})) analyzeProgramCall(appl);
  } else if (c == "QYWCONV") {
    analyzeConversion(appl);
  } else if (c == "QYWCONCT") {
    appl.callsQYWCONCT = 1;
  } else if (c == "QYWPURGE") {
    appl.callsQYWPURGE = 1;
  } else if (c == "QYWC10") {
    // The count is checked before the flag is set, and a short call does not come back from the
    // check.
    needsThreeArguments(c, arguments);
    appl.callsQYWC10 = 1;
  } else if (c == "QYWC11") {
    needsThreeArguments(c, arguments);
    appl.callsQYWC11 = 1;
  } else if (c == "QYWG10") {
    needsThreeArguments(c, arguments);
    appl.callsQYWG10 = 1;
  } else if (c == "QYWG11") {
    needsThreeArguments(c, arguments);
    appl.callsQYWG11 = 1;
  } else if (c == "QYWUILOC") {
    needsWebTransaction(c, appl);
  } else if (c == "QYWUIERR") {
    needsWebTransaction(c, appl);
    // The first argument is not an insert, so a call with four arguments counts three. The
    // application keeps the largest count of its calls, not their sum.
    uint32_t inserts = 0;
    for (auto* n = seqFirst<Stmt_SimpleOperand*>(arguments); n; n = n->nextNode()) {
      if (n == seqFirst<Stmt_SimpleOperand*>(arguments)) continue;
      ++inserts;
      if (kindOf(n->element->symbol) == sym_LitSBCS) markCallArgument(n->element->symbol);
    }
    appl.maxQYWUIERRInsertCount = std::max(appl.maxQYWUIERRInsertCount, inserts);
  } else if (c == "TVLTHQU") {
    analyzeHquCall(appl);
  } else {
    analyzeProgramCall(appl);
  }
  // This runs after every branch above, so tables named in arguments are noted for services and
  // programs alike.
  forEachArgument(arguments, [this](Stmt_SimpleOperand& op) { addTableUsed(op, tablesUsed); });
}

void Tvl_CallStatement::analyzeAudit(Tvl_Appl& appl) {
  if (!onTargets({1, 2, 3, 4, 5, 8})) return;
  appl.callsAUDIT = 1;
  // Targets 1 and 2 need only the flag; their argument is neither checked to be a record nor
  // measured.
  if (onTargets({1, 2})) return;
  const Stmt_SimpleOperand* first = argumentAt(arguments, 0);
  const auto* record = first ? dynamic_cast<const Tvl_Record*>(first->symbol) : nullptr;
  // notARecord does not return, so the code below may use first and its symbol.
  if (!first || kindOf(first->symbol) != sym_Record) notARecord("AUDIT", first);
  // The batch target adds two bytes to the record: a 300-byte record counts as 302 there and as
  // 300 elsewhere. The largest size over all calls is kept.
  const uint64_t size = (record ? record->recordMaxSize : lengthOf(first->symbol)) +
                        (taskSet.targSys() == sys_KROBATCH ? 2u : 0u);
  appl.maxAuditRecdSize = std::max(appl.maxAuditRecdSize, clampedSize(size));
}

void Tvl_CallStatement::analyzeCreatx(Tvl_Appl& appl) {
  appl.callsCREATX = 1;
  const Stmt_SimpleOperand* first = argumentAt(arguments, 0);
  if (!first || kindOf(first->symbol) != sym_Record) notARecord("CREATX", first);
  // The link is looked up by the name of the record, not by the called name. The lines below use
  // it untested, so they depend on statementError not returning.
  const CrtxLink* link = CrtxLink::find(first->symbol->tvlName());
  if (!link) statementError(modYRBPSCAL, 1, "Couldn't find : " + first->symbol->tvlName());
  // Conversion is needed only when linkage 4 and a conversion table name come together; either
  // alone leaves the record unmarked.
  if (link->linkage_ == 4 && !link->convTableName.empty()) {
    appl.callsQYWCONV = 1;
    if (auto* record = dynamic_cast<Tvl_Record*>(first->symbol)) record->needsCreatxQYWCONV = 1;
  }
  // The written call moves a double-byte recipient through the area's
  // redefinition, which is declared only for applications that need it.
  if (const Stmt_SimpleOperand* recipient = argumentAt(arguments, 2))
    if (recipient->symbol && recipient->symbol->dataType() == dt_DBCS) appl.callsCREATXWithDbcsRecipient = 1;
}

void Tvl_CallStatement::analyzeConversion(Tvl_Appl& appl) {
  appl.callsQYWCONV = 1;
  // The kind of the first argument decides what is marked: a record or map as a whole, or a single
  // item by its own number.
  if (Stmt_SimpleOperand* first = argumentAt(arguments, 0)) {
    Tvl_Symbol* s = first->symbol;
    const uint32_t kind = kindOf(s);
    if (kind == sym_Record) {
      if (auto* record = dynamic_cast<Tvl_Record*>(s)) record->needsQYWCONV = 1;
    } else if (kind == sym_Map) {
      if (auto* map = dynamic_cast<Tvl_Map*>(s)) map->needsQywconv = 1;
    } else if (kind & kKindsConvItem) {
      numberForConversion(s);
    }
  }
  // Only a single-byte literal is marked here, although markCallArgument would accept a numeric
  // one as well.
  if (Stmt_SimpleOperand* third = argumentAt(arguments, 2))
    if (kindOf(third->symbol) == sym_LitSBCS) markCallArgument(third->symbol);
}

void Tvl_CallStatement::analyzeHquCall(Tvl_Appl& appl) {
  // A program of target 5 is given no PSB: no schedule section, no PCB
  // masks, no function codes, so the call would name data that is not
  // there. It is refused as a process on a segment is there.
  if (taskSet.targSys() == sys_QL5TOVA)
    logicFault(modYRBPSCAL, 9, msgStatementFault,
               {"CALL TVLTHQU calls the hierarchical database, which target 5 QL5TOVA does not take: a program of "
                "that target gets no PCB to call through"});
  appl.callsTVLTHQU = 1;
  appl.usesQYWDLPCB = 1;
  uint64_t ssa = 0;
  size_t i = 0;
  // The first two arguments are left out of the sum. With lengths 4, 100, 30 and 20 the result is
  // 50, and a call with two arguments or fewer adds nothing.
  forEachArgument(arguments, [&](Stmt_SimpleOperand& op) {
    if (i++ >= 2) ssa += lengthOf(op.symbol);
  });
  appl.maxSSALength = std::max(appl.maxSSALength, clampedSize(ssa));
  if (taskSet.isHostTOVA())
    if (const Stmt_SimpleOperand* third = argumentAt(arguments, 2))
      appl.maxPathAreaLength = std::max(appl.maxPathAreaLength, clampedSize(lengthOf(third->symbol)));
  forEachArgument(arguments, [](Stmt_SimpleOperand& op) {
    if (kindOf(op.symbol) == sym_LitSBCS) markCallArgument(op.symbol);
    // The call may fill a map passed to it, so the map is recorded as an output parameter.
    if (auto* map = dynamic_cast<Tvl_Map*>(op.symbol)) map->usedAsOutputParm = 1;
  });
}

void Tvl_CallStatement::analyzeProgramCall(Tvl_Appl& appl) {
  appl.hasCallAppl = 1;
  if (calledName == "QYWAPP") {
    appl.usesQYWAPP = 1;
  } else if (!functionNode) {
    bool listed = false;
    // The search keeps each program name in the list once, however many statements call it.
    for (auto* n = seqFirst<AString>(appl.calledApplNames); n && !listed; n = n->nextNode())
      listed = n->element == calledName;
    if (!listed) seqAppend<AString>(appl.calledApplNames, calledName);
  }
  // Every call that gets here needs a link entry, QYWAPP and described functions included, since
  // linkage and parameter form are read from it below.
  const CallLink* link = CallLink::find(calledName);
  if (!link) statementError(modYRBPSCAL, 3, "Couldn't find application : " + calledName);
  const bool converts = link->linkage_ == 4 && !link->convTableName.empty();
  if (converts) {
    appl.callsQYWCONV = 1;
    // The entry receives the address of this statement's argument list rather than a copy, so the
    // statement must outlive its use.
    seqAppend<RemoteCall*>(RemoteCall::class_list, new RemoteCall(link, calledName, &arguments));
  }
  forEachArgument(arguments, [&](Stmt_SimpleOperand& op) {
    Tvl_Symbol* s = op.symbol;
    // PCB names and QYWDLPSB are sorted out before the kind is looked at, so they are neither
    // numbered for conversion nor refused as an invalid type.
    if (isPcbName(s)) return;
    if (s && s->tvlName() == "QYWDLPSB") {
      appl.usesQYWDLPSB = 1;
      return;
    }
    const uint32_t kind = kindOf(s);
    if (kind & kKindsConvItem) {
      if (converts) numberForConversion(s);
    } else if (kind == sym_Map) {
      if (auto* map = dynamic_cast<Tvl_Map*>(s)) {
        map->usedAsOutputParm = 1;
        if (converts) map->needsQywconv = 1;
      }
    } else if (kind == sym_Record) {
      if (auto* record = dynamic_cast<Tvl_Record*>(s); record && converts) record->needsQYWCONV = 1;
    } else if (kind == sym_LitNumeric || kind == sym_LitSBCS) {
      // Double-byte and mixed literals are accepted as well, but nothing is recorded for them; any
      // kind not named in this chain is an error.
      markCallArgument(s);
    } else if (kind != sym_LitDBCS && kind != sym_LitMixed) {
      statementError(modYRBPSCAL, 4, "Invalid call parameter type");
    }
  });
  const int form = link->parmForm;
  if (taskSet.isAnyTOVA() && (form == 2 || form == 3)) {
    // The sum starts at one and that one is taken off again when the maximum is stored. For form 2
    // with areas of 10 and 20 bytes, linkage 4 and no NONTVL, size is 1 + 30 + 12 = 43 and 42 is
    // recorded.
    uint64_t size = 1;
    forEachArgument(arguments, [&](Stmt_SimpleOperand& op) { size += callarea::areaLength(op, form); });
    // The two additions exclude each other: form 3 with arguments adds 4 and never the 12, even
    // with linkage 4. Form 3 without arguments falls through to the linkage test.
    if (form == 3 && !arguments.isEmpty()) size += 4;
    else if (link->linkage_ == 4 && !nonTvl) size += 12;
    appl.maxCommArea = std::max(appl.maxCommArea, clampedSize(size - 1));
  }
}

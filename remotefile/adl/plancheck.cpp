// Plan checks: parameter references become references to the parameter nodes,
// parameter attributes are range-checked, CALL program names are checked for
// their form, and character constants get the plan's system CCSID.
#include <cstring>
#include <string>

#include "adl_tree.h"

namespace adl {

namespace {

// The mode decides what a match does. kDuplicate only reports it and leaves the slot alone, while
// the others put the parameter node into the slot; kInputOnly and kOutputOnly do so only if the
// parameter has the right direction and report it otherwise.
enum Mode { kDuplicate = 0, kInputOnly = 1, kOutputOnly = 2, kAny = 3 };

// Plain names match by sameName. Qualified names are compared part by part along kNext, and both
// chains must end together, so A.B does not match A.B.C. A plain name never matches a qualified
// one.
bool sameReference(const Node* a, const Node* b) {
  if (!a || !b || a->cls != b->cls) return false;
  if (a->cls == cID) return sameName(a, b);
  if (a->cls != cQLFID) return false;
  // The guard ends the walk after 1 << 20 parts, so a chain that loops back on itself cannot hang
  // the check; it then counts as no match.
  for (int guard = 0; a && b && guard < 1 << 20; ++guard, a = a->f[kNext], b = b->f[kNext]) {
    const Node* x = a->f[kQlfIdent];
    const Node* y = b->f[kQlfIdent];
    if (!x || !y || x->cls != y->cls) return false;
    if (x->cls == cID ? !sameName(x, y) : x->value != y->value) return false;
  }
  return !a && !b;
}

// Takes the address of the reference so that the tree itself can be changed. The first parameter
// with the same name decides the result, and a name that matches no parameter stays as it is,
// without a message.
void ResolvParmRef(Node* params, Node** slot, Mode mode) {
  Node* ref = *slot;
  if (!ref || (ref->cls != cID && ref->cls != cQLFID)) return;
  for (Node* p = params; p; p = p->f[kNext]) {
    if (!sameReference(p->f[kName], ref)) continue;
    switch (mode) {
      case kDuplicate: printMess(locOf(ref), 1441, nullptr, nullptr); break;
      case kInputOnly:
        if (p->cls == cINPUT) *slot = p; else printMess(locOf(ref), 1420, nullptr, nullptr);
        break;
      case kOutputOnly:
        if (p->cls == cOUTPUT) *slot = p; else printMess(locOf(ref), 1421, nullptr, nullptr);
        break;
      case kAny: *slot = p; break;
    }
    return;
  }
}

// Returns 1 after reporting a bad attribute and 0 otherwise. A reference has no number to test
// here, so it passes.
int checkPlanAttr(Node* attr) {
  Node* v = attr->f[kValue];
  if (v && (v->cls == cID || v->cls == cQLFID)) return 0;
  if (!v || v->cls != cLITINT) {
    printMess(locOf(attr), 1496, nullptr, nullptr);
    return 1;
  }
  int64_t value = v->value;
  // A CCSID may be 0 to 65535; the other attributes need 1 to 268435455, so a length of 0 is
  // reported.
  bool ok = attr->cls == cCCSID ? (value >= 0 && value <= 0xFFFF) : (value >= 1 && value <= 0x0FFFFFFF);
  if (!ok) {
    printMess(locOf(attr), 1452, nullptr, nullptr);
    return 1;
  }
  return 0;
}

// Accepts <module> or <module><function>. Each failed test returns at once, so a name gets at most
// one message.
void CheckProgramName(Node* call) {
  Node* prog = call->f[kCallProg];
  while (prog && prog->cls == cCNS) prog = prog->f[kCnsValue];
  const char* t = prog && prog->cls == cLITCHAR && prog->text ? prog->text : "";
  const FmtSrcLoc* loc = locOf(call);
  if (*t != '<') {
    printMess(loc, 1443, nullptr, nullptr);
    return;
  }
  const char* p = t + 1;
  const char* close = std::strchr(p, '>');
  if (!close) {
    printMess(loc, 1444, nullptr, nullptr);
    return;
  }
  std::string module(p, close);
  // The module runs to the first '>', so "<A<B>" gives "A<B" and the stray '<' is caught here.
  if (module.find('<') != std::string::npos) {
    printMess(loc, 1444, nullptr, nullptr);
    return;
  }
  if (module.empty() || module.find(' ') != std::string::npos) {
    printMess(loc, 1446, nullptr, nullptr);
    return;
  }
  p = close + 1;
  if (!*p) return;
  if (*p != '<') {
    printMess(loc, 1445, nullptr, nullptr);
    return;
  }
  ++p;
  close = std::strchr(p, '>');
  // Without a closing '>' the rest of the text is taken, so the blank test comes first: "<M><F G"
  // gets 1446 and "<M><F" gets 1447.
  std::string function = close ? std::string(p, close) : std::string(p);
  if (function.find(' ') != std::string::npos) {
    printMess(loc, 1446, nullptr, nullptr);
    return;
  }
  if (!close) {
    printMess(loc, 1447, nullptr, nullptr);
    return;
  }
  if (function.empty()) printMess(loc, 1446, nullptr, nullptr);
}

void checkLiteralCcsid(Node* cns, Node* systemCcsid) {
  Node* v = cns->f[kCnsValue];
  if (!v || (v->cls != cLITCHAR && v->cls != cLITEH)) return;
  Node* first = cns->f[kAttrs];
  if (first) {
    Node* value = first->f[kValue];
    if (value && value->cls == cLITINT && value->value == 0) printMess(locOf(first), 1497, nullptr, nullptr);
    return;
  }
  // The system CCSID node is linked, not copied, so the literals that receive it share one node
  // and a change to it shows in all of them.
  if (v->cls == cLITCHAR) cns->f[kAttrs] = systemCcsid;
}

// Walks one value node of a plan (not its chain).
void resolveValue(Node* plan, Node** slot, Mode mode) {
  Node* n = *slot;
  if (!n) return;
  if (n->cls == cID || n->cls == cQLFID) {
    ResolvParmRef(plan->f[kPlnParams], slot, mode);
    return;
  }
  if (n->cls == cCNS) {
    checkLiteralCcsid(n, parseState().plnSystemCcsid);
  } else if (n->cls == cLENF) {
    // The operand is resolved with kAny whatever mode the caller passed, so a length may be taken
    // of an input or an output parameter.
    ResolvParmRef(plan->f[kPlnParams], &n->f[0], kAny);
  }
}

}  // namespace

Node* addPLANPARAM(Node* chain, Node* param) {
  if (!chain) return param;
  ResolvParmRef(chain, &param->f[kName], kDuplicate);
  return addChain(chain, param);
}

// Needs the complete parameter list, because each search covers the whole chain and an attribute
// may name a parameter that stands later in it.
void afterPlan(Node* plan) {
  for (Node* p = plan->f[kPlnParams]; p; p = p->f[kNext])
    for (Node* a = p->f[kAttrs]; a; a = a->f[kNext]) {
      if (a->cls != cLENGTH && a->cls != cMAXLEN && a->cls != cCCSID) break;
      Node* v = a->f[kValue];
      if (v && (v->cls == cID || v->cls == cQLFID)) ResolvParmRef(plan->f[kPlnParams], &a->f[kValue], kInputOnly);
      else checkPlanAttr(a);
    }
  for (Node* s = plan->f[kPlnStmts]; s; s = s->f[kNext]) {
    if (s->cls == cASSIGN) {
      ResolvParmRef(plan->f[kPlnParams], &s->f[kAsgTarget], kOutputOnly);
      resolveValue(plan, &s->f[kAsgSource], kAny);
    } else if (s->cls == cCALL) {
      CheckProgramName(s);
      resolveValue(plan, &s->f[kCallProg], kAny);
      // Resolving replaces only the value slot. The argument nodes carry the chain, so the walk is
      // not disturbed.
      for (Node* a = s->f[kCallArgs]; a; a = a->f[kNext]) resolveValue(plan, &a->f[kArgValue], kAny);
    }
  }
}

}  // namespace adl

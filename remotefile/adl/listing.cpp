// The debugging listing of both trees: every node as one line with its space
// slot, its address and its fields, then the nodes it references, last its
// `next` chain. Nothing in the compiler calls it; a caller that wants it opens
// the stream and stores it in fpAssemblerFile first.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "adl_tree.h"

namespace adl {

namespace {

using Addr = unsigned long;
// Turns a pointer into the integer that %lX expects. A reference printed in one line can be
// matched with the address column of the line that describes its target; a null field shows as 0.
Addr A(const void* p) { return static_cast<Addr>(reinterpret_cast<uintptr_t>(p)); }

// The format attribute makes the compiler check the arguments of each call against its format
// string, which matters here because the lines mix %X, %lX, %d and %s.
void out(const char* format, ...) __attribute__((format(printf, 1, 2)));
void out(const char* format, ...) {
  // Without a stream the line is dropped, so a walk started with fpAssemblerFile null runs to its
  // end and writes nothing.
  if (!fpAssemblerFile) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(fpAssemblerFile, format, args);
  va_end(args);
}

// Tells a use of a node from its definition by looking at the node it was reached from. A named
// constant reached from a DECLARE or from the constant before it is a definition; reached from an
// attribute, it is a reference. Parameters work the same way with PLAN. An unnamed constant is
// printed wherever it hangs, since no other place lists it. With no `from` the answer is false.
bool isReference(const Node* n, const Node* from) {
  if (n->cls == cCNS && n->f[kName] && from && from->cls != cDECLARE && from->cls != cCNS) return true;
  return (n->cls == cINPUT || n->cls == cOUTPUT) && from && from->cls != cPLAN && from->cls != cINPUT &&
         from->cls != cOUTPUT;
}

}  // namespace

// Declared ahead because printChain and printADLNODE call each other: one walks siblings, the
// other descends into children.
void printADLNODE(Node* n, Node* from);

namespace {

// Prints a chain: each node, then what it references, then its next node.
void printChain(Node* n, Node* from) {
  // The guard ends the walk after 2^24 nodes, so a chain that loops back on itself still
  // terminates.
  for (int guard = 0; n && guard < 1 << 24; ++guard) {
    // A reference to a named constant or a parameter prints nothing, and its
    // chain belongs to where it is defined.
    if (isReference(n, from)) break;
    printADLNODE(n, from);
    // The printed node becomes the `from` of its successor. The second constant of a DECLARE is
    // therefore reached from a constant, not from the DECLARE, which is why isReference accepts
    // both as places of definition.
    from = n;
    // Field 0 is read before it is known to be a link, so the class test that follows looks at
    // `from`, the node just printed. For an AND, field 0 is its first operand; going on would
    // print that operand a second time.
    n = n->f[kNext];
    // Chains of nodes whose first field is not `next` end here.
    if (from->cls == cCODPNT || from->cls == cLITINT || from->cls == cLITBOOL || from->cls == cID ||
        from->cls == cFLDSIZ || isLiteralText(from->cls) || from->cls == cLENF || from->cls == cNOT ||
        (from->cls >= 0x301D && from->cls <= 0x3022) || from->cls == cAND || from->cls == cOR)
      break;
  }
}

}  // namespace

// Prints one node and everything below it, but not its successor: `next` appears as an address and
// printChain follows it. In each case the fields are printed in the order of their index, so a new
// field has to be added to the format, to the F() arguments and to the list of children.
void printADLNODE(Node* n, Node* from) {
  if (!n) return;
  const char* name = returnCPText(n->cls);
  auto F = [&](int i) { return A(n->f[i]); };
  uint32_t s = n->slot;
  Addr a = A(n);
  // printChain has already made this test; repeating it covers a direct call.
  if (isReference(n, from)) return;
  // Attributes and simple types are whole families of classes with one layout each, so they are
  // handled by predicate before the switch.
  if (isAttribute(n->cls)) {
    out("\n%X,\t%lX:\t%s next %lX, value %lX.", s, a, name, F(0), F(1));
    printChain(n->f[kValue], n);
    return;
  }
  if (isSimpleType(n->cls)) {
    out("\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, when %lX, fldsiz %lX.", s, a, name, F(0), F(1), F(2),
        F(3), F(4));
    // The children follow in field order. Null entries need no test because printChain does
    // nothing for them.
    for (int i : std::initializer_list<int>{kName, kAttrs, kFldWhen, kFldSiz}) printChain(n->f[i], n);
    return;
  }
  switch (n->cls) {
    // The value is itself a class number, so it is shown by its text, as for the type a DEFAULT
    // applies to.
    case cCODPNT: out("\n%X,\t%lX:\t%s value %s.", s, a, name, returnCPText(static_cast<uint16_t>(n->value))); return;
    case cDECLARE:
      out("\n\n; ---------------\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, defaults %lX, constants %lX, "
          "subtypes %lX, of %lX.", s, a, name, F(0), F(1), F(2), F(3), F(4), F(5), F(6));
      printChain(n->f[kName], n);
      printChain(n->f[kAttrs], n);
      // The sections come in a different order from the fields in the line above: constants
      // precede defaults. Each heading is written even when its chain is empty.
      out("\n\n; CONSTANTS ...");
      printChain(n->f[kDclConstants], n);
      out("\n\n; DEFAULTS ...");
      printChain(n->f[kDclDefaults], n);
      out("\n\n; SUBTYPES ...");
      printChain(n->f[kDclSubtypes], n);
      out("\n\n; Data Declarations ...");
      printChain(n->f[kDclOf], n);
      return;
    case cPLAN:
      out("\n\n; ---------------\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, parameters %lX, statements %lX.",
          s, a, name, F(0), F(1), F(2), F(3), F(4));
      for (int i : std::initializer_list<int>{kName, kAttrs, kPlnParams, kPlnStmts}) printChain(n->f[i], n);
      return;
    case cINPUT: case cOUTPUT:
      out("\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX.", s, a, name, F(0), F(1), F(2));
      for (int i : std::initializer_list<int>{kName, kAttrs}) printChain(n->f[i], n);
      return;
    case cDIMENSION: case cREJECT:
      out("\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX.", s, a, name, F(0), F(1), F(2));
      for (int i : std::initializer_list<int>{kName, kAttrs}) printChain(n->f[i], n);
      return;
    case cASSIGN:
      out("\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, target %lX, source %lX.", s, a, name, F(0), F(1),
          F(2), F(3), F(4));
      for (int i : std::initializer_list<int>{kName, kAttrs, kAsgTarget, kAsgSource}) printChain(n->f[i], n);
      return;
    case cWHEN:
      out("\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, condition %lX, then %lX.", s, a, name, F(0), F(1),
          F(2), F(3), F(4));
      for (int i : std::initializer_list<int>{kName, kAttrs, kWhenCond, kWhenThen}) printChain(n->f[i], n);
      return;
    case cSUBTYPE:
      out("\n\n%X,\t%lX:\tADLSUBTYPE next %lX, name %lX, attributes %lX, of %lX.", s, a, F(0), F(1), F(2), F(3));
      for (int i : std::initializer_list<int>{kName, kAttrs, kSubOf}) printChain(n->f[i], n);
      return;
    case cCNS:
      out("\n%X,\t%lX:\tADLCNS next %lX, name %lX, attributes %lX, value %lX.", s, a, F(0), F(1), F(2), F(3));
      for (int i : std::initializer_list<int>{kName, kAttrs, kCnsValue}) printChain(n->f[i], n);
      return;
    case cINSTANCE:
      // `of` is shown as an address and not followed, unlike the members of a SEQUENCE or the
      // element of an ARRAY, so what an instance refers to is not expanded at each use.
      out("\n\n%X,\t%lX:\tADLINSTANCE next %lX, name %lX, attributes %lX, when %lX, fldsiz %lX, of %lX.", s, a, F(0),
          F(1), F(2), F(3), F(4), F(5));
      for (int i : std::initializer_list<int>{kName, kAttrs, kFldWhen, kFldSiz}) printChain(n->f[i], n);
      return;
    case cARRAY:
      out("\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, when %lX, fldsiz %lX, of %lX, dimensions %lX.", s,
          a, name, F(0), F(1), F(2), F(3), F(4), F(5), F(6));
      // The element type is printed before the dimensions, as their field order has it.
      for (int i : std::initializer_list<int>{kName, kAttrs, kFldWhen, kFldSiz, kStructOf, kArrDims}) printChain(n->f[i], n);
      return;
    case cCASE:
      out("\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, when %lX, fldsiz %lX, whenstmt %lX, otherwise %lX.",
          s, a, name, F(0), F(1), F(2), F(3), F(4), F(5), F(6));
      for (int i : std::initializer_list<int>{kName, kAttrs, kFldWhen, kFldSiz, kCaseWhens, kCaseOther}) printChain(n->f[i], n);
      return;
    case cSEQUENCE:
      out("\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, when %lX, fldsiz %lX, of %lX.", s, a, name, F(0),
          F(1), F(2), F(3), F(4), F(5));
      for (int i : std::initializer_list<int>{kName, kAttrs, kFldWhen, kFldSiz, kStructOf}) printChain(n->f[i], n);
      return;
    case cENUMERATION:
      out("\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, when %lX, fldsiz %lX, enumvals %lX.", s, a, name,
          F(0), F(1), F(2), F(3), F(4), F(5));
      for (int i : std::initializer_list<int>{kName, kAttrs, kFldWhen, kFldSiz, kEnumVals}) printChain(n->f[i], n);
      return;
    case cENUMVAL:
      out("\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, value %lX.", s, a, name, F(0), F(1), F(2), F(3));
      for (int i : std::initializer_list<int>{kName, kAttrs, kEnvValue}) printChain(n->f[i], n);
      return;
    case cDEFAULT:
      out("\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, type %lX.", s, a, name, F(0), F(1), F(2), F(3));
      for (int i : std::initializer_list<int>{kName, kAttrs, kDefType}) printChain(n->f[i], n);
      return;
    case cOTHERWISE:
      out("\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, declaration %lX.", s, a, name, F(0), F(1), F(2),
          F(3));
      for (int i : std::initializer_list<int>{kName, kAttrs, kOthDecl}) printChain(n->f[i], n);
      return;
    case cSKIPSTMT:
      out("\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, fldsiz %lX, skipnum %lX.", s, a, name, F(0), F(1),
          F(2), F(3), F(4));
      for (int i : std::initializer_list<int>{kName, kAttrs, kSkipSiz, kSkipNum}) printChain(n->f[i], n);
      return;
    case cCALL:
      out("\n\n%X,\t%lX:\t%s next %lX, name %lX, attributes %lX, program %lX, arguments %lX.", s, a, name, F(0), F(1),
          F(2), F(3), F(4));
      for (int i : std::initializer_list<int>{kName, kAttrs, kCallProg, kCallArgs}) printChain(n->f[i], n);
      return;
    case cARGUMENT:
      // An ARGUMENT has no name and no attributes: its value sits in field 1, directly after
      // `next`.
      out("\n\n%X,\t%lX:\t%s next %lX, argument %lX.", s, a, name, F(0), F(1));
      printChain(n->f[kArgValue], n);
      return;
    // The comparison classes 0x301D to 0x3022 share the two-operand layout of AND and OR. None of
    // them has a `next`, and printChain stops after each for that reason.
    case cAND: case cOR: case 0x301D: case 0x301E: case 0x301F: case 0x3020: case 0x3021: case 0x3022:
      out("\n%X,\t%lX:\t%s op1 %lX, op2 %lX.", s, a, name, F(0), F(1));
      printChain(n->f[kOp1], n);
      printChain(n->f[kOp2], n);
      return;
    case cNOT:
      out("\n%X,\t%lX:\t%s op1 %lX.", s, a, name, F(0));
      printChain(n->f[kOp1], n);
      return;
    case cLENF:
      out("\n%X,\t%lX:\t%s lenref %lX.", s, a, name, F(0));
      printChain(n->f[0], n);
      return;
    case cQLFID:
      out("\n%X,\t%lX:\tADLQLFID next %lX, identifier %lX.", s, a, F(0), F(1));
      printChain(n->f[kQlfIdent], n);
      return;
    case cID: out("\n%X,\t%lX:\tADLID %s.", s, a, n->text ? n->text : ""); return;
    case cFLDSIZ:
      // A length of 12 marks the form that carries a maxlen beside the value; for other lengths
      // just the value is shown.
      if (n->length == 12) out("\n%X,\t%lX:\tADLFLDSIZ value %d, maxlen %d.", s, a, n->value, n->maxlen);
      else out("\n%X,\t%lX:\tADLFLDSIZ value %d.", s, a, n->value);
      return;
    case cLITINT: out("\n%X,\t%lX:\tADLLITINT %d", s, a, n->value); return;
    case cLITBOOL:
      out("\n%X,\t%lX:\tADLLITBOOL %s", s, a, n->byteValue == 0xF1 ? "TRUE" : n->byteValue == 0xF0 ? "FALSE" : "???");
      return;
    default:
      if (isLiteralText(n->cls)) {
        // The node's length counts four bytes besides the text, so a length of 9 prints as 5.
        // Lengths of 4 or less print as 0 rather than as a negative number.
        out("\n%X,\t%lX:\t%s %d, %s.", s, a, name, n->length > 4 ? n->length - 4 : 0, n->text ? n->text : "");
        return;
      }
      // A class without a case prints question marks in place of its slot, and its fields are left
      // alone because their layout is not known.
      out("\n????, %lX:\tERROR: unknown code point %X.", a, n->cls);
      return;
  }
}

// Walks all declarations and then all plans through their `next` chains. The null `from` makes the
// first node of each list count as a definition.
void buildAsm() {
  out("\n\tADLDCLSPC");
  out("\n\tSPCANC next %lX, free 0.", A(firstADLDECLARE));
  printChain(firstADLDECLARE, nullptr);
  out("\n\n\n; PLANs ...");
  out("\n\n\tADLPLNSPC");
  out("\n\tSPCANC next %lX, free 0.", A(firstADLPLAN));
  printChain(firstADLPLAN, nullptr);
}

}  // namespace adl

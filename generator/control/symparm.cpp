/*
 * Keeps a list of named string parameters and expands %name% references in text from it. New
 * entries go to the front and a search stops at the first match, so a later definition hides an
 * earlier one of the same name until it is removed. Entries made by push live on the heap and
 * belong to the list, while a SymParmSlot carries its own entry and node and only links them in.
 * Names are stored in upper case.
 */
#include <cstdlib>

#include "condition.h"
#include "files.h"
#include "links.h"
#include "module.h"
#include "taskset.h"

namespace {
sequence& store() { return controlTables().symParms; }

AString upper(const AString& s) {
  AString u = s;
  u.upperCase();
  return u;
}
}  // namespace

AString SymParm::lookupKey(const AString& name) {
  AString key = name;
  key.upperCase();
  // indexOf counts from 1 and gives 0 when there is no comma, which skips the cut. "color,red"
  // becomes "COLOR", so a reference can carry a default without changing its key.
  if (size_t comma = key.indexOf(',')) key.remove(comma);
  return key;
}

AString SymParm::storedValue(const AString& value) { return taskSet.targSys() == sys_KS700 ? value : upper(value); }

void SymParm::push(SymParm* p) {
  store().addAsFirst(new seqnode<SymParm*>(p));
  if (Module::tracing(4)) p->dump();
}

void SymParm::add(const AString& name, const AString& value) {
  push(new SymParm(upper(name), storedValue(value)));
}

void SymParm::addVerbatim(const AString& name, const AString& value) { push(new SymParm(upper(name), value)); }

void SymParm::addFromNode(const YrbSymParmNode* node) {
  push(new SymParm(upper(AString(node->name)), upper(AString(node->value))));
}

SymParmSlot::SymParmSlot(const char* name) : parm_(upper(AString(name)), AString()), node_(&parm_) {}

SymParmSlot::~SymParmSlot() { remove(); }

// Taking the node out before putting it in front lets a redefinition win over entries pushed
// since, and keeps the one node from being linked twice.
void SymParmSlot::link() {
  if (linked_) store().unlinkNode(&node_);
  store().addAsFirst(&node_);
  linked_ = true;
  if (Module::tracing(4)) parm_.dump();
}

void SymParmSlot::define(const AString& value) {
  parm_.value = value;
  if (taskSet.targSys() != sys_KS700) parm_.value.upperCase();
  link();
}

void SymParmSlot::defineVerbatim(const AString& value) {
  parm_.value = value;
  link();
}

void SymParmSlot::remove() {
  if (!linked_) return;
  store().unlinkNode(&node_);
  linked_ = false;
}

void setSymParm(const char* name, const AString& value) { SymParm::add(AString(name), value); }

const SymParm* SymParm::find(const AString& name) { return findKey(lookupKey(name).str()); }

const SymParm* SymParm::findKey(const std::string& key) {
  for (auto* n = seqFirst<SymParm*>(store()); n; n = n->nextNode())
    if (n->element->name.str() == key) return n->element;
  return nullptr;
}

ABoolean SymParm::isDefined(const AString& name) { return find(name) != nullptr; }

// Compares the name as given, so callers pass it in upper case, as replace does. Only the newest
// match goes, and an older entry of that name becomes visible again.
void SymParm::remove(const AString& name) {
  for (auto* n = seqFirst<SymParm*>(store()); n; n = n->nextNode()) {
    if (n->element->name == name) {
      store().unlinkNode(n);
      delete n->element;
      delete n;
      return;
    }
  }
}

void SymParm::replace(const AString& name, const AString& value) {
  remove(upper(name));
  add(name, value);
}

// Tries the stored entry first, even an empty one, then a message number, then the default after
// the comma. The default is cut from the upper-case copy, so "color,red" with no COLOR entry gives
// "RED".
AString SymParm::getValue(const AString& name) {
  AString k = upper(name);
  if (const SymParm* p = find(k)) return p->value;
  if (k.str().starts_with("QYWMSG:")) {
    unsigned long number = 0;
    // The prefix is seven characters, so digits start at position 8: "QYWMSG:0042" gives 42. The
    // bound stops the number at nine digits, which fits a 32-bit unsigned long.
    for (size_t i = 8; i <= k.length() && AString::isDigitChar(k.charAt(i)) && number < 100000000UL; ++i)
      number = number * 10 + static_cast<unsigned long>(k.charAt(i) - '0');
    return GetMessageText(number, static_cast<const char*>(nullptr));
  }
  if (size_t comma = k.indexOf(',')) return k.subString(comma + 1);

  const SymParm* templ = find("QYWTEMPLATE");
  AString templateName = templ ? templ->value : AString();
  // Severity 0: the run goes on, the condition is only reported.
  if (const SymParm* member = find("QYWMBR")) {
    Condition c(modYRBCLDAT, 1, 13, sevPlain);
    c.addInsert(name);
    c.addInsert(member->value);
    c.addInsert(templateName);
    c.trap();
  } else {
    Condition c(modYRBCLDAT, 1, 70, sevPlain);
    c.addInsert(name);
    c.addInsert(AString());
    c.addInsert(templateName);
    c.trap();
  }
  return AString();
}

ABoolean SymParm::resolve(const AString& input, AString& output) {
  // Cleared before input is read, so the two arguments must be different objects.
  output = AString();
  ABoolean result = 1;
  if (Module::tracing(1))
    modYRBCLDAT.get().traceLine(AString("ABoolean SymParm::resolve(const AString& ") + "\"" + input + "\"" +
                                ", AString& outputString)");
  const std::string& in = input.str();
  const size_t len = in.size();
  size_t i = 0;
  while (i < len) {
    if (in[i] != '%') {
      output += in[i++];
      continue;
    }
    if (i + 1 < len && in[i + 1] == '%') {
      output += '%';
      i += 2;
      continue;
    }
    // A name up to the next single '%'; "%%" inside it stands for one '%'.
    ++i;
    AString name;
    bool closed = false;
    while (i < len) {
      if (in[i] != '%') {
        name += in[i++];
      } else if (i + 1 < len && in[i + 1] == '%') {
        name += '%';
        i += 2;
      } else {
        closed = true;
        ++i;
        break;
      }
    }
    // An unclosed name runs to the end of the input and is still replaced; only the result tells
    // the caller.
    if (!closed) result = 0;
    output += getValue(name);
  }
  if (Module::tracing(5)) modYRBCLDAT.get().traceLine(AString("-->Target string (") + output + ")");
  return result;
}

void SymParm::dump() const {
  modYRBCLDAT.get().traceLine("********SymParm::dump()********");
  Module::Stream() << "--> name  (" << name << ")" << yendl;
  Module::Stream() << "--> value (" << value << ")" << yendl;
}

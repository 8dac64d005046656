// Shared set-up of the CALL tests: call links, function nodes, argument
// shapes, and a block of logic analysed and generated through the kit's sink.
#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "links.h"
#include "parts.h"
#include "records.h"
#include "shapesymbol.h"
#include "stmtfixture.h"

using Lines = std::vector<std::string>;

// Lines of the given texts, each beginning in `column`.
inline Lines col(size_t column, std::initializer_list<const char*> texts) {
  Lines out;
  for (const char* t : texts) out.push_back(testkit::atColumn(column, t));
  return out;
}
// The left side is taken by value, so a chain of sums extends one temporary. Lines is a standard
// vector, so argument-dependent look-up does not find this operator: a test namespace that
// declares an operator+ of its own would hide it.
inline Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A test first sets the target and declares its symbols, links and functions, and then calls
// analyse or run, which must find them in place.
class CallRun : public StatementRun {
 protected:
  void SetUp() override {
    StatementRun::SetUp();
    // These names come out in the generated CALL lines, so the expected texts of the tests depend
    // on them letter for letter.
    taskSet.uqkSVC = "UQKRSVCS";
    taskSet.uqkADR = "UQKASADR";
    taskSet.uqkSGN = "UQKRSSGN";
    taskSet.uqkERR = "UQKRSERR";
  }

  // Tests fill this with designated initialisers, which C++ accepts only in the order of
  // declaration. Keep that order when adding a field.
  struct LinkSpec {
    int linkage = 2, parmForm = 4, location = 0, luwControl = 0, remAppType = 0;
    const char* convTableName = nullptr;
    const char* locationName = nullptr;
    const char* serverId = nullptr;
  };
  // A call-link entry of the control data for `name`.
  void callLink(const char* name, const LinkSpec& spec) {
    YrbCallLinkNode& n = linkNodes_.emplace_back();
    n.callName = name;
    n.linkage = spec.linkage;
    n.parmForm = spec.parmForm;
    n.location = spec.location;
    n.luwControl = spec.luwControl;
    n.remAppType = spec.remAppType;
    n.convTableName = spec.convTableName;
    n.locationName = spec.locationName;
    n.serverId = spec.serverId;
    // The pointer is not kept, because building the object is what makes the entry available to
    // the calls. It holds the node's address, so the node must stay where it is.
    new CallLink(&n);
  }
  // A function node with a descriptor flag per parameter.
  void function(const char* name, int resultForm, std::initializer_list<uint8_t> descriptors) {
    YrbParmDescNode* previous = nullptr;
    YrbFunctionNode& f = functionNodes_.emplace_back();
    f.name = name;
    f.code = resultForm;
    for (uint8_t d : descriptors) {
      YrbParmDescNode& p = parmNodes_.emplace_back();
      p.first = d;
      // The first descriptor becomes the head of the function's list and each later one is hung on
      // the node before it. An empty list links no parameter at all.
      if (previous) previous->next = &p;
      else f.parameters = &p;
      previous = &p;
    }
    new Function_Node(&f);
  }
  // The reference lets a test chain further settings such as ownedBy or occurring, and it stays
  // valid while more symbols are added.
  testkit::ShapeSymbol& sym(const char* name, Enum_Symbol kind, uint8_t type = dt_CHA, int32_t bytes = 4) {
    return shapes_.emplace_back(kind, type, bytes, 0, name);
  }
  Tvl_Record& record(const char* name, uint32_t maxSize) {
    auto* r = new Tvl_Record(AString(name));
    // Source, generated and qualified name are the same unless a test changes them afterwards.
    r->setGenName(name);
    r->setQualName(name);
    r->recordMaxSize = maxSize;
    return *r;
  }
  Tvl_RecordItem& item(const char* name, uint32_t kind) {
    auto* i = new Tvl_RecordItem(AString(name));
    i->kind = kind;
    i->setQualName(name);
    return *i;
  }
  // A map with variables of the given occurrences and types.
  Tvl_Map& map(const char* name, std::initializer_list<std::pair<int32_t, uint8_t>> variables) {
    auto* m = new Tvl_Map(AString(name));
    // The added G tells the generated name from the source name in the expected lines: M2 appears
    // there as M2G.
    m->setGenName(std::string(name) + "G");
    int v = 0;
    for (const auto& [occurs, type] : variables) {
      const std::string varName = "V" + std::to_string(++v);
      // varName ends with this round of the loop, so the symbol gets a copy that names_ keeps.
      // Variables are called V1, V2 and so on in list order, each 5 bytes long.
      auto& s = sym(strdup_(varName), sym_MapVar, type, 5).declaring(occurs).ownedBy(*m);
      modelState().runNodes.append(m->variables, static_cast<Tvl_Symbol*>(&s));
    }
    return *m;
  }
  const char* strdup_(const std::string& s) { return names_.emplace_back(s).c_str(); }

  // The block is returned so that a test can inspect its statements, or change a setting before it
  // generates from them.
  TestBlock& analyse(const std::string& text) {
    TestBlock& b = block(text);
    b.tree->analyzePhase1(*appl_, none_, nullptr);
    b.tree->analyzePhase2(*appl_, nullptr);
    return b;
  }
  // Analysis and generation of one block; lines cut to the code columns.
  Lines run(const std::string& text) {
    TestBlock& b = analyse(text);
    // The offset is static and would otherwise carry over from an earlier run into this one.
    Tvl_StmtBlock::stmtOffset = 0;
    b.fixLineNumbers();
    // The sink is not handed to generate, yet it collects the lines, so it must exist before that
    // call.
    testkit::GenSink sink;
    b.tree->generate(*appl_, nullptr, &b);
    return trimmed(sink.lines());
  }
  // Generation only, of a block analysed before.
  static Lines trimmed(const std::vector<std::string>& lines) {
    Lines out;
    for (std::string l : lines) {
      // The cut comes before the blanks are stripped, because it can leave blanks at the new end.
      // A line of blanks becomes empty but is kept.
      if (l.size() > 72) l.resize(72);
      while (!l.empty() && l.back() == ' ') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  // Whether `want` stands in `got` in this order (other lines between allowed).
  static bool inOrder(const Lines& got, const Lines& want) {
    auto it = got.begin();
    for (const std::string& w : want) {
      it = std::find(it, got.end(), w);
      if (it == got.end()) return false;
      // Stepping past the match means that each wanted line needs a line of its own: A, A is found
      // in A, B, A, but B, B is not.
      ++it;
    }
    return true;
  }
  static bool has(const Lines& got, const std::string& line) {
    return std::find(got.begin(), got.end(), line) != got.end();
  }
  template <class F>
  void expectStop(F&& f, const std::string& tag, const std::string& text) {
    // Earlier messages are dropped, so that the two searches below cannot be satisfied by an older
    // failure.
    clearMessages();
    EXPECT_THROW(f(), CndSevereError) << text;
    EXPECT_NE(messages().find(tag), std::string::npos) << messages();
    EXPECT_NE(messages().find(text), std::string::npos) << messages();
  }

  FuncFixUpProcessor none_;
  // These are deques because addresses and references of their elements are handed out, and adding
  // at the end of a deque does not move the elements already there.
  std::deque<testkit::ShapeSymbol> shapes_;
  std::deque<YrbCallLinkNode> linkNodes_;
  std::deque<YrbFunctionNode> functionNodes_;
  std::deque<YrbParmDescNode> parmNodes_;
  std::deque<std::string> names_;
};

#include "toc_view.h"

#include <algorithm>
#include <cstring>

#include "nav_db.h"
#include "stdio_file.h"
#include "text_string.h"

namespace {

TocRenderState gState;

int level(const Node& n) { return int(n.depth); }

const char* nameOf(const Node& n) { return n.file() ? n.file()->c_str() : nullptr; }

bool startsWith(const char* text, char c) { return text && text[0] == c; }

void put(const char* text) { std::fputs(text, gState.out); }

template <typename... Args>
void putf(const char* format, Args... args) {
  std::fprintf(gState.out, format, args...);
}

const char* imageFor(int state, const char** label) {
  const TocRenderState& s = gState;
  switch (state) {
    case TocCollapsed: *label = s.labelExpand.c_str(); return "ngcacrar.gif";
    case TocExpanded:
    case TocExpandedCurrent: *label = s.labelContract.c_str(); return "ngcdwnar.gif";
    case TocCurrentDocument: *label = s.labelCurrent.c_str(); return "ngseldoc.gif";
    default: *label = s.labelDocument.c_str(); return "ngdoc.gif";
  }
}

void raiseColumns(int width) { gState.columns = std::max(gState.columns, width); }

// The own row of a navigation entry (also used for a parent of any class).
void entryOwnRow(Node& n) {
  TocRenderState& s = gState;
  if (n.type == 2 || level(n) < s.minLevel || (s.readmeRecord && n.recordNumber == s.readmeRecord) ||
      !n.storedTitle())
    return;
  raiseColumns(level(n) - s.minLevel + 1);
  int state = n.firstChild ? TocExpanded : TocDocument;
  if (n.recordNumber == s.current) ++state;
  const char* name = nameOf(n);
  std::optional<std::string> target;
  int kind = tocLinkKind(name, n.type, nullptr);
  if (name) target = std::string(name[0] == '^' ? name + 1 : name);
  if (kind == LinkNone || kind == LinkNoTitle) {
    if (kind == LinkNone) target.reset();
  }
  addTocRow(state, n.recordNumber, n.parent, n.storedTitle()->c_str(),
            target ? target->c_str() : nullptr, kind, level(n), 0);
  if (startsWith(name, '~')) {
    bool readme = false;
    if (std::unique_ptr<Node> child = n.firstChildNode(); child && child->isLoaded()) {
      entryOwnRow(*child);
      const char* childName = nameOf(*child);
      if (childName && std::strstr(childName, "readme.htm")) {
        s.readmeRecord = child->recordNumber;
        readme = true;
      }
    }
    listDirectory(n, readme);
  }
}

void entrySiblingRow(Node& n) {
  TocRenderState& s = gState;
  const char* name = nameOf(n);
  if (level(n) < s.minLevel || (!n.firstChild && (!name || name[0] == '$')) || !n.storedTitle())
    return;
  raiseColumns(level(n) - s.minLevel + 1);
  int state = n.firstChild ? TocCollapsed : TocDocument;
  if (!n.firstChild && n.recordNumber == s.current) ++state;
  std::optional<std::string> target;
  int kind = tocLinkKind(name, n.type, &target);
  if (name && name[0] == '^') n.setFile(name + 1);  // the entry loses its '^'
  if (target && n.name()) *target += "#" + *n.name();
  addTocRow(state, n.recordNumber, n.parent, n.storedTitle()->c_str(),
            target ? target->c_str() : nullptr, kind, level(n), 0);
}

// Sibling walk limits follow the file's size, so a damaged link loop ends.
uint32_t walkBudget(const Node& n) { return n.root() ? n.root()->walkLimit() : 0; }

}  // namespace

void TocRenderState::reset() { *this = TocRenderState(); }

TocRenderState& tocRenderState() { return gState; }

int tocLinkKind(const char* name, uint32_t type, std::optional<std::string>* target) {
  int kind;
  std::optional<std::string> t;
  if (!name) {
    kind = LinkNone;
  } else if (std::strchr(name, ';') && std::strstr(name, ".icc")) {
    kind = LinkNoTitle;
    t = name;
  } else if (name[0] == '!') {
    kind = LinkTop;
    t = name + 1;
  } else if (name[0] == '@') {
    kind = LinkSameFrame;
    t = name + 1;
  } else if (name[0] == '$' || name[0] == '`' || name[0] == '~') {
    kind = LinkNone;
  } else if (name[0] == '^') {
    kind = LinkContent;
    t = name + 1;
  } else {
    kind = LinkContent;
    t = name;
  }
  if (type & 0x80) kind = LinkNone;
  if (target) *target = t;
  return kind;
}

std::vector<TocRow> newTocRowArray(size_t count, bool) { return std::vector<TocRow>(count); }

void addTocRow(int state, uint32_t record, uint32_t parent, const char* title, const char* target,
               int linkKind, int level, uint32_t anchorFlag) {
  TocRenderState& s = gState;
  if (s.count == s.rows.size()) {
    std::vector<TocRow> grown = newTocRowArray(s.rows.size() + kTocRowStep, s.extendedRows);
    std::move(s.rows.begin(), s.rows.end(), grown.begin());
    s.rows = std::move(grown);
  }
  TocRow& row = s.rows[s.count];
  row = TocRow();
  row.state = state;
  row.record = record;
  row.parent = parent;
  row.title = title ? title : "";
  if (target) row.target = std::string(target);
  row.linkKind = linkKind;
  row.depth = level + s.depthOffset;
  row.componentRecord = s.componentRecord;
  if (s.count > 0) {
    s.rows[s.count - 1].anchor = record;
    s.rows[s.count - 1].anchorFlag = anchorFlag;
  }
  ++s.count;
}

void writeTocRow(const TocRow& row, size_t index) {
  const TocRenderState& s = gState;
  int depth = row.depth - 1;
  int kind = row.linkKind;
  put("<tr>\n   ");
  for (int i = 0; i < depth - 1; ++i) put("<td>&nbsp;</td>");
  put("\n   <td valign=\"top\" colspan=1>");
  if (row.anchor) {
    if (row.anchorFlag) putf("\n<a name=\"c%d\"></a>", int(row.anchor));
    else putf("\n<a name=\"%d\"></a>", int(row.anchor));
  }
  if (kind == LinkRawCell) {
    putf("\n      %s", row.target ? row.target->c_str() : "");
  } else if (row.state == TocCollapsed) {
    if (row.componentLink) putf("\n      <a href=\"../%d/0#c%d\">", int(row.componentRecord), int(row.record));
    else putf("\n      <a href=\"../%d/%d#%d\">", int(row.componentRecord), int(row.record), int(row.record));
  } else if (row.state == TocExpanded || row.state == TocExpandedCurrent) {
    if (row.componentLink) putf("\n      <a href=\"../0/0#c%d\">", int(row.record));
    else putf("\n      <a href=\"../%d/%d#%d\">", int(row.componentRecord), int(row.parent), int(row.record));
  }
  const char* label;
  const char* image = imageFor(row.state, &label);
  putf("\n<img border=0 src=\"../../Extract/0/main/images/%s\" alt=\"%s\">", image, label);
  if (depth <= 1) kind = LinkNone;
  if (row.state <= TocExpandedCurrent) put("</a>");
  putf("</td>\n<td valign=\"top\" colspan=%d><font size=2>", s.columns - depth + 1);
  if (index == 0) putf("\n<a name=\"c%d\"></a>", int(row.record));
  bool strong = row.state == TocExpandedCurrent || row.state == TocCurrentDocument;
  if (strong) put("<strong>");
  bool linked = false;
  if (row.target) {
    const char* t = row.target->c_str();
    linked = true;
    switch (kind) {
      case LinkContent: putf("\n<a target=\"content\" href=\"../../%s/0/%s\">", "ExtractC", t); break;
      case LinkSameFrame: putf("\n<a href=\"../../%s/0/%s\">", "ExtractC", t); break;
      case LinkTop: putf("\n<a target=\"_top\" href=\"../../%s/0/%s\">", "ExtractC", t); break;
      case LinkRawTitle: put(t); break;
      default: linked = false;
    }
  }
  put(row.title.c_str());
  if (linked) put("</a>");
  if (strong) put("</strong>");
  put("</td></tr>\n");
}

void writeTocRowLeaf(const TocRow& row, size_t index) {
  const TocRenderState& s = gState;
  int depth = row.depth - 1;
  put("<tr>\n   ");
  for (int i = 0; i < depth - s.minLevel; ++i) put("<td>&nbsp;</td>");
  put("\n   <td valign=\"top\" colspan=1>");
  if (row.anchor) putf("<a name=\"%d\"></a>", int(row.anchor));
  if (row.linkKind == LinkRawCell) putf("\n      %s", row.target ? row.target->c_str() : "");
  else if (row.state == TocCollapsed)
    putf("\n      <a href=\"../%d/0#%d\">", int(row.record), int(row.record));
  else if (row.state == TocExpanded || row.state == TocExpandedCurrent)
    putf("\n      <a href=\"../%d/0#%d\">", int(row.parent), int(row.record));
  const char* label;
  const char* image = imageFor(row.state, &label);
  putf("\n<img border=0 src=\"../../Extract/0/main/images/%s\" alt=\"%s\">", image, label);
  if (row.state <= TocExpandedCurrent) put("</a>");
  put("</td>");
  putf("\n<td valign=\"top\" colspan=%d><font size=2>",
       s.columns + s.noTemplate + s.depthOffset - depth);
  bool strong = row.state == TocExpandedCurrent || row.state == TocCurrentDocument;
  if (strong) put("<strong>");
  if (index == 0) putf("<a name=\"%d\"></a>", int(row.record));
  bool linked = false;
  if (row.target) {
    const char* t = row.target->c_str();
    linked = true;
    switch (row.linkKind) {
      case LinkContent: putf("\n<a target=\"content\" href=\"../../Extract/0/%s\">", t); break;
      case LinkSameFrame: putf("\n<a href=\"../../Extract/0/%s\">", t); break;
      case LinkTop: putf("\n<a target=\"_top\" href=\"../../Extract/0/%s\">", t); break;
      case LinkRawTitle: put(t); break;
      default: linked = false;
    }
  }
  put(row.title.c_str());
  if (linked) put("</a>");
  if (strong) put("</strong>");
  put("</td></tr>\n");
}

void writeTocClosingRow() {
  const TocRenderState& s = gState;
  putf("\n<tr><td colspan=%d></td><td><table cellspacing=0 cellpadding=0 width=%d><tr><td></td></tr>"
       "</table></td></tr></table>",
       s.columns, 155 - 5 * s.columns);
}

// ---- node hooks ----

void Node::render(int flag) {
  TocRenderState& s = gState;
  if (!s.listMade) {
    s.rows = newTocRowArray(kTocRowStep, s.extendedRows);
    s.count = 0;
    s.columns = 0;
    s.listMade = true;
  }
  emitAncestors();
  emitPreviousSiblings();
  emitOwnRow();
  if (!startsWith(nameOf(*this), '~')) emitChildren();
  emitNextSiblings();
  emitAncestorsNextSiblings();
  if (flag == 0) {
    put("<table border=0 cellspacing=0 cellpadding=0>");
    for (size_t i = 0; i < s.count; ++i) {
      if (s.extendedRows) writeTocRow(s.rows[i], i);
      else writeTocRowLeaf(s.rows[i], i);
    }
    s.rows.clear();
    s.count = 0;
    s.listMade = false;
  }
}

void Node::emitPreviousSiblings() {
  if (level(*this) < gState.minLevel) return;
  std::vector<std::unique_ptr<Node>> chain;
  uint32_t budget = walkBudget(*this);
  for (uint32_t n = prevSibling; n && budget-- > 0;) {
    std::unique_ptr<Node> node = Node::create(n, root_);
    if (!node || !node->isLoaded()) break;
    n = node->prevSibling;
    chain.push_back(std::move(node));
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->emitSiblingRow();
}

void Node::emitNextSiblings() {
  if (level(*this) < gState.minLevel) return;
  uint32_t budget = walkBudget(*this);
  for (uint32_t n = nextSibling; n && budget-- > 0;) {
    std::unique_ptr<Node> node = Node::create(n, root_);
    if (!node || !node->isLoaded()) break;
    node->emitSiblingRow();
    n = node->nextSibling;
  }
}

void Node::emitAncestors() {
  if (level(*this) < gState.minLevel || !parent) return;
  std::unique_ptr<Node> p = Node::create(parent, root_);
  if (!p || !p->isLoaded() || p->depth >= depth) return;  // a parent is one level up
  if (level(*p) >= gState.minLevel) {
    p->emitAncestors();
    p->emitPreviousSiblings();
  }
  entryOwnRow(*p);
}

void Node::emitAncestorsNextSiblings() {
  if (level(*this) < gState.minLevel || !parent) return;
  std::unique_ptr<Node> p = Node::create(parent, root_);
  if (!p || !p->isLoaded() || p->depth >= depth) return;
  p->emitNextSiblings();
  p->emitAncestorsNextSiblings();
}

void Node::emitChildren() {
  TocRenderState& s = gState;
  // Children show whatever the level of their parent: the root of a view is
  // often above minLevel.
  if (!firstChild) return;
  std::unique_ptr<Node> c = Node::create(firstChild, root_);
  if (!c || !c->isLoaded()) return;
  int raised = 0;
  if (c->type == 1 && c->firstChild) {
    if (std::unique_ptr<Node> g = Node::create(c->firstChild, root_); g && g->isLoaded()) {
      c = std::move(g);
      raised = 1;
      ++s.minLevel;
    }
  }
  if (c->type == 2) {
    std::unique_ptr<Node> last = Node::lastSibling(*c);
    if (!last) last = Node::create(c->recordNumber, root_);
    std::unique_ptr<Node> g = last && last->firstChild ? Node::create(last->firstChild, root_) : nullptr;
    if (g && g->isLoaded()) {
      ++s.minLevel;
      g->emitSiblingRow();
      g->emitNextSiblings();
      --s.minLevel;
    }
  } else {
    c->emitSiblingRow();
    c->emitNextSiblings();
  }
  s.minLevel -= raised;
}

void Node::emitOwnRow() { entryOwnRow(*this); }

void Node::emitSiblingRow() { entrySiblingRow(*this); }

namespace {
// The components of a product or language entry, one row each.
void componentRows(const Node& holder, int lower) {
  uint32_t budget = walkBudget(holder);
  for (uint32_t n = holder.firstChild; n && budget-- > 0;) {
    auto c = std::make_unique<ComponentNode>(holder.root(), n);
    if (!c->isLoaded()) break;
    n = c->nextSibling;
    c->depth = uint8_t(c->depth - lower);
    if (c->recordNumber == gState.selectedComponent) c->emitOwnRow();
    else c->emitSiblingRow();
  }
}

// Marks the row just added as a component row.
void markComponentRow(uint32_t componentRecord, uint32_t type, int state) {
  TocRenderState& s = gState;
  if (s.count == 0) return;
  TocRow& row = s.rows[s.count - 1];
  row.state = state;
  row.record = componentRecord;
  row.componentLink = true;
  if (s.count > 1) {
    s.rows[s.count - 2].anchor = componentRecord;
    s.rows[s.count - 2].anchorFlag = type;
  }
}
}  // namespace

void ProductNode::emitChildren() { componentRows(*this, 0); }

void LanguageNode::emitChildren() { componentRows(*this, 1); }

void ComponentNode::emitOwnRow() {
  TocRenderState& s = gState;
  s.componentRecord = recordNumber;
  uint32_t own = recordNumber;
  size_t before = s.count;
  recordNumber = 0;
  uint32_t savedCurrent = s.current;
  s.current = ~0u;  // a component row never counts as current
  entryOwnRow(*this);
  s.current = savedCurrent;
  recordNumber = own;
  if (s.count > before) {
    s.rows[s.count - 1].target.reset();
    markComponentRow(s.componentRecord, type, TocExpanded);
  }
  --s.minLevel;
  s.depthOffset += 2;
  std::unique_ptr<RootNode> toc;
  if (s.openComponentToc && file()) toc = s.openComponentToc(file()->c_str());
  if (toc && toc->isOpen()) {
    std::unique_ptr<Node> first = Node::create(1, toc.get());
    if (first && first->isLoaded()) {
      std::unique_ptr<Node> start = s.current ? Node::create(s.current, toc.get()) : nullptr;
      if (start && start->isLoaded()) start->render(1);
      else if (!s.current) toc->render(1);
    }
    toc->close();
  }
  ++s.minLevel;
  s.depthOffset -= 2;
}

void ComponentNode::emitSiblingRow() {
  TocRenderState& s = gState;
  if (file() && *file() == "sampdir") return;
  s.componentRecord = recordNumber;
  std::unique_ptr<RootNode> toc;
  if (s.openComponentToc && file()) toc = s.openComponentToc(file()->c_str());
  if (!toc || !toc->isOpen()) return;
  std::unique_ptr<Node> first = Node::create(1, toc.get());
  if (first && first->isLoaded()) {
    uint32_t own = recordNumber;
    size_t before = s.count;
    recordNumber = 0;
    uint32_t savedCurrent = s.current;
    s.current = ~0u;
    entryOwnRow(*this);
    s.current = savedCurrent;
    recordNumber = own;
    if (s.count > before) markComponentRow(s.componentRecord, type, TocCollapsed);
  }
  toc->close();
}

// ---- directory listings ----

void listDirectory(const Node& entry, bool readmeShown) {
  TocRenderState& s = gState;
  const char* name = nameOf(entry);
  if (!s.samplesDirectory || !name) return;
  std::string base = s.fileSegment, expansion;
  int levels = 0;
  if (size_t semi = base.find(';'); semi != std::string::npos) {
    expansion = base.substr(semi + 1);
    base.resize(semi);
    for (char& c : expansion)
      if (c == ';') {
        c = '\\';
      }
    levels = int(std::count(s.fileSegment.begin(), s.fileSegment.end(), ';'));
  }
  std::string plainName = name[0] == '~' ? name + 1 : name;
  // The entry's name comes from a navigation file: it must stay inside the
  // samples directory, like the expansion path from the request.
  auto confined = [](const std::string& path) {
    if (path.empty()) return true;
    if (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':')) return false;
    size_t i = 0;
    while (i <= path.size()) {
      size_t e = path.find_first_of("/\\", i);
      if (e == std::string::npos) e = path.size();
      if (path.compare(i, e - i, "..") == 0 && e - i == 2) return false;
      i = e + 1;
    }
    return true;
  };
  if (!confined(plainName) || !confined(expansion)) return;
  std::string directory = *s.samplesDirectory + "\\" + plainName;
  DirectoryList list(directory.c_str(), "*.*", 3, levels, false);
  struct Item {
    int kind;
    std::string path;  // '\' between parts
    std::string leaf;
  };
  std::vector<Item> items;
  for (const DirectoryEntry& e : list.entries()) {
    std::string path = e.prefix.empty() ? e.name : e.prefix + "/" + e.name;
    std::replace(path.begin(), path.end(), '/', '\\');
    items.push_back({e.kind, path, e.name});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    std::string x = a.path, y = b.path;
    std::replace(x.begin(), x.end(), '\\', '\x01');
    std::replace(y.begin(), y.end(), '\\', '\x01');
    return x < y;
  });
  int width = level(entry) - s.minLevel + 3 - (s.componentView ? 0 : 1);
  raiseColumns(width);
  std::string expansionWithSep = expansion + "\\";
  for (const Item& it : items) {
    int depth = int(std::count(it.path.begin(), it.path.end(), '\\'));
    // Entries of a subdirectory show only when the expansion path opens it.
    if (depth > 0) {
      std::string folder = it.path.substr(0, it.path.rfind('\\'));
      if (expansionWithSep.compare(0, folder.size() + 1, folder + "\\") != 0) continue;
    }
    raiseColumns(width + depth);
    int rowLevel = level(entry) + depth + 1;
    if (it.kind == 2) {
      bool expanded = expansionWithSep.compare(0, it.path.size() + 1, it.path + "\\") == 0;
      std::string semiPath = it.path;
      std::replace(semiPath.begin(), semiPath.end(), '\\', ';');
      // The base comes from the request: escaped inside the attribute.
      std::string b = htmlEscape(base.c_str()), p = htmlEscape(semiPath.c_str());
      std::string anchor;
      if (!expanded) {
        anchor = "<a href=\"" + b + ";" + p + "\">";
      } else if (size_t last = semiPath.rfind(';'); last != std::string::npos) {
        anchor = "<a href=\"" + b + ";" + htmlEscape(semiPath.substr(0, last).c_str()) + "\">";
      } else {
        anchor = "<a href=\"" + b + "\">";
      }
      addTocRow(expanded ? TocExpanded : TocCollapsed, 0, 0, it.leaf.c_str(), anchor.c_str(), LinkRawCell,
                rowLevel, 0);
      if (expanded) {
        bool empty = std::none_of(items.begin(), items.end(), [&](const Item& other) {
          return other.path.size() > it.path.size() &&
                 other.path.compare(0, it.path.size() + 1, it.path + "\\") == 0;
        });
        if (empty) {
          addTocRow(TocDocument, 0, 0, s.emptyDirectory.c_str(), s.emptyDirectory.c_str(),
                    LinkNone, rowLevel + 1, 0);
          raiseColumns(width + depth + 1);
        }
      }
    } else {
      if (readmeShown && it.leaf.find("readme.htm") != std::string::npos) continue;
      std::string anchor = "<a target=\"content\" href=\"../../View/0/0/" + plainName + "/" +
                           it.path + "\">";
      addTocRow(TocDocument, 0, 0, it.leaf.c_str(), anchor.c_str(), LinkRawTitle, rowLevel, 0);
    }
  }
}

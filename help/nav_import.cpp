// Navigation import: a component's page of nested lists becomes its
// navigation file, which is merged into the product's navigation file.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "messages.h"
#include "page_template.h"
#include "rkqcfg_install.h"
#include "stdio_file.h"

// Built on first use and kept to the end of the program, so it outlives the databases that hold
// its address.
const RecordLayout& navigationLayout() {
  static const RecordLayout layout = RecordLayout::navigationFile();
  return layout;
}

namespace {

// Slot 0 stays empty, since depth 0 stands for the database itself; usable depths are 1 to 99.
constexpr int kParentSlots = 100;
// Limits chains of includes: items of the page itself have depth 0, those it brings in have 1, and
// an item at 20 is not expanded.
constexpr int kIncludeDepth = 20;
// Pages that include each other over and over are not expanded forever.
constexpr int kIncludeTotal = 1000;

bool isListTag(int tag) { return tag == TagMenu || tag == TagOl || tag == TagUl; }

// State of the walk over a page. title and link gather the current item until emit stores it;
// slots[d] holds the last entry stored at depth d, which is the parent for entries at d + 1.
struct TocBuilder {
  TocBuilder(BufferedRootNode& db, int componentNumber) : db(db), componentNumber(componentNumber) {}
  BufferedRootNode& db;
  int componentNumber;
  int depth = 0;
  int listKind[kParentSlots] = {};
  int openItems = 0;
  TextString title, link;
  std::unique_ptr<Node> slots[kParentSlots];
  // Starts at -1 so that the final increment in buildToc yields 0 for a page without list items.
  long count = -1;

  Node* parentAt(int d) {
    if (d < 0 || d >= kParentSlots) return nullptr;
    if (d == 0) return &db;
    return slots[d].get();
  }

  // Stores the pending item under parent. An empty title stores nothing, which is what happens at
  // the end tag of an item that was already stored when its nested list began.
  void emit(Node* parent) {
    TextString pending = title.normalizeBlanks();
    if (pending.empty() || !parent) return;
    if (count % 50 == 0) printUnlessQuiet(".");
    auto node = std::make_unique<Node>(&db, 0);
    // Only items directly in an ordered list become placement entries. There "_After Printing"
    // gives type 2 and the title "Printing"; without a prefix the type is 3 and the title stays
    // whole. The tests need exactly one space after the word, hence the normalized blanks.
    if (depth >= 1 && listKind[depth - 1] == TagOl) {
      int placement = 3;
      bool prefixed = true;
      if (std::strncmp(pending.c_str(), "_Before ", 8) == 0) placement = 1;
      else if (std::strncmp(pending.c_str(), "_After ", 7) == 0) placement = 2;
      else if (std::strncmp(pending.c_str(), "_Under ", 7) == 0) placement = 3;
      else prefixed = false;
      if (prefixed) pending = pending.substring(pending.wordPosition(2));
      node->type = uint32_t(placement);
    }
    TextString file = link;
    // Positions count from 1 and 0 means not found. For "a.htm#s" hash is 6, so the name becomes
    // "s" and the file "a.htm".
    long hash = file.find("#");
    if (hash) {
      node->setName(file.substring(hash + 1).c_str());
      file = file.substring(1, hash - 1, ' ');
    }
    file.trim();
    node->setFile(file.c_str());
    node->setTitle(pending.c_str());
    node->componentNumber = uint32_t(componentNumber);
    Node::addChild(*parent, *node);
    // Kept only after addChild, which gives the node the record number that its children store as
    // their parent.
    if (depth > 0 && depth < kParentSlots) slots[depth] = std::move(node);
    ++count;
  }

  void clearPending() {
    title = "";
    link = "";
  }
};

}  // namespace

namespace {

int buildToc(HtmlPage& page, TextString tocPath, int componentNumber);

}  // namespace

// Answers 0 when entries were stored, 1 when the page gave none and -1 on failure. On 1,
// importNavigation turns to the archive's ready-made file.
int buildTocFile(HtmlPage& page, TextString tocPath, int componentNumber) {
  try {
    return buildToc(page, tocPath, componentNumber);
  } catch (const ArchiveDatabaseError&) {
    return -1;  // a path the database takes for an archive cannot be written
  }
}

namespace {

int buildToc(HtmlPage& page, TextString tocPath, int componentNumber) {
  if (!tocPath.contains(".toc") && !tocPath.contains(".TOC")) tocPath.append(".toc");
  BufferedRootNode db(tocPath.c_str(), &navigationLayout(), RootNode::Create);
  HtmlItem* body = page.head()->findStartTag(nullptr, TagBody);
  HtmlItem* start = body ? body->nextTag() : nullptr;
  // A page without a body, or with no tag in it, counts as empty and not as an error.
  if (!start) {
    db.close();
    return 1;
  }
  TocBuilder b(db, componentNumber);
  // For an end tag at depth 0, where no list is open. The nodes are dropped before the database
  // they point to is closed.
  auto abandon = [&]() {
    showError(72, tocPath.c_str());
    for (auto& s : b.slots) s.reset();
    db.close();
    return -1;
  };
  for (HtmlItem* i = start; i; i = i->next) {
    if (i->isText()) {
      if (b.openItems > 0) b.title.append(i->rawText());
      continue;
    }
    // Trimming first keeps a run of blank items down to one space, and no space is put in front of
    // a title.
    if (i->isBlank()) {
      if (!b.title.empty()) {
        b.title.trim();
        b.title.append(" ");
      }
      continue;
    }
    int tag = i->tagNumber();
    if (i->kind() == HtmlItem::StartTag) {
      if (tag == TagA) {
        // A later link in the same item replaces this one.
        b.link = i->attribute("href");
        b.link.strip('"');
      } else if (tag == TagLi) {
        // Text still pending here is lost: an item is stored at its own end tag or where a nested
        // list begins.
        ++b.openItems;
        b.clearPending();
      } else if (isListTag(tag)) {
        if (b.depth + 1 >= kParentSlots) {
          // Deeper than the parent stack: given up like unmatched list tags.
          for (auto& s : b.slots) s.reset();
          db.close();
          return -1;
        }
        // A list inside an item: the item is stored now, so that the entries below find their
        // parent. Example: item A at depth 1 goes under parentAt(0), the database, and into
        // slots[1]. The inner list raises depth to 2, and its item B goes under parentAt(1), which
        // is A.
        if (b.openItems > 0) {
          b.emit(b.parentAt(b.depth - 1));
          ++b.count;
        }
        b.clearPending();
        b.listKind[b.depth] = tag;
        ++b.depth;
      }
    } else if (i->kind() == HtmlItem::EndTag) {
      if (tag == TagLi) {
        if (b.depth <= 0) return abandon();
        --b.openItems;
        b.emit(b.parentAt(b.depth - 1));
        b.clearPending();
      } else if (isListTag(tag)) {
        if (b.depth <= 0) return abandon();
        // The kind of list is not compared with the one that was opened.
        --b.depth;
      }
    }
  }
  ++b.count;
  for (auto& s : b.slots) s.reset();
  TextString count(int(b.count));
  showProgress(39, count.c_str());
  db.close();
  return b.count != 0 ? 0 : 1;
}

}  // namespace

// Merges one component's navigation into the product's. If productPath names an archive, the
// string is changed in place to the .toc beside it, and that file is first filled from the
// archive.
void attachComponentNavigation(TextString& productPath, const char* componentPath) {
  if (productPath.contains(".zip") || productPath.contains(".ZIP")) {
    ZipArchive archive(productPath.c_str());
    productPath.replace(".zip", ".toc");
    productPath.replace(".ZIP", ".toc");
    PageTemplate member;
    // A ready navigation file is preferred; the page is converted only when there is none.
    if (archive.readMember("control/nav.toc", member, false) == ZipArchive::Ok) {
      writeWholeFile(productPath.c_str(), member.text(), member.length());
    } else if (archive.readMember("control/nav.htm", member, false) == ZipArchive::Ok) {
      TempFile page("nav");
      if (page.ok()) {
        page.closeFd();
        if (writeWholeFile(page.path().c_str(), member.text(), member.length()))
          convertNavHtml(page.path().c_str(), productPath.c_str(), 0);
      }
    }
  }
  std::unique_ptr<RootNode> opened;
  try {
    opened = std::make_unique<RootNode>(productPath.c_str(), &navigationLayout(), RootNode::UpdateOnly);
  } catch (const ArchiveDatabaseError&) {
    return;  // still names an archive: nothing can be merged into it
  }
  RootNode& product = *opened;
  // With nothing to merge into, the component's file becomes the product's. The database is closed
  // first because the copy overwrites the same path.
  if (!product.isOpen() || product.firstChild == 0) {
    product.close();
    copyFile(componentPath, productPath.c_str());
    return;
  }
  RootNode component(componentPath, &navigationLayout(), RootNode::Read);
  uint32_t steps = component.walkLimit();
  for (uint32_t n = component.firstChild; n && steps-- > 0;) {
    std::unique_ptr<Node> child = Node::create(n, &component);
    if (!child || !child->isLoaded()) break;
    // Taken now, so the loop goes on to the next top-level entry whatever becomes of this one.
    n = child->nextSibling;
    // An entry with a type below 4 is itself the first candidate; otherwise the search takes the
    // first placement entry inside or after it.
    std::unique_ptr<Node> entry =
        child->type < 4 ? Node::create(child->recordNumber, &component) : Node::findPlacement(*child, child.get());
    uint32_t tries = component.walkLimit();
    while (entry && tries-- > 0) {
      // The entry's file is the key: the product's entry for the same file is the place to merge
      // at.
      std::unique_ptr<Node> site =
          entry->file() ? product.findByName(entry->file()->c_str(), -1) : nullptr;
      if (site) {
        Node::mergePlacement(*site, *entry);
        break;
      }
      showError(21, entry->file() ? entry->file()->c_str() : "",
                entry->storedTitle() ? entry->storedTitle()->c_str() : "");
      // The search starts at entry itself, so without the skip argument it would find the same one
      // again.
      entry = Node::findPlacement(*entry, entry.get());
    }
  }
  component.close();
  product.close();
}

// Without a tocPath the name comes from the page: "dir/nav.html" is cut at ".htm" and becomes
// "dir/nav.toc". The index names and the title found on the way are dropped.
int convertNavHtml(const char* pagePath, const char* tocPath, int componentNumber) {
  TextString toc;
  if (tocPath && *tocPath) {
    toc = tocPath;
  } else {
    TextString page(pagePath ? pagePath : "");
    long at = page.find(".htm");
    if (!at) at = page.find(".HTM");
    toc = at ? page.substring(1, at - 1, ' ') : page;
    toc.append(".toc");
  }
  TextString names, title;
  return importNavHtml(pagePath, toc.c_str(), names, title, componentNumber, "");
}

namespace {

// Takes the items from first to last (inclusive) out of their list.
HtmlItem* cutRun(HtmlItem* first, HtmlItem* last) {
  // Both items must belong to one list, first before last. The old neighbours are joined and both
  // ends of the run set to null, so a walk over the run stops at last instead of going on into the
  // old page.
  if (first->previous) first->previous->next = last->next;
  if (last->next) last->next->previous = first->previous;
  first->previous = nullptr;
  last->next = nullptr;
  return first;
}

HtmlItem* nextNonBlank(HtmlItem* i) {
  while (i && i->isBlank()) i = i->next;
  return i;
}

// The folder of a page path, for include files named relative to it.
TextString folderOf(const char* path) {
  TextString p(path ? path : "");
  // Either separator counts, and the later one wins: "a/b/c.htm" gives "a/b". A name without a
  // separator gives an empty string.
  long cut = std::max(p.findLast("/"), p.findLast("\\"));
  return cut > 0 ? p.substring(1, cut - 1, ' ') : TextString();
}

}  // namespace

// Expands the include items of a page, picks up index names and title, then builds the navigation
// file. Included items are linked in behind the current one, so the same loop reaches them and
// nested includes need no recursion.
int importNavHtml(const char* pagePath, const char* tocPath, TextString& indexNames,
                  TextString& title, int componentNumber, const char* archivePath) {
  HtmlPage page(pagePath);
  if (!page.load(false, false)) return -1;
  std::unordered_map<const HtmlItem*, int> includeDepth;
  int includes = 0;
  for (HtmlItem* item = page.items(); item; item = item->next) {
    if (item->kind() != HtmlItem::StartTag || item->tagNumber() != TagLi) continue;
    HtmlItem* textItem = item->next;
    if (!textItem || !textItem->isText() || textItem->rawText().at(1) != '!') continue;
    TextString text = textItem->rawText();
    TextString spec = text.word(1);
    spec.strip('!');
    spec.strip(':');
    TextString rest = text.wordCount() > 1 ? text.substring(text.wordPosition(2)) : TextString();
    // Done before the include is tried, so the marker is gone from the item's text even if the
    // include fails.
    textItem->setText(rest.c_str());
    int depth = includeDepth.count(item) ? includeDepth[item] : 0;
    if (depth >= kIncludeDepth || includes >= kIncludeTotal) continue;
    ++includes;
    TextString prefix;
    // For "sub.htm(guide)" open is 8 and close is 14, which gives the prefix "guide" and the file
    // "sub.htm". If the closing parenthesis is missing, the rest of the word is the prefix.
    if (long open = spec.find("(")) {
      long close = spec.find(")", open + 1);
      prefix = close ? spec.substring(open + 1, close - open - 1, ' ') : spec.substring(open + 1);
      spec = spec.substring(1, open - 1, ' ');
    }
    std::unique_ptr<TempFile> temp;
    TextString includePath;
    if (archivePath && *archivePath) {
      ZipArchive archive(archivePath);
      PageTemplate member;
      if (archive.readMember(spec.c_str(), member, false) != ZipArchive::Ok &&
          archive.readMember(TextString::concat("control/", spec).c_str(), member, false) !=
              ZipArchive::Ok)
        continue;
      // HtmlPage reads from a path, so the member goes into a temporary file first. That file is
      // needed only until the page is loaded.
      temp = std::make_unique<TempFile>("navhtm");
      if (!temp->ok()) continue;
      temp->closeFd();
      if (!writeWholeFile(temp->path().c_str(), member.text(), member.length())) continue;
      includePath = temp->path().c_str();
    } else {
      // Outside an archive, include files are read beside the page only.
      if (!isContainedName(spec.c_str())) continue;
      includePath = joinPath(folderOf(pagePath), spec.c_str());
    }
    HtmlPage included(includePath.c_str());
    if (!included.load(false, false)) continue;
    temp.reset();
    if (!prefix.empty()) {
      for (HtmlItem* a = included.items(); a; a = a->next) {
        if (a->kind() != HtmlItem::StartTag || a->tagNumber() != TagA) continue;
        TextString href = a->attribute("href");
        href.strip('"');
        href.strip('\'');
        // With the prefix "guide", "a.htm" becomes "guide/a.htm"; empty links and those starting
        // with '$' stay as they are.
        if (href.empty() || href.at(1) == '$') continue;
        TextString value = prefix;
        value.append("/");
        value.append(href);
        // The attribute keeps its own quotes when it had them.
        bool quoted = a->rawText().contains("\"");
        a->setAttribute("href", quoted ? value.c_str() : TextString::concat(TextString::concat("\"", value), "\"").c_str());
      }
    }
    HtmlItem* listStart = nullptr;
    for (HtmlItem* i = included.items(); i; i = i->next)
      if (i->kind() == HtmlItem::StartTag && isListTag(i->tagNumber())) {
        listStart = i;
        break;
      }
    if (!listStart) continue;
    HtmlItem* listEnd = listStart->findMatchingEnd(listStart->tagNumber());
    if (!listEnd) continue;
    // Lists that follow with only blanks between them join the run. Other content ends it, and so
    // does a list without an end tag.
    for (;;) {
      HtmlItem* following = nextNonBlank(listEnd->next);
      if (!following || following->kind() != HtmlItem::StartTag || !isListTag(following->tagNumber()))
        break;
      HtmlItem* end = following->findMatchingEnd(following->tagNumber());
      if (!end) break;
      listEnd = end;
    }
    HtmlItem* run = cutRun(listStart, listEnd);
    // Must come before the run is linked into the page, or the walk would go on into the page's
    // own items and raise their depth too.
    for (HtmlItem* i = run; i; i = i->next)
      if (i->kind() == HtmlItem::StartTag && i->tagNumber() == TagLi) includeDepth[i] = depth + 1;
    HtmlItem* anchor = textItem;
    HtmlItem* afterText = textItem->next;
    bool afterLink = false;
    // buildToc stores an item together with its link when the nested list begins, so a link right
    // behind the text has to stay in front of the inserted run.
    if (afterText && afterText->kind() == HtmlItem::StartTag && afterText->tagNumber() == TagA) {
      if (HtmlItem* linkEnd = afterText->findEndTagNumber(TagA, false)) {
        anchor = linkEnd;
        afterLink = true;
      }
    }
    anchor->insertAfter(run);
    if (!afterLink) textItem->setText(rest.c_str());
  }
  // The first non-empty value ends the search; names already passed in by the caller are kept.
  for (HtmlItem* i = page.items(); i && indexNames.empty(); i = i->next) {
    if (i->kind() != HtmlItem::StartTag || i->tagNumber() != TagMeta) continue;
    TextString name = i->attribute("name");
    name.strip('"');
    name.strip('\'');
    name.toLower();
    if (!name.equals("indexname")) continue;
    indexNames = i->attribute("content");
    indexNames.strip('"');
    indexNames.strip('\'');
    indexNames.toUpper();
  }
  if (HtmlItem* heading = page.head()->nextStartTagIn(tagsets::headings())) {
    HtmlItem* end = heading->findEndTagNumber(heading->tagNumber(), false);
    title = collectText(heading->next, end);
    title.trim();
  }
  return buildTocFile(page, tocPath, componentNumber);
}

// Index 0 provides the product's whole file and later components are merged into it, so index 0
// has to be handled first. With reuse the existing .toc is taken as it is.
void importNavigation(ComponentInstall& c, int index, const TextString& productToc, int reuse) {
  TextString tim = joinPath(c.writableDir, TextString::concat(c.name, ".tim").c_str());
  TextString toc = joinPath(c.writableDir, TextString::concat(c.name, ".toc").c_str());
  if (!reuse) {
    PageTemplate member;
    if (c.archive() && c.archive()->readMember("control/nav.htm", member, false) == ZipArchive::Ok)
      writeWholeFile(tim.c_str(), member.text(), member.length());
    showProgress(26, c.name.c_str());
    TextString names, title;
    int r = importNavHtml(tim.c_str(), toc.c_str(), names, title, index + 1, c.archivePath().c_str());
    c.title = title;
    c.indexName = names.word(1);
    c.indexName.strip('"');
    c.indexName.toLower();
    PageTemplate ready;
    if (r == 1 && c.archive() &&
        c.archive()->readMember("control/nav.toc", ready, false) == ZipArchive::Ok)
      writeWholeFile(toc.c_str(), ready.text(), ready.length());
  }
  if (index != 0) {
    showProgress(29, toc.c_str(), productToc.c_str());
    // A copy, because attachComponentNavigation may rewrite the path it is given.
    TextString product = productToc;
    attachComponentNavigation(product, toc.c_str());
  } else {
    copyFile(toc.c_str(), productToc.c_str());
  }
  if (!reuse) removeFile(tim.c_str());
}

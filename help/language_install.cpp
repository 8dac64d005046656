// One language of a product while install, regen, remove or a component
// command runs: its components, control pages, update files and the
// entries it writes into the help database.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "messages.h"
#include "page_template.h"
#include "rkqcfg_install.h"
#include "stdio_file.h"

InstallState& installState() {
  static InstallState state;
  return state;
}

namespace {

bool isAnyTag(const HtmlItem* i) {
  switch (i->kind()) {
    case HtmlItem::StartTag: case HtmlItem::EndTag: case HtmlItem::StartTagOther:
    case HtmlItem::StartTagMarked:
      return true;
    default:
      return false;
  }
}

bool hasWord(const TextString& list, const TextString& word) {
  TextString padded(" ");
  padded.append(list);
  padded.append(" ");
  TextString needle(" ");
  needle.append(word);
  needle.append(" ");
  return padded.contains(needle);
}

TextString firstWordUnquotedLower(const char* text) {
  TextString w = TextString(text ? text : "").word(1);
  w.strip('"');
  w.toLower();
  return w;
}

// Every child of a node, in sibling order, bounded by the file's size.
template <typename Visit>
void forEachChild(const Node& node, Visit visit) {
  RootNode* root = node.root();
  if (!root) return;
  uint32_t steps = root->walkLimit();
  for (uint32_t n = node.firstChild; n && steps-- > 0;) {
    std::unique_ptr<Node> child = Node::create(n, root);
    if (!child || !child->isLoaded()) return;
    n = child->nextSibling;
    if (child->type == kTypeRemoved) continue;
    if (!visit(*child)) return;
  }
}

}  // namespace

// ---- construction ----

LanguageInstall::LanguageInstall(const TextString& writable, const TextString& readonly,
                                 const TextString& product, const TextString& language, int nls,
                                 CommandContext* context)
    : writableDir(writable), languageName(language), nls(nls), context(context) {
  if (!product.empty()) productName = product;
  if (!readonly.empty()) readonlyDir = readonly;
}

LanguageInstall::LanguageInstall(Node& node, CommandContext* context) { loadFromNode(node, context); }

int LanguageInstall::loadFromNode(Node& node, CommandContext* context) {
  this->context = context;
  nls = int(node.type & 1);
  const char* updates = node.extraString(0);
  if (node.type == 208 || node.type == 209) {
    languageName = node.file() ? node.file()->c_str() : "";
    updateFiles = updates ? updates : "";
    if (std::unique_ptr<Node> product = node.parentNode()) {
      productName = product->file() ? product->file()->c_str() : "";
      if (product->name()) writableDir = joinPath(product->name()->c_str(), languageName.c_str());
    }
  } else {
    languageName = "";
    writableDir = node.name() ? node.name()->c_str() : "";
    productName = node.file() ? node.file()->c_str() : "";
    updateFiles = updates ? updates : "";
  }
  forEachChild(node, [&](Node& child) {
    auto c = std::make_unique<ComponentInstall>();
    c->name = child.file() ? child.file()->c_str() : "";
    c->indexName = firstWordUnquotedLower(child.extraString(0));
    c->writableDir = writableDir;
    // Install writes a component's navigation file and index folder into the
    // writable directory, so that is where remove finds them.
    c->directory = writableDir;
    c->context = context;
    components.push_back(std::move(c));
    return true;
  });
  return 0;
}

// ---- bookkeeping ----

int LanguageInstall::findComponents() {
  if (componentList.empty()) {
    DirectoryList writable(writableDir.c_str(), "*.zip", 1, 0, false);
    for (const DirectoryEntry& e : writable.entries()) {
      componentList.append(e.name.c_str());
      componentList.append(" ");
    }
    componentList.toLower();
    DirectoryList readonly(readonlyDir.c_str(), "*.zip", 1, 0, false);
    for (const DirectoryEntry& e : readonly.entries()) {
      if (hasWord(componentList, e.name.c_str())) continue;
      componentList.append(e.name.c_str());
      componentList.append(" ");
    }
    if (writable.fileCount() == 0 && readonly.fileCount() == 0) {
      failed = 1;
      return 1;
    }
  }
  TextString trimmed(componentList);
  trimmed.trim();
  if (trimmed.equals("none")) return 0;
  components.clear();
  for (long i = 1, n = componentList.wordCount(); i <= n; ++i) {
    TextString word = componentList.word(i);
    auto c = std::make_unique<ComponentInstall>();
    if (c->open(word.c_str(), writableDir, readonlyDir, nls, context)) components.push_back(std::move(c));
  }
  if (components.empty()) failed = 1;
  return failed;
}

bool LanguageInstall::isDoubleByte() {
  if (dbcsState) return dbcsState == 1;
  if (languageName.empty()) return false;
  TextString lower = lowerCopy(languageName.c_str());
  const char* l = lower.c_str();
  bool dbcs = std::strncmp(l, "ja", 2) == 0 || std::strncmp(l, "zh", 2) == 0 ||
              std::strncmp(l, "ko", 2) == 0;
  dbcsState = dbcs ? 1 : 2;
  return dbcs;
}

int LanguageInstall::hasComponent(const char* name) const {
  for (const auto& c : components)
    if (c->name.equals(name ? name : "")) return 1;
  return 0;
}

void LanguageInstall::setComponentIndex(const ComponentInstall& component) {
  for (auto& c : components)
    if (c->name.equals(component.name)) c->indexName = firstWordUnquotedLower(component.indexName.c_str());
}

void LanguageInstall::loadIndexNames(Node& languageNode) {
  size_t i = 0;
  forEachChild(languageNode, [&](Node& child) {
    if (i >= components.size()) return false;
    if (!child.file() || !components[i]->name.equals(child.file()->c_str())) return false;
    components[i]->indexName = firstWordUnquotedLower(child.extraString(0));
    ++i;
    return true;
  });
}

int LanguageInstall::buildNavigation(int reuse) {
  if (failed) return 0;
  if (!isPlainName(productName.c_str())) return refuseName(productName.c_str());
  TextString productToc(productName);
  productToc.append(".toc");
  productToc = joinPath(writableDir, productToc.c_str());
  for (size_t i = 0; i < components.size(); ++i)
    importNavigation(*components[i], int(i), productToc, reuse);
  return 0;
}

int LanguageInstall::saveToDatabase(Node& productNode) {
  if (failed) return 0;
  RootNode* root = productNode.root();
  if (!root) return 1;
  std::unique_ptr<Node> languageEntry;
  Node* parent = &productNode;
  if (nls && !languageName.empty()) {
    forEachChild(productNode, [&](Node& child) {
      if (child.file() && *child.file() == languageName.c_str()) {
        languageEntry = Node::create(child.recordNumber, root);
        return false;
      }
      return true;
    });
    if (!languageEntry) {
      auto entry = std::make_unique<LanguageNode>(root, languageName.c_str(), productTitle.c_str(),
                                                  nullptr, nullptr);
      entry->type = nls ? 209 : 208;
      if (!updateFiles.empty()) entry->setExtraString(0, updateFiles.c_str());
      if (!Node::addChild(productNode, *entry)) return 1;
      languageEntry = std::move(entry);
    } else if (!updateFiles.empty()) {
      languageEntry->setExtraString(0, updateFiles.c_str());
      languageEntry->stringsChangedFlag = 1;
      root->saveNode(*languageEntry);
    }
    parent = languageEntry.get();
  } else if (!updateFiles.empty()) {
    productNode.setExtraString(0, updateFiles.c_str());
    if (auto* product = dynamic_cast<ProductNode*>(&productNode)) product->productStringsChanged = 1;
    root->saveNode(productNode);
  }
  for (size_t i = 0; i < components.size(); ++i) {
    ComponentInstall& c = *components[i];
    TextString dir = c.foundInReadonly ? readonlyDir : writableDir;
    if (nls) {
      long cut = std::max(dir.findLast("\\"), dir.findLast("/"));
      if (cut > 0) dir = dir.substring(1, cut - 1, ' ');
    }
    std::unique_ptr<Node> existing;
    forEachChild(*parent, [&](Node& child) {
      if (child.file() && lowerCopy(child.file()->c_str()).equals(c.name)) {
        existing = Node::create(child.recordNumber, root);
        return false;
      }
      return true;
    });
    if (existing) {
      std::optional<std::string> title = existing->storedTitle();
      if (!title || *title != c.title.c_str()) {
        existing->setTitle(c.title.c_str());
        existing->stringsChangedFlag = 1;
        root->saveNode(*existing);
      }
      continue;
    }
    ComponentNode entry(root, c.name.c_str(), c.title.c_str(), dir.c_str(), nls != 0);
    entry.componentNumber = uint32_t(i + 1);
    if (!c.indexName.empty()) entry.setExtraString(0, c.indexName.c_str());
    Node::addChild(*parent, entry);
  }
  return 0;
}

void LanguageInstall::removeGeneratedFiles() {
  for (long i = updateFiles.wordCount(); i >= 1; --i) {
    TextString word = updateFiles.word(i);
    // The list comes from the help database: only names inside the directory.
    if (isContainedName(word.c_str())) removeFile(joinPath(writableDir, word.c_str()).c_str());
  }
}

void LanguageInstall::removeSearchForms() {
  removeFile(joinPath(writableDir, "hgssrch.htm").c_str());
  removeFile(joinPath(writableDir, "hgcsrch.htm").c_str());
}

int LanguageInstall::remove(int removeIndexFiles) {
  if (nls) showProgress(35, languageName.c_str());
  for (auto& c : components) {
    showProgress(33, c->name.c_str());
    c->removeIndex(isDoubleByte(), removeIndexFiles != 0);
    c->removeToc();
  }
  showProgress(34);
  removeSearchForms();
  removeGeneratedFiles();
  TextString toc(productName);
  toc.append(".toc");
  if (isPlainName(toc.c_str())) removeFile(joinPath(writableDir, toc.c_str()).c_str());
  std::error_code ignored;
  std::filesystem::remove_all(joinPath(writableDir, "work").c_str(), ignored);
  return 0;
}

// ---- configuration and update pages ----

int LanguageInstall::fetchControlFile(const char* name) {
  TextString target = joinPath(writableDir, name);
  if (fileExists(target.c_str())) return 1;
  if (!readonlyDir.empty()) {
    TextString source = joinPath(readonlyDir, name);
    if (fileExists(source.c_str()) && copyFile(source.c_str(), target.c_str())) return 1;
  }
  for (auto& c : components)
    if (c->extractControlFile(name)) return 1;
  return 0;
}

int LanguageInstall::prepareControlFiles() {
  if (!fetchControlFile("helpcfg.htm")) return 1;
  searchFormsFound = fetchControlFile("hgcsrch.htm") + fetchControlFile("hgssrch.htm");
  if (readHelpConfigPage()) return 1;
  if (!installState().componentOrder.empty()) {
    std::vector<ComponentInstall*> order;
    for (auto& c : components) order.push_back(c.release());
    std::stable_sort(order.begin(), order.end(), [](ComponentInstall* a, ComponentInstall* b) {
      return compareComponentOrder(&a, &b) < 0;
    });
    for (size_t i = 0; i < order.size(); ++i) components[i].reset(order[i]);
  }
  return 0;
}

int LanguageInstall::readHelpConfigPage() {
  TextString path = joinPath(writableDir, "helpcfg.htm");
  HtmlPage page(path.c_str());
  if (!page.load(false, false)) {
    removeFile(path.c_str());
    showWarning(24, path.c_str());
    return 1;
  }
  removeFile(path.c_str());
  if (HtmlItem* heading = page.head()->nextTagIn(tagsets::headings())) {
    HtmlItem* end = heading->findEndTagNumber(heading->tagNumber(), false);
    if (!end) return 1;
    TextString text = collectText(heading->next, end);
    text.trim();
    if (text.wordCount() > 2) {
      if (productName.empty()) {
        productName = text.word(1);
        productName.strip(':');
      }
      productTitle = text.substring(text.wordPosition(2));
      productTitle.trim();
    }
  }
  TextString order = installState().componentOrder;
  if (HtmlItem* list = page.head()->findStartTag(nullptr, TagUl)) {
    HtmlItem* listEnd = list->findMatchingEnd(TagUl);
    for (HtmlItem* i = list->next; i && i != listEnd; i = i->next) {
      if (i->kind() != HtmlItem::StartTag || i->tagNumber() != TagLi) continue;
      HtmlItem* itemEnd = i->findMatchingEnd(TagLi);
      TextString text = collectText(i->next, itemEnd ? itemEnd : listEnd);
      if (text.wordCount() < 1) continue;
      TextString name = text.word(1);
      name.strip(':');
      if (name.empty() || !name.isAlphanumeric() || !hasComponent(name.c_str())) continue;
      order.append(" ");
      order.append(name);
      order.append(" ");
    }
  }
  componentList = TextString::concat(order, componentList);
  if (!order.empty()) installState().componentOrder = order;
  return 0;
}

int LanguageInstall::readUpdatesPage() {
  if (components.empty()) return 1;
  UpdatesTable table;
  int count = 0;
  TextString upPath = joinPath(writableDir, "up.htm");
  for (size_t i = 0; i < components.size(); ++i) {
    ComponentInstall& c = *components[i];
    PageTemplate member;
    if (!c.archive() || c.archive()->readMember("updates/updates.htm", member, false) != ZipArchive::Ok)
      continue;
    if (writeContainedFile(writableDir, "up.htm", member.text(), member.length())) {
      HtmlPage page(upPath.c_str());
      if (page.load(false, false) && parseUpdatesList(table, page, count, int(i)) == 0)
        showWarning(71, c.name.c_str());
    }
    removeFile(upPath.c_str());
  }
  for (const UpdateEntry& e : table.entries) {
    if (e.component < 0 || size_t(e.component) >= components.size()) continue;
    ComponentInstall& c = *components[size_t(e.component)];
    // Names from the page become files here: only ones that stay inside.
    if (!c.archive() || !isContainedName(e.file.c_str())) continue;
    PageTemplate member;
    std::string memberName = "updates/" + e.file;
    if (c.archive()->readMember(memberName.c_str(), member, false) != ZipArchive::Ok) continue;
    if (writeContainedFile(writableDir, e.file.c_str(), member.text(), member.length())) {
      updateFiles.append(e.file.c_str());
      updateFiles.append(" ");
    }
  }
  return 0;
}

// ---- updates list and component order ----

int parseUpdatesList(UpdatesTable& table, HtmlPage& page, int& count, int componentNumber) {
  HtmlItem* list = page.head()->findStartTag(nullptr, TagUl);
  if (!list) return 0;
  HtmlItem* listEnd = list->findMatchingEnd(TagUl);
  int links = 0;
  for (HtmlItem* i = list->next; i && i != listEnd; i = i->next) {
    if (i->kind() != HtmlItem::StartTag || i->tagNumber() != TagA) continue;
    TextString href = i->attribute("href");
    href.strip('"');
    href.strip('\'');
    if (href.empty()) continue;
    ++links;
    HtmlItem* from = i->next;
    for (HtmlItem* j = i->next; j && j != listEnd; j = j->next)
      if (j->kind() == HtmlItem::EndTag && j->tagNumber() == TagA) {
        from = j->next;
        break;
      }
    TextString dateText;
    for (HtmlItem* j = from; j && j != listEnd && !isAnyTag(j); j = j->next) {
      if (j->isText()) dateText.append(j->rawText());
      else if (j->isBlank()) dateText.append(" ");
    }
    double value = parseUpdateDate(dateText.c_str());
    size_t n = table.entries.size();
    bool known = false;
    if (n >= 1 && n < UpdatesTable::kCapacity) {
      for (UpdateEntry& e : table.entries) {
        if (e.file != href.c_str()) continue;
        known = true;
        if (value > e.date) {
          e.date = value;
          e.component = componentNumber;
        }
        break;
      }
    }
    if (!known && n < UpdatesTable::kCapacity) {
      table.entries.push_back({value, componentNumber, href.c_str()});
      ++count;
    }
  }
  return links;
}

namespace {

// Up to three numbers of a date or time word whose separators were blanked;
// digits beyond nine are dropped so a value never overflows.
int readNumbers(const std::string& text, long* values, int most) {
  int found = 0;
  size_t i = 0;
  while (found < most) {
    while (i < text.size() && !std::isdigit((unsigned char)text[i])) ++i;
    if (i >= text.size()) break;
    long v = 0;
    for (int digits = 0; i < text.size() && std::isdigit((unsigned char)text[i]); ++i, ++digits)
      if (digits < 9) v = v * 10 + (text[i] - '0');
    values[found++] = v;
  }
  return found;
}

}  // namespace

double parseUpdateDate(const char* text, int, int) {
  TextString t(text ? text : "");
  t.toLower();
  t.trim();
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  bool afternoon = false;
  long hour = 0, minute = 0, second = 0;
  for (long w = 1, n = t.wordCount(); w <= n; ++w) {
    std::string word = t.word(w).c_str();
    if (word.find('/') != std::string::npos) {
      for (char& c : word)
        if (c == '/') c = ' ';
      long v[3] = {0, 0, 0};
      readNumbers(word, v, 3);
      long year = v[0] < 98 ? 2000 + v[0] : (v[0] < 100 ? 1900 + v[0] : v[0]);
      if (v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > 31) return 0;
      tm.tm_year = int(year - 1900);
      tm.tm_mon = int(v[1] - 1);
      tm.tm_mday = int(v[2]);
    } else if (word.find(':') != std::string::npos) {
      if (word.find('p') != std::string::npos) afternoon = true;
      for (char& c : word)
        if (c == ':') c = ' ';
      long v[3] = {0, 0, 0};
      readNumbers(word, v, 3);
      hour = v[0] <= 24 ? v[0] : 0;
      minute = v[1] <= 59 ? v[1] : 0;
      second = v[2] <= 59 ? v[2] : 0;
    } else if (word.find('p') != std::string::npos) {
      afternoon = true;
    }
  }
  if (hour == 12 && !afternoon) hour = 0;
  else if (hour < 12 && afternoon) hour += 12;
  hour %= 24;
  tm.tm_hour = int(hour);
  tm.tm_min = int(minute);
  tm.tm_sec = int(second);
  tm.tm_isdst = -1;
  std::time_t result = std::mktime(&tm);
  return result == std::time_t(-1) ? 0 : double(result);
}

int compareComponentOrder(const void* a, const void* b) {
  const ComponentInstall* ca = *static_cast<const ComponentInstall* const*>(a);
  const ComponentInstall* cb = *static_cast<const ComponentInstall* const*>(b);
  const TextString& order = installState().componentOrder;
  auto position = [&](const ComponentInstall* c) {
    TextString needle(" ");
    needle.append(c->name);
    needle.append(" ");
    return order.find(needle);
  };
  long pa = position(ca), pb = position(cb);
  if (pa && pb) return pa < pb ? -1 : 1;
  if (pa) return -1;
  if (pb) return 1;
  return 0;
}

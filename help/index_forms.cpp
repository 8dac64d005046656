// The search forms of a language and the registration of its components'
// full-text indexes with the search engine's tools.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "messages.h"
#include "page_template.h"
#include "paths.h"
#include "rkqcfg_install.h"
#include "stdio_file.h"

namespace {

struct ToolSet {
  const char* startServer;
  const char* stopServer;
  const char* listIndexes;
  const char* unmapIndex;
  const char* deleteIndex;
  const char* updateIndex;
  const char* mapIndex;
};

constexpr ToolSet kSingleByteTools = {"qjbss start server", "qjbss stop server", "qjbixlst",
                                      "qjbdomap -d ", "qjbixdel ", "qjbmtupd -m ", "qjbdomap "};
constexpr ToolSet kDoubleByteTools = {"qjvss -start dbcshelp", "qjvss -stop dbcshelp", "qjvixlst",
                                      "qjvdomap -d ", "qjvixdel ", "qjvmtupd -m ", "qjvdomap "};

const char* const kSearchForms[] = {"hgssrch.htm", "hgcsrch.htm"};
const char kSelectIndexLine[] = "        <input type=hidden name=SelectIndex value=";

// A real folder (not a link to one).
bool isDirectory(const TextString& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool enterableDirectory(const TextString& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

void deleteItem(HtmlItem* item) {
  item->unlink();
  item->next = item->previous = nullptr;
  delete item;
}

bool moreThanOneWord(const TextString& text) { return text.wordCount() > 1; }

bool readFileBytes(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

}  // namespace

bool isUsableIndexName(const TextString& name) {
  if (name.empty() || name.equals(".") || name.equals("..")) return false;
  for (const char* p = name.c_str(); *p; ++p) {
    unsigned char c = (unsigned char)*p;
    if (c <= ' ' || c == 0x7F || c == '"' || c == '\'' || c == '/' || c == '\\') return false;
  }
  return true;
}

int LanguageInstall::updateSearchForms() {
  for (const char* name : kSearchForms) {
    TextString path = joinPath(writableDir, name);
    if (!fileExists(path.c_str()) && !components.empty() && components[0]->archive()) {
      PageTemplate member;
      if (components[0]->archive()->readMember(name, member, false) == ZipArchive::Ok)
        writeContainedFile(writableDir, name, member.text(), member.length());
    }
    HtmlPage page(path.c_str());
    if (!page.load(false, false)) continue;
    showProgress(37, name);
    HtmlItem* form = page.head()->findStartTag(nullptr, TagForm);
    if (!form) {
      showWarning(30, path.c_str());
      return 1;
    }
    HtmlItem* formEnd = form->findMatchingEnd(TagForm);
    for (HtmlItem* i = form->next; i && i != formEnd;) {
      HtmlItem* next = i->next;
      if (i->kind() == HtmlItem::StartTag && i->tagNumber() == TagInput) {
        TextString field = i->attribute("name");
        field.strip('"');
        field.strip('\'');
        field.toLower();
        if (field.equals("selectindex")) deleteItem(i);
      }
      i = next;
    }
    for (HtmlItem* i = form->next; i && i != formEnd;) {
      HtmlItem* next = i->next;
      if (i->isBlank() && i->previous && i->previous != form && i->previous->isBlank()) deleteItem(i);
      i = next;
    }
    HtmlItem* after = form;
    for (auto& c : components) {
      if (c->indexName.empty()) continue;
      TextString line(kSelectIndexLine);
      line.append(c->indexName);
      line.append(">\n");
      HtmlItem* item = new HtmlTextItem(line.c_str());
      after->insertAfter(item);
      after = item;
    }
    TextString text = page.pageText();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      const char* p = text.c_str();
      size_t left = text.length();
      while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) break;
        p += n;
        left -= size_t(n);
      }
      ::close(fd);
    }
  }
  return failed;
}

void readIndexListing(const std::string& text, const TextString& prefix,
                      const TextString& newPrefix,
                      const std::vector<std::unique_ptr<ComponentInstall>>& components,
                      TextString& registered, std::vector<std::string>& stale) {
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    TextString line(raw.c_str());
    line.trim();
    line.strip('"');
    if (line.wordCount() != 1 || line.length() != 8 || prefix.empty()) continue;
    TextString lower = lowerCopy(line.c_str());
    if (lower.find(prefix) != 1) continue;
    bool claimed = false;
    for (const auto& c : components) {
      if (c->indexName.empty()) continue;
      TextString name = c->indexName;
      if (!newPrefix.empty()) name = TextString::concat(newPrefix, c->indexName.substring(5));
      if (!lower.equals(name)) continue;
      registered.append(lower);
      registered.append(":");
      registered.append(c->name);
      registered.append(" ");
      claimed = true;
      break;
    }
    if (!claimed) stale.push_back(line.c_str());
  }
}

int LanguageInstall::manageIndexes() {
  if (failed) return 1;
  const ToolSet& tools = isDoubleByte() ? kDoubleByteTools : kSingleByteTools;
  const bool server = std::getenv("QJBINSTSRV") != nullptr;
  TextString prefix;
  for (auto& c : components)
    if (!c->indexName.empty()) {
      prefix = c->indexName.resize(4, ' ');
      break;
    }
  TextString newPrefix = context ? context->searchPrefix : TextString();
  newPrefix.toLower();
  if (newPrefix.equals(prefix)) newPrefix = "";
  for (auto& c : components) {
    if (c->indexName.empty()) continue;
    TextString original = c->indexName;
    // A name that would split a command line or leave its folder is as
    // unusable as one with a foreign prefix.
    if (c->indexName.find(prefix) != 1 || !isUsableIndexName(c->indexName)) {
      showWarning(27, c->indexName.c_str(), c->name.c_str(), prefix.c_str());
      c->indexName = "";
    }
    if (original.length() != 8) showWarning(38, original.c_str());
  }

  const bool baseQuoted = moreThanOneWord(baseDirectory);
  const bool writableQuoted = moreThanOneWord(writableDir);
  const bool readonlyQuoted = moreThanOneWord(readonlyDir);
  TextString instance = baseDirectory;
  if (&tools == &kDoubleByteTools) instance.append("/instance/dbcshelp");

  if (server) runToolDetached(tools.startServer);
  TextString registered;
  std::vector<std::string> stale;
  if (server) {
    TempFile listing("rkqixl");
    if (listing.ok()) {
      listing.closeFd();
      runToolToFile(tools.listIndexes, listing.path().c_str());
      std::string text;
      if (readFileBytes(listing.path(), text))
        readIndexListing(text, prefix, newPrefix, components, registered, stale);
    }
  }

  for (auto& c : components) {
    if (c->indexName.empty()) continue;
    TextString roIndex = readonlyDir.empty() ? TextString() : joinPath(readonlyDir, c->indexName.c_str());
    bool inReadonly = !roIndex.empty() && enterableDirectory(roIndex);
    const std::string folder = std::string(c->indexName.c_str()) + "/";
    std::vector<std::string> members =
        c->archive() ? c->archive()->listMembers((folder + "*").c_str()) : std::vector<std::string>();
    if (!inReadonly && members.empty()) continue;
    TextString target = joinPath(writableDir, c->indexName.c_str());
    ::mkdir(target.c_str(), 0777);
    if (!isDirectory(target) || !enterableDirectory(target)) {
      showError(36, target.c_str());
      continue;
    }
    if (inReadonly) {
      showProgress(23, c->indexName.c_str());
      DirectoryList files(roIndex.c_str(), "*.*", 1, 0, false);
      for (const DirectoryEntry& e : files.entries()) {
        std::string bytes;
        bool ok = readFileBytes(joinPath(roIndex, e.name.c_str()).c_str(), bytes) &&
                  writeContainedFile(target, e.name.c_str(), bytes.data(), bytes.size());
        printUnlessQuiet(ok ? "." : "!");
      }
    } else {
      showProgress(25, c->indexName.c_str());
      for (const std::string& member : members) {
        // Only files inside the index's own folder are written.
        if (member == folder) continue;  // the folder's own entry
        std::string inFolder = member.compare(0, folder.size(), folder) == 0 ? member.substr(folder.size()) : "";
        if (!isContainedName(inFolder.c_str())) {
          printUnlessQuiet("!");
          continue;
        }
        PageTemplate data;
        if (c->archive()->readMember(member.c_str(), data, false) != ZipArchive::Ok) continue;
        bool ok = writeContainedFile(target, inFolder.c_str(), data.text(), data.length());
        printUnlessQuiet(ok ? "." : "!");
      }
    }
    printUnlessQuiet("\n");
  }

  if (!newPrefix.empty()) {
    for (auto& c : components) {
      if (c->indexName.empty()) continue;
      TextString oldName = c->indexName;
      TextString newName = TextString::concat(newPrefix, oldName.substring(5));
      newName.strip('"');
      newName.toLower();
      if (!isUsableIndexName(newName)) continue;
      c->indexName = newName;
      TextString oldDir = joinPath(writableDir, oldName.c_str());
      TextString newDir = joinPath(writableDir, newName.c_str());
      std::rename(oldDir.c_str(), newDir.c_str());
      DirectoryList files(newDir.c_str(), "*.*", 1, 0, false);
      for (const DirectoryEntry& e : files.entries())
        rewriteIndexName(oldName.c_str(), newName.c_str(), newDir.c_str(), e.name.c_str(), 0);
    }
  }

  printUnlessQuiet("\n");
  TextString work = joinPath(writableDir, "work");
  ::mkdir(work.c_str(), 0777);
  changeDirectory(baseDirectory.c_str());

  if (!(context && context->multiple)) {
    const bool keepFiles = context && !context->removeIndexFiles;
    for (const std::string& name : stale) {
      TextString index(name.c_str());
      index.toUpper();
      if (!isUsableIndexName(index)) continue;
      TextString dir = joinPath(writableDir, index.c_str());
      if (auto found = platform::findCaseInsensitive(dir.c_str())) dir = found->c_str();
      TextString saved = TextString::concat(dir, ".save");
      runToolDetached(TextString::concat(tools.unmapIndex, index).c_str());
      if (keepFiles) std::rename(dir.c_str(), saved.c_str());
      runToolDetached(TextString::concat(tools.deleteIndex, index).c_str());
      if (keepFiles) std::rename(saved.c_str(), dir.c_str());
    }
  }

  changeDirectory(baseDirectory.c_str());
  if (server) runToolDetached(tools.stopServer);

  const std::string endpoint = helpEndpoint();
  TextString language = context && !context->language.empty() ? context->language : TextString("en_us");
  for (auto& c : components) {
    if (c->indexName.empty() || registered.contains(c->indexName)) continue;
    TextString path = joinPath(writableDir, c->indexName.c_str());
    bool quoted = writableQuoted;
    if (enterableDirectory(path)) {
      showProgress(31, path.c_str());
    } else {
      path = readonlyDir.empty() ? c->indexName : joinPath(readonlyDir, c->indexName.c_str());
      quoted = readonlyQuoted;
      if (!enterableDirectory(path)) {
        showError(28, path.c_str());
        continue;
      }
      showProgress(32, path.c_str());
    }
    changeDirectory(baseDirectory.c_str());
    TextString upper = c->indexName.upperCopy();
    TextString update(tools.updateIndex);
    update.append(quoteIf(instance, baseQuoted));
    update.append(" -i ");
    update.append(quoteIf(path, quoted));
    update.append(" -w ");
    update.append(quoteIf(work, writableQuoted));
    update.append(" -n ");
    update.append(upper);
    runToolDetached(update.c_str());
    TextString map(tools.mapIndex);
    map.append(quoteIf(baseDirectory, baseQuoted));
    map.append(" -c ");
    map.append(upper);
    map.append(" http://");
    map.append(endpoint.c_str());
    map.append("/cgi-bin/rkqwebx.exe/");
    map.append(language);
    map.append("/");
    map.append(productName);
    map.append("/Extract/0/");
    map.append(c->name);
    map.append("/ ");
    map.append(productName);
    map.append(":");
    map.append(c->name);
    runToolDetached(map.c_str());
  }
  if (server) runToolDetached(tools.startServer);
  std::error_code ignored;
  std::filesystem::remove_all(work.c_str(), ignored);
  return 0;
}

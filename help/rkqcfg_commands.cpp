// The configuration tool's commands: install and regen, list, remove, hash,
// renindex, the entry commands and addsamp.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "messages.h"
#include "output_file.h"
#include "rkqcfg_install.h"
#include "stdio_file.h"

namespace {

constexpr int kProductDepth = 1;
// Bounds the recursion of listAt: a first-child link that leads back to an ancestor ends at this
// level instead of using up the stack. Loops among siblings are stopped by walkLimit.
constexpr int kMaxListNesting = 256;

const char* keyOf(const Node& node) { return node.file() ? node.file()->c_str() : ""; }

TextString databasePath() { return joinPath(baseDirectory, "rkqelp.cfg"); }

// The record numbers of a node's children (removed ones skipped), so that
// the children can be changed while they are visited.
std::vector<uint32_t> childRecords(const Node& node) {
  std::vector<uint32_t> out;
  RootNode* root = node.root();
  if (!root) return out;
  // The limit ends the walk when sibling links form a loop. A child that cannot be loaded ends it
  // too, and the records found up to there are returned.
  uint32_t steps = root->walkLimit();
  for (uint32_t n = node.firstChild; n && steps-- > 0;) {
    std::unique_ptr<Node> child = Node::create(n, root);
    if (!child || !child->isLoaded()) break;
    if (child->type != kTypeRemoved) out.push_back(n);
    n = child->nextSibling;
  }
  return out;
}

std::unique_ptr<Node> childWithKey(const Node& node, const char* key) {
  for (uint32_t n : childRecords(node)) {
    std::unique_ptr<Node> child = Node::create(n, node.root());
    if (child && child->file() && *child->file() == key) return child;
  }
  return nullptr;
}

// The low bit of a type marks the nls form: 128 and 129 are products, 192 and 193 components, 208
// and 209 languages. cmdInstall and cmdRemove read that bit with type & 1.
bool isLanguageType(uint32_t type) { return type == 208 || type == 209; }

}  // namespace

const RecordLayout& helpDatabaseLayout() {
  static const RecordLayout layout = RecordLayout::helpDatabase();
  return layout;
}

// Opening can fail in two ways: the result is null when the constructor throws, or it is a
// RootNode whose isOpen() is false.
std::unique_ptr<RootNode> openConfigDatabase(int mode) {
  try {
    return std::make_unique<RootNode>(databasePath().c_str(), &helpDatabaseLayout(), mode);
  } catch (const std::exception&) {
    return nullptr;  // a base directory whose name looks like an archive
  }
}

namespace {

bool databaseNameTaken() {
  struct stat status {};
  // lstat does not follow links, so a symbolic link with an absent target counts as a taken name
  // and MadeDatabase leaves it alone.
  return ::lstat(databasePath().c_str(), &status) == 0;
}

// A database that is there but cannot be read: a name that is no regular file,
// a file that does not open, or one too short to hold the root's header. It is
// no empty database, whatever a look-up in it finds.
bool databaseUnreadable(const RootNode* db) {
  struct stat status {};
  // An absent file is not an unreadable one: ENOENT gives false, and cmdList goes on to message
  // 43. Another stat error, such as a folder that may not be searched, gives true.
  if (::stat(databasePath().c_str(), &status) != 0) return errno != ENOENT;
  return db == nullptr || !db->isOpen() || !S_ISREG(status.st_mode) ||
         uint64_t(status.st_size) < helpDatabaseLayout().firstRecordOffset;
}

// The database a command makes when it opens a name not yet taken is removed
// again when the command ends without keeping it: a command that fails leaves
// no database behind that it did not finish.
class MadeDatabase {
 public:
  // The name is looked up once, here, so the object must exist before the database is opened.
  // Created later it would take the new file for an old one and leave it behind.
  MadeDatabase() : made_(!databaseNameTaken()) {}
  MadeDatabase(const MadeDatabase&) = delete;
  MadeDatabase& operator=(const MadeDatabase&) = delete;
  ~MadeDatabase() {
    if (made_ && !kept_) removeFile(databasePath().c_str());
  }
  void keep() { kept_ = true; }

 private:
  bool made_;
  bool kept_ = false;
};

}  // namespace

// ---- install and regen ----

void pruneProductEntries(Node& product, std::vector<std::unique_ptr<LanguageInstall>>& records) {
  // Drops entries below a product that the records no longer bear out. With nls the children are
  // languages that hold components; otherwise the components hang directly on the product. The
  // first record can stand for the rest because cmdInstall creates its records with one common nls
  // value.
  if (records.empty()) return;
  RootNode* root = product.root();
  if (records[0]->nls) {
    for (uint32_t n : childRecords(product)) {
      std::unique_ptr<Node> language = Node::create(n, root);
      if (!language || !isLanguageType(language->type)) continue;
      LanguageInstall* record = nullptr;
      for (auto& r : records)
        if (r->languageName.equals(keyOf(*language))) record = r.get();
      if (!record) {
        Node::remove(*language, false, false);
        continue;
      }
      for (uint32_t m : childRecords(*language)) {
        std::unique_ptr<Node> component = Node::create(m, root);
        if (component && !record->hasComponent(lowerCopy(keyOf(*component)).c_str()))
          Node::remove(*component, false, false);
      }
    }
    return;
  }
  for (uint32_t n : childRecords(product)) {
    std::unique_ptr<Node> component = Node::create(n, root);
    if (!component || component->type < 192 || component->type > 193) continue;
    TextString name = lowerCopy(keyOf(*component));
    // The samples entry is no archive: install never lists it, so it stays.
    if (name.equals("sampdir")) continue;
    bool kept = false;
    for (auto& r : records) {
      if (r->hasComponent(name.c_str())) {
        kept = true;
        break;
      }
      // The key comes from the database, so it becomes part of a file name only when isPlainName
      // accepts it. The entry itself is removed below in either case.
      if (isPlainName(name.c_str()))
        removeFile(joinPath(r->writableDir, TextString::concat(name, ".toc").c_str()).c_str());
    }
    if (!kept) Node::remove(*component, false, false);
  }
}

namespace {

// Locale folders: subdirectories without an extension.
std::vector<std::string> localeDirectories(const TextString& directory) {
  std::vector<std::string> names;
  if (directory.empty()) return names;
  DirectoryList list(directory.c_str(), "*.", 2, 0, false);
  for (const DirectoryEntry& e : list.entries())
    if (e.kind == 2 && e.name.find('.') == std::string::npos) names.push_back(e.name);
  return names;
}

}  // namespace

// Install and regen share one path: one LanguageInstall is set up per language folder, each builds
// its files, and the database entries are written when at least one succeeded. Install refuses a
// product that is already entered; regen needs the entry and takes from it the folders and the nls
// setting that the command line leaves open.
int cmdInstall(CommandContext& context) {
  const double start = double(std::time(nullptr));
  const bool regen = context.command == CmdRegen;
  if ((!regen && context.writableDir.empty()) ||
      (regen && context.writableDir.empty() && context.product.empty())) {
    showUsage(context, true);
    return 0;
  }
  // Declared before the database, so that the file is closed before it is removed.
  MadeDatabase made;
  std::unique_ptr<RootNode> db = openConfigDatabase(RootNode::Update);
  if (!db || !db->isOpen()) {
    showError(47);
    return 2;
  }
  TextString product = context.product;
  std::unique_ptr<Node> entry;
  if (!product.empty()) entry = db->findByName(product.c_str(), kProductDepth);
  TextString writableDir = context.writableDir, readonlyDir = context.readonlyDir;
  int nls = context.nls;
  if (regen) {
    if (!entry) {
      showError(48);
      db->close();
      return 3;
    }
    // For regen both branches replace the value from context.writableDir: the word after the
    // command comes first, then the folder recorded on the entry.
    if (context.wordCount >= 2 && context.words[1][0] != '/') writableDir = context.words[1].c_str();
    else writableDir = entry->name() ? entry->name()->c_str() : "";
    if (readonlyDir.empty() && entry->extraString(1)) readonlyDir = entry->extraString(1);
    if (nls == 0) nls = int(entry->type & 1);
  } else if (entry) {
    showError(49);
    db->close();
    return 4;
  }
  TextString title;
  // One folder given for both roles counts as having no readonly folder, so it is not searched
  // twice or recorded a second time.
  if (writableDir.equals(readonlyDir)) readonlyDir = "";

  TextString languages;
  if (nls) {
    std::vector<std::string> writableSubs = localeDirectories(writableDir);
    std::vector<std::string> readonlySubs = localeDirectories(readonlyDir);
    if (context.language.empty()) {
      for (const auto* list : {&writableSubs, &readonlySubs})
        for (const std::string& name : *list) {
          TextString lower = lowerCopy(name.c_str());
          // The blanks on both sides make contains compare whole names: with en_us already in the
          // list, en is still added, while a second en_us from the readonly folder is not.
          TextString padded = TextString::concat(TextString::concat(" ", lower), " ");
          if (!languages.contains(padded)) languages.append(padded);
        }
      // Without a locale folder the product is handled as one without languages, and a single
      // record works on the base folders themselves.
      if (writableSubs.empty() && readonlySubs.empty()) nls = 0;
    } else {
      TextString wanted = lowerCopy(context.language.c_str());
      bool found = false;
      for (const auto* list : {&readonlySubs, &writableSubs})
        for (const std::string& name : *list)
          if (lowerCopy(name.c_str()).equals(wanted)) found = true;
      if (!found) {
        showError(15);
        db->close();
        return StatusNoLocaleDirectory;
      }
      languages = wanted;
    }
    languages.trim();
  }

  std::vector<std::unique_ptr<LanguageInstall>> records;
  if (!nls) {
    records.push_back(std::make_unique<LanguageInstall>(writableDir, readonlyDir, product,
                                                        context.language, 0, &context));
  } else {
    // word() is asked from 1 on. The language is added to both base folders, but an absent
    // readonly folder stays empty, since joining would turn it into a bare language name.
    for (long i = 1, n = languages.wordCount(); i <= n; ++i) {
      TextString language = languages.word(i);
      records.push_back(std::make_unique<LanguageInstall>(
          joinPath(writableDir, language.c_str()),
          readonlyDir.empty() ? TextString() : joinPath(readonlyDir, language.c_str()), product,
          language, 1, &context));
    }
  }

  int successes = 0;
  for (auto& record : records) {
    // Nonzero means failure. The first failing step skips the rest for this language, and the
    // remaining languages still get their turn.
    if (record->findComponents() || record->readUpdatesPage() || record->prepareControlFiles())
      continue;
    // Only install gets here with an empty product, because regen has already stopped without an
    // entry. The first record that knows a name sets it for the records that follow, so the
    // duplicate test that could not be made before the loop is made now.
    if (product.empty()) {
      product = record->productName;
      // The name comes from the archive's configuration page: nothing is
      // written under it before it is known to stay in the help folders.
      if (!product.empty() && !isPlainName(product.c_str())) {
        db->close();
        return refuseName(product.c_str());
      }
      if (!product.empty()) {
        entry = db->findByName(product.c_str(), kProductDepth);
        if (entry && !regen) {
          showError(49);
          db->close();
          return 5;
        }
      }
    }
    if (!product.empty()) {
      // The one name chosen for the command replaces what the record read itself, so that the
      // languages end up under the same product.
      record->productName = product;
      if (record->buildNavigation(0) == 0 && record->manageIndexes() == 0 &&
          record->updateSearchForms() == 0)
        ++successes;
    }
    if (title.empty()) title = record->productTitle;
  }
  // A new product has no entry yet at this point. Returning without made.keep() also removes a
  // database file that this run created.
  if (successes == 0) {
    showError(52);
    db->close();
    return 4;
  }
  if (!regen) {
    auto created = std::make_unique<ProductNode>(db.get(), product.c_str(), title.c_str(),
                                                 writableDir.c_str(), nls != 0);
    // Set before addChild, so that the folder is part of the entry when it is linked in. A later
    // regen and readonlyOfLanguage read it back from slot 1.
    if (!readonlyDir.empty()) created->setExtraString(1, readonlyDir.c_str());
    Node::addChild(*db, *created);
    entry = std::move(created);
  }
  for (auto& record : records) record->saveToDatabase(*entry);
  // Comes after the saving, and while records still exist: they are the measure of which entries
  // may stay.
  pruneProductEntries(*entry, records);
  records.clear();
  entry.reset();
  db->close();
  // Placed after the last step that can return early, so each return above lets made remove a
  // database created by this run.
  made.keep();
  TextString elapsed(int(double(std::time(nullptr)) - start));
  if (regen) showProgress(53, elapsed.c_str());
  else showProgress(54, elapsed.c_str());
  return 0;
}

// ---- list ----

namespace {

void listChildren(Node& node, const TextString& language, const TextString& component, int level);

// Prints one entry according to its type and goes down through listChildren, which adds 1 to
// level. Type 0 prints nothing itself. A language or component filter that does not match leaves
// out the entry together with what lies below it.
void listAt(Node* node, const TextString& language, const TextString& component, int level) {
  if (!node || node->type == kTypeRemoved || node->depth == 0 || level > kMaxListNesting) return;
  const char* key = keyOf(*node);
  const char* title = node->storedTitle() ? node->storedTitle()->c_str() : "";
  const char* directory = node->name() ? node->name()->c_str() : nullptr;
  const char* extra0 = node->extraString(0);
  const char* extra1 = node->extraString(1);
  switch (node->type) {
    case 0:
      listChildren(*node, language, component, level);
      break;
    case 128: case 129: {
      bool nls = node->type == 129;
      std::printf("Product: %s (%s)\n", key, title);
      if (directory) {
        std::printf("   Writable directory: %s", directory);
        // With nls each language has its own folder below this one; the literal text $LANG holds
        // the place of the language name.
        if (nls) std::printf("%s$LANG", "\\");
        std::printf("\n");
      } else {
        std::printf("   No writable directory");
        std::printf("\n");
      }
      if (extra1) {
        std::printf("   Readonly directory: %s", extra1);
        if (nls) std::printf("%s$LANG", "\\");
        std::printf("\n");
      }
      if (!nls) {
        if (extra0) std::printf("      Update files: %s\n", extra0);
        else std::printf("      No update files for this product\n");
      }
      listChildren(*node, language, component, level);
      break;
    }
    case 192: case 193: {
      bool nls = node->type == 193;
      // The filter comes before the samples test, so asking for one component also hides the
      // samples folder, unless sampdir is the name asked for.
      if (!component.empty() && !component.equals(key)) break;
      if (nls) std::printf("   ");
      if (std::strcmp(key, "sampdir") == 0) {
        std::printf("   Samples directory: %s\n", directory ? directory : "");
        break;
      }
      std::printf("   Comp: %s (%s)\n", key, title);
      if (nls) std::printf("   ");
      std::printf("        Zip file: %s", directory ? directory : "");
      if (nls) std::printf("\\$LANG");
      std::printf("%s%s.zip\n", "\\", key);
      if (nls) std::printf("   ");
      if (extra0) std::printf("        Index: %s\n", extra0);
      else std::printf("        No index for this component\n");
      break;
    }
    case 208: case 209: {
      if (!language.empty() && !language.equals(key)) break;
      std::string shown = title;
      auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
      while (!shown.empty() && blank(shown.back())) shown.pop_back();
      size_t lead = 0;
      while (lead < shown.size() && blank(shown[lead])) ++lead;
      std::printf("   Language: %s \"%s\"\n", key, shown.c_str() + lead);
      if (directory) std::printf("      Writable path: %s\n", directory);
      if (extra1) std::printf("      Readonly path: %s\n", extra1);
      if (extra0) std::printf("      Update files: %s\n", extra0);
      else std::printf("      No update files for this language\n");
      listChildren(*node, language, component, level);
      break;
    }
    default:
      std::printf("Unknown node type %d\n", int(node->type));
      break;
  }
}

void listChildren(Node& node, const TextString& language, const TextString& component, int level) {
  RootNode* root = node.root();
  if (!root) return;
  uint32_t steps = root->walkLimit();
  uint32_t first = &node == root ? root->firstChild : node.firstChild;
  for (uint32_t n = first; n && steps-- > 0;) {
    std::unique_ptr<Node> child = Node::create(n, root);
    if (!child || !child->isLoaded()) break;
    n = child->nextSibling;
    listAt(child.get(), language, component, level + 1);
  }
}

}  // namespace

void listNode(Node* node, const TextString& language, const TextString& component) {
  listAt(node, language, component, 0);
}

int cmdList(CommandContext& context) {
  std::unique_ptr<RootNode> db = openConfigDatabase(RootNode::Read);
  const bool filtered =
      !context.product.empty() || !context.component.empty() || !context.language.empty();
  // Must come before the test for an empty database, or a file that cannot be read would be
  // reported as one without entries.
  if (databaseUnreadable(db.get())) {
    showError(73);
    if (db) db->close();
    return 8;
  }
  if (!db || !db->isOpen() || db->firstChild == 0) {
    showError(43);
    if (db) db->close();
    // Having no entries is a valid answer to a plain list, but a request for a certain product,
    // language or component has then found nothing and gets 8.
    return filtered ? 8 : 0;
  }
  if (context.product.empty()) {
    // listAt passes over nodes of depth 0, so without this the root and everything below it would
    // not be listed.
    db->depth = 1;
    listNode(db.get(), context.language, context.component);
    db->close();
    std::fflush(stdout);
    return 0;
  }
  std::unique_ptr<Node> entry = db->findByName(context.product.c_str(), kProductDepth);
  if (!entry) {
    showError(19, context.product.c_str());
    db->close();
    return 8;
  }
  // Without nls a product has no language entries to filter: type 128 has a low bit of 0 and is
  // refused here, 129 goes on.
  if (!context.language.empty() && !(entry->type & 1)) {
    showError(18, context.product.c_str());
    db->close();
    return 8;
  }
  listNode(entry.get(), context.language, context.component);
  entry.reset();
  db->close();
  std::fflush(stdout);
  return 0;
}

// ---- remove ----

int cmdRemove(CommandContext& context) {
  TextString product = context.product;
  if (product.empty() && context.wordCount >= 2) product = context.words[1].c_str();
  if (product.empty()) {
    showUsage(context, true);
    return 0;
  }
  if (!isPlainName(product.c_str())) return refuseName(product.c_str());
  std::unique_ptr<RootNode> db = openConfigDatabase(RootNode::UpdateOnly);
  std::unique_ptr<Node> entry = db ? db->findByName(product.c_str(), kProductDepth) : nullptr;
  if (!entry) {
    showError(61, product.c_str());
    if (db) db->close();
    return 0;
  }
  // The files go first, while the entries from which the LanguageInstall objects are built still
  // exist. The product entry is removed after that.
  if (entry->type & 1) {
    for (uint32_t n : childRecords(*entry)) {
      std::unique_ptr<Node> language = Node::create(n, db.get());
      if (!language || !isLanguageType(language->type)) continue;
      LanguageInstall record(*language, &context);
      record.remove(context.removeIndexFiles);
    }
  } else {
    LanguageInstall record(*entry, &context);
    if (!context.language.empty()) record.languageName = context.language;
    record.remove(context.removeIndexFiles);
  }
  Node::remove(*entry, false, false);
  entry.reset();
  db->saveLinks(*db);
  db->close();
  // Opened again so that firstChild tells what the written file holds. If it is 0 this was the
  // last product and the file goes too; if the opening fails, the file is left alone and message
  // 42 is shown.
  db = openConfigDatabase(RootNode::UpdateOnly);
  if (db && db->firstChild == 0) {
    changeDirectory(baseDirectory.c_str());
    removeFile(databasePath().c_str());
    showProgress(41);
  } else {
    showProgress(42, product.c_str());
  }
  if (db) db->close();
  return 0;
}

// ---- hash and renindex ----

int cmdHash(CommandContext& context) {
  if (context.wordCount < 2 && context.product.empty()) {
    showUsage(context, false);
    return 0;
  }
  const char* name = context.wordCount >= 2 ? context.words[1].c_str() : context.product.c_str();
  // The hash is printed whole and is also the command's result, of which the exit status keeps the
  // low byte: 1000 would arrive as 232.
  int value = nameHash(name);
  TextString shown(value);
  showError(45, shown.c_str());
  return value;
}

// Replaces a name inside a binary file in place, so the file keeps its size. Each block is split
// into runs of non-zero bytes and a match has to lie within one run. Unless keepCase is set, both
// names are turned to upper case and only upper-case occurrences are found.
void rewriteIndexName(const char* oldName, const char* newName, const char* directory,
                      const char* file, int keepCase) {
  TextString oldText(oldName ? oldName : ""), newText(newName ? newName : "");
  if (!keepCase) {
    oldText.toUpper();
    newText.toUpper();
  }
  TextString path = joinPath(directory ? directory : "", file ? file : "");
  showProgress(22, path.c_str());
  // An empty name would match at each position, and the whole file would be overwritten.
  if (oldText.empty()) return;
  // Only a regular file is rewritten: a pipe would be waited on and a device
  // read without end.
  if (!platform::regularOrAbsent(path.c_str())) return;
  FILE* f = std::fopen(path.c_str(), "rb+");
  if (!f) return;
  // A hit overwrites eight bytes however long the old name is: the new name ABC is written with
  // five NULs behind it, and one of ten letters is cut after the eighth.
  constexpr size_t kBlock = 4096, kNameWidth = 8;
  char block[kBlock + 1];
  const size_t oldLength = oldText.length();
  for (;;) {
    size_t got = std::fread(block, 1, kBlock, f);
    if (got == 0) break;
    // The spare byte at the end of block holds this NUL, which keeps strlen from running past the
    // bytes read.
    block[got] = 0;
    long lastMatch = -1;
    size_t at = 0;
    while (at < got && block[at] == 0) ++at;
    while (at < got) {
      size_t runLength = std::strlen(block + at);
      if (runLength == 0 || at + runLength > got) break;
      const size_t runEnd = at + runLength;
      size_t from = at;
      while (from + oldLength <= runEnd) {
        const char* hit = static_cast<const char*>(
            memmem(block + from, runEnd - from, oldText.c_str(), oldLength));
        if (!hit) break;
        size_t offset = size_t(hit - block);
        // The new name fills the old one's eight bytes (NUL-padded), never
        // past the bytes read.
        for (size_t k = 0; k < kNameWidth && offset + k < got; ++k)
          block[offset + k] = k < newText.length() ? newText.c_str()[k] : 0;
        printUnlessQuiet(".");
        lastMatch = long(offset);
        // Goes on behind the bytes just written, so that a new name containing the old one, such
        // as ABC for AB, is not matched again.
        from = offset + kNameWidth;
      }
      at = runEnd;
      while (at < got && block[at] == 0) ++at;
    }
    if (lastMatch < 0) continue;
    // The whole block is written back over the place it was read from. C requires a positioning
    // call between reading and writing on one stream, so the seek after the write is needed for
    // the next fread even when back is 0.
    std::fseek(f, -long(got), SEEK_CUR);
    std::fwrite(block, 1, got, f);
    // Sets how much of the block's end is read again with the following bytes, without touching
    // the last name written. With 4096 bytes read and the last match at 4084, tail is 12 and back
    // 4, so reading resumes at 4092, right behind the name. A match at 4000 gives back 8 and
    // resumes at 4088. A match at 4092 would give -4, which becomes 0.
    long tail = long(got) - lastMatch;
    long back = tail <= 16 ? tail - long(kNameWidth) : long(kNameWidth);
    if (back < 0) back = 0;
    std::fseek(f, -back, SEEK_CUR);
  }
  std::fclose(f);
}

int cmdRenameIndexes(CommandContext& context) {
  if (context.wordCount < 4) {
    showUsage(context, true);
    return 9;
  }
  const std::string& oldName = context.words[1];
  const std::string& newName = context.words[2];
  const std::string& path = context.words[3];
  // The new name may become the index folder's name.
  if (!isPlainName(newName.c_str())) return refuseName(newName.c_str());
  DirectoryList entries(path.c_str(), "*.*", 3, 0, false);
  if (entries.entryCount() == 0) {
    showWarning(20, path.c_str());
    return 20;
  }
  for (const DirectoryEntry& e : entries.entries())
    rewriteIndexName(oldName.c_str(), newName.c_str(), path.c_str(), e.name.c_str(), 0);
  size_t cut = path.rfind('\\');
  if (cut == std::string::npos) cut = path.rfind('/');
  std::string last = cut == std::string::npos ? path : path.substr(cut + 1);
  // The folder is renamed as well when its own name is the old one: data/abc with abc and xyz
  // becomes data/xyz. This has to follow the rewriting of the files, which are reached through the
  // old path.
  if (lowerCopy(last.c_str()).equals(oldName.c_str())) {
    std::string parent = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    std::string from = path, to = parent + newName;
    for (std::string* p : {&from, &to})
      for (char& c : *p)
        if (c == '\\') c = '/';
    std::rename(from.c_str(), to.c_str());
  }
  return 0;
}

// ---- product and language entries ----

int cmdAddProduct(CommandContext& context) {
  if (context.product.empty()) {
    showUsage(context, true);
    return 8;
  }
  const bool nls = !context.noNls;
  std::unique_ptr<RootNode> db = openConfigDatabase(RootNode::Update);
  if (!db || !db->isOpen()) {
    showError(47);
    return 8;
  }
  // An entry that already exists is reported but ends with 0, as in cmdAddLanguage and
  // cmdAddComponent.
  if (db->findByName(context.product.c_str(), kProductDepth)) {
    showError(49);
    db->close();
    return 0;
  }
  // This title is a provisional one. cmdAddComponent recognises exactly this wording and replaces
  // it with the title from the first component's page, so the two places must stay alike.
  TextString title = TextString::concat("Product ", context.product);
  ProductNode entry(db.get(), context.product.c_str(), title.c_str(), nullptr, nls);
  int added = Node::addChild(*db, entry);
  db->close();
  if (!added) {
    showError(73);
    return 8;
  }
  showProgress(56, context.product.c_str());
  return 0;
}

namespace {

// The member order matters: members are destroyed in reverse, so product goes before the db it was
// read from.
struct ProductEntry {
  std::unique_ptr<RootNode> db;
  std::unique_ptr<Node> product;
};

// Opens the database for update and finds the product entry; on failure the
// message is shown and the exit status returned.
int findProductEntry(CommandContext& context, ProductEntry& out) {
  MadeDatabase made;  // a database made here holds no product: it goes again
  out.db = openConfigDatabase(RootNode::Update);
  if (!out.db || !out.db->isOpen()) {
    showError(47);
    out.db.reset();
    return 8;
  }
  out.product = out.db->findByName(context.product.c_str(), kProductDepth);
  if (!out.product) {
    showError(61, context.product.c_str());
    out.db->close();
    // out belongs to the caller and outlives made, so the database is released here; the file must
    // be closed before made removes it.
    out.db.reset();
    return 8;
  }
  made.keep();
  return 0;
}

}  // namespace

int cmdAddLanguage(CommandContext& context) {
  if (context.product.empty() || context.language.empty() || context.writableDir.empty()) {
    showUsage(context, true);
    return 8;
  }
  ProductEntry entryOfProduct;
  if (int status = findProductEntry(context, entryOfProduct)) return status;
  std::unique_ptr<RootNode>& db = entryOfProduct.db;
  std::unique_ptr<Node>& product = entryOfProduct.product;
  if (childWithKey(*product, context.language.c_str())) {
    showError(50, context.product.c_str(), context.language.c_str());
    db->close();
    return 0;
  }
  TextString title = TextString::concat(TextString::concat(context.product, " "), context.language);
  LanguageNode entry(db.get(), context.language.c_str(), title.c_str(), context.writableDir.c_str(),
                     context.readonlyDir.empty() ? nullptr : context.readonlyDir.c_str());
  Node::addChild(*product, entry);
  db->close();
  showProgress(57, context.product.c_str(), context.language.c_str());
  return 0;
}

int cmdRemoveProduct(CommandContext& context) {
  if (context.product.empty()) {
    showUsage(context, true);
    return 0;
  }
  std::unique_ptr<RootNode> db = openConfigDatabase(RootNode::UpdateOnly);
  std::unique_ptr<Node> product = db ? db->findByName(context.product.c_str(), kProductDepth) : nullptr;
  if (!product) {
    showError(61, context.product.c_str());
    if (db) db->close();
    return 0;
  }
  // Only a product without children can be removed here, and the first child's key is shown as the
  // reason. cmdRemove is the command that takes languages and files along.
  if (product->firstChild) {
    std::unique_ptr<Node> child = product->firstChildNode();
    showError(70, context.product.c_str(), child ? keyOf(*child) : "");
    db->close();
    return 8;
  }
  // The links are read before the removal takes the entry out of the chain. With no neighbour on
  // either side it was the last product, and the database file is deleted after it is closed.
  const bool only = product->prevSibling == 0 && product->nextSibling == 0;
  Node::remove(*product, false, false);
  db->close();
  if (only) {
    removeFile(databasePath().c_str());
    showProgress(41);
  } else {
    showProgress(42, context.product.c_str());
  }
  return 0;
}

int cmdRemoveLanguage(CommandContext& context) {
  if (context.product.empty() || context.language.empty() || !context.component.empty())
    showUsage(context, false);
  ProductEntry entryOfProduct;
  if (int status = findProductEntry(context, entryOfProduct)) return status;
  std::unique_ptr<RootNode>& db = entryOfProduct.db;
  std::unique_ptr<Node>& product = entryOfProduct.product;
  std::unique_ptr<Node> language = childWithKey(*product, context.language.c_str());
  if (!language) {
    showError(62, context.language.c_str());
    db->close();
    return 0;
  }
  if (language->firstChild) {
    std::unique_ptr<Node> child = language->firstChildNode();
    showError(69, context.language.c_str(), child ? keyOf(*child) : "");
    db->close();
    return 8;
  }
  // The path is copied out now because the entry that holds it is removed next, while the .toc
  // file is deleted only after the database is closed.
  TextString writable = language->name() ? language->name()->c_str() : "";
  Node::remove(*language, false, false);
  db->close();
  TextString toc = TextString::concat(context.product, ".toc");
  // Without a recorded path there is no folder to clean: never the current one.
  if (!writable.empty() && isPlainName(toc.c_str()))
    removeFile(joinPath(writable, toc.c_str()).c_str());
  showProgress(58, context.product.c_str(), context.language.c_str());
  return 0;
}

// ---- component entries ----

namespace {

// As a member of the derived type language is destroyed before product and db, which keeps the
// order that ProductEntry needs.
struct LanguageEntry : ProductEntry {
  std::unique_ptr<Node> language;
};

// Opens the database and finds the product and language entries; on failure
// the message is shown and the exit status returned.
int findLanguageEntry(CommandContext& context, LanguageEntry& out) {
  if (int status = findProductEntry(context, out)) return status;
  out.language = childWithKey(*out.product, context.language.c_str());
  if (!out.language) {
    showError(62, context.language.c_str());
    out.db->close();
    return 8;
  }
  return 0;
}

TextString languageDirectory(const char* base, const TextString& language) {
  // An empty base must stay empty: joined with the language it would become a relative name below
  // the current folder.
  if (!base || !*base) return TextString();
  return joinPath(base, language.c_str());
}

// The language's writable and readonly folders. addlang records them on the
// language entry; install records them on the product and names its language
// entries only, so there the product's folders hold the language's.
TextString writableOfLanguage(const LanguageEntry& e, const TextString& language) {
  for (const Node* owner : {e.language.get(), e.product.get()})
    if (owner->name() && !owner->name()->empty()) return languageDirectory(owner->name()->c_str(), language);
  return TextString();
}

TextString readonlyOfLanguage(const LanguageEntry& e, const TextString& language) {
  for (const Node* owner : {e.language.get(), e.product.get()}) {
    const char* path = owner->extraString(1);
    if (path && *path) return languageDirectory(path, language);
  }
  return TextString();
}

}  // namespace

// Opens the archive, brings navigation and search forms up to date and adds the component's entry
// last, so that a failure on the way leaves no entry for it. The first component of a language
// also supplies the titles of the language and, in some cases, of the product.
int cmdAddComponent(CommandContext& context) {
  if (context.product.empty() || context.language.empty() || context.component.empty()) {
    showUsage(context, false);
    return 8;
  }
  LanguageEntry e;
  if (int status = findLanguageEntry(context, e)) return status;
  RootNode* root = e.db.get();
  // The loop looks for a duplicate and also gathers the archives already entered: keys a and b
  // give count 2 and the list "a.zip b.zip ". The new archive is appended later, and a count of 0
  // marks the language's first component.
  int count = 0;
  TextString list;
  for (uint32_t n : childRecords(*e.language)) {
    std::unique_ptr<Node> child = Node::create(n, root);
    if (!child) continue;
    if (context.component.equals(keyOf(*child))) {
      showError(51, context.product.c_str(), context.language.c_str(), context.component.c_str());
      root->close();
      return 0;
    }
    ++count;
    list.append(keyOf(*child));
    list.append(".zip ");
  }
  TextString writable = context.writableDir.empty() ? writableOfLanguage(e, context.language)
                                                    : joinPath(context.writableDir, context.language.c_str());
  TextString readonly = context.readonlyDir.empty() ? readonlyOfLanguage(e, context.language)
                                                    : joinPath(context.readonlyDir, context.language.c_str());
  const int nls = int(e.language->type & 1);
  TextString zipName = TextString::concat(context.component, ".zip");
  ComponentInstall component;
  // Up to here nothing but reading has been done for the component, so an archive that cannot be
  // opened ends the command without a changed entry.
  if (!component.open(zipName.c_str(), writable, readonly, nls, &context)) {
    showError(63, zipName.c_str());
    root->close();
    return 8;
  }
  LanguageInstall record(*e.language, &context);
  record.writableDir = writable;
  record.readonlyDir = readonly;
  if (count == 0) {
    // With an error_code the call does not throw. Its result is not looked at; the extraction that
    // follows decides whether the command goes on.
    std::error_code ignored;
    std::filesystem::create_directories(writable.c_str(), ignored);
    if (!component.extractControlFile("helpcfg.htm")) {
      showError(64, context.component.c_str());
      root->close();
      return 8;
    }
    if (record.readHelpConfigPage()) {
      showError(65, context.component.c_str());
      root->close();
      return 8;
    }
    e.language->setTitle(record.productTitle.c_str());
    e.language->stringsChangedFlag = 1;
    root->saveNode(*e.language);
    TextString madeTitle = TextString::concat("Product ", context.product);
    // Only the provisional title from cmdAddProduct is replaced. A product that already carries
    // another title keeps it.
    if (e.product->storedTitle() && *e.product->storedTitle() == madeTitle.c_str()) {
      e.product->load(true);
      e.product->setTitle(record.productTitle.c_str());
      if (auto* p = dynamic_cast<ProductNode*>(e.product.get())) p->productStringsChanged = 1;
      root->saveNode(*e.product);
    }
  }
  TextString productToc = joinPath(writable, TextString::concat(context.product, ".toc").c_str());
  importNavigation(component, count, productToc, 0);
  list.append(" ");
  list.append(zipName);
  record.componentList = list;
  bool failed = record.findComponents() != 0 || record.readUpdatesPage() != 0;
  e.language->load(true);
  // The older components' index names come from their entries. The new component has no entry yet,
  // so its index is taken from the opened archive in the next step.
  record.loadIndexNames(*e.language);
  record.setComponentIndex(component);
  if (!failed) failed = record.updateSearchForms() != 0;
  if (failed) {
    showError(66, context.component.c_str());
    root->close();
    return 8;
  }
  ComponentNode entry(root, component.name.c_str(), component.title.c_str(),
                      component.directory.c_str(), nls != 0);
  if (!component.indexName.empty()) entry.setExtraString(0, component.indexName.c_str());
  // Loaded again so that the new child is linked to the entry as it now stands and not to the copy
  // read at the start.
  e.language->load(true);
  Node::addChild(*e.language, entry);
  root->close();
  showProgress(59, context.product.c_str(), context.language.c_str(), context.component.c_str());
  return 0;
}

// Deletes the component's files and entry, then builds navigation and search forms from the
// components that remain. The folders and the list of update files are read first, while the
// entries are unchanged.
int cmdRemoveComponent(CommandContext& context) {
  if (context.product.empty() || context.language.empty() || context.component.empty())
    showUsage(context, false);
  LanguageEntry e;
  if (int status = findLanguageEntry(context, e)) return status;
  RootNode* root = e.db.get();
  std::unique_ptr<Node> componentEntry;
  TextString list;
  for (uint32_t n : childRecords(*e.language)) {
    std::unique_ptr<Node> child = Node::create(n, root);
    if (!child) continue;
    // The match is set aside and kept out of list, which thereby names the archives that the
    // rebuilding below works on.
    if (!componentEntry && context.component.equals(keyOf(*child))) {
      componentEntry = std::move(child);
      continue;
    }
    list.append(keyOf(*child));
    list.append(".zip ");
  }
  if (!componentEntry) {
    showError(67, context.component.c_str(), context.language.c_str(), context.product.c_str());
    root->close();
    return 0;
  }
  TextString writable = writableOfLanguage(e, context.language);
  TextString readonly = readonlyOfLanguage(e, context.language);
  // Without a folder nothing is deleted: names alone would reach the current one.
  for (const TextString& name : {TextString::concat(context.component, ".toc"),
                                 TextString::concat(context.product, ".toc")})
    if (!writable.empty() && isPlainName(name.c_str())) removeFile(joinPath(writable, name.c_str()).c_str());
  // The stored names are separated by blanks. A name that isContainedName does not accept is
  // passed over and its file stays.
  if (const char* updates = writable.empty() ? nullptr : e.language->extraString(0)) {
    TextString words(updates);
    for (long i = 1, n = words.wordCount(); i <= n; ++i) {
      TextString word = words.word(i);
      if (isContainedName(word.c_str())) removeFile(joinPath(writable, word.c_str()).c_str());
    }
  }
  Node::remove(*componentEntry, false, false);
  // The removal may have changed which child comes first. Without loading the entry again,
  // childRecords would start from the old link.
  e.language->load(true);
  // With no component left there is nothing to build from, so the command ends here as done.
  if (childRecords(*e.language).empty()) {
    root->close();
    showError(60, context.product.c_str(), context.language.c_str(), context.component.c_str());
    return 0;
  }
  LanguageInstall record(*e.language, &context);
  record.writableDir = writable;
  record.readonlyDir = readonly;
  record.componentList = list;
  bool failed = record.findComponents() != 0;
  if (!failed) {
    record.loadIndexNames(*e.language);
    failed = record.readUpdatesPage() != 0 || record.buildNavigation(1) != 0 ||
             record.updateSearchForms() != 0;
  }
  root->close();
  if (failed) {
    // The component's entry is already gone at this point: the message reports that the rebuilding
    // failed, not that the component is still there.
    showError(68, context.component.c_str());
    return 8;
  }
  showError(60, context.product.c_str(), context.language.c_str(), context.component.c_str());
  return 0;
}

// ---- samples directory ----

int cmdAddSamples(CommandContext& context) {
  if (context.product.empty()) {
    showUsage(context, false);
    return 8;
  }
  ProductEntry entryOfProduct;
  if (int status = findProductEntry(context, entryOfProduct)) return status;
  std::unique_ptr<RootNode>& db = entryOfProduct.db;
  std::unique_ptr<Node>& product = entryOfProduct.product;
  // A product keeps one samples entry: a second call changes its folder in place instead of adding
  // another child.
  if (std::unique_ptr<Node> samples = childWithKey(*product, "sampdir")) {
    samples->setName(context.readonlyDir.c_str());
    samples->stringsChangedFlag = 1;
    db->writeRecord(*samples, 1);
  } else {
    // The samples entry is a component node known by its key sampdir: listAt prints it in its own
    // form and pruneProductEntries keeps it. In an nls product it stands among the languages,
    // where isLanguageType makes the loops pass over it.
    ComponentNode entry(db.get(), "sampdir", "Samples Directory", context.readonlyDir.c_str(), false);
    Node::addChild(*product, entry);
  }
  db->close();
  showProgress(74, context.product.c_str(), context.readonlyDir.c_str());
  return 0;
}

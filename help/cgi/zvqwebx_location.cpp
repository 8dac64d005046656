// From the names of a request to places on disk: the help database look-up,
// the archive paths and the navigation files.
#include <cstring>

#include "paths.h"
#include "zvqwebx.h"

namespace {

// Turns the product, language and component names of a request into directories, archive paths and
// opened navigation files. resolveConfiguration walks the help database and fills a
// RequestLocation, and resolvePaths then builds the zip paths from the one in the request globals.
// resolveConfiguration also leaves the record number of the language or product entry there, and
// findComponentEntry needs it later.
const RecordLayout& helpDatabaseLayout() {
  static const RecordLayout layout = RecordLayout::helpDatabase();
  return layout;
}

// Static like the layout above, because each RootNode is given the address of the layout, not a
// copy made here.
const RecordLayout& navigationLayout() {
  static const RecordLayout layout = RecordLayout::navigationFile();
  return layout;
}

OptText text(const std::optional<std::string>& value) { return value; }

// The first entry of a sibling chain whose key equals `name` exactly.
std::unique_ptr<Node> findSibling(RootNode& db, uint32_t first, const std::string& name) {
  // The budget bounds the walk, so a damaged chain that loops back on itself still ends. An
  // unreadable record also ends the search, as not found.
  uint32_t budget = db.walkLimit();
  for (uint32_t n = first; n && budget-- > 0;) {
    std::unique_ptr<Node> node = Node::create(n, &db);
    if (!node || !node->isLoaded()) return nullptr;
    if (node->file() && *node->file() == name) return node;
    n = node->nextSibling;
  }
  return nullptr;
}

}  // namespace

// When no match is found on disk, the path comes back with its separators converted, so a missing
// file shows up only when the caller tries to open it.
std::string localFilePath(const std::string& path) {
  return platform::findCaseInsensitive(path).value_or(platform::toSlashes(path));
}

// The pointer is never null, even when the database could not be opened; isOpen tells the
// difference.
std::unique_ptr<RootNode> openHelpConfig(int mode) {
  return std::make_unique<RootNode>(localFilePath("zvqelp.cfg").c_str(), &helpDatabaseLayout(), mode);
}

std::unique_ptr<Node> openProductEntry(RootNode& database, const char* name, int) {
  if (!name || !*name || !database.isOpen()) return nullptr;
  std::unique_ptr<Node> entry = database.findByName(name, -1);
  // Masking the lowest bit accepts types 128 and 129. That bit marks a language-dependent product,
  // as resolveConfiguration reads it.
  if (!entry || (entry->type & ~1u) != 128) return nullptr;
  return std::make_unique<ProductNode>(&database, entry->recordNumber);
}

void resolveConfiguration(RequestLocation& loc) {
  NavRequest& r = navRequest();
  // Without a product name the location is left just as it came in.
  if (!loc.product || loc.product->empty()) return;
  std::unique_ptr<RootNode> db = openHelpConfig(RootNode::Read);
  std::unique_ptr<Node> product = openProductEntry(*db, loc.product->c_str(), 0);
  if (!product) {
    loc.firstComponentDirectory.reset();
    loc.samplesDirectory.reset();
    loc.componentDirectory.reset();
    loc.productDirectory.reset();
    loc.firstComponent.reset();
    db->close();
    return;
  }
  std::unique_ptr<Node> first;
  // An odd type such as 129 has language entries between the product and its components; with 128
  // the components hang directly below the product. The request's language must therefore be set
  // before this call.
  if (product->type & 1) {
    std::unique_ptr<Node> language = findSibling(*db, product->firstChild, r.language);
    if (language) {
      r.languageEntryRecord = language->recordNumber;
      first = language->firstChildNode();
      if (loc.wantProductDirectory) {
        OptText dir = text(language->name());
        // The directory comes from the language entry, else the product, else the first component,
        // and the language is appended: "help" and "en" give "help\en".
        if (!dir || dir->empty()) dir = text(product->name());
        if ((!dir || dir->empty()) && first) dir = text(first->name());
        loc.productDirectory = dir.value_or("") + "\\" + r.language;
      }
      if (loc.wantProductDirectory2) {
        const char* extra = language->extraString(1);
        if (extra) loc.productDirectory2 = std::string(extra) + "\\" + r.language;
        else loc.productDirectory2.reset();
      }
    } else {
      loc.languageMissing = true;
    }
  } else {
    r.languageEntryRecord = product->recordNumber;
    first = product->firstChildNode();
    if (loc.wantProductDirectory) loc.productDirectory = text(product->name());
    if (loc.wantProductDirectory2) {
      const char* extra = product->extraString(1);
      if (extra) loc.productDirectory2 = std::string(extra);
      else loc.productDirectory2.reset();
    }
  }
  // The samples entry is a direct child of the product in both layouts, next to the languages or
  // the components.
  if (std::unique_ptr<Node> samples = findSibling(*db, product->firstChild, "sampdir"))
    loc.samplesDirectory = text(samples->name());
  std::unique_ptr<Node> component;
  if (first && first->isLoaded()) {
    if (loc.wantFirstComponent) loc.firstComponent = text(first->file());
    if (loc.wantFirstComponentDirectory) loc.firstComponentDirectory = text(first->name());
    loc.firstComponentIsLanguageDependent = first->type & 1;
    // "main" or no component stands for the first one, whose real name then replaces it. Any other
    // name is searched along the siblings, starting with the first component.
    if (loc.component && *loc.component != "main") {
      component = findSibling(*db, first->recordNumber, *loc.component);
    } else {
      loc.component = text(first->file());
      component = Node::create(first->recordNumber, db.get());
    }
  }
  if (component && component->isLoaded()) {
    if (loc.wantComponentDirectory) loc.componentDirectory = text(component->name());
    loc.componentIsLanguageDependent = component->type & 1;
  } else {
    // Without a directory resolvePaths builds no component archive, and this is what sends
    // cmdExtract to its "main" fallback.
    loc.componentDirectory.reset();
  }
  loc.productIsLanguageDependent = product->type & 1;
  db->close();
}

// Asks for the product, component and first component directories only, so firstComponent keeps
// the name "main" and productDirectory2 stays unset. The flag is just a starting value, replaced
// once the database entries are found.
RequestLocation newLocation(const char* product, const char* component, bool languageFlag) {
  RequestLocation loc;
  if (product) loc.product = std::string(product);
  loc.component = std::string(component ? component : "main");
  loc.firstComponent = std::string("main");
  loc.productIsLanguageDependent = loc.firstComponentIsLanguageDependent =
      loc.componentIsLanguageDependent = languageFlag;
  loc.wantProductDirectory = loc.wantComponentDirectory = loc.wantFirstComponentDirectory = true;
  resolveConfiguration(loc);
  return loc;
}

// With language "en", name "comp" and directory "/help" give "/help/en/comp.zip" when the flag is
// set, and "/help/comp.zip" when it is not.
std::string zipPathFor(const char* name, const char* directory, bool languageFlag) {
  std::string path = directory ? directory : "";
  if (languageFlag) path += "/" + navRequest().language;
  path += "/";
  path += name ? name : "";
  path += ".zip";
  return path;
}

// A path whose name or directory is unknown keeps its earlier value, so a caller that changes the
// location must clear both archives first.
OptText resolvePaths() {
  NavRequest& r = navRequest();
  const RequestLocation& loc = r.location;
  if (loc.component && loc.componentDirectory)
    r.componentArchive = zipPathFor(loc.component->c_str(), loc.componentDirectory->c_str(),
                                    loc.componentIsLanguageDependent);
  if (loc.firstComponent && loc.firstComponentDirectory)
    r.firstComponentArchive =
        zipPathFor(loc.firstComponent->c_str(), loc.firstComponentDirectory->c_str(),
                   loc.firstComponentIsLanguageDependent);
  return r.firstComponentArchive;
}

// A null name means the product's own contents file. A file that does not open gives null, so
// callers need to test only the pointer.
std::unique_ptr<RootNode> openComponentToc(const char* name) {
  NavRequest& r = navRequest();
  const RequestLocation& loc = r.location;
  if (!loc.productDirectory) return nullptr;
  std::string n = name ? name : loc.product.value_or("");
  // Component names come from the help database, the product's from the
  // request: neither may leave the product directory.
  if (!confinedName(n) || n.find_first_of("/\\") != std::string::npos) return nullptr;
  std::string path = localFilePath(*loc.productDirectory + "/" + n + ".toc");
  auto toc = std::make_unique<RootNode>(path.c_str(), &navigationLayout(), RootNode::Read);
  if (!toc->isOpen()) return nullptr;
  return toc;
}

bool findComponentEntry(const Node& entry, uint32_t* componentRecord, uint32_t* entryRecord) {
  NavRequest& r = navRequest();
  *componentRecord = *entryRecord = 0;
  // The language entry record is 0 until resolveConfiguration has found the product. Both outputs
  // are already 0 at this point and stay so on each failure.
  if (!entry.file() || !r.languageEntryRecord) return false;
  std::unique_ptr<RootNode> db = openHelpConfig(RootNode::Read);
  if (!db->isOpen()) return false;
  std::unique_ptr<Node> holder = Node::create(r.languageEntryRecord, db.get());
  if (!holder || !holder->isLoaded()) return false;
  // Positions count from 1 along the sibling chain, so a componentNumber of 3 selects the third
  // child and 0 matches none.
  uint32_t position = 1, budget = db->walkLimit();
  std::unique_ptr<Node> component;
  for (uint32_t n = holder->firstChild; n && budget-- > 0; ++position) {
    std::unique_ptr<Node> c = Node::create(n, db.get());
    if (!c || !c->isLoaded()) break;
    if (position == entry.componentNumber) {
      component = std::move(c);
      break;
    }
    n = c->nextSibling;
  }
  if (!component || !component->file()) return false;
  std::unique_ptr<RootNode> toc = openComponentToc(component->file()->c_str());
  if (!toc) return false;
  // The entry is looked up by file name in the component's own contents file. The two results thus
  // belong to different files: the component's record to the help database, the entry's to that
  // contents file.
  std::unique_ptr<Node> found = toc->findByName(entry.file()->c_str(), -1);
  if (!found) return false;
  *componentRecord = component->recordNumber;
  *entryRecord = found->recordNumber;
  return true;
}

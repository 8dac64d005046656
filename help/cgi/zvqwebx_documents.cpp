// The document commands of the navigation CGI: Extract, Synch, View, the
// archive check and the paths command.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "zvqwebx.h"

namespace {

// The commands here turn the request held in navRequest() into one response on its output stream.
// Extract and Synch first call resolvePaths, which fills in the archive paths, then load a
// PageTemplate from a loose file or an archive member, edit its links and write it. View reads
// straight from the samples directory and leaves the text as it is. The content type goes out
// after the checks that can end in errorPage, and since errorPage does not return, code below a
// failed-case test may assume that the test passed.
enum class Kind { Html, Plain, Css, Gif, Jpeg, Xbm, Pdf };

// The binary flag makes cmdExtract send the bytes untouched and skip the frame rewriting, the
// button and the base address.
struct KindRow {
  Kind kind;
  const char* type;
  bool binary;
};

const KindRow kKinds[] = {
    {Kind::Html, "text/html", false},  {Kind::Plain, "text/plain", false},
    {Kind::Css, "text/css", false},    {Kind::Gif, "image/gif", true},
    {Kind::Jpeg, "image/jpeg", true},  {Kind::Xbm, "image/xbm", true},
    {Kind::Pdf, "application/pdf", true}};

const KindRow& kindRow(Kind k) {
  for (const KindRow& row : kKinds)
    if (row.kind == k) return row;
  // Row 1 is the text/plain row, so this fallback depends on the order of kKinds.
  return kKinds[1];
}

// Judges by the text from the last dot on, in lower case; a name without a dot is plain text.
// cmdView passes cssKnown as false, so there a style sheet counts as plain text and goes through
// the control byte check.
Kind kindOf(const std::string& file, bool cssKnown) {
  size_t dot = file.rfind('.');
  if (dot == std::string::npos) return Kind::Plain;
  std::string ext = lowerCopy(file.c_str() + dot).c_str();
  // Only the first four characters are compared, so .htm and .html both match; in the same way .jp
  // below covers .jpg and .jpeg.
  if (ext.compare(0, 4, ".htm") == 0) return Kind::Html;
  if (cssKnown && ext == ".css") return Kind::Css;
  if (ext == ".gif") return Kind::Gif;
  if (ext.compare(0, 3, ".jp") == 0) return Kind::Jpeg;
  if (ext == ".xbm") return Kind::Xbm;
  if (ext == ".pdf") return Kind::Pdf;
  return Kind::Plain;
}

const char kFrameMarkerStart[] = "=\"";
const char kSourceAttribute[] = "src=\"";
// The button is joined in the order start, path to the Synch command, middle, path to the image,
// image, label, end. The start already holds one "../", which counts towards the climb worked out
// in cmdExtract.
const char kButtonStart[] = "<a target=\"_top\" href=\"../";
const char kButtonMiddle[] = "\"><img src=\"";
const char kButtonImage[] = "main/images/ngsynch.gif\" align=right alt=\"";
const char kButtonEnd[] = "\" border=0></a>";
const char kBaseStart[] = "<base href=\"http://";
const char kBaseEnd[] = "\">";
const char kSynchMarks[] = "a<!--synch--> a<body b<h3> b</h2> b</h1>";

std::string esc(const std::string& text) { return htmlEscape(text.c_str()); }

std::string repeat(const char* text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Drops a "+m=" suffix and all that follows, so "guide.htm+m=x" becomes "guide.htm". Archive
// members and files on disk are looked up under the shortened name.
void cutAtMember(std::string& file) {
  if (size_t m = file.find("+m="); m != std::string::npos) file.resize(m);
}

const char* envText(const char* name) {
  const char* v = std::getenv(name);
  return v;
}

// The base address of a served page, or empty when the CGI environment lacks
// what it needs.
std::string baseAddress(const std::string& entryName) {
  std::string address;
  // DOCUMENT_URI wins when it is set. Otherwise both SCRIPT_NAME and PATH_INFO are needed, and the
  // lack of either gives an empty result, which makes cmdExtract leave the base tag out.
  if (const char* uri = envText("DOCUMENT_URI")) {
    address = uri;
  } else {
    const char* script = envText("SCRIPT_NAME");
    const char* info = envText("PATH_INFO");
    if (!script || !info) return "";
    address = std::string(script) + info;
  }
  const char* server = envText("SERVER_NAME");
  const char* port = envText("SERVER_PORT");
  if (!server || !port) return "";
  // Finds the sixth slash and replaces what follows it. For "/cgi-bin/nav/en/prod/Extract/7/a.htm"
  // the sixth slash is the one before 7, so with entry name "main/a.htm" the address becomes
  // "/cgi-bin/nav/en/prod/Extract/0/main/a.htm". An address with fewer than six slashes is kept
  // whole.
  size_t at = std::string::npos;
  for (int i = 0, from = 0; i < 6; ++i) {
    at = address.find('/', size_t(from));
    if (at == std::string::npos) break;
    from = int(at) + 1;
  }
  if (at != std::string::npos) address = address.substr(0, at + 1) + "0/" + entryName;
  std::replace(address.begin(), address.end(), '\\', '/');
  std::string base = kBaseStart + esc(server);
  if (std::strcmp(port, "80") != 0) base += ":" + esc(port);
  return base + esc(address) + kBaseEnd;
}

// Tries the file in the directory itself, then calls itself once with secondTry set to look in its
// "pdf/" subfolder. Each path that fails is added to the list for the error page, the "pdf/" one
// first because the inner call finishes first. An unset directory adds nothing. The caller must
// close the returned file.
FILE* findPdf(const OptText& directory, std::string& list, const std::string& file, bool secondTry) {
  if (!directory) return nullptr;
  std::string path = *directory + "/" + (secondTry ? "pdf/" : "") + file;
  FILE* f = confinedName(file) ? std::fopen(localFilePath(path).c_str(), "rb") : nullptr;
  if (f) return f;
  if (!secondTry) {
    if ((f = findPdf(directory, list, file, true))) return f;
  }
  list += "<li>" + esc(path) + "</li>\n";
  return nullptr;
}

void writePage(const PageTemplate& page) { page.writeTo(navRequest().out); }

void writeBytes(const PageTemplate& page) {
  if (page.length()) std::fwrite(page.text(), 1, page.length(), navRequest().out);
}

// Control does not come back from here, because errorPage ends the run. The commands rely on this
// and go on to dereference location fields without a further test.
void productUnknown() {
  const NavRequest& r = navRequest();
  errorPage(builtInNavText(MsgUnknownProduct), MsgUnknownProduct,
            esc(r.location.product.value_or("")).c_str());
}

}  // namespace

bool confinedName(const std::string& name) {
  if (name.empty()) return true;
  if (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':')) return false;
  // Checks each segment between separators of either kind. "a/../b" is refused at its second
  // segment, while "a..b" passes because the two dots are not a whole segment. The loop runs while
  // i equals the size too, which handles a trailing separator as an empty segment.
  size_t i = 0;
  while (i <= name.size()) {
    size_t e = name.find_first_of("/\\", i);
    if (e == std::string::npos) e = name.size();
    if (e - i == 2 && name.compare(i, 2, "..") == 0) return false;
    i = e + 1;
  }
  return true;
}

// An empty file counts as read and gives true. Callers that want to fall back to an archive in
// that case, such as loadFramesetFile, therefore test the page length as well.
bool readWholeLocalFile(const std::string& path, PageTemplate& page) {
  FILE* f = std::fopen(localFilePath(path).c_str(), "rb");
  if (!f) return false;
  std::string data;
  char block[65536];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) data.append(block, n);
  std::fclose(f);
  // The extra byte holds a terminating NUL, which is not counted in the page length.
  char* buffer = static_cast<char*>(std::malloc(data.size() + 1));
  if (!buffer) return false;
  std::memcpy(buffer, data.data(), data.size());
  buffer[data.size()] = 0;
  page.setText(buffer, data.size(), false);
  if (data.empty()) page.setText(buffer, 0, false);
  return true;
}

// Negative numbers become "0", so a link never carries a minus sign.
std::string intToText(long number) { return std::to_string(number < 0 ? 0 : number); }

// Takes the text after the first occurrence of the key, up to the last '+' before the next '='. In
// "b=my+topic+f=nav" the key "b=" gives "my+topic", returned as "my topic"; the '+' signs inside a
// value stand for spaces. Without a later '=' the value runs to the end of the text. An empty
// value is reported as absent.
OptText getSpecParam(const char* text, const char* key) {
  if (!text || !key || !*key) return std::nullopt;
  const char* found = std::strstr(text, key);
  if (!found) return std::nullopt;
  std::string rest = found + std::strlen(key);
  size_t end = rest.size();
  if (size_t eq = rest.find('='); eq != std::string::npos) {
    size_t plus = rest.rfind('+', eq);
    if (plus != std::string::npos) end = plus;
  }
  std::string value = rest.substr(0, end);
  if (value.empty()) return std::nullopt;
  std::replace(value.begin(), value.end(), '+', ' ');
  if (!value.empty() && value.back() == ' ') value.pop_back();
  if (value.empty()) return std::nullopt;
  return value;
}

// Returns the earlier of two matches, the text as given or wholly in upper case, as an offset from
// the start of the page and not from the starting point. Mixed case such as Src=" is not found.
// The result is -1 when there is no match, the text is empty or the start lies past the end.
long findTextOrUpper(const PageTemplate& page, const char* text, size_t from) {
  if (!text || !*text || from > page.length()) return -1;
  size_t n = std::strlen(text);
  std::string upper = TextString(text).upperCopy().c_str();
  const char* start = page.text() + from;
  size_t room = page.length() - from;
  const void* a = memmem(start, room, text, n);
  const void* b = memmem(start, room, upper.data(), n);
  const char* hit = static_cast<const char*>(a);
  if (!hit || (b && b < a)) hit = static_cast<const char*>(b);
  return hit ? long(hit - page.text()) : -1;
}

void rewriteFrameSource(PageTemplate& page, const char* query, RootNode* toc) {
  if (!query || !*query || !std::strstr(query, "b=")) return;
  OptText bookmark = getSpecParam(query, "b=");
  if (!bookmark) return;
  OptText frame = getSpecParam(query, "f=");
  OptText replacement = getSpecParam(query, "r=");
  // Without an f parameter the marker is ="content". The loop below accepts it only after an 'e'
  // or 'E', as in name= or NAME=, so id="content" is passed over and the search resumes one byte
  // further on.
  std::string marker = kFrameMarkerStart + frame.value_or("content") + "\"";
  const char* text = page.text();
  size_t length = page.length();
  size_t at = 0;
  const char* hit = nullptr;
  while (at < length) {
    hit = static_cast<const char*>(memmem(text + at, length - at, marker.data(), marker.size()));
    if (!hit) return;
    if (hit > text && (hit[-1] == 'e' || hit[-1] == 'E')) break;
    at = size_t(hit - text) + 1;
    hit = nullptr;
  }
  if (!hit) return;
  // The source attribute may stand before or after the name, so the whole tag is bounded first,
  // back to '<' and on to '>'. This keeps the search from picking up the source of a neighbouring
  // frame.
  size_t markerAt = size_t(hit - text);
  size_t tagStart = markerAt;
  while (tagStart > 0 && text[tagStart] != '<') --tagStart;
  const char* close = static_cast<const char*>(
      std::memchr(text + markerAt, '>', length - markerAt));
  size_t tagEnd = close ? size_t(close - text) : length;
  const char* src = static_cast<const char*>(
      memmem(text + tagStart, tagEnd - tagStart, kSourceAttribute, sizeof kSourceAttribute - 1));
  if (!src) return;
  size_t valueAt = size_t(src - text) + sizeof kSourceAttribute - 1;
  size_t searchFrom = std::min(valueAt + 1, length);
  const char* quote =
      static_cast<const char*>(std::memchr(text + searchFrom, '"', length - searchFrom));
  size_t valueEnd = quote ? size_t(quote - text) : length;
  std::string oldText(src, text + valueEnd);
  std::string newText;
  // The old text runs from src=" up to the closing quote, which stays in the page. With bookmark
  // x, src="a.htm#old becomes src="a.htm#x, and src="a.htm gains the '#' first. Either way a '#'
  // is present, which the replacement step below counts on.
  if (size_t h = oldText.find('#'); h != std::string::npos) newText = oldText.substr(0, h + 1);
  else newText = oldText + "#";
  newText += esc(*bookmark);
  if (replacement) {
    newText = kSourceAttribute + esc(*replacement) + newText.substr(newText.find('#'));
    std::unique_ptr<Node> entry;
    // The replacement's record is looked up as given, then under "main/". When it is found, the
    // first "Expand/root/" link is rewritten up to its closing quote: record 57 gives
    // "Expand/57/0#57", which points the contents view at the new document.
    if (toc) {
      entry = toc->findByName(replacement->c_str(), -1);
      if (!entry) entry = toc->findByName(("main/" + *replacement).c_str(), -1);
    }
    if (entry) {
      const char* expand = static_cast<const char*>(memmem(text, length, "Expand/root/", 12));
      if (expand) {
        size_t from = size_t(expand - text);
        size_t to = from;
        while (to < length && text[to] != '"' && text[to] != '\'') ++to;
        std::string n = intToText(long(entry->recordNumber));
        page.insertAt(from, ("Expand/" + n + "/0#" + n).c_str(), to - from);
      }
    }
  }
  page.insertAt(size_t(src - text), newText.c_str(), oldText.size());
}

bool loadFramesetFile(const char* name, PageTemplate& page) {
  NavRequest& r = navRequest();
  const RequestLocation& loc = r.location;
  std::string n = name ? name : "";
  // Only a bare name is tried as a loose file in the product directory, inside a language
  // subfolder when the first component is language-dependent. A name with a separator goes
  // straight to the archive, as does a bare one whose loose file is missing or empty.
  if (n.find_first_of("/\\") == std::string::npos) {
    if (loc.productDirectory && confinedName(n)) {
      std::string path = *loc.productDirectory + "\\" +
                         (loc.firstComponentIsLanguageDependent ? r.language + "\\" : "") + n;
      if (readWholeLocalFile(path, page) && page.length() > 0) return true;
    }
  }
  if (!r.firstComponentArchive) return false;
  ZipArchive archive(localFilePath(*r.firstComponentArchive).c_str());
  return archive.readMember(n.c_str(), page, true) == ZipArchive::Ok;
}

int cmdCheckMember() {
  NavRequest& r = navRequest();
  // Must run before the test of componentArchive, which it fills in. If the component has no known
  // directory, the archive is opened with a null path instead.
  resolvePaths();
  std::string file = r.file;
  cutAtMember(file);
  ZipArchive archive(r.componentArchive ? localFilePath(*r.componentArchive).c_str() : nullptr);
  return archive.contains(file.c_str());
}

// Only fills in the archive paths of the request globals; no output is written here.
int cmdPaths() {
  resolvePaths();
  return 1;
}

int cmdView() {
  NavRequest& r = navRequest();
  const RequestLocation& loc = r.location;
  if (loc.languageMissing) productUnknown();
  if (!loc.samplesDirectory)
    errorPage(builtInNavText(MsgNoSampleDirectory), MsgNoSampleDirectory,
              esc(loc.product.value_or("")).c_str());
  PageTemplate page;
  // A name that is not confined, or a file that cannot be opened, leaves the page empty, and the
  // answer is then a content type with no body.
  if (confinedName(r.file)) readWholeLocalFile(*loc.samplesDirectory + "\\" + r.file, page);
  Kind kind = kindOf(r.file, false);
  if (kind == Kind::Plain) {
    // The C locale: one byte per character. A control byte other than TAB,
    // CR and LF (NUL included) makes the file unprintable.
    for (size_t i = 0; i < page.length(); ++i) {
      // The cast keeps bytes of 128 and above from turning negative where char is signed; they
      // would otherwise count as control bytes.
      unsigned char c = static_cast<unsigned char>(page.text()[i]);
      if (c < 32 && c != '\t' && c != '\r' && c != '\n')
        errorPage(builtInNavText(MsgUnprintable), MsgUnprintable, esc(r.file).c_str());
    }
  }
  writeContentType(kindRow(kind).type);
  writeBytes(page);
  return 0;
}

int cmdExtract() {
  NavRequest& r = navRequest();
  std::string file = r.file;
  cutAtMember(file);
  PageTemplate page;
  bool loaded = false;
  resolvePaths();
  if (!r.location.firstComponentDirectory || r.location.languageMissing) productUnknown();
  // A loose file in the product directory takes precedence over the archive, but only for a bare
  // name in the first component. An empty one is discarded, so that the archive is tried next.
  if (file.find_first_of("/\\") == std::string::npos && r.location.component &&
      r.location.firstComponent && *r.location.component == *r.location.firstComponent &&
      r.location.productDirectory && confinedName(file)) {
    loaded = readWholeLocalFile(*r.location.productDirectory + "\\" + file, page) &&
             page.length() > 0;
    if (!loaded) page.setText(nullptr, 0, false);
  }
  // Counted before the separators are unified, so only backslashes in the request add to it. Its
  // sole use is to decide whether the page gets a base address.
  int count = int(std::count(file.begin(), file.end(), '\\'));
  std::replace(file.begin(), file.end(), '\\', '/');
  if (!loaded) {
    // A component without an archive is treated as a folder inside "main": file "a.htm" of
    // component "foo" becomes "foo/a.htm" there. The count goes up so that the page gets a base
    // address with the new path.
    if (!r.componentArchive) {
      std::string oldComponent = r.location.component.value_or("");
      r.location = newLocation(r.location.product ? r.location.product->c_str() : nullptr, "main",
                               r.location.productIsLanguageDependent);
      file = oldComponent + "/" + file;
      ++count;
      // Both paths are cleared because resolvePaths assigns a path only when its parts are known;
      // an old value would otherwise survive and hide the failure tested below.
      r.componentArchive.reset();
      r.firstComponentArchive.reset();
      resolvePaths();
      if (!r.componentArchive) productUnknown();
    }
    std::string archivePath = localFilePath(*r.componentArchive);
    if (!fileExists(archivePath.c_str()))
      errorPage(builtInNavText(MsgNoDatabase), MsgNoDatabase, esc(*r.componentArchive).c_str());
    ZipArchive archive(archivePath.c_str());
    archive.readMember(file.c_str(), page, true);
  }
  std::string component = r.location.component.value_or("");
  std::string entryName = component + "/" + file;
  std::string base = count ? baseAddress(entryName) : "";
  Kind kind = kindOf(file, true);
  // The loaded flag stands only for the loose file; the archive's outcome is read from
  // page.result. Only a PDF gets a second chance outside the archive, in the component directory
  // and then in the second product directory.
  if (!loaded && page.result != ZipArchive::Ok) {
    std::string archiveName = r.componentArchive.value_or("");
    if (kind != Kind::Pdf)
      errorPage(builtInNavText(MsgFileNotFound), MsgFileNotFound, esc(entryName).c_str(),
                esc(archiveName).c_str());
    std::string list = "<ul><li>" + esc(archiveName) + "</li>\n";
    FILE* pdf = findPdf(r.location.componentDirectory, list, file, false);
    if (!pdf) pdf = findPdf(r.location.productDirectory2, list, file, false);
    list += "</ul>";
    if (!pdf) errorPage(builtInNavText(MsgPdfNotFound), MsgPdfNotFound, esc(file).c_str(), list.c_str());
    std::string data;
    char block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, pdf)) > 0) data.append(block, n);
    // The error state has to be read before fclose, after which the stream may no longer be used.
    bool failed = std::ferror(pdf);
    std::fclose(pdf);
    if (failed) errorPage(builtInNavText(MsgPdfNotFound), MsgPdfNotFound, esc(file).c_str(), list.c_str());
    page.setText(nullptr, 0, false);
    if (!data.empty()) {
      char* buffer = static_cast<char*>(std::malloc(data.size() + 1));
      if (!buffer) std::abort();
      std::memcpy(buffer, data.data(), data.size());
      page.setText(buffer, data.size(), true);
    }
  }
  const KindRow& row = kindRow(kind);
  writeContentType(row.type);
  if (row.binary) {
    writeBytes(page);
    return 0;
  }
  std::unique_ptr<RootNode> toc = openComponentToc(nullptr);
  rewriteFrameSource(page, std::getenv("QUERY_STRING"), toc.get());
  std::unique_ptr<Node> entry;
  if (toc) {
    // Entries are looked up with the component prefix first, then by file name alone. Without an
    // entry, or with record number 0, the page is sent without a button.
    entry = toc->findByName(entryName.c_str(), -1);
    if (!entry) entry = toc->findByName(file.c_str(), -1);
  }
  if (entry && entry->recordNumber != 0) {
    loadLabels(3);
    // For "comp/a.htm" the depth is 1, so the link climbs three levels, past "comp", "0" and
    // "Extract", before "Synch/". The image climbs only one and so stays under "Extract/0/".
    int depth = int(std::count(entryName.begin(), entryName.end(), '/'));
    std::string button = kButtonStart + repeat("../", depth + 1) + "Synch/" +
                         intToText(long(entry->recordNumber)) + "/" + esc(entryName) +
                         kButtonMiddle + repeat("../", depth) + kButtonImage + r.labelWhereAmI +
                         kButtonEnd;
    page.insertAtMarks(kSynchMarks, button.c_str());
  }
  if (!base.empty()) page.insertAtMarks("b</head>", base.c_str());
  writePage(page);
  return 0;
}

int cmdSynch() {
  NavRequest& r = navRequest();
  resolvePaths();
  const char* referer = std::getenv("HTTP_REFERER");
  // A referring address that contains "ExtractC" means the reader came from the component view,
  // which has its own frameset and its own navigation link.
  bool fromComponentView = referer && std::strstr(referer, "ExtractC");
  // The three fixed levels are the command word, the number and the component; each slash in the
  // file name adds one. "a.htm" gives 3 and "sub/a.htm" gives 4.
  int depth = 3 + int(std::count(r.file.begin(), r.file.end(), '/'));
  std::unique_ptr<RootNode> toc = openComponentToc(nullptr);
  std::unique_ptr<Node> entry = toc ? Node::create(uint32_t(std::max(0L, r.number)), toc.get()) : nullptr;
  if (entry && !entry->isLoaded()) entry.reset();
  OptText framesetName;
  if (fromComponentView) framesetName = std::string("hgcview.htm");
  OptText ownerName;
  // The entry's owner record names the frameset, with a leading '$' removed. It is also the
  // fallback when the component view's frameset cannot be loaded.
  if (entry && entry->owner) {
    std::unique_ptr<Node> owner = Node::create(entry->owner, toc.get());
    if (owner && owner->isLoaded() && owner->file()) {
      std::string n = *owner->file();
      if (!n.empty() && n[0] == '$') n.erase(0, 1);
      ownerName = n;
    }
  }
  if (!framesetName && !ownerName)
    errorPage(builtInNavText(MsgNoSynchFrameset), MsgNoSynchFrameset, esc(r.file).c_str());
  if (!r.location.firstComponentDirectory || r.location.languageMissing) productUnknown();
  PageTemplate page;
  bool loaded = false;
  std::string name;
  if (framesetName) {
    name = *framesetName;
    loaded = loadFramesetFile(name.c_str(), page);
  }
  if (!loaded && ownerName) {
    name = *ownerName;
    // With first component "main", "main/frames.htm" is cut to "frames.htm", the form in which its
    // own archive and the product directory are searched. A different prefix is kept.
    if (size_t slash = name.find('/'); slash != std::string::npos) {
      if (r.location.firstComponent && name.compare(0, slash, *r.location.firstComponent) == 0)
        name = name.substr(slash + 1);
    }
    loaded = loadFramesetFile(name.c_str(), page);
  }
  if (!loaded)
    errorPage(builtInNavText(MsgNoFrameset), MsgNoFrameset, esc(name).c_str(),
              esc(r.firstComponentArchive.value_or("")).c_str());
  long at[3];
  size_t valueStart[3], valueEnd[3];
  size_t from = 0;
  // The frameset must hold at least three src attributes. In page order the first value is kept
  // but routed through Extract, the second becomes the navigation link and the third the requested
  // document. Each search resumes at the previous closing quote.
  for (int i = 0; i < 3; ++i) {
    at[i] = findTextOrUpper(page, kSourceAttribute, from);
    if (at[i] < 0)
      errorPage(builtInNavText(MsgBadFrameset), MsgBadFrameset, esc(name).c_str(), esc(r.file).c_str());
    valueStart[i] = size_t(at[i]) + sizeof kSourceAttribute - 1;
    const char* q = static_cast<const char*>(
        std::memchr(page.text() + valueStart[i], '"', page.length() - valueStart[i]));
    valueEnd[i] = q ? size_t(q - page.text()) : page.length();
    from = valueEnd[i];
  }
  std::string up = repeat("../", depth);
  std::string navigation;
  uint32_t componentRecord = 0, entryRecord = 0;
  // The component link needs both record numbers; if the look-up fails, the plain Expand link is
  // used. Number 57 at depth 3 gives "../../../Expand/57/0#57".
  if (fromComponentView && entry && findComponentEntry(*entry, &componentRecord, &entryRecord)) {
    navigation = up + "ExpComp/" + intToText(componentRecord) + "/" + intToText(entryRecord) + "#" +
                 intToText(entryRecord);
  } else {
    std::string n = intToText(r.number);
    navigation = up + "Expand/" + n + "/0#" + n;
  }
  std::string firstValue(page.text() + valueStart[0], valueEnd[0] - valueStart[0]);
  std::string first = up + "Extract/0/" + firstValue;
  std::string content = up + "Extract" + (fromComponentView ? "C" : "") + "/0/" +
                        esc(r.component) + "/" + esc(r.file);
  writeContentType("text/html");
  // All three ranges were measured on the page as loaded, before the first insertion, and the
  // first value was copied out beforehand.
  page.insertAt(valueStart[1], navigation.c_str(), valueEnd[1] - valueStart[1]);
  page.insertAt(valueStart[0], first.c_str(), valueEnd[0] - valueStart[0]);
  page.insertAt(valueStart[2], content.c_str(), valueEnd[2] - valueStart[2]);
  writePage(page);
  return 1;
}

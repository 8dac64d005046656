// The two table-of-contents views: the product view (Expand) over the
// product's navigation file, the component view (ExpComp) over the help
// database with the chosen component opened.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "zvqwebx.h"

namespace {

const char kNavMarker[] = "<!--nav-->";

// hasHead stays false when the archive, the member or the marker is missing; the views then write
// a plain head and ending of their own.
struct PageFrame {
  bool hasHead = false;
  std::string head, tail;
};

// Reads a page template of the first component's archive and splits it at
// the navigation marker (dropping the one character after the marker).
PageFrame readFrame(const char* member) {
  PageFrame frame;
  const OptText& archivePath = navRequest().firstComponentArchive;
  if (!archivePath) return frame;
  ZipArchive archive(localFilePath(*archivePath).c_str());
  PageTemplate page;
  if (archive.readMember(member, page, false) != ZipArchive::Ok) return frame;
  std::string text(page.text(), page.length());
  size_t at = text.find(kNavMarker);
  if (at == std::string::npos) return frame;
  frame.hasHead = true;
  frame.head = text.substr(0, at);
  // sizeof counts the closing NUL, hence the -1. For "A", the marker, a newline and "B", the
  // marker starts at 1 and ends before 11; skipping the newline makes the tail start at 12 with
  // "B". The check below covers a marker at the very end.
  size_t after = at + sizeof kNavMarker - 1;
  if (after < text.size()) ++after;
  frame.tail = text.substr(after);
  return frame;
}

// Copies the labels, so loadLabels(1) must have run before. The reset clears what an earlier
// caller set, so the views set their own fields, such as minLevel and current, after this call.
void setUpView() {
  NavRequest& r = navRequest();
  TocRenderState& s = tocRenderState();
  s.reset();
  s.out = r.out;
  s.labelExpand = r.labelExpand;
  s.labelContract = r.labelContract;
  s.labelDocument = r.labelDocument;
  s.labelCurrent = r.labelCurrent;
  s.emptyDirectory = catalogText(MsgEmptyDirectory);
  s.samplesDirectory = r.location.samplesDirectory;
  s.fileSegment = r.file;
  s.openComponentToc = [](const char* name) { return openComponentToc(name); };
}

void write(const std::string& text) { std::fwrite(text.data(), 1, text.size(), navRequest().out); }

}  // namespace

// Chooses a start node from the number segment, writes the part of the template before the marker,
// renders the tree from that node and closes with the rest. The start node is settled before page
// text goes out, so a failed look-up still gives a whole error page.
int cmdExpand() {
  NavRequest& r = navRequest();
  loadLabels(1);
  writeContentType("text/html");
  if (r.location.languageMissing) {
    errorPage(builtInNavText(MsgUnknownProduct), MsgUnknownProduct,
              htmlEscape(r.location.product.value_or("").c_str()).c_str());
  }
  setUpView();
  TocRenderState& s = tocRenderState();
  std::unique_ptr<RootNode> toc = openComponentToc(nullptr);
  std::unique_ptr<Node> start;
  if (toc) {
    // The segment is either a word or a record number: "root" looks up the file segment as a
    // title, "fileroot" as a file name, and other text that is not numeric starts at record 0.
    if (r.numberText == "root") {
      std::string title = r.file;
      // Titles arrive with plus signs for blanks: "Getting+Started" is looked up as "Getting
      // Started".
      std::replace(title.begin(), title.end(), '+', ' ');
      start = toc->findChildByTitle(title.c_str());
    } else if (r.numberText == "fileroot") {
      start = toc->findByName(r.file.c_str(), -1);
    } else if (TextString(r.numberText.c_str()).isNumeric() && !r.numberText.empty()) {
      // Clamped so that a huge number cannot wrap into the number of another record: 99999999999
      // becomes 4294967295.
      start = Node::create(uint32_t(std::clamp(r.number, 0L, long(UINT32_MAX))), toc.get());
    } else {
      start = Node::create(0, toc.get());
    }
  }
  // A table of contents that failed to open leaves start null and ends here, so toc can be used
  // without a check below.
  if (!start || !start->isLoaded())
    errorPage(builtInNavText(MsgNoTocEntry), MsgNoTocEntry, htmlEscape(r.numberText.c_str()).c_str());
  // When the root record names no first child, it is taken from the opened file, or else record 1
  // is tried.
  if (start->recordNumber == 0 && !start->firstChild) start->firstChild = toc->firstChild ? toc->firstChild : 1;
  s.current = uint32_t(std::max(0L, r.number));
  resolvePaths();
  s.depthOffset = 1;
  PageFrame frame = readFrame("control/prodview.htm");
  // Without a usable template the catalog's page head is written instead, and noTemplate and a
  // minimum level of 2 tell the renderer so.
  if (frame.hasHead) {
    write(frame.head);
    s.minLevel = 1;
  } else {
    write(catalogText(MsgPageHead));
    s.minLevel = 2;
    s.noTemplate = 1;
  }
  start->render(0);
  writeTocClosingRow();
  write(frame.hasHead ? frame.tail : std::string("\n</body></html>\n"));
  return 1;
}

// Here both numbers come from the request: "/en/prod/ExpComp/12/34" selects component 12 and makes
// entry 34 the current one. Negative numbers become 0.
int cmdExpandComponent() {
  NavRequest& r = navRequest();
  loadLabels(1);
  setUpView();
  TocRenderState& s = tocRenderState();
  s.extendedRows = true;
  s.componentView = true;
  writeContentType("text/html");
  s.minLevel = 1;
  std::unique_ptr<RootNode> db = openHelpConfig(RootNode::Read);
  r.location.component.reset();
  r.componentArchive.reset();
  s.selectedComponent = uint32_t(std::max(0L, r.number));
  s.current = uint32_t(std::max(0L, std::strtol(r.file.c_str(), nullptr, 10)));
  std::unique_ptr<Node> product = openProductEntry(*db, r.location.product ? r.location.product->c_str() : nullptr, 0);
  if (!product || r.location.languageMissing)
    errorPage(builtInNavText(MsgUnknownProduct), MsgUnknownProduct,
              htmlEscape(r.location.product.value_or("").c_str()).c_str());
  product->depth = 0;
  resolvePaths();
  PageFrame frame = readFrame("control/compview.htm");
  write(frame.hasHead ? frame.head : catalogText(MsgPageHead));
  // Replaces the 1 set above before the first row is rendered.
  s.minLevel = -1;
  // With this bit set the product's children are languages, and just the one whose file equals the
  // requested language is rendered. If none matches, the frame is written without rows.
  if (product->type & 1) {
    // Bounds the walk, so a damaged sibling chain that loops back on itself still ends.
    uint32_t budget = db->walkLimit();
    for (uint32_t n = product->firstChild; n && budget-- > 0;) {
      std::unique_ptr<Node> language = Node::create(n, db.get());
      if (!language || !language->isLoaded()) break;
      if (language->file() && *language->file() == r.language) {
        // Changes the loaded node alone; nothing here saves it to the database.
        language->parent = 0;
        language->render(0);
        break;
      }
      n = language->nextSibling;
    }
  } else {
    product->render(0);
  }
  writeTocClosingRow();
  write(frame.hasHead ? frame.tail : std::string("</body></html>"));
  return 0;
}

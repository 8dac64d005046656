// The expandable table-of-contents views of the navigation CGI. The node hooks
// of nav_db.h collect rows into the render state; the row writers turn them
// into HTML table rows. One view per request, so the state is process-wide.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Node;
class RootNode;

// Row states.
enum TocState { TocCollapsed = 0, TocExpanded = 1, TocExpandedCurrent = 2, TocDocument = 3,
                TocCurrentDocument = 4 };

// Link kinds of a row's title.
enum TocLink { LinkContent = 0, LinkNone = 1, LinkNoTitle = 2, LinkSameFrame = 3, LinkTop = 4,
               LinkRawCell = 98, LinkRawTitle = 99 };

struct TocRow {
  std::optional<std::string> target;
  std::string title;
  uint32_t parent = 0, record = 0, anchor = 0;
  int state = 0, depth = 0, linkKind = 0;
  // Component-view rows only.
  bool componentLink = false;
  uint32_t anchorFlag = 0;
  uint32_t componentRecord = 0;
};

constexpr size_t kTocRowStep = 256;

struct TocRenderState {
  std::vector<TocRow> rows;  // rows.size() is the capacity
  size_t count = 0;
  bool listMade = false;
  int columns = 0, minLevel = 0, depthOffset = 0;
  bool componentView = false, extendedRows = false;
  uint32_t current = 0, selectedComponent = 0, componentRecord = 0, readmeRecord = 0;
  int noTemplate = 0;

  // What the views need of the request.
  FILE* out = stdout;
  std::string labelExpand = "Expand", labelContract = "Contract", labelDocument = "Document",
              labelCurrent = "Current document", emptyDirectory = "Empty directory";
  std::optional<std::string> samplesDirectory;
  std::string fileSegment;  // the request's file segment: base;p1;p2 for listings
  // Opens the navigation file of a component (by name); none when it cannot.
  std::function<std::unique_ptr<RootNode>(const char* name)> openComponentToc;

  void reset();
};

TocRenderState& tocRenderState();

// Fresh rows for a list of `count` (the extended flag is kept for symmetry
// with the component view's rows, which carry the same fields).
std::vector<TocRow> newTocRowArray(size_t count, bool extended);
void addTocRow(int state, uint32_t record, uint32_t parent, const char* title, const char* target,
               int linkKind, int level, uint32_t anchorFlag);
void writeTocRow(const TocRow& row, size_t index);      // component view
void writeTocRowLeaf(const TocRow& row, size_t index);  // product view
void writeTocClosingRow();
void listDirectory(const Node& entry, bool readmeShown);

// The link kind and target of an entry's name (own rows strip only '^').
int tocLinkKind(const char* name, uint32_t type, std::optional<std::string>* target);

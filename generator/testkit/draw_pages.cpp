#include "draw_pages.h"

#include <algorithm>
#include <cstdlib>

#include "draw_common.h"

namespace testkit::randomapps {

namespace {

constexpr uint64_t kSalt = 0x4F42506167657321ull;

// The devices whose area places a group's floating maps: the first area of
// one of them is the floating area.
bool printDevice(const std::string& device) {
  return device == "PRINTER" || device == "PRINT-B" || device == "7001" || device == "DBPRT";
}

// The floating area's first row and its rows: the group's first print
// device area, else rows 1 to 66.
void floatingArea(const std::string& parts, const std::string& group, int& start, int& rows) {
  start = 1, rows = 66;
  const Lines lines = splitLines(parts);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!isTag(lines[i], ":MAPG")) continue;
    const size_t end = headEnd(lines, i);
    std::string head;
    for (size_t k = i; k < end; ++k) head += lines[k] + "\n";
    if (keywordValue(head, "GRPNAME") != group) continue;
    for (size_t k = end; k < lines.size() && !isTag(lines[k], ":EMAPG");) {
      const size_t areaEnd = headEnd(lines, k);
      std::string area;
      for (size_t j = k; j < areaEnd; ++j) area += lines[j] + "\n";
      if (isTag(lines[k], ":AREA") && printDevice(keywordValue(area, "DEVICE"))) {
        start = std::max(1, std::atoi(keywordValue(area, "STARTPOS").c_str()));
        rows = std::max(1, std::atoi(keywordValue(area, "SIZE").c_str()));
        return;
      }
      k = areaEnd;
    }
    return;
  }
}

// The maps of the block, by their place in `PagesDrawn::maps`.
enum MapIndex { kTitle, kFirst, kShort, kExact, kOver, kOne, kLast, kMaps };

}  // namespace

PagesDrawn drawPageBoundaries(uint64_t seed, const std::string& group,
                              const std::function<std::string(const std::string&)>& name) {
  PagesDrawn d;
  d.seed = seed;
  d.group = group;
  SplitMix rng(seed ^ kSalt);
  if (d.group.empty()) {
    // A group of its own: its printer area starts on one of the first rows
    // and holds a few rows, or as many as a page.
    d.group = name("OBPGRP");
    const int start = rng.range(1, 6), rows = rng.chance(50) ? rng.range(3, 12) : rng.range(40, 60);
    tagLine(d.groupParts, ":MAPG", {"GRPNAME=" + d.group});
    tagLine(d.groupParts, ":AREA",
            {"SIZE=" + pad(rows, 3) + " 080", "STARTPOS=" + pad(start, 4) + " 0001", "DEVICE=PRINTER"});
    d.groupParts += ":EMAPG.\n";
  }
  const char* const suffixes[kMaps] = {"T", "A", "S", "E", "O", "N", "L"};
  for (int m = 0; m < kMaps; ++m) {
    d.maps.push_back(name(std::string("OBPG") + suffixes[m]));
    d.shows.push_back(name(std::string("OBPG-SHOW") + suffixes[m]));
  }
  int shown = 0;
  auto show = [&](int m) {
    d.statements.push_back(d.maps[m] + "." + d.maps[m] + "-N = " + std::to_string(++shown) + ";");
    d.statements.push_back(d.shows[m] + "();");
  };
  // Each round starts a page with the fixed title, so what came before on
  // the page does not move the rows after it. The three rounds in the
  // seed's order.
  int rounds[] = {kShort, kExact, kOver};
  for (int i = 2; i > 0; --i) std::swap(rounds[i], rounds[rng.below(i + 1)]);
  for (const int round : rounds) {
    show(kTitle);
    show(kFirst);
    show(round);
    show(kOne);
  }
  // A fixed map on the area's last row, then a floating map after it.
  show(kLast);
  show(kOne);
  return d;
}

std::string pageBoundaryParts(const PagesDrawn& d, const std::string& parts) {
  if (d.maps.size() != kMaps) return "";
  int start = 1, rows = 66;
  floatingArea(d.groupParts.empty() ? parts : d.groupParts, d.group, start, rows);
  rows = std::max(rows, 3);
  SplitMix rng(d.seed ^ kSalt ^ 0x1ull);
  // The first floating map leaves at least two rows of the area.
  const int first = rng.range(1, rows - 2);
  const int last = start + rows - 1;
  const int sizes[kMaps] = {1, first, rows - first - 1, rows - first, rows - first + 1, 1, 1};
  std::string out = d.groupParts;
  for (int m = 0; m < kMaps; ++m) {
    const std::string& map = d.maps[static_cast<size_t>(m)];
    std::vector<std::string> head = {"GRPNAME=" + d.group, "MAPNAME=" + map,
                                     "MAPSIZE=" + pad(sizes[m], 2) + " 80", "DEVICES=PRINTER"};
    if (m == kTitle) head.push_back("STARTPOS=0001 0001");
    else if (m == kLast) head.push_back("STARTPOS=" + pad(last, 4) + " 0001");
    else head.push_back("STARTPOS=NEXT SAME");
    tagLine(out, ":MAP", head);
    // The number of the display on the map's first row, the map's name on
    // its last: a map that loses or gains a row moves the maps after it.
    tagLine(out, ":VFIELD", {"ROW=001", "COLUMN=001", "TYPE=NUM", "BYTES=00003", "NAME=" + map + "-N"});
    tagLine(out, ":MAPEDITS", {"JUSTIFY=RIG"}, true);
    out += ":EVFIELD.\n";
    tagLine(out, ":CFIELD", {"ROW=" + pad(sizes[m], 3), "COLUMN=006", "TYPE=CHA", "BYTES=" + pad(static_cast<int>(map.size()), 5)});
    out += "." + map + "\n:ECFIELD.\n";
    out += ":EMAP.\n";
  }
  for (int m = 0; m < kMaps; ++m)
    out += ":FUNC NAME=" + d.shows[static_cast<size_t>(m)] + " OPTION=DISPLAY OBJECT=" + d.maps[static_cast<size_t>(m)] +
           "\n:EFUNC.\n";
  return out;
}

}  // namespace testkit::randomapps

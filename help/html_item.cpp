/*
 * Keeps HTML as a linked list of items and gives the operations to parse, search, edit and rejoin
 * it. parseHtml cuts text into tag, comment, text and blank items, asking htmlTagTable for each
 * tag's number; the searches then compare numbers and kinds, not text. Searches begin after the
 * item they are called on, so a result can serve as the next starting point. Start tags edit their
 * attributes directly in the source text, which chainText joins again. Constructors add to the
 * global counters that the page loader reads.
 */
#include <cstring>
#include <string>

#include "html.h"

HtmlItemCounters htmlItemCounters;

namespace {

struct TagName {
  const char* name;
  int number;
};

// Whole names are compared, so the order does not matter. Two names may share a number: "s" and
// "strike" are both 52, and callers cannot tell them apart.
const TagName kTags[] = {
    {"address", 1}, {"applet", 2}, {"a", 4}, {"base", 5}, {"big", 6}, {"blockquote", 7},
    {"body", 8}, {"br", 9}, {"b", 10}, {"center", 12}, {"cite", 13}, {"code", 14}, {"dd", 15},
    {"dfn", 16}, {"dir", 17}, {"dl", 19}, {"dt", 20}, {"em", 21}, {"font", 22}, {"form", 23},
    {"h1", 24}, {"h2", 25}, {"h3", 26}, {"h4", 27}, {"h5", 28}, {"h6", 29}, {"hr", 30},
    {"head", 31}, {"html", 32}, {"img", 33}, {"input", 34}, {"i", 36}, {"kbd", 37}, {"li", 39},
    {"map", 40}, {"menu", 41}, {"meta", 42}, {"ol", 43}, {"option", 44}, {"param", 45},
    {"pre", 46}, {"p", 47}, {"samp", 48}, {"script", 49}, {"select", 50}, {"small", 51},
    {"s", 52}, {"strike", 52}, {"strong", 53}, {"style", 54}, {"sub", 55}, {"sup", 56},
    {"table", 57}, {"td", 58}, {"textarea", 59}, {"textflow", 60}, {"th", 61}, {"title", 62},
    {"tr", 63}, {"tt", 64}, {"ul", 65}, {"u", 66}, {"var", 67}, {"plaintext", 68}};

bool isHtmlBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Known start tags are not counted here, because the base constructor runs before the tag number
// is set; HtmlStartTag adds them itself.
void countItem(uint8_t kind) {
  ++htmlItemCounters.all;
  switch (kind) {
    case HtmlItem::Text: ++htmlItemCounters.text; break;
    case HtmlItem::StartTag: case HtmlItem::StartTagOther: case HtmlItem::StartTagMarked:
      ++htmlItemCounters.startTags; break;
    case HtmlItem::EndTag: ++htmlItemCounters.endTags; break;
    case HtmlItem::Comment: ++htmlItemCounters.comments; break;
    case HtmlItem::Blank: ++htmlItemCounters.blanks; break;
    default: break;
  }
}

bool allBlank(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!isHtmlBlank(p[i])) return false;
  return true;
}

}  // namespace

// Strips the tag down to its bare name: "</LI >" loses "<" and ">", then "/", is cut at the blank
// and lower-cased to "li", giving 39. The first character is dropped unchecked, and no more than
// 254 bytes are looked at.
int htmlTagTable(const char* tagText) {
  if (!tagText || !*tagText) return 0;
  std::string s(tagText, strnlen(tagText, 254));
  s.erase(0, 1);
  if (!s.empty() && s.back() == '>') s.pop_back();
  if (!s.empty() && s[0] == '/') s.erase(0, 1);
  size_t cut = s.find_first_of(" \n\r\t");
  if (cut != std::string::npos) s.resize(cut);
  for (char& c : s) c = asciiLower(c);
  for (const TagName& t : kTags)
    if (s == t.name) return t.number;
  return 0;
}

TagSet::TagSet() {
  std::memset(members_, '0', 67);
  members_[67] = 0;
}

TagSet::TagSet(std::initializer_list<int> members) : TagSet() {
  for (int n : members) add(n);
}

void TagSet::add(int n) {
  if (n > 0 && n < 67) members_[n] = '1';
}

namespace tagsets {
// Each set is built on its first call and lives until the program ends, so callers may keep the
// reference.
const TagSet& headings() {
  static const TagSet s{24, 25, 26, 27, 28, 29};
  return s;
}
const TagSet& inlineTags() {
  static const TagSet s{64, 36, 10, 66, 52, 6, 51, 56, 55, 21, 53, 16, 14, 48, 37, 67, 13, 4, 33, 22};
  return s;
}
// Tags that may stand inside an open paragraph: the inline tags plus applet, br, script, map,
// input, select and textarea. HtmlPage::repair closes a paragraph at the first tag outside this
// set, so adding a number here makes paragraphs run on past that tag.
const TagSet& paragraphNeutral() {
  static const TagSet s{64, 36, 10, 66, 52, 6, 51, 56, 55, 21, 53, 16, 14, 48, 37, 67, 13, 4, 33,
                        22, 2, 9, 49, 40, 34, 50, 59};
  return s;
}
const TagSet& lists() {
  static const TagSet s{39, 43, 41, 17, 65};
  return s;
}
const TagSet& definitionLists() {
  static const TagSet s{19, 20, 15};
  return s;
}
// Repair looks at the end tags of this set: loose text after one of them gets a new paragraph.
const TagSet& paragraphOpeners() {
  static const TagSet s{24, 25, 26, 27, 28, 29, 47, 65, 43, 19, 57};
  return s;
}
}  // namespace tagsets

HtmlItem::HtmlItem() : kind_(Empty) { countItem(kind_); }
HtmlItem::HtmlItem(uint8_t kind) : kind_(kind) { countItem(kind_); }
HtmlItem::HtmlItem(const char* text, uint8_t kind) : kind_(kind), text_(text) { countItem(kind_); }

TextString HtmlItem::attribute(const char*) const { return TextString(); }
void HtmlItem::appendToTag(const char*) {}
void HtmlItem::setAttribute(const char*, const char*) {}
void HtmlItem::removeAttribute(const char*) {}

// A marked tag still answers true to isStartTag, but its kind differs, so searches for StartTag do
// not see it.
HtmlStartTag::HtmlStartTag(const char* tagText, int tagNumber, bool markerFlag)
    : HtmlItem(tagText, markerFlag ? StartTagMarked : StartTag) {
  tagNumber_ = uint8_t(tagNumber);
  if (tagNumber) ++htmlItemCounters.knownStartTags;
}

HtmlEndTag::HtmlEndTag(const char* tagText, int tagNumber) : HtmlItem(tagText, EndTag) {
  tagNumber_ = uint8_t(tagNumber);
}

// Positions count from 1 and the value's end is exclusive. In <a href="x"> the name is at 4, the
// quote at 9, the value starts at 10 and ends at 11, so its length is 11 - 10 = 1.
bool HtmlStartTag::locate(const char* name, long& nameAt, long& valueStart, long& valueEnd,
                          bool& quoted) const {
  // Only the search uses the lower-cased copy; the value is read from text_ and keeps its case.
  TextString lower = text_;
  lower.toLower();
  TextString wanted = lowerCopy(name);
  wanted.append("=");
  for (long from = 1;;) {
    long at = lower.find(wanted, from);
    if (at == 0) return false;
    // A blank must come before the name, so a search for "href" does not stop inside "data-href=".
    if (at > 1 && isHtmlBlank(lower.at(at - 1))) {
      nameAt = at;
      break;
    }
    from = at + 1;
  }
  long v = nameAt + long(wanted.length());
  char first = text_.at(v);
  if (first == '"' || first == '\'') {
    long close = v + 1;
    while (close <= long(text_.length()) && text_.at(close) != first) ++close;
    if (close > long(text_.length())) return false;
    valueStart = v + 1;
    valueEnd = close;  // exclusive
    quoted = true;
  } else {
    long e = v;
    while (e <= long(text_.length()) && !isHtmlBlank(text_.at(e)) && text_.at(e) != '>') ++e;
    valueStart = v;
    valueEnd = e;
    quoted = false;
  }
  return true;
}

TextString HtmlStartTag::attribute(const char* name) const {
  long nameAt, vs, ve;
  bool quoted;
  if (!name || !locate(name, nameAt, vs, ve, quoted)) return TextString();
  return text_.substring(vs, ve - vs, ' ');
}

void HtmlStartTag::setAttribute(const char* name, const char* value) {
  long nameAt, vs, ve;
  bool quoted;
  // An absent attribute is not added; appendToTag does that.
  if (!name || !locate(name, nameAt, vs, ve, quoted)) return;
  // Quotes lie outside the replaced range and so survive: in <a href="x"> the first 9 characters
  // are kept, the new value follows, and the rest resumes at the closing quote.
  TextString out = text_.substring(1, vs - 1, ' ');
  out.append(value ? value : "");
  if (ve <= long(text_.length())) out.append(text_.c_str() + ve - 1);
  text_ = out;
}

void HtmlStartTag::removeAttribute(const char* name) {
  long nameAt, vs, ve;
  bool quoted;
  if (!name || !locate(name, nameAt, vs, ve, quoted)) return;
  long end = quoted ? ve + 1 : ve;  // past the closing quote
  // Length nameAt - 2 also drops the blank before the name, so <a href="x"> becomes <a> and not <a
  // >.
  TextString out = text_.substring(1, nameAt - 2, ' ');
  if (end <= long(text_.length())) out.append(text_.c_str() + end - 1);
  text_ = out;
}

void HtmlStartTag::appendToTag(const char* text) {
  // The closing bracket comes off first and is put back last, so the new text lands inside the
  // tag.
  text_.stripTrailing('>');
  text_.append(" ");
  text_.append(text ? text : "");
  text_.append(">");
}

// ---- list operations ----

HtmlItem* HtmlItem::findStartTag(const HtmlItem* stop, int tagNumber) {
  for (HtmlItem* i = next; i && i != stop; i = i->next)
    if (i->kind_ == StartTag && i->tagNumber_ == tagNumber) return i;
  return nullptr;
}

HtmlItem* HtmlItem::findStartTagNumber(int tagNumber) {
  // For these four tags the start tags of other kinds count as well.
  bool otherOrigins = tagNumber == TagA || tagNumber == TagLi || tagNumber == TagOl ||
                      tagNumber == TagImg;
  for (HtmlItem* i = next; i; i = i->next) {
    if (i->tagNumber_ != tagNumber) continue;
    if (i->kind_ == StartTag) return i;
    if (otherOrigins && (i->kind_ == StartTagOther || i->kind_ == StartTagMarked)) return i;
  }
  return nullptr;
}

// Takes the first end tag with this number and ignores nesting; findMatchingEnd is the one that
// counts levels. With resolve, end tags still numbered 0 are looked up on the way and keep the
// number found.
HtmlItem* HtmlItem::findEndTagNumber(int tagNumber, bool resolve) {
  for (HtmlItem* i = next; i; i = i->next) {
    if (i->kind_ != EndTag) continue;
    if (resolve && i->tagNumber_ == 0) i->resolveTagNumber();
    if (i->tagNumber_ == tagNumber) return i;
  }
  return nullptr;
}

// Call it on the start tag itself, which is not counted. From the outer <ul> of
// <ul><ul></ul></ul>, the inner start raises nesting to 1, the first end lowers it to 0 and the
// second end is returned.
HtmlItem* HtmlItem::findMatchingEnd(int tagNumber) {
  int nesting = 0;
  for (HtmlItem* i = next; i; i = i->next) {
    if (i->tagNumber_ != tagNumber) continue;
    if (i->kind_ == StartTag) ++nesting;
    else if (i->kind_ == EndTag) {
      if (nesting == 0) return i;
      --nesting;
    }
  }
  return nullptr;
}

HtmlItem* HtmlItem::nextTag() {
  for (HtmlItem* i = next; i; i = i->next)
    if (i->isTagKind()) return i;
  return nullptr;
}

HtmlItem* HtmlItem::nextOfKind(int kind) {
  for (HtmlItem* i = next; i; i = i->next)
    if (i->kind_ == kind) return i;
  return nullptr;
}

HtmlItem* HtmlItem::nextStartTagIn(const TagSet& set) {
  for (HtmlItem* i = next; i; i = i->next)
    if (i->kind_ == StartTag && set.contains(i->tagNumber_)) return i;
  return nullptr;
}

HtmlItem* HtmlItem::nextEndTagIn(const TagSet& set) {
  for (HtmlItem* i = next; i; i = i->next)
    if (i->kind_ == EndTag && set.contains(i->tagNumber_)) return i;
  return nullptr;
}

HtmlItem* HtmlItem::nextTagIn(const TagSet& set) {
  for (HtmlItem* i = next; i; i = i->next)
    if (i->isTagKind() && set.contains(i->tagNumber_)) return i;
  return nullptr;
}

HtmlItem* HtmlItem::nextTagNotIn(const TagSet& set) {
  for (HtmlItem* i = next; i; i = i->next)
    if (i->isTagKind() && !set.contains(i->tagNumber_)) return i;
  return nullptr;
}

// The item's own links stay as they were. Clear next before inserting it elsewhere, since the
// insertions would follow it and take the rest of the old list along.
void HtmlItem::unlink() {
  if (previous) previous->next = next;
  if (next) next->previous = previous;
}

namespace {
HtmlItem* chainEnd(HtmlItem* chain) {
  while (chain && chain->next) chain = chain->next;
  return chain;
}
}  // namespace

void HtmlItem::insertAfter(HtmlItem* chain) {
  if (!chain) return;
  HtmlItem* last = chainEnd(chain);
  // The chain's end must take over the old successor before next is overwritten, or the rest of
  // the list would be lost.
  last->next = next;
  if (next) next->previous = last;
  next = chain;
  chain->previous = this;
}

void HtmlItem::appendChain(HtmlItem* chain) { chainEnd(this)->insertAfter(chain); }

void HtmlItem::insertBefore(HtmlItem* chain) {
  if (!chain) return;
  if (previous) {
    previous->insertAfter(chain);
    return;
  }
  // This item was the first of its list, so the chain's first item takes that place and a pointer
  // kept to the old beginning no longer reaches the whole list.
  HtmlItem* last = chainEnd(chain);
  last->next = this;
  previous = last;
}

// The item before the first one is not told; its next must be cleared by the caller, as
// HtmlPage::clearItems does.
void deleteItemChain(HtmlItem* first) {
  while (first) {
    HtmlItem* next = first->next;
    delete first;
    first = next;
  }
}

TextString chainText(const HtmlItem* first) {
  TextString out;
  for (const HtmlItem* i = first; i; i = i->next) out.append(i->rawText());
  return out;
}

// Reads the second character directly, so the text must not be null.
HtmlItem* makeTagItem(const char* tagText) {
  int n = htmlTagTable(tagText);
  if (tagText[1] == '/') return new HtmlEndTag(tagText, n);
  return new HtmlStartTag(tagText, n, false);
}

// Cuts the input after each ">" and splits every piece at its "<". From a <b>c</b> the first piece
// gives the text "a " and the start tag b, the second gives "c" and the end tag.
HtmlItem* parseHtml(TextString& text) {
  std::string input(text.c_str(), text.length());
  text = "";
  HtmlItem* first = nullptr;
  HtmlItem* last = nullptr;
  auto add = [&](HtmlItem* item) {
    if (!first) first = item;
    else last->insertAfter(item);
    last = item;
  };
  size_t at = 0;
  while (at < input.size()) {
    size_t gt = input.find('>', at);
    size_t chunkEnd = (gt == std::string::npos || gt == input.size() - 1) ? input.size() : gt + 1;
    std::string chunk = input.substr(at, chunkEnd - at);
    at = chunkEnd;
    while (!chunk.empty()) {
      if (chunk[0] == '<') {
        if (chunk.size() > 1 && chunk[1] == '!') {
          add(new HtmlComment(chunk.c_str()));
        } else {
          int n = htmlTagTable(chunk.c_str());
          // An unknown tag becomes text exactly as written, whereas readHtmlFile turns its "<"
          // into "&lt;".
          if (n == 0) add(new HtmlTextItem(chunk.c_str()));
          else if (chunk.size() > 1 && chunk[1] == '/') add(new HtmlEndTag(chunk.c_str(), n));
          else add(new HtmlStartTag(chunk.c_str(), n, false));
        }
        chunk.clear();
      } else {
        size_t lt = chunk.find('<');
        std::string before = chunk.substr(0, lt);
        if (allBlank(before.data(), before.size())) add(new HtmlBlankItem(before.c_str()));
        else add(new HtmlTextItem(before.c_str()));
        chunk = lt == std::string::npos ? std::string() : chunk.substr(lt);
      }
    }
  }
  return first;
}

// Blanks and <br> each give one space so that words on either side stay apart; other tags and
// comments give nothing.
TextString collectText(const HtmlItem* first, const HtmlItem* end) {
  TextString out;
  for (const HtmlItem* i = first; i && i != end; i = i->next) {
    if (i->isText()) out.append(i->rawText());
    else if (i->isBlank()) out.append(" ");
    else if (i->kind() == HtmlItem::StartTag && i->tagNumber() == TagBr) out.append(" ");
  }
  return out;
}

// Collapses inner blanks but keeps one blank at each end that had any, so neighbouring pieces
// still join correctly. "  a \t b\n" has " " and a line feed set aside, its middle becomes "a b",
// and the result is " a b" plus the line feed.
TextString normalizeText(const TextString& text) {
  if (text.empty()) return text;
  if (allBlank(text.c_str(), text.length())) return TextString(text.at(1));
  char first = isHtmlBlank(text.at(1)) ? text.at(1) : 0;
  char lastCh = isHtmlBlank(text.at(long(text.length()))) ? text.at(long(text.length())) : 0;
  std::string s(text.c_str(), text.length());
  size_t b = s.find_first_not_of(" \n\r\t"), e = s.find_last_not_of(" \n\r\t");
  s = s.substr(b, e - b + 1);
  for (char& c : s)
    if (c == '\r' || c == '\t') c = ' ';
  std::string out;
  for (char c : s) {
    // A space is dropped after a space or a line feed; line feeds become spaces only afterwards,
    // so this test can still see them.
    if (c == ' ' && !out.empty() && (out.back() == ' ' || out.back() == '\n')) continue;
    out += c;
  }
  for (char& c : out)
    if (c == '\n') c = ' ';
  TextString r;
  if (first) r.append(&first, 1);
  r.append(out.c_str());
  if (lastCh) r.append(&lastCh, 1);
  return r;
}

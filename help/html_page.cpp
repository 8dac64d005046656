/*
 * Loads a file into a page that later code can treat as complete HTML, whatever the file held.
 * readHtmlFile splits the text into items behind the page's head item, and load decides from the
 * item counters whether the result is HTML or should be wrapped as preformatted text. Full loads
 * then go through repair, which adds or removes paragraph, list and definition tags. The title is
 * settled next, since completeSkeleton may have to write it into a new title tag. The steps share
 * the item list and the global counters, so their order matters.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "html.h"
#include "stdio_file.h"

namespace {

bool isHtmlBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

bool allBlank(const std::string& s) {
  for (char c : s)
    if (!isHtmlBlank(c)) return false;
  return true;
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The whole file, or nothing when it cannot be read whole or is empty.
bool readWholeFile(const char* path, std::string& out) {
  StdioFile file;
  if (file.openWithRetry(path, "rb", -1) != 0) return false;
  long size = file.size();
  if (size <= 0) return false;
  out.resize(size_t(size));
  bool ok = file.read(out.data(), 1, out.size()) == out.size();
  file.close();
  return ok;
}

// Carriage returns before a line feed or another carriage return go.
void dropCarriageReturns(std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // "\r\r\n" shrinks to "\n", while a carriage return before any other character stays.
    if (s[i] == '\r' && i + 1 < s.size() && (s[i + 1] == '\n' || s[i + 1] == '\r')) continue;
    out += s[i];
  }
  s.swap(out);
}

// Goes on behind each match and never searches the replacement, so the new text may contain the
// old.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  std::string out;
  size_t at = 0;
  for (size_t hit; (hit = s.find(from, at)) != std::string::npos; at = hit + from.size()) {
    out.append(s, at, hit - at);
    out += to;
  }
  out.append(s, at, std::string::npos);
  return out;
}

HtmlItem* textItem(const std::string& text) {
  if (allBlank(text)) return new HtmlBlankItem(text.c_str());
  return new HtmlTextItem(text.c_str());
}

bool isStart(const HtmlItem* i, int tag) { return i && i->kind() == HtmlItem::StartTag && i->tagNumber() == tag; }
bool isEnd(const HtmlItem* i, int tag) { return i && i->kind() == HtmlItem::EndTag && i->tagNumber() == tag; }

// Deletes the item, so a loop must fetch the next one before calling this.
void removeItem(HtmlItem* item) {
  item->unlink();
  delete item;
}

}  // namespace

// Adds behind the last item already linked to head, so a fresh read needs the list cleared first.
// On failure the list and the head are left untouched.
int readHtmlFile(HtmlItem* head, const char* path, bool stopAfterTitle, bool stopAtHeading) {
  const TagSet stopSet = stopAtHeading ? tagsets::headings() : TagSet{TagTitle};
  htmlItemCounters.all = 0;
  std::string text;
  if (!readWholeFile(path, text)) return 255;
  dropCarriageReturns(text);
  head->setKind(HtmlItem::Comment);
  head->setText("<!>");
  head->setTagNumber(0);
  HtmlItem* last = head;
  while (last->next) last = last->next;
  auto add = [&](HtmlItem* item) {
    last->insertAfter(item);
    last = item;
  };
  bool sawStart = false, sawEnd = false;
  size_t pos = 0;
  const size_t n = text.size();
  while (pos < n) {
    if (text[pos] == '<') {
      size_t gt = text.find('>', pos);
      // A tag that is never closed takes the rest of the file.
      size_t pieceEnd = gt == std::string::npos ? n : gt + 1;
      if (pos + 1 < n && text[pos + 1] == '!') {
        // The first ">" may lie inside the comment: in <!-- a > b --> the piece ends after "a >",
        // holds no "-->", and is extended to the real end. Without any "-->" the comment stops at
        // that first ">".
        if (text.compare(pos, 4, "<!--") == 0 &&
            text.substr(pos, pieceEnd - pos).find("-->") == std::string::npos) {
          size_t close = text.find("-->", pos + 4);
          if (close != std::string::npos) pieceEnd = close + 3;
        }
        add(new HtmlComment(text.substr(pos, pieceEnd - pos).c_str()));
        pos = pieceEnd;
        continue;
      }
      // Only a letter or "/" after "<" can begin a tag, so "a < b" stays text.
      if (pos + 1 < n && (isLetter(text[pos + 1]) || text[pos + 1] == '/')) {
        std::string piece = text.substr(pos, pieceEnd - pos);
        int number = htmlTagTable(piece.c_str());
        if (number != 0) {
          bool end = text[pos + 1] == '/';
          if (end) add(new HtmlEndTag(piece.c_str(), number));
          else add(new HtmlStartTag(piece.c_str(), number, false));
          pos = pieceEnd;
          // Reading ends once a start and an end tag from the set have both been seen, in
          // whichever order.
          if (stopAfterTitle && stopSet.contains(number)) {
            (end ? sawEnd : sawStart) = true;
            if (sawStart && sawEnd) return 0;
          }
          continue;
        }
      }
      // Not a tag we know: shown as text, its "<" made visible.
      size_t lt = text.find('<', pos + 1);
      if (lt == std::string::npos) lt = n;
      // Runs to the next "<", so "<foo> bar" becomes the single text "&lt;foo> bar".
      add(textItem(replaceAll(text.substr(pos, lt - pos), "<", "&lt;")));
      pos = lt;
      continue;
    }
    size_t lt = text.find('<', pos);
    if (lt == std::string::npos) lt = n;
    add(textItem(text.substr(pos, lt - pos)));
    pos = lt;
  }
  return 0;
}

// ---- HtmlPage ----

HtmlPage::HtmlPage(const char* path) : lowerPath_(path), path_(path), head_(new HtmlComment("<!>")) {
  lowerPath_.toLower();
}

HtmlPage::~HtmlPage() { deleteItemChain(head_); }

// The head itself stays, since the page and its callers hold on to it.
void HtmlPage::clearItems() {
  deleteItemChain(head_->next);
  head_->next = nullptr;
}

// Reads the file again, because the items may already hold changed text. Whatever follows the
// first 0xFF byte is left out.
void HtmlPage::readPlainText(TextString& out) {
  std::string text;
  readWholeFile(path_.c_str(), text);
  dropCarriageReturns(text);
  size_t ff = text.find('\xFF');
  if (ff != std::string::npos) text.resize(ff);
  out = text.c_str();
}

int HtmlPage::load(bool headerOnly, bool titleFromHeading) {
  // Must come before reading: the counts taken below have to belong to this file alone.
  htmlItemCounters = HtmlItemCounters();
  status = 0;
  clearItems();
  if (readHtmlFile(head_, path_.c_str(), headerOnly, titleFromHeading) != 0) {
    clearItems();
    status = -1;
    return 0;
  }
  // Copied now, because the tags built further down add to the same counters.
  const long R = htmlItemCounters.knownStartTags, S = htmlItemCounters.startTags,
             T = htmlItemCounters.text;
  bool html = false, wrapAsPlainText = false;
  // Fewer than five known start tags mean plain text, unless the first item is <html>.
  if (R < 5 && !headerOnly && !isStart(items(), TagHtml)) {
    wrapAsPlainText = true;
  } else if (T == 0 && S == 0) {
    wrapAsPlainText = true;
  } else {
    bool skeletonTag = false;
    long textLength = 0;
    for (HtmlItem* i = items(); i; i = i->next) {
      if (i->kind() == HtmlItem::StartTag &&
          (i->tagNumber() == TagHtml || i->tagNumber() == TagHead || i->tagNumber() == TagTitle ||
           i->tagNumber() == TagBody))
        skeletonTag = true;
      if (i->isText()) textLength += long(i->rawText().length());
    }
    // Besides a skeleton tag, one known start tag is needed per full 1000 bytes of text. The
    // division drops the remainder, so 12500 bytes need 12 tags.
    html = R > 0 && double(S) / 1.5 <= double(R) && skeletonTag && R >= textLength / 1000;
  }
  if (wrapAsPlainText) {
    // Nothing useful was found, yet status stays 0 because the file was readable.
    if (headerOnly) return 0;
    clearItems();
    TextString body;
    readPlainText(body);
    // This replacement has to come first; afterwards the "&lt;" made from each "<" would be
    // rewritten as well. "&lt; <b" becomes "&amp;lt; <b" and then "&amp;lt; &lt;b".
    body.replace("&lt;", "&amp;lt;");
    body.replace("<", "&lt;");
    const char* tags[] = {"<html>", "<head>", "<title>"};
    HtmlItem* last = head_;
    auto add = [&](HtmlItem* item) {
      last->insertAfter(item);
      last = item;
    };
    for (const char* t : tags) add(makeTagItem(t));
    add(new HtmlTextItem(lowerPath_.c_str()));
    for (const char* t : {"</title>", "</head>", "<body>", "<h3>"}) add(makeTagItem(t));
    add(new HtmlTextItem(lowerPath_.c_str()));
    for (const char* t : {"</h3>", "<pre>"}) add(makeTagItem(t));
    add(new HtmlTextItem(body.c_str()));
    for (const char* t : {"</pre>", "</body>", "</html>"}) add(makeTagItem(t));
  } else if (!html) {
    // Mostly text with a few tags: shown as preformatted text.
    clearItems();
    TextString body;
    readPlainText(body);
    body.replace("<", "&lt;");
    TextString opening("<html><head><title>");
    opening.append(lowerPath_);
    opening.append("</title></head><body><pre>");
    TextString closing("</pre></body></html>");
    head_->insertAfter(parseHtml(opening));
    // Added as one item without going through parseHtml, which would split it at every ">".
    head_->appendChain(new HtmlTextItem(body.c_str()));
    head_->appendChain(parseHtml(closing));
  }
  // A header-only load may have stopped early, so the body may be incomplete.
  if (!headerOnly) repair();
  trimBeforeBlockTags();
  // A title kept from an earlier load is not replaced here.
  if (title_.empty()) title_ = titleFromHeading ? headingTitle() : plainTitle();
  // Still set when plainTitle found no text and fell back to "Untitled - " and the path; a heading
  // with text then takes its place.
  if (titlePending) {
    TextString t = headingTitle();
    title_ = t;
  }
  completeSkeleton();
  return 1;
}

// The passes build on each other: paragraphs are opened first, then closed, and only then can
// empty pairs and those inside headings be removed. Items are inserted before the current one, so
// a loop does not meet its own additions.
void HtmlPage::repair() {
  HtmlItem* first = items();
  if (!first) return;
  // Paragraph openings.
  for (HtmlItem* i = first; i; i = i->next) {
    if (!isStart(i, TagBody)) continue;
    HtmlItem* n = i->next;
    while (n && n->isBlank()) n = n->next;
    if (n && n->isText()) n->insertBefore(makeTagItem("<p>"));
    break;
  }
  for (HtmlItem* i = first; i; i = i->next) {
    if (i->kind() != HtmlItem::EndTag || !tagsets::paragraphOpeners().contains(i->tagNumber()))
      continue;
    HtmlItem* n = i->next;
    while (n && (n->isBlank() || n->isComment())) n = n->next;
    if (n && (n->isText() || (n->kind() == HtmlItem::StartTag &&
                              tagsets::inlineTags().contains(n->tagNumber()))))
      n->insertBefore(makeTagItem("<p>"));
  }
  // A paragraph between a definition list and its first term goes.
  for (HtmlItem* i = first; i; i = i->next) {
    if (!isStart(i, TagDl)) continue;
    HtmlItem* p = i->nextOfKind(HtmlItem::StartTag);
    if (!isStart(p, TagP)) continue;
    HtmlItem* after = p->nextOfKind(HtmlItem::StartTag);
    if (isStart(after, TagDt)) removeItem(p);
  }
  // Paragraph closings.
  for (HtmlItem* i = head_; i; i = i->next) {
    if (!isStart(i, TagP)) continue;
    // In <p>one<p>two the first tag outside the set is the second <p>, so "</p>" goes in front of
    // it. If no such tag follows, it goes to the end of the page.
    HtmlItem* t = i->nextTagNotIn(tagsets::paragraphNeutral());
    if (isEnd(t, TagP)) continue;
    if (t) t->insertBefore(makeTagItem("</p>"));
    else i->appendChain(makeTagItem("</p>"));
  }
  for (HtmlItem* i = head_->next; i;) {
    HtmlItem* n = i->next;
    // Only directly adjacent tags count as empty; a blank item between them keeps the pair.
    if (isStart(i, TagP) && isEnd(n, TagP)) {
      HtmlItem* after = n->next;
      removeItem(i);
      removeItem(n);
      i = after;
      continue;
    }
    i = n;
  }
  // No paragraphs inside headings.
  for (HtmlItem* i = head_->next; i; i = i->next) {
    if (i->kind() != HtmlItem::StartTag || !tagsets::headings().contains(i->tagNumber())) continue;
    // A heading without its end tag is skipped, as there is no telling where it stops.
    HtmlItem* end = i->findEndTagNumber(i->tagNumber(), false);
    if (!end) continue;
    for (HtmlItem* j = i->next; j && j != end;) {
      HtmlItem* n = j->next;
      if (j->isTagKind() && j->tagNumber() == TagP) removeItem(j);
      j = n;
    }
  }
  // List items are closed; state is kept for 20 levels, deeper lists stay as
  // they are.
  {
    const int kMaxLevel = 20;
    // Tells for each level whether an <li> is waiting for its end; slot 0 serves items outside any
    // list.
    bool open[kMaxLevel + 1] = {};
    int level = 0;
    for (HtmlItem* i = head_->next; i; i = i->next) {
      if (!i->isTagKind() || !tagsets::lists().contains(i->tagNumber())) continue;
      // Deeper levels are still counted though not recorded, so the level is right again on the
      // way back.
      bool tracked = level <= kMaxLevel;
      if (i->tagNumber() != TagLi) {
        if (i->kind() == HtmlItem::StartTag) {
          ++level;
          if (level <= kMaxLevel) open[level] = false;
        } else if (level > 0) {
          // In <ul><li>a<li>b</ul> the second <li> gets "</li>" in front and leaves the flag set,
          // and this branch closes it before </ul>. A nested list uses its own slot, so the outer
          // item stays open around it.
          if (tracked && open[level]) {
            i->insertBefore(makeTagItem("</li>"));
            open[level] = false;
          }
          --level;
        }
      } else if (tracked) {
        if (i->kind() == HtmlItem::StartTag) {
          if (open[level]) i->insertBefore(makeTagItem("</li>"));
          else open[level] = true;
        } else {
          open[level] = false;
        }
      }
    }
  }
  // Definition terms are closed; 10 levels of state.
  {
    const int kMaxLevel = 10;
    // Holds the tag number of the open term, TagDt or TagDd, or 0 when none is open.
    int openTerm[kMaxLevel] = {};
    // -1 means outside every list, so the first <dl> uses slot 0.
    int level = -1;
    for (HtmlItem* i = head_->next; i;) {
      HtmlItem* n = i->next;
      if (!i->isTagKind() || !tagsets::definitionLists().contains(i->tagNumber())) {
        i = n;
        continue;
      }
      bool start = i->kind() == HtmlItem::StartTag;
      int tag = i->tagNumber();
      if (tag == TagDl) {
        if (start) {
          ++level;
          if (level < kMaxLevel) openTerm[level] = 0;
        } else if (level >= 0) {
          if (level < kMaxLevel && openTerm[level])
            i->insertBefore(makeTagItem(openTerm[level] == TagDd ? "</dd>" : "</dt>"));
          --level;
        }
      } else if (level >= 0 && level < kMaxLevel) {
        if (start) {
          // In <dl><dt>a<dd>b</dl> the <dd> gets "</dt>" in front, and </dl> later gets "</dd>".
          if (openTerm[level] == TagDt) i->insertBefore(makeTagItem("</dt>"));
          else if (openTerm[level] == TagDd) i->insertBefore(makeTagItem("</dd>"));
          openTerm[level] = tag;
        } else if (openTerm[level] == tag) {
          openTerm[level] = 0;
        } else {
          // This end tag matches no open term: in <dt>a<dd>b</dt> the term was already closed
          // before <dd>, so the late </dt> goes.
          removeItem(i);
        }
      } else if (level < 0 && !start) {
        removeItem(i);  // a stray end tag outside every list
      }
      // Fetched before the item was handled, because that item may be deleted by now.
      i = n;
    }
  }
}

// Cuts blanks at the end of a text when a start or end tag of the set comes directly after it.
// Blank items are left alone.
void HtmlPage::trimBeforeBlockTags() {
  static const TagSet blockTags{1, 7, 9, 12, 15, 17, 19, 20, 24, 25, 26, 27, 28, 29, 39, 41, 43, 47, 65};
  for (HtmlItem* i = head_->next; i; i = i->next) {
    if (!i->isText() || !i->next || !i->next->isTagKind() ||
        !blockTags.contains(i->next->tagNumber()))
      continue;
    std::string t(i->rawText().c_str());
    size_t e = t.find_last_not_of(" \t\r\n");
    t.resize(e == std::string::npos ? 0 : e + 1);
    i->setText(t.c_str());
  }
}

// Uses the first text with visible content after the first <title>. Only that success clears
// titlePending; the fallback leaves it set for load to see.
TextString HtmlPage::plainTitle() {
  for (HtmlItem* i = head_->next; i; i = i->next) {
    if (!isStart(i, TagTitle)) continue;
    for (HtmlItem* j = i->next; j; j = j->next) {
      if (j->isText() && !j->rawText().isBlank()) {
        titlePending = 0;
        return j->rawText();
      }
    }
    break;
  }
  return TextString::concat("Untitled - ", lowerPath_);
}

// Takes the first heading that has text and falls back to the plain title. Inline tags inside are
// passed over, so <h1>A <b>big</b> one</h1> gives "A big one".
TextString HtmlPage::headingTitle() {
  TextString title = plainTitle();
  for (HtmlItem* h = head_->next; h; h = h->next) {
    if (h->kind() != HtmlItem::StartTag || !tagsets::headings().contains(h->tagNumber())) continue;
    TextString joined;
    for (HtmlItem* j = h->next; j; j = j->next) {
      // The heading ends at a tag with its own number, or at a paragraph tag if its end is absent.
      if (j->isTagKind() && (j->tagNumber() == h->tagNumber() || j->tagNumber() == TagP)) break;
      if (j->isText() || j->isBlank()) joined.append(j->rawText());
    }
    TextString text = normalizeText(joined);
    text.trim();
    if (!text.empty()) {
      title = text;
      break;
    }
  }
  titlePending = 0;
  return title;
}

// Each absent tag is placed next to one found or made just before it, so the sequence html, head,
// title, body must be kept. Tags already present are not moved.
void HtmlPage::completeSkeleton() {
  auto findStart = [&](int tag) -> HtmlItem* {
    for (HtmlItem* i = head_->next; i; i = i->next)
      if (isStart(i, tag)) return i;
    return nullptr;
  };
  auto findEnd = [&](int tag) -> HtmlItem* {
    for (HtmlItem* i = head_->next; i; i = i->next)
      if (isEnd(i, tag)) return i;
    return nullptr;
  };
  HtmlItem* html = findStart(TagHtml);
  if (!html) {
    html = makeTagItem("<html>");
    head_->insertAfter(html);
  }
  HtmlItem* head = findStart(TagHead);
  if (!head) {
    head = makeTagItem("<head>");
    html->insertAfter(head);
  }
  HtmlItem* title = findStart(TagTitle);
  if (!title) {
    title = makeTagItem("<title>");
    head->insertAfter(title);
    title->insertAfter(new HtmlTextItem(title_.c_str()));
  }
  HtmlItem* titleEnd = findEnd(TagTitle);
  if (!titleEnd) {
    titleEnd = makeTagItem("</title>");
    // The end tag goes behind the next text item, or directly behind <title> when no text follows.
    HtmlItem* text = title->nextOfKind(HtmlItem::Text);
    (text ? text : title)->insertAfter(titleEnd);
  }
  HtmlItem* headEnd = findEnd(TagHead);
  if (!headEnd) {
    headEnd = makeTagItem("</head>");
    titleEnd->insertAfter(headEnd);
  }
  if (!findStart(TagBody)) headEnd->insertAfter(makeTagItem("<body>"));
  HtmlItem* htmlEnd = findEnd(TagHtml);
  if (!findEnd(TagBody)) {
    // "</body>" has to precede "</html>": it goes before an existing one, and otherwise is
    // appended ahead of the one added below.
    if (htmlEnd) htmlEnd->insertBefore(makeTagItem("</body>"));
    else head_->appendChain(makeTagItem("</body>"));
  }
  if (!htmlEnd) head_->appendChain(makeTagItem("</html>"));
}

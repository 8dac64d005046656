// HTML pages as flat, doubly linked lists of items that keep their exact
// source text (tags, comments, runs of text), with tag numbers from one table.
#pragma once

#include <cstdint>

#include "text_string.h"

// Tag numbers of the tag table that the code names.
enum HtmlTag : uint8_t {
  // The values repeat the numbers of kTags in html_item.cpp, so a change in one table needs the
  // same change in the other. Headings h2 to h5 use 25 to 28 and have no name here.
  TagAddress = 1, TagApplet = 2, TagA = 4, TagBase = 5, TagBig = 6, TagBlockquote = 7,
  TagBody = 8, TagBr = 9, TagB = 10, TagCenter = 12, TagCite = 13, TagCode = 14, TagDd = 15,
  TagDfn = 16, TagDir = 17, TagDl = 19, TagDt = 20, TagEm = 21, TagFont = 22, TagForm = 23,
  TagH1 = 24, TagH6 = 29, TagHr = 30, TagHead = 31, TagHtml = 32, TagImg = 33, TagInput = 34,
  TagI = 36, TagKbd = 37, TagLi = 39, TagMap = 40, TagMenu = 41, TagMeta = 42, TagOl = 43,
  TagOption = 44, TagParam = 45, TagPre = 46, TagP = 47, TagSamp = 48, TagScript = 49,
  TagSelect = 50, TagSmall = 51, TagStrike = 52, TagStrong = 53, TagStyle = 54, TagSub = 55,
  TagSup = 56, TagTable = 57, TagTd = 58, TagTextarea = 59, TagTextflow = 60, TagTh = 61,
  TagTitle = 62, TagTr = 63, TagTt = 64, TagUl = 65, TagU = 66, TagVar = 67, TagPlaintext = 68
};

// Takes the tag with its "<", as in the source. The result is 0 for null, empty or unknown tags,
// and 0 marks an unknown tag everywhere else.
int htmlTagTable(const char* tagText);

// Membership flags indexed by tag number. Only 1 to 66 can be members: add ignores other numbers
// and contains answers false for them, so an unresolved tag (0) is in no set.
class TagSet {
public:
  TagSet();
  TagSet(std::initializer_list<int> members);
  void add(int n);
  bool contains(int n) const { return n > 0 && n < 67 && members_[n] == '1'; }

private:
  // Slots hold the characters '0' and '1', not the values; the last slot is a terminating zero.
  char members_[68];
};

namespace tagsets {
const TagSet& headings();
const TagSet& inlineTags();
const TagSet& paragraphNeutral();
const TagSet& lists();
const TagSet& definitionLists();
const TagSet& paragraphOpeners();
}  // namespace tagsets

// Counts items as they are constructed; deleting an item takes nothing off. HtmlPage::load resets
// the one global instance and judges the page by it, so building items for something else during a
// load would distort the result.
struct HtmlItemCounters {
  long all = 0, text = 0, startTags = 0, knownStartTags = 0, endTags = 0, comments = 0,
       blanks = 0;
};
extern HtmlItemCounters htmlItemCounters;

// The destructor touches neither neighbour: delete an item only after unlink, or as part of
// deleteItemChain. The base class answers false to the type questions and ignores tag edits, so
// callers may use them on any item.
class HtmlItem {
public:
  // StartTagOther and StartTagMarked are start tags that isTagKind and the searches for StartTag
  // pass over; findStartTagNumber accepts them for a few tags.
  enum Kind : uint8_t {
    Text = 0, StartTag = 1, EndTag = 2, Comment = 3, Blank = 4, Empty = 7, StartTagOther = 10,
    StartTagMarked = 11
  };
  HtmlItem();
  explicit HtmlItem(uint8_t kind);
  HtmlItem(const char* text, uint8_t kind);
  virtual ~HtmlItem() = default;
  HtmlItem(const HtmlItem&) = delete;
  HtmlItem& operator=(const HtmlItem&) = delete;

  // Virtual operations in slot order.
  virtual TextString attribute(const char* name) const;
  virtual void appendToTag(const char* text);
  virtual void setAttribute(const char* name, const char* value);
  virtual bool raisesNesting() const { return false; }
  virtual void removeAttribute(const char* name);
  virtual void hook() {}
  virtual void resolveTagNumber() {}
  virtual TextString text() const { return text_; }
  virtual bool isText() const { return false; }
  virtual bool isStartTag() const { return false; }
  virtual bool isEndTag() const { return false; }
  virtual bool isComment() const { return false; }
  virtual bool isBlank() const { return false; }
  virtual bool lowersNesting() const { return false; }
  virtual bool isMarked() const { return false; }

  // List operations, looking at the items after this one.
  HtmlItem* findStartTag(const HtmlItem* stop, int tagNumber);
  HtmlItem* findStartTagNumber(int tagNumber);
  HtmlItem* findEndTagNumber(int tagNumber, bool resolve);
  HtmlItem* findMatchingEnd(int tagNumber);
  HtmlItem* nextTag();
  HtmlItem* nextOfKind(int kind);
  HtmlItem* nextStartTagIn(const TagSet& set);
  HtmlItem* nextEndTagIn(const TagSet& set);
  HtmlItem* nextTagIn(const TagSet& set);
  HtmlItem* nextTagNotIn(const TagSet& set);
  // Takes the item out of its list without deleting it.
  void unlink();
  // The three insertions take a whole chain given by its first item, and a null chain changes
  // nothing.
  void insertAfter(HtmlItem* chain);
  void appendChain(HtmlItem* chain);
  void insertBefore(HtmlItem* chain);

  uint8_t kind() const { return kind_; }
  uint8_t tagNumber() const { return tagNumber_; }
  const TextString& rawText() const { return text_; }
  void setText(const char* text) { text_ = text; }
  void setKind(uint8_t kind) { kind_ = kind; }
  void setTagNumber(uint8_t n) { tagNumber_ = n; }
  bool isTagKind() const { return kind_ == StartTag || kind_ == EndTag; }

  HtmlItem* previous = nullptr;
  HtmlItem* next = nullptr;

protected:
  uint8_t kind_ = Empty;
  // Stays 0 for items that are not tags and for tags the table does not know.
  uint8_t tagNumber_ = 0;
  TextString text_;
};

// Keeps no parsed attributes: each call searches the source text, and edits change only the part
// concerned, so the rest of the tag stays as written.
class HtmlStartTag : public HtmlItem {
public:
  HtmlStartTag(const char* tagText, int tagNumber, bool markerFlag);
  TextString attribute(const char* name) const override;
  void appendToTag(const char* text) override;
  void setAttribute(const char* name, const char* value) override;
  void removeAttribute(const char* name) override;
  void resolveTagNumber() override { tagNumber_ = uint8_t(htmlTagTable(text_.c_str())); }
  bool isStartTag() const override { return true; }

private:
  // Finds name="value": start of the name, start and end of the value (quotes
  // excluded). False when the attribute is absent or its quote is not closed.
  bool locate(const char* name, long& nameAt, long& valueStart, long& valueEnd,
              bool& quoted) const;
};

class HtmlEndTag : public HtmlItem {
public:
  HtmlEndTag() : HtmlItem(EndTag) {}
  HtmlEndTag(const char* tagText, int tagNumber);
  void resolveTagNumber() override { tagNumber_ = uint8_t(htmlTagTable(text_.c_str())); }
  bool isEndTag() const override { return true; }
};

class HtmlComment : public HtmlItem {
public:
  HtmlComment() : HtmlItem(Comment) {}
  explicit HtmlComment(const char* text) : HtmlItem(text, Comment) {}
  bool isComment() const override { return true; }
};

class HtmlTextItem : public HtmlItem {
public:
  explicit HtmlTextItem(const char* text) : HtmlItem(text, Text) {}
  bool isText() const override { return true; }
};

class HtmlBlankItem : public HtmlItem {
public:
  explicit HtmlBlankItem(const char* text) : HtmlItem(text, Blank) {}
  bool isBlank() const override { return true; }
};

// Deletes an item and every item after it.
void deleteItemChain(HtmlItem* first);
// The source text of a chain, item after item.
TextString chainText(const HtmlItem* first);
// Builds one tag item from its text ("<p>", "</li>").
HtmlItem* makeTagItem(const char* tagText);

// Empties its argument and returns the first item of a new chain, which the caller owns, or null
// for empty text.
HtmlItem* parseHtml(TextString& text);
// The end item is not included; a null end collects up to the end of the chain.
TextString collectText(const HtmlItem* first, const HtmlItem* end);
TextString normalizeText(const TextString& text);

// Returns 0 when read and 255 when the file is unreadable or empty. stopAtHeading has an effect
// only together with stopAfterTitle.
int readHtmlFile(HtmlItem* head, const char* path, bool stopAfterTitle, bool stopAtHeading);

// Owns the head and everything linked after it, so chains inserted behind head() must come from
// new and are deleted with the page.
class HtmlPage {
public:
  explicit HtmlPage(const char* path);
  ~HtmlPage();
  HtmlPage(const HtmlPage&) = delete;
  HtmlPage& operator=(const HtmlPage&) = delete;

  // Returns 1 when the items are ready, and 0 when the file could not be read or a header-only
  // load found neither tags nor text.
  int load(bool headerOnly, bool titleFromHeading);
  HtmlItem* items() const { return head_->next; }
  HtmlItem* head() const { return head_; }
  const TextString& title() const { return title_; }
  const TextString& path() const { return path_; }
  TextString pageText() const { return chainText(items()); }

  // 1 before the first load, 0 once a load has begun, and -1 when the file could not be read.
  int status = 1;
  // Set until a title search settles the title; load tries the headings while it is set.
  int titlePending = 1;

private:
  void clearItems();
  void readPlainText(TextString& out);
  void repair();
  void trimBeforeBlockTags();
  TextString plainTitle();
  TextString headingTitle();
  void completeSkeleton();

  TextString lowerPath_;
  TextString path_;
  TextString spare_;
  HtmlItem* head_;
  TextString title_;
};

/*
 * Checks HTML parsing and page repair from the smallest piece upwards: tag lookup, single items,
 * item chains, then whole pages. Parser tests flatten the linked items into a list of Piece
 * values, so an expected result can be written inline and compared in one step. Page tests write a
 * file, load it through HtmlPage and compare the text that comes out. The tests own the chains
 * they build and free them with deleteItemChain. The item counters are shared by the whole
 * program, so the test that reads them resets them first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "html.h"
#include "test_util.h"

namespace {

// A copied view of one item, so it stays valid after the chain is freed. In the expected lists
// kind 0 is text, 1 a start tag, 2 an end tag, 3 a comment and 4 a run of white space with a line
// break; tag is 0 for whatever is not a tag.
struct Piece {
  int kind;
  int tag;
  std::string text;
  bool operator==(const Piece& o) const { return kind == o.kind && tag == o.tag && text == o.text; }
};

// Lets gtest print the differing pieces when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
  return os << "{" << p.kind << "," << p.tag << ",\"" << p.text << "\"}";
}

// Walks the next links and leaves the chain untouched; a null first gives an empty list, which is
// what parsing "" is expected to yield.
std::vector<Piece> pieces(const HtmlItem* first) {
  std::vector<Piece> out;
  for (const HtmlItem* i = first; i; i = i->next)
    out.push_back({i->kind(), i->tagNumber(), i->rawText().c_str()});
  return out;
}

std::vector<Piece> parse(const char* text) {
  TextString t(text);
  HtmlItem* items = parseHtml(t);
  // parseHtml uses up its argument, so text left over would mean that parsing stopped early.
  EXPECT_TRUE(t.empty());
  std::vector<Piece> p = pieces(items);
  deleteItemChain(items);
  return p;
}

std::vector<Piece> readPieces(const std::string& content, bool stopAfterTitle = false) {
  TempDir dir;
  writeFile(dir.file("page.htm"), content);
  // The reader appends to an item that the caller supplies. This head stays in front as the
  // comment "<!>", so the file's own items start at head->next.
  auto* head = new HtmlItem();
  EXPECT_EQ(readHtmlFile(head, dir.file("page.htm").c_str(), stopAfterTitle, false), 0);
  EXPECT_EQ(head->kind(), HtmlItem::Comment);
  EXPECT_STREQ(head->rawText().c_str(), "<!>");
  std::vector<Piece> p = pieces(head->next);
  deleteItemChain(head);
  return p;
}

}  // namespace

// The number does not depend on case, on a leading slash or on the white space that ends the name;
// aliases share one, as <s> and <strike> do with 52. Unknown names give 0.
TEST(HtmlTags, TableLookups) {
  struct Case {
    const char* tag;
    int number;
  } cases[] = {{"<FORM ACTION=\"x\" METHOD=post>", 23}, {"</form>", 23}, {"<form\naction=x>", 23},
               {"<br>", 9}, {"<abbr>", 0}, {"<i>", 36}, {"<a href=x>", 4}, {"<b>", 10},
               {"<p>", 47}, {"<s>", 52}, {"<strike>", 52}, {"<u>", 66}, {"<plaintext>", 68},
               {"<H6>", 29}, {"<", 0}, {"", 0}, {"<textflow\t>", 60}};
  for (const Case& c : cases) EXPECT_EQ(htmlTagTable(c.tag), c.number) << c.tag;
  // A set holds the numbers 1 to 66. Members outside that range are dropped, so <plaintext>,
  // number 68 in the table, cannot be in a set.
  TagSet set{0, 1, 66, 67, 68};
  EXPECT_FALSE(set.contains(0));
  EXPECT_TRUE(set.contains(1));
  EXPECT_TRUE(set.contains(66));
  EXPECT_FALSE(set.contains(67));
  EXPECT_FALSE(set.contains(68));
  EXPECT_FALSE(set.contains(-1));
}

TEST(HtmlParse, ItemsOfATextInMemory) {
  EXPECT_EQ(parse("text <b>bold</b> more"),
            (std::vector<Piece>{{0, 0, "text "}, {1, 10, "<b>"}, {0, 0, "bold"}, {2, 10, "</b>"},
                                {0, 0, " more"}}));
  EXPECT_EQ(parse("a <xyz never closed"), (std::vector<Piece>{{0, 0, "a "}, {0, 0, "<xyz never closed"}}));
  // In memory a comment ends at the first ">", while the file reader below goes on to "-->" and
  // keeps the same text as one item.
  EXPECT_EQ(parse("<!-- a > b -->"), (std::vector<Piece>{{3, 0, "<!-- a >"}, {0, 0, " b -->"}}));
  EXPECT_EQ(parse(" \n<p>"), (std::vector<Piece>{{4, 0, " \n"}, {1, 47, "<p>"}}));
  EXPECT_EQ(parse(""), (std::vector<Piece>{}));
}

TEST(HtmlParse, CollectAndNormalize) {
  TextString t("one<br>two <b>three</b>\n<!-- c -->four");
  HtmlItem* items = parseHtml(t);
  // The <br> and the line break each become a blank, and the comment adds nothing.
  EXPECT_STREQ(collectText(items, nullptr).c_str(), "one two three four");
  deleteItemChain(items);
  // Runs of spaces shrink to one, yet a line break at either end survives, and CR LF between words
  // leaves two blanks.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"\n  two  words \n", "\ntwo words\n"}, {"   ", " "}, {"a\tb\r\nc", "a b  c"},
               {"x \n y", "x  y"}, {"", ""}};
  for (const Case& c : cases) EXPECT_STREQ(normalizeText(c.in).c_str(), c.out) << c.in;
}

TEST(HtmlReader, FileCases) {
  // A "<" that opens no known tag is escaped and starts a new text item, which is why "a<3" comes
  // back in two pieces.
  EXPECT_EQ(readPieces("a<3"), (std::vector<Piece>{{0, 0, "a"}, {0, 0, "&lt;3"}}));
  EXPECT_EQ(readPieces("<FOO>x</FOO>"), (std::vector<Piece>{{0, 0, "&lt;FOO>x"}, {0, 0, "&lt;/FOO>"}}));
  EXPECT_EQ(readPieces("<!-- a > b -->"), (std::vector<Piece>{{3, 0, "<!-- a > b -->"}}));
  // Carriage returns are dropped however many precede the line feed.
  EXPECT_EQ(readPieces("<p>\r\nx\r\r\n</p>"),
            (std::vector<Piece>{{1, 47, "<p>"}, {0, 0, "\nx\n"}, {2, 47, "</p>"}}));
  EXPECT_EQ(readPieces("<!-- never closed"), (std::vector<Piece>{{3, 0, "<!-- never closed"}}));
  EXPECT_EQ(readPieces("<html><title>T</title><body>rest", true),
            (std::vector<Piece>{{1, 32, "<html>"}, {1, 62, "<title>"}, {0, 0, "T"}, {2, 62, "</title>"}}));
  auto* head = new HtmlItem();
  EXPECT_EQ(readHtmlFile(head, "/no/such/file.htm", false, false), 255);
  TempDir dir;
  writeFile(dir.file("empty.htm"), "");
  // An empty file gives the same 255 as a missing one. The head still belongs to the test after
  // both failures.
  EXPECT_EQ(readHtmlFile(head, dir.file("empty.htm").c_str(), false, false), 255);
  deleteItemChain(head);
}

TEST(HtmlItems, AttributesAndCounters) {
  struct Case {
    const char* tag;
    const char* value;
  } cases[] = {{"<A Href='x.htm#b'>", "x.htm#b"}, {"<a href=x.htm>", "x.htm"}, {"<a xhref='y'>", ""},
               {"<a href=\"open>", ""}, {"<a\nhref=\"q\" name=n>", "q"}};
  // The name must match as a whole, so xhref does not answer for HREF, and a value whose quote is
  // left open reads as empty.
  for (const Case& c : cases) {
    HtmlStartTag tag(c.tag, TagA, false);
    EXPECT_STREQ(tag.attribute("HREF").c_str(), c.value) << c.tag;
  }
  HtmlStartTag tag("<a href=\"x.htm\" target=main>", TagA, false);
  // Edits rewrite the raw text in place: the new value gets double quotes, and removing target
  // also takes the blank before it.
  tag.setAttribute("href", "y.htm");
  EXPECT_STREQ(tag.rawText().c_str(), "<a href=\"y.htm\" target=main>");
  tag.removeAttribute("target");
  EXPECT_STREQ(tag.rawText().c_str(), "<a href=\"y.htm\">");
  tag.appendToTag("name=z");
  EXPECT_STREQ(tag.rawText().c_str(), "<a href=\"y.htm\" name=z>");
  EXPECT_STREQ(HtmlTextItem("t").attribute("x").c_str(), "");

  // The counters go up when items are made and do not drop when the three scoped tags are
  // destroyed. Tag number 0 counts as a start tag but not as a known one, hence 3 and 2.
  htmlItemCounters = HtmlItemCounters();
  { HtmlStartTag known("<p>", TagP, false); }
  { HtmlStartTag unknown("<q>", 0, false); }
  { HtmlStartTag marked("<li>", TagLi, true); EXPECT_EQ(marked.kind(), 11); }
  EXPECT_EQ(htmlItemCounters.startTags, 3);
  EXPECT_EQ(htmlItemCounters.knownStartTags, 2);
  EXPECT_EQ(htmlItemCounters.all, 3);
}

TEST(HtmlItems, ListOperations) {
  TextString t("<ul><ul></ul></ul><p>x</p>");
  HtmlItem* items = parseHtml(t);
  // Nesting is counted: the outer <ul> pairs with the second </ul>, which is followed by <p>. The
  // inner end tag would be followed by another </ul>.
  HtmlItem* end = items->findMatchingEnd(TagUl);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->next->tagNumber(), TagP);
  EXPECT_EQ(items->nextStartTagIn(tagsets::paragraphOpeners())->tagNumber(), TagUl);
  EXPECT_EQ(items->findEndTagNumber(TagP, false)->kind(), HtmlItem::EndTag);
  EXPECT_EQ(items->nextOfKind(HtmlItem::Text)->rawText(), "x");
  HtmlItem* p = items->findStartTag(nullptr, TagP);
  ASSERT_NE(p, nullptr);
  // Unlinking first joins the neighbours; deleting a linked item would leave them pointing at
  // freed memory. Here p is not the first item, so items still names the chain.
  p->unlink();
  delete p;
  EXPECT_EQ(chainText(items), "<ul><ul></ul></ul>x</p>");
  deleteItemChain(items);
}

namespace {

class HtmlPageTest : public ::testing::Test {
protected:
  // Makes a new HtmlPage on every call, so one test can load several contents in turn. The
  // expected value is what load returns: 1 for a page, 0 for the empty file.
  std::string load(const std::string& content, bool headerOnly = false, bool fromHeading = false,
                   int expected = 1) {
    // Mixed case on purpose: generated titles show the path in lower case.
    path = dir.file("Docs/Page.HTM");
    writeFile(path, content);
    page = std::make_unique<HtmlPage>(path.c_str());
    EXPECT_EQ(page->load(headerOnly, fromHeading), expected);
    return page->pageText().c_str();
  }
  // Uses the path set by load, so call it afterwards. The cast matters because tolower is
  // undefined for negative char values.
  std::string lowerPath() const {
    std::string p = path;
    for (char& c : p) c = char(std::tolower((unsigned char)c));
    return p;
  }
  TempDir dir;
  std::string path;
  std::unique_ptr<HtmlPage> page;
};

}  // namespace

// Both "<" and "&" are escaped, so an existing "&lt;" turns into "&amp;lt;" and still displays as
// typed; ">" stays as it is.
TEST_F(HtmlPageTest, PlainTextIsWrappedAsPreformatted) {
  std::string out = load("if a<b &lt; c\nline2");
  std::string lp = lowerPath();
  EXPECT_EQ(out, "<html><head><title>" + lp + "</title></head><body><h3>" + lp +
                     "</h3><pre>if a&lt;b &amp;lt; c\nline2</pre></body></html>");
  EXPECT_STREQ(page->title().c_str(), lp.c_str());
}

TEST_F(HtmlPageTest, FewTagsWithoutHtmlAreText) {
  const std::string content = "<head><title>T</title></head><body>text</body>";
  std::string out = load(content);
  EXPECT_NE(out.find("<pre>&lt;head>&lt;title>T"), std::string::npos) << out;
  // Reading just the header does not apply the plain text rule: the same content now yields its
  // title and an empty body.
  out = load(content, true);
  EXPECT_EQ(out, "<html><head><title>T</title></head><body></body></html>");
  EXPECT_STREQ(page->title().c_str(), "T");
}

TEST_F(HtmlPageTest, MostlyTextPagesBecomePreformatted) {
  // Ten thousand letters against a handful of tags tip the page over to preformatted text. Its own
  // title "t" gives way to the path, and unlike plain text it gets no <h3>.
  std::string text(10000, 'w');
  std::string out = load("<html><head><title>t</title></head><body><p>" + text + "</body></html>");
  std::string lp = lowerPath();
  EXPECT_EQ(out, "<html><head><title>" + lp + "</title></head><body><pre>&lt;html>&lt;head>&lt;title>t&lt;/title>&lt;/head>&lt;body>&lt;p>" +
                     text + "&lt;/body>&lt;/html></pre></body></html>");
}

TEST_F(HtmlPageTest, ParagraphsAndListItemsAreRepaired) {
  std::string out = load(
      "<html><head><title>T</title></head><body>Hello<ul><li>one<li>two</ul>"
      "<dl><p><dt>term<dd>def<dt>t2</dl></dd></body></html>");
  // Loose body text gains a paragraph, and items are closed before the next item or the end of the
  // list. The empty <p> inside <dl> and the </dd> that comes after </dl> disappear.
  EXPECT_EQ(out,
            "<html><head><title>T</title></head><body><p>Hello</p><ul><li>one</li><li>two</li></ul>"
            "<dl><dt>term</dt><dd>def</dd><dt>t2</dt></dl></body></html>");
}

TEST_F(HtmlPageTest, TitlesFromHeadingsOrThePath) {
  // The doubled blank is folded in the title but kept in the heading itself.
  std::string out = load("<html><head></head><body><h2>Main  Topic</h2><p>text</body></html>");
  EXPECT_EQ(out, "<html><head><title>Main Topic</title></head><body><h2>Main  Topic</h2><p>text</p></body></html>");
  out = load("<html><head></head><body><p>x</body></html>");
  EXPECT_STREQ(page->title().c_str(), ("Untitled - " + lowerPath()).c_str());
  EXPECT_NE(out.find("<title>Untitled - "), std::string::npos);
}

TEST_F(HtmlPageTest, HeaderOnlyReadsUpToTheTitle) {
  std::string out = load("<html><head><title>T</title></head><body>Hello<ul><li>a<li>b</ul>", true);
  EXPECT_EQ(out, "<html><head><title>T</title></head><body></body></html>");
  // The failed load returns 0 and leaves -1 in status; the text comparison is skipped because
  // there is no page to compare.
  load("", false, false, 0);
  EXPECT_EQ(page->status, -1);
}

// Thirty nested lists and fifteen nested definition lists leave their items open, and stray end
// tags follow. Just the outermost levels are checked.
TEST_F(HtmlPageTest, DeepNestingIsHandledSafely) {
  std::string html = "<html><head><title>T</title></head><body>";
  for (int i = 0; i < 30; ++i) html += "<ul><li>x<li>y";
  for (int i = 0; i < 30; ++i) html += "</ul>";
  for (int i = 0; i < 15; ++i) html += "<dl><dt>a<dd>b";
  for (int i = 0; i < 15; ++i) html += "</dl>";
  html += "</dd></dt></li></body></html>";
  std::string out = load(html);
  // Repaired within the limits: the outermost list items are closed.
  EXPECT_NE(out.find("<body><ul><li>x</li><li>y"), std::string::npos) << out.substr(0, 200);
  EXPECT_NE(out.find("<dl><dt>a</dt><dd>b"), std::string::npos);
}

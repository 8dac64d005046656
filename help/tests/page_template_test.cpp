/*
 * Checks PageTemplate, which keeps a text unchanged, collects edits against it and applies them
 * when the page is rendered or written. Edit positions refer to the stored text, so earlier edits
 * do not shift later ones, and two edits at one position end the process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "page_template.h"
#include "test_util.h"

namespace {

// Allocated with malloc because the buffer is handed to setText and not freed by the tests.
char* heapText(const std::string& s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

std::string rendered(const PageTemplate& page) {
  char* out = page.render();
  std::string s(out);
  std::free(out);
  return s;
}

}  // namespace

TEST(PageTemplate, ReplaceAllKeepsTheStoredText) {
  PageTemplate page;
  page.setText(heapText("a %1 b %1"), 0, false);
  page.replaceAll("%1", "four");
  EXPECT_STREQ(page.text(), "a %1 b %1");
  // Two matches each grow from 2 to 4 characters, so the output is 9 + 4 = 13 long.
  EXPECT_EQ(page.outputLength(), page.length() + 2 * (4 - 2));
  EXPECT_EQ(rendered(page), "a four b four");
  page.clearInsertions();
  EXPECT_EQ(page.outputLength(), page.length());
  page.replaceAll("%1", "%1");  // nothing to do
  EXPECT_TRUE(page.edits().empty());
  page.replaceAllWithNumber("%1", 42);
  EXPECT_EQ(rendered(page), "a 42 b 42");
}

TEST(PageTemplate, InsertionsAndRemovalsInOrder) {
  PageTemplate page;
  page.setText(heapText("0123456789"), 0, false);
  // The third argument counts the characters dropped at the position: "56" goes here and "9"
  // below. The length stays 10 + 1 - 2 + 2 - 1 = 10.
  page.insertAt(5, "X", 2);
  page.insertAt(1, "ab", 0);
  page.insertAt(9, nullptr, 1);
  EXPECT_EQ(rendered(page), "0ab1234X78");
  EXPECT_EQ(page.outputLength(), 10u);
}

TEST(PageTemplate, MarksInsertAtTheFirstOneFound) {
  struct Case {
    const char* text;
    const char* marks;
    const char* expected;
  } cases[] = {
      {"<html><body bgcolor=x>text", "a<!--synch--> a<body b<h3>", "<html><body bgcolor=x>[]text"},
      {"<H3>t</H3>", "a<body b<h3>", "[]<H3>t</H3>"},
      {"<p>x</h1>", "a<!--synch--> b</h2> b</h1>", "<p>x[]</h1>"},
      {"nothing here", "a<body b<h3>", "nothing here"},
  };
  for (const Case& c : cases) {
    PageTemplate page;
    page.setText(heapText(c.text), 0, false);
    page.insertAtMarks(c.marks, "[]");
    EXPECT_EQ(rendered(page), c.expected) << c.text;
  }
}

TEST(PageTemplate, WritesInBlocksOfAtMost4096) {
  struct Log {
    std::vector<size_t> sizes;
  } log;
  cookie_io_functions_t io{};
  io.write = [](void* cookie, const char*, size_t size) -> ssize_t {
    static_cast<Log*>(cookie)->sizes.push_back(size);
    return ssize_t(size);
  };
  FILE* stream = fopencookie(&log, "w", io);
  // Without a stream buffer the callback sees the block sizes that writeTo uses.
  setvbuf(stream, nullptr, _IONBF, 0);
  PageTemplate page;
  page.setText(heapText(std::string(10000, 'x')), 0, false);
  page.writeTo(stream);
  std::fclose(stream);
  EXPECT_EQ(log.sizes, (std::vector<size_t>{4096, 4096, 1808}));
}

TEST(PageTemplateDeathTest, TwoEditsAtOnePlaceEndTheProcess) {
  TempDir dir;
  std::string out = dir.file("page.html");
  EXPECT_EXIT(
      {
        if (!std::freopen(out.c_str(), "w", stdout)) std::abort();
        PageTemplate page;
        page.setText(heapText("x %1 y"), 0, false);
        page.replaceAll("%1", "first");
        page.insertAt(2, "second", 0);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(readFile(out),
            "<html><head><title>Insertion Error</title></head><body bgcolor=\"#FFFFFF\"><p>Two "
            "substitutions were mapped to the same target:<br><plaintext>first\nand\nsecond");
}

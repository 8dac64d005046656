// The search CGI run as a program against the search engine stand-ins (whose
// log shows every request item), and its decoders in process.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "cgi/qjbsrch.h"
#include "search_site.h"
#include "text_string.h"

namespace {

using searchsite::SearchSite;

// Ends with & so that a test can append its own fields. The index name is sent in lower case and
// reaches the engine as IDXA0001.
const std::string kBase = "header=head.htm&footer=foot.htm&SelectIndex=idxa0001&";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SearchCgi, FreeTextWithSignsBecomesTermsAndRankedFreeText) {
  SearchSite site;
  // %2B is a real plus sign, while a bare + decodes to a space, so the text is "+alpha -beta
  // gamma". The signed words go out in 200 groups, with 151 ahead of the excluded one, and the
  // unsigned word goes into a 380 group.
  RunResult r = site.post(kBase + "new_free_text=%2Balpha+-beta+gamma");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(site.call("KRVSEARCH"),
            "  103 value\n  102 value x'0032'\n  115 value x'0352'\n  116 value x'177B'\n"
            "  200 open\n  222 value x'01'\n  211 value alpha\n  200 close\n"
            "  130 value\n  151 value\n"
            "  200 open\n  222 value x'01'\n  211 value beta\n  200 close\n"
            "  380 open\n  222 value x'01'\n  211 value gamma\n  380 close\n");
  EXPECT_TRUE(has(site.call("KRVSORT"), "  480 open\n  502 value x'01'\n  500 value x'01'\n  480 close\n"));
  EXPECT_TRUE(has(r.output, "<p>Search request: \"<STRONG>+alpha -beta gamma</STRONG>\"\n")) << r.output;
  EXPECT_TRUE(has(r.output, "<b>Alpha document</b></A>\n")) << r.output;
  EXPECT_TRUE(has(r.output, "FOOT\n</BODY></HTML>\n"));
  // The engine's objects are released in this order: result list, result, index and last the
  // session that holds them.
  EXPECT_TRUE(has(site.log(), "KRVDELETERESULTLIST\nKRVDELETERESULT\nKRVCLOSEINDEX\nKRVENDSESSION\n")) << site.log();
}

TEST(SearchCgi, InvalidConditions) {
  SearchSite site;
  // A search needs something to look for, so an excluded word alone is refused, and so is a * in
  // free_text. The empty log shows that the engine was not even started.
  for (const char* form : {"new_free_text=-beta", "free_text=col*"}) {
    RunResult r = site.post(kBase + form);
    EXPECT_TRUE(has(r.output, "<p><b>The condition specified is invalid.</b>\n")) << form << r.output;
    EXPECT_EQ(site.log(), "") << form;
  }
  // An unclosed quote counts as a broken form rather than a bad condition, so another message
  // appears.
  RunResult quote = site.post(kBase + "new_free_text=%22open+phrase");
  EXPECT_TRUE(has(quote.output, "<P>An invalid search form has been specified!</HTML>\n"));
}

TEST(SearchCgi, IndexGroupsAndScopes) {
  SearchSite site;
  std::string two = "header=head.htm&footer=foot.htm&SelectIndex=idxa0001&SelectIndex=idxa0002&";
  site.post(two + "Manual=k1&Manual=k2&free_text=gamma");
  // Two selected indexes are joined into a group, and the scope then repeats both keys under each
  // index.
  EXPECT_EQ(site.call("KRVCREATEINDEXGROUP"), "  60 value IDXA0001\n  60 value IDXA0002\n");
  EXPECT_EQ(site.call("KRVADDQUERYSCOPE"),
            "  105 open\n  50 open\n  60 value IDXA0001\n  107 value k1\n  107 value k2\n  50 close\n"
            "  50 open\n  60 value IDXA0002\n  107 value k1\n  107 value k2\n  50 close\n  105 close\n");
  EXPECT_TRUE(has(site.call("KRVSEARCH"), "  102 value x'0190'\n")) << site.call("KRVSEARCH");  // 50 x 2 x 4
  // 100 x 2 x 4 would be 800, but the number sent stops at 500, which is x'01F4'.
  site.post(two + "Manual=k1&Manual=k2&limit_number=100&free_text=gamma");
  EXPECT_TRUE(has(site.call("KRVSEARCH"), "  102 value x'01F4'\n"));  // capped at 500
  // One ALL among the keys cancels the scope, and with it the larger result size: the search asks
  // for x'0032' = 50 again. The call is missing although earlier posts made it, so the log covers
  // the latest post.
  site.post(two + "Manual=k1&Manual=ALL&free_text=gamma");
  EXPECT_EQ(site.call("KRVADDQUERYSCOPE"), "(no KRVADDQUERYSCOPE)");
  EXPECT_TRUE(has(site.call("KRVSEARCH"), "  102 value x'0032'\n"));
  // One index with keys: the scope goes into the search itself.
  site.post(kBase + "Manual=k1&free_text=gamma");
  EXPECT_TRUE(has(site.call("KRVSEARCH"), "  105 open\n  107 value k1\n  105 close\n"));
}

TEST(SearchCgi, QueryWordsConnectorsAndTopics) {
  SearchSite site;
  // The topics form a group of their own ahead of the words, joined to them by 130, while 140
  // stands between alternatives: T1 and T2, and alpha and ga* because of connector0. A topic name
  // is wrapped in FFFF on both sides, so T1 (x'5431') becomes x'FFFF5431FFFF'. The word with a *
  // is preceded by a 350 item naming that character.
  site.post(kBase + "query_word0=alpha&connector0=or&query_word1=ga*&topic=T1&topic=T2");
  EXPECT_EQ(site.call("KRVSEARCH"),
            "  115 value x'0352'\n  116 value x'177B'\n"
            "  120 open\n  200 open\n  222 value x'03'\n  211 value x'FFFF5431FFFF'\n  200 close\n  140 value\n"
            "  200 open\n  222 value x'03'\n  211 value x'FFFF5432FFFF'\n  200 close\n  120 close\n  130 value\n"
            "  120 open\n  200 open\n  222 value x'01'\n  211 value alpha\n  200 close\n"
            "  140 value\n  200 open\n  350 value *\n  211 value ga*\n  200 close\n  120 close\n");
}

TEST(SearchCgi, EngineCodesAndRows) {
  SearchSite site;
  // No ranking data: ranking is dropped, the rows are numbered.
  RunResult noRank = site.post(kBase + "free_text=gamma", "QJBAPI_RC=KRVRANK=84");
  // Sorting depends on the ranking, so it is left out too, and the row starts with its number
  // instead of a star image.
  EXPECT_EQ(site.call("KRVSORT"), "(no KRVSORT)");
  EXPECT_TRUE(has(noRank.output, "<p><tr><td>1<td> <A HREF=\"http://localhost/cgi-bin/rkqwebx.exe/en_us/p/Extract/0/a/alpha.htm\">"
                                 "<b>Alpha document</b></A>\n")) << noRank.output;
  // A document text without ';': one star and the whole text.
  RunResult stars = site.post(kBase + "free_text=plain&stars1=one.gif&stars5=five.gif");
  EXPECT_TRUE(has(stars.output, "<p><tr><td><img src=\"/icons/one.gif\" alt=\"*\"><td> <A HREF=\"http://localhost/cgi-bin/"
                                "rkqwebx.exe/en_us/p/Extract/0/a/notitle.htm\"><b>notitle.htm</b></A>\n"))
      << stars.output;
  // A location that is no address is a file path.
  RunResult file = site.post("header=head.htm&footer=foot.htm&SelectIndex=IDXA0002&free_text=delta&OddStripes=red&EvenStripes=blue&stars5=s5.gif");
  EXPECT_TRUE(has(file.output, "<p><tr BGCOLOR=\"red\"><td><img src=\"/icons/s5.gif\" alt=\"*****\">\n<td> <A HREF=\"file:///d:\\help\\b\\delta.htm\">"
                               "<b>Delta document</b></A>\n<br>(1.0000)<br>\n")) << file.output;
  // Code 73 is reported and the page goes on.
  RunResult empty = site.post(kBase + "free_text=gamma", "QJBAPI_RC=KRVSEARCH=73");
  EXPECT_TRUE(has(empty.output, "<p>Fdlx message: The search request is empty. Maybe stopwords only specified. (rc=73)\n"));
  EXPECT_TRUE(has(empty.output, "No matching documents found"));
  EXPECT_TRUE(has(empty.output, "FOOT\n"));
  // Other codes such as 32 end the result part, so the page must not claim that nothing matched.
  RunResult other = site.post(kBase + "free_text=gamma", "QJBAPI_RC=KRVSEARCH=32");
  EXPECT_TRUE(has(other.output, "<p>Search processing error has occurred.\n<p>Fdlx message: The Findlex server reported"));
  EXPECT_FALSE(has(other.output, "No matching"));
  // Even when no session could be started, the footer follows the message and the page is closed
  // properly.
  RunResult session = site.post(kBase + "free_text=gamma", "QJBAPI_RC=KRVSTARTSESSION=33");
  EXPECT_TRUE(has(session.output, "(rc=33)\nFOOT\n</BODY></HTML>\n")) << session.output;
}

TEST(SearchCgi, ContinuedResultListsAndLimit) {
  SearchSite site;
  std::string two = "header=head.htm&footer=foot.htm&SelectIndex=idxa0001&SelectIndex=idxa0002&";
  RunResult all = site.post(two + "free_text=gamma", "QJBAPI_PART=1");
  // A row ends its link with </A> and a line end, so counting that pair counts the rows. The same
  // query with limit_number=2 stops after two and says so.
  EXPECT_EQ(countOccurrences(all.output.c_str(), "</A>\n"), 4L) << all.output;
  RunResult limited = site.post(two + "free_text=gamma&limit_number=2", "QJBAPI_PART=1");
  EXPECT_TRUE(has(limited.output, "<p><b><font size=-1>2 top document(s) returned</font></b><p>\n"));
}

TEST(SearchCgiBadInput, HeaderAndFooterStayInTheSiteFolder) {
  SearchSite site;
  // Covers a parent folder, an absolute path, the folder above by itself, a backslash, a drive
  // letter and the name INSTANCE. The text "root:" would show up if /etc/passwd had been copied
  // into the page.
  for (const char* header : {"../x", "/etc/passwd", "..", "sub\\head.htm", "c:head.htm", "INSTANCE"}) {
    RunResult r = site.post(std::string("header=") + header + "&footer=foot.htm&free_text=gamma");
    EXPECT_TRUE(has(r.output, "<b>Search form header not found\n")) << header;
    EXPECT_FALSE(has(r.output, "root:")) << header;
  }
  // Header and index are valid here, so the run gets as far as the footer before it reports the
  // bad name.
  RunResult footer = site.post("header=head.htm&footer=/etc/passwd&SelectIndex=idxa0001&free_text=gamma");
  EXPECT_TRUE(has(footer.output, "<b>Search form footer not found\n"));
  EXPECT_FALSE(has(footer.output, "root:"));
}

TEST(SearchCgiBadInput, RequestValuesAreEscaped) {
  SearchSite site;
  // ShowForm=yes writes the form again with the request's values in it, so the decoded text has to
  // be escaped both inside the textarea and inside quoted attributes.
  RunResult r = site.post(kBase + "new_free_text=%3Cscript%3Ex%3C%2Fscript%3E&ShowForm=yes&stars5=%22%3E%3Cb%3E"
                                  "&OddStripes=%22%3E%3Ci%3E&EvenStripes=x&header=head.htm");
  EXPECT_FALSE(has(r.output, "<script>"));
  // A result row contains the same characters, since a bold title follows the link's closing
  // quote, so this check holds only for a query that lists no document.
  EXPECT_FALSE(has(r.output, "\"><b>"));
  EXPECT_FALSE(has(r.output, "\"><i>"));
  EXPECT_TRUE(has(r.output, "<textarea name=\"new_free_text\" COLS=50 ROWS=2 WRAP=\"VIRTUAL\">&lt;script&gt;x&lt;/script&gt;</textarea>"))
      << r.output;
  EXPECT_TRUE(has(r.output, "NAME=\"OddStripes\" value=\"&quot;&gt;&lt;i&gt;\">"));
}

TEST(SearchCgiBadInput, RefusedForms) {
  SearchSite site;
  RunResult get = site.post("", "REQUEST_METHOD=GET");
  EXPECT_TRUE(has(get.output, "This script should be referenced with a METHOD of POST.\n")) << get.output;
  EXPECT_TRUE(has(get.output, "forms overview</A>.\n"));
  RunResult type = site.post(kBase, "CONTENT_TYPE=text/plain");
  EXPECT_TRUE(has(type.output, "This script can only be used to decode form results. \n"));
  // A length that is too large, has trailing letters, is negative or is empty is refused before
  // the engine is called; "12x" must not pass as 12.
  for (const char* length : {"CONTENT_LENGTH=2000000", "CONTENT_LENGTH=12x", "CONTENT_LENGTH=-1", "CONTENT_LENGTH="}) {
    RunResult r = site.post(kBase + "free_text=gamma", length);
    EXPECT_TRUE(has(r.output, "<P>An invalid search form has been specified!</HTML>\n")) << length << r.output;
    EXPECT_EQ(site.log(), "") << length;
  }
}

// ---- in process ----

TEST(SearchCgiUnits, PutStreamItem) {
  unsigned char buffer[16] = {};
  unsigned char* at = buffer;
  size_t room = sizeof buffer;
  EXPECT_EQ(putStreamItem(0x0102, kItemValue, 3, "abc", &room, &at), 1);
  // An item starts with its own total length, high byte first: 2 for the length, 2 for the code, 1
  // for the kind and 3 for the data make 8. The literal is split after \xC1 because a, b and c are
  // hex digits and would be read as part of the escape.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 8), std::string("\x00\x08\x01\x02\xC1" "abc", 8));
  EXPECT_EQ(room, 8u);
  // An item that does not fit returns 0 and leaves both room and position as they were, so the
  // caller's buffer still ends at a whole item.
  EXPECT_EQ(putStreamItem(1, kItemValue, 4, "abcd", &room, &at), 0);  // 9 bytes do not fit in 8
  EXPECT_EQ(room, 8u);
  EXPECT_EQ(at, buffer + 8);
}

TEST(SearchCgiUnits, FormDecoding) {
  std::vector<FormPair> pairs;
  // A name without = still makes a pair, and a broken or cut-off escape such as %zz or %4 stays as
  // it is written.
  decodeFormText("a=1&b=x%41y+z&c&d=%zz%4", pairs);
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[0].name, "a");
  EXPECT_EQ(pairs[0].value, "1");
  EXPECT_EQ(pairs[1].value, "xAy z");
  EXPECT_EQ(pairs[2].name, "c");
  EXPECT_EQ(pairs[3].value, "%zz%4");
}

TEST(SearchCgiUnits, FreeTextParsing) {
  struct Case {
    const char* text;
    int result;
    // Found terms are collected with a ; behind each. What is taken out of the text is replaced by
    // spaces, so the rest keeps its length: "+alpha -beta " becomes 13 spaces before gamma. A
    // quoted phrase loses its quotes and sign but stays in the rest.
    const char *include, *exclude, *rest;
  } cases[] = {
      {"+\"red car\" -blue green", 1, "red car;", "blue;", "  red car        green"},
      {"+alpha -beta gamma", 1, "alpha;", "beta;", "             gamma"},
      {"\"open phrase", 0, "", "", nullptr},
      {"a + b -", 1, "", "", "a + b -"},
      {"x-y \"q\"", 1, "q;", "", "x-y  q "},
  };
  for (const Case& c : cases) {
    std::string text = c.text, include, exclude;
    EXPECT_EQ(parseFreeText(text, include, exclude), c.result) << c.text;
    EXPECT_EQ(include, c.include) << c.text;
    EXPECT_EQ(exclude, c.exclude) << c.text;
    // After a failed parse the text is not checked, as its content has no use then.
    if (c.rest) {
      EXPECT_EQ(text, c.rest) << c.text;
    }
  }
}

TEST(SearchCgiUnits, MapPathRecordsAndNameField) {
  EXPECT_EQ(indexMapPath("d:\\srv"), "D:\\SRV\\INSTANCE\\help\\DATA\\QJBMAP.DAT");
  EXPECT_EQ(indexMapPath("d:\\x\\instance\\"), "D:\\X\\INSTANCE\\QJBMAP.DAT");
  // The field has 8 bytes for the name and 4 zero bytes. A longer name is cut, so abcdefghi loses
  // its i, and a shorter one is filled up with 0xFF.
  unsigned char field[12];
  indexNameField("abcdefghi", field);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 12), std::string("ABCDEFGH\0\0\0\0", 12));
  indexNameField("ab", field);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 12), std::string("AB\xFF\xFF\xFF\xFF\xFF\xFF\0\0\0\0", 12));

  const char map[] = "\"IDX1\",\"http://h/a/\",\"p:a\"\n\"IDX2\",\"loc\"\n\"IDX3\"\n";
  std::string record;
  MapRecord fields;
  ASSERT_EQ(findMapRecord("IDX1", record, map), 0);
  EXPECT_EQ(record, "\"IDX1\",\"http://h/a/\",\"p:a\"");
  EXPECT_EQ(parseMapRecord(record, fields, stdout), 0);
  EXPECT_EQ(fields.indexName, "IDX1");
  EXPECT_EQ(fields.location, "http://h/a/");
  EXPECT_EQ(fields.third, "p:a");
  EXPECT_EQ(findMapRecord("NONE", record, map), 1);
  char* text = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  ASSERT_EQ(findMapRecord("IDX2", record, map), 0);
  // A record needs all three fields: two give the first message below and one gives the second,
  // each with result 1.
  EXPECT_EQ(parseMapRecord(record, fields, out), 1);
  ASSERT_EQ(findMapRecord("IDX3", record, map), 0);
  EXPECT_EQ(parseMapRecord(record, fields, out), 1);
  // The memory stream sets text and size for good when it is closed, so the text is read after
  // this and then freed here.
  std::fclose(out);
  EXPECT_STREQ(text, "Missing document location\nMissing Index name in record\n");
  std::free(text);
}

// Lays out a spelling file: the number of entries, four zero bytes, then 12 bytes per entry, then
// the texts. An entry holds the offset of the suggestion, the offset of the key and four zero
// bytes, with both offsets counted from the start of the texts. Entry 1 thus starts at byte 20 and
// its key offset at 24.
std::vector<char> spellingFile(const std::vector<std::array<uint32_t, 2>>& entries, const std::string& texts) {
  std::vector<char> b(8 + 12 * entries.size());
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char(v >> (8 * i));
  };
  put(0, uint32_t(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    put(8 + 12 * i, entries[i][0]);
    put(12 + 12 * i, entries[i][1]);
  }
  b.insert(b.end(), texts.begin(), texts.end());
  b.push_back(0);
  b.push_back(0);
  return b;
}

TEST(SearchCgi, SpellingSuggestionsAreListedAsText) {
  SearchSite site;
  // Key "<i>gama" (offset 0) with the suggestion "gamma<s>" (offset 8).
  std::vector<char> ref = spellingFile({{8, 0}}, std::string("<i>gama\0gamma<s>\0", 17));
  // The file without the two NUL bytes the helper adds (the CGI adds its own).
  writeFile(site.file("idx1/QJBCSREF.DAT"), std::string(ref.data(), ref.size() - 2));
  // The lookup uses the decoded word "<i>gama", while the page shows word and suggestion escaped.
  // Without SPCHK=SPELL the section is absent, as the second request shows.
  RunResult r = site.post(kBase + "free_text=%3Ci%3Egama&SPCHK=SPELL");
  EXPECT_TRUE(has(r.output, "<p>The following misspellings were found for <strong>&lt;i&gt;gama</strong>:\n"
                            "\n<table>\n<tr><td><img src=\"/icons/greenbull.gif\" alt=\"*\" >  <td>gamma&lt;s&gt;\n"
                            "<td><A HREF=\"searchit?IDXA0001?gamma&lt;s&gt;\">find me</a></table>\n"))
      << r.output;
  RunResult off = site.post(kBase + "free_text=%3Ci%3Egama");
  EXPECT_FALSE(has(off.output, "misspellings"));
}

TEST(SearchCgiUnits, SpellingSuggestions) {
  // Texts: "colr\0color\0colour\0zed\0"; keys at 0 and 18.
  std::string texts("colr\0color\0colour\0zed\0", 22);
  // Offset 5 is "color" and 11 is "colour", so colr has two entries, and zed at 18 shares the text
  // "color".
  std::vector<char> ref = spellingFile({{5, 0}, {11, 0}, {5, 18}}, texts);
  EXPECT_EQ(findSpellingSuggestions(ref, "colr"), (std::vector<std::string>{"color", "colour"}));
  EXPECT_EQ(findSpellingSuggestions(ref, "zed"), (std::vector<std::string>{"color"}));
  EXPECT_TRUE(findSpellingSuggestions(ref, "aaa").empty());
  EXPECT_TRUE(findSpellingSuggestions(ref, "zzz").empty());  // stops at the last entry
  // Counts and offsets beyond the file are refused.
  std::vector<char> huge = spellingFile({{5, 0}}, texts);
  // Sets the count to 65535 while the file holds one entry, so a walk that trusted it would run
  // past the end.
  huge[0] = char(0xFF);
  huge[1] = char(0xFF);
  EXPECT_TRUE(findSpellingSuggestions(huge, "colr").empty());
  // The first entry has the right key but a suggestion outside the texts, and the second a key
  // outside them; neither may give a result.
  std::vector<char> far = spellingFile({{5000, 0}, {5, 90000}}, texts);
  EXPECT_TRUE(findSpellingSuggestions(far, "colr").empty());
}

TEST(SearchCgiUnits, ResultWalkStopsAtADamagedItem) {
  // The first item is 6 bytes long and complete. The second claims 9 but 7 are left, so the walk
  // ends without reporting it and keeps what came before.
  const unsigned char buffer[] = {0, 6, 0, 106, 0xC1, 'x', 0, 9, 0, 60, 0xC1, 'a', 'b'};
  std::vector<unsigned> codes;
  walkResultItems(buffer, sizeof buffer, [&](unsigned code, const unsigned char*, size_t) { codes.push_back(code); });
  EXPECT_EQ(codes, std::vector<unsigned>{106});
  // A length of 2 is shorter than the 5 bytes in front of the data, so it cannot be a real item.
  const unsigned char shortItem[] = {0, 2, 0, 1, 0xC1};
  codes.clear();
  walkResultItems(shortItem, sizeof shortItem, [&](unsigned code, const unsigned char*, size_t) { codes.push_back(code); });
  EXPECT_TRUE(codes.empty());
}

TEST(SearchCgiUnits, EngineMessages) {
  EXPECT_STREQ(engineMessage(84), "No ranking data is available.");
  EXPECT_STREQ(engineMessage(4), "The specified return code is unknown to Findlex.");
  // Checks a long message by its length alone, 116 characters, so a piece lost from the text would
  // show.
  EXPECT_EQ(std::strlen(engineMessage(77)), 2 + 41 + 39 + 34u);
}

}  // namespace

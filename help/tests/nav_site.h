// A scratch help site for the navigation CGI: a help database, a product
// directory with navigation files, component archives (zip -0), a samples
// directory, and a working directory whose zvqelp.cfg links to the database.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "helplib.h"
#include "test_util.h"

namespace navsite {

// A full path, needed because run changes the folder and empties the environment, PATH included.
inline const std::string kCgi = std::string(OUTPUT_DIR) + "/zvqwebx";

// Appends a child entry and hands the node back, so callers can hang further entries below it or
// read its recordNumber. The parent must already have a record of its own. A failed add is
// reported but does not stop the build.
inline std::unique_ptr<Node> addEntry(Node& parent, const char* file, const char* title,
                                      uint32_t component = 0, const char* anchor = nullptr) {
  auto n = std::make_unique<Node>(parent.root(), 0);
  n->setFile(file);
  n->setTitle(title);
  if (anchor) n->setName(anchor);
  // All fields are set before addChild, which writes the record.
  n->componentNumber = component;
  EXPECT_EQ(Node::addChild(parent, *n), 1);
  return n;
}

// Stored twice, as a file of the product directory and as hgcview.htm in the first archive.
inline const char kFrameset[] =
    "<html><frameset cols=\"30%,70%\"><frame name=\"banner\" src=\"main/banner.htm\">"
    "<frame name=\"nav\" src=\"nav.htm\"><frame name=\"content\" src=\"body.htm\"></frameset></html>";

class Site {
public:
  // Sets up everything before a test runs: loose files, archives, the two kinds of database, and
  // last the link in the working directory.
  Site() {
    const std::string base = dir_.path();
    // Brings the site folder into being; run changes into it, and the link is placed there.
    writeFile(base + "/site/.keep", "");
    // The first archive has an index.htm too, with another body, so a response shows which of the
    // two was served.
    writeFile(base + "/prod/index.htm", "<html><head></head><body>from the directory</body></html>");
    writeFile(base + "/prod/frames.htm", kFrameset);
    writeFile(base + "/samples/demo/a.txt", "tab\there\r\nline\n");
    // The blank after \x07 ends the escape; a "b" there would be read as one more hex digit.
    writeFile(base + "/samples/demo/bell.txt", std::string("ring \x07 bell"));
    writeFile(base + "/samples/demo/readme.htm", "<html>readme</html>");
    // Writing a file could not leave a folder empty, so this one is made directly.
    std::filesystem::create_directories(base + "/samples/demo/empty");
    writeFile(base + "/samples/demo/sub/inner.c", "int x;\n");
    archive(base + "/zips/comp1.zip",
            {{"index.htm", "<html><head></head><body>from the archive</body></html>"},
             {"nocomp/a.htm", "<html><head></head><body><h1>Fallback</h1></body></html>"},
             {"control/prodview.htm",
              "<html><head><title>Product</title></head><body>\n<!--nav-->\n<p>tail</p></body></html>\n"},
             {"control/compview.htm",
              "<html><head><title>Components</title></head><body><!--nav-->X<p>ctail</p></html>"},
             {"start.htm", "<html><head></head><body><h1>Start</h1></body></html>"},
             {"hgcview.htm", kFrameset},
             {"banner.htm", "<html><body>Banner</body></html>"}});
    archive(base + "/zips/comp.zip",
            {{"dir/a.htm", "<html><head><title>A</title></head><body><h1>Page A</h1></body></html>"},
             {"p.htm", "<html><head></head><body>plain page</body></html>"},
             {"frames2.htm",
              "<html><head></head><frameset><frame name=\"content\" src=\"p.htm\">"
              "<frame name=\"nav\" src=\"../../Expand/root/Guide\"></frameset></html>"},
             {"doc.pdf", "%PDF-1.0 stored"}});
    // Runs before the navigation files are built, and also makes the archive of the
    // language-dependent component.
    buildDatabase();
    buildToc();
    std::filesystem::create_symlink(base + "/zvqelp.db", base + "/site/zvqelp.cfg");
  }

  const std::string& base() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }

  // Runs the CGI in the site's working directory with PATH_INFO (when given)
  // and the further CGI variables.
  RunResult run(const std::string* pathInfo, const std::map<std::string, std::string>& env = {},
                const std::string& arguments = "") const {
    // env -i drops the caller's variables, so the program sees just what the test passes. The
    // sanitizer options are carried over by the outer shell, which expands them before env clears
    // the rest.
    std::string command = "cd '" + base() + "/site' && env -i ASAN_OPTIONS=\"$ASAN_OPTIONS\" "
                          "UBSAN_OPTIONS=\"$UBSAN_OPTIONS\"";
    // A null pointer leaves PATH_INFO unset, while an empty string sets it to nothing; a program
    // can tell the two apart.
    if (pathInfo) command += " PATH_INFO=" + quote(*pathInfo);
    // Values are quoted but names are not, and arguments are added as they stand, so the shell
    // splits them into words.
    for (const auto& [k, v] : env) command += " " + k + "=" + quote(v);
    command += " " + kCgi + " " + arguments + " 2>&1";
    return runCommand(command);
  }
  RunResult get(const std::string& pathInfo, std::map<std::string, std::string> env = {}) const {
    return run(&pathInfo, env);
  }

  // Wraps text for the shell. A single quote closes the quoted part, adds an escaped quote and
  // opens it again: it's becomes 'it'\''s'.
  static std::string quote(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }

  // zipPath must be absolute, since the command changes into the members' scratch folder; a
  // relative one would end up in there.
  void archive(const std::string& zipPath, const std::map<std::string, std::string>& members) {
    TempDir src;
    for (const auto& [name, bytes] : members) writeFile(src.file(name), bytes);
    std::filesystem::create_directories(std::filesystem::path(zipPath).parent_path());
    std::string command = "cd " + src.path() + " && zip -q -0 -r '" + zipPath + "' .";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
  }

  // Record numbers of the product's navigation file.
  uint32_t guide = 0, q = 0, start = 0, pageA = 0, top = 0, doc = 0, samples = 0, readme = 0;
  // Numbers from the help database, not from the navigation file. They stay 0 if building stops at
  // a failed ASSERT.
  uint32_t comp1Record = 0, compRecord = 0;

private:
  // Kept out of the constructor because the ASSERT macros return from the function and so need one
  // that returns void. Parents are added before their children, which need the parent's record
  // number.
  void buildDatabase() {
    // Handed to the root by address; being static, it outlives every root that uses it.
    static const RecordLayout help = RecordLayout::helpDatabase();
    const std::string base = dir_.path();
    RootNode db((base + "/zvqelp.db").c_str(), &help, RootNode::Create);
    ProductNode product(&db, "prod", "Product", (base + "/prod").c_str(), false);
    product.setExtraString(1, (base + "/ro").c_str());  // the readonly directory
    ASSERT_EQ(Node::addChild(db, product), 1);
    ComponentNode comp1(&db, "comp1", "First component", (base + "/zips").c_str(), false);
    ASSERT_EQ(Node::addChild(product, comp1), 1);
    ComponentNode comp(&db, "comp", "Second component", (base + "/zips").c_str(), false);
    ASSERT_EQ(Node::addChild(product, comp), 1);
    ComponentNode samplesEntry(&db, "sampdir", "Samples Directory", (base + "/samples").c_str(), false);
    ASSERT_EQ(Node::addChild(product, samplesEntry), 1);
    // The numbers exist once addChild has run, so they are copied here, before the nodes go away.
    comp1Record = comp1.recordNumber;
    compRecord = comp.recordNumber;
    // A language-dependent product with one language.
    ProductNode nls(&db, "nprod", "NLS product", (base + "/nprod").c_str(), true);
    ASSERT_EQ(Node::addChild(db, nls), 1);
    LanguageNode lang(&db, "en_us", "English", (base + "/nprod").c_str(), nullptr);
    ASSERT_EQ(Node::addChild(nls, lang), 1);
    ComponentNode ncomp(&db, "ncomp", "NLS component", (base + "/nzips").c_str(), true);
    ASSERT_EQ(Node::addChild(lang, ncomp), 1);
    db.close();
    // The language name is a folder between the component's directory and its archive, unlike
    // zips/comp.zip, which has none.
    archive(base + "/nzips/en_us/ncomp.zip", {{"x.htm", "<html><body>nls member</body></html>"}});
  }

  void buildToc() {
    static const RecordLayout nav = RecordLayout::navigationFile();
    const std::string base = dir_.path();
    // The product's file and the two component files lie in the same directory and are told apart
    // by name: prod.toc, comp.toc and comp1.toc.
    RootNode toc((base + "/prod/prod.toc").c_str(), &nav, RootNode::Create);
    // The component numbers 1 and 2 follow the order in which buildDatabase adds comp1 and comp.
    // The entries below cover plain names as well as names that start with $, !, ^ or ~.
    auto g = addEntry(toc, "$comp1/frames.htm", "Guide", 1);
    auto s = addEntry(*g, "comp1/start.htm", "Start", 1);
    auto a = addEntry(*g, "comp/dir/a.htm", "Page A", 2, "sec1");
    auto t = addEntry(*g, "!top.htm", "Top link", 1);
    auto d = addEntry(*g, "^doc.htm", "Doc", 1);
    auto m = addEntry(*g, "~demo", "Samples", 1);
    auto r = addEntry(*m, "comp1/readme.htm", "Readme", 1);
    // The node is dropped at once; its record is already written, so the number is all that is
    // needed.
    q = addEntry(toc, "main/q.htm", "Q page", 1)->recordNumber;
    guide = g->recordNumber;
    start = s->recordNumber;
    pageA = a->recordNumber;
    top = t->recordNumber;
    doc = d->recordNumber;
    samples = m->recordNumber;
    readme = r->recordNumber;
    toc.close();
    // The second component's own navigation file (for the component view).
    RootNode ctoc((base + "/prod/comp.toc").c_str(), &nav, RootNode::Create);
    // Kept in a variable because the plain page goes below it, one level down.
    auto ca = addEntry(ctoc, "comp/dir/a.htm", "Page A", 2);
    addEntry(*ca, "comp/p.htm", "Plain page", 2);
    ctoc.close();
    RootNode c1toc((base + "/prod/comp1.toc").c_str(), &nav, RootNode::Create);
    addEntry(c1toc, "comp1/start.htm", "Start", 1);
    c1toc.close();
  }

  TempDir dir_;
};

// The body after the response header.
inline std::string body(const std::string& response) {
  // Without a blank line the whole response comes back, so a failed comparison shows all of it.
  // The 2 skips both line feeds.
  size_t at = response.find("\n\n");
  return at == std::string::npos ? response : response.substr(at + 2);
}

}  // namespace navsite

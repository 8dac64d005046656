// Generated files: identical bytes on every run, the one-object layout, and a
// cross-check of the automaton against an independent LALR generator.
#include "emit.h"
#include "lalr_test_support.h"
#include "listtab.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lalr {
namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so two missing files would compare equal. Tests must
// first make sure that the files exist.
std::string readFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The process id keeps test programs running at the same time apart, and `name` separates the
// tests within one. Callers remove the directory at their end, so a failed ASSERT, which returns
// early, leaves it in place.
fs::path scratchDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("lalr_tests_" + std::to_string(::getpid()) + "_" + name);
    fs::create_directories(dir);
    return dir;
}

TEST(LalrDeterminism, GeneratingTwiceGivesIdenticalBytes) {
    for (const char* grammar : {"current", "older"}) {
        SCOPED_TRACE(grammar);
        std::string path = std::string(GRAMMAR_DIR) + "/" + grammar + ".grammar";
        std::string text = readFile(path);
        // Both builds are alive together and so lie at different addresses; output that depended
        // on the order of pointers could differ between them.
        auto first = testing::build(text);
        auto second = testing::build(text);
        GeneratedFiles a = emitTables(*first->tables, Layout::Statement, "t.h", "g");
        GeneratedFiles b = emitTables(*second->tables, Layout::Statement, "t.h", "g");
        EXPECT_EQ(a.header, b.header);
        EXPECT_EQ(a.source, b.source);
        EXPECT_EQ(a.report, b.report);
    }
    // The program itself, run twice, writes the same bytes as the build did.
    fs::path dir = scratchDir("determinism");
    // Source and report get the run's number, as in run0.cpp and run1.cpp, while both runs write
    // the same header, so the second replaces the first.
    for (int run = 0; run < 2; ++run) {
        std::string cmd = std::string(LALRGEN_PATH) + " --header " + (dir / "ywtabl1.h").string() + " --source " +
                          (dir / ("run" + std::to_string(run) + ".cpp")).string() + " --report " +
                          (dir / ("run" + std::to_string(run) + ".txt")).string() + " " + GRAMMAR_DIR +
                          "/current.grammar";
        // This must be an ASSERT: after a failed run the comparisons below could be between files
        // that were never written.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    EXPECT_EQ(readFile(dir / "run0.cpp"), readFile(dir / "run1.cpp"));
    // No --layout is passed, so these comparisons hold only while the build's tables use the
    // default layout.
    EXPECT_EQ(readFile(dir / "run0.cpp"), readFile(fs::path(GENERATED_DIR) / "ywtabl1.cpp"));
    EXPECT_EQ(readFile(dir / "run0.txt"), readFile(fs::path(GENERATED_DIR) / "ywtabl1.report.txt"));
    EXPECT_EQ(readFile(dir / "ywtabl1.h"), readFile(fs::path(GENERATED_DIR) / "ywtabl1.h"));
    fs::remove_all(dir);
}

TEST(LalrProgram, FailsCleanlyOnBadInput) {
    fs::path dir = scratchDir("program");
    // Production 1 uses <s>, which no %nonterminal line declares.
    std::ofstream(dir / "bad.grammar") << "%table T QTABLE01\n%terminal 1 a\n1 + <s> : a\n";
    std::string base = std::string(LALRGEN_PATH) + " --header " + (dir / "x.h").string() + " --source " +
                       (dir / "x.cpp").string() + " ";
    EXPECT_NE(std::system((base + (dir / "bad.grammar").string() + " 2>/dev/null").c_str()), 0);
    // Nothing creates missing.grammar, so this is the case of a grammar that can't be opened.
    EXPECT_NE(std::system((base + (dir / "missing.grammar").string() + " 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((std::string(LALRGEN_PATH) + " --layout other x 2>/dev/null").c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "x.cpp"));   // nothing half written
    fs::remove_all(dir);
}

// A small grammar of the exchange kind: one token of lookahead, tables in one object.
const char* kListGrammar =
    "%table YWPEFPT QYWPEFPT\n%start <file>\n%accept !acc\n%eof !eof\n"
    "%terminal 1 \":A\"\n%terminal 2 \":B\"\n%terminal 3 name\n%terminal 4 \"=\"\n%terminal 5 value\n"
    "%terminal 6 \".\"\n%terminal 7 !eof\n"
    "%nonterminal 8 <file>\n%nonterminal 9 <members>\n%nonterminal 10 <member>\n%nonterminal 11 <attrs>\n"
    "%nonterminal 12 <attr>\n%nonterminal 13 !acc\n"
    "1 - <file> : <members>\n2 - <members> :\n3 + <members> : <members> <member>\n"
    "4 + <member> : \":A\" <attrs> \".\"\n5 + <member> : \":B\" <attrs> \".\"\n6 - <attrs> :\n"
    "7 + <attrs> : <attrs> <attr>\n8 + <attr> : name \"=\" value\n";

TEST(LalrExchangeLayout, OneObjectWithOffsets) {
    auto b = testing::build(kListGrammar);
    const PackedTables& t = b->tables->tables();
    EXPECT_EQ(t.header[kDepth], 1);
    std::vector<std::uint8_t> bytes = exchangeObjectBytes(t, b->grammar.tableName);
    // The object starts with six 4-byte offsets and a 10-byte name, 24 + 10 = 34 bytes. After them
    // come 2-byte words: 19 of header, then the five arrays.
    size_t words = 19 + t.p1.size() + t.p2.size() + t.p3.size() + t.p4.size() + t.p5.size();
    EXPECT_EQ(bytes.size(), 34 + 2 * words);
    EXPECT_EQ(std::string(bytes.begin() + 24, bytes.begin() + 34), "QYWPEFPTG0");
    // Words are stored low byte first, so these two bytes are the word 0xA153.
    EXPECT_EQ(bytes[34], 0x53);   // low byte of the table mark
    EXPECT_EQ(bytes[35], 0xA1);
    // Offsets: header, then arrays back to back.
    std::uint32_t off[6];
    // Offsets count bytes from the start of the object. The header is at 34 and the first array at
    // 34 + 38 = 72; the last array must end exactly where the object does.
    std::memcpy(off, bytes.data(), sizeof off);
    EXPECT_EQ(off[0], 34u);
    EXPECT_EQ(off[1], 34u + 2 * 19);
    EXPECT_EQ(off[2], off[1] + 2 * t.p1.size());
    EXPECT_EQ(off[5] + 2 * t.p5.size(), bytes.size());

    // Decode from the object and parse.
    std::vector<std::uint16_t> aligned((bytes.size() + 1) / 2 + 1);
    std::memcpy(aligned.data(), bytes.data(), bytes.size());
    TableDecoder d(viewOfExchangeObject(reinterpret_cast<const unsigned char*>(aligned.data())));
    ParseRun run = d.parse({1, 3, 4, 5, 3, 4, 5, 6, 2, 6});
    EXPECT_TRUE(run.accepted);
    // Worked by hand: 2 makes the empty member list and 6 the empty attributes. Each name = value
    // gives 8 then 7, the "." gives 4, and 3 appends the member. The second member has no
    // attributes and gives 6, 5, 3; production 1 ends the file.
    EXPECT_EQ(run.reductions, (std::vector<int>{2, 6, 8, 7, 8, 7, 4, 3, 6, 5, 3, 1}));
    // Positions count from 0: after the name at 1 the grammar wants "=", so the "." at 2 is the
    // error.
    EXPECT_EQ(d.parse({1, 3, 6}).errorAt, 2);
    // An empty file is valid, because <members> may be empty by production 2.
    EXPECT_TRUE(d.parse({}).accepted);
    EXPECT_FALSE(d.outOfRange());

    // The same grammar generated at build time in this layout and compiled in.
    auto fromFile = testing::build(readFile(fs::path(TEST_DATA_DIR) / "list.grammar"));
    std::vector<std::uint8_t> expected = exchangeObjectBytes(fromFile->tables->tables(), "QLISTTAB");
    // The compiled struct may be larger than the object because of padding at its end, but never
    // smaller. The ASSERT also keeps the memcmp from reading past LISTTAB.
    ASSERT_GE(sizeof(LISTTAB), expected.size());
    EXPECT_EQ(std::memcmp(&LISTTAB, expected.data(), expected.size()), 0);
    EXPECT_EQ(sizeof(LISTTAB.words), expected.size() - 34);
    // Flags are indexed by production number less one. Production 3 is marked + in the grammar and
    // has flag 1; production 6 is marked - and has 0.
    EXPECT_EQ(LISTTAB_REDUCTION_FLAGS[3 - 1], 1);
    EXPECT_EQ(LISTTAB_REDUCTION_FLAGS[6 - 1], 0);

    GeneratedFiles files = emitTables(*b->tables, Layout::Exchange, "ywpefpt.h", "list.grammar");
    // The C++ names come from the first word of the %table line, the stored object name from the
    // second.
    EXPECT_NE(files.header.find("struct YWPEFPT_Layout"), std::string::npos);
    EXPECT_NE(files.header.find("extern \"C\" const YWPEFPT_Layout YWPEFPT;"), std::string::npos);
    EXPECT_NE(files.source.find("{'Q', 'Y', 'W', 'P', 'E', 'F', 'P', 'T'}"), std::string::npos);
}

// Runs bison over the same grammar; it must find as many LALR states and conflicts.
TEST(LalrCrossCheck, BisonSeesTheSameAutomaton) {
    // Without bison the test fails instead of being skipped, so a machine that lacks it can't pass
    // unnoticed.
    if (std::system("command -v bison >/dev/null 2>&1") != 0) {
        ADD_FAILURE() << "bison is not installed (tools/lalr/apt-packages-test.txt lists it)";
        return;
    }
    // The exchange grammar's bison form is the one the build wrote beside its tables.
    struct Case {
        // Points into the static grammars of the test support, which live until the program ends.
        const testing::Built* built;
        const char* buildFile;
    };
    for (const Case& c : {Case{&testing::currentGrammar(), nullptr}, Case{&testing::olderGrammar(), nullptr},
                          Case{&testing::exchangeGrammar(), "exchange.y"}}) {
        const testing::Built* b = c.built;
        SCOPED_TRACE(b->grammar.tableSymbol);
        fs::path dir = scratchDir("bison_" + b->grammar.tableSymbol);
        if (c.buildFile) {
            std::string y = readFile(fs::path(GENERATED_DIR) / c.buildFile);
            // An empty text here means that the build didn't write the file, since readFile
            // doesn't report that itself.
            ASSERT_FALSE(y.empty());
            EXPECT_EQ(y, emitBisonGrammar(b->grammar));
            std::ofstream(dir / "g.y") << y;
        } else {
            std::ofstream(dir / "g.y") << emitBisonGrammar(b->grammar);
        }
        // With -o g.c bison puts the state report into g.output. Conflicts alone don't make it
        // fail here, so the exit status speaks only for the grammar text.
        std::string cmd = "cd " + dir.string() + " && bison -Wnone --report=state -o g.c g.y >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::string report = readFile(dir / "g.output");
        // "State 12" heads each state; "State 12 conflicts: 1 shift/reduce, 2 reduce/reduce"
        // lines sum up the conflicts.
        int states = 0, conflicts = 0;
        std::istringstream in(report);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("State ", 0) != 0) continue;
            std::istringstream words(line.substr(6));
            int number = -1;
            std::string word;
            // Lines that start with "State " but have no number next are passed over.
            if (!(words >> number)) continue;
            if (!(words >> word)) {
                // States are numbered from 0, so a last heading of "State 12" makes 13 states.
                states = std::max(states, number + 1);
                continue;
            }
            if (word != "conflicts:") continue;
            int count = 0;
            std::string kind;
            while (words >> count >> kind) {
                // The kind is compared by its start because the first one carries a comma. "1
                // shift/reduce, 2 reduce/reduce" adds 1 and then 2.
                if (kind.rfind("shift/reduce", 0) == 0 || kind.rfind("reduce/reduce", 0) == 0) conflicts += count;
            }
        }
        EXPECT_EQ(states, b->tables->stats().lalrStates);
        EXPECT_EQ(conflicts, static_cast<int>(b->automaton->conflicts().size()));
        fs::remove_all(dir);
    }
}

// The traced bison export of a small grammar gives the reductions our tables give.
TEST(LalrCrossCheck, TracedBisonParserReducesAsOurTables) {
    auto b = testing::build(kListGrammar);
    std::string y = emitBisonGrammar(b->grammar, true);
    // Symbols appear as n and their number: this is production 3, <members> : <members> <member>,
    // with 9 and 10 from the %nonterminal lines.
    EXPECT_NE(y.find("n9: n9 n10 { lalr_trace(3); };"), std::string::npos);
    EXPECT_EQ(emitBisonGrammar(b->grammar).find("lalr_trace"), std::string::npos);
    fs::path dir = scratchDir("bison_trace");
    testing::BisonParser bison(b->grammar, dir.string());
    ASSERT_TRUE(bison.ok()) << bison.failure();
    TableDecoder ours(testing::viewOf(b->tables->tables()));
    // The first four streams are valid, from the empty file to three members. The last four fail:
    // a missing "=", a name outside a member, an end before the ".", and a "." with no member.
    const std::vector<std::vector<unsigned>> streams = {
        {}, {1, 6}, {1, 3, 4, 5, 3, 4, 5, 6, 2, 6}, {2, 3, 4, 5, 6, 1, 6, 2, 6},
        {1, 3, 6}, {3}, {1, 3, 4, 5}, {6, 6},
    };
    std::vector<ParseRun> theirs = bison.run(streams);
    // run() returns an empty list when the program fails, and the loop below would then index past
    // its end.
    ASSERT_EQ(theirs.size(), streams.size());
    for (size_t i = 0; i < streams.size(); ++i) {
        SCOPED_TRACE(i);
        ParseRun mine = ours.parse(streams[i]);
        EXPECT_EQ(theirs[i].accepted, mine.accepted);
        // Reductions are compared only for accepted input: parsers with default reductions may
        // make a different number of them before they notice the same error.
        if (mine.accepted) {
            EXPECT_EQ(theirs[i].reductions, mine.reductions);
        }
    }
    // A fixed expectation as well, so that both parsers going wrong in the same way would still
    // show.
    EXPECT_EQ(theirs[2].reductions, (std::vector<int>{2, 6, 8, 7, 8, 7, 4, 3, 6, 5, 3, 1}));
    fs::remove_all(dir);
}

// The generalized export states the conflicts of the grammar's %conflict lines, and
// bison agrees with the count.
TEST(LalrCrossCheck, GeneralizedBisonExportExpectsTheGrammarsConflicts) {
    const testing::Built& b = testing::currentGrammar();
    // The second argument asks for the trace calls and the third for the generalized form; both
    // are off by default, as the next check relies on.
    std::string y = emitBisonGrammar(b.grammar, false, true);
    EXPECT_NE(y.find("%glr-parser\n%expect 5\n%expect-rr 4\n"), std::string::npos);
    EXPECT_EQ(emitBisonGrammar(b.grammar).find("%glr-parser"), std::string::npos);
    if (std::system("command -v bison >/dev/null 2>&1") != 0) {
        ADD_FAILURE() << "bison is not installed (tools/lalr/apt-packages-test.txt lists it)";
        return;
    }
    fs::path dir = scratchDir("bison_glr");
    std::ofstream(dir / "g.y") << y;
    // -Werror turns a count that differs from %expect into a failure.
    std::string cmd = "cd " + dir.string() + " && bison -Werror=conflicts-sr -Werror=conflicts-rr -o g.c g.y 2>&1";
    // Bison's messages aren't sent to a file, so a wrong count shows up in the test's own output.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    fs::remove_all(dir);
}

TEST(LalrProgram, BisonTraceNeedsTheBisonFile) {
    // The trace and generalized options change only the bison file, so either one without --bison
    // must end in an error.
    std::string cmd = std::string(LALRGEN_PATH) + " --bison-trace " + TEST_DATA_DIR + "/list.grammar 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    cmd = std::string(LALRGEN_PATH) + " --bison-glr " + TEST_DATA_DIR + "/list.grammar 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    fs::path dir = scratchDir("trace_option");
    cmd = std::string(LALRGEN_PATH) + " --bison " + (dir / "l.y").string() + " --bison-trace " + TEST_DATA_DIR +
          "/list.grammar";
    // Neither --header nor --source is given: --bison alone must be enough for a successful run.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_NE(readFile(dir / "l.y").find("{ lalr_trace(8); }"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lalr

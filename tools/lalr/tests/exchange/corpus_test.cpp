// Exchange members as token streams through YWPEFPT with the driver's look-ups: each
// member is accepted or refused where expected, the annotated productions are reduced
// in order with their tokens on top, and bison's parser of the same grammar agrees.
#include "exchange_walk.h"
#include "esf_token_dump.h"
#include "lalr_test_support.h"
#include "zvqcmn40.h"
#include "ywpefpt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace lalr {
namespace {

// Drives token streams of exchange members through the YWPEFPT tables and holds the steps against
// annotations in a data file, a bison parser and the output of the import's lexer. readMembers
// turns the data file into terminal numbers with the production codes expected for each line;
// drive walks a stream and returns its verdict and reductions. A reduction carries the index of
// the last shifted token, which ties an expected production back to its line. Streams hold bare
// terminal numbers, so the grammar file and the tables must number their symbols alike.
constexpr unsigned kEquals = 35;

// One data line of a member. Both indices count from the start of the member, not of the line, and
// codes lists productions in the order in which they must be reduced.
struct Line {
    size_t first = 0, last = 0;   // token indices, inclusive
    std::vector<int> codes;
    int number = 0;               // line in the data file
};

struct Member {
    std::string name;
    bool accept = true;
    long errorAt = -1;   // the marked token of a refused member
    std::vector<unsigned> tokens;
    std::vector<Line> lines;
};

// Looks a word up as a bare symbol, then as a quoted one, and falls back on its class only when
// neither is a terminal. So 60 becomes number and 4.3 becomes decimal unless the grammar has a
// terminal spelled that way. The word must not be empty, since its first character is read.
unsigned terminalOf(const Grammar& g, const std::string& word) {
    int s = g.findSymbol(word);
    if (s == 0 || !g.isTerminal(s)) s = g.findSymbol("\"" + word + "\"");
    if (s == 0 || !g.isTerminal(s)) {
        if (std::isdigit(static_cast<unsigned char>(word[0])))
            s = g.findSymbol(word.find('.') == std::string::npos ? "number" : "decimal");
        else if (word[0] == '\'')
            s = g.findSymbol("string");
        else
            s = g.findSymbol("name");
    }
    return static_cast<unsigned>(s);
}

// Reads headers of the form accept or reject plus a name, each followed by token lines with
// optional codes after a bar. A file that cannot be opened gives an empty list.
std::vector<Member> readMembers(const Grammar& g) {
    std::ifstream f(std::string(EXCHANGE_DATA_DIR) + "/members.txt");
    std::vector<Member> out;
    std::string text;
    for (int number = 1; std::getline(f, text); ++number) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream in(text);
        std::string word;
        in >> word;
        if (word == "accept" || word == "reject") {
            out.emplace_back();
            out.back().accept = word == "accept";
            in >> out.back().name;
            continue;
        }
        if (out.empty()) {
            ADD_FAILURE() << "line " << number << " outside a member";
            continue;
        }
        Member& m = out.back();
        Line line;
        line.number = number;
        line.first = m.tokens.size();
        // The word is cleared before each read because extraction at the end of the line leaves
        // the string untouched; without that the last word would repeat for ever.
        for (bool codes = false; !word.empty(); word.clear(), in >> word) {
            if (word == "|") {
                codes = true;
            } else if (codes) {
                line.codes.push_back(std::stoi(word));
            } else {
                // The mark is taken off and the index noted before the token is added, so a mark
                // on a member's third token gives 2. A lone exclamation mark stays an ordinary
                // word.
                if (word[0] == '!' && word.size() > 1) {
                    m.errorAt = static_cast<long>(m.tokens.size());
                    word = word.substr(1);
                }
                m.tokens.push_back(terminalOf(g, word));
            }
        }
        line.last = m.tokens.size() - 1;
        m.lines.push_back(line);
    }
    return out;
}

// The index is signed, and the checks test it against 0 before using it to read a token.
struct Reduction {
    int production;
    long top;   // index of the last token shifted
};

struct DriverRun {
    bool accepted = false;
    long errorAt = -1;
    size_t deepest = 0;
    std::vector<Reduction> reductions;
};

// The driver's loop over the tables (no actions), every read checked; the walk over
// the raw arrays must take the same steps.
DriverRun drive(const std::vector<unsigned>& tokens) {
    const unsigned char* object = reinterpret_cast<const unsigned char*>(&YWPEFPT);
    TableDecoder d(viewOfExchangeObject(object));
    // Pairs the bounds-checked decoder with the raw arrays so that the first walk can compare
    // them; the second walk uses the raw arrays alone.
    CheckedExchangeTables checked{d, ExchangeArrays(object)};
    DriverRun run;
    std::vector<unsigned> stack(200);
    ExchangeWalk w = walkExchange(checked, tokens.data(), tokens.size(), stack.data(), stack.size(),
                                  [&](unsigned p, long top) { run.reductions.push_back({static_cast<int>(p), top}); });
    EXPECT_FALSE(d.outOfRange());
    EXPECT_FALSE(w.malformed);
    EXPECT_FALSE(w.tooDeep);
    run.accepted = w.accepted;
    // An accepted run reports -1 whatever position the walk ended on, matching the default of an
    // unmarked member.
    run.errorAt = w.accepted ? -1 : static_cast<long>(w.errorAt);
    run.deepest = w.deepest;

    // The second walk can reuse the stack storage because the first has finished and its results
    // are already copied into run.
    std::vector<Reduction> raw;
    ExchangeWalk r = walkExchange(ExchangeArrays(object), tokens.data(), tokens.size(), stack.data(), stack.size(),
                                  [&](unsigned p, long top) { raw.push_back({static_cast<int>(p), top}); });
    EXPECT_EQ(r.accepted, w.accepted);
    EXPECT_EQ(r.errorAt, w.errorAt);
    EXPECT_EQ(raw.size(), run.reductions.size());
    return run;
}

TEST(ExchangeCorpus, MembersParseAndReduceTheirActionsInOrder) {
    const Grammar& g = testing::exchangeGrammar().grammar;
    std::vector<Member> members = readMembers(g);
    // Without this an unreadable data file would leave no members, and the loop would pass without
    // testing anything.
    ASSERT_GE(members.size(), 20u);
    const int equalsValue = g.findSymbol("<value-equals>"), equalsName = g.findSymbol("<name-equals>");
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        DriverRun run = drive(m.tokens);
        EXPECT_LE(run.deepest, 200u);
        if (!m.accept) {
            EXPECT_FALSE(run.accepted);
            EXPECT_EQ(run.errorAt, m.errorAt);
            continue;
        }
        ASSERT_TRUE(run.accepted) << "refused at token " << run.errorAt;
        // Production 853 has an empty right side and starts the member list, so it must come
        // before any member's reductions; production 1 covers the whole file and comes last.
        EXPECT_EQ(run.reductions.front().production, 853);
        EXPECT_EQ(run.reductions.back().production, 1);
        // The position runs on across all lines of the member, so the annotated codes must form a
        // subsequence of the reductions. Unannotated reductions in between are skipped.
        size_t at = 0;
        for (const Line& line : m.lines) {
            for (size_t k = 0; k < line.codes.size(); ++k) {
                int code = line.codes[k];
                SCOPED_TRACE("line " + std::to_string(line.number) + " production " + std::to_string(code));
                while (at < run.reductions.size() && run.reductions[at].production != code) ++at;
                ASSERT_LT(at, run.reductions.size()) << "not reduced after the codes before it";
                long top = run.reductions[at].top;
                // The reduction has to happen while the last shifted token is still one of this
                // line's. One that is delayed until a token of the next line has been shifted
                // fails here.
                EXPECT_GE(top, static_cast<long>(line.first));
                EXPECT_LE(top, static_cast<long>(line.last));
                const std::vector<int>& rhs = g.productions[code].rhs;
                if (top >= 0 && rhs.size() == 1 && g.isTerminal(rhs[0])) {
                    // A tag or value word: the token itself is on top.
                    EXPECT_EQ(static_cast<int>(m.tokens[top]), rhs[0]);
                } else if (top >= 0 && rhs.size() == 3 && (rhs[1] == equalsValue || rhs[1] == equalsName)) {
                    // A keyword: its value on top, the "=" and the keyword below it.
                    bool found = false;
                    // The search starts two below the top, which keeps the equals sign under the
                    // value, and moves back for values of several tokens. With the keyword at 4,
                    // the equals sign at 5 and values at 6 and 7, it tries 5 and then finds the
                    // keyword at 4.
                    for (long j = top - 2; j >= static_cast<long>(line.first) && !found; --j)
                        found = static_cast<int>(m.tokens[j]) == rhs[0] && m.tokens[j + 1] == kEquals;
                    EXPECT_TRUE(found);
                    EXPECT_NE(m.tokens[top], kEquals);
                }
                // Steps past the match so that a code listed twice needs two separate reductions.
                ++at;
            }
        }
    }
}

// The same streams through the bison parser of the grammar file: the same verdict, the
// same refused token and the same reductions.
TEST(ExchangeCorpus, BisonParserAgrees) {
    // Missing tools fail the test instead of skipping it, so the comparison cannot drop out
    // unnoticed.
    if (std::system("command -v bison >/dev/null 2>&1 && command -v cc >/dev/null 2>&1") != 0) {
        ADD_FAILURE() << "bison and a C compiler are needed (tools/lalr/apt-packages-test.txt)";
        return;
    }
    const Grammar& g = testing::exchangeGrammar().grammar;
    std::vector<Member> members = readMembers(g);
    namespace fs = std::filesystem;
    // The process number keeps test processes running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("exchange_corpus_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    testing::BisonParser bison(g, dir.string());
    ASSERT_TRUE(bison.ok()) << bison.failure();
    std::vector<std::vector<unsigned>> streams;
    for (const Member& m : members) streams.push_back(m.tokens);
    std::vector<ParseRun> theirs = bison.run(streams);
    ASSERT_EQ(theirs.size(), members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(members[i].name);
        DriverRun ours = drive(members[i].tokens);
        EXPECT_EQ(theirs[i].accepted, ours.accepted);
        // For a refused stream the verdict and the position are compared, but not the reductions
        // made before the error.
        if (!ours.accepted) {
            EXPECT_EQ(theirs[i].errorAt, ours.errorAt);
            continue;
        }
        std::vector<int> reductions;
        for (const Reduction& r : ours.reductions) reductions.push_back(r.production);
        EXPECT_EQ(theirs[i].reductions, reductions);
    }
    fs::remove_all(dir);
}

// Exchange text through the import's own lexer: the token numbers it gives are the
// grammar's terminals, and members written as the export lays them out (without text
// blocks, which the driver's lexer gathers) are accepted.
TEST(ExchangeCorpus, LexedMembersAreAccepted) {
    const char text[] =
        ":QYWE  VERSION 4.3\n"
        ":TBLE      NAME      = TBL1\n"
        "           TABTYPE   = MESSAGE\n"
        "           USAGE     = NONSHARED.\n"
        ":GENOPTS   LINES     = 60.\n"
        ":DEFITEM   NAME      = COL1\n"
        "           TYPE      = NUM\n"
        "           BYTES     = 4.\n"
        ":CONTITEM  NAME      = COL1 TYPE = NUM BYTES = 4.\n"
        ":ETBLE.\n"
        ":ITEM      NAME      = ITEM1\n"
        "           DATE      = 12/31/2020\n"
        "           TIME      = 10:30:00\n"
        "           TYPE      = PACK\n"
        "           BYTES     = 5\n"
        "           DECIMALS  = 2.\n"
        ":EITEM.\n"
        ":MAPG      GRPNAME   = GRP1.\n"
        ":AREA      SIZE      = 24 80 DEVICE = DSP-M2.\n"
        ":EMAPG.\n"
        ":PSB       NAME      = PSB1.\n"
        ":PCB       DBNAME    = DB1 TYPE = DB.\n"
        ":SENSEG    SEGMENT   = S1 PARENT = 0.\n"
        ":EPSB.\n";
    NlsSettings settings{};
    std::memcpy(settings.nationalChars, "#@$^~.", 6);
    CmnInitialize(&settings);
    // The length leaves out the terminating zero byte, which would otherwise reach the lexer as
    // input.
    std::FILE* in = fmemopen(const_cast<char*>(text), sizeof text - 1, "rb");
    ASSERT_NE(in, nullptr);
    std::string dump;
    unsigned code = esfTokenDump(in, &dump);
    std::fclose(in);
    CmnTerminate();
    EXPECT_LT(code, 8u) << dump;
    std::vector<unsigned> tokens;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        // Only dump lines starting with "T " carry a token, with its number from the third
        // character on. The end of input, 512, is dropped because the walk is given the length of
        // the stream instead.
        if (line.rfind("T ", 0) != 0) continue;
        unsigned number = static_cast<unsigned>(std::stoul(line.substr(2)));
        if (number != 512) tokens.push_back(number);
    }
    DriverRun run = drive(tokens);
    ASSERT_TRUE(run.accepted) << "refused at token " << run.errorAt << "\n" << dump;
    std::vector<int> reductions;
    for (const Reduction& r : run.reductions) reductions.push_back(r.production);
    for (int p : {366, 378, 395, 394, 398, 397, 365, 6, 219, 786, 788, 218, 4, 180, 185, 184, 177, 3, 739, 746,
                  753, 738, 10})
        EXPECT_TRUE(testing::contains(reductions, p)) << p;
    // Production 854 appends one member to the list, and the text holds four: the table, the item,
    // the map group and the PSB.
    EXPECT_EQ(std::count(reductions.begin(), reductions.end(), 854), 4);
}

}  // namespace
}  // namespace lalr

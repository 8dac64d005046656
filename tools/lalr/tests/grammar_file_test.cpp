// The two statement grammar files and the grammar reader.
#include "lalr_test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace lalr {
namespace {

using testing::currentGrammar;
using testing::olderGrammar;

// Builds the text that the pinned-number test compares: the left side, " :", then a space and the
// name of each right-side symbol. An empty right side adds nothing, so the result ends at the
// colon with no trailing space, as in "{<processing_statement>} :". Names come from symbolNames,
// so quoted terminals keep their quotes.
std::string rhsText(const Grammar& g, int production) {
    std::string s = g.symbolNames[g.productions[production].lhs] + " :";
    for (int sym : g.productions[production].rhs) s += " " + g.symbolNames[sym];
    return s;
}

// Expected totals for one grammar file. The eof name is checked against the symbol whose number
// equals the terminal count, so end of input has to be the last terminal of either file.
struct GrammarShape {
    const char* file;
    int terminals, nonterminals, productions, withAction;
    const char* eof;
};

TEST(LalrGrammarFiles, CountsAndNumbering) {
    const GrammarShape shapes[] = {
        {"current", 163, 110, 487, 401, "!eof"},
        {"older", 209, 104, 524, 454, "!eof"},
    };
    for (const GrammarShape& shape : shapes) {
        SCOPED_TRACE(shape.file);
        // The std::string makes this a comparison of text; two const char pointers would compare
        // addresses. A name other than "current" selects the older grammar.
        const Grammar& g = std::string(shape.file) == "current" ? currentGrammar().grammar : olderGrammar().grammar;
        EXPECT_EQ(g.terminalCount, shape.terminals);
        EXPECT_EQ(g.nonterminalCount, shape.nonterminals);
        // A failed ASSERT leaves the whole test, so a wrong count in the current grammar means the
        // older one is not checked in that run.
        ASSERT_EQ(g.productionCount(), shape.productions);
        int withAction = 0;
        std::set<std::vector<int>> distinct;
        for (int p = 1; p <= g.productionCount(); ++p) {
            EXPECT_EQ(g.productions[p].number, p);   // every number once, in order
            withAction += g.productions[p].hasAction;
            // The key is the right side followed by the negated left side. Symbol numbers are
            // positive, so the negative entry marks the end and two keys match just when both
            // sides match. A left side 4 with right side 1 2 gives {1, 2, -4}; an empty right side
            // gives {-4}.
            std::vector<int> key = g.productions[p].rhs;
            key.push_back(-g.productions[p].lhs);
            EXPECT_TRUE(distinct.insert(key).second) << "production " << p << " repeats another";
        }
        EXPECT_EQ(withAction, shape.withAction);
        EXPECT_EQ(g.symbolNames[g.eofTerminal], shape.eof);
        EXPECT_EQ(g.eofTerminal, shape.terminals);
        EXPECT_EQ(g.symbolNames[g.acceptSymbol], "!acc");
        EXPECT_EQ(g.symbolNames[g.startSymbol], "<start>");
    }
}

// Production numbers run without gaps, so a rule inserted in the middle of a grammar file moves
// those after it, and a pinned number then shows a different text. The two files number alike
// rules differently: "<clear_or_empty> : <empty>" is 121 in the current grammar and 120 in the
// older one.
TEST(LalrGrammarFiles, ProductionsThatOtherPartsNameByNumber) {
    const Grammar& c = currentGrammar().grammar;
    const std::pair<int, const char*> current[] = {
        {1, "<start> : {<processing_statement>}"},
        {17, "<processing_statement> : error_symbol \";\""},
        {23, "<assignment_processing_statement> : <data_item> \"=\" <single_operand> \"(\" R \";\""},
        {104, "<scan_empty> : <empty> [','] <scan>"},
        {121, "<clear_or_empty> : <empty>"},
        {170, "<function_invocation> : <identifier> \"(\" [<argument_list_2>] \")\""},
        {172, "<qualifier_item_name> : <identifier>"},
        {206, "<condition> : <identifier> <is_or_not> <i/o_error_value>"},
        {305, "<identifier> : identifier"},
        {333, "<identifier> : QYWAID"},
        {334, "<identifier> : QYWSYS"},
        {339, "<identifier> : FOR"},
        {420, "<identifier> : TO"},
        {434, "<identifier> : YELLOW"},
        {448, "<qywaid> : QYWAID"},
        {452, "<qywsys> : QYWSYS"},
        {486, "{<processing_statement>} :"},
        {487, "{<processing_statement>} : {<processing_statement>} <processing_statement>"},
    };
    for (auto& [p, text] : current) EXPECT_EQ(rhsText(c, p), text) << "production " << p;
    const Grammar& o = olderGrammar().grammar;
    const std::pair<int, const char*> older[] = {
        {18, "<processing_statement> : error_symbol \";\""},
        {22, "<assignment_processing_statement> : <data_item> \"=\" <data_item> \";\""},
        {103, "<scan_empty> : <empty> [','] <scan>"},
        {120, "<clear_or_empty> : <empty>"},
        {166, "<data_item> : <qualifier_item_name>"},
        {199, "<condition> : <identifier> <is_or_not> <i/o_error_value>"},
        {291, "<identifier> : <statement_group_identifier>"},
        {349, "<statement_group_identifier> : identifier"},
        {375, "<statement_group_identifier> : QYWAID"},
        {376, "<statement_group_identifier> : QYWSYS"},
        {389, "<statement_group_identifier> : IF"},
        {461, "<statement_group_identifier> : TO"},
        {471, "<statement_group_identifier> : WHILE"},
        {490, "<qywaid> : QYWAID"},
        {491, "<qywsys> : QYWSYS"},
        {516, "<yellow> : YELLOW"},
        {523, "{<processing_statement>} :"},
    };
    for (auto& [p, text] : older) EXPECT_EQ(rhsText(o, p), text) << "production " << p;
}

// Terminals and nonterminals share one numbering, with the nonterminals after the last terminal.
// In the current grammar 163 terminals put "<identifier>" at 164 and the last of 110 nonterminals,
// "<qywflo>", at 273. The accept symbol has no special place: 214 lies among the other
// nonterminals.
TEST(LalrGrammarFiles, SymbolNumbersOfTheLexers) {
    const Grammar& c = currentGrammar().grammar;
    const std::pair<int, const char*> current[] = {
        {1, "\";\""}, {93, "R"}, {131, "identifier"}, {134, "integer_literal"}, {137, "real_number_literal"},
        {138, "character_string_literal"}, {141, "dbcs_character_string_literal"}, {143, "\"//\""},
        {158, "\"^=\""}, {161, "error_symbol"}, {162, "process_option_statement"}, {164, "<identifier>"},
        {214, "!acc"}, {215, "<start>"}, {273, "<qywflo>"}};
    for (auto& [s, name] : current) EXPECT_EQ(c.symbolNames[s], name) << s;
    const Grammar& o = olderGrammar().grammar;
    const std::pair<int, const char*> older[] = {
        {1, "\";\""}, {107, "R"}, {124, "PERFORM"}, {131, "identifier"}, {139, "dbcs_character_string_literal"},
        {154, "QYWABS"}, {206, "QYWWAIT"}, {207, "error_symbol"}, {210, "<identifier>"}, {256, "!acc"},
        {313, "<nulls>"}};
    for (auto& [s, name] : older) EXPECT_EQ(o.symbolNames[s], name) << s;
    // Names stored in the symbol name table.
    EXPECT_EQ(c.tableNames[131], "identifier\xAE");
    // The byte \xAE belongs to the stored name, while symbolNames has "error_symbol" without it.
    // The C++ escape takes in every hex digit that follows, so text added straight after it could
    // change the byte.
    EXPECT_EQ(c.tableNames[161], "error_symbol\xAE");
    EXPECT_EQ(c.tableNames[2], "alarm");
    // A table name can differ from the symbol name: symbol 143 is "//" with quotes in symbolNames
    // and without them here.
    EXPECT_EQ(c.tableNames[143], "//");
    EXPECT_EQ(c.tableNames[138], "character_string_literal");
    EXPECT_EQ(o.tableNames[137], "real_number_literal\xAE");
}

// Each text differs from a valid grammar by one fault.
TEST(LalrGrammarReader, RejectsBadGrammars) {
    // Holds the directives and the five symbols but no productions, so a case can append its own
    // lines to it.
    const std::string head =
        "%table T QTABLE01\n%depth 2\n%start <s>\n%accept !acc\n%eof !eof\n"
        "%terminal 1 a\n%terminal 2 \";\"\n%terminal 3 !eof\n"
        "%nonterminal 4 <s>\n%nonterminal 5 !acc\n";
    const std::string good = head + "1 + <s> : a \";\"\n2 - <s> :\n";
    // If the shared head itself were refused, every case built on it would throw and pass for the
    // wrong reason. This check has to come before the table of cases.
    ASSERT_NO_THROW(parseGrammar(good));
    struct Case {
        const char* what;
        std::string text;
    };
    // Cases that cannot simply append rebuild the text. The short table name replaces the first
    // line of the good grammar, the depth case cuts out "%depth 2" so that "%depth 4" is the sole
    // depth given, and the terminal gap spells out its own symbols.
    const Case cases[] = {
        {"production number twice", head + "1 + <s> : a\n1 - <s> :\n"},
        {"gap in production numbers", head + "1 + <s> : a\n3 - <s> :\n"},
        {"unknown symbol", head + "1 + <s> : b\n"},
        {"terminal as left side", head + "1 + a : a\n"},
        {"bad flag", head + "1 * <s> : a\n"},
        {"missing colon", head + "1 + <s> a\n"},
        {"production of the accept symbol", head + "1 + <s> : a\n2 - !acc : a\n"},
        {"end of input inside a rule", head + "1 + <s> : a !eof\n"},
        {"gap in terminal numbers",
         "%table T QTABLE01\n%start <s>\n%accept !acc\n%eof !eof\n%terminal 1 a\n%terminal 3 !eof\n"
         "%nonterminal 4 <s>\n%nonterminal 5 !acc\n1 + <s> : a\n"},
        {"symbol number twice", head + "%terminal 3 b\n1 + <s> : a\n"},
        {"table name not 8 characters", "%table T SHORT\n" + good.substr(good.find('\n') + 1)},
        {"depth out of range", "%depth 4\n" + head.substr(0, head.find("%depth")) +
                                   head.substr(head.find("%start")) + "1 + <s> : a\n"},
        {"unknown directive", head + "%prec a\n1 + <s> : a\n"},
        {"conflict with one action", head + "%conflict a : shift\n1 + <s> : a\n"},
        {"otherwise not among the actions", head + "%conflict a : shift reduce 1 otherwise reduce 2\n1 + <s> : a\n2 - <s> :\n"},
        {"nonterminal without production", head + "%nonterminal 6 <t>\n1 + <s> : a\n"},
        {"unterminated quote", head + "1 + <s> : \";\n"},
        {"bad escape in a table name", head + "%terminal 6 b \"b\\q\"\n1 + <s> : a\n"},
        {"unreachable nonterminal", head + "%nonterminal 6 <t>\n1 + <s> : a\n2 - <t> : a\n"},
        {"nonterminal that derives nothing", head + "%nonterminal 6 <t>\n1 + <s> : a <t>\n2 - <t> : <t> a\n"},
        {"marked production above %markers", head + "%markers 1\n1 + <s> : a\n2 + <s> :\n"},
        {"%markers above the productions", head + "%markers 3\n1 + <s> : a\n2 - <s> :\n"},
        {"%markers twice", head + "%markers 1\n%markers 1\n1 + <s> : a\n2 - <s> :\n"},
        {"%markers zero", head + "%markers 0\n1 + <s> : a\n2 - <s> :\n"},
    };
    for (const Case& c : cases) {
        // EXPECT_THROW looks at the type alone, so the trace text is what identifies a case that
        // fails.
        SCOPED_TRACE(c.what);
        EXPECT_THROW(parseGrammar(c.text), GrammarError);
    }
}

TEST(LalrGrammarReader, ErrorsNameTheLine) {
    try {
        parseGrammar("%table T QTABLE01\n%terminal 1 a\n%nonterminal 2 <s>\n\n1 + <s> : zz\n");
        // Without this a parse that throws nothing would let the test pass.
        FAIL() << "no error";
    } catch (const GrammarError& e) {
        EXPECT_EQ(e.line(), 5);
        EXPECT_NE(std::string(e.what()).find("zz"), std::string::npos);
    }
}

// The refusals a large grammar needs most point at the line to mend.
TEST(LalrGrammarReader, UselessSymbolsAndMarkersNameTheirLine) {
    const std::string head =
        "%table T QTABLE01\n%start <s>\n%accept !acc\n%eof !eof\n"
        "%terminal 1 a\n%terminal 2 !eof\n%nonterminal 3 <s>\n%nonterminal 4 !acc\n";   // lines 1-8
    struct Case {
        const char* what;
        std::string text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"unreachable", head + "%nonterminal 5 <t>\n1 + <s> : a\n2 - <t> : a\n", 9, "not reachable"},
        {"unproductive", head + "%nonterminal 5 <t>\n1 + <s> : <t>\n2 - <s> : a\n3 - <t> : a <t>\n", 9,
         "derives no string"},
        {"no production", head + "%nonterminal 5 <t>\n1 + <s> : <t>\n", 9, "has no production"},
        {"marked above %markers", head + "%markers 1\n1 + <s> : a\n2 + <s> :\n", 11, "above %markers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            parseGrammar(c.text);
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const GrammarError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(LalrGrammarReader, MarkersSetTheLengthOfTheFlagArray) {
    const std::string text =
        "%table T QTABLE01\n%start <s>\n%accept !acc\n%eof !eof\n%markers 2\n"
        "%terminal 1 a\n%terminal 2 !eof\n%nonterminal 3 <s>\n%nonterminal 4 !acc\n"
        "1 - <s> : a\n2 + <s> : a a\n3 - <s> :\n";
    auto b = testing::build(text);
    EXPECT_EQ(b->grammar.markerCount, 2);
    // Byte p - 1 is 1 when production p carries "+". With "%markers 2" production 3 gets no byte,
    // which fits only because it is marked "-".
    EXPECT_EQ(b->tables->tables().reductionFlags, (std::vector<std::uint8_t>{0, 1}));
    // Without the directive there is one byte per production.
    auto all = testing::build(text.substr(0, text.find("%markers")) + text.substr(text.find("%terminal")));
    // The text for this build is cut from "%markers" up to the first "%terminal", which removes
    // just the directive as long as those two lines stay adjacent.
    EXPECT_EQ(all->tables->tables().reductionFlags, (std::vector<std::uint8_t>{0, 1, 0}));
}

// An accept symbol that no line declares follows the last nonterminal and stays
// out of the tables: the header counts the declared nonterminals and the default
// gotos hold one word for each of them.
TEST(LalrGrammarReader, UndeclaredAcceptSymbolIsLeftOutOfTheTables) {
    const std::string body =
        "%terminal 1 a\n%terminal 2 !eof\n%nonterminal 3 <s>\n%nonterminal 4 <list>\n"
        "1 - <s> : <list>\n2 - <list> :\n3 + <list> : <list> a\n";
    const std::string head = "%table T QTABLE01\n%start <s>\n%accept !acc\n%eof !eof\n";
    auto hidden = testing::build(head + body);
    // The declaration follows the productions, so the reader has to accept symbol lines there. It
    // gives the accept symbol the number 5, the same as the undeclared one receives after
    // nonterminal 4.
    auto declared = testing::build(head + body + "%nonterminal 5 !acc\n");
    EXPECT_TRUE(hidden->grammar.implicitAccept);
    EXPECT_FALSE(declared->grammar.implicitAccept);
    EXPECT_EQ(hidden->grammar.acceptSymbol, 5);
    EXPECT_EQ(hidden->grammar.tableNonterminalCount(), 2);
    // Here kNonterminals is an index into the header, not a count like the constant of that name
    // in the exchange table test.
    EXPECT_EQ(hidden->tables->tables().header[kNonterminals], 2);
    EXPECT_EQ(declared->tables->tables().header[kNonterminals], 3);
    EXPECT_EQ(hidden->tables->tables().p5.size(), 2u);
    // The automaton is the same either way.
    EXPECT_EQ(hidden->tables->tables().p4, declared->tables->tables().p4);
    EXPECT_EQ(hidden->tables->tables().header[kStates], declared->tables->tables().header[kStates]);
}

TEST(LalrGrammarReader, AcceptsCrLfAndComments) {
    // A carriage return kept at a line end would become part of the last word, such as "a". The
    // doubled backslash passes \x21 on to the reader, which has to turn it into "!".
    auto g = parseGrammar(
        "# a comment\r\n%table T QTABLE01\r\n%start <s>   # trailing comment\r\n%accept !acc\r\n%eof !eof\r\n"
        "%terminal 1 a\r\n%terminal 2 !eof \"end\\x21\"\r\n%nonterminal 3 <s>\r\n%nonterminal 4 !acc\r\n"
        "1 + <s> : a\r\n");
    EXPECT_EQ(g.productionCount(), 1);
    EXPECT_EQ(g.tableNames[2], "end!");
    // No %depth line is given, so this is the default.
    EXPECT_EQ(g.maxDepth, 1);
}

}  // namespace
}  // namespace lalr

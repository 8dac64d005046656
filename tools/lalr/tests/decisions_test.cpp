// Token sequences that show each decision beyond the next token taken the way the
// grammars want it, run through the packed tables.
#include "lalr_test_support.h"

#include <gtest/gtest.h>

namespace lalr {
namespace {

using testing::Built;
using testing::contains;

// Parses short statements with the packed tables of two grammars and checks which productions are
// reduced on the way. Apart from the tests of error positions and of reduction order, each test
// hands its sentences to checkSentences, which tokenizes, parses and compares. Sentences come in
// near-identical groups that part at a later token, so a wrong lookahead choice shows as a wrong
// reduction even when the sentence is still accepted. Production numbers belong to one grammar:
// the older and current grammars number the same construct differently.
struct Sentence {
    const char* text;
    std::vector<int> present;   // productions that must be reduced
    std::vector<int> absent;    // productions that must not be
};

// Only membership is checked, so the order of the numbers and repeated reductions do not matter. A
// rejected sentence leaves the helper at once through ASSERT_TRUE, and the sentences after it are
// not run.
void checkSentences(const Built& b, const std::vector<Sentence>& sentences) {
    TableDecoder d(testing::viewOf(b.tables->tables()));
    for (const Sentence& s : sentences) {
        SCOPED_TRACE(s.text);
        ParseRun run = d.parse(testing::tokens(b.grammar, s.text));
        ASSERT_TRUE(run.accepted) << "rejected at token " << run.errorAt;
        for (int p : s.present) EXPECT_TRUE(contains(run.reductions, p)) << "missing reduction " << p;
        for (int p : s.absent) EXPECT_FALSE(contains(run.reductions, p)) << "unexpected reduction " << p;
    }
    EXPECT_FALSE(d.outOfRange());
}

// With IS or NOT as the current token the name could still go two ways. The token after it
// decides: ERR and EOF lead to 206 without 172, NUMERIC and NULLS need 172 first.
TEST(LalrCurrentDecisions, NameBeforeIsOrNot) {
    checkSentences(testing::currentGrammar(), {
        {"IF A IS ERR ;", {206, 234}, {172, 203}},
        {"IF A NOT EOF ;", {206}, {172}},
        {"IF A IS NUMERIC ;", {172, 168, 203}, {206}},
        {"IF A NOT NULLS ;", {172, 202}, {206}},
        {"IF A . B IS NUMERIC ;", {173, 203}, {206}},
    });
}

// Three outcomes for the same prefix: PF1 keeps QYWAID as 448, while NUMERIC and ERR turn it into
// 333, followed by 203 or 206.
TEST(LalrCurrentDecisions, QywaidAndQywsysBeforeIsOrNot) {
    checkSentences(testing::currentGrammar(), {
        {"IF QYWAID IS PF1 ;", {448, 207}, {333}},
        {"IF QYWAID NOT ENTER ;", {448, 207}, {333}},
        {"IF QYWAID IS NUMERIC ;", {333, 203}, {448}},
        {"IF QYWAID IS ERR ;", {333, 206}, {448}},
        {"IF QYWSYS IS KROTOVA ;", {452, 209}, {334}},
        {"IF QYWSYS NOT CURSOR ;", {334, 200}, {452}},
    });
}

// The comma alone does not settle EMPTY. SCAN after it gives 104, PAGE after it gives 121.
TEST(LalrCurrentDecisions, EmptyBeforeComma) {
    checkSentences(testing::currentGrammar(), {
        {"SET M EMPTY , SCAN ;", {104, 98}, {121}},
        {"SET M EMPTY , PAGE ;", {121, 112, 100}, {104}},
        {"SET M EMPTY ;", {99}, {121}},
    });
}

// «TO FOR FOR 5» and «TO FOR FOR ;» agree through the second FOR, so the choice between 339 with
// 91 and 420 with 92 has to look past it. MOVE has no FOR count here, so TO stays the keyword.
TEST(LalrCurrentDecisions, ToBeforeForInMovea) {
    checkSentences(testing::currentGrammar(), {
        {"MOVEA A TO FOR FOR 5 ;", {339, 91}, {420}},   // FOR is the target, 5 the count
        {"MOVEA A TO FOR FOR N ;", {339, 91}, {420}},
        {"MOVEA A TO FOR ;", {339, 93}, {420}},
        {"MOVEA A TO FOR . X ;", {173, 93}, {420}},
        {"MOVEA A TO FOR [ 2 ] ;", {169, 93}, {420}},
        {"MOVEA A TO FOR 5 ;", {420, 92}, {91, 93}},    // TO is the target
        {"MOVEA A TO FOR FOR ;", {420, 339, 92}, {91}}, // target TO, count FOR
        {"MOVEA A TO FOR N ;", {420, 92}, {91}},
        {"MOVE A TO FOR ;", {339, 89}, {420}},
    });
}

// «( R» opens both a rounding option and an argument list. The token after R decides: a semicolon
// gives 23, while a closing parenthesis, comma, period or bracket gives 170.
TEST(LalrCurrentDecisions, NameBeforeParenthesis) {
    checkSentences(testing::currentGrammar(), {
        {"A = B ( R ;", {172, 23}, {170}},              // rounding option
        {"A = B + C ( R ;", {25}, {170}},
        {"A = B ( R ) ;", {170, 27}, {23}},             // invocation with the argument R
        {"A = B ( R , C ) ;", {170, 61}, {23}},
        {"A = B ( R . C ) ;", {170, 173}, {23}},
        {"A = B ( R [ 1 ] ) ;", {170, 169}, {23}},
        {"A = B ( X ) ;", {170}, {23}},
        {"A = B ( ) ;", {170}, {23}},
        {"A = B ( 5 , 'X' , - 1 ) ;", {170, 179}, {23}},
        {"F ( X ) ;", {170, 84}, {}},
    });
}

TEST(LalrCurrentDecisions, StatementsOfTheFrame) {
    checkSentences(testing::currentGrammar(), {
        {"", {486, 1}, {487}},
        {";", {486, 18, 487, 1}, {}},
        {"END = 1 ;", {328, 20}, {88}},
        {"END ;", {88, 18}, {20}},
        {"ELSE ;", {87, 18}, {}},
        {"QYWRTN ;", {451, 302, 85}, {}},
        {"TEST A NUMERIC P1 P2 ;", {145, 83, 478}, {}},
        {"CALL P A B , 'X' ( NOMAPS REPLY ;", {56, 59, 65}, {}},
    });
}

// Positions count from 0 and name the refused token, not one read ahead. In «A = B ( + ;» the plus
// at 4 is still accepted and the semicolon at 5 is refused.
TEST(LalrCurrentDecisions, SyntaxErrorsStopAtTheRightToken) {
    const Built& b = testing::currentGrammar();
    TableDecoder d(testing::viewOf(b.tables->tables()));
    const std::pair<const char*, long> cases[] = {
        {"P ;", 1},
        {"IF A IS NOT NULL ;", 3},
        {"IF A + 1 = 2 ;", 2},
        {"A = 'X' ( R ;", 3},
        {"SET M PAGE , PAGE ;", 4},
        {"SET M CLEAR EMPTY ;", 3},
        {"TEST A NUMERIC ;", 3},
        {"CALL P ( REPLY , REPLY ;", 5},
        {"A = B ( + ;", 5},
    };
    for (auto& [text, at] : cases) {
        ParseRun run = d.parse(testing::tokens(b.grammar, text));
        EXPECT_FALSE(run.accepted) << text;
        EXPECT_EQ(run.errorAt, at) << text;
    }
}

// After «IF ( A» a closing parenthesis makes IF a name (389), and a comparison makes it the
// statement (84).
TEST(LalrOlderDecisions, IfAndWhileBeforeParenthesis) {
    checkSentences(testing::olderGrammar(), {
        {"IF ( A = B ) ;", {193, 84}, {389}},
        {"IF ( A ) = 2 ;", {389, 167, 21}, {84}},
        {"IF ( 1 ) = 2 ;", {389, 171, 21}, {84}},
        {"IF ( 1 = A ) ;", {84}, {389}},
        {"IF ( - 1 = A ) ;", {84}, {389}},
        {"IF ( A IS NUMERIC ) ;", {84}, {389}},
        {"IF ( A . B = 1 ) ;", {84, 169}, {389}},
        {"IF ( ( A = 1 ) ) ;", {84}, {389}},
        {"WHILE ( A ) = 1 ;", {471, 167}, {156}},
        {"WHILE ( A = 1 ) ;", {156}, {471}},
    });
}

TEST(LalrOlderDecisions, NamesQywaidQywsysEmptyAndMovea) {
    checkSentences(testing::olderGrammar(), {
        {"IF F IS EOF ;", {199}, {168}},
        {"IF F IS NUMERIC ;", {168, 196}, {199}},
        {"IF QYWAID IS PF3 ;", {490, 200}, {375}},
        {"IF QYWAID IS NUMERIC ;", {375, 196}, {490}},
        {"IF QYWAID NOT EOF ;", {375, 199}, {490}},
        {"IF QYWSYS IS KROTOVA ;", {491, 202}, {376}},
        {"IF QYWSYS IS NUMERIC ;", {376, 196}, {491}},
        {"SET A EMPTY , SCAN ;", {103, 97}, {120}},
        {"SET A EMPTY , PAGE ;", {120, 111, 99}, {103}},
        {"MOVEA A TO FOR 5 ;", {461, 90}, {89, 91}},
        {"MOVEA A TO FOR ;", {91}, {461}},
        {"MOVEA A TO FOR FOR B ;", {89}, {461}},
        {"MOVEA A TO FOR FOR ;", {461, 90}, {89}},
    });
}

TEST(LalrOlderDecisions, QualifiedNameBeforeParenthesis) {
    checkSentences(testing::olderGrammar(), {
        {"A = B ( R ;", {166, 24}, {167}},
        {"A = B ( R ) ;", {167, 22}, {24}},
        {"A = B . C ( R ;", {169, 166, 24}, {167}},
        {"CALL P A ( REPLY ;", {56, 63}, {167}},
        {"CALL P A ( REPLY ) ;", {167, 57}, {56}},
        {"CALL P A ( NOMAPS , REPLY ;", {56, 65}, {167}},
        {"CALL P A ( NONTVL REPLY NOMAPS ;", {56, 76}, {167}},
        {"QYWSQRT A ( NOMAPS ;", {59, 342}, {167}},
    });
}

// The reduction order that the older grammar's description gives for «A = B ;».
TEST(LalrOlderDecisions, ReductionOrderOfAnAssignment) {
    const Built& b = testing::olderGrammar();
    TableDecoder d(testing::viewOf(b.tables->tables()));
    ParseRun run = d.parse(testing::tokens(b.grammar, "A = B ;"));
    ASSERT_TRUE(run.accepted);
    // The full vector is compared, so order and repeats count here. The run 349, 291, 168, 166
    // appears twice because A and B are both plain names, and production 1 closes the parse.
    EXPECT_EQ(run.reductions, (std::vector<int>{523, 349, 291, 168, 166, 349, 291, 168, 166, 22, 2, 524, 1}));
}

}  // namespace
}  // namespace lalr

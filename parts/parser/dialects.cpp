// The two statement languages the parser reads: the current one and the older one
// that exchange files of early levels carry. Each is a vocabulary, a set of LR
// tables and the names its procedures report under.
#include "cmn_internal.h"
#include "parser_internal.h"
#include "ywtabl1.h"
#include "ywtabsm.h"
#include "zvqcmn40.h"

namespace {

// Holds the constant data that lets one parser read two languages. Word arrays map spellings to
// token numbers, which are the terminal numbers the LR tables are indexed by, so words and tables
// have to change together. Each of the two records at the end binds one vocabulary to its tables,
// reduction flags, reporting names and string routines, and the driver compares a parse's tables
// with these records to choose its prepared copies. GROUP pairs an array with its element count;
// it needs a real array, since a pointer would give a wrong count.
#define GROUP(a) DialectGroup{a, sizeof(a) / sizeof(a[0])}

// ----- current statement language -----
// Keywords by length (1 to 8), in ascending token order within a length.
const DialectWord kKeywords1[] = {{93, "R"}};
// Order follows the token number, not the spelling: IS (22) precedes HP (48). A binary search by
// word would therefore miss entries.
const DialectWord kKeywords2[] = {{22, "IS"},  {34, "OR"},  {48, "HP"},  {62, "PA"},  {66, "PF"},
                           {110, "EQ"}, {111, "GE"}, {112, "GT"}, {113, "IN"}, {114, "LE"},
                           {115, "LT"}, {116, "NE"}, {129, "TO"}, {159, "IF"}};
// PF keys are numbered in spelling order, so a key's number cannot be computed from its digits:
// PF1 is 67, PF10 to PF19 take 68 to 77, PF2 is 78, PF20 to PF24 take 79 to 83, and PF3 is 84.
const DialectWord kKeywords3[] = {
    {4, "DED"},   {5, "DUP"},   {7, "EOF"},   {8, "ERR"},   {9, "FMT"},   {10, "FNA"},  {11, "FNF"},
    {12, "FUL"},  {13, "HRD"},  {14, "LOK"},  {18, "NRF"},  {21, "UNQ"},  {23, "NOT"},  {33, "FOR"},
    {35, "YEB"},  {37, "AND"},  {51, "KMX"},  {58, "QL5"},  {63, "PA1"},  {64, "PA2"},  {65, "PA3"},
    {67, "PF1"},  {78, "PF2"},  {84, "PF3"},  {85, "PF4"},  {86, "PF5"},  {87, "PF6"},  {88, "PF7"},
    {89, "PF8"},  {90, "PF9"},  {94, "RED"},  {96, "SCO"},  {99, "BAW"},  {120, "END"}, {127, "SET"}};
const DialectWord kKeywords4[] = {
    {19, "PAGE"},  {24, "NULL"},  {28, "DATA"},  {31, "SCAN"},  {40, "BLUE"},  {43, "DARK"},  {46, "FULL"},
    {52, "MONO"},  {68, "PF10"},  {69, "PF11"},  {70, "PF12"},  {71, "PF13"},  {72, "PF14"},  {73, "PF15"},
    {74, "PF16"},  {75, "PF17"},  {76, "PF18"},  {77, "PF19"},  {79, "PF20"},  {80, "PF21"},  {81, "PF22"},
    {82, "PF23"},  {83, "PF24"},  {91, "PINK"},  {100, "TURQ"}, {117, "CALL"}, {118, "DXFR"}, {119, "ELSE"},
    {123, "FIND"}, {124, "MOVE"}, {126, "RETR"}, {128, "TEST"}, {130, "XFER"}};
const DialectWord kKeywords5[] = {{2, "ALARM"},   {6, "EMPTY"},   {20, "REPLY"},  {25, "BLANK"},  {27, "CLEAR"},
                           {29, "NULLS"},  {32, "TRUNC"},  {39, "BLINK"},  {45, "ENTER"},  {47, "GREEN"},
                           {50, "ZORVS"},  {61, "KS700"},  {102, "JWJIX"}, {106, "WHITE"}, {108, "WINNT"},
                           {125, "MOVEA"}, {160, "WHILE"}};
// Only the QYW names listed have tokens of their own. QYWSIN, for example, is 197 in the older
// vocabulary and has no entry in this one.
const DialectWord kKeywords6[] = {{3, "CURSOR"},   {16, "NOMAPS"},  {17, "NONTVL"},  {26, "BLANKS"},  {41, "BRIGHT"},
                           {42, "BYPASS"},  {49, "ZORBMP"},  {56, "NORMAL"},  {57, "NTTOVA"},  {60, "QL5GUI"},
                           {95, "RVIDEO"},  {101, "USCORE"}, {107, "WINGUI"}, {109, "YELLOW"}, {121, "QYWAID"},
                           {122, "QYWSYS"}, {146, "QYWRTN"}, {149, "QYWFLO"}};
const DialectWord kKeywords7[] = {{30, "NUMERIC"}, {36, "YEBTOVA"},  {44, "DEFINED"},  {54, "KROTOVA"},
                           {59, "QL5TOVA"}, {92, "PROTECT"},  {97, "SOLARIS"},  {103, "JWBATCH"},
                           {105, "YULTOVA"}, {148, "QYWCLOS"}};
const DialectWord kKeywords8[] = {{15, "MODIFIED"}, {38, "AUTOSKIP"}, {53, "KROBATCH"},
                           {55, "NOHILITE"}, {98, "SOLATOVA"}, {104, "YULBATCH"}};
// The single characters that also begin a two-character operator are <, >, =, / and ^, and of
// these ^ has no entry here because it occurs only within a pair.
const DialectWord kOperators1[] = {{1, ";"},   {132, ","}, {133, "("}, {135, "+"}, {136, "-"},
                            {139, "."}, {140, ")"}, {142, "*"}, {144, "/"}, {145, "["},
                            {147, "="}, {150, "<"}, {152, "]"}, {153, ">"}};
// Both spellings of a comparison keep separate numbers, <= being 151 and =< 155, so nothing at
// this level folds them together; the grammar has to accept each one.
const DialectWord kOperators2[] = {{143, "//"}, {151, "<="}, {154, ">="}, {155, "=<"},
                            {156, "=>"}, {157, "=^"}, {158, "^="}};


// ----- older statement language -----
// Keywords by length (1 to 8), in ascending token order within a length.
const DialectWord kOlderKeywords1[] = {{107, "R"}};
// The same word usually has another number here: IS is 2, not 22, and IF is 121, not 159. A token
// number means nothing without its dialect.
const DialectWord kOlderKeywords2[] = {{2, "IS"}, {14, "EQ"}, {20, "GE"}, {21, "GT"}, {23, "IN"}, {24, "LE"},
    {26, "LT"}, {28, "NE"}, {40, "HP"}, {49, "OR"}, {76, "PA"}, {80, "PF"}, {121, "IF"}, {128, "TO"}};
const DialectWord kOlderKeywords3[] = {{3, "NOT"}, {11, "DED"}, {12, "DUP"}, {13, "EOF"}, {15, "ERR"},
    {16, "FMT"}, {17, "FNA"}, {18, "FNF"}, {19, "FUL"}, {22, "HRD"}, {25, "LOK"}, {29, "NRF"}, {30, "UNQ"},
    {34, "YEB"}, {39, "FOR"}, {43, "KMX"}, {50, "QL5"}, {55, "BAW"}, {62, "AND"}, {77, "PA1"}, {78, "PA2"},
    {79, "PA3"}, {81, "PF1"}, {92, "PF2"}, {98, "PF3"}, {99, "PF4"}, {100, "PF5"}, {101, "PF6"}, {102, "PF7"},
    {103, "PF8"}, {104, "PF9"}, {108, "RED"}, {117, "END"}, {126, "SET"}};
// The PF keys lie exactly 14 above their current numbers (PF10 is 82 against 68), but that shift
// is no general rule: CALL goes from 117 down to 114.
const DialectWord kOlderKeywords4[] = {{8, "PAGE"}, {32, "NULL"}, {33, "SCAN"}, {38, "DATA"}, {65, "BLUE"},
    {68, "DARK"}, {71, "FULL"}, {73, "MONO"}, {82, "PF10"}, {83, "PF11"}, {84, "PF12"}, {85, "PF13"},
    {86, "PF14"}, {87, "PF15"}, {88, "PF16"}, {89, "PF17"}, {90, "PF18"}, {91, "PF19"}, {93, "PF20"},
    {94, "PF21"}, {95, "PF22"}, {96, "PF23"}, {97, "PF24"}, {105, "PINK"}, {110, "TURQ"}, {114, "CALL"},
    {115, "DXFR"}, {116, "ELSE"}, {120, "FIND"}, {122, "MOVE"}, {125, "RETR"}, {127, "TEST"}, {130, "XFER"}};
const DialectWord kOlderKeywords5[] = {{4, "ALARM"}, {5, "EMPTY"}, {9, "REPLY"}, {31, "CLEAR"}, {36, "BLANK"},
    {42, "ZORVS"}, {47, "NULLS"}, {53, "KS700"}, {54, "TRUNC"}, {56, "JWJIX"}, {61, "WINNT"}, {64, "BLINK"},
    {70, "ENTER"}, {72, "GREEN"}, {112, "WHITE"}, {123, "MOVEA"}, {129, "WHILE"}};
const DialectWord kOlderKeywords6[] = {{6, "NOMAPS"}, {7, "NONTVL"}, {10, "CURSOR"}, {37, "BLANKS"},
    {41, "ZORBMP"}, {46, "NTTOVA"}, {52, "QL5GUI"}, {60, "WINGUI"}, {66, "BRIGHT"}, {67, "BYPASS"},
    {75, "NORMAL"}, {109, "RVIDEO"}, {111, "USCORE"}, {113, "YELLOW"}, {118, "QYWAID"}, {119, "QYWSYS"},
    {154, "QYWABS"}, {160, "QYWC10"}, {161, "QYWC11"}, {166, "QYWCOS"}, {168, "QYWEXP"}, {177, "QYWG10"},
    {178, "QYWG11"}, {180, "QYWLOG"}, {183, "QYWMIN"}, {184, "QYWMAX"}, {186, "QYWPOW"}, {197, "QYWSIN"},
    {204, "QYWTAN"}};
// PERFORM exists only in this language, and it also appears among the older start words.
const DialectWord kOlderKeywords7[] = {{35, "YEBTOVA"}, {45, "KROTOVA"}, {48, "NUMERIC"}, {51, "QL5TOVA"},
    {57, "JWBATCH"}, {59, "YULTOVA"}, {69, "DEFINED"}, {106, "PROTECT"}, {124, "PERFORM"}, {155, "QYWACOS"},
    {156, "QYWASIN"}, {157, "QYWATAN"}, {162, "QYWCEIL"}, {165, "QYWCONV"}, {167, "QYWCOSH"}, {185, "QYWMODF"},
    {198, "QYWSINH"}, {200, "QYWSQRT"}, {201, "QYWSSET"}, {205, "QYWTANH"}, {206, "QYWWAIT"}};
const DialectWord kOlderKeywords8[] = {{27, "MODIFIED"}, {44, "KROBATCH"}, {58, "YULBATCH"}, {63, "AUTOSKIP"},
    {74, "NOHILITE"}, {158, "QYWATAN2"}, {159, "QYWBYTES"}, {163, "QYWCOMIT"}, {164, "QYWCONCT"},
    {169, "QYWFLADD"}, {170, "QYWFLDIV"}, {171, "QYWFLMOD"}, {172, "QYWFLMUL"}, {173, "QYWFLOOR"},
    {174, "QYWFLSET"}, {175, "QYWFLSUB"}, {176, "QYWFREXP"}, {179, "QYWLDEXP"}, {181, "QYWLOG10"},
    {182, "QYWNCMPR"}, {187, "QYWPRCSN"}, {188, "QYWPURGE"}, {189, "QYWROLLB"}, {190, "QYWROUND"},
    {191, "QYWSBLKT"}, {192, "QYWSCCWS"}, {193, "QYWSCMPR"}, {194, "QYWSCNCT"}, {195, "QYWSCOPY"},
    {196, "QYWSFIND"}, {199, "QYWSNULT"}, {202, "QYWSTLEN"}, {203, "QYWSTOKN"}};
// There are no square brackets in this set, and shared characters may swap numbers: 132 is the
// left parenthesis and 133 the comma, the reverse of the current language.
const DialectWord kOlderOperators1[] = {{1, ";"},   {132, "("}, {133, ","}, {135, "+"}, {136, "-"}, {140, "."},
                                         {141, ")"}, {142, "="}, {143, "*"}, {145, "/"}, {146, "<"}, {148, ">"}};
const DialectWord kOlderOperators2[] = {{144, "//"}, {147, "<="}, {149, ">="}, {150, "=<"},
                                         {151, "=>"}, {152, "=^"}, {153, "^="}};

// Every entry is also a keyword above. The length is written by hand as 15 in the dialect record,
// so adding or removing a word means changing that number too.
const char* const kCurrentStartWords[] = {"CALL", "DXFR", "FIND", "IF",    "AND", "OR",   "ELSE", "END",
                                          "MOVE", "MOVEA", "RETR", "SET", "TEST", "WHILE", "XFER"};
// Has one word more than the current list, PERFORM, hence the count of 16 in its record.
const char* const kOlderStartWords[] = {"CALL", "DXFR",    "FIND", "IF",  "AND",  "OR",    "ELSE", "END", "MOVE",
                                        "MOVEA", "PERFORM", "RETR", "SET", "TEST", "WHILE", "XFER"};

// Passes both arguments and the result through unchanged. This wrapper and the next share one
// signature, so the same record field can hold either.
uint32_t queryStr(const char* s, char** fault) { return NLS_QueryStr(s, fault); }
uint32_t olderQueryStr(const char* s, char** fault) { return MIG_NLS_QueryStr(s, fault); }

}  // namespace

// Initialised by position, so the order of values must match the struct. Word groups carry no
// length of their own: the first group is for one character, the second for two, and so on. The
// driver recognises this dialect by its table addresses, header words, lengths and flags pointer;
// a parse whose tables differ in any of these gets driver tables built afresh instead of the
// cached set. The flags are read at production number minus one.
const ParserDialect kCurrentDialect = {
    &YWTABL1, YWTABL1_REDUCTION_FLAGS,
    {GROUP(kKeywords1), GROUP(kKeywords2), GROUP(kKeywords3), GROUP(kKeywords4), GROUP(kKeywords5),
     GROUP(kKeywords6), GROUP(kKeywords7), GROUP(kKeywords8)},
    {GROUP(kOperators1), GROUP(kOperators2)},
    kTokError, kTokString, kTokDbcsString, kTokEof, kTokName, kTokInteger, kTokProcessOption, kTokDecimal,
    kCurrentStartWords, 15,
    "QYWPLMS", "QYWPLMAL", "QYWPLTKN", "QYWPLKWD", "QYWPLERR", "QYWPLSKI",
    true, true,
    cmn::leadByteTable, NLS_StrUpper, queryStr, NLS_StrLenSOSI, CmnFindLowerCaseEquivalent};

// The eight literal numbers fill the same positions as the named constants above: error 207,
// string 138, DBCS string 139, end of file 209, name 131, integer 134, process option 208 and
// decimal 137. None of them is used by a word or operator of this language, and a new word must
// keep clear of them.
const ParserDialect kOlderDialect = {
    &YWTABSM, YWTABSM_REDUCTION_FLAGS,
    {GROUP(kOlderKeywords1), GROUP(kOlderKeywords2), GROUP(kOlderKeywords3), GROUP(kOlderKeywords4),
     GROUP(kOlderKeywords5), GROUP(kOlderKeywords6), GROUP(kOlderKeywords7), GROUP(kOlderKeywords8)},
    {GROUP(kOlderOperators1), GROUP(kOlderOperators2)},
    207, 138, 139, 209, 131, 134, 208, 137,
    kOlderStartWords, 16,
    "qywsmMS", "qywplMAL", "qywsmTKN", "qywsmKWD", "qywsmERR", "qywsmSKI",
    false, false,
    cmn::leadByteTable, MIG_NLS_StrUpper, olderQueryStr, MIG_NLS_StrLenSOSI, MigFindLowerCaseEquivalent};

// The keyword and tag table of the exchange lexer: every tag, end tag, keyword,
// keyword value, operator and punctuation word of the format with its terminal
// number, in groups by word length. The device words come from the device table.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bytes.h"
#include "zvqcmn40.h"

namespace {

// Builds the lexer's word table once, at first use, and answers look-ups from it. The constructor
// of Table asks the device table for its names, gives those that are neither listed words nor
// numbers the tokens left free for them, and merges them with kWords in token order. From that one
// list it writes the packed groups by word length that EsfKeywordTable hands out, then enters the
// same words in the hash table that EsfKeywordLookup probes. Filling and probing share key and
// slotOf, so a change to either function reaches both sides. A device table that does not match
// the reserved tokens stops the program during this build.
struct Word {
  uint16_t token;
  const char* text;  // null for a device word
};

// The words of the table other than the device words, in token order (0xAA is
// the NOT sign of the national code page).
constexpr Word kWords[] = {
    {3, "."},
    {4, "NAME"},
    {5, "DATE"},
    {6, "TIME"},
    {7, "TYPE"},
    {8, "COMPT"},
    {9, "DESC"},
    {10, "BYTES"},
    {11, "DECIMALS"},
    {12, "CHA"},
    {13, "DBCS"},
    {14, "DEFINED"},
    {15, "MIX"},
    {16, "USAGE"},
    {17, ":ETEXT"},
    {18, ":TEXT"},
    {19, ":KWPN"},
    {20, "N"},
    {21, "NUM"},
    {22, ":PROL"},
    {23, ":RECDITEM"},
    {24, "BIN"},
    {25, "HEX"},
    {26, "NONE"},
    {27, "NUMC"},
    {28, "PACF"},
    {29, "PACK"},
    {30, "RECORD"},
    {31, "SCOPE"},
    {32, "UNICODE"},
    {33, "+"},
    {34, "-"},
    {35, "="},
    {36, "JIX"},
    {37, "EVENSQL"},
    {38, "FOLD"},
    {39, "PLUD"},
    {41, "ITEM"},
    {42, "REFINE"},
    {62, ":"},
    {63, "/"},
    {64, ":AREA"},
    {65, ":EUIPROP"},
    {66, ":GENOPTS"},
    {67, ":HTFFILE"},
    {68, ":JOINCON"},
    {69, ":SQL"},
    {70, ":SQLTABLE"},
    {71, ":TITLE"},
    {72, ":UIPROP"},
    {73, "ANY-1D"},
    {74, "ANY-2D"},
    {75, "ANY-3D"},
    {76, "ANY-4D"},
    {77, "ANY-5D"},
    {78, "ANY-D"},
    {79, "ASSOCTO"},
    {80, "BOOLEAN"},
    {81, "BYPKEY"},
    {82, "COLUMN"},
    {83, "CURRSYMB"},
    {84, "DATABASE"},
    {85, "DELETE"},
    {86, "EDITORDR"},
    {87, "ERRRTN"},
    {88, "EXECBLD"},
    {89, "EXECMODE"},
    {90, "FILE"},
    {91, "FILENAME"},
    {92, "FILLCHAR"},
    {93, "FIRSTUI"},
    {94, "FLDFOLD"},
    {95, "GRPNAME"},
    {96, "HELPKEY"},
    {97, "HOSTVAR"},
    {98, "INPUTREQ"},
    {99, "JOBNAME"},
    {100, "KEY"},
    {101, "LEVEL"},
    {102, "LINES"},
    {103, "LOADLIB"},
    {104, "MAP"},
    {105, "MININPUT"},
    {106, "MMSGQ"},
    {107, "MODEL"},
    {108, "NONSEGMENTED"},
    {109, "NUMSEP"},
    {110, "OBJECT"},
    {111, "OLEFT"},
    {112, "OOVER"},
    {113, "OPTION"},
    {114, "OPTIONS"},
    {115, "ORIGHT"},
    {116, "QL5COBOL"},
    {117, "OUNDER"},
    {118, "PRINT"},
    {119, "PRINT-B"},
    {120, "PRINTER"},
    {121, "PROTECT"},
    {122, "PSB"},
    {123, "RANGE"},
    {124, "REDEFREC"},
    {125, "ROW"},
    {126, "SEGMENTED"},
    {127, "SEQ"},
    {128, "SEQRS"},
    {129, "SHARED"},
    {130, "SIGN"},
    {131, "SINGLESEG"},
    {132, "SINGROW"},
    {133, "SMSGQ"},
    {134, "SOSI"},
    {135, "SPOOL"},
    {136, "SQLEXEC"},
    {137, "STARTPOS"},
    {138, "SYSTEM"},
    {139, "TEMPAUX"},
    {140, "TEMPMAIN"},
    {141, "TRANSIENT"},
    {142, "UPDATE"},
    {143, "TOLK"},
    {144, "TOLKTOVA"},
    {145, "TOLKJIX"},
    {146, "TOLKRS"},
    {147, "WITHHOLD"},
    {148, "WORKSTOR"},
    {149, "Y"},
    {150, "ZEROEDIT"},
    {151, "&"},
    {152, "<"},
    {153, ">"},
    {154, "|"},
    {155, "<="},
    {156, "=<"},
    {157, "=>"},
    {158, "=\xAA"},
    {159, ">="},
    {160, "\xAA="},
    {161, ":AFTER"},
    {162, ":APPL"},
    {163, ":BEFORE"},
    {164, ":BENCODE"},
    {165, ":BNDCTRL"},
    {166, ":CALLPARM"},
    {167, ":CATTR"},
    {168, ":CFIELD"},
    {169, ":CONTITEM"},
    {170, ":DEFITEM"},
    {171, ":HQUCALL"},
    {172, ":EAFTER"},
    {173, ":EAPPL"},
    {174, ":EBEFORE"},
    {175, ":EBENCODE"},
    {176, ":EBNDCTRL"},
    {177, ":ECFIELD"},
    {178, ":EFLDHELP"},
    {179, ":EFUNC"},
    {180, ":EGROUP"},
    {181, ":EGUIAPP"},
    {182, ":EINITIAL"},
    {183, ":EITEM"},
    {184, ":EJOINCON"},
    {185, ":ELABEL"},
    {186, ":ELINKAGE"},
    {187, ":ELNKEDIT"},
    {188, ":EMAINFUN"},
    {189, ":EMAINPRC"},
    {190, ":EMAP"},
    {191, ":EMAPG"},
    {192, ":EOPTIONS"},
    {193, ":EPROCESS"},
    {194, ":EPROGRAM"},
    {195, ":EPROL"},
    {196, ":EPSB"},
    {197, ":ERCDHELP"},
    {198, ":ERECORD"},
    {199, ":ERSRCS"},
    {200, ":ESCRIPT"},
    {201, ":ESQL"},
    {202, ":ESTMTS"},
    {203, ":ETBLE"},
    {204, ":ETITLE"},
    {205, ":ETRACBAG"},
    {206, ":EVFIELD"},
    {207, ":FLDHELP"},
    {208, ":FUNC"},
    {209, ":GENEDITS"},
    {210, ":GENFILE"},
    {211, ":GENTABLE"},
    {212, ":GROUP"},
    {213, ":GUIAPP"},
    {214, ":INITIAL"},
    {215, ":ITEM"},
    {216, ":LABEL"},
    {217, ":LINKAGE"},
    {218, ":LINKDATA"},
    {219, ":LINKPARM"},
    {220, ":LNKEDIT"},
    {221, ":MAINFUN"},
    {222, ":MAINPRC"},
    {223, ":MAP"},
    {224, ":MAPEDITS"},
    {225, ":MAPG"},
    {226, ":MESSAGES"},
    {227, ":NUMEDITS"},
    {228, ":OPTIONS"},
    {229, ":PARM"},
    {230, ":PCB"},
    {231, ":PRESENT"},
    {232, ":PROCESS"},
    {233, ":PROGRAM"},
    {234, ":PSB"},
    {235, ":QUAL"},
    {236, ":RCDHELP"},
    {237, ":RECORD"},
    {238, ":RETURN"},
    {239, ":ROW"},
    {240, ":RSRCS"},
    {241, ":SCRIPT"},
    {242, ":SENSEG"},
    {243, ":SSA"},
    {244, ":STMTS"},
    {245, ":STORAGE"},
    {246, ":TABREC"},
    {247, ":TARGSYS"},
    {248, ":TBLE"},
    {249, ":TRACBAG"},
    {250, ":UIMSGS"},
    {251, ":VATTR"},
    {252, ":VFIELD"},
    {253, "ADD"},
    {254, "YEB"},
    {255, "YEBTOVA"},
    {256, "ALPHA"},
    {257, "ALTSPEC"},
    {258, "AND"},
    {259, "ANSIGEN"},
    {260, "ANSIMOD"},
    {261, "ANY"},
    {262, "ANYCHA"},
    {263, "ANYCHAR"},
    {264, "ANYDBCS"},
    {265, "ANYHEX"},
    {266, "ANYMIX"},
    {267, "ANYMIXED"},
    {268, "ANYNUMERIC"},
    {269, "ANYUNICODE"},
    {270, "API"},
    {271, "ASKIP"},
    {272, "ASYNC"},
    {273, "BLINK"},
    {274, "BLUE"},
    {275, "BOOLOP"},
    {276, "BOX"},
    {277, "BRIGHT"},
    {278, "BUSINESSOBJECT"},
    {279, "CALLBATCH"},
    {280, "CALLED"},
    {281, "TOVA/DOS"},
    {282, "TOVA/OS"},
    {283, "CLAUSE"},
    {284, "CLIST"},
    {285, "CLOSE"},
    {286, "CMDCODES"},
    {287, "COLNAME"},
    {288, "COLOR"},
    {289, "COMPVAL"},
    {290, "CONSTANT"},
    {291, "CONVERSE"},
    {292, "CREATOR"},
    {293, "CREATREF"},
    {294, "CURRENCY"},
    {295, "CURSOR"},
    {296, "DARK"},
    {297, "DATA"},
    {298, "DATACODE"},
    {299, "DATAELEMENT"},
    {300, "DATEFORM"},
    {301, "DB"},
    {302, "RQ5GEN"},
    {303, "RQ5MOD"},
    {304, "DBCSCONS"},
    {305, "DBCSVAR"},
    {306, "DBDNAME"},
    {307, "DBNAME"},
    {308, "DDSGEN"},
    {309, "DEFFOLD"},
    {310, "DETECT"},
    {311, "DEVICE"},
    {312, "DEVICES"},
    {313, "DISPLAY"},
    {314, "HQUSEG"},
    {315, "VRLM"},
    {316, "EDITFUNC"},
    {317, "EDITMSG"},
    {318, "EDITRTN"},
    {319, "EDITTBLE"},
    {320, "EDITTYPE"},
    {321, "EITHER"},
    {322, "ENTER"},
    {323, "EQ"},
    {324, "EXECUTE"},
    {325, "FILELOC"},
    {326, "FILETYPE"},
    {327, "FILL"},
    {328, "FIRSTMAP"},
    {329, "FORM"},
    {330, "FORUPDATEOF"},
    {331, "FUNCKEY"},
    {332, "GE"},
    {333, "GENGRP1"},
    {334, "GENGRP2"},
    {335, "GLOBAL"},
    {336, "GREEN"},
    {337, "GT"},
    {338, "HELPGRP"},
    {339, "HELPMAP"},
    {340, "HEXEDIT"},
    {341, "HIDDEN"},
    {342, "HILITE"},
    {343, "HOOK"},
    {344, "HOSTTRAN"},
    {345, "HTFERITM"},
    {346, "HTFWKITM"},
    {347, "IKEY"},
    {348, "IMPLICIT"},
    {349, "ZOR/VS"},
    {350, "ZORBMP"},
    {351, "ZORVS"},
    {352, "INDEX"},
    {353, "INDEXED"},
    {354, "INPUT"},
    {355, "INPUTOUTPUT"},
    {356, "INQUIRY"},
    {357, "INSERTCOLNAME"},
    {358, "INTENSE"},
    {359, "INTERFACEUNIT"},
    {360, "INTERNAL"},
    {361, "INTO"},
    {362, "INVALMSG"},
    {363, "JUSTIFY"},
    {364, "KEEP"},
    {365, "LABEL"},
    {366, "LE"},
    {367, "LEA"},
    {368, "LEF"},
    {369, "LINKAGE"},
    {370, "LOCAL"},
    {371, "LT"},
    {372, "MAIN"},
    {373, "MAINBATCH"},
    {374, "MAPGROUP"},
    {375, "MAPGRP1"},
    {376, "MAPGRP2"},
    {377, "MAPITEM"},
    {378, "MAPNAME"},
    {379, "MAPSIZE"},
    {380, "MATCHINVALID"},
    {381, "MATCHVALID"},
    {382, "MDT"},
    {383, "MESSAGE"},
    {384, "MININKEY"},
    {385, "MININMSG"},
    {386, "MIXCONS"},
    {387, "MIXVAR"},
    {388, "MODIFIED"},
    {389, "MONO"},
    {390, "MSGFILE"},
    {391, "MSGTABLE"},
    {392, "KROBATCH"},
    {393, "KROTOVA"},
    {394, "NE"},
    {395, "NEXT"},
    {396, "NEWWIN"},
    {397, "NOHILITE"},
    {398, "NONSHARED"},
    {399, "NORMAL"},
    {400, "NOUTLINE"},
    {401, "NUMERIC"},
    {402, "NUMOCCUR"},
    {403, "OCCURS"},
    {404, "OCCURSFR"},
    {405, "OR"},
    {406, "ORDERBY"},
    {407, "ORG"},
    {408, "KS/700"},
    {409, "QL5"},
    {410, "QL5TOVA"},
    {411, "KS700"},
    {412, "OUTLINE"},
    {413, "OUTPUT"},
    {414, "PARENT"},
    {415, "PARMTYPE"},
    {416, "PARMVERS"},
    {417, "PCBNO"},
    {418, "PFEQUATE"},
    {419, "PINK"},
    {420, "PROGRAM"},
    {421, "PROGRAMLINK"},
    {422, "RAD"},
    {423, "RANGEKEY"},
    {424, "RANGEMATCH"},
    {425, "RANGEMSG"},
    {426, "READONLY"},
    {428, "RED"},
    {429, "RELATIONALTABLE"},
    {430, "RELATIVE"},
    {431, "RELOP"},
    {432, "REPLACE"},
    {433, "REQKEY"},
    {434, "REQMSG"},
    {435, "RESIDENT"},
    {436, "RIG"},
    {437, "RUNATWEB"},
    {438, "RVIDEO"},
    {439, "SAME"},
    {440, "SBMITVAL"},
    {441, "SCAN"},
    {442, "SCANBACK"},
    {443, "SCANPAR"},
    {444, "SCANUPD"},
    {445, "SEGFIELD"},
    {446, "SEGMENT"},
    {447, "SEGNAME"},
    {448, "SEGTRAN"},
    {449, "SELECT"},
    {450, "SELINDEX"},
    {451, "SERIAL"},
    {452, "SET"},
    {453, "SETINQ"},
    {454, "SETUPD"},
    {455, "SINGLE"},
    {456, "SIZE"},
    {457, "SOSIPOS"},
    {458, "SPACER"},
    {459, "SQLBLOCK"},
    {460, "SQLGEN"},
    {461, "SQLID"},
    {462, "SQLITEM"},
    {463, "SQLMOD"},
    {464, "SQLROW"},
    {465, "STORTYPE"},
    {466, "SUBMIT"},
    {467, "SUBMITBYPASS"},
    {468, "SYSGREGRN"},
    {469, "SYSJULIAN"},
    {470, "SYSNAME"},
    {471, "TABLE"},
    {472, "TABLEGEN"},
    {473, "TABLEID"},
    {474, "TABPOS"},
    {475, "TABTYPE"},
    {476, "TBLEKEY"},
    {477, "TBLENAME"},
    {478, "TBLNHVAR"},
    {479, "TP"},
    {480, "TRA"},
    {481, "TRACECAT"},
    {482, "BAW"},
    {483, "TURQUOISE"},
    {484, "TYPEKEY"},
    {485, "TYPEUSE"},
    {486, "UITYPE"},
    {487, "UNPROTECT"},
    {488, "UNSPECIFIED"},
    {489, "UPDFUNC"},
    {490, "UPDPROC"},
    {491, "USCORE"},
    {492, "USERINTERFACE"},
    {493, "VALIDLOC"},
    {494, "VALIDSQL"},
    {495, "VALUEITM"},
    {496, "VALUES"},
    {497, "VALUESTYLE"},
    {498, "VARFOLD"},
    {499, "VARIABLE"},
    {500, "VARLENTH"},
    {501, "VISITNAM"},
    {502, "VISITTYP"},
    {503, "VISITVER"},
    {504, "YULTOVA"},
    {505, "WEBMAIN"},
    {506, "WHERE"},
    {507, "WHITE"},
    {508, "WORKSPACE"},
    {509, "WSPCNAME"},
    {510, "WSPCVERS"},
    {511, "YELLOW"},
};

// One group for each word length from 1 to 15; the longest word, RELATIONALTABLE, has 15
// characters. A longer word would match no group and so be missing from the hash table too,
// without any error. The key has room for 16 bytes, so it sets the upper bound for this number.
constexpr int kGroups = 15;
// Tokens 43 to 61 are the gap that kWords leaves between REFINE (42) and the colon (62). A device
// word is indexed by its token minus 43, so token 53 has index 10 and a length of 5.
constexpr uint16_t kFirstDeviceToken = 43;
constexpr uint16_t kLastDeviceToken = 61;
// The word length of each device-word token 43 to 61. The device table's names
// that are not ordinary words get these numbers by length, in device-code order.
constexpr uint8_t kDeviceLengths[] = {6, 7, 6, 7, 6, 7, 6, 7, 6, 6, 5, 5, 6, 6, 7, 7, 7, 7, 7};
// Ties the list of lengths to the token range: 61 - 43 + 1 = 19 entries. Without it, a changed
// range could read past the end of the list.
static_assert(sizeof(kDeviceLengths) == kLastDeviceToken - kFirstDeviceToken + 1);
// The constructor asks for codes 0 to 23 and after them 251 to 254. A missing row for one of these
// 28 codes ends the program.
constexpr uint32_t kDeviceCodes = 24;
constexpr uint32_t kConvertedFirst = 251, kConvertedLast = 254;
constexpr size_t kLongestDeviceName = 7;

// Does not return, so the constructor can go on after a check without handling the failed case,
// for example use a row once it is known not to be null.
[[noreturn]] void badTable(const char* why) {
  std::fprintf(stderr, "zvqcmn40: the device table does not fit the keyword table: %s\n", why);
  std::abort();
}

// The object points into itself: each group holds the address of its byte vector's data, and each
// pointer holds the address of a group. A copy would still point into the object it was copied
// from, so the one instance is built in place and handed out by reference.
struct Table {
  std::vector<unsigned char> bytes[kGroups];
  EsfKeywordGroup groups[kGroups];
  // The groups' addresses in order of word length, so index 0 stands for one-character words. This
  // array is what EsfKeywordTable gives to callers.
  const EsfKeywordGroup* pointers[kGroups];
  // Every word by its bytes in an open-addressed hash table, for the look-up
  // made for each token.
  struct Slot {
    uint64_t low = 0, high = 0;  // the word's bytes, zero-padded
    uint16_t token = 0;
    uint8_t length = 0;  // 0: an empty slot
  };
  static constexpr size_t kSlots = 2048;  // a power of two, well above the word count
  std::vector<Slot> slots = std::vector<Slot>(kSlots);

  // Up to eight bytes as the low bytes of a word, the rest zero. Loaded straight
  // from the text (a copy through a padded buffer stalls the load that follows).
  static uint64_t upTo8(const unsigned char* p, size_t n) {
    // Reads the first eight bytes and ignores the rest, so a caller with a longer text must split
    // it first, as key does.
    if (n >= 8) {
      uint64_t v;
      std::memcpy(&v, p, 8);
      return v;
    }
    // Handles 4 to 7 bytes and counts on little-endian order. For COMPT (n = 5), a holds COMP and
    // b holds OMPT; b moves up by 8 bits, so O, M and P fall on their own copies and T lands in
    // the fifth byte. No byte beyond the text is read.
    if (n >= 4) {  // two loads that overlap hold the same bytes where they do
      uint32_t a, b;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, p + n - 4, 4);
      return uint64_t{a} | (uint64_t{b} << (8 * (n - 4)));
    }
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t{p[i]} << (8 * i);
    return v;
  }
  // Splits a word of 1 to 16 bytes into two halves: BUSINESSOBJECT gives BUSINESS in low and
  // OBJECT in high, with two zero bytes above it. Bytes after the sixteenth would be dropped and
  // different words could then look equal, so callers must limit the length first.
  static void key(const unsigned char* text, size_t length, uint64_t& low, uint64_t& high) {
    low = upTo8(text, length < 8 ? length : 8);
    high = length > 8 ? upTo8(text + 8, length - 8) : 0;
  }
  // The start slot for a word; both filling and look-up step on from it when it is taken. The
  // length goes into the hash as well, since zero padding alone does not tell a short word from
  // one that ends in NUL bytes.
  static size_t slotOf(uint64_t low, uint64_t high, size_t length) {
    uint64_t h = (low ^ (high * 0x9E3779B97F4A7C15u) ^ length) * 0xFF51AFD7ED558CCDu;
    // The shift keeps the top 11 bits of the product, which gives 0 to 2047 and fits kSlots
    // exactly. A larger kSlots needs a smaller shift too, or the added slots would never be a
    // start slot.
    return static_cast<size_t>(h >> 53) & (kSlots - 1);
  }

  Table() {
    // A device name that is already in kWords keeps its token there and takes none of the device
    // tokens. The comparison is exact, including case.
    auto isWord = [](const char* name) {
      for (const Word& w : kWords)
        if (std::strcmp(w.text, name) == 0) return true;
      return false;
    };
    // The one device named by a number is read as a number, not as a word.
    auto isNumber = [](const char* name) {
      // An empty name is not a number, so it goes on to the length check in take and is reported
      // there.
      if (*name == 0) return false;
      for (; *name != 0; ++name)
        if (*name < '0' || *name > '9') return false;
      return true;
    };
    // Device names sorted by their length, which is used directly as the index; that is why there
    // is one element more than the longest length. Within a length the names stay in the order in
    // which take received them.
    std::vector<std::string> byLength[kLongestDeviceName + 1];
    auto take = [&](uint32_t code) {
      const CmnDeviceRow* row = CmnDeviceQueryRow(code);
      if (row == nullptr) badTable("a device code has no row");
      if (isWord(row->name) || isNumber(row->name)) return;
      size_t n = std::strlen(row->name);
      // Must come before the next line, which uses n as an index into byLength.
      if (n == 0 || n > kLongestDeviceName) badTable("a device name is empty or too long");
      byLength[n].push_back(row->name);
    };
    // The order of these two loops decides token numbers: among names of equal length, those of
    // codes 0 to 23 get the lower tokens and those of 251 to 254 follow.
    for (uint32_t code = 0; code < kDeviceCodes; ++code) take(code);
    for (uint32_t code = kConvertedFirst; code <= kConvertedLast; ++code) take(code);

    std::string deviceNames[kLastDeviceToken - kFirstDeviceToken + 1];
    size_t used[kLongestDeviceName + 1] = {};
    // Each token takes the next unused name of its own length. Token 43 wants 6 characters and
    // gets the first such name, 44 wants 7 and gets the first of those, and 45 wants 6 again and
    // gets the second six-character name.
    for (uint16_t t = kFirstDeviceToken; t <= kLastDeviceToken; ++t) {
      uint8_t n = kDeviceLengths[t - kFirstDeviceToken];
      if (used[n] >= byLength[n].size()) badTable("too few device names of a length");
      deviceNames[t - kFirstDeviceToken] = byLength[n][used[n]++];
    }
    // The loop above stops on too few names, this one on too many, so together they demand an
    // exact match for every length. A three-character name, for instance, has no device token at
    // all and ends the program here.
    for (size_t n = 0; n <= kLongestDeviceName; ++n)
      if (used[n] != byLength[n].size()) badTable("more device names than device words");

    std::vector<Word> all(std::begin(kWords), std::end(kWords));
    // The null text marks a device word; its name is fetched from deviceNames by token when the
    // groups are written.
    for (uint16_t t = kFirstDeviceToken; t <= kLastDeviceToken; ++t) all.push_back(Word{t, nullptr});
    // Moves the device words from the end of the list to their place between 42 and 62, so that
    // each group comes out in token order.
    std::sort(all.begin(), all.end(), [](const Word& a, const Word& b) { return a.token < b.token; });
    for (int g = 0; g < kGroups; ++g) {
      const size_t length = static_cast<size_t>(g) + 1;
      // Rounds the length up to an even number, so that every entry has an even size: length 3
      // gives width 4, length 4 stays 4.
      const size_t width = (length + 1) & ~size_t{1};
      int16_t count = 0;
      for (const Word& w : all) {
        const char* text = w.text != nullptr ? w.text : deviceNames[w.token - kFirstDeviceToken].c_str();
        if (std::strlen(text) != length) continue;
        // An entry is the token, low byte first, followed by the word padded with zero to the
        // group's width. HEX (token 25) becomes 19 00 in hexadecimal, then H, E, X and 00, six
        // bytes in all.
        bytes[g].push_back(static_cast<unsigned char>(w.token & 0xFF));
        bytes[g].push_back(static_cast<unsigned char>(w.token >> 8));
        for (size_t i = 0; i < width; ++i) bytes[g].push_back(i < length ? static_cast<unsigned char>(text[i]) : 0);
        ++count;
      }
      // The address of the bytes is taken only after the group's last push_back, because a growing
      // vector may move its data. Nothing may be added to bytes[g] from here on.
      groups[g] = EsfKeywordGroup{count, static_cast<int16_t>(width), bytes[g].data()};
      pointers[g] = &groups[g];
      // The group's entries in the byte order of their words (the group itself is
      // in token order).
      std::vector<const unsigned char*> byWord;
      for (int16_t i = 0; i < count; ++i) byWord.push_back(bytes[g].data() + (2 + width) * static_cast<size_t>(i));
      // Skips the two token bytes and compares the words alone. All words of a group have the same
      // length, so the padding need not take part.
      std::sort(byWord.begin(), byWord.end(), [length](const unsigned char* a, const unsigned char* b) {
        return std::memcmp(a + 2, b + 2, length) < 0;
      });
      // Entered in that order: of two equal words the first one is found.
      for (const unsigned char* e : byWord) {
        uint64_t low = 0, high = 0;
        key(e + 2, length, low, high);
        size_t at = slotOf(low, high, length);
        // Steps to the next slot, wrapping from 2047 to 0, until it meets an empty slot or the
        // same word.
        while (slots[at].length != 0 && !(slots[at].length == length && slots[at].low == low && slots[at].high == high))
          at = (at + 1) & (kSlots - 1);
        // A word that is already entered keeps its slot and token; a later equal one is not added.
        if (slots[at].length == 0) slots[at] = Slot{low, high, bytes::rd16(e), static_cast<uint8_t>(length)};
      }
    }
  }
};

const Table& table() {
  // Built on the first call and only once, even when several threads make that call together. The
  // device table must therefore be able to answer by the time of the first look-up.
  static const Table t;
  return t;
}

}  // namespace

// Gives kGroups pointers with no end mark; the group for words of n characters is at index n - 1.
// The table keeps ownership, and the pointers stay valid while the program runs.
const EsfKeywordGroup* const* EsfKeywordTable() { return table().pointers; }

// Finds the token of a word given by address and length, with no need for a closing NUL. The match
// is exact: case counts and blanks are not trimmed. When the answer is false, *number is left as
// it was.
bool EsfKeywordLookup(const char* text, uint16_t length, uint16_t* number) {
  // Lengths over 15 are turned away before key is called, which keeps the text within the 16 bytes
  // a key can hold.
  if (text == nullptr || length == 0 || length > kGroups) return false;
  const Table& t = table();
  uint64_t low = 0, high = 0;
  Table::key(reinterpret_cast<const unsigned char*>(text), length, low, high);
  // The loop has no other limit than an empty slot. It ends because roughly 500 words fill only
  // about a quarter of the 2048 slots; a full table would make it run forever on an unknown word.
  for (size_t at = Table::slotOf(low, high, length);; at = (at + 1) & (Table::kSlots - 1)) {
    const Table::Slot& s = t.slots[at];
    // An empty slot proves the word absent: filling took the first free slot on the same path, and
    // no entry is ever removed.
    if (s.length == 0) return false;
    if (s.length == length && s.low == low && s.high == high) {
      *number = s.token;
      return true;
    }
  }
}

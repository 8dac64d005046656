// The ADL syntax tree: native node records built by the parser's actions, checked
// by the semantic steps and stored field by field by the space writer. A node
// carries the reference fields of its class in stored order (as node addresses),
// its stored value, and what lives only in memory (space slot, location, flags).
#pragma once

#include <cstdint>

#include "adl_internal.h"

namespace adl {

constexpr int kMaxFields = 7;

struct Node {
  uint16_t length = 0;   // stored length (set by the writer for literal text nodes)
  uint16_t cls = 0;
  uint32_t slot = 0;     // reference in the space being written, 0 until placed
  Node* f[kMaxFields] = {};
  int32_t value = 0;     // ADLLITINT, ADLFLDSIZ value, CODPNT value
  int32_t maxlen = 0;    // ADLFLDSIZ with -1 / -2
  uint8_t byteValue = 0; // ADLLITBOOL
  uint8_t flag = 0;      // defaulted (attributes), used (subtypes), reported (ADLLENF)
  bool hasLoc = false;
  const char* text = nullptr;  // ADLID name, literal text (NUL-terminated)
  Node* nextName = nullptr;    // label list chain of an ADLID
  Node* tail = nullptr;        // on a chain's first node: its last node, so appends stay linear
  FmtSrcLoc loc = {nullptr, 0, 0};
};

// Field positions.
enum : int { kNext = 0, kName = 1, kAttrs = 2, kValue = 1 /* attributes */ };
enum : int { kDclDefaults = 3, kDclConstants = 4, kDclSubtypes = 5, kDclOf = 6 };
enum : int { kPlnParams = 3, kPlnStmts = 4, kAsgTarget = 3, kAsgSource = 4 };
enum : int { kWhenCond = 3, kWhenThen = 4, kSubOf = 3, kCnsValue = 3, kFldWhen = 3, kFldSiz = 4 };
enum : int { kStructOf = 5, kArrDims = 6, kCaseWhens = 5, kCaseOther = 6, kEnumVals = 5 };
enum : int { kEnvValue = 3, kOthDecl = 3, kSkipSiz = 3, kSkipNum = 4, kCallProg = 3, kCallArgs = 4 };
enum : int { kDefType = 3, kOp1 = 0, kOp2 = 1, kQlfIdent = 1, kArgValue = 1 };

// Class code points.
enum : uint16_t {
  cCODPNT = 0x000C, cDECLARE = 0x3002, cPLAN = 0x3003, cINPUT = 0x3004, cASSIGN = 0x3006,
  cWHEN = 0x3007, cDIMENSION = 0x3009, cSUBTYPE = 0x300A, cCNS = 0x300B, cASIS = 0x300D,
  cBIT = 0x300E, cBITPRE = 0x300F, cBOOLEAN = 0x3010, cCHAR = 0x3011, cCHARPRE = 0x3012,
  cCHARSFX = 0x3013, cBINARY = 0x3014, cINSTANCE = 0x3015, cFLOAT = 0x3016, cPACKED = 0x3017,
  cZONED = 0x3018, cARRAY = 0x3019, cCASE = 0x301A, cSEQUENCE = 0x301B, cEQ = 0x301D,
  cENUMVAL = 0x3026, cENUMERATION = 0x3029, cLENGTH = 0x302B, cCCSID = 0x3034, cAND = 0x3036,
  cSKIP = 0x3038, cMAXLEN = 0x303B, cID = 0x303C, cMAXALC = 0x303E, cFLDSIZ = 0x303F,
  cOR = 0x304D, cQLFID = 0x304E, cDEFAULT = 0x304F, cNOT = 0x3050, cOTHERWISE = 0x3053,
  cSKIPSTMT = 0x3054, cLITINT = 0x3056, cLENF = 0x3057, cREJECT = 0x3058, cCALL = 0x3059,
  cLITBIT = 0x305A, cLITHEX = 0x305B, cLITCHAR = 0x305C, cLITEH = 0x305D, cLITBOOL = 0x305E,
  cOUTPUT = 0x3068, cARGUMENT = 0x306A
};

bool isSimpleType(uint16_t cls);   // 0x300D-0x3014, 0x3016-0x3018
bool isAttribute(uint16_t cls);    // attribute node classes
bool isLiteralText(uint16_t cls);  // ADLLITBIT/HEX/CHAR/EH
int typeCounterIndex(uint16_t cls);  // index into `count`, -1 when not counted

// Token values beside nodes.
struct StringRec {
  FmtSrcLoc loc;
  const char* text;
  uint32_t length;
};
struct ArrayAttr {
  Node* attrs;
  Node* dims;
};

// Aligned blocks from the compiler arena (null when it is exhausted).
void* allocAligned(uint32_t size, uint32_t align);
// Compiler-memory copies of texts.
char* copyText(const char* text, uint32_t n);

// Builders (never null except where said).
Node* mkNode(uint16_t cls, uint16_t length, const FmtSrcLoc* loc);
FmtSrcLoc* mkSRCLOC(const FmtSrcLoc* loc);
StringRec* mkSTRING(const char* text, uint32_t n, const FmtSrcLoc* loc);  // null when exhausted
Node* mkADLID(const char* text, uint32_t n, const FmtSrcLoc* loc);
Node* mkPositId(const char* digits, uint32_t n, const FmtSrcLoc* loc);  // null when too long
Node* mkADLLITINT(int32_t value, const FmtSrcLoc* loc);
Node* mkADLLITBOOL(bool value, const FmtSrcLoc* loc);
Node* mkADLLITSTR(uint16_t cls, StringRec* s);
Node* mkATTNOD(Node* value, uint16_t cls, const FmtSrcLoc* loc);
Node* mkADLCNS(Node* name, Node* attrs, Node* value);
Node* mkCOLLECTION(uint16_t cls, Node* op1, Node* op2, const FmtSrcLoc* loc);
Node* mkCODPNT(uint16_t value);
Node* mkADLFLDSIZ(int32_t size, int32_t maximum);
Node* mkADLTYPE(uint16_t cls, Node* attrs, const FmtSrcLoc* loc);
Node* mkADLQLFID(Node* chain, Node* identifier);
Node* concatLitStr(Node* literal, StringRec* s);
Node* processADLLITBIT(Node* literal);
Node* processADLLITHEX(Node* literal);
Node* processADLLITEH(Node* literal);

// Names.
bool sameName(const Node* a, const Node* b);   // two ADLIDs with equal names
const FmtSrcLoc* locOf(const Node* n);          // the node's own location or its name's

// Global parse state of one compile (reset by initParse).
struct ParseState {
  Node* currDeclare = nullptr;
  Node* currPlan = nullptr;
  Node* dclSystemCcsid = nullptr;
  Node* plnSystemCcsid = nullptr;
};
ParseState& parseState();

// Statement-level builders and checks used by the parser actions.
Node* addChain(Node* chain, Node* item);   // append by next, no checks
// Name look-ups in a declaration: indexed for the declaration being parsed,
// a walk of its chains for any other.
Node* declConstant(Node* declare, const Node* name);
Node* declSubtype(Node* declare, const Node* name);
bool declDataName(Node* declare, const Node* name);  // a name used in its data declaration
void forgetDeclIndex();  // before a declaration's chains change outside the builders
void addADLDECLARE(Node* declare, Node* attrs);
void addADLPLAN(Node* plan);
void afterDeclare(Node* declare);
void afterPlan(Node* plan);
void checkATTNODChain(Node* node);
Node* addPLANPARAM(Node* chain, Node* param);
void checkRules(Node* node);
// The attribute of a class that applies to a field: its own, its subtypes', then
// the declaration's DEFAULT for its type (null when none; `level` counts the steps).
Node* searchAttrValue(Node* node, uint16_t cls, int32_t* level);

// The space writer.
uint16_t createSpace(int32_t dclLength, void* dclBuffer, int32_t plnLength, void* plnBuffer);
uint32_t copyNode(Node* node);
const uint8_t* convertADLLITBIT(const Node* literal, uint32_t* count);
const uint8_t* convertADLLITX(const Node* literal, uint32_t* count);
void buildAsm();
void printADLNODE(Node* node, Node* from);

// The grammar driver and the scanner.
int runParser();
// Observers of the driver for cross-checks against another parser of the same
// grammar: a token source in place of the scanner, the production of every
// reduction, every syntax error; with skipActions the tree is not built.
struct ParserHooks {
  int (*next)(void** value) = nullptr;
  void (*reduced)(int production) = nullptr;
  void (*syntaxError)() = nullptr;
  bool skipActions = false;
};
ParserHooks& parserHooks();
int scanToken(void** value);   // token number, 0 at the end
const char* currentTokenText();
void resetScanner(FILE* source, const char* name);
void closeScanner();

}  // namespace adl

extern "C" {
extern adl::Node* currADLDECLARE;
extern adl::Node* currADLPLAN;
extern uint32_t count[15];
extern int32_t lEnumVal;
extern int32_t lAutoSkip;
extern int32_t lLstOpt;
extern adl::Node* firstADLDECLARE;
extern adl::Node* firstADLPLAN;
}

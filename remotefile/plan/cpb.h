// The conversion plan builder's own entries: the pools a plan is collected in
// (constant data, operations, conversion pairs, library functions), the plan
// variables and the work space, the CRC that seals a space, and the emission of
// operations and the placing of finished plans into the caller's space buffer.
//
// Every entry returns a small result code (0 = success) and never throws. The
// pools are process-wide and serve one plan build at a time on the caller's
// thread. Offsets and sizes are u32; field offsets and sizes inside the builder
// are counted in bits, plan variables, constants and sections in bytes.
#pragma once

#include <cstdint>

#include "qhvddc.h"

extern "C" {

// ---- Exported words of the build ----
// Vds offset of the plan's exception area (set at each plan build start).
extern uint32_t Cpb_Exception_Pointer;
// Cd offset of the binary attribute list the current relation shares.
extern uint32_t ulBinAttrLst_Offset;
// The plan flag word stored in the next plan header (1 after a target SEQUENCE
// member without a counterpart was skipped).
extern uint32_t ulPlanFlagList;

// The plan variables and the work space. Objects of the lists: plan variable
// {u32 offset, u32 size in bytes}; work-space place {top-level AidsEntry*,
// u32 bit offset, u32 size in bits}.
struct CpbVdsState {
  linsrch_list* usedList;
  linsrch_list* freeList;
  uint32_t vdsSize;      // bytes
  uint32_t vdsOpen;
  uint32_t wrkOpen;
  uint32_t wrkSizeBits;  // bits
  linsrch_list* wrkList;
};
extern CpbVdsState CpbVds;

// One declared field as the builder sees it (sizes and offsets in bits). Nodes
// are addresses inside the linked copies of the declare spaces.
struct AidsEntry {
  char* pszName;
  uint16_t usPos;
  char* pszPpName;
  int32_t lBitOffset;
  int32_t lBitLength;
  int32_t lMaxBitLength;
  int32_t lMinBitLength;
  uint16_t usDclNo;
  char* pszDclName;
  const uint8_t* pDcl;
  const uint8_t* pFld;
  const uint8_t* pAttr;
  const uint8_t* pDims;
  int32_t lSelVar;
  linsrch_list* pMinor;
  linsrch_list* pDimList;
  void* pLowBound;
  AidsEntry* pParent;
};

// One INPUT or OUTPUT parameter of the plan being built. Length and CCSID come
// from the parameter's attributes: source 0 none, 1 a number, 2 an identifier
// (whose work variable the parameter check fills in as an operand).
struct PlanPiece {
  uint8_t direction;  // 0 INPUT, 1 OUTPUT
  char* name;
  uint32_t paramNo;   // ordinal within its direction
  uint32_t startBit;  // lBitOffset of its AidsEntry
  // Length group.
  uint8_t lenSource;
  uint32_t lenNumber;
  char* lenId;
  uint32_t lenVarOffset;
  uint8_t lenVarFlags;
  uint8_t lenVarParam;
  const uint8_t* lenAttr;
  // CCSID group.
  uint8_t ccsidSource;
  uint32_t ccsidNumber;
  char* ccsidId;
  uint32_t ccsidVarOffset;
  uint8_t ccsidVarFlags;
  uint8_t ccsidVarParam;
  const uint8_t* ccsidAttr;
  AidsEntry* entry;
};

// The builder's record of one operand being emitted. flags: bit 0 indirect,
// bits 1-3 bit offset, bits 4-6 base class. A literal (base class 1) that is not
// placed is stored in Cd first; a placed one's offset is its Cd offset.
struct CpbOperandDescriptor {
  uint32_t offset;
  const void* literal;
  uint32_t literalLength;
  uint32_t placed;
  uint8_t param;
  uint8_t flags;
};
enum { CPB_MAX_OPERANDS = 7 };

// ---- CRC-32 (reflected 0xEDB88320, initial and final complement) ----
uint32_t CalcCrc32(const void* data, uint32_t length);

// ---- Conversion-information list: 16-byte entries {source CCSID, source
// string type, target CCSID, target string type} ----
uint8_t CpbOpenCip(void);
uint8_t CpbPutCip(const void* entry16);
uint8_t CpbGetSizeCiObj(uint32_t* size);
uint8_t CpbGetCiObj(void* destination);
uint8_t CpbCloseCip(void);

// ---- Constant pool and constant data ----
uint8_t CpbOpenCoc(void);
uint8_t CpbPutCd(const void* value, uint32_t length, uint32_t* offset);
uint8_t CpbGetCdValue(uint32_t offset, uint32_t* value);
uint8_t CpbGetSizeCd(uint32_t* size);
uint8_t CpbGetCd(void* destination);
uint8_t CpbCloseCoc(void);

// ---- Operation segment (operations in their stored form) ----
uint8_t CpbOpenCs(void);
uint8_t CpbPutCsObj(const void* op, uint32_t* offset, uint32_t* end);
uint8_t CpbChangeCsObj(const void* op, uint32_t offset);
uint8_t CpbGetCsCpsObjSize(const void* op, uint32_t* size);
uint8_t CpbGetSizeCs(uint32_t* size);
uint8_t CpbGetCs(void* destination);
uint8_t CpbCloseCs(void);

// ---- Plan variables and work space ----
uint8_t CpbOpenVds(void);
uint8_t CpbAllocVdObj(uint32_t size, uint32_t* offset);
uint8_t CpbFreeVdObj(uint32_t offset);
uint8_t CpbGetSizeVds(uint32_t* size);
uint8_t CpbCloseVds(void);
uint8_t CpbOpenWrkSpc(void);
uint8_t CpbPutVarWrkSpc(const AidsEntry* entry, uint32_t* bitOffset);
uint8_t CpbGetSizeWrkSpc(uint32_t* size);
uint8_t CpbCloseWrkSpc(void);

// ---- Library-function list; names are u16-prefixed (the prefix counts its
// own two bytes) ----
uint8_t CpbOpenLibFct(void);
uint8_t CpbPutLibFct(const void* module, const void* entry);
uint8_t CpbGetSizeLibFct(uint32_t* length);
uint8_t CpbNormLibFct(uint32_t base);
uint8_t CpbGetLibFct(void* destination);
uint8_t CpbCloseLibFct(void);

// ---- Working copies of the caller's spaces (freed by CpbSpcFreeSpaces) ----
uint8_t CpbSpcAllocSpaces(void* const* dcl, uint32_t nDcl, void* const* dflt, uint32_t nDflt,
                          void* const* user, uint32_t nUser, uint8_t*** dclCopies,
                          uint8_t*** dfltCopies, uint8_t*** userCopies);
uint8_t CpbSpcDenormSpaces(void* const* dcl, uint32_t nDcl, void* const* dflt, uint32_t nDflt,
                           void* const* user, uint32_t nUser, uint8_t*** dclCopies,
                           uint8_t*** dfltCopies, uint8_t*** userCopies);
void CpbSpcFreeSpaces(uint8_t** dclCopies, uint32_t nDcl, uint8_t** dfltCopies, uint32_t nDflt,
                      uint8_t** userCopies, uint32_t nUser);

// ---- AIDS tables: every declared field of the linked declare copies ----
uint16_t CpbAidsBuild(uint32_t* failingIndex, linsrch_list** table, uint8_t* const* dclCopies,
                      uint32_t count);
uint16_t CpbAidsFree(linsrch_list* table);
int CpbAidsEntryCmpFunc(const void* a, const void* b);
int CpbMinorEntryCmpFunc(const void* a, const void* b);
void CpbAidsEvalSubtypeAttributes(const uint8_t* instance, AidsEntry* entry);
uint16_t CpbAidsRecurse(int32_t startOffset, uint16_t firstPosition, uint16_t dclNo,
                        const char* dclName, const uint8_t* field, const uint8_t* dcl,
                        linsrch_list* table, int32_t bitLength, int32_t* minBitLength);
// Smallest size in bits a declared field can have.
uint16_t CpbCalcIdMinlen(const uint8_t* field, const uint8_t* dcl, int32_t* minimum);

// ---- Plan piece list ----
uint8_t CpbOpenPp(void);
uint8_t CpbPutPp(const PlanPiece* piece);
uint8_t CpbGetFirstPp(PlanPiece** piece);
uint8_t CpbGetNextPp(PlanPiece** piece);
uint8_t CpbGetNamedPp(const char* name, PlanPiece** piece);
uint8_t CpbUpdatePp(const PlanPiece* piece);
uint8_t CpbCountPp(uint32_t counts[2]);
uint8_t CpbClosePp(void);

// ---- Identifiers ----
uint16_t CpbExtractId(const uint8_t* nameNode, char** text);
uint16_t CpbFindConstId(uint8_t* const* dclCopies, uint32_t count, const uint8_t* id,
                        const uint8_t** dcl, const uint8_t** constant);
uint16_t CpbAidsFindId(linsrch_list* table, const char* text, const AidsEntry* scope,
                       AidsEntry** entry, uint16_t* arrayDepth);
uint16_t CpbExtractFromPlanStatement(const uint8_t* plan, uint32_t* inputCount,
                                     uint32_t* outputCount, const uint8_t** statements);
uint16_t CpbAidsInsertPpInfo(uint8_t* const* dclCopies, uint32_t count, linsrch_list* table);
void CpbAidsReset(linsrch_list* table);
// A field to address: subscripted, through the element address value at Vds
// offset `element`.
struct CpbIdReference {
  const AidsEntry* entry;
  uint32_t element;
  uint32_t subscripted;
};
uint16_t CpbFormatIdentifier(const CpbIdReference* reference, const void* unused,
                             uint32_t* addressObject);
uint16_t CpbGetAndFormatId(const uint8_t* nameNode, uint32_t side, const AidsEntry* scope,
                           linsrch_list* table, AidsEntry** entry, uint32_t* addressObject);
uint16_t CpbGetFldAdr(const AidsEntry* entry, CpbOperandDescriptor* descriptor);

// ---- Attribute readers (attribute classes are ADL code points) ----
uint16_t CpbSearchAttr(const AidsEntry* entry, uint16_t attrClass, const uint8_t** attr);
uint16_t CpbGetAttrValue(uint16_t attrClass, const uint8_t* chain, const uint8_t** literal);
uint16_t CpbGetAidsAttrValue(const AidsEntry* entry, uint16_t attrClass, const uint8_t** value);
uint16_t CpbGetHexAttrValue(uint16_t attrClass, const uint8_t* chain, uint32_t* value);
uint16_t CpbCheckEqualAttr(const AidsEntry* a, const AidsEntry* b, uint16_t attrClass,
                           uint32_t* equal);
// The value of a LENGTH-like attribute: a build-time integer, or the field it
// names (run-time flag 1). The address override is left to its builder.
uint16_t CpbGetVarAttr(const AidsEntry* entry, uint32_t arrayKey, const uint8_t* attr,
                       uint32_t emit, linsrch_list* table, AidsEntry** referenced,
                       void* addressOverride, uint32_t* runTime, uint32_t* value,
                       CpbOperandDescriptor* descriptor, uint32_t* codePosition);

// ---- CCSID resolution ----
// runTime 1: the CCSID is computed by the plan into the variable `operand`
// names; else `ccsid` (0 = none) holds it.
struct CpbCcsidResult {
  uint32_t runTime;
  int32_t ccsid;
  CpbOperandDescriptor operand;
};
uint16_t CpbBuildCCSIDAttr(const PlanPiece* piece, const CpbOperandDescriptor* own,
                           uint32_t ownRunTime, int32_t dclDefault, uint32_t target,
                           uint32_t* codePosition);
uint16_t CpbBuildCCSIDHierarchy(const AidsEntry* entry, uint32_t side, linsrch_list* table,
                                CpbCcsidResult* result, uint32_t* codePosition);

// ---- Exception information and relation dispatch ----
// The source of an assignment: kind 0 a field, 1 a constant, 2 the length of a
// field, 3 the length of a constant; node an AidsEntry (0, 2) or a constant or
// literal node (1, 3).
struct SourceDescriptor {
  uint8_t kind;
  const void* node;
};
uint16_t CpbProvideExceptionInfo(uint16_t statementClass, uint32_t statement, const char* source,
                                 const char* target, uint32_t constantSource);
void CpbFillAdlCommArea(uint32_t exceptionId, const AidsEntry* target,
                        const SourceDescriptor* source, void* area);
// Which builder a relation goes to.
enum {
  CPB_REL_NONE = 0, CPB_REL_REFUSED, CPB_REL_REJECT, CPB_REL_NO_RELATIONS, CPB_REL_FIELD,
  CPB_REL_ASIS, CPB_REL_ENUMERATION, CPB_REL_ARRAY, CPB_REL_CASE, CPB_REL_SEQUENCE
};
uint8_t CpbSelectRelation(const AidsEntry* target, const SourceDescriptor* source);
// The relation builders the dispatch calls (target, source, target and source
// element address variables, array-context flag, AIDS, ADL communication area,
// code position). Unbound builders make their relations answer 4.
typedef uint16_t (*CpbRelationBuilder)(const AidsEntry*, const SourceDescriptor*, uint32_t,
                                       uint32_t, uint32_t, linsrch_list*, void*, uint32_t*);
struct CpbRelationBuilders {
  CpbRelationBuilder field, asis, enumeration, array, caseRelation, sequence;
};
// Binds the builders (null unbinds all); returns the previous table.
const CpbRelationBuilders* CpbSetRelationBuilders(const CpbRelationBuilders* table);
// The CASE condition builders the condition dispatch calls (selector word,
// condition node, AidsEntry of the alternative, AIDS, result variable, code
// position). Unbound builders make their nodes answer 1.
typedef uint16_t (*CpbConditionBuilder)(uint32_t, const uint8_t*, const AidsEntry*, linsrch_list*,
                                        uint32_t*, uint32_t*);
struct CpbConditionBuilders {
  CpbConditionBuilder oneOperand, compare, andOr, notOperand;
};
const CpbConditionBuilders* CpbSetConditionBuilders(const CpbConditionBuilders* table);
uint16_t CpbSwitchConditionNode(uint32_t selector, const uint8_t* node, const AidsEntry* alternative,
                                linsrch_list* table, uint32_t* resultVariable,
                                uint32_t* codePosition);
uint16_t CpbSwitchRelation(const AidsEntry* target, const SourceDescriptor* source,
                           uint32_t targetAddress, uint32_t sourceAddress, uint32_t arrayContext,
                           linsrch_list* table, void* area, uint32_t* codePosition);

// ---- Structure relations ----
// The plan builder's flag list argument (1: a target SEQUENCE member without a
// counterpart is skipped rather than refused).
extern uint32_t ulInputFlags;
int CpbOffsetsCmpFunc(const void* a, const void* b);
uint16_t CpbBuildCaseRelation(const AidsEntry* target, const SourceDescriptor* source,
                              uint32_t targetAddress, uint32_t sourceAddress,
                              uint32_t arrayContext, linsrch_list* table, void* area,
                              uint32_t* codePosition);
int CpbCaseIterateFunc(void* alternative, void* context);
uint16_t CpbCaseBuildEpn(const AidsEntry* source, uint32_t sourceAddress, uint32_t arrayContext,
                         uint32_t exceptionVariable, uint32_t* epnOffset, uint32_t* codePosition);
uint16_t CpbBuildTargetCondition(const AidsEntry* alternative, const AidsEntry* target,
                                 uint32_t targetAddress, uint32_t sourceAddress,
                                 uint32_t arrayContext, uint32_t targetPosVar,
                                 uint32_t sourcePosVar, linsrch_list* table, linsrch_list* jumps,
                                 linsrch_list* tests, uint32_t otherwise, void* area,
                                 uint32_t* codePosition);
int CpbIterateTargetWhenFnc(void* alternative, void* name);
int CpbIterateTargetOtherFnc(void* alternative, void* unused);
int CpbIterateConWhenFnc(void* alternative, void* accumulator);
int CpbIterateConOtherFnc(void* alternative, void* accumulator);
uint16_t CpbBuildSequenceRelation(const AidsEntry* target, const SourceDescriptor* source,
                                  uint32_t targetAddress, uint32_t sourceAddress,
                                  uint32_t arrayContext, linsrch_list* table, void* area,
                                  uint32_t* codePosition);
int CpbSequenceIterateFunc(void* member, void* context);
int CpbSequenceSearchFunc(void* member, void* key);
// Every relation builder a plan build binds (the field relations plus CASE
// and SEQUENCE).
const CpbRelationBuilders* CpbPlanRelationBuilders(void);
// ---- Statements and CALL ----
// The statements of one plan from `first`: 0, or the statement result the
// entry turns into its message; `statementNumber` receives the number of the
// statement being processed.
uint16_t CpbProcessStatements(uint8_t* const* dclCopies, uint32_t count, linsrch_list* table,
                              const uint8_t* first, void* area, uint32_t* statementNumber);
uint8_t CpbBuildCallStructure(const uint8_t* call, uint8_t* const* dclCopies, uint32_t count,
                              linsrch_list* table);
// Plan operands are the stored 8-byte form {u32 offset, flag byte, parameter}.
uint8_t CpbBuildParamObj(const uint8_t* first, uint32_t count, uint8_t* const* dclCopies,
                         uint32_t dclCount, linsrch_list* table, uint8_t* list);
uint8_t CpbBuildOpLitArg(const uint8_t* node, uint8_t* operand);
uint8_t CpbBuildOpPpArg(const uint8_t* node, linsrch_list* table, uint8_t* operand);
uint8_t CpbBuildOpIdArg(const uint8_t* node, uint8_t* const* dclCopies, uint32_t count,
                        linsrch_list* table, uint8_t* operand);
uint8_t CpbBuildOpLenfArg(const uint8_t* node, uint8_t* const* dclCopies, uint32_t count,
                          linsrch_list* table, uint8_t* operand);
// ---- The build entry's phases ----
uint16_t CpbInitializePlanBuild(void);
uint16_t CpbTerminatePlanBuild(void);
// `cursor` is the entry's selection state (opaque, zero before the first call).
uint16_t CpbParseADLPlan(uint8_t* const* dflt, uint32_t nDflt, uint8_t* const* user, uint32_t nUser,
                         void* cursor, const uint8_t** name, uint16_t* nameLength,
                         uint32_t* inputs, uint32_t* outputs, const uint8_t** statements,
                         uint32_t* end);
uint16_t CpbCheckPp(linsrch_list* table, uint8_t* const* dclCopies, uint32_t count, void* area);
uint16_t CpbCheckParameters(uint32_t bufferLength, const void* buffer, void* const* dcl,
                            uint32_t nDcl, void* const* dflt, void* const* user, uint32_t nUser,
                            uint32_t nDflt);
// ---- Length prefixes and derived addresses. An address override is
// {u32 flag, u32 Vds offset}: flag 1, the field is reached through the address
// value at that offset; flag 0, it is addressed directly. ----
uint16_t CpbBuildPrefix2LongCnv(const AidsEntry* entry, const uint32_t* addressOverride,
                                uint32_t resultGiven, CpbOperandDescriptor* result,
                                uint32_t* codePosition);
uint16_t CpbBuildLong2PrefixCnv(const AidsEntry* entry, const uint32_t* addressOverride,
                                const CpbOperandDescriptor* source, uint32_t* codePosition);
uint16_t CpbBuildPreFldAdr(const AidsEntry* entry, CpbOperandDescriptor* address,
                           uint32_t* codePosition);
uint16_t CpbBuildClsOvrrd(const AidsEntry* entry, uint32_t structure, uint32_t arrayContext,
                          uint32_t* addressOverride, uint32_t* codePosition);

// ---- Field lengths. Unit selector: 1 bits, 2 bytes, 4 units of UNITLEN,
// 8 (maximum only) without the length prefix. ----
uint16_t CpbGetLenAttr(const AidsEntry* entry, uint16_t selector, uint32_t arrayKey,
                       uint32_t emit, linsrch_list* table, AidsEntry** referenced,
                       void* addressOverride, uint32_t* runTime, uint32_t* sizedByPiece,
                       uint32_t* value, CpbOperandDescriptor* operand, uint32_t* codePosition);
uint16_t CpbGetMaxlenAttr(const AidsEntry* entry, uint16_t selector, uint32_t* runTime,
                          uint32_t* value, CpbOperandDescriptor* operand, uint32_t* codePosition);
uint16_t CpbCheckLen(const AidsEntry* entry, const CpbOperandDescriptor* length, uint16_t unit,
                     const uint32_t* addressOverride, const AidsEntry* report, uint32_t* largest,
                     uint32_t* codePosition);

// ---- Field attribute lists: the records the converters read. side 1 source,
// 0 target. The conversion information record is 16 bytes {source CCSID,
// source string type, target CCSID, target string type}; a list fills its
// side's half. ----
// A length value the conversion produced that another field must receive:
// the receiving field, its address override {flag, Vds offset}, and the
// 32-bit value inside the list's copy.
struct TargetLengthItem {
  const AidsEntry* receiver;
  uint32_t addressOverride[2];
  CpbOperandDescriptor value;
};
// The items are allocated with malloc and freed by the caller (free).
uint16_t CpbBuildAttributeList(const AidsEntry* entry, const uint32_t* addressOverride,
                               uint32_t asisBitOffset, uint8_t* conversionInfo, uint32_t side,
                               linsrch_list* table, CpbOperandDescriptor* list,
                               uint16_t* itemCount, TargetLengthItem** items,
                               uint32_t* codePosition);

// ---- Field conversion and copy builders. A field is its entry plus an
// address override {flag, Vds offset} (null: addressed directly). ----
uint16_t CpbBuildAidsCnv(const uint32_t* sourceOverride, const uint32_t* targetOverride,
                         const AidsEntry* source, const AidsEntry* target, linsrch_list* table,
                         CpbOperandDescriptor* targetOperand, uint32_t* codePosition);
uint16_t CpbBuildAidsCpy(const uint32_t* sourceOverride, const uint32_t* targetOverride,
                         const AidsEntry* source, const AidsEntry* target, linsrch_list* table,
                         CpbOperandDescriptor* targetOperand, uint32_t* codePosition);
// internalType: the ADL class of the internal value (BINARY, CHAR, ASIS).
uint16_t CpbBuildAny2AidsCnv(const AidsEntry* target, const uint32_t* targetOverride,
                             uint16_t internalType, const CpbOperandDescriptor* source,
                             uint32_t sourceBits, int32_t scale, uint32_t radix,
                             const CpbCcsidResult* ccsid, linsrch_list* table,
                             CpbOperandDescriptor* targetOperand, uint32_t* codePosition);
uint16_t CpbBuildAids2AnyCnv(const AidsEntry* source, const uint32_t* sourceOverride,
                             uint16_t internalType, uint32_t targetBits, int32_t scale,
                             uint32_t radix, const CpbCcsidResult* ccsid, linsrch_list* table,
                             uint32_t targetGiven, CpbOperandDescriptor* target,
                             uint32_t* codePosition);
// copy: the four COPY operands, the first three filled (the third the source
// bit length); largestSource in units, -1 when none is given.
uint16_t CpbBuildTgtLenAndCpy(const AidsEntry* target, const uint32_t* targetOverride,
                              int32_t largestSource, linsrch_list* table,
                              CpbOperandDescriptor* copy, uint32_t* codePosition);

// ---- Arrays: per side (1 source, else target) a stack of element address
// variables (8-byte operand images), numbered from 1 for the outermost level.
struct CpbArrayOffset {
  uint16_t number;
  uint32_t offset;
};
extern linsrch_list* pArray_Offsets_Source;
extern linsrch_list* pArray_Offsets_Target;
int CpbArrayOffsetsCmpFunc(const void* a, const void* b);
uint16_t CpbArrayOpen(void);
void CpbArrayClose(void);
uint16_t CpbArrayPutOffset(uint32_t side, CpbArrayOffset* entry);
uint16_t CpbArrayGetOffset(uint32_t side, uint16_t number, uint32_t* offset);
uint16_t CpbArrayGetNumber(uint32_t side, uint16_t* count);
uint16_t CpbArrayDeleteOffset(uint32_t side, uint16_t number);
uint16_t CpbArrayCalculateOffset(uint32_t side, const AidsEntry* array, uint32_t* given,
                                 uint32_t* variable);
uint16_t CpbArrayAddOffsets(uint32_t skip, uint32_t variable, const AidsEntry* element);
// A dimension quantity: a build-time value (its operand a constant-data
// literal) or a plan operand; `field` holds it when it is a field.
struct CpbDimValue {
  int32_t value;
  CpbOperandDescriptor operand;
  AidsEntry* field;
  uint32_t override[2];
};
// The array-level LOW of an array (pLowBound of its entry), one per plan.
struct CpbArrayLowBound {
  const uint8_t* arrayLow;  // the DMNLOW on the array's own chain, or null
  int32_t defaultLow;       // the DEFAULT's DMNLOW
  CpbDimValue low;
  uint32_t known, readForTarget, written;
};
// One dimension of an array (records of pDimList, keyed by number).
struct CpbArrayDimension {
  uint32_t number;
  const uint8_t* node;
  CpbDimValue count;
  uint32_t countGiven, countKnown;
  int32_t maximum;
  uint32_t maximumFromDmnMax;
  CpbDimValue low;
  uint32_t lowKnown, lowGiven, lowFromArray;
  CpbDimValue high;
  uint32_t highKnown, highGiven;
  int64_t multiplier;
};
int CpbArrayDimFieldCmpFunc(const void* a, const void* b);
uint16_t CpbArrayDimInit(AidsEntry* array);
uint16_t CpbArraySourceDimCalculation(const uint8_t* dimension, uint32_t emitChecks,
                                      uint32_t number, linsrch_list* table,
                                      const AidsEntry* source, CpbArrayDimension* record,
                                      uint32_t* codePosition);
uint16_t CpbArrayTargetDimCalculation(const uint8_t* dimension, uint32_t number,
                                      linsrch_list* table, const AidsEntry* source,
                                      const AidsEntry* target, CpbArrayDimension* sourceRecord,
                                      CpbArrayDimension* targetRecord, uint32_t* codePosition);
uint16_t CpbArrayUpdateTargetFields(linsrch_list* table, CpbArrayDimension* record,
                                    const AidsEntry* target, uint32_t* codePosition);
// 12 after a build-time exception (8 dimensions differ, 17 output too small)
// was posted into the ADL communication area.
uint16_t CpbArrayDimCheck(const SourceDescriptor* source, linsrch_list* table,
                          AidsEntry* target, void* area, uint32_t* codePosition);
uint16_t CpbArrayBufCheck(const AidsEntry* array, const PlanPiece* piece,
                          const CpbOperandDescriptor* total, int64_t totalValue,
                          uint32_t* codePosition);
int CpbCalcConstProdIterateFunc(void* record, void* product);
// The product of an array's counts (records computed): 0; 7 none; 8 no
// storage; 11 other. `value` is the product of the build-time counts.
uint16_t CpbCalcProdOfSizes(const AidsEntry* array, CpbOperandDescriptor* product,
                            int64_t* value);
uint16_t CpbArrayMaxalc(const AidsEntry* element, uint32_t variable, const AidsEntry* array,
                        uint32_t skip, uint32_t dimensions, uint32_t dimension);
uint16_t CpbArrayConvertLoop(const AidsEntry* target, SourceDescriptor* source,
                             uint32_t* targetAddress, uint32_t* sourceAddress,
                             uint32_t* arrayContext, linsrch_list* table, void* area,
                             uint32_t* codePosition);
uint8_t CpbBuildArrayRelation(AidsEntry* target, const SourceDescriptor* source,
                              linsrch_list* table, void* area, uint32_t* arrayContext,
                              uint32_t* targetAddress, uint32_t* sourceAddress,
                              uint32_t* codePosition);

// ---- Field lengths of constants and identifiers ----
// The length of a constant or literal node in bits (6: not a literal class).
uint8_t CpbCalcCnsLen(const void* node, int32_t* length);
// Mode 1 maximum, 2 minimum (bits), 4 the current length in the type's unit,
// 12 in bits. Answers 1 with `value` (build time) or 2 with the Vds offset of
// the variable the plan fills; other answers are failures.
uint8_t CpbCalcIdLength(void* entry, uint16_t mode, uint32_t ownAddress, linsrch_list* aids,
                        uint32_t* vdsOffset, int32_t* value);

// ---- Relations. Builders take the target, the source, the element address
// variables of target and source, the array-context flag, the AIDS and the
// code position; relation codes: 0 built, 1 refused (exception 18 posted),
// 2 a value without counterpart (exception 9 or 10 posted), 3 cannot be
// built, 4 no list or type number, 5 an attribute missing or invalid, 6, 7, 9
// passed up from lengths and readers, 8 no storage. ----
uint16_t CpbBuildFieldRelation(const AidsEntry* target, const SourceDescriptor* source,
                               uint32_t targetAddress, uint32_t sourceAddress,
                               uint32_t arrayContext, linsrch_list* table, void* area,
                               uint32_t* codePosition);
// Builder results: 13 built, 0 pair refused, 6 attribute missing, 7 not
// handled, 9 constant not among the target's values, 10 no storage, 11 other,
// 12 no converter type number; 1, 4, 5, 8 from length computations.
uint8_t CpbFld2Fld(const AidsEntry* target, const AidsEntry* source, uint32_t targetAddress,
                   uint32_t sourceAddress, uint32_t arrayContext, linsrch_list* table,
                   uint32_t* codePosition);
uint8_t CpbCns2Fld(const uint8_t* constant, const AidsEntry* target, linsrch_list* table,
                   uint32_t* codePosition);
uint8_t CpbCnsLen2Fld(const uint8_t* constant, const AidsEntry* target, linsrch_list* table,
                      uint32_t* codePosition);
uint8_t CpbLen2Fld(const AidsEntry* source, const AidsEntry* target, linsrch_list* table,
                   uint32_t* codePosition);
// The field, ASIS, enumeration and array relation builders, for
// CpbSetRelationBuilders (the CASE and SEQUENCE relations are bound apart).
const CpbRelationBuilders* CpbFieldRelationBuilders(void);
uint16_t CpbBuildAsisRelation(const AidsEntry* target, const SourceDescriptor* source,
                              uint32_t targetAddress, uint32_t sourceAddress,
                              uint32_t arrayContext, linsrch_list* table, uint32_t* codePosition);
// 10 built; else a code CpbBuildAsisRelation translates.
uint8_t CpbAsisFld(const AidsEntry* target, const AidsEntry* source, uint32_t targetAddress,
                   uint32_t sourceAddress, uint32_t arrayContext, linsrch_list* table,
                   uint32_t* codePosition);
uint16_t CpbBuildAsisCpy(const uint32_t* sourceOverride, const uint32_t* targetOverride,
                         const AidsEntry* source, const AidsEntry* target, linsrch_list* table,
                         CpbOperandDescriptor* targetOperand, uint32_t* codePosition);
uint16_t CpbBuildEnumerationRelation(const AidsEntry* target, const SourceDescriptor* source,
                                     uint32_t targetAddress, uint32_t sourceAddress,
                                     uint32_t arrayContext, linsrch_list* table, void* area,
                                     uint32_t* codePosition);
uint8_t CpbFld2Enum(const AidsEntry* target, const AidsEntry* source, uint32_t targetAddress,
                    uint32_t sourceAddress, uint32_t arrayContext, linsrch_list* table,
                    uint32_t* codePosition);
uint8_t CpbEnum2Enum(const AidsEntry* target, const AidsEntry* source, uint32_t targetAddress,
                     uint32_t sourceAddress, uint32_t arrayContext, linsrch_list* table,
                     uint32_t* codePosition);
// report: the operand an exception 10 names (the source's place).
uint16_t CpbBuildLong2EnumCnv(const AidsEntry* target, const uint32_t* targetOverride,
                              const CpbOperandDescriptor* value, uint32_t constant,
                              int32_t constantValue, const CpbOperandDescriptor* report,
                              int32_t reportBits, linsrch_list* table,
                              CpbOperandDescriptor* targetOperand, uint32_t* codePosition);
uint16_t CpbBuildEnumCnv(const uint32_t* sourceOverride, const uint32_t* targetOverride,
                         const AidsEntry* source, const AidsEntry* target, linsrch_list* table,
                         CpbOperandDescriptor* targetOperand, uint32_t* codePosition);

// ---- CASE conditions: a WHEN condition compiled into a 4-byte truth value
// (1 or 0) in a plan variable. side 1 reads the source record, 0 the target.
// A comparison operand pair is {offset, base class, indirect} for A, then B.
struct CpbCaseOperand {
  uint8_t kind;  // 0 constant, 1 field
  AidsEntry* entry;
  const uint8_t* literal;
  const uint8_t* attributes;
  uint32_t subscripted;
  uint32_t lengthOf;
  uint32_t element;
};
uint16_t CpbBuildCaseOneOp(uint32_t side, const uint8_t* node, const AidsEntry* scope,
                           linsrch_list* table, uint32_t* result, uint32_t* codeEnd);
uint16_t CpbBuildCaseCompare(uint32_t side, const uint8_t* node, const AidsEntry* scope,
                             linsrch_list* table, uint32_t* result, uint32_t* codeEnd);
uint16_t CpbBuildCaseAndOr(uint32_t side, const uint8_t* node, const AidsEntry* scope,
                           linsrch_list* table, uint32_t* result, uint32_t* codeEnd);
uint16_t CpbBuildCaseNot(uint32_t side, const uint8_t* node, const AidsEntry* scope,
                         linsrch_list* table, uint32_t* result, uint32_t* codeEnd);
// The four builders above, for CpbSetConditionBuilders.
const CpbConditionBuilders* CpbCaseConditionBuilders(void);
uint8_t CpbCheckCaseDataType(uint32_t side, const uint8_t* op1, const uint8_t* op2,
                             const AidsEntry* scope, linsrch_list* table, uint32_t* bitCompare,
                             uint32_t* pair, uint32_t* length, uint32_t* codeEnd);
uint8_t CpbConvertToInternalBit(uint32_t side, const CpbCaseOperand* operands,
                                linsrch_list* table, uint32_t* pair, uint32_t* length,
                                uint32_t* codeEnd);
uint8_t CpbConvertToInternalBool(const CpbCaseOperand* operands, linsrch_list* table,
                                 uint32_t* pair, uint32_t* length, uint32_t* codeEnd);
uint8_t CpbConvertToInternalChar(uint32_t side, const CpbCaseOperand* operands,
                                 linsrch_list* table, uint32_t* pair, uint32_t* length,
                                 uint32_t* codeEnd);
uint8_t CpbConvertToInternalNum(uint32_t side, const CpbCaseOperand* operands,
                                linsrch_list* table, uint32_t* pair, uint32_t* length,
                                uint32_t* codeEnd);
uint8_t CpbCasePadLength(uint32_t side, const CpbCaseOperand* operands, uint32_t objectB,
                         uint32_t objectA, uint32_t bitsB, uint32_t bitsA, linsrch_list* table,
                         uint32_t* pair, uint32_t* length, uint32_t* codeEnd);
uint8_t CpbCaseCopyBitString(const CpbCaseOperand* operand, uint32_t addressObject, uint32_t size,
                             uint32_t bits, uint32_t side, linsrch_list* table, uint32_t* triple,
                             uint32_t* codeEnd);
uint8_t CpbBuildBoolCopy(uint32_t addressObject, const AidsEntry* entry, uint32_t* variable);
uint8_t CpbScaleCalculations(int32_t scaleA, int32_t scaleB, uint32_t radixA, uint32_t radixB,
                             uint32_t* classA, uint32_t* classB, uint32_t* valueA,
                             uint32_t* valueB);
uint8_t CpbGiveCharLength(const AidsEntry* entry, uint32_t* bits);

// ---- Operation emission and plan assembly ----
CpbOperandDescriptor* CpbFillOperand(CpbOperandDescriptor* descriptors, uint16_t index,
                                     uint32_t offset, const void* literal, uint32_t literalLength,
                                     uint32_t placed, uint8_t param, uint8_t indirect,
                                     uint8_t bitOffset, uint8_t baseClass);
uint8_t CpbBuildCnvDataType(uint16_t typeClass, CpbOperandDescriptor* descriptor,
                            uint32_t* number);
uint8_t CpbBuildCpObject(const CpbOperandDescriptor* descriptors, uint16_t opcode,
                         uint32_t patchOffset, uint32_t resultGiven, uint32_t* operationOffset,
                         uint32_t* nextOffset, uint32_t* resultOffset);
uint8_t CpbBuildCPResult(uint16_t opcode, const CpbOperandDescriptor* left,
                         const CpbOperandDescriptor* right, CpbOperandDescriptor* result,
                         uint32_t* valueCell, uint32_t* codePosition);
void CpbBuildCpsObj(void* space);
uint8_t CpbGetSizesForPhOp(uint16_t nameLength, uint32_t* csSize, uint32_t* cdSize,
                           uint32_t* vdsSize, uint32_t* headerObjectSize, uint32_t* headerSize,
                           uint32_t* nameObjectSize, uint32_t* ciSize, uint32_t* libFctSize,
                           uint32_t* planSize);
uint8_t CpbBuildPlanHeader(uint16_t nameLength, const void* name, uint32_t outputCount,
                           uint32_t inputCount, uint32_t* planSize, uint8_t** headerObject);
// Starts a new conversion plan space: the next CpbBuildConversionPlanSpace
// writes the space header. The build entry calls it once before the first plan.
void CpbStartConversionPlanSpace(void);
uint8_t CpbBuildConversionPlanSpace(uint16_t nameLength, const void* name, uint32_t outputCount,
                                    uint32_t inputCount, uint32_t bufferSize, void* space,
                                    void** lastPlan);

}  // extern "C"

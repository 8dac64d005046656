// qhvddc: the data description and conversion library of the remote record-file
// stack. This header declares its exported entries and data.
//
// Stored records (condition tokens, ADL communication areas, conversion plan
// spaces) are byte records with fixed little-endian layouts; they are passed as
// untyped addresses and read and written field by field.
//
// Condition token (15 bytes): u16 message severity, u16 message number, flags
// byte, 3 bytes left as supplied, facility id "FMT", u32 instance-specific
// information.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { FMT_CTOK_SIZE = 15, FMT_ADLCA_SIZE = 1042 };

/* ---- Severity tables (message severity by result code or exception id) ---- */
extern const uint16_t pusCPXErrorTable[104];
extern const uint16_t pusCPBErrorTable[21];
extern const uint16_t pusUTLErrorTable[11];
extern const uint16_t pusErrQTbl[4];
extern const uint16_t pusErrTable[10];
extern const uint16_t usExceptionTable[40];

/* ---- Shared services ---- */
uint32_t SvcCheckPointer(const void* address, uint32_t length, uint32_t access);
uint32_t SvcFillCtok(uint32_t code, const uint16_t* severityTable, void* token);
/* Fills the 1042-byte ADL communication area. planIdent and inputErrorData are a
 * u16 length followed by the bytes (inputErrorData may be null). context is the
 * exception context record (u32 statement, u16 + source field id, u16 + target
 * field id) or null; contextSize bounds how far it may be read. */
uint32_t SvcFillADLCA(uint16_t severity, uint32_t exceptionId, const void* planIdent,
                      const void* inputErrorData, const void* context, uint32_t contextSize,
                      void* area);
/* feedback: the 12-byte FeedBack of a character conversion service call. */
uint32_t SvcCDRAtoCTOK(const void* feedback, void* token);
uint32_t SvcGetCCSID(uint32_t* ccsid, void* token);
/* Names holding "/", "\" or ".." are refused (16). */
uint32_t SvcLoadModule(const char* moduleName, void** handle);
uint32_t SvcFreeModule(void* handle);
uint32_t SvcQueryProcAddr(void* handle, const char* entryName, void** address);
uint32_t SvcCreateMutexSem(const char* name, uint32_t* handle, uint32_t flags, uint32_t state);
uint32_t SvcOpenMutexSem(const char* name, uint32_t* handle);
uint32_t SvcRequestMutexSem(uint32_t handle, uint32_t timeout);
uint32_t SvcReleaseMutexSem(uint32_t handle);
uint32_t SvcCloseMutexSem(uint32_t handle);
int FMTDebugTrace(const char* moduleId, uint32_t probe, uint32_t category, const char* text, ...);

/* Wrap-around trace buffer. Header (26 bytes): u32 at 8 the buffer's length,
 * u32 at 14 oldest entry, u32 at 18 newest entry, u32 at 22 next free byte; all
 * offsets from the buffer's start, 0 = none; entries start at 26. Entry: "TECB\0",
 * u32 at 8 next (younger), u32 at 12 previous (older), caller content 16-90, u32 at
 * 91 the data's offset from the entry (caller's copy), u32 at 95 data length.
 * Returns the buffer, or null when its header is unusable. */
void* InsTrcEnt(void* traceBuffer, const void* entry);
extern uint32_t TrcAct;
extern uint32_t hsemTrace;

/* ---- Keyed containers ---- */
typedef int (*ddc_compare_fn)(const void* stored, const void* key);
typedef unsigned (*ddc_hash_fn)(unsigned bucketCount, const void* key);
typedef int (*ddc_visit_fn)(void* entry, void* userData);
typedef void (*ddc_print_fn)(void* entry, void* userData);

typedef struct ddc_node ddc_node;
typedef struct hash_table {
  uint32_t options;
  uint32_t entry_size;
  uint32_t bucket_count;
  ddc_hash_fn hash;
  ddc_compare_fn compare;
  ddc_node** buckets;
  uint32_t count;
} hash_table;
typedef struct linsrch_list {
  uint32_t options;
  uint32_t entry_size;
  ddc_compare_fn compare;
  ddc_node* first;
} linsrch_list;

extern unsigned char hash_errno;
extern unsigned char linsrch_errno;
extern const uint32_t hash_default_option_flags;
extern const uint32_t linsrch_default_option_flags;

hash_table* hash_create(uint32_t entrySize, uint32_t bucketCount, ddc_hash_fn hash,
                        ddc_compare_fn compare);
unsigned char hash_set_option(hash_table* table, unsigned char option);
unsigned char hash_test_option(hash_table* table, unsigned char option);
unsigned char hash_add(hash_table* table, const void* entry);
unsigned char hash_delete(hash_table* table, const void* key);
unsigned char hash_reset(hash_table* table);
void hash_destroy(hash_table* table);
void* hash_search(hash_table* table, const void* key);
void* hash_iterate(hash_table* table, ddc_visit_fn visit, void* userData);
void* hash_iterate_key(hash_table* table, const void* key, ddc_visit_fn visit, void* userData);
void* hash_iterate_range(hash_table* table, const void* low, const void* high, ddc_visit_fn visit,
                         void* userData);
unsigned char hash_iterate_delete(hash_table* table, const void* key, ddc_visit_fn selector,
                                  void* userData);
void* hash_peek_min(hash_table* table);
unsigned char hash_delete_min(hash_table* table, void* destination);
unsigned char hash_empty(hash_table* table);
uint32_t hash_length(hash_table* table);
hash_table* hash_dup(hash_table* table);
unsigned char hash_equal(hash_table* a, hash_table* b);
unsigned char hash_resize(hash_table* table, uint32_t bucketCount);
void hash_statistics(hash_table* table);
void hash_dump(hash_table* table, ddc_print_fn print, void* userData);

linsrch_list* linsrch_create(uint32_t entrySize, ddc_compare_fn compare);
unsigned char linsrch_set_option(linsrch_list* list, unsigned char option);
unsigned char linsrch_test_option(linsrch_list* list, unsigned char option);
unsigned char linsrch_add(linsrch_list* list, const void* entry);
unsigned char linsrch_delete(linsrch_list* list, const void* key);
unsigned char linsrch_reset(linsrch_list* list);
void linsrch_destroy(linsrch_list* list);
void* linsrch_search(linsrch_list* list, const void* key);
void* linsrch_iterate(linsrch_list* list, ddc_visit_fn visit, void* userData);
void* linsrch_iterate_key(linsrch_list* list, const void* key, ddc_visit_fn visit, void* userData);
void* linsrch_iterate_range(linsrch_list* list, const void* low, const void* high,
                            ddc_visit_fn visit, void* userData);
unsigned char linsrch_iterate_delete(linsrch_list* list, const void* key, ddc_visit_fn selector,
                                     void* userData);
void* linsrch_peek_min(linsrch_list* list);
unsigned char linsrch_delete_min(linsrch_list* list, void* destination);
unsigned char linsrch_empty(linsrch_list* list);
uint32_t linsrch_length(linsrch_list* list);
linsrch_list* linsrch_dup(linsrch_list* list);
unsigned char linsrch_equal(linsrch_list* a, linsrch_list* b);
void linsrch_dump(linsrch_list* list, ddc_print_fn print, void* userData);

/* ---- Conversion plan executor ----
 * The run entry's token carries, as its instance-specific information, a cookie
 * naming the caller's 1042-byte ADL communication area, obtained from
 * FmtCommAreaRegister (0: null area or registry full). Parameter records named by
 * the input and output address arrays carry no length: they are trusted to be as
 * large as the plan's operands address. */
uint32_t FmtCommAreaRegister(void* area);
void FmtCommAreaRelease(uint32_t cookie);

/* ---- Conversion plan builder ----
 * Builds one conversion plan space from declare spaces, user plan spaces and
 * default plan spaces. Each stored space starts with its u32 total length: that
 * word is the caller's claim of how many bytes are readable there, and the
 * builder copies exactly that many. The token's instance word (byte 11) is a
 * cookie of FmtCommAreaRegister naming the ADL communication area. */
void FMTCRCP(uint32_t nDcl, void* const* dcl, uint32_t nUser, void* const* user, uint32_t nDefault,
             void* const* dflt, uint32_t bufferLength, void* buffer, uint32_t flags, void* token);

void FMTCPXI(const void* space, uint32_t* handle, void* token);
void FMTCPXC(uint32_t handle, uint32_t planNameLength, const void* planName, uint32_t inputCount,
             void* const* inputs, uint32_t outputCount, void* const* outputs, void* token);
void FMTCPXT(uint32_t handle, void* token);
extern uint32_t ulProcessSemState;
extern uint32_t hProcessSem;

/* ---- Field converters ----
 * Each converter: (source attribute list, source field, target attribute list,
 * target field, 15-byte condition token, instance plan). Attribute lists are
 * little-endian records of signed 32-bit fields. The numeric and ASIS
 * converters ignore the instance plan; the character converters use it for the
 * plan's conversions (null: a conversion is opened for the one call). */
typedef void (*LcfCnvFcn)(const void* inList, const void* source, void* outList, void* target,
                          void* token, void* instancePlan);
enum { LCF_MAX_WORDS = 17 };
extern LcfCnvFcn const pLcfCnvFcnPtr[225];
extern const uint8_t aLcfFMTCTOK[36][FMT_CTOK_SIZE];
extern const uint8_t aCharFMTCTOK[17][FMT_CTOK_SIZE];
extern const uint32_t aulPowerOf10[10];
extern const int32_t alFLBias[7], alFLFractBits[7], alFLPrec[7], alFLSize[7], alFLDataSize[7];
extern const uint32_t alEncSchemId[8];
extern const uint8_t abPlusCP[8], abMinusCP[8];

void FMTBNBN(const void*, const void*, void*, void*, void*, void*);
void FMTBNFL(const void*, const void*, void*, void*, void*, void*);
void FMTBNPK(const void*, const void*, void*, void*, void*, void*);
void FMTBNZN(const void*, const void*, void*, void*, void*, void*);
void FMTFLBN(const void*, const void*, void*, void*, void*, void*);
void FMTFLFL(const void*, const void*, void*, void*, void*, void*);
void FMTFLPK(const void*, const void*, void*, void*, void*, void*);
void FMTFLZN(const void*, const void*, void*, void*, void*, void*);
void FMTPKBN(const void*, const void*, void*, void*, void*, void*);
void FMTPKFL(const void*, const void*, void*, void*, void*, void*);
void FMTPKPK(const void*, const void*, void*, void*, void*, void*);
void FMTPKZN(const void*, const void*, void*, void*, void*, void*);
void FMTZNBN(const void*, const void*, void*, void*, void*, void*);
void FMTZNFL(const void*, const void*, void*, void*, void*, void*);
void FMTZNPK(const void*, const void*, void*, void*, void*, void*);
void FMTZNZN(const void*, const void*, void*, void*, void*, void*);
void LcfCHToCH(const void*, const void*, void*, void*, void*, void*);
void LcfCHSFXToCH(const void*, const void*, void*, void*, void*, void*);
void LcfCHToCHSFX(const void*, const void*, void*, void*, void*, void*);
void LcfCHSFXToCHSFX(const void*, const void*, void*, void*, void*, void*);
void LcfASISToCHSFX(const void*, const void*, void*, void*, void*, void*);
void LcfCHSFXToASIS(const void*, const void*, void*, void*, void*, void*);
void Cpx_CnvRM(const void*, const void*, void*, void*, void*, void*);

/* Character routines. pair: {source CCSID, source string type, target CCSID,
 * target string type}. */
void LcfCharCopy(const uint32_t* pair, const void* source, const int32_t* sourceLength,
                 const int32_t* capacity, void* target, int32_t* copied, void* token);
uint32_t LcfSpacePad(void* target, uint32_t ccsid, uint32_t count);
void LcfToCH(uint32_t sourceCcsid, uint32_t sourceType, const void* source, uint32_t sourceLength,
             void* list, void* target, void* token, void* instancePlan);

/* Internal number: magnitude words (least significant first) with a word count;
 * scale record {binary scale, decimal scale, sign}. */
uint32_t Lcfvgetdim(const uint32_t* words, uint32_t n);
uint32_t Lcfvhighbit(const uint32_t* words, uint32_t n);
uint32_t Lcfvlowbit(const uint32_t* words, uint32_t n);
uint32_t Lcfvmul(const uint32_t* source, uint32_t factor, uint32_t* destination, uint32_t n);
uint32_t Lcfvdiv(const uint32_t* source, uint32_t divisor, uint32_t* destination, uint32_t n);
uint32_t Lcfvinc(uint32_t* words, uint32_t n);
uint32_t Lcfvadd(uint32_t* words, uint32_t value, uint32_t n);
uint32_t Lcfvmul10(uint32_t* words, uint32_t k, uint32_t* n);
uint32_t Lcfvdiv10(uint32_t* words, uint32_t k, uint32_t n);
uint32_t Lcfvshleft(uint32_t* words, uint32_t k, uint32_t* n);
uint32_t Lcfvshright(uint32_t* words, uint32_t k, uint32_t n);
uint32_t LcfBytrvs(void* destination, const void* source, uint32_t length);
uint32_t LcfIncPK(void* digits, uint32_t count);
uint32_t LcfIncZN(void* digits, uint32_t count);

/* Numeric decoders and encoders; results are the internal codes 0-35. */
uint32_t LcfBNToV(void* list, const void* data, int32_t* scale, uint32_t* mag, uint32_t* n);
uint32_t LcfFLToV(const void* list, const void* data, int32_t* scale, uint32_t* mag, uint32_t* n);
uint32_t LcfPKToV(const void* list, const void* data, int32_t* scale, uint32_t* mag, uint32_t* n);
uint32_t LcfZNToV(const void* list, const void* data, int32_t* scale, uint32_t* mag, uint32_t* n);
uint32_t LcfVToBN(int32_t* scale, uint32_t* mag, uint32_t* n, void* list, void* data);
uint32_t LcfVToFL(int32_t* scale, uint32_t* mag, uint32_t* n, const void* list, void* data);
uint32_t LcfVToPK(int32_t* scale, uint32_t* mag, uint32_t* n, const void* list, void* data);
uint32_t LcfVToZN(int32_t* scale, uint32_t* mag, uint32_t* n, const void* list, void* data);
uint32_t LcfDecodeSignNibble(uint32_t nibble, uint32_t plus, uint32_t minus, uint32_t unsignedList,
                             uint32_t* negative);
uint32_t LcfEncodeZNSign(void* target, uint32_t ccsid, uint32_t negative);
uint32_t LcfDecodeZNSign(uint32_t signByte, uint32_t ccsid, uint32_t* negative);

/* ---- Data description compiler foundations ---- */
/* Source location of a message: file name, line, column. */
typedef struct FmtSrcLoc {
  const char* file;
  uint32_t line;
  uint32_t column;
} FmtSrcLoc;

const char* returnCPText(uint16_t codePoint);
const char* returnCPKeyw(uint16_t codePoint);

/* Compiler arena: blocks are zero-filled, unaligned, freed all at once. */
extern uint8_t* FmtSegFirst;
extern uint8_t* pFmtSegLast;
extern int32_t lFmtSegLastSize;
extern uint8_t* pFmtSegLastLimit;
extern uint8_t* pFmtSegLastFree;
extern int32_t fTerminate;
void FmtInitMemHandler(void);
void* FmtAllocMem(uint32_t size);
void FmtFreeMem(void);
void FmtListMem(void);

/* Compiler messages and the list file. */
extern int32_t yynerrs;
extern int32_t lLstMsgOpt;
extern FILE* fpListFile;
extern void* hMsgFile;
extern const char* rgpszSev[4];
extern const char SevLevel[6];
extern FmtSrcLoc DefaultSrcLoc;
extern FmtSrcLoc* pCurrSrcLoc;
int32_t printMess(const FmtSrcLoc* location, uint32_t number, const char* insert1,
                  const char* insert2);
uint32_t WinGetMessage(const char* const* inserts, uint32_t insertCount, char* buffer,
                       uint32_t bufferSize, uint32_t number, void* module, uint32_t* length);
void* GetMessageHandle(const char* moduleName);
int32_t FreeMessageHandle(void** handle);
void initNLS(const char** words);
const char* getMsg(uint32_t number, const char* fallback);
void yyerror(const char* text);

/* Stored ADL spaces. DenormSpace checks a space into `buffer` (room for its
 * total length); references stay offsets, reached through AdlNodeAt (null for
 * reference 0 or a node that does not lie inside the space). */
uint16_t DenormSpace(const void* space, void* buffer, const void** node, uint32_t* reference);
const uint8_t* AdlNodeAt(const void* space, uint32_t reference);
void compute_cnstkn(const void* declareSpace, int32_t* sums);

/* Declaration query. answer: u32 length in bytes, byte variable flag, u32 count
 * of DECLAREs (9 bytes). selector: DECLARE number, field number, or null. */
void FMTQDCL(const void* space, const uint32_t* selector, void* answer, void* token);
uint32_t UtlQDclCheckParameters(const void* space, const void* selector, const void* answer,
                                const void* token);

/* Field extraction: a new declare space (into out, outLength bytes; a short
 * buffer receives the needed length in its first u32) with one DECLARE, its
 * selected field and inside it only the members covering byte ranges. The
 * stored space's length word is the caller's claim of the readable bytes there;
 * it is copied and linked before use. selector: DECLARE number, field number
 * (1-based), or null for (1, 1). ranges: u32 count n (at most the field's
 * bytes), then n pairs of u32 (byte offset within the field, byte length).
 * names (FMTXOFF, optional): u32 offsets from the buffer's start, one per kept
 * field, ended by 0, then the NUL-terminated dotted names; at most 256.
 * nameArray (FMTXNAM): u32 offsets from the table's start, ended by 0, each
 * naming a NUL-terminated field identifier; rangeBuffer receives the ranges the
 * names gave, in the form of `ranges`. */
void FMTXOFF(const void* space, const uint32_t* selector, const void* ranges, uint32_t outLength,
             void* out, uint32_t nameLength, void* names, void* token);
void FMTXNAM(const void* space, const uint32_t* selector, const void* nameArray,
             uint32_t outLength, void* out, uint32_t rangeLength, void* rangeBuffer, void* token);
uint32_t UtlXOffCheckParameters(const void* space, const void* ranges, uint32_t outLength,
                                const void* out, uint32_t nameLength, const void* names,
                                const void* token);
uint32_t UtlXNamCheckParameters(const void* space, const void* nameArray, uint32_t outLength,
                                const void* out, uint32_t rangeLength, const void* rangeBuffer,
                                const void* token);
/* linkedSpace: a copy checked by DenormSpace. 0 done; 1 overlapping ranges, a
 * selector word 0 or a range not fitting the field structure; 2 a foreign or
 * uncopyable node; 3 no such DECLARE or field; 4 a range beyond the field; 5 a
 * buffer too small. */
uint32_t UtlExtractByOffset(const void* linkedSpace, const uint32_t* selector, const void* ranges,
                            uint32_t outLength, void* out, uint32_t nameLength, void* names);

/* ---- ADL compiler ---- */
/* The 8-byte interface identifier callers pass to FMTPRS and FMTGEN. */
#define FMT_INTERFACE_ID "QHVDDC01"
extern const uint8_t FmtInterfaceIdentifier[8];
typedef struct AdlKeyword {
  const char* text;
  uint32_t token;
} AdlKeyword;
extern const AdlKeyword ADL_Keywords[97];
/* Built-in attribute defaults: attribute class, value class, value (for a
 * hexadecimal value the character of its one digit). */
typedef struct AdlDefaultRecord {
  uint16_t attr;
  uint16_t valueClass;
  uint32_t value;
} AdlDefaultRecord;
extern const uint16_t ARRAY_defaulted_attr[], ARRAY_optional_attr[], ASIS_defaulted_attr[],
    ASIS_optional_attr[], BINARY_defaulted_attr[], BINARY_optional_attr[], BIT_defaulted_attr[],
    BIT_optional_attr[], BITPRE_defaulted_attr[], BITPRE_optional_attr[], BOOLEAN_defaulted_attr[],
    BOOLEAN_optional_attr[], CASE_defaulted_attr[], CASE_optional_attr[], CHAR_defaulted_attr[],
    CHAR_optional_attr[], CHARPRE_defaulted_attr[], CHARPRE_optional_attr[], CHARSFX_defaulted_attr[],
    CHARSFX_optional_attr[], ENUMERATION_defaulted_attr[], ENUMERATION_optional_attr[],
    FLOAT_defaulted_attr[], FLOAT_optional_attr[], PACKED_defaulted_attr[], PACKED_optional_attr[],
    ZONED_defaulted_attr[], ZONED_optional_attr[], DECLARE_attr[], SEQUENCE_attr[], DIMENSION_attr[],
    INPUT_attr[], OUTPUT_attr[];
extern const AdlDefaultRecord ArrayDefault[3], AsisDefault[2], BinaryDefault[9], BitDefault[1],
    BitpreDefault[5], BooleanDefault[3], CaseDefault[1], CharDefault[4], CharpreDefault[7],
    CharsfxDefault[4], EnumerationDefault[4], FloatDefault[5], PackedDefault[9], ZonedDefault[10];
extern int32_t lAutoSkip;
extern int32_t lLstOpt;
extern int32_t lEnumVal;
extern FILE* yyin;
extern FILE* fpAssemblerFile;
extern int yychar;
extern void* yylval;
int32_t searchKeyW(const char* text, uint32_t* token);
int32_t compareId(const char* a, const char* b);
int32_t producePsz(char** out, const char* text, int32_t length);
char* StrGetWord(char** cursor);
void initParse(const char* sourceName);
void terminateAPI(void* token, uint16_t severity);
int yylex(void);
int yyparse(void);
/* Compiles one ADL source (with its INCLUDE files) into a declare space and a plan
 * space; lengths are signed byte counts, texts counted. The outcome is the
 * condition token's message number (0 compiled; see the reference for 1-14). */
void FMTPRS(const void* interfaceId, const void* reserved2, int32_t sourceNameLength,
            const char* sourceName, const void* reserved5, int32_t compileOptionsLength,
            const char* compileOptions, int32_t listOptionsLength, const char* listOptions,
            int32_t listFileNameLength, const char* listFileName, int32_t declareLength,
            void* declareBuffer, const void* reserved14, void* consistencyToken, int32_t planLength,
            void* planBuffer, void* token);

/* ---- ADL text regeneration and symbolic dump ----
 * FMTGEN writes ADL text describing a stored declare or plan space into the
 * named file, with messages (and, with the option LIST, the symbolic dump) in an
 * optional list file. The space's length word is the caller's claim of the
 * readable bytes there; the space is copied and checked before it is walked.
 * Texts are counted (lengths signed). The outcome is the token (facility "KPF"):
 * 0-3 the highest message severity met, 5-18 a failure of the call. */
void FMTGEN(const void* interfaceId, const void* reserved2, const void* reserved3,
            const void* reserved4, const void* space, const void* reserved6,
            int32_t textNameLength, const char* textName, const void* reserved9,
            int32_t optionsLength, const char* options, int32_t listNameLength,
            const char* listName, const void* reserved14, void* token);
/* Writes the dump of a stored space into LstFilHandle (nothing without one).
 * Flags: 1 an unknown class, 2 a boolean other than 0xF0/0xF1, 4 a node beyond
 * the space, 8 a node of length 0. */
uint32_t FormatDump(const void* space);
/* One node of the walk's node table: its address in the linked copy and its
 * in-progress mark. */
typedef struct FmtStructAddr {
  const uint8_t* address;
  uint32_t mark;
} FmtStructAddr;
/* The run state of one FMTGEN call. */
extern FILE* SrcFilHandle;
extern FILE* LstFilHandle;
extern uint32_t fLstOpen, ulLstOpt, ulFlagOpt, ulMaxSeverity, ulCurPos, ulConstDecl, ulMaxStru;
extern char chLastChar;
extern const uint8_t* pSpace;
extern FmtStructAddr* pStructAddrs;
/* A formatted write while *handle is set; a failed write drops the handle. */
int fVarPrintf(FILE** handle, const char* format, ...) __attribute__((format(printf, 2, 3)));
void StructuredOutput(const char* text, uint32_t indent, uint32_t newLine, uint32_t glued);
void NewLineOutput(uint32_t indent);
/* Reports message `number` (2801-2989) with its inserts as texts; returns its
 * severity. */
uint32_t ErrorOutput(uint32_t number, uint32_t insertCount, const char* const* inserts);
void ExamineStructClass(const uint8_t* node, const uint8_t* parent, uint32_t indent);
uint32_t GetStructAddrs(const void* linkedSpace, uint32_t* count, FmtStructAddr** table,
                        const void** node, uint32_t* reference);
uint32_t FindStructAddr(const uint8_t* node, const uint8_t* parent);
uint32_t SetRefFlag(const uint8_t* node, uint32_t mark);
int CompStructAddr(const void* a, const void* b);
void fLstClose(void* token);

/* ---- Plan query ---- */
void FMTQPLN(const void* space, uint32_t nameLength, const void* name, uint32_t* flagWord,
             void* token);

#ifdef __cplusplus
}
#endif

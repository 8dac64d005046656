// ktwext: the remote-file support library. It holds the process's configuration
// tree (SACB -> TSLE -> FMLE -> KEYDEF) and its compiled image ktwcfg.ktw, the
// numbered messages, the shortcut table (ktwnet.ktw), the logon entries kept in
// the shared login page, and the checks that decide whether a path names a
// usable remote file.
//
// Library routines answer small result codes (0 success, 1 not found or warning,
// 3 error, 4 resource or system failure) and leave the number of the message
// their caller should print in sKTWErrorMessage.
#pragma once

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

// ---- Messages -----------------------------------------------------------------
enum KtwMessageClass {
  KTW_MSG_INFO = 0,
  KTW_MSG_WARNING = 1,
  KTW_MSG_INFO2 = 2,
  KTW_MSG_ERROR = 3,
  KTW_MSG_SEVERE = 4,
  KTW_MSG_CONTINUATION = 5,
};
#define KTW_MSG_CLASSES 5

typedef struct KtwMsgRecord {
  void* module;                           // the message-table module, or null
  uint32_t language;                      // 1033, 17, or 0 for the table's own order
  const char* defaults[KTW_MSG_CLASSES];  // per-class texts used without a format
  char* tableTexts[KTW_MSG_CLASSES];      // class texts taken from the table (owned)
} KtwMsgRecord;

extern KtwMsgRecord ktwMsg;
extern uint16_t sKTWErrorMessage;
extern uint16_t sProblemErrorMessage;        // 9 logic error, 12 system call, else none
extern int16_t sProblemDescriptionMessage;   // -1 none
extern char chProblemKTWRoutine[255];
extern char chProblemAPIRoutine[255];
extern uint32_t dwGetLastError;

uint16_t KTWMsgOpen(KtwMsgRecord* record);
uint16_t KTWMsg(KtwMsgRecord* record, uint16_t number, int messageClass, const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 4, 5)))
#endif
    ;
void KTWMsgClose(KtwMsgRecord* record);
void InitKTWMsgGlobals(void);
void LE_Setup(const char* routine, int16_t description);
void SC_Setup(const char* routine, const char* systemRoutine, int16_t description);
void KTWDisplayDiagnostics(KtwMsgRecord* record);

// ---- Configuration control blocks ------------------------------------------------
enum KtwSecurity { KTW_SECURITY_NONE = 0, KTW_SECURITY_SAME = 1, KTW_SECURITY_PROGRAM = 2 };
#define KTW_TARGET_NAME_LENGTH 17
#define KTW_MODE_NAME_LENGTH 8

typedef struct KEYDEF {
  char eyeCatcher[8];  // "KEYDEF"
  char* keyName;
  struct KEYDEF* next;
  uint32_t viewOffset;
  uint32_t viewLength;
  uint32_t baseOffset;
  uint32_t baseLength;
} KEYDEF;

typedef struct FMLE {
  char eyeCatcher[8];  // "FMLE"
  struct FMLE* next;
  uint32_t poolId;
  uint16_t baseCcsid;
  uint16_t viewCcsid;  // 0: none
  char* targetFileName;
  char* baseAdlFile;
  char* viewAdlFile;
  char* viewPlanSpaceFile;
  KEYDEF* keyList;
  uint32_t baseRecordLength;
  uint32_t viewRecordLength;
  double xlateFactor;
} FMLE;

typedef struct TSLE {
  char eyeCatcher[4];  // "TSLE"
  struct TSLE* next;
  uint32_t poolId;
  char name[KTW_TARGET_NAME_LENGTH];  // blank-padded, no terminator
  uint8_t conversationHold;           // 1 HOLD, 0 RELEASE
  uint32_t maxSendLimit;
  uint8_t security;
  char modeName[KTW_MODE_NAME_LENGTH];  // NUL-padded
  uint16_t systemCcsid;
  FMLE* firstFmle;
  FMLE* lastFmle;
} TSLE;

typedef struct SACB {
  char eyeCatcher[4];  // "SACB"
  uint32_t poolId;
  TSLE* firstTsle;
  void* processChain;     // the router's PILE chain
  void* conversionChain;  // the router's CTLE chain
  uint32_t word28;
  uint32_t word32;        // 4096 at creation
  uint16_t defaultSystemCcsid;
  uint32_t defaultMaxSendLimit;
  char defaultModeName[KTW_MODE_NAME_LENGTH];
  uint8_t defaultSecurity;
} SACB;

extern SACB* pSACB;

SACB* KTWInit(void);
// The largest compiled configuration Load_ktwinit reads: one of any use is far
// below it, so a larger file is taken as a damaged one without being read.
#define KTW_LARGEST_CONFIG_IMAGE 67108864u
SACB* Load_ktwinit(const char* path);
SACB* CreateSACB(void);
TSLE* CreateTSLE(const char* name);
TSLE* FindTSLE(const char* name);
FMLE* CreateFMLE(void);
uint16_t AddFMLE(TSLE* target, FMLE* map);
KEYDEF* CreateKeyListElem(const char* keyName, uint32_t* poolId);
uint16_t DelFMLE(FMLE* map, TSLE* target, FMLE* predecessor);
uint16_t KTWDestroy(void);

// ---- Compiled image (ktwcfg.ktw) ---------------------------------------------------
#define KTW_SACB_SIZE 76u
#define KTW_TSLE_SIZE 90u
#define KTW_FMLE_SIZE 56u
#define KTW_KEYDEF_SIZE 32u

// The tree of pSACB as an image; the caller frees *image with free(). 0, or 1.
uint16_t PackKTWSpace(unsigned char** image, uint32_t* length);
// Builds a tree from an image (checked whole first; nothing is built from a
// damaged one) and makes it the current tree. 0; 3 with sKTWErrorMessage 112,
// 113, 114 or 9 when the image is damaged; 4 when storage ran out.
uint16_t UnpackKTWSpace(const unsigned char* image, uint32_t length);

// ---- Remote paths -----------------------------------------------------------------
uint32_t KTWFileStatus(const char* path);
uint32_t KTWGetTarget(const char* path, uint32_t* fileOffset, TSLE** target, char* prefix,
                      uint32_t prefixRoom);
// The byte-width fields of the conversion service's encoding scheme answer.
typedef struct KtwEncodingScheme {
  int32_t scheme;
  int32_t firstDigit;
  int32_t widthDigit;
  int32_t lowByte;
} KtwEncodingScheme;
uint16_t InvokeCDRGESE(uint16_t ccsid, KtwEncodingScheme* scheme, KtwMsgRecord* record);
uint16_t CalcXlateFactor(uint16_t first, uint16_t second, double* factor, KtwMsgRecord* record);
int isValidTargetCommon(const char* name);
uint16_t KTWGetLogonInfo(const TSLE* target, char userId[9], char password[9]);

// ---- Shortcuts (ktwnet.ktw) --------------------------------------------------------
#define KTW_SHORTCUT_SIZE 11
#define KTW_MACHINE_SIZE 20
#define KTW_SHORTCUT_PATH_SIZE 257

typedef struct KtwnetEntry {
  char shortcut[KTW_SHORTCUT_SIZE];
  char machine[KTW_MACHINE_SIZE];
  char path[KTW_SHORTCUT_PATH_SIZE];
  struct KtwnetEntry* next;
  struct KtwnetEntry* previous;
} KtwnetEntry;

typedef struct KtwnetTable {
  KtwnetEntry* local;
  KtwnetEntry* global;
} KtwnetTable;

uint16_t CreateKtwnetTable(KtwnetTable** table);
void FreeKtwnetTable(KtwnetTable* table);
uint16_t LoadKtwnetTable(KtwnetTable* table);
uint16_t ReadKTWKtwnetFile(char selector, KtwnetTable* table);
uint16_t RewriteKTWKtwnetFile(char selector, KtwnetTable* table);
uint16_t CreateKtwnetEntry(const char* shortcut, const char* machine, const char* path,
                           KtwnetEntry** entry);
uint16_t AddKtwnetEntry(KtwnetEntry* entry, char selector, KtwnetTable* table);
uint16_t FindKtwnetEntry(const char* name, char selector, KtwnetTable* table,
                         KtwnetEntry** found);
uint16_t DeleteKtwnetEntry(KtwnetEntry* entry, KtwnetTable* table);
uint16_t MapToTarget(const char* path, KtwnetEntry* copy);
uint16_t MapToShortCutName(const char* machine, KtwnetEntry* copy);
uint16_t MachineStatus(const char* target, KtwMsgRecord* record);
int isValidUNCPathname(const char* path, char* machine, uint32_t machineRoom, char* rest,
                       uint32_t restRoom);
// Two leading separators and 1 to 8 name characters; 0 (with sKTWErrorMessage
// 26, 27 or 29) otherwise.
int isValidShortcutName(const char* name);

// ---- Logon entries -------------------------------------------------------------------
#define KTW_LOGIN_TARGET_SIZE 18
#define KTW_LOGIN_USER_SIZE 9
#define KTW_LOGIN_PASSWORD_SIZE 17
#define KTW_LOGIN_LINE_SIZE 1000
#define KTW_LOGIN_PAGE_SIZE 1024

typedef struct LoginEntry {
  char target[KTW_LOGIN_TARGET_SIZE];
  char userId[KTW_LOGIN_USER_SIZE];
  char password[KTW_LOGIN_PASSWORD_SIZE];  // as stored: escaped and scrambled
  const char* rest;                        // text after the parsed tokens
} LoginEntry;

uint16_t OpenTest(FILE** file, const char* mode);
uint16_t CloseTest(FILE* file);
uint16_t FindEntry(const char* target, LoginEntry* entry, FILE* file, FILE* copy);
uint16_t AddEntry(const char* target, const char* userId, const char* scrambledPassword);
uint16_t DeleteEntry(const char* target);
uint16_t DisplayNetrc(KtwMsgRecord* record);
// The one-byte scramble of stored passwords (shared with the conversation layer).
#define KTW_PASSWORD_SCRAMBLE 0x80u
// Scrambles or unscrambles in place (at most 8 bytes).
void ScramblePassword(char* password);
// Writes tab and newline bytes as "\t" and "\n" (into at most room-1 bytes).
uint16_t ConvertEscapeCharacters(const char* text, char* out, uint32_t room);
// Turns "\t" and "\n" back into tab and newline, in place.
void ExpandEscapes(char* text);

// ---- Whole files and file status (compiled data descriptions) ----------------------
struct stat;
// The status of a named file, or of an open handle when name is null. 0; 1
// with sKTWErrorMessage 13 when the named file does not exist; 3 after message
// 13 when too many files are open, or with the system-call diagnostic.
uint16_t GetStats(const char* name, int handle, struct stat* status);
// Opens a file (open(2) flags) and takes its status when status is not null. 0;
// 1 with sKTWErrorMessage 13 when the file does not exist; 3 after message 13.
uint16_t OpenAFile(const char* name, int flags, int* handle, struct stat* status);
// Reads a whole file into a new block one byte larger than the file (the last
// byte 0; the caller frees it with free()). 0; 3 after message 13, 15 or 16; 4
// after message 10 when storage ran out.
uint16_t UnLoadFile(const char* name, unsigned char** block, uint32_t* length);
// Writes a block to a file, creating or emptying it. 0; 3 after message 13, 14
// or 16.
uint16_t LoadFile(const char* name, const void* block, uint32_t length);

// ---- File-map data descriptions -------------------------------------------------------
// name with oldSuffix replaced by newSuffix when it ends in it (exact case) and
// is longer, else with newSuffix appended; the caller frees it; null when no
// storage is left.
char* ReplaceSuffix(const char* name, const char* oldSuffix, const char* newSuffix);
// Compiles an ADL file into a declare and a plan space (caller frees both). 0
// after message 91; 1 or 3 after message 99; 4 after message 10.
uint16_t InvokeParser(const char* adlFile, unsigned char** declare, unsigned char** plan);
// Makes the compiled forms of a layout-form map current, fills its record
// lengths and key positions, and rebuilds its plan space file when an input is
// newer. 0; 1 or 3 the map cannot be used; 4 a severe failure.
uint16_t InvokeDDC(FMLE* map);

// ---- Configuration language ------------------------------------------------------
// The parser's names carry "ktw": the data-description compiler, which this
// library loads into the same process, exports the plain yacc names.
//
// The source is read from ktwyyin (standard input when it is null).
extern FILE* ktwyyin;
// Errors the last parse counted (messages of class 2 and higher, syntax errors).
extern int ktwyynerrs;
// Starts a source: its name for the messages, line 1, column 1, no comment open.
void ktwInitParse(const char* sourceName);
// Parses the source into the tree of pSACB: 0 when the input was accepted
// (errors may still be counted), 1 when the parse stopped.
int ktwyyparse(void);
// The text of a keyword by its token value, or null.
const char* searchKeyN(int value);

#ifdef __cplusplus
}
#endif

// wnq40api: the client/server call runtime. Generated client programs open a
// session, call remote server programs through transport drivers loaded by
// name, connect to databases through database vehicles, convert call data and
// fetch message texts. Every operation fills the caller's completion block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The completion block every operation fills (732 bytes, no gaps).
struct Cmcomp {
  uint32_t returnCode;   // 0 success, 8 error (4 from a few operations)
  uint32_t reasonCode;   // 7000-9999: the runtime's own; others come from a remote side
  uint32_t insertCount;  // 0-10
  char inserts[10][72];  // NUL-terminated texts
};
static_assert(sizeof(Cmcomp) == 732);
static_assert(offsetof(Cmcomp, reasonCode) == 4 && offsetof(Cmcomp, insertCount) == 8 &&
              offsetof(Cmcomp, inserts) == 12);

#pragma pack(push, 1)
// The call description of CMCALL (333 bytes, native byte order).
struct CmLinkDesc {
  char eyeCatcher[4];  // "COD" when filled from a linkage table
  uint32_t version;    // 1, 2 or 3
  uint32_t Protocol;   // remote communication type; selects the transport driver
  uint32_t LuwType;    // unit-of-work owner: 0 client, 1 server
  uint32_t AppType;    // 0 generated server, 1 other server, 2 test facility
  uint32_t Parmform;   // 0, 1 or 3
  char ConversionTable[9];
  char Location[20];
  char ServerId[20];
  char LinkageTableName[80];
  char Library[20];
  char ExtName[40];
  char version2Field1[20];  // passed to the transport driver unchanged
  char version2Field2[20];
  char providerURL[80];  // version 3
};
#pragma pack(pop)
static_assert(sizeof(CmLinkDesc) == 333);
static_assert(offsetof(CmLinkDesc, version) == 4 && offsetof(CmLinkDesc, Protocol) == 8 &&
              offsetof(CmLinkDesc, LuwType) == 12 && offsetof(CmLinkDesc, AppType) == 16 &&
              offsetof(CmLinkDesc, Parmform) == 20 && offsetof(CmLinkDesc, ConversionTable) == 24 &&
              offsetof(CmLinkDesc, Location) == 33 && offsetof(CmLinkDesc, ServerId) == 53 &&
              offsetof(CmLinkDesc, LinkageTableName) == 73 && offsetof(CmLinkDesc, Library) == 153 &&
              offsetof(CmLinkDesc, ExtName) == 173 && offsetof(CmLinkDesc, version2Field1) == 213 &&
              offsetof(CmLinkDesc, version2Field2) == 233 && offsetof(CmLinkDesc, providerURL) == 253);

// The conversion descriptor of CMCONV (24 bytes).
struct CmConvDesc {
  char eyeCatcher[4];  // "CVOD"; not checked
  uint32_t version;    // 1; not checked
  uint32_t direction;  // 1 local to remote, 2 remote to local
  char tableName[12];  // NUL-terminated
};
static_assert(sizeof(CmConvDesc) == 24 && offsetof(CmConvDesc, tableName) == 12);

// Opcodes of a parameter description (CmParmDesc), a byte string.
enum ParmItemType : unsigned char {
  kItemNone = 0, kItemBin = 1, kItemCha = 2, kItemDbcs = 3, kItemHex = 4, kItemMix = 5,
  kItemNum = 6, kItemNumc = 7, kItemPack = 8, kItemPacf = 9, kItemTextBinPair = 10,
  kOpNoBidi = 242, kOpHeader = 243, kOpTotalWord = 244, kOpVarRecord = 245,
  kOpPrefix6 = 246, kOpPrefix22 = 247, kOpSkip2 = 248, kOpEndField = 249, kOpEndValue = 250,
  kOpBound = 251, kOpVarGroup = 252, kOpFixedGroup = 253, kOpItemName = 254, kOpEnd = 255
};

struct CmSession;

// Entry tables that modules fill for the runtime.
using CmDriverInit = int32_t (*)(uint32_t* context, Cmcomp* comp, uint32_t options);
using CmDriverCall = int32_t (*)(uint32_t context, const char* application, int32_t count,
                                 void** data, unsigned char** descriptions, CmLinkDesc* link,
                                 Cmcomp* comp, CmSession* session);
using CmDriverEnd = int32_t (*)(uint32_t context, Cmcomp* comp);  // close, commit, rollback
using CmInitDriver = int32_t (*)(void** table);                     // "InitDriver"

// Where each entry stands in a driver's entry table and in a database vehicle's.
enum CmDriverEntryIndex : int {
  kDriverInit = 0,
  kDriverCall = 1,
  kDriverClose = 2,
  kDriverCommit = 3,
  kDriverRollback = 4,
  kDriverEntries = 7
};
enum CmVehicleEntryIndex : int {
  kVehicleConnect = 0,
  kVehicleCommit = 1,
  kVehicleRollback = 2,
  kVehicleEntries = 3
};

using CmConvReset = int32_t (*)(CmSession* session, CmLinkDesc* link, Cmcomp* comp,
                                const char* application);
using CmConvDelete = int32_t (*)(CmSession* session);
using CmConvConvert = int32_t (*)(CmSession* session, CmConvDesc* desc, void* clientData,
                                  void* serverData, unsigned char* parmDesc, Cmcomp* comp);

using CmVehicleConnect = int32_t (*)(CmSession* session, uint32_t* options, const char* userId,
                                     const char* password, const char* database, char* dbmsName,
                                     char* dbmsVersion, const char* verb, void* sqlca,
                                     Cmcomp* comp, int32_t reserved);
using CmVehicleEnd = int32_t (*)(CmSession* session, Cmcomp* comp, void* vehicleArgument);

struct CmLinkEntry;
struct CmLinkTableNode;

// A client/server session: one per CMINIT that creates one; the runtime owns it.
struct CmSession {
  struct DriverSlot {
    uint32_t loaded;   // 1: the module is bound and its init entry was called
    uint32_t context;  // set by the driver's init entry
    void** table;      // kDriverEntries entries
  } drivers[20];
  CmLinkEntry* defaultCache;
  CmLinkTableNode* namedCache;
  uint32_t options;
  uint32_t useCount;
  uint32_t dbConnected;
  struct VehicleSlot {
    uint32_t kind;  // 0 none, 2 relational database, 3 ODBC, 4 Oracle
    void** table;   // kVehicleEntries entries
  } vehicles[4];
  void* convState;  // the conversion driver's state, 0 when none
  CmConvReset convReset;
  CmConvDelete convDelete;
  CmConvConvert convConvert;
};

// A conversion exit's answer ("CONVEP"). The tables are the exit's; each
// double-byte table is 256 row pointers indexed by the first byte, each row 256
// native 16-bit characters indexed by the second byte (null: no such row).
struct ConvExitTables {
  char reserved[28];
  const unsigned char* localToRemote;
  const unsigned char* remoteToLocal;
  const uint16_t* const* localToRemoteDouble;
  const uint16_t* const* remoteToLocalDouble;
  uint16_t substituteToRemote;
  uint16_t substituteToLocal;
  unsigned char localKind;   // 0, 1 or 2
  unsigned char remoteKind;  // 0, 1 or 2
};
using CmConvExitEntry = ConvExitTables* (*)();

extern "C" {

// Sessions and modules
int32_t CMINIT(CmSession** session, Cmcomp* comp, uint32_t options, uint32_t* newSession);
int32_t CMCLOSE(CmSession* session, Cmcomp* comp);
int32_t CMSetCurrentHandle(CmSession* session, Cmcomp* comp);
int32_t loadModuleGetAddr(const char* module, const char* entry, void** address, Cmcomp* comp);
int32_t loadServerGetAddr(void* a, void* b, void* c, void* d, uint32_t* out);

// Remote calls and the unit of work
int32_t CMCALL(CmSession* session, const char* application, int32_t count, void** data,
               unsigned char** descriptions, CmLinkDesc* link, Cmcomp* comp);
int32_t CMCOMMIT(CmSession* session, Cmcomp* comp);
int32_t CMCOMMIT2(CmSession* session, Cmcomp* comp, void* vehicleArgument);
int32_t CMROLLBK(CmSession* session, Cmcomp* comp);
int32_t CMROLLBK2(CmSession* session, Cmcomp* comp, void* vehicleArgument);
int32_t CMReadFromLinkTbl(CmSession* session, const char* application, CmLinkDesc* link,
                          Cmcomp* comp);

// Database connection
int32_t CMCONCT(CmSession* session, uint32_t* options, const char* userId, const char* password,
                const char* database, char* dbmsName, char* dbmsVersion, const char* verb,
                void* sqlca, Cmcomp* comp);
int32_t CMGetDBVersion(CmSession* session, uint16_t* kind, Cmcomp* comp);
int32_t CMGetOracleVersion(CmSession* session, uint16_t* kind, Cmcomp* comp);
int32_t getUserIDPassWord(unsigned char* record);

// User-interface record exchange with the gateway. The record is read and
// written in place: CMConverseUI takes it to hold what is sent (the words at 0
// and 12 added); CMConverseUICapacity is told how many bytes it holds, so a
// longer answer fits. Answers 0, 4, or 7830/7845/7846 when the listening
// socket cannot be made, set up or bound.
int32_t CMConverseUI(unsigned char* record);
int32_t CMConverseUICapacity(unsigned char* record, uint32_t capacity);

// Messages and trace
int32_t CMGETERROR(Cmcomp* comp, uint32_t* length, char* buffer);
int32_t trace(int32_t kind, const char* text);
int32_t traceError(Cmcomp* comp);
int32_t traceCmComp(Cmcomp* comp, char* text);

// Call data conversion
int32_t CMCONV(CmSession* session, CmConvDesc* desc, void* data, unsigned char* parmDesc,
               Cmcomp* comp);

// Packing
uint32_t getSize(const unsigned char* description);
int32_t skipHeader(unsigned char** description, Cmcomp* comp);
int32_t buildSizeArray(int32_t count, unsigned char** descriptions, uint32_t** sizes, Cmcomp* comp);
int32_t packData(unsigned char** block, int32_t count, void** data, uint32_t* sizes,
                 CmLinkDesc* link, Cmcomp* comp);
int32_t unPackData(unsigned char* block, int32_t count, void** data, uint32_t* sizes,
                   CmLinkDesc* link, const char* application, Cmcomp* comp);
int32_t errorInErrInfo(const unsigned char* field);
int32_t callingKMX(uint32_t* direction, unsigned char* buffer, uint32_t** sizes,
                   unsigned char** packed, uint32_t driverContext, const char* application,
                   int32_t count, void** data, unsigned char** descriptions, CmLinkDesc* link,
                   Cmcomp* comp, CmSession* session);
int32_t PackZORParmBlock(void* unused, const char* application, int32_t count, void** data,
                         unsigned char** descriptions, CmLinkDesc* link, Cmcomp* comp,
                         unsigned char* block, uint32_t* blockSize, CmSession* session);
int32_t unPackZORParmBlock(int32_t count, void** data, unsigned char** descriptions,
                           const char* application, Cmcomp* comp, unsigned char* block);

// String and name utilities
void StrLower(char* text);
void EndianSwap(void* buffer, int32_t count);
int32_t notCaseSenComp(const char* a, const char* b);
int32_t notCaseSenCompWLen(const char* a, const char* b, int32_t n);
char* wnqSysStrupr(char* text);
int32_t CMGetFullPathName(const char* fileName, char* buffer);
int32_t isWhiteSpace(int32_t c);
int32_t skipWhiteSpace(std::FILE* stream, int32_t* current);
int16_t isServerNameBlank(const char* field);
int16_t isUseridBlank(const char* field);
void trimServerName(const char* field, char* destination);
int32_t getConvTableName(char* destination);

}  // extern "C"

// The driver object of the ODBC vehicle and the records it keeps: sessions,
// connections, statements, cursor entries and binding slots.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "odbcapi.h"
#include "wnqrsxo.h"

namespace odbcveh {

// A shared text that copies itself before a change while others share it.
class RefString {
 public:
  RefString();
  explicit RefString(const char* text) : RefString() { assign(text); }
  void assign(const char* text);  // null assigns the empty text
  const char* text() const { return rep_->c_str(); }
  size_t length() const { return rep_->size(); }
  void stripTrailing(char c);
  void stripLeading(char c);
  void strip(char c) {
    stripTrailing(c);
    stripLeading(c);
  }
  // Same length and bytes; a null text equals the empty text.
  bool equals(const char* text) const;

 private:
  std::string& own();
  std::shared_ptr<std::string> rep_;
};

// Lists of the driver: new items go to the front, so walks meet the newest first.
template <class T>
using PtrList = std::list<T*>;

// Reasons of the vehicle (texts in the call runtime's message file).
enum VehicleReason : uint32_t {
  kReasonNoMemory = 7025,
  kReasonCommit = 7510,
  kReasonRollback = 7520,
  kReasonBadVerb = 7570,
  kReasonNoConnection = 7990,
  kReasonConnect = 7991,
  kReasonPacked = 7992,
  kReasonBadRequest = 7993,
};

// Where a runtime error arose.
enum LocationCode : int32_t {
  kLocCursorNoConnection = 3700,
  kLocStatementNoConnection = 3701,
  kLocStatementAlloc = 3710,
  kLocCursorAlloc = 3711,
  kLocParamArrayNew = 3720,
  kLocColumnArrayNew = 3721,
  kLocParamArrayReplace = 3722,
  kLocColumnArrayReplace = 3723,
  kLocPacked = 3730,
};

// Connect verbs, in the order the verb text is compared.
#define WNQRSXO_VERBS(X) \
  X("R", 1) X("D1A", 2) X("D1C", 3) X("D1E", 4) X("D2A", 5) X("D2C", 6) X("D2E", 7) \
  X("DISC", 8) X("DCURRENT", 9) X("DALL", 10) X("SET", 11) X("QUERYDB", 12)
constexpr uint32_t kVerbUnknown = 13;
constexpr uint32_t kVerbDisc = 8, kVerbDcurrent = 9, kVerbDall = 10, kVerbSet = 11,
                   kVerbQuerydb = 12;

struct PackedArea {
  int16_t scale = 0;
  int16_t byteLength = 0;
  int16_t precision = 0;
  char text[24] = {};
};

using PasswordDigest = std::array<unsigned char, 32>;

// Limits of a packed host variable: the text form holds sign, point, digits
// and terminator; the packing works on 19 digit positions.
constexpr int kPackedMaxOdd = 19;
constexpr int kPackedMaxEven = 18;

}  // namespace odbcveh

// Records the public header names; they live with the driver object.
struct BindSlot {
  SQLLEN lengthWord = 0;
  std::unique_ptr<char[]> text;  // capacity characters; the last is a terminator
  uint32_t textCapacity = 0;
  std::unique_ptr<odbcveh::PackedArea> packed;
  void* callerData = nullptr;
  int16_t* indicator = nullptr;
  int16_t* lengthWordOut = nullptr;
};

struct BindArray {
  explicit BindArray(int n) : count(n), slots(new BindSlot[n]) {}
  int count;
  std::unique_ptr<BindSlot[]> slots;
};

struct OdbcStatement {
  SQLHSTMT handle = nullptr;
  odbcveh::RefString owner;
  int32_t number = 0;
  int16_t parameterCount = 0;
  int16_t columnCount = 0;
  std::unique_ptr<BindArray> parameters;
  std::unique_ptr<BindArray> columns;
};

struct CursorEntry {
  odbcveh::RefString owner;
  odbcveh::RefString name;
  int16_t statementNumber = 0;
  OdbcStatement* statement = nullptr;
  bool open = false;
  int32_t cursorWord = 0;
};

struct OdbcConnection {
  SQLHDBC handle = nullptr;
  bool connected = false;
  uint32_t verbCode = 0;
  uint32_t options = 0;
  odbcveh::PtrList<OdbcStatement> statements;
  odbcveh::PtrList<CursorEntry> cursors;
  CmSession* sessionKey = nullptr;
  odbcveh::RefString dataSourceName;
  odbcveh::RefString userId;
  // The password is kept only as a keyed digest, enough to match names.
  odbcveh::PasswordDigest passwordDigest{};
  bool release = false;
};

namespace odbcveh {

// A binding array of count empty slots, or null when storage is short.
std::unique_ptr<BindArray> makeBindArray(int count);

struct SessionContext {
  CmSession* key = nullptr;
  PtrList<OdbcConnection> connections;
  OdbcConnection* current = nullptr;
  OdbcConnection* defaultConnection = nullptr;
};

class SqlDrv final : public SqlDrvOperations {
 public:
  SqlDrv();
  ~SqlDrv();
  SqlDrv(const SqlDrv&) = delete;
  SqlDrv& operator=(const SqlDrv&) = delete;

  int32_t ConnectVerb(SqlRequest* r) override;
  int32_t Commit(SqlRequest* r) override;
  int32_t RollBack(SqlRequest* r) override;
  int32_t BindParameter(SqlRequest* r) override;
  int32_t BindCol(SqlRequest* r) override;
  int32_t Prepare(SqlRequest* r) override;
  int32_t Execute(SqlRequest* r) override;
  int32_t ExecDirect(SqlRequest* r) override;
  int32_t Fetch(SqlRequest* r) override;
  int32_t Close(SqlRequest* r) override;
  OdbcStatement* GetStatement(SqlRequest* r) override;
  BindSlot* SetParamLength(SqlRequest* r) override;
  char* SetupVarcharCol(SqlRequest* r) override;
  int32_t FixupBindCol(SqlRequest* r) override;
  BindSlot* GetColumnSlot(SqlRequest* r) override;
  int32_t IsStatementReady(SqlRequest* r) override;
  int32_t GetCType(SqlRequest* r) override;
  int32_t GetSqlType(SqlRequest* r) override;
  int32_t MapHostType(SqlRequest* r) override;
  int32_t DeclareCursor(SqlRequest* r) override;
  int32_t GetCursorName(SqlRequest* r) override;
  int32_t FindOpenCursor(SqlRequest* r) override;
  int32_t CloseCursor(SqlRequest* r) override;
  int32_t AllocColumnBindings(SqlRequest* r) override;
  int32_t AllocParamBindings(SqlRequest* r) override;
  int32_t ExecDirectDescribe(SqlRequest* r) override;
  int32_t DescribeCol(SqlRequest* r) override;
  int32_t SetCursorName(SqlRequest* r) override;

  SQLHENV environment() const { return environment_; }

  // Lookups of the connection Part.
  SessionContext* findSession(SqlRequest* r);
  OdbcConnection* currentConnection(SqlRequest* r);
  OdbcConnection* findConnectionByNames(SqlRequest* r);

  // Keyed digest of a password text (the key is drawn once per process).
  PasswordDigest digest(const char* password, int16_t length) const;

 private:
  int32_t namedConnect(SqlRequest* r);
  int32_t resetConnect(SqlRequest* r);
  int32_t implicitConnect(SqlRequest* r);
  int32_t newConnection(SqlRequest* r, bool makeCurrent, OdbcConnection** made);
  int32_t connect(OdbcConnection* c, SqlRequest* r);
  int32_t setConnectionOptions(OdbcConnection* c, SqlRequest* r);
  int32_t queryDbmsInfo(OdbcConnection* c, SqlRequest* r);
  int32_t disconnect(OdbcConnection* c, SqlRequest* r);
  int32_t disconnectSpecific(SqlRequest* r);
  int32_t disconnectCurrent(SqlRequest* r);
  int32_t disconnectAll(SqlRequest* r);
  int32_t setConnect(SqlRequest* r);
  int32_t endUnitOfWork(SqlRequest* r, bool commit);
  void deleteConnection(SessionContext* s, OdbcConnection* c);
  void dropStatements(OdbcConnection* c);
  void deleteStatement(OdbcConnection* c, OdbcStatement* st);
  void makeCurrent(SqlRequest* r, OdbcConnection* c);

  SQLHENV environment_ = nullptr;
  PtrList<SessionContext> sessions_;
  SessionContext* currentSession_ = nullptr;
  std::array<unsigned char, 32> passwordKey_{};
};

// The driver object of the process, made on first use; null when it cannot be.
SqlDrv* driverObject(bool* madeNow = nullptr);

// Completion of a request: result class, SQLSTATE, native error, SQLCA, text.
void completeRequest(SqlRequest* r);
// SQLError into the request; answers SQLError's code.
SQLRETURN fetchDiagnostics(SqlRequest* r);
void fillSqlca(SqlRequest* r);
// A runtime error of the request: error kind 2, result code, completion block
// with return code 8, the reason and inserts, and the location.
void runtimeError(SqlRequest* r, int32_t resultCode, uint32_t reason, int32_t location,
                  const char* insert = nullptr, const char* insert2 = nullptr);
// Fills a completion block: return code 8, reason, inserts cut to fit.
void setComp(Cmcomp* comp, uint32_t reason, const char* insert = nullptr,
             const char* insert2 = nullptr);

// Packed decimal and VARCHAR conversions of the binding Part.
int32_t strToPack(SqlRequest* r, BindSlot* slot, const char* text);
bool packedToText(BindSlot* slot, const unsigned char* packed, int precision, int scale);

// Trace lines.
bool traceOn();
class TraceLine {
 public:
  TraceLine();
  ~TraceLine();
  TraceLine(const TraceLine&) = delete;
  TraceLine& operator=(const TraceLine&) = delete;
  TraceLine& operator<<(const char* text);
  TraceLine& operator<<(long value);
  TraceLine& operator<<(int value) { return *this << static_cast<long>(value); }
  TraceLine& put(char c);

 private:
  void* stream_;
};
constexpr const char* kBlanks11 = "           ";
constexpr const char* kBlanks8 = "        ";
constexpr const char* kMessageLead = "  ----> ";
// "  ----> " and the request's message text.
void traceMessage(const SqlRequest* r);

}  // namespace odbcveh

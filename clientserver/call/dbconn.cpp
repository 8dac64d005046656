// CMCONCT: database connection through a database vehicle bound by name, and
// the user exit that supplies a user id and password.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "bytes.h"
#include "runtime.h"

namespace wnq {

namespace {

// Connects a session to a database through a driver module that is loaded on first need and kept
// in the session's first vehicle slot. CMCONCT takes the user id and password from its arguments
// or, when WNQDBPRMPT is set and the user id is blank, from the user exit. It then has bindVehicle
// fill an empty slot and calls the connect entry of the slot's table. The exit's binding and its
// last accepted record are shared by all sessions of the process.
constexpr size_t kExitRecord = 66;

// consulted goes to 1 on the first request and stays there, so loading the exit is tried once even
// if it fails; bound tells whether entry may be called.
struct UserExitMemory {
  int consulted = 0;
  unsigned char remembered[kExitRecord] = {};
  bool bound = false;
  int16_t (*entry)(unsigned char* record, int32_t zero) = nullptr;
};
UserExitMemory userExit;

bool blank(const char* field, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (field[i] != ' ') return false;
  return true;
}

struct VehicleInfo {
  const char* module;
  const char* init;
  uint32_t kind;
  const char* entryText;
  const char* loadedText;
};
const VehicleInfo kRq5{"wnq40rq5", "InitRQ5Veh", 2, "CMGetDBVersion",
                       "Loaded WNQRQ5 RQ5 Version 2 interface module"};
const VehicleInfo kOdbc{"wnqrsxo", "GetDbDrv", 3, "CMGetODBCVersion", "Loaded ODBCV2 interface module"};
const VehicleInfo kOracle{"wnqora", "InitOraVeh", 4, "CMGetOracleVersion", "Loaded ORACLE interface module"};

int32_t bindVehicle(const VehicleInfo& v, CmSession* s, uint16_t* kindOut, Cmcomp* comp) {
  tracef(0, "%s with session handle: %lx", v.entryText, reinterpret_cast<unsigned long>(s));
  if (comp == nullptr) return 8;
  if (s == nullptr) return fail(comp, kNoSession);
  comp->returnCode = 0;
  CmSession::VehicleSlot& slot = s->vehicles[0];
  // A filled slot is kept whichever vehicle is asked for, and the caller gets the kind that was
  // bound first.
  if (slot.kind == 0) {
    setOk(comp);
    void* init = nullptr;
    bool failed = loadModuleGetAddr(v.module, v.init, &init, comp) != 0;
    if (!failed) {
      // A table can be left over from an attempt that ended with a return code but no kind. The
      // new one starts zeroed, so an entry the module does not fill stays null and can be tested.
      delete[] slot.table;
      slot.table = new (std::nothrow) void*[kVehicleEntries]();
      if (slot.table == nullptr) return fail(comp, kNoMemory);
      // Only this vehicle's init function takes a second argument and reports failure by its
      // result.
      if (v.kind == 3) {
        auto getDbDrv = reinterpret_cast<int32_t (*)(void**, int32_t)>(init);
        failed = getDbDrv(slot.table, 1) != 0;
      } else {
        reinterpret_cast<int32_t (*)(void**)>(init)(slot.table);
      }
    }
    if (failed) {
      delete[] slot.table;
      slot.table = nullptr;
      fail(comp, kDbVehicle);
    } else if (comp->returnCode == 0) {
      // The kind is set last, because a nonzero kind marks the slot as bound and stops later
      // loads.
      slot.kind = v.kind;
      trace(5, v.loadedText);
    }
  }
  if (kindOut != nullptr) *kindOut = static_cast<uint16_t>(slot.kind);
  tracef(1, "%s with session handle: %lx", v.entryText, reinterpret_cast<unsigned long>(s));
  return static_cast<int32_t>(comp->returnCode);
}

}  // namespace

}  // namespace wnq

using namespace wnq;

extern "C" {

int32_t CMGetDBVersion(CmSession* session, uint16_t* kind, Cmcomp* comp) {
  return bindVehicle(kRq5, session, kind, comp);
}

int32_t CMGetOracleVersion(CmSession* session, uint16_t* kind, Cmcomp* comp) {
  return bindVehicle(kOracle, session, kind, comp);
}

int32_t getUserIDPassWord(unsigned char* record) {
  if (record == nullptr) return 0;
  // A zero at offset 64 asks for the remembered record once the exit has been consulted; another
  // value calls the exit again. The remembered record is all zeros until the exit has accepted
  // one.
  if (bytes::rd16(record + 64) == 0 && userExit.consulted == 1) {
    std::memcpy(record, userExit.remembered, kExitRecord);
    return 0;
  }
  if (userExit.consulted == 0) {
    std::memset(record + 20, 0, 20);
    std::memset(userExit.remembered, 0, kExitRecord);
    userExit.consulted = 1;
    const char* name = std::getenv("WNQUEXIT");
    Cmcomp own{};
    void* entry = nullptr;
    if (loadModuleGetAddr(name != nullptr ? name : "WNQUIDPW", "GetUserIDPassWord", &entry, &own) != 0)
      return 0;
    userExit.entry = reinterpret_cast<int16_t (*)(unsigned char*, int32_t)>(entry);
    userExit.bound = true;
  }
  // Result 0 from the exit means the record is accepted; otherwise the one remembered earlier
  // stays.
  if (userExit.bound && userExit.entry(record, 0) == 0)
    std::memcpy(userExit.remembered, record, kExitRecord);
  return 0;
}

int32_t CMCONCT(CmSession* session, uint32_t* options, const char* userId, const char* password,
                const char* database, char* dbmsName, char* dbmsVersion, const char* verb,
                void* sqlca, Cmcomp* comp) {
  tracef(0, "CMCONCT with session handle: %lx", reinterpret_cast<unsigned long>(session));
  if (comp == nullptr) return 8;
  if (session == nullptr) return fail(comp, kNoSession);
  comp->returnCode = 0;
  // Fixed eight-byte fields: a full user id or password has no terminating null.
  char user[8] = {}, pass[8] = {};
  char verbField[19] = {};
  if (verb != nullptr) std::strncpy(verbField, verb, 18);
  wnqSysStrupr(verbField);

  bool userBlank = userId == nullptr || blank(userId, 8);
  if (std::getenv("WNQDBPRMPT") != nullptr && userBlank) {
    auto* record = new (std::nothrow) unsigned char[kExitRecord]();
    if (record == nullptr) return fail(comp, kNoMemory);
    record[60] = 12;
    if (database != nullptr && !blank(database, 18)) std::memcpy(record + 40, database, 18);
    getUserIDPassWord(record);
    std::memcpy(user, record, 8);
    std::memcpy(pass, record + 20, 8);
    delete[] record;
  } else if (!userBlank) {
    std::memcpy(user, userId, 8);
    if (password != nullptr) std::memcpy(pass, password, 8);
  }

  // 0x10000 is tested first, so it wins if both bits are set; with neither bit the RQ5 vehicle is
  // bound.
  uint32_t optionWord = options != nullptr ? *options : 0;
  if (session->vehicles[0].kind == 0) {
    uint16_t kind = 0;
    if (optionWord & 0x10000) bindVehicle(kOdbc, session, &kind, comp);
    else if (optionWord & 0x20000) bindVehicle(kOracle, session, &kind, comp);
    else bindVehicle(kRq5, session, &kind, comp);
  }
  CmSession::VehicleSlot& slot = session->vehicles[0];
  // With no vehicle bound the connect is skipped, and the return code left by bindVehicle goes
  // back to the caller.
  if (slot.kind != 0 && slot.table != nullptr && slot.table[kVehicleConnect] != nullptr) {
    reinterpret_cast<CmVehicleConnect>(slot.table[kVehicleConnect])(
        session, options, user, pass, database, dbmsName, dbmsVersion, verbField, sqlca, comp, 0);
    session->dbConnected = 1;
  }
  tracef(1, "CMCONCT with session handle: %lx", reinterpret_cast<unsigned long>(session));
  return static_cast<int32_t>(comp->returnCode);
}

}  // extern "C"

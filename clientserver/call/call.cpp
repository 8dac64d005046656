// CMCALL and the unit of work over the transport drivers and the database vehicle.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "bytes.h"
#include "runtime.h"

namespace wnq {

namespace {

// Runs remote calls for a session and ends its units of work. CMCALL checks its arguments, settles
// on a link description and passes it to dispatch, which finds the driver for the protocol. A
// driver is loaded on first use, and its entry table and context stay in a slot of the session.
// Commit and rollback later walk those slots, then the database vehicles if a database is
// connected. Errors are reported in the caller's Cmcomp, which the entry points reset before the
// work begins.
struct DriverChoice {
  const char* module;
  int slot;
};

// Protocols served by the same module share its slot: 5 and 19 both give wnqtcp in slot 8, so it
// is loaded once for both. Two modules must never share a slot, since the slot keeps the entry
// table of the module loaded first. For an unknown protocol *out is left as it was.
bool driverFor(uint32_t protocol, DriverChoice* out) {
  switch (protocol) {
    case 1: case 4: case 24: *out = {"wnqrudn", 13}; return true;
    case 2: case 7: case 8: *out = {"wnqtov", 2}; return true;
    case 3: case 20: *out = {"wnqlu2", 9}; return true;
    case 5: case 19: *out = {"wnqtcp", 8}; return true;
    case 9: *out = {"wnq700", 1}; return true;
    case 10: *out = {"wnqdbs", 3}; return true;
    case 11: *out = {"wnqzor", 4}; return true;
    case 13: case 14: *out = {"wnqdce", 6}; return true;
    case 15: *out = {"wnqcgi", 7}; return true;
    case 22: *out = {"wnqipc", 11}; return true;
    case 23: *out = {"wnqdirct", 12}; return true;
    default: return false;
  }
}

// Tells whether the caller's link is complete enough to use without the linkage table. Protocol 0
// counts as not set. The listed protocols also need a location and a server id: 9 with an empty
// ServerId gives false, while 5 gives true without either.
bool generationTimeBinding(const CmLinkDesc* link) {
  if (link == nullptr || link->Protocol == 0) return false;
  switch (link->Protocol) {
    case 9: case 13: case 14: case 16: case 17: case 18:
      return link->Location[0] != '\0' && link->ServerId[0] != '\0';
    default: return true;
  }
}

int32_t dispatch(CmSession* s, const char* application, int32_t count, void** data,
                 unsigned char** descriptions, CmLinkDesc* link, Cmcomp* comp) {
  if (link->version >= 2) {
    // The conversion module is loaded only when a link of version 2 or higher needs it, and
    // convConvert doubles as the mark that this has happened. InitDriver fills the entries in the
    // order reset, delete, convert.
    if (s->convConvert == nullptr) {
      void* init = nullptr;
      if (int32_t rc = loadModuleGetAddr("wnqconv", "InitDriver", &init, comp)) return rc;
      void* entries[3] = {nullptr, nullptr, nullptr};
      reinterpret_cast<CmInitDriver>(init)(entries);
      s->convReset = reinterpret_cast<CmConvReset>(entries[0]);
      s->convDelete = reinterpret_cast<CmConvDelete>(entries[1]);
      s->convConvert = reinterpret_cast<CmConvConvert>(entries[2]);
    }
    if (s->convReset != nullptr) {
      // The reset runs before each call with such a link; if it fails, the driver is not reached.
      if (int32_t rc = s->convReset(s, link, comp, application)) return rc;
    }
  }
  uint32_t protocol = link->Protocol;
  DriverChoice choice{};
  if (!driverFor(protocol, &choice)) return fail(comp, kNoDriver, {std::to_string(protocol)});
  // A reference, so that the table, context and loaded mark set below stay in the session for
  // later calls.
  CmSession::DriverSlot& slot = s->drivers[choice.slot];
  if (slot.loaded == 0) {
    trace(0, "loadAndInitDriver");
    void* init = nullptr;
    int32_t rc = loadModuleGetAddr(choice.module, "InitDriver", &init, comp);
    trace(1, "loadAndInitDriver");
    if (rc != 0) return rc;
    // The parentheses set the entries to null, so one that the driver does not fill in can be
    // recognized by the null tests here and in commit and rollback.
    void** table = new (std::nothrow) void*[kDriverEntries]();
    if (table == nullptr) return fail(comp, kNoMemory);
    reinterpret_cast<CmInitDriver>(init)(table);
    slot.table = table;
    slot.loaded = 1;
    trace(0, "CMDV_INIT");
    auto initEntry = reinterpret_cast<CmDriverInit>(table[kDriverInit]);
    rc = initEntry != nullptr ? initEntry(&slot.context, comp, s->options) : 0;
    trace(1, "CMDV_INIT");
    if (rc != 0) return rc;
    // The init entry was given comp and may have left a code there despite returning 0; the call
    // itself starts from zero.
    comp->returnCode = 0;
  }
  auto call = reinterpret_cast<CmDriverCall>(slot.table != nullptr ? slot.table[kDriverCall] : nullptr);
  if (call == nullptr) return fail(comp, kNoEntry, {"call", choice.module, "0"});
  // Other application types go straight to the driver with the parameters as they came.
  if (link->AppType != 2)
    return call(slot.context, application, count, data, descriptions, link, comp, s);

  // The test facility: the whole call travels as one buffer.
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[32593]());
  if (!buffer) return fail(comp, kNoMemory);
  // callingKMX runs twice with the same variables: direction 1 packs the parameters into the
  // buffer and direction 2 unpacks the reply. sizes and packed carry over from the first pass to
  // the second; if the first fails, they are freed here.
  uint32_t direction = 1;
  uint32_t* sizes = nullptr;
  unsigned char* packed = nullptr;
  int32_t rc = callingKMX(&direction, buffer.get(), &sizes, &packed, slot.context, application,
                          count, data, descriptions, link, comp, s);
  if (rc != 0) {
    std::free(sizes);
    std::free(packed);
    return rc;
  }
  // Sizes of 100 and 50 give length 150 and total 163. The total goes into the description twice,
  // as four bytes at offset 1 and as two bytes at offset 7.
  uint32_t length = 0;
  for (int32_t i = 0; i < count; ++i) length += sizes != nullptr ? sizes[i] : 0;
  uint32_t total = length + 13;
  unsigned char bufferDesc[] = {243, 0, 0, 0, 0, 242, 4, 0, 0, 255};
  bytes::wr32(bufferDesc + 1, total);
  bytes::wr16(bufferDesc + 7, static_cast<uint16_t>(total));
  void* one[1] = {buffer.get()};
  unsigned char* oneDesc[1] = {bufferDesc};
  // The server's own status in the buffer decides, not the driver's result.
  call(slot.context, "wnqkmx", 1, one, oneDesc, link, comp, s);
  // The status must be read first, because the next line puts the data length for unpacking into
  // the same four bytes.
  uint32_t status = bytes::rd32(buffer.get());
  bytes::wr32(buffer.get(), length);
  direction = 2;
  int32_t unpacked = callingKMX(&direction, buffer.get(), &sizes, &packed, slot.context,
                                application, count, data, descriptions, link, comp, s);
  // Unpacking has run by now whatever the status was, but a nonzero status takes precedence over
  // its result.
  if (status != 0) return fail(comp, kTestFacilityStatus, {std::to_string(status), application});
  return unpacked;
}

// Rolls back every driver and vehicle that can be, even after one fails. Each reports into a
// Cmcomp of its own, and take copies a failure to comp only while comp holds none. So the first
// failure is kept, and after a failed commit the commit's own error stays in place.
int32_t rollbackAll(CmSession* s, Cmcomp* comp, void* vehicleArgument) {
  auto take = [&](const Cmcomp& own) {
    if (own.returnCode != 0 && comp->returnCode == 0) std::memcpy(comp, &own, sizeof own);
  };
  for (auto& slot : s->drivers) {
    // Slots without a context or a rollback entry are passed over, so a driver that was never used
    // in this session is not called.
    if (slot.loaded == 1 && slot.context != 0 && slot.table != nullptr &&
        slot.table[kDriverRollback] != nullptr) {
      Cmcomp own{};
      reinterpret_cast<CmDriverEnd>(slot.table[kDriverRollback])(slot.context, &own);
      take(own);
    }
  }
  if (s->dbConnected) {
    for (auto& vehicle : s->vehicles) {
      if (vehicle.kind != 0 && vehicle.table != nullptr &&
          vehicle.table[kVehicleRollback] != nullptr) {
        Cmcomp own{};
        reinterpret_cast<CmVehicleEnd>(vehicle.table[kVehicleRollback])(s, &own, vehicleArgument);
        take(own);
      }
    }
  }
  return static_cast<int32_t>(comp->returnCode);
}

// Drivers commit first, and the first failure ends their loop. The vehicles are then left out, so
// the database is not committed after a driver has failed. An error left in comp leads to a
// rollback of all participants.
int32_t commit(const char* entryText, CmSession* s, Cmcomp* comp, void* vehicleArgument) {
  tracef(0, "%s with session handle: %lx", entryText, reinterpret_cast<unsigned long>(s));
  // Without a Cmcomp there is nowhere to put an error, so the bare code 8 is returned.
  if (comp == nullptr) return 8;
  if (s == nullptr) return fail(comp, kNoSession);
  setOk(comp);
  trace(0, "COMMIT");
  bool driverFailed = false;
  for (auto& slot : s->drivers) {
    if (slot.loaded == 1 && slot.context != 0 && slot.table != nullptr &&
        slot.table[kDriverCommit] != nullptr) {
      reinterpret_cast<CmDriverEnd>(slot.table[kDriverCommit])(slot.context, comp);
      if (comp->returnCode != 0) {
        driverFailed = true;
        break;
      }
    }
  }
  if (s->dbConnected && !driverFailed) {
    for (auto& vehicle : s->vehicles)
      if (vehicle.kind != 0 && vehicle.table != nullptr &&
          vehicle.table[kVehicleCommit] != nullptr)
        reinterpret_cast<CmVehicleEnd>(vehicle.table[kVehicleCommit])(s, comp, vehicleArgument);
  }
  if (comp->returnCode != 0) rollbackAll(s, comp, vehicleArgument);
  trace(1, "COMMIT");
  tracef(1, "%s with session handle: %lx", entryText, reinterpret_cast<unsigned long>(s));
  return static_cast<int32_t>(comp->returnCode);
}

// comp is cleared before rollbackAll, so the returned code comes from this rollback and not from
// an earlier call.
int32_t rollback(const char* entryText, CmSession* s, Cmcomp* comp, void* vehicleArgument) {
  tracef(0, "%s with session handle: %lx", entryText, reinterpret_cast<unsigned long>(s));
  if (comp == nullptr) return 8;
  if (s == nullptr) return fail(comp, kNoSession);
  setOk(comp);
  int32_t rc = rollbackAll(s, comp, vehicleArgument);
  tracef(1, "%s with session handle: %lx", entryText, reinterpret_cast<unsigned long>(s));
  return rc;
}

}  // namespace

}  // namespace wnq

using namespace wnq;

extern "C" {

int32_t CMCALL(CmSession* session, const char* application, int32_t count, void** data,
               unsigned char** descriptions, CmLinkDesc* link, Cmcomp* comp) {
  tracef(0, "CMCALL with session handle: %lx", reinterpret_cast<unsigned long>(session));
  if (comp == nullptr) {
    trace(4, "Cmcomp is not allocated");
    return 8;
  }
  setOk(comp);
  if (session == nullptr) return fail(comp, kNoSession);
  if (application == nullptr || application[0] == '\0') return fail(comp, kNoApplication);
  // With a count of zero both arrays may be null, since the loop below does not touch them.
  if (count > 0 && (data == nullptr || descriptions == nullptr))
    return fail(comp, kBadArgument, {"CMCALL"});
  for (int32_t i = 0; i < count; ++i) {
    // Each description must start with 243. The error counts parameters from 1, so a bad first one
    // is reported as "1".
    if (descriptions[i] == nullptr || descriptions[i][0] != 243)
      return fail(comp, kBadParmDesc, {std::to_string(i + 1)});
  }
  tracef(5, "Calling application %s\n", application);

  // A zeroed working copy for the table lookup, so the caller's link is not changed when it is
  // incomplete.
  CmLinkDesc fresh{};
  CmLinkDesc* chosen = nullptr;
  int32_t result = 0;
  if (generationTimeBinding(link)) {
    trace(5, "Generation time binding in effect");
    traceLinkDesc(link);
    if (dumpData)
      dump(application, count, data, descriptions, link,
           "CMCALL - Description and Parameter Data Before Call", 0);
    chosen = link;
  } else {
    // Only fields the caller filled in are taken over as input for the lookup; Protocol is not
    // among them and stays 0. The later fields are read only if the link's version says that it
    // has them.
    if (link != nullptr) {
      fresh.version = link->version;
      if (link->LinkageTableName[0] != '\0')
        std::memcpy(fresh.LinkageTableName, link->LinkageTableName, sizeof fresh.LinkageTableName);
      if (link->ConversionTable[0] != '\0')
        std::memcpy(fresh.ConversionTable, link->ConversionTable, sizeof fresh.ConversionTable);
      if (link->Location[0] != '\0') std::memcpy(fresh.Location, link->Location, sizeof fresh.Location);
      if (link->version >= 2) {
        std::memcpy(fresh.version2Field1, link->version2Field1, sizeof fresh.version2Field1);
        std::memcpy(fresh.version2Field2, link->version2Field2, sizeof fresh.version2Field2);
      }
      if (link->version >= 3 && link->providerURL[0] != '\0')
        std::memcpy(fresh.providerURL, link->providerURL, sizeof fresh.providerURL);
    }
    trace(0, "CMReadFromLinkTbl");
    result = CMReadFromLinkTbl(session, application, &fresh, comp);
    trace(1, "CMReadFromLinkTbl");
    // A failed lookup leaves chosen null: the call is skipped, but the cleanup at the end still
    // runs and the lookup's code is returned.
    if (result == 0) {
      traceLinkDesc(&fresh);
      if (dumpData)
        dump(application, count, data, descriptions, &fresh,
             "CMCALL - Description and Parameter Data Before Call", 0);
      chosen = &fresh;
    }
  }
  if (chosen != nullptr) {
    result = dispatch(session, application, count, data, descriptions, chosen, comp);
    if (dumpData)
      dump(application, count, data, descriptions, nullptr, "CMCALL - Parameter Data After Call", 2);
  }
  trace(0, "Read WNQLKOPT");
  // Only the presence of the variable counts, so an empty value also frees the caches. This comes
  // after the call, when the link is no longer needed.
  if (std::getenv("WNQLKOPT") != nullptr) freeLinkCaches(session);
  trace(1, "Read WNQLKOPT");
  tracef(1, "CMCALL with session handle: %lx", reinterpret_cast<unsigned long>(session));
  return result;
}

int32_t CMCOMMIT(CmSession* session, Cmcomp* comp) {
  // The vehicles get the address of this zeroed local word, which is valid only until the call
  // returns. CMCOMMIT2 passes on the caller's pointer instead.
  uint32_t work = 0;
  return commit("CMCOMMIT", session, comp, &work);
}

int32_t CMCOMMIT2(CmSession* session, Cmcomp* comp, void* vehicleArgument) {
  return commit("CMCOMMIT2", session, comp, vehicleArgument);
}

int32_t CMROLLBK(CmSession* session, Cmcomp* comp) {
  // Serves as the vehicle argument in the same way as in CMCOMMIT.
  uint32_t work = 0;
  return rollback("CMROLLBK", session, comp, &work);
}

int32_t CMROLLBK2(CmSession* session, Cmcomp* comp, void* vehicleArgument) {
  return rollback("CMROLLBK2", session, comp, vehicleArgument);
}

}  // extern "C"

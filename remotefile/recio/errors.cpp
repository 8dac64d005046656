// Composers: a reply code point to its usual parameter objects (BldErrMsg), and
// an operating-system error number to a reply (Err_Msg).
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "recio_internal.h"

namespace recio {

// Reply composition runs on two tables. BldErrMsg looks the code point up in kCompositions, has
// build turn the row's kinds into parameter objects one by one, and hands the array to
// queueObjects, or releases what was built when an object is missing. Err_Msg looks the error
// number up in its own table and ends in BldErrMsg with a reply code point, a severity and the a
// and c values. The two call each other, since BldErrMsg passes code point 0xF000 on to Err_Msg.
uint16_t queueObjects(uint16_t codePoint, void* const* objects, int count);

namespace {

// What goes into each object of a composed reply.
enum class Obj : uint8_t {
  Svrcod,         // the severity argument
  Srvdgn,         // one number, 0
  SrvdgnA,        // one number, a
  AccmthclA,
  Filnam,         // the file name (context first, else the name argument)
  FilnamName,     // the name argument
  KeydefcdA,
  ReccntB,
  RecnbrC,
  Basfilnm,       // the file name
  Csrposst,       // 0xF1
  Dtalckst,       // 0xF1
  ErrfilnmName,
  StgclsnmA,      // a as a decimal string
  Basstgnm,       // from the context
  MgmclsnmA,
  Basmgmnm,
  CodpntA,
  CodpntC,
  Maxopn0,
  PrccnvcdA,
  SynerrcdA,
  KeyvalName,
  Newfilnm,       // the file name
};

// One row: the code points that share an object list, and that list in queuing order. An
// initializer_list only refers to its array, so rows belong in a static table; a copy of a local
// row would outlive its arrays.
struct Composition {
  std::initializer_list<uint16_t> codePoints;
  std::initializer_list<Obj> objects;
};

using enum Obj;
// Lookup takes the first row holding a code point, so a code point belongs in one row only. A row
// may list at most 8 kinds, the size of the array in BldErrMsg; 0x1208 and 0x1240 already use all
// 8.
const Composition kCompositions[] = {
    {{0x1230, 0x1231}, {Svrcod, AccmthclA, Srvdgn}},
    {{0xF212, 0xF207, 0xF214, 0x1257, 0xF205, 0xF211}, {Svrcod, SrvdgnA}},
    {{0x123D}, {Svrcod, Filnam, KeydefcdA, Srvdgn}},
    {{0x1266, 0x1237, 0x121C, 0xF210}, {Svrcod, Srvdgn}},
    {{0x1232}, {Svrcod, ReccntB, Srvdgn}},
    {{0x1234}, {Svrcod, Basfilnm, Srvdgn}},
    {{0x1205, 0x1260, 0x123F, 0x126F, 0x1225, 0x124E}, {Svrcod, Csrposst, Dtalckst, Filnam, Srvdgn}},
    {{0x1206, 0x1209, 0x120A, 0x1249, 0x124A, 0x1215, 0x1224, 0x124D},
     {Svrcod, Csrposst, Dtalckst, Filnam, ReccntB, RecnbrC, Srvdgn}},
    {{0x1208}, {Svrcod, Csrposst, Dtalckst, ErrfilnmName, Filnam, ReccntB, RecnbrC, Srvdgn}},
    {{0x125E, 0x1258, 0x1207, 0x120B, 0x123A, 0x1212, 0x120E, 0x122D, 0x1204},
     {Svrcod, Filnam, Srvdgn}},
    {{0x123B}, {Svrcod, Filnam, ReccntB, SrvdgnA}},
    {{0x120D, 0x121E}, {Svrcod, Filnam, ReccntB, Srvdgn}},
    {{0x125A}, {Svrcod, Filnam, Csrposst, Dtalckst, ReccntB, RecnbrC, SrvdgnA}},
    {{0x120C}, {Svrcod, Filnam, Csrposst, Dtalckst, RecnbrC, ReccntB, Srvdgn}},
    {{0xF216}, {Svrcod, Filnam}},
    {{0x120F, 0x123C, 0x1233}, {Svrcod, Csrposst, Dtalckst, Filnam, ReccntB, SrvdgnA}},
    {{0x1250, 0x1251}, {Svrcod, CodpntA, Srvdgn}},
    {{0x1201}, {Svrcod, Filnam, ErrfilnmName, Csrposst, Dtalckst, Srvdgn}},
    {{0x1240}, {Svrcod, Csrposst, Dtalckst, Filnam, KeyvalName, ReccntB, RecnbrC, Srvdgn}},
    {{0x124F}, {Svrcod, Newfilnm, Srvdgn}},
    {{0x1253, 0x1252}, {Svrcod, CodpntA, ReccntB, Srvdgn}},
    {{0x1244}, {Svrcod, Filnam, Maxopn0, Srvdgn}},
    {{0x1245}, {Svrcod, PrccnvcdA, ReccntB, Srvdgn}},
    {{0x1259}, {Svrcod, Filnam, SrvdgnA}},
    {{0x1239}, {Svrcod, FilnamName, StgclsnmA, Basfilnm, Basstgnm, Srvdgn}},
    {{0x1238}, {Svrcod, FilnamName, MgmclsnmA, Basfilnm, Basmgmnm, Srvdgn}},
    {{0x1254}, {Svrcod, Dtalckst, Csrposst, ReccntB, SrvdgnA}},
    {{0x124C}, {Svrcod, SynerrcdA, ReccntB, CodpntC, Srvdgn}},
};

// Err_Msg's code point that means "compose from an error number".
constexpr uint16_t kFromErrorNumber = 0xF000;
constexpr uint8_t kStatusTrue = 0xF1;
// Travels as a, which the 0x1254 row puts into the SRVDGN object.
constexpr uint32_t kGenericReason = 2;

const Composition* findComposition(uint16_t codePoint) {
  for (const Composition& c : kCompositions)
    if (std::find(c.codePoints.begin(), c.codePoints.end(), codePoint) != c.codePoints.end())
      return &c;
  return nullptr;
}

// The kind decides how a, b and c are read; they have no fixed meaning of their own. A null return
// makes BldErrMsg drop the whole reply. The switch has no default, so a compiler can warn when a
// new Obj lacks a case.
void* build(Obj kind, uint16_t severity, const RecioFileContext* file, uint32_t a, uint32_t b,
            uint32_t c, const char* name) {
  // A context without a file name counts as no context here, so name is still used.
  const char* fileName = (file != nullptr && file->fileName != nullptr) ? file->fileName : name;
  switch (kind) {
    case Svrcod: return Build_svrcod(severity);
    case Srvdgn: return Build_srvdgn(1, 0u);
    case SrvdgnA: return Build_srvdgn(1, a);
    case AccmthclA: return Build_accmthcl(static_cast<uint16_t>(a));
    case Filnam: return Build_filnam(fileName);
    case FilnamName: return Build_filnam(name);
    // Only the low 8 bits go in: an a of 0x102 arrives as 2.
    case KeydefcdA: return Build_keydefcd(static_cast<uint8_t>(a));
    case ReccntB: return Build_reccnt(b);
    case RecnbrC: return Build_recnbr(c);
    case Basfilnm: return Build_basfilnm(fileName);
    case Csrposst: return Build_csrposst(kStatusTrue);
    case Dtalckst: return Build_dtalckst(kStatusTrue);
    case ErrfilnmName: return Build_errfilnm(name);
    // The temporary string lives until the full expression ends, so its text stays valid while the
    // builder runs.
    case StgclsnmA: return Build_stgclsnm(std::to_string(a).c_str());
    case Basstgnm: return Build_basstgnm(file != nullptr ? file->baseStorageClass : nullptr);
    case MgmclsnmA: return Build_mgmclsnm(std::to_string(a).c_str());
    case Basmgmnm: return Build_basmgmnm(file != nullptr ? file->baseManagementClass : nullptr);
    case CodpntA: return Build_codpnt(static_cast<uint16_t>(a));
    case CodpntC: return Build_codpnt(static_cast<uint16_t>(c));
    case Maxopn0: return Build_maxopn(0);
    case PrccnvcdA: return Build_prccnvcd(static_cast<uint8_t>(a));
    case SynerrcdA: return Build_synerrcd(static_cast<uint8_t>(a));
    case KeyvalName: return Build_keyval(name);
    case Newfilnm: return Build_newfilnm(fileName);
  }
  return nullptr;
}

}  // namespace

}  // namespace recio

using namespace recio;

extern "C" uint16_t BldErrMsg(uint16_t codePoint, uint16_t severity, const RecioFileContext* file,
                              uint32_t a, uint32_t b, uint32_t c, const char* name,
                              uint16_t* result) {
  // Here a carries the error number, cut to 16 bits; severity, b and c are dropped because Err_Msg
  // picks its own. No row there replies with 0xF000, so the calls cannot loop.
  if (codePoint == kFromErrorNumber) return Err_Msg(static_cast<uint16_t>(a), file, name, result);
  const Composition* composition = findComposition(codePoint);
  // Stands when the code point has no row: nothing is queued and 16 is returned.
  uint16_t queued = RECIO_SEV_SEVERE;
  if (composition != nullptr) {
    void* objects[8] = {};
    int count = 0;
    bool complete = true;
    for (Obj kind : composition->objects) {
      objects[count] = build(kind, severity, file, a, b, c, name);
      // Building goes on after a null, so the release loop below has to skip empty slots.
      if (objects[count] == nullptr) complete = false;
      ++count;
    }
    if (complete) {
      queued = queueObjects(codePoint, objects, count);
    } else {
      queued = RECIO_SEV_SEVERE;  // the out-of-storage reply is already queued
      // queueObjects was not called, so the objects still belong to this function.
      for (int i = 0; i < count; ++i)
        if (objects[i] != nullptr) FreeMemory(state().poolId, objects[i], RECIO_TRANSIENT);
    }
  }
  // With severity 8 and a queuing result of 0, the caller gets 0 back and finds 8 in *result.
  if (result != nullptr) *result = std::max(severity, queued);
  return queued;
}

extern "C" uint16_t Err_Msg(uint16_t errorNumber, const RecioFileContext* file, const char* name,
                            uint16_t* result) {
  // Without context the file is withheld, and file name objects fall back to the name argument.
  // detail fills a with the error number or c with the record number; None leaves both 0.
  struct Mapping {
    std::initializer_list<uint16_t> numbers;
    uint16_t reply;
    bool context;
    enum : uint8_t { None, NumberAsA, RecordAsC } detail;
  };
  // For example, 33 on a file at record 7 becomes 0x124A with c 7, so RECNBR carries 7 and RECCNT
  // 0.
  static const Mapping kMappings[] = {
      {{1}, 0x1250, true, Mapping::NumberAsA},
      {{2, 3}, 0x120E, false, Mapping::None},
      {{4}, 0x1244, false, Mapping::None},
      {{5}, 0x123B, true, Mapping::None},
      {{6, 130}, 0x1257, true, Mapping::NumberAsA},
      {{12}, 0x1230, true, Mapping::NumberAsA},
      {{17}, 0x124F, false, Mapping::None},
      {{32}, 0x120D, false, Mapping::None},
      {{33}, 0x124A, true, Mapping::RecordAsC},
      {{36, 111, 122}, 0x1233, true, Mapping::NumberAsA},
      {{87}, 0x1251, true, Mapping::NumberAsA},
      {{108}, 0x1237, false, Mapping::None},
      {{109, 231}, 0xF207, false, Mapping::None},
      {{112}, 0x120F, true, Mapping::None},
      {{206}, 0x1212, false, Mapping::None},
  };
  // A number with no row leaves the loop: 50 is sent as 0x1254 with severity 50, and *result
  // becomes at least 50.
  for (const Mapping& m : kMappings) {
    if (std::find(m.numbers.begin(), m.numbers.end(), errorNumber) == m.numbers.end()) continue;
    uint32_t a = m.detail == Mapping::NumberAsA ? errorNumber : 0;
    uint32_t c = (m.detail == Mapping::RecordAsC && file != nullptr) ? file->recordNumber : 0;
    return BldErrMsg(m.reply, RECIO_SEV_ERROR, m.context ? file : nullptr, a, 0, c, name, result);
  }
  // Any other number: a generic reply whose severity is the number itself.
  return BldErrMsg(kRpyGeneric, errorNumber, file, kGenericReason, 0, 0, name, result);
}

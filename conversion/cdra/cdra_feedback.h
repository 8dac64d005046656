// The codes the conversion service and its algorithms module put into a
// FeedBack: a status class and a reason within it. Callers test these numbers,
// so they never change. The reasons of some classes number the checks of each
// procedure in turn, so one pair can stand under several names, one for each
// check that reports it.
#pragma once

#include <cstdint>
#include <cstring>

#include "qhvcdra.h"

namespace cdra {

enum FbStatus : uint16_t {
  kStatusOk = 0,
  kStatusWarning = 1,       // not found, or a warning that leaves the outputs valid
  kStatusZero = 2,          // a CCSID, code page or character set is 0
  kStatusReserved = 3,      // a CCSID or code page in the reserved range
  kStatusNoRoom = 4,        // more data than room
  kStatusInconsistent = 5,  // the request does not fit together
  kStatusFailure = 6,       // resource, memory, binding or token failure
  kStatusBadContents = 7,   // the resource or a table file holds what cannot be used
  kStatusOutOfRange = 8,    // an argument is missing or out of range
  kStatusSubstituted = 256,
  kStatusService = 2048,    // the service's lock, initialisation or trace failed
};

struct FbCode {
  uint16_t status;
  uint16_t reason;
};

inline constexpr FbCode kOk{kStatusOk, 0};

inline constexpr FbCode kNotFound{kStatusWarning, 1};  // not in the CCSID resource, no method
inline constexpr FbCode kOtherScheme{kStatusWarning, 2};   // found under another scheme only
inline constexpr FbCode kSchemeChosen{kStatusWarning, 3};  // the resource chose the scheme
inline constexpr FbCode kFlagZero{kStatusWarning, 4};      // a control item of flag 0 delivered
inline constexpr FbCode kStringTypeNotAllowed{kStatusWarning, 5};
// gccasn 0: the method table has no default method, or a CCSID is not known.
inline constexpr FbCode kNoDefaultMethod{kStatusWarning, 6};
inline constexpr FbCode kSchemeNotSingleOrDouble{kStatusWarning, 9};

inline constexpr FbCode kZeroCcsid{kStatusZero, 1};  // CDRMSCI: ccsid1
inline constexpr FbCode kZeroCodePage{kStatusZero, 1};
inline constexpr FbCode kZeroCcsid2{kStatusZero, 2};
inline constexpr FbCode kZeroCharacterSet{kStatusZero, 2};

inline constexpr FbCode kReservedCcsid{kStatusReserved, 1};  // CDRMSCI: ccsid1
inline constexpr FbCode kReservedCodePage{kStatusReserved, 1};
inline constexpr FbCode kReservedCcsid2{kStatusReserved, 2};

inline constexpr FbCode kNoRoom{kStatusNoRoom, 1};
// The code that did not fit is a two-byte code of a mixed output.
inline constexpr FbCode kNoRoomTwoByte{kStatusNoRoom, 2};

// An odd count of numbers; for the algorithms an input length the method cannot
// take: odd, a NUL pair at an odd offset, a lone byte at the end, or (CALG5) no
// NUL within Length1.
inline constexpr FbCode kOddCount{kStatusInconsistent, 1};
inline constexpr FbCode kBadInputLength{kStatusInconsistent, 1};
inline constexpr FbCode kStartOutsideList{kStatusInconsistent, 2};
inline constexpr FbCode kKindNotDefined{kStatusInconsistent, 3};
inline constexpr FbCode kOddDoubleByteRun{kStatusInconsistent, 4};
inline constexpr FbCode kNoNul{kStatusInconsistent, 5};
// A conversion run given lengths or buffers it cannot use reports it as a
// missing NUL.
inline constexpr FbCode kBadRunBuffers{kStatusInconsistent, 5};
inline constexpr FbCode kNulInOutput{kStatusInconsistent, 6};
inline constexpr FbCode kNoPadOrSubstitute{kStatusInconsistent, 7};
inline constexpr FbCode kOddRoomNulEnded{kStatusInconsistent, 8};
inline constexpr FbCode kOddRoomPadded{kStatusInconsistent, 9};
inline constexpr FbCode kRestNotAboveCount{kStatusInconsistent, 10};  // n2 not above n1
inline constexpr FbCode kNoCodeRow{kStatusInconsistent, 11};  // a first byte begins no code
inline constexpr FbCode kShiftOutNotClosed{kStatusInconsistent, 12};
inline constexpr FbCode kShiftInNotOpened{kStatusInconsistent, 13};

inline constexpr FbCode kCannotOpen{kStatusFailure, 1};
inline constexpr FbCode kNoMemory{kStatusFailure, 2};
inline constexpr FbCode kCannotBind{kStatusFailure, 3};
inline constexpr FbCode kCannotLoadTable{kStatusFailure, 4};
inline constexpr FbCode kBadToken{kStatusFailure, 6};  // not in the list, or in use
// The algorithms: no state or table, or one of another kind.
inline constexpr FbCode kBadState{kStatusFailure, 6};
// CALG4: a byte whose length pair is neither (1, 1) nor (2, 2).
inline constexpr FbCode kBadLengthPair{kStatusFailure, 6};
// A method or loader that cannot be set up: arguments, tables or control items
// it cannot take, or no memory.
inline constexpr FbCode kCannotSetUp{kStatusFailure, 7};

inline constexpr FbCode kBadContents{kStatusBadContents, 1};
inline constexpr FbCode kBadTableFile{kStatusBadContents, 2};
inline constexpr FbCode kWrongTableType{kStatusBadContents, 3};
inline constexpr FbCode kSchemeZero{kStatusBadContents, 4};
inline constexpr FbCode kEmptyList{kStatusBadContents, 6};

// A missing argument, or a number beyond 16 bits.
inline constexpr FbCode kBadArgument{kStatusOutOfRange, 1};
inline constexpr FbCode kCountTooLarge{kStatusOutOfRange, 2};  // n1
inline constexpr FbCode kCountTooSmall{kStatusOutOfRange, 3};  // n1
inline constexpr FbCode kSchemeOutOfRange{kStatusOutOfRange, 4};
inline constexpr FbCode kLength1Negative{kStatusOutOfRange, 5};
inline constexpr FbCode kLength2Negative{kStatusOutOfRange, 6};
inline constexpr FbCode kGccasnOutOfRange{kStatusOutOfRange, 7};
inline constexpr FbCode kCodePageSchemeOutOfRange{kStatusOutOfRange, 9};  // CDRSMXC
inline constexpr FbCode kControlCountTooSmall{kStatusOutOfRange, 10};    // CDRGCTL n1
inline constexpr FbCode kSelectorOutOfRange{kStatusOutOfRange, 11};
// CDRMSCI numbers the checks of its arguments.
inline constexpr FbCode kCcsid1OutOfRange{kStatusOutOfRange, 1};
inline constexpr FbCode kCcsid2OutOfRange{kStatusOutOfRange, 2};
inline constexpr FbCode kStringType1OutOfRange{kStatusOutOfRange, 3};
inline constexpr FbCode kStringType2OutOfRange{kStatusOutOfRange, 4};

// A character was replaced by the substitution character: the written code
// equals the target's substitute, or the table's indicator marks it.
inline constexpr FbCode kSubstitutedByValue{kStatusSubstituted, 1};
inline constexpr FbCode kSubstitutedByIndicator{kStatusSubstituted, 2};

inline constexpr FbCode kLockFailed{kStatusService, 1};
inline constexpr FbCode kInitFailed{kStatusService, 2};
inline constexpr FbCode kLockCreateFailed{kStatusService, 2};  // the algorithms
inline constexpr FbCode kTraceFailed{kStatusService, 3};

inline void clearFb(FeedBack* fb) {
  if (fb != nullptr) std::memset(fb, 0, sizeof *fb);
}
inline void setFb(FeedBack* fb, FbCode code) {
  if (fb == nullptr) return;
  fb->status = code.status;
  fb->reason = code.reason;
}
inline bool fbClear(const FeedBack* fb) { return fb->status == 0 && fb->reason == 0; }
inline bool fbIs(const FeedBack* fb, FbCode code) {
  return fb->status == code.status && fb->reason == code.reason;
}

}  // namespace cdra

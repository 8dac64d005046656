// The checks of each function code on the caller's argument block, made
// before anything is looked up or sent. One row per code: the option word,
// the bits it may hold, and the further checks in their order.
#include <cstring>

#include "router_internal.h"

namespace ktwmain {

namespace {

constexpr uint32_t kOptionsNone = 0;
constexpr uint16_t kCodpntRecordCount = 0x111A;
constexpr uint32_t kDescriptorSize = RECIO_ATTRIBUTE_DESCRIPTOR_SIZE;

// Diagnostic numbers of the argument checks.
enum Diagnostic : uint32_t {
  // These numbers go out in the reply's diagnostic object. kDiagRecordArea also changes what
  // CheckArgument accepts, so it is more than a label.
  kDiagRecordArea = 1,
  kDiagKeyObject = 2,
  kDiagRecordNumber = 4,
  kDiagCount = 6,
  kDiagFileName = 7,
  kDiagHandle = 8,
  kDiagMore = 9,
};

// The diagnostic carries only the offending bits, as the callers pass them, not the whole option
// word.
uint32_t badOptions(uint32_t bits) {
  return queued(LogRpyMsg(kRpyBadOptions, Build_svrcod(kSevere), Build_srvdgn(1, bits)), kSevere);
}

// A null value is reported as count 0, the same as a pointer to 0. Callers pass null when the
// fault lies in something other than a count.
uint32_t missingValue(uint16_t codePoint, const uint32_t* value) {
  void* count = value != nullptr ? Build_reccnt(*value) : Build_reccnt(0);
  return queued(LogRpyMsg(kRpyBadValue, Build_svrcod(kError), Build_codpnt(codePoint), count,
                          Build_srvdgn(1, 0u)),
                kError);
}

// The memory-access query has no equal here: an area passes when it is given
// and has a length.
uint32_t CheckArgument(const void* address, uint32_t length, uint32_t diagnostic) {
  // Tested before the address, so a record area with length 0 to 3 passes even when its address is
  // null. Other diagnostics have no such exemption.
  if (diagnostic == kDiagRecordArea && length < 4) return kOk;
  if (address != nullptr && length != 0) return kOk;
  // Diagnostic 0 fails without queuing a reply.
  if (diagnostic == 0) return kSevere;
  return queued(LogRpyMsg(kRpyArgument, Build_svrcod(kSevere), Build_srvdgn(1, diagnostic)),
                kSevere);
}

// A caller object (u32 length with its head, u16 code point, data): its head,
// then its whole length.
uint32_t checkObject(const void* object, uint32_t diagnostic) {
  // Must come first: it turns away a null object before its length is read from the head. The
  // fixed length 6 keeps clear of the short-area exemption.
  uint32_t rc = CheckArgument(object, 6, diagnostic);
  if (rc != kOk) return rc;
  uint32_t length = 0;
  std::memcpy(&length, object, 4);
  return CheckArgument(object, length, diagnostic);
}

// Zero is the one count refused, under code point 0x111A.
uint32_t count(const RecioWord* words, int n) {
  uint32_t value = number(words, n);
  return value != 0 ? kOk : missingValue(kCodpntRecordCount, &value);
}

// A record area (address word, length word): skipped when bit 0x20 asks for no
// record and none of the bits in `needed` asks for one.
uint32_t recordArea(const RecioWord* words, int at, uint32_t options, uint32_t needed) {
  // With needed 0x06, options 0x20 skip the check, while 0x22 make it because 0x02 is set. Without
  // bit 0x20 the area is checked whatever the other bits say.
  if ((options & 0x20) != 0 && (options & needed) == 0) return kOk;
  return CheckArgument(pointer<void>(words, at), number(words, at + 1), kDiagRecordArea);
}

// Outputs are four-byte words, so this amounts to refusing a null address.
uint32_t output(const RecioWord* words, int n, uint32_t diagnostic) {
  return CheckArgument(pointer<void>(words, n), 4, diagnostic);
}

// Checks both names for code 2 and code 17, then compares them. The target goes first, so when
// both are bad the reply is about the target.
uint32_t names(uint32_t code, const RecioWord* words) {
  const char* source = pointer<const char>(words, 1);
  const char* target = pointer<const char>(words, 2);
  for (const char* name : {target, source}) {
    // Length 2 here only tests for null, which has to precede strlen. The second check then
    // refuses an empty name, whose length is 0.
    uint32_t rc = CheckArgument(name, 2, kDiagFileName);
    if (rc == kOk) rc = CheckArgument(name, static_cast<uint32_t>(std::strlen(name)), kDiagFileName);
    if (rc != kOk) return rc;
  }
  constexpr uint16_t kRpyCopyOntoItself = 0x1207, kRpyRenameOntoItself = 0x123A,
                     kRpyNotSameTarget = 0x124F;
  std::size_t targetLength = std::strlen(target);
  // Both names must share their first two characters, and the target needs more than those two.
  // "C:A" to "C:B" passes, "C:A" to "C:A" gets the onto-itself reply of its code, and "C:A" to
  // "D:B" falls through to 0x124F.
  if (targetLength > 2 && std::strncmp(source, target, 2) == 0) {
    if (std::strcmp(source, target) != 0) return kOk;
    uint16_t reply = code == 2 ? kRpyCopyOntoItself : kRpyRenameOntoItself;
    return queued(LogRpyMsg(reply, Build_svrcod(kError), Build_filnam(target), Build_srvdgn(1, 0u)),
                  kError);
  }
  // Reached when the prefixes differ or the target has at most two characters; the short target of
  // code 2 is reported through a different object.
  void* name = code == 2 && targetLength <= 2 ? Build_newfilnm(target) : Build_filnam(target);
  return queued(LogRpyMsg(kRpyNotSameTarget, Build_svrcod(kError), name, Build_srvdgn(1, 0u)),
                kError);
}

// Differs from checkObject in giving a declared length of 3 or less its own reply, with diagnostic
// 3, before the whole length is checked.
uint32_t keyDefinition(const RecioWord* words, int n) {
  const void* object = pointer<const void>(words, n);
  uint32_t rc = CheckArgument(object, 6, kDiagKeyObject);
  if (rc != kOk) return rc;
  uint32_t length = 0;
  std::memcpy(&length, object, 4);
  if (length <= 3)
    return queued(LogRpyMsg(kRpyTooLong, Build_svrcod(kSevere), Build_srvdgn(1, 3u)), kSevere);
  return CheckArgument(object, length, kDiagKeyObject);
}

// Shared by codes 7, 8, 20 and 33: word 2 must be exactly 1 and word 4 exactly the descriptor
// size, larger sizes being refused too.
uint32_t attributeRequest(const RecioWord* words) {
  uint32_t one = number(words, 2);
  if (one != 1) return missingValue(0, nullptr);
  if (number(words, 4) != kDescriptorSize)
    return queued(LogRpyMsg(kRpyTooLong, Build_svrcod(kSevere), Build_srvdgn(1, 5u)), kSevere);
  return kOk;
}

// Further checks per code, after the option bits.
uint32_t further(uint32_t code, const RecioWord* words, uint32_t options) {
  uint32_t rc = kOk;
  // Checks run in order and stop at the first that fails (one reply each).
#define KTW_STEP(check) \
  do {                  \
    if (rc == kOk) rc = (check); \
  } while (0)
  switch (code) {
    case 2:
      if (number(words, 4) != 0) return missingValue(0, nullptr);
      return names(code, words);
    case 3:
      if (number(words, 5) == 0x145C) return missingValue(0x145C, nullptr);
      KTW_STEP(keyDefinition(words, 4));
      // Length 1 makes this a null test only; the name's text is not looked at.
      KTW_STEP(CheckArgument(pointer<void>(words, 2), 1, kDiagFileName));
      return rc;
    case 4: {
      uint32_t fileClass = number(words, 12);
      // Bit 0x01 is in the row's mask for every class, but is accepted only together with class
      // 0x141E.
      if ((options & 0x01) != 0 && fileClass != 0x141E) return badOptions(0x01);
      if (fileClass == 0x140C || fileClass == 0x143B) {
        // These two classes must come without a key definition, whereas 0x141E must bring a valid
        // one.
        if (pointer<void>(words, 5) != nullptr) return missingValue(0x1114, nullptr);
      } else if (fileClass == 0x141E) {
        KTW_STEP(keyDefinition(words, 5));
        if (rc != kOk) return rc;
      } else {
        return missingValue(0x1110, nullptr);
      }
      // The row's mask lets bit 0x200 through, so it is refused here, with code point 0x112A
      // instead of the bad-options reply.
      if ((options & 0x200) != 0) return missingValue(0x112A, nullptr);
      uint32_t initial = number(words, 7);
      // 0xFFFFFFFF is exempt from the comparison. Otherwise word 7 may not be below word 10: 5
      // against 10 is refused, 10 against 10 passes.
      if (initial != 0xFFFFFFFFu && initial < number(words, 10))
        return missingValue(kCodpntRecordCount, nullptr);
      return kOk;
    }
    case 6:
      return (options & 0x01) != 0 ? missingValue(0x1119, nullptr) : kOk;
    case 7: case 8: case 20: case 33:
      return attributeRequest(words);
    case 9:
      // Checked unconditionally: the row for code 9 allows 0x0F, so bit 0x20 cannot be set here.
      return CheckArgument(pointer<void>(words, 3), number(words, 4), kDiagRecordArea);
    case 10:
      KTW_STEP(count(words, 4));
      KTW_STEP(checkObject(pointer<void>(words, 3), kDiagRecordArea));
      // The key area is looked at only when bit 0x02 or 0x04 is set; otherwise words 5 and 6 may
      // hold anything.
      if ((options & 0x06) != 0)
        KTW_STEP(CheckArgument(pointer<void>(words, 5), number(words, 6), kDiagKeyObject));
      return rc;
    case 11:
      KTW_STEP(count(words, 5));
      KTW_STEP(checkObject(pointer<void>(words, 3), kDiagRecordArea));
      if ((options & 0x02) != 0) KTW_STEP(output(words, 4, kDiagRecordNumber));
      return rc;
    case 12:
      KTW_STEP(count(words, 7));
      KTW_STEP(checkObject(pointer<void>(words, 3), kDiagRecordArea));
      if ((options & 0x04) != 0)
        KTW_STEP(CheckArgument(pointer<void>(words, 4), number(words, 5), kDiagKeyObject));
      return rc;
    case 13:
      KTW_STEP(output(words, 2, kDiagHandle));
      KTW_STEP(count(words, 5));
      KTW_STEP(checkObject(pointer<void>(words, 4), kDiagRecordArea));
      return rc;
    case 14:
      // With bit 0x01 set, the count and the record object are not checked.
      if ((options & 0x01) != 0) return kOk;
      KTW_STEP(count(words, 4));
      KTW_STEP(checkObject(pointer<void>(words, 3), kDiagRecordArea));
      return rc;
    case 15:
      return checkObject(pointer<void>(words, 3), kDiagRecordArea);
    case 16: {
      // For codes 13 and 16 validate has already made this check, so here it passes again.
      KTW_STEP(output(words, 2, kDiagHandle));
      if (rc != kOk) return rc;
      uint32_t method = number(words, 3);
      switch (method) {
        case 0x1405: case 0x1406: case 0x1407: case 0x1432: case 0x1433: case 0x1434: case 0x1435:
          break;
        default:
          return queued(LogRpyMsg(0x1231, Build_svrcod(kError),
                                  Build_accmthcl(static_cast<uint16_t>(method)),
                                  Build_srvdgn(1, 0u)),
                        kError);
      }
      uint32_t mode = number(words, 5);
      if (mode < 1 || mode > 3) return missingValue(static_cast<uint16_t>(mode), nullptr);
      return kOk;
    }
    case 17:
      return names(code, words);
    case 21: case 28: case 23: case 25:
      return recordArea(words, 3, options, 0x06);
    case 22:
      return recordArea(words, 5, options, 0x06);
    case 26: case 27: case 31: case 35:
      KTW_STEP(count(words, 5));
      KTW_STEP(recordArea(words, 3, options, 0x06));
      KTW_STEP(output(words, 6, kDiagCount));
      return rc;
    case 29: case 34:
      return recordArea(words, 4, options, 0x06);
    case 30:
      // Bit 0x02 is missing from this row's mask 0x1AD, so 0x04 alone can ask for a record. Code
      // 37 likewise uses its own pair, 0x0C.
      return recordArea(words, 4, options, 0x04);
    case 32: case 36:
      KTW_STEP(checkObject(pointer<void>(words, 3), kDiagKeyObject));
      KTW_STEP(recordArea(words, 4, options, 0x06));
      return rc;
    case 37:
      return recordArea(words, 4, options, 0x0C);
    case 38:
      KTW_STEP(output(words, 2, kDiagHandle));
      KTW_STEP(output(words, 4, kDiagMore));
      KTW_STEP(CheckArgument(pointer<void>(words, 5), number(words, 6), kDiagRecordArea));
      KTW_STEP(output(words, 8, kDiagCount));
      return rc;
    case 39:
      KTW_STEP(output(words, 3, kDiagMore));
      KTW_STEP(CheckArgument(pointer<void>(words, 4), number(words, 5), kDiagRecordArea));
      KTW_STEP(output(words, 6, kDiagCount));
      return rc;
    default:
      return kOk;
  }
#undef KTW_STEP
}

// optionWord is the position of the option word in the argument block; allowed is the mask of bits
// it may hold.
struct Row {
  int optionWord;  // 0: options not checked
  uint32_t allowed;
};

// Indexed by function code; codes without a call are refused before this.
constexpr Row kRows[kFunctionCodes] = {
    /*0*/ {0, kOptionsNone}, {2, 0x01}, {3, 0x1050}, {3, 0x203}, {2, 0x3FF}, {2, 0x01},
    /*6*/ {2, 0x01}, {0, 0}, {0, 0}, {2, 0x0F}, {2, 0xC06}, {2, 0xC02},
    /*12*/ {2, 0x404}, {3, 0x01}, {2, 0x01}, {2, 0x200}, {4, 0x5F}, {0, 0},
    /*18*/ {0, 0}, {0, 0}, {0, 0}, {2, 0xB7}, {2, 0xA7}, {2, 0xA7},
    /*24*/ {0, 0}, {2, 0xA7}, {2, 0xE7}, {2, 0xA7}, {2, 0xB7}, {2, 0x1AF},
    /*30*/ {2, 0x1AD}, {2, 0xF7}, {2, 0xA7}, {0, 0}, {2, 0x1AF}, {2, 0xB7},
    /*36*/ {2, 0x26}, {2, 0x12C}, {3, 0x48}, {2, 0x02}, {0, 0}, {0, 0},
    /*42*/ {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    /*48*/ {0, 0},
};

uint32_t validate(uint32_t code, const RecioWord* words) {
  const Row& row = kRows[code];
  // With no option word, further gets 0, so none of its bit tests apply.
  uint32_t options = row.optionWord != 0 ? number(words, row.optionWord) : 0;
  // Code 16 checks its handle output before its intents.
  if (code == 16) {
    // A null handle address is therefore reported ahead of bad option bits, here and for code 13.
    uint32_t rc = output(words, 2, kDiagHandle);
    if (rc != kOk) return rc;
  }
  if (code == 13) {
    uint32_t rc = output(words, 2, kDiagHandle);
    if (rc != kOk) return rc;
  }
  // For code 10 the mask is 0xC06, so options 0x0E leave 0x08, and just that bit is reported.
  if (row.optionWord != 0 && (options & ~row.allowed) != 0) return badOptions(options & ~row.allowed);
  return further(code, words, options);
}

// A table entry takes only the words, so each code gets a function with its number fixed. Codes
// 41, 42 and 44 to 47 get none, and their table slots hold AbendBadCode.
#define KTW_VALIDATOR(n) \
  uint32_t Validate##n(const RecioWord* words) { return validate(n, words); }
KTW_VALIDATOR(0) KTW_VALIDATOR(1) KTW_VALIDATOR(2) KTW_VALIDATOR(3) KTW_VALIDATOR(4)
KTW_VALIDATOR(5) KTW_VALIDATOR(6) KTW_VALIDATOR(7) KTW_VALIDATOR(8) KTW_VALIDATOR(9)
KTW_VALIDATOR(10) KTW_VALIDATOR(11) KTW_VALIDATOR(12) KTW_VALIDATOR(13) KTW_VALIDATOR(14)
KTW_VALIDATOR(15) KTW_VALIDATOR(16) KTW_VALIDATOR(17) KTW_VALIDATOR(18) KTW_VALIDATOR(19)
KTW_VALIDATOR(20) KTW_VALIDATOR(21) KTW_VALIDATOR(22) KTW_VALIDATOR(23) KTW_VALIDATOR(24)
KTW_VALIDATOR(25) KTW_VALIDATOR(26) KTW_VALIDATOR(27) KTW_VALIDATOR(28) KTW_VALIDATOR(29)
KTW_VALIDATOR(30) KTW_VALIDATOR(31) KTW_VALIDATOR(32) KTW_VALIDATOR(33) KTW_VALIDATOR(34)
KTW_VALIDATOR(35) KTW_VALIDATOR(36) KTW_VALIDATOR(37) KTW_VALIDATOR(38) KTW_VALIDATOR(39)
KTW_VALIDATOR(40) KTW_VALIDATOR(43) KTW_VALIDATOR(48)
#undef KTW_VALIDATOR

constexpr Validator kValidators[kFunctionCodes] = {
    Validate0, Validate1, Validate2, Validate3, Validate4, Validate5, Validate6, Validate7,
    Validate8, Validate9, Validate10, Validate11, Validate12, Validate13, Validate14, Validate15,
    Validate16, Validate17, Validate18, Validate19, Validate20, Validate21, Validate22, Validate23,
    Validate24, Validate25, Validate26, Validate27, Validate28, Validate29, Validate30, Validate31,
    Validate32, Validate33, Validate34, Validate35, Validate36, Validate37, Validate38, Validate39,
    Validate40, AbendBadCode, AbendBadCode, Validate43, AbendBadCode, AbendBadCode, AbendBadCode,
    AbendBadCode, Validate48,
};

}  // namespace

uint32_t AbendBadCode(const RecioWord*) { return KTW_Abend("WQJYMAIN"); }

// The bound is tested before indexing, so a code past the table gets the abend function and
// callers need no null test.
Validator validatorOf(uint32_t code) {
  return code < kFunctionCodes ? kValidators[code] : AbendBadCode;
}

}  // namespace ktwmain

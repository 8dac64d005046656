// The repository protocol: greeting word, 12-byte request and reply headers
// (big-endian words), the request codes, and the result codes both ends use.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bytes.h"  // the words are read and written with bytes::rd32be and friends

namespace talmn {

enum RepositoryOpcode : uint32_t {
  opNone = 0,
  opOpen = 1,
  opClose = 2,
  opRead = 3,
  opWrite = 4,
  opLock = 5,
  opUnlock = 6,
  opCreate = 7,
  opGetEOF = 8,
  opMaxData = 9,
  opQuit = 10,
  opVerifyUser = 11,
  opGetLocalIP = 12,
  opGetStatistics = 13,
  opGetConnectionList = 14,
  opGetConnectionStatistics = 15,
  opKillConnection = 16,
  opStopTALMN = 17,
  opLockAlt = 18,
  opInsert = 19,
  opLogLevel = 20,
  opGetLockList = 21,
  opLockAndRead = 22,
  opWriteAndUnlock = 23,
  opGetOptions = 24,
  opGetVersion = 25,
  opGetVolumeSpace = 26,
  opReadRecord = 27,
  opQueryServerType = 28,
  opQueryPasswdChecking = 29,
  opFlush = 30,
  opQueryMaxLibrarySize = 31,
  op16GbGetEOF = 32,
  op16GbInsert = 33,
  op16GbLockAndRead = 34,
  op16GbLock = 35,
  op16GbRead = 36,
  op16GbReadRecord = 37,
  op16GbUnlock = 38,
  op16GbWrite = 39,
  opGetMaxLibrarySize = 40,
  opFindFirst = 41,
  opFindNext = 42,
  opGetCWD = 43,
  opSetCWD = 44,
  opFileCompare = 45,
  opGetDirList = 46,
  op16GbLargeLock = 47,
  op16GbLargeUnlock = 48,
};
inline constexpr uint32_t kLastOpcode = 48;

inline constexpr size_t kHeaderBytes = 12;
inline constexpr size_t kAreaBytes = 33792;               // parameters or reply data
inline constexpr size_t kBufferBytes = kHeaderBytes + kAreaBytes;  // 33,804
inline constexpr uint32_t kMaxData = 32768;
inline constexpr uint32_t kVersionNumber = 1572;  // 0x0624, "6.24"
inline constexpr uint32_t kMaxLibraryKB = 16777216;
inline constexpr uint16_t kDefaultPort = 4800;
inline constexpr size_t kRecordHeaderBytes = 24;
inline constexpr size_t kRepositoryHeaderBytes = 256;
inline constexpr size_t kEndOfFileWordOffset = 252;

// The mode word of opOpen: read-write (else read-only), exclusive (else shared).
inline constexpr uint32_t kOpenReadWrite = 2;
inline constexpr uint32_t kOpenExclusive = 16;
// The modes the admin tool opens with: 66 asks for a shared, read-write open
// (bit 64 asks for sharing, which the server grants without it too).
inline constexpr uint32_t kOpenSharedReadWrite = 66;
inline constexpr uint32_t kOpenExclusiveReadWrite = kOpenExclusive | kOpenReadWrite;

// The server type word of opQueryServerType: the kind of server in the low bits
// (0 this server), then the options that say how the file system locks.
inline constexpr uint32_t kServerKindMask = 3;
inline constexpr uint32_t kServerReadLocksRequired = 4;
inline constexpr uint32_t kServerFileSystemReleasesLocks = 8;

// Result codes.
enum : int32_t {
  kOk = 0,
  kNativeFailed = 1,
  kFailed = -1,
  kNotFound = -2,
  kNotAbsolute = -3,
  kLockTimeoutInternal = -5,
  kNoSpace = -22,
  kAccessDenied = -33,
  kStopClient = -200,
  kInvalidRecord = -224,
  kInvalidArgument = -228,
  kNoTruncate = -229,
  kBadPattern = -231,
  kTooLarge = -232,
  kInsideHeader = -233,
  kPasswordFile = -236,
  kRemoteDrive = -238,
  kPastEnd = -253,
  kParamsTooLong = -255,
  // The admin tool's own.
  kNoReplyData = -240,
  kReplyTooLong = -241,
  kNoReplyHeader = -242,
  kNotSent = -243,
  kCheckFailed = -244,
  kNoConnection = -245,
  kNoSockets = -246,
  kRefused = -247,
  kLongerThanAsked = -249,
  kMaxDataFailed = -250,
  kArgument = -255,
};

struct Header {
  uint32_t first;  // opcode of a request, result of a reply
  uint32_t pad;
  uint32_t length;  // paramlen or datalen
};

inline Header decodeHeader(const unsigned char* p) {
  return {bytes::rd32be(p), bytes::rd32be(p + 4), bytes::rd32be(p + 8)};
}
inline void encodeHeader(unsigned char* p, const Header& h) {
  bytes::wr32be(p, h.first);
  bytes::wr32be(p + 4, h.pad);
  bytes::wr32be(p + 8, h.length);
}

// Who may make a request: anyone connected; when the server checks passwords,
// only a verified client (requests that name files); only the user who started
// the server (requests that run it).
enum class Permission : uint8_t { kAnyone, kVerifiedClient, kStarter };

// Calling form, largest parameter length and permission of each opcode (form 0:
// none).
struct OpcodeInfo {
  const char* name;
  int form;
  uint32_t maxParams;
  Permission permission = Permission::kAnyone;
};
const OpcodeInfo& opcodeInfo(uint32_t opcode);

// The text of a log level ("Information", "Warning", "Error", "Debug").
const char* logLevelName(uint32_t level);

}  // namespace talmn

// Internal state of the repository server, shared by its units.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <string>
#include <vector>

#include "talmn_protocol.h"

namespace talmn::server {

// How the server verifies clients: not at all, against its password file, or by
// logging them on. Every client is kept inside the working directory alike.
enum PasswordChecking : uint32_t { kCheckingDisabled = 0, kCheckingPasswordFile = 1, kCheckingNative = 2 };

struct Options {
  uint32_t port = kDefaultPort;
  uint32_t maxConnections = 256;
  std::string logFileName = "talmn.log";
  bool logToFile = true;
  bool logToConsole = false;
  uint32_t logLevel = 2;
  std::string workingDir;
  uint32_t passwordChecking = kCheckingDisabled;  // a PasswordChecking
  bool allowTruncation = true;
  bool lockTracking = false;
  bool trackStatistics = true;
  bool readLocksRequired = false;
  bool fsReleasesLocks = true;
  uint32_t activityTimeout = 360;  // seconds a connection may stay idle (TALMN_ACTIVITY_TIMEOUT)
  uint32_t sleepOnLock = 100;
  uint32_t lowDiskKB = 10000;
  std::string user;
  std::string password;
  bool skipOsCheck = false;
  bool allowRemote = false;
};

struct Statistics {
  uint64_t connects = 0, disconnects = 0, unexpectedCloses = 0, opens = 0, closes = 0;
  uint64_t reads = 0, writes = 0, locks = 0, unlocks = 0, readsFailedOnLock = 0;
  uint64_t lockTimeouts = 0, lockLimitHits = 0, requests = 0, requestsLastInterval = 0;
  uint64_t largestSent = 0, largestReceived = 0;
  uint64_t currentConnections = 0, peakConnections = 0, openFiles = 0, peakOpenFiles = 0;
  uint64_t activeLocks = 0, peakActiveLocks = 0, failedOpens = 0;
  uint64_t eofQueries = 0, maxDataQueries = 0, quits = 0, localIpQueries = 0;
};

struct HeldRange {
  uint64_t offset;
  uint64_t length;
};

enum LockState { kLockFree = 0, kLockPending = 1, kLockGranted = 2 };

struct LockEntry {
  uint32_t offH, offL, lenH, lenL;
  int state;
};

struct DirListing {
  DIR* dir = nullptr;
  std::string pattern;
  std::string pending;  // name waiting to be sent
  bool pendingIsDir = false;
  bool hasPending = false;
};

enum Verified { kNotVerified = 0, kVerifiedClient = 1, kVerifiedStarter = 2 };

struct Connection {
  bool inUse = false;
  long tid = 0;
  std::string tidText;
  int sock = -1;
  int fd = -1;
  uint32_t peerAddress = 0;  // host order
  std::string peerText;
  time_t lastRequest = 0;
  bool enhanced = false;
  DirListing listing;
  uint32_t slot = 0;
  std::string repository;
  uint32_t mode = 0;
  uint64_t opens = 0, closes = 0, reads = 0, writes = 0, locks = 0, unlocks = 0, creates = 0;
  uint64_t eofQueries = 0, currentLocks = 0, peakLocks = 0, largestSent = 0, largestReceived = 0;
  std::vector<HeldRange> held;    // the ranges this connection has locked
  std::vector<LockEntry> chain;   // the tracked lock list (-w)
  int verified = kNotVerified;
  int failedVerifications = 0;
  bool idleEnded = false;  // ended for sending nothing within the activity timeout
  // When the request being read must be complete (the activity timeout after the
  // server began to wait for it).
  std::chrono::steady_clock::time_point requestDeadline{};
};

struct State {
  std::mutex lock;  // the server lock
  std::atomic<bool> stop{false};
  std::atomic<uint32_t> logLevel{2};
  uint32_t sleepOnLock = 100;
  std::string localAddressText;
  std::string startTimeText;
  time_t startTime = 0;
  std::vector<Connection> table;
  Statistics stats;
  bool runningAsService = false;
  int cwdFd = -1;           // the server's one current directory
  std::string cwdPath;
  std::string workingDirReal;  // working directory, symlinks resolved
  std::string serviceHostDirReal;  // the service host's folder (account passwords), resolved
  int listenSocket = -1;
  std::atomic<int> connectionThreads{0};
  uint32_t verifyFailureDelayMs = 1000;  // pause after each failed verification
  Options options;
};

State& state();

// ---- log ----
enum LogKind { kError, kWarning, kInfo, kDebug, kUntagged, kPlain };
// Opens the log; false when it cannot be written.
bool logSetUp();
// Why logSetUp failed, naming the file, for the start-up failure.
std::string logSetUpProblem();
// True when `dirFd`/`name` (a folder opened by resolveForOpen and a name in it)
// is, or leads through links to, the password file or the log: those belong to
// the server and are never repository files.
bool isServerFile(int dirFd, const std::string& name);
// The same for an open file (hard links, names that reached it another way).
bool isServerFileFd(int fd);
// The start-up summary ("TALMN started at ..."), once the server listens: a
// start that fails never claims to have started.
void logStartSummary();
void logClose();
void logLine(LogKind kind, const char* name, const char* format, ...) __attribute__((format(printf, 3, 4)));
// printf-style formatting into a string (texts and log lines).
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Identifiers of the server's event entries.
enum ServiceEventId : uint32_t {
  kServiceEventLowDiskSpace = 0x80001001,
  kServiceEventNoUser = 0xC0001000,
  kServiceEventDispatcherFailed = 0xC0001002,
  kServiceEventStatusReportFailed = 0xC0001003,
  kServiceEventBadOptions = 0xC0001005,
  kServiceEventAlreadyRunning = 0xC0001006,
  kServiceEventInstanceGuardFailed = 0xC0001007,
  kServiceEventLoggingFailed = 0xC0001009,
  kServiceEventRemoteWorkingDir = 0xC000100A,
  kServiceEventLogonFailed = 0xC000100B,
  kServiceEventSocketFailed = 0xC0001011,
  kServiceEventReuseAddressFailed = 0xC0001012,
  kServiceEventBindFailed = 0xC0001013,
  kServiceEventListenFailed = 0xC0001014,
  kServiceEventAcceptFailed = 0xC0001015,  // also: the server's threads cannot start
  kServiceEventNoFreeConnection = 0xC0001016,
  kServiceEventTooManyArguments = 0xC0001017,
  kServiceEventStoppedByService = 0x40001018,
  kServiceEventStoppedByAdmin = 0x40001019,
  kServiceEventStarted = 0x4000101A,
};
// Writes an event entry when the server runs as a service; nothing otherwise.
void serviceEvent(uint32_t id, const std::vector<std::string>& strings = {});
std::string timeText();
std::string versionLine();

// ---- events (counted under the server lock) ----
enum CountedEvent {
  kEventConnect = 1000, kEventDisconnect, kEventUnexpectedClose, kEventLockTimeout, kEventLockGranted,
  kEventUnlock, kEventOpen, kEventOpenFailed, kEventClose, kEventHeaderWrite,
};
void countEvent(Connection* c, int event);

// ---- files and locks ----
// Modes of lockRange. Read locks do nothing: a read never waits.
enum LockMode { kLockExclusive = 1, kLockShared = 2, kUnlock = 3, kUnlockShared = 4 };
// True when clients need no verification to reach repositories.
bool checkingDisabled();
int mapErrno(int error);
int resolveForOpen(const std::string& path, int* dirFd, std::string* name);
// The real path of an open file or folder ("" when it cannot be told).
std::string realPathOfFd(int fd);
// True when the path's file system is a network one (NFS, SMB, CIFS, ...).
bool onRemoteFileSystem(const std::string& path);
int basicOpen(Connection& c, const std::string& path, uint32_t mode);
int basicCreate(const std::string& path);
int basicClose(Connection& c);
int64_t basicRead(Connection& c, uint64_t offset, unsigned char* buffer, uint32_t length);
int64_t basicWrite(Connection& c, uint64_t offset, const unsigned char* data, uint32_t length);
int64_t fileLength(Connection& c);
int checkRemote(const std::string& path);
int lockRange(Connection& c, uint64_t offset, uint64_t length, LockMode mode, int tries);
int checkAccess(Connection& c, uint64_t offset, uint64_t length);
void releaseAllLocks(Connection& c);
void forgetLocks(Connection& c);
int64_t maxLibrarySizeKB(const std::string& path);
int volumeFreeSpace(const std::string& path, uint32_t* freeClusters, uint32_t* bytesPerCluster);
std::string normalizeClientPath(const std::string& path);
bool insideWorkingDir(int fd);
// The absolute form of a client's path against the server's current directory,
// "." and ".." resolved by their names; `ok` is false for an empty path or one
// longer than 260 characters.
std::string absoluteClientPath(const std::string& path, bool* ok);
// The same with the server lock already held.
std::string absolutePathLocked(const std::string& normalizedPath);
bool insideWorkingDirPath(const std::string& absolutePath);

// ---- connections ----
int acceptLoop();
void terminateAllConnections();
void processClientConnection(int slot);
int allocateConnection(int sock);
Connection* getConnectionByNum(uint32_t number);
void killConnection(Connection& victim);
std::string statisticsText();
std::string connectionStatisticsText(Connection& asker, uint32_t number, int* result);
std::string connectionListText(Connection& asker);
std::string lockListText(Connection& asker, uint32_t number, int* result);
std::string optionsText();
int startCheckers();

// ---- handlers ----
// Runs one request whose header and parameters are read; answers the result and
// fills reply data (datalen) unless the handler sends its own replies.
int dispatchHandler(Connection& c, uint32_t opcode, unsigned char* params, uint32_t paramLength,
                    unsigned char* reply, uint32_t* dataLength);
bool sendAll(Connection& c, const unsigned char* data, size_t length, const char* name);
bool sendReply(Connection& c, int32_t result, const unsigned char* data, uint32_t length);

// ---- start-up ----
int parseOptions(int argc, char** argv, Options* options);
void printUsage();
int serverMain(int argc, char** argv);
int talmnMain(int argc, char** argv);

}  // namespace talmn::server

// One handler per request code, carried out on the connection that sent it.
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

#include "password_file.h"
#include "server.h"
#include "service_host.h"

namespace talmn::server {

namespace {

// Written as a 64-bit value because 16 << 30 does not fit in 32 bits.
constexpr uint64_t k16GB = uint64_t{16} << 30;
// lockRange turns this into ten waits of sleepOnLock each.
constexpr int kLockTries = 11;
// The open, create and set-directory requests refuse a longer path with kFailed.
constexpr size_t kMaxPath = 259;

// A view of the request's parameters, which it does not own. Words are big-endian and counted from
// 0. A word not wholly inside the parameters reads as 0: with 10 bytes, word(1) ends at byte 8 and
// is read, while word(2) would need 12. Handlers that carry data must therefore check the length
// themselves.
struct Params {
  const unsigned char* p;
  uint32_t length;
  uint32_t word(int i) const { return 4u * static_cast<uint32_t>(i + 1) <= length ? bytes::rd32be(p + 4 * i) : 0; }
  // The high half comes first.
  uint64_t offset64(int i) const { return (uint64_t{word(i)} << 32) | word(i + 1); }
  // A NUL-ended text starting at byte `at` (the request buffer holds a NUL after
  // the parameters, so the text never runs past them).
  std::string text(uint32_t at) const {
    if (at >= length) return {};
    return std::string(reinterpret_cast<const char*>(p + at), strnlen(reinterpret_cast<const char*>(p + at), length - at));
  }
};

// Appends to the reply, with *length as both the write position and the final size. bytes() cuts
// what does not fit into kAreaBytes, while word() counts on four free bytes.
struct Reply {
  unsigned char* data;  // reply data area
  uint32_t* length;
  void word(uint32_t v) {
    // A name before :: is looked up among namespaces and types, so the member function bytes()
    // does not hide the namespace here.
    bytes::wr32be(data + *length, v);
    *length += 4;
  }
  void bytes(const void* b, size_t n) {
    size_t room = kAreaBytes - *length;
    if (n > room) n = room;
    std::memcpy(data + *length, b, n);
    *length += static_cast<uint32_t>(n);
  }
  void text(const std::string& t, bool nul) {
    bytes(t.data(), t.size());
    if (nul && *length < kAreaBytes) data[(*length)++] = '\0';
  }
};

// Turning password checking off opens the verified requests to everyone, but the starter's
// requests still need a log-on as the starter.
bool mayMake(const Connection& c, Permission permission) {
  switch (permission) {
    case Permission::kAnyone: return true;
    case Permission::kVerifiedClient: return checkingDisabled() || c.verified != kNotVerified;
    case Permission::kStarter: return c.verified == kVerifiedStarter;
  }
  return false;
}

// Takes the server lock for a single event, so code already holding the lock must call countEvent
// directly.
void count(Connection& c, int event) {
  std::lock_guard<std::mutex> lock(state().lock);
  countEvent(&c, event);
}

// kLockTimeoutInternal is lockRange's code for a lock that failed for some reason other than a
// conflict; the client is told kAccessDenied in both cases.
int lockTimeoutToDenied(int rc, const char* name, uint64_t offset, uint64_t length) {
  if (rc == kLockTimeoutInternal) {
    logLine(kInfo, name, "Lock timeout, PARAMETERS offset=[%llu] length=[%llu]", static_cast<unsigned long long>(offset),
            static_cast<unsigned long long>(length));
    return kAccessDenied;
  }
  return rc;
}

// Waits up to the full time for a range in use; the range then stays held until an unlock naming
// exactly the same offset and length, or until the file is closed.
int doLock(Connection& c, const char* name, uint64_t offset, uint64_t length) {
  logLine(kInfo, name, "PARAMETERS offset=[%llu] length=[%llu]", static_cast<unsigned long long>(offset),
          static_cast<unsigned long long>(length));
  return lockTimeoutToDenied(lockRange(c, offset, length, kLockExclusive, kLockTries), name, offset, length);
}

int doUnlock(Connection& c, const char* name, uint64_t offset, uint64_t length) {
  logLine(kInfo, name, "PARAMETERS offset=[%llu] length=[%llu]", static_cast<unsigned long long>(offset),
          static_cast<unsigned long long>(length));
  return lockRange(c, offset, length, kUnlock, 1);
}

// Appends file bytes straight into the reply area. A request larger than the room left is refused
// outright, while a read reaching the end of the file simply gives a shorter reply.
int readInto(Connection& c, uint64_t offset, uint32_t length, Reply& r) {
  if (length > kAreaBytes - *r.length) return kFailed;
  int64_t n = basicRead(c, offset, r.data + *r.length, length);
  if (n < 0) return static_cast<int>(n);
  *r.length += static_cast<uint32_t>(n);
  return 0;
}

// The 32-bit write, for repositories below 1048576 kB. The size test adds the file's present
// length and the write's length in whole kilobytes, plus one: a file of 1048575 kB gives 1048575 +
// 0 + 1 and refuses even a small write.
int doWrite32(Connection& c, uint32_t offset, uint32_t length, const unsigned char* data) {
  int64_t eof = fileLength(c);
  if (eof < 0) return static_cast<int>(eof);
  if (std::floor(static_cast<double>(eof) / 1024.0) + std::floor(length / 1024.0) + 1 >= 1048576.0)
    return kTooLarge;
  if (length == 0) {
    logLine(kInfo, "operationWrite", "Zero length write requested");
    return 0;
  }
  int64_t n = basicWrite(c, offset, data, length);
  return n < 0 ? static_cast<int>(n) : 0;
}

// The 64-bit write, which may end exactly at 16 GB. The offset is tested first, so that k16GB -
// offset cannot go below zero.
int doWrite64(Connection& c, uint64_t offset, uint32_t length, const unsigned char* data) {
  if (offset > k16GB || length > k16GB - offset) return kTooLarge;
  if (length == 0) {
    logLine(kInfo, "operation16GbWrite", "Zero length write requested");
    return 0;
  }
  int64_t n = basicWrite(c, offset, data, length);
  return n < 0 ? static_cast<int>(n) : 0;
}

// The result of closing the file (0 when none is open).
int closeFile(Connection& c, bool countClose) {
  if (c.fd < 0) return 0;
  // Kept for the log line, since basicClose sets c.fd to -1.
  int fd = c.fd;
  int rc = basicClose(c);
  if (countClose) count(c, kEventClose);
  forgetLocks(c);  // closing the file ends its locks
  logLine(kInfo, "operationClose", "Close file handle=[%d], %s[%s]", fd, "TID", c.tidText.c_str());
  return rc;
}

// ---- insert ----

// The status word of an insert: start at the end of file and keep its word
// locked; write the new end and unlock the word; or both in one request.
enum InsertStatus : uint32_t { kInsertAtEnd = 1, kInsertSetEnd = 3, kInsertAtEndAndSetEnd = 4 };
// A status other than 1, 3 or 4 neither starts at the end nor sets it: the data goes to the offset
// in the request.
bool startsAtEnd(uint32_t status) { return status == kInsertAtEnd || status == kInsertAtEndAndSetEnd; }
bool setsEnd(uint32_t status) { return status == kInsertSetEnd || status == kInsertAtEndAndSetEnd; }

// Writes new data and, depending on the status, looks up the start in the end-of-file word and
// stores the new end there. The lock on that word makes inserts from several clients take turns.
// With status 1 the lock outlives a successful request, so the client must follow with a request
// that sets the end, or unlock the word itself.
int insert(Connection& c, const Params& prm, bool wide, Reply& r) {
  const char* name = wide ? "operation16GbInsert" : "operationInsert";
  uint64_t offset = wide ? prm.offset64(0) : prm.word(0);
  int base = wide ? 2 : 1;
  uint32_t length = prm.word(base);
  uint32_t status = prm.word(base + 1);
  // The data follows the status word: at byte 12 in the 32-bit form, at byte 16 in the 64-bit
  // form.
  uint32_t dataAt = 4u * static_cast<uint32_t>(base + 2);
  // The first test must come first, or the subtraction would wrap for a short request.
  if (prm.length < dataAt || length > prm.length - dataAt) return kFailed;
  const unsigned char* data = prm.p + dataAt;
  logLine(kInfo, name, "PARAMETERS offset=[%llu] length=[%u] status=[%u]", static_cast<unsigned long long>(offset),
          length, status);
  bool lockedEof = false;
  uint64_t start = offset;
  // For the error exits below. It gives back the lock only if this request took it, so a lock left
  // from an earlier status 1 request stays held when a status 3 request fails.
  auto unlockEof = [&] {
    if (lockedEof) lockRange(c, kEndOfFileWordOffset, 4, kUnlock, 1);
    lockedEof = false;
  };
  if (startsAtEnd(status)) {
    int rc = lockRange(c, kEndOfFileWordOffset, 4, kLockExclusive, kLockTries);
    if (rc == kLockTimeoutInternal) {
      logLine(kInfo, "subLockEOF", "lock timeout, PARAMETERS offset=[%u] length=[%u] %s[%s]", 252u, 4u, "TID",
              c.tidText.c_str());
      return kAccessDenied;
    }
    if (rc != 0) return rc;
    lockedEof = true;
    unsigned char word[4];
    int64_t n = basicRead(c, kEndOfFileWordOffset, word, 4);
    if (n != 4) {
      unlockEof();
      return n < 0 ? static_cast<int>(n) : kPastEnd;
    }
    uint32_t eof = bytes::rd32(word);
    logLine(kDebug, name, "EOF = %u", eof);
    // The 64-bit form stores the end in units of 16 bytes, so that 32 bits reach 16 GB and beyond:
    // a word of 1000 means byte 16000.
    start = wide ? uint64_t{eof} * 16 : eof;
  }
  // The 64-bit form allows an end at exactly 16 GB; the 32-bit form counts in whole kilobytes, as
  // doWrite32 does, but from the start of the insert.
  if (wide ? (start > k16GB || length > k16GB - start)
           : (std::floor(static_cast<double>(start) / 1024.0) + std::floor(length / 1024.0) + 1 >= 1048576.0)) {
    logLine(kError, name, "Tried to INSERT past MAX repository size. Max repository size is %d kB.",
            wide ? 16777216 : 1048576);
    unlockEof();
    return kTooLarge;
  }
  // Also catches an end-of-file word that holds too small a value, which would otherwise send the
  // data over the header.
  if (start < kRepositoryHeaderBytes) {
    logLine(kError, name, "Tried to INSERT inside repository header.");
    unlockEof();
    return kInsideHeader;
  }
  if (wide)
    logLine(kDebug, name, "Initial offset = [%u:%u]", static_cast<unsigned>(start >> 32), static_cast<unsigned>(start));
  else
    logLine(kDebug, name, "Initial offset = [%u], u32EOF = %u , length = %u", static_cast<unsigned>(start),
            static_cast<unsigned>(start), length);
  // The data goes in before the end-of-file word is changed, so if this write fails the repository
  // still ends where it did.
  if (length > 0) {
    int64_t n = basicWrite(c, start, data, length);
    if (n < 0) {
      unlockEof();
      return static_cast<int>(n);
    }
  }
  uint64_t end = start + length;
  uint64_t endWord = end;
  if (setsEnd(status)) {
    if (wide && end % 16 != 0) {
      // The end must be a multiple of 16 to be stored. An end of 1000 gets 8 zero bytes and
      // becomes 1008. As 16 GB is itself such a multiple, padding cannot pass the limit tested
      // above.
      uint64_t padding = 16 - end % 16;
      logLine(kDebug, name, " Padding: %lu", static_cast<unsigned long>(padding));
      unsigned char zeros[16] = {};
      int64_t n = basicWrite(c, end, zeros, static_cast<uint32_t>(padding));
      if (n < 0) {
        unlockEof();
        return static_cast<int>(n);
      }
      end += padding;
    }
    unsigned char word[4];
    // Divides the 64-bit end by 16 in two halves: 0x100000020 gives 1 << 28 from the high half and
    // 2 from the low one, together 0x10000002. In the 32-bit form the end is stored as it is.
    endWord = wide ? ((end >> 32) << 28) | (static_cast<uint32_t>(end) / 16) : end;
    bytes::wr32(word, static_cast<uint32_t>(endWord));
    int64_t n = basicWrite(c, kEndOfFileWordOffset, word, 4);
    if (n < 0) {
      unlockEof();
      return static_cast<int>(n);
    }
    // The unlock below is made directly, because with status 3 the lock comes from an earlier
    // request and unlockEof would skip it. If the word was not held, the result is kFailed
    // although the new end is already written.
    lockedEof = false;
    int rc = lockRange(c, kEndOfFileWordOffset, 4, kUnlock, 1);
    count(c, kEventHeaderWrite);
    if (rc != 0) return rc;
  }
  if (wide) {
    // The low word of the end is in units of 16 bytes when this request set the end and in bytes
    // when it did not: an end of 1008 is sent as 63 or as 1008. The start is in bytes in both
    // cases.
    uint32_t endLow = setsEnd(status) ? static_cast<uint32_t>(end) / 16 : static_cast<uint32_t>(end);
    r.word(static_cast<uint32_t>(end >> 32));
    r.word(endLow);
    r.word(static_cast<uint32_t>(start >> 32));
    r.word(static_cast<uint32_t>(start));
  } else {
    r.word(static_cast<uint32_t>(end));
    r.word(static_cast<uint32_t>(start));
  }
  return 0;
}

// ---- record read ----

int readRecord(Connection& c, const Params& prm, bool wide) {
  const char* name = wide ? "operation16GbReadRecord" : "operationReadRecord";
  uint64_t offset = wide ? prm.offset64(0) : prm.word(0);
  uint32_t lockHeader = prm.word(wide ? 2 : 1);
  // Starts out zeroed, so the error replies sent before anything is read carry a header of zeros.
  std::vector<unsigned char> buffer(kRecordHeaderBytes + kMaxData);
  auto send = [&](int32_t result, uint32_t length) {
    return sendReply(c, result, buffer.data(), length) ? 0 : kStopClient;
  };
  int64_t eof = fileLength(c);
  if (eof < 0) return send(static_cast<int32_t>(eof), kRecordHeaderBytes);
  // The cast is right because a negative length has already been answered.
  if (offset >= static_cast<uint64_t>(eof)) return send(kPastEnd, kRecordHeaderBytes);
  char where[64];
  if (wide)
    std::snprintf(where, sizeof where, "[%u:%u]", static_cast<unsigned>(offset >> 32), static_cast<unsigned>(offset));
  else
    std::snprintf(where, sizeof where, "[%u]", static_cast<unsigned>(offset));
  bool locked = false;
  // Gives back the header lock on failure. After a successful read the lock stays held, and the
  // client unlocks the header when it is done with the record.
  auto releaseHeader = [&] {
    if (locked && lockRange(c, offset, kRecordHeaderBytes, kUnlock, 1) != 0)
      logLine(kInfo, name, "Unlock failed, PARAMETERS offset=%s lockHeader=[%u] %s[%s], repository %s", where,
              lockHeader, "TID", c.tidText.c_str(), c.repository.c_str());
    locked = false;
  };
  int rc = 0;
  // Any value but 1 reads without a lock; a header locked by someone else is then refused by
  // basicRead.
  if (lockHeader == 1) {
    logLine(kDebug, name, "Locking Record Header offset=[%u] length=[%u] %s[%s]", static_cast<unsigned>(offset), 24u,
            "TID", c.tidText.c_str());
    rc = lockRange(c, offset, kRecordHeaderBytes, kLockExclusive, kLockTries);
    if (rc == kLockTimeoutInternal) rc = kAccessDenied;
    locked = rc == 0;
  }
  uint32_t size = 0, used = 0;
  if (rc == 0) {
    int64_t n = basicRead(c, offset, buffer.data(), kRecordHeaderBytes);
    if (n < 0) {
      rc = static_cast<int>(n);
      if (rc == kAccessDenied)
        logLine(kWarning, name, "Record locked, error %d, PARAMETERS offset=%s lockHeader=[%u] %s[%s], repository %s", rc,
                where, lockHeader, "TID", c.tidText.c_str(), c.repository.c_str());
      else
        logLine(kError, name, "Read failed, error %d, PARAMETERS offset=%s lockHeader=[%u] %s[%s], repository %s", rc,
                where, lockHeader, "TID", c.tidText.c_str(), c.repository.c_str());
    } else if (n < static_cast<int64_t>(kRecordHeaderBytes)) {
      logLine(kError, name, "Read of header failed, %d bytes read, PARAMETERS offset=%s lockHeader=[%u] %s[%s], repository %s",
              static_cast<int>(n), where, lockHeader, "TID", c.tidText.c_str(), c.repository.c_str());
      // The missing part of a short header is zeroed, so the client gets a full-sized header
      // without stale bytes.
      std::memset(buffer.data() + n, 0, kRecordHeaderBytes - static_cast<size_t>(n));
      rc = kInvalidRecord;
    } else {
      // The record's total size is at byte 12 and its used part, header included, at byte 16. The
      // used part must cover the header and fit in the total: with a 24-byte header, a total of
      // 100 and 20 used is invalid. This check also keeps the subtraction in the first piece below
      // from wrapping.
      size = bytes::rd32(buffer.data() + 12);
      used = bytes::rd32(buffer.data() + 16);
      if (used < kRecordHeaderBytes || used > size) {
        logLine(kWarning, name, "Invalid record found, inconsistent size,PARAMETERS offset=%s lockHeader=[%u] %s[%s], repository %s",
                where, lockHeader, "TID", c.tidText.c_str(), c.repository.c_str());
        rc = kInvalidRecord;
      } else if (std::memcmp(buffer.data() + 8, "4321", 4) != 0) {
        logLine(kWarning, name, "Invalid record found, checkpattern failed, PARAMETERS offset=%s lockHeader=[%u] %s[%s], repository %s",
                where, lockHeader, "TID", c.tidText.c_str(), c.repository.c_str());
        rc = kInvalidRecord;
      }
    }
    // Released before any error reply goes out, so a client that got an error holds no lock from
    // this request.
    if (rc != 0) releaseHeader();
  }
  if (rc == kInvalidRecord) {
    logLine(kWarning, name, "Invalid record read from repository rc = %d.", rc);
    // An invalid record is answered with result 0 and its header alone, leaving the client to
    // judge the header for itself.
    return send(0, kRecordHeaderBytes);
  }
  if (rc != 0) return send(rc, kRecordHeaderBytes);

  uint64_t sent = 0;
  bool first = true;
  while (sent < used) {
    // A reply carries at most kMaxData bytes of the record, and the header counts towards the
    // first one. If kMaxData were 1000, a used length of 2300 would go out as 1000, 1000 and 300.
    uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(used - sent, kMaxData));
    unsigned char* at = buffer.data();
    uint32_t toRead = piece;
    uint64_t from = offset + sent;
    // The header is already at the front of the buffer, so the first piece reads only what follows
    // it. Later pieces fill the buffer from its start and overwrite the header.
    if (first) {
      at += kRecordHeaderBytes;
      toRead = piece - kRecordHeaderBytes;
      from = offset + kRecordHeaderBytes;
    }
    // A record made of a header alone needs no read here, and basicRead would answer a request for
    // zero bytes with kPastEnd.
    int64_t n = toRead > 0 ? basicRead(c, from, at, toRead) : 0;
    // A short read means the file ends inside the record. Pieces sent earlier cannot be taken
    // back, so the client learns of it from the result of this last reply.
    if (n < 0 || static_cast<uint32_t>(n) < toRead) {
      int err = n < 0 ? static_cast<int>(n) : kPastEnd;
      logLine(kWarning, name, first ? "Read failed on first send, rc = %d, PARAMETERS offset=%s lockHeader=[%u] %s[%s], repository %s"
                                    : "Read failed on multiple send, rc = %d, PARAMETERS offset=%s lockHeader=[%u] %s[%s], repository %s",
              err, where, lockHeader, "TID", c.tidText.c_str(), c.repository.c_str());
      if (!first) logLine(kError, name, "Read error value %d", err);
      releaseHeader();
      return send(err, kRecordHeaderBytes);
    }
    if (send(0, piece) != 0) return kStopClient;
    sent += piece;
    first = false;
    logLine(kDebug, name, "rc=[%lu] Bytes read=[%lu] Used Length=[%lu] %s[%s]", 0ul, static_cast<unsigned long>(sent),
            static_cast<unsigned long>(used), "TID", c.tidText.c_str());
  }
  return 0;
}

// ---- current directory ----

// Changes the server's current directory; under the server lock.
int changeDirectoryLocked(const std::string& path) {
  State& s = state();
  std::string p = normalizeClientPath(path);
  if (p.empty()) return kNotFound;
  // The current directory is every client's: it never leaves the working directory.
  if (!insideWorkingDirPath(absolutePathLocked(p))) return kAccessDenied;
  int fd = openat(s.cwdFd, p.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return mapErrno(errno);
  if (!insideWorkingDir(fd)) {
    close(fd);
    return kAccessDenied;
  }
  // The old descriptor is closed here for good; a caller wanting to come back needs its own
  // duplicate, as setCwd keeps.
  close(s.cwdFd);
  s.cwdFd = fd;
  s.cwdPath = realPathOfFd(fd);
  return 0;
}

int setCwd(const Params& prm, Reply& r) {
  State& s = state();
  std::string path = prm.text(0);
  if (path.size() > kMaxPath) return kFailed;
  std::lock_guard<std::mutex> lock(s.lock);
  // The lock is held to the end, so no other connection acts on a directory that may still be
  // undone. Each way out must close this duplicate or hand it back through restore.
  int remembered = dup(s.cwdFd);
  std::string rememberedPath = s.cwdPath;
  auto restore = [&] {
    if (remembered < 0) return;
    close(s.cwdFd);
    // The state now owns the duplicate, and setting remembered to -1 keeps it from being closed
    // here.
    s.cwdFd = remembered;
    s.cwdPath = rememberedPath;
    remembered = -1;
  };
  int first = changeDirectoryLocked(path);
  // A path leading outside ends the request at once, without trying its parent folder.
  if (first == kAccessDenied) {
    if (remembered >= 0) close(remembered);
    return kAccessDenied;
  }
  if (first == 0) {
    if (remembered >= 0) close(remembered);
    r.word(0);
    r.text(s.cwdPath, true);
    return 0;
  }
  std::string p = normalizeClientPath(path);
  size_t sep = p.rfind('/');
  std::string name = sep == std::string::npos ? p : p.substr(sep + 1);
  if (sep != std::string::npos) {
    // When this step fails the directory has not changed, so closing the duplicate is enough and
    // no restore is needed.
    int rc = changeDirectoryLocked(sep == 0 ? "/" : p.substr(0, sep));
    if (rc != 0) {
      if (remembered >= 0) close(remembered);
      return rc == kAccessDenied ? kAccessDenied : kInvalidArgument;
    }
  }
  struct stat st{};
  // The link itself is looked at, not its target, so a link that leads nowhere still counts as an
  // existing name.
  if (!name.empty() && name != "." && name != ".." && fstatat(s.cwdFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (remembered >= 0) close(remembered);
    r.word(1);
    r.text(s.cwdPath + "\\" + name, true);
    return 0;
  }
  if (name.find_first_of("*?") != std::string::npos) {
    if (remembered >= 0) close(remembered);
    r.word(2);
    r.text(s.cwdPath, true);
    r.text(name, true);
    return 0;
  }
  restore();
  return kInvalidArgument;
}

// Lists one folder over several requests, with the open folder and pattern kept in c.listing.
// While a listing is open the path in the request is ignored and the list goes on where it
// stopped. Names starting with a dot are left out, and patterns match with regard to letter case.
int dirList(Connection& c, const Params& prm, Reply& r) {
  State& s = state();
  DirListing& l = c.listing;
  *r.length = 4;  // the count word goes first
  if (l.dir == nullptr) {
    std::string p = normalizeClientPath(prm.text(0));
    int error = 0;
    // A path without a last name has no pattern to match.
    if (p.empty() || p.back() == '/') error = EINVAL;
    size_t sep = p.rfind('/');
    std::string dir = sep == std::string::npos ? "." : (sep == 0 ? "/" : p.substr(0, sep));
    std::string pattern = sep == std::string::npos ? p : p.substr(sep + 1);
    int fd = -1;
    if (error == 0) {
      int base = -1;
      {
        // A folder outside answers alike whether it exists or not.
        std::lock_guard<std::mutex> lock(s.lock);
        // The name is judged and the current directory duplicated under one lock, so both refer to
        // the same directory.
        if (insideWorkingDirPath(absolutePathLocked(dir))) base = dup(s.cwdFd);
        else error = EACCES;
      }
      if (error == 0) {
        fd = openat(base, dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        error = fd < 0 ? errno : 0;
        close(base);
      }
      // A link inside the working directory may still lead out, so the opened folder is judged by
      // its real place too.
      if (fd >= 0 && !insideWorkingDir(fd)) {
        close(fd);
        fd = -1;
        error = EACCES;
      }
    }
    DIR* d = fd >= 0 ? fdopendir(fd) : nullptr;
    if (d == nullptr && error == 0) error = errno;
    // Nothing matching at all counts as not found, as a first look-up finds nothing.
    bool anyMatch = false;
    if (d != nullptr) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.' && fnmatch(pattern.c_str(), e->d_name, 0) == 0) anyMatch = true;
      // The first pass used up the entries, so the real listing has to start over.
      rewinddir(d);
      if (!anyMatch) {
        closedir(d);
        d = nullptr;
        error = ENOENT;
      }
    }
    if (d == nullptr) {
      logLine(kDebug, "operationGetDirList", "_findfirst error, errno = %d.\n", error);
      int code = error == EINVAL ? kBadPattern : (error == ENOENT ? kNotFound : mapErrno(error));
      // A failure travels in the count word, while the request itself succeeds with four bytes of
      // data.
      bytes::wr32be(r.data, static_cast<uint32_t>(code));
      return 0;
    }
    l.dir = d;
    l.pattern = pattern;
    l.hasPending = false;
  }
  uint32_t used = 4;
  auto put16 = [&](uint16_t v) {
    bytes::wr16(r.data + used, v);
    used += 2;
  };
  bool full = false;
  while (true) {
    std::string name;
    bool isDir = false;
    // A name that did not fit in the last reply goes first in this one.
    if (l.hasPending) {
      name = l.pending;
      isDir = l.pendingIsDir;
      l.hasPending = false;
    } else {
      dirent* e = readdir(l.dir);
      if (e == nullptr) break;
      if (e->d_name[0] == '.' || fnmatch(l.pattern.c_str(), e->d_name, 0) != 0) continue;
      name = e->d_name;
      struct stat st{};
      // Links are followed, so a link to a folder is marked as a folder. An entry that cannot be
      // looked up is listed as a file.
      isDir = fstatat(dirfd(l.dir), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    // The length shares its 16 bits with the folder mark, which leaves 15 for the name.
    if (name.size() > 0x7FFF) continue;
    // readdir has already moved past this entry, so it is kept for the next request or it would be
    // lost.
    if (used + 2 + name.size() >= 32764) {
      l.pending = name;
      l.pendingIsDir = isDir;
      l.hasPending = true;
      full = true;
      break;
    }
    // Each entry is a 16-bit length and the name without a NUL. A folder called "lib" has the
    // length word 0x8003, a file of that name 0x0003.
    put16(static_cast<uint16_t>(name.size() | (isDir ? 0x8000 : 0)));
    std::memcpy(r.data + used, name.data(), name.size());
    used += static_cast<uint32_t>(name.size());
  }
  if (full) {
    // Two 0xFF bytes tell the client to ask again; two zero bytes end the list.
    r.data[used++] = 0xFF;
    r.data[used++] = 0xFF;
  } else {
    r.data[used++] = 0;
    r.data[used++] = 0;
    closedir(l.dir);
    // An empty listing makes the next request start a new one with its own path.
    l = DirListing{};
  }
  // The count leaves out its own four bytes but takes in the two closing ones. A single file
  // "a.dat" needs 4 + 2 + 5 + 2 = 13 bytes and gives a count of 9.
  bytes::wr32be(r.data, used - 4);
  *r.length = used;
  return 0;
}

// ---- user verification ----

int verifyNative(const std::string& user, const std::string& password) {
  int rc = platform::service::logonUser(user, password);
  if (rc == 0) return 0;
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  logLine(kWarning, "CheckNative", "error for user: %s, on computer: %s, errno = %lu.", user.c_str(), host,
          static_cast<unsigned long>(rc));
  return kNativeFailed;
}

// The warnings about file permissions and plain passwords do not affect the result, which comes
// from checkPasswordFile alone. A wrong password gives kFailed, while a missing file and an
// unknown user share kPasswordFile.
int scanPasswordFile(const std::string& user, const std::string& password) {
  std::string path = state().options.workingDir + "/passwd.dat";
  struct stat st{};
  if (stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0)
    logLine(kWarning, "scanPasswordFile", "Password file %s can be read by other users.", path.c_str());
  {
    // Plain passwords still work, but the owner should know they are there.
    std::ifstream in(path);
    std::string line;
    bool plain = false;
    // One plain entry is enough for the warning, and a line that cannot be parsed ends the search.
    while (!plain && std::getline(in, line)) {
      auto parsed = platform::parsePasswordLine(line);
      if (!parsed) break;
      plain = !platform::isHashedPasswordField(parsed->field);
    }
    if (plain) logLine(kWarning, "scanPasswordFile", "Password file %s holds passwords in plain text.", path.c_str());
  }
  int openErrno = 0;
  switch (platform::checkPasswordFile(path, user, password, &openErrno)) {
    case platform::PasswordCheck::FileMissing:
      logLine(kError, "scanPasswordFile", "Failed to open %s, errno = %d.", path.c_str(), openErrno);
      return kPasswordFile;
    case platform::PasswordCheck::Match:
      return 0;
    case platform::PasswordCheck::Mismatch:
      return kFailed;
    case platform::PasswordCheck::UnknownUser:
      return kPasswordFile;
  }
  return kPasswordFile;
}

// An empty user name asks to be verified as the account in options.user, and only that way leads
// to kVerifiedStarter. With a name, the server's password checking mode decides how the password
// is tested.
int verifyUser(Connection& c, const Params& prm) {
  State& s = state();
  std::string user = prm.text(0);
  // The password follows the name's NUL: after "ann" it starts at byte 4. A request without one
  // gives an empty password.
  std::string password = prm.text(static_cast<uint32_t>(user.size()) + 1);
  logLine(kInfo, "operationVerifyUser", "PARAMETERS username=[%s] password=[****]", user.c_str());
  int rc;
  if (user.empty()) {
    logLine(kInfo, "operationVerifyUser", "[%s] started TALMN", s.options.user.c_str());
    rc = verifyNative(s.options.user, password);
    if (rc == 0) c.verified = kVerifiedStarter;
  } else {
    switch (s.options.passwordChecking) {
      case kCheckingDisabled: rc = 0; break;
      case kCheckingNative: rc = verifyNative(user, password); break;
      default: rc = scanPasswordFile(user, password); break;
    }
    // A starter who verifies again under a name keeps the higher standing.
    if (rc == 0 && c.verified == kNotVerified) c.verified = kVerifiedClient;
  }
  if (rc != 0) {
    logLine(kWarning, "operationVerifyUser", "Password verification failed");
    // Failures are slowed down and limited, so passwords cannot be guessed quickly.
    std::this_thread::sleep_for(std::chrono::milliseconds(s.verifyFailureDelayMs));
    // The fifth failure is answered here, before the result that stops the client is returned.
    if (++c.failedVerifications >= 5) {
      sendReply(c, rc, nullptr, 0);
      return kStopClient;
    }
  }
  return rc;
}

}  // namespace

// Finds the handler for one request and returns the result code, with any data in the area after
// the reply header. *dataLength starts at 0 and grows as the handler appends. Permission is tested
// once, before the switch, so a new request code gets its protection from its entry in opcodeInfo.
int dispatchHandler(Connection& c, uint32_t opcode, unsigned char* params, uint32_t paramLength,
                    unsigned char* reply, uint32_t* dataLength) {
  State& s = state();
  Params prm{params, paramLength};
  Reply r{reply + kHeaderBytes, dataLength};
  *dataLength = 0;
  const OpcodeInfo& info = opcodeInfo(opcode);
  const char* name = info.name;
  if (!mayMake(c, info.permission)) return kAccessDenied;
  switch (opcode) {
    case opOpen: {
      uint32_t mode = prm.word(0);
      std::string path = prm.text(4);
      logLine(kInfo, name, "PARAMETERS mode=[%u] pathname=[%s]", mode, path.c_str());
      if (path.size() > kMaxPath) return kFailed;
      // Tested before the present file is closed, so a refused remote path leaves that file open.
      if (int rc = checkRemote(path); rc != 0) {
        count(c, kEventOpenFailed);
        return rc;
      }
      // The old file has to go first: basicOpen overwrites c.fd, and the connection's own flock on
      // the same file could refuse the new open.
      closeFile(c, true);
      int rc = basicOpen(c, path, mode);
      if (rc != 0) {
        logLine(kError, name, "Failed open pathname=[%s]", path.c_str());
        // count takes the server lock itself, so it must come before the lock below.
        count(c, kEventOpenFailed);
        std::lock_guard<std::mutex> lock(s.lock);
        c.repository.clear();
        return rc;
      }
      std::lock_guard<std::mutex> lock(s.lock);
      c.repository = path;
      c.mode = mode;
      countEvent(&c, kEventOpen);
      return 0;
    }
    case opCreate: {
      // The path starts at byte 4, as in an open request; the first word is not used here.
      std::string path = prm.text(4);
      logLine(kInfo, name, "PARAMETERS pathname=[%s]", path.c_str());
      if (path.size() > kMaxPath) return kFailed;
      if (int rc = checkRemote(path); rc != 0) return rc;
      int rc = basicCreate(path);
      if (rc != 0) logLine(kError, name, "Create problem. pathname=[%s]", path.c_str());
      return rc;
    }
    case opClose: {
      int rc = closeFile(c, true);
      std::lock_guard<std::mutex> lock(s.lock);
      c.repository.clear();
      return rc;
    }
    case opFlush: {
      if (c.fd < 0) return 0;
      // Flushing means closing the file and opening it again with the stored path and mode. The
      // connection's range locks end with the close and are not taken again. If the second open
      // fails, the connection is left without a file.
      closeFile(c, false);
      int rc = basicOpen(c, c.repository, c.mode);
      if (rc != 0) {
        logLine(kError, name, "Failed to open pathname=[%s]", c.repository.c_str());
        count(c, kEventOpenFailed);
        return rc;
      }
      logLine(kDebug, name, "Open file handle=[%d]", c.fd);
      return 0;
    }
    case opRead:
    case op16GbRead: {
      bool wide = opcode == op16GbRead;
      uint64_t offset = wide ? prm.offset64(0) : prm.word(0);
      uint32_t length = prm.word(wide ? 2 : 1);
      logLine(kInfo, name, "PARAMETERS offset=[%llu] length=[%u]", static_cast<unsigned long long>(offset), length);
      return readInto(c, offset, length, r);
    }
    case opWrite: {
      uint32_t length = prm.word(1);
      // The length of the parameters is tested before 8 is taken from it. With 20 bytes of
      // parameters, at most 12 can be data.
      if (paramLength < 8 || length > paramLength - 8) return kFailed;
      logLine(kInfo, name, "PARAMETERS offset=[%u] length=[%u]", prm.word(0), length);
      return doWrite32(c, prm.word(0), length, params + 8);
    }
    case op16GbWrite: {
      uint32_t length = prm.word(2);
      if (paramLength < 12 || length > paramLength - 12) return kFailed;
      logLine(kInfo, name, "PARAMETERS offset=[%llu] length=[%u]", static_cast<unsigned long long>(prm.offset64(0)), length);
      return doWrite64(c, prm.offset64(0), length, params + 12);
    }
    case opLock:
    case opLockAlt:
      return doLock(c, name, prm.word(0), prm.word(1));
    case op16GbLock:
      // The offset fills words 0 and 1, and the length is the single word 2. The large form below
      // has a 64-bit length in words 2 and 3.
      return doLock(c, name, prm.offset64(0), prm.word(2));
    case op16GbLargeLock:
      return doLock(c, name, prm.offset64(0), prm.offset64(2));
    case opUnlock:
      return doUnlock(c, name, prm.word(0), prm.word(1));
    case op16GbUnlock:
      return doUnlock(c, name, prm.offset64(0), prm.word(2));
    case op16GbLargeUnlock:
      return doUnlock(c, name, prm.offset64(0), prm.offset64(2));
    case opLockAndRead:
    case op16GbLockAndRead: {
      bool wide = opcode == op16GbLockAndRead;
      uint64_t offset = wide ? prm.offset64(0) : prm.word(0);
      uint32_t length = prm.word(wide ? 2 : 1);
      uint32_t bufsize = prm.word(wide ? 3 : 2);
      // The locked length and the number of bytes to read are separate parameters. If the read
      // fails the lock remains, and the client has to release it.
      int rc = doLock(c, name, offset, length);
      if (rc != 0) return rc;
      return readInto(c, offset, bufsize, r);
    }
    case opWriteAndUnlock: {
      // Words 0 and 1 name the range to unlock, words 2 and 3 the offset and length of the write,
      // and the data starts at byte 16. After a failed write the range stays locked, so the client
      // can try again.
      uint32_t writeLength = prm.word(3);
      if (paramLength < 16 || writeLength > paramLength - 16) return kFailed;
      int rc = doWrite32(c, prm.word(2), writeLength, params + 16);
      if (rc != 0) return rc;
      return doUnlock(c, name, prm.word(0), prm.word(1));
    }
    case opInsert:
      return insert(c, prm, false, r);
    case op16GbInsert:
      return insert(c, prm, true, r);
    case opReadRecord:
      return readRecord(c, prm, false);
    case op16GbReadRecord:
      return readRecord(c, prm, true);
    case opGetEOF: {
      int64_t eof = fileLength(c);
      if (eof < 0) return static_cast<int>(eof);
      logLine(kInfo, name, "EOF=[%d]", static_cast<int>(eof));
      r.word(static_cast<uint32_t>(eof));
      return 0;
    }
    case op16GbGetEOF: {
      int64_t eof = fileLength(c);
      if (eof < 0) return static_cast<int>(eof);
      // The length goes out in units of 16 bytes, rounded up: 1001 bytes give 1016 / 16 = 63.
      r.word(static_cast<uint32_t>((static_cast<uint64_t>(eof) + 15) / 16));
      return 0;
    }
    case opMaxData:
      r.word(kMaxData);
      return 0;
    case opQueryMaxLibrarySize:
      r.word(kMaxLibraryKB);
      return 0;
    case opGetMaxLibrarySize:
      // The -1 for an unknown file system reaches the client as 0xFFFFFFFF.
      r.word(static_cast<uint32_t>(maxLibrarySizeKB(prm.text(0))));
      return 0;
    case opGetVolumeSpace: {
      std::string path = prm.text(0);
      logLine(kInfo, name, "Pathname is [%s]", path.c_str());
      uint32_t clusters = 0, bytes = 0;
      if (volumeFreeSpace(path, &clusters, &bytes) != 0) return kFailed;
      logLine(kDebug, name, "Block size = [%u] bytes", bytes);
      // The product needs 64 bits: 2000000 clusters of 4096 bytes are already more than 32 bits
      // hold, and give 8000000 kilobytes.
      logLine(kInfo, name, "Free space = [%u] kilobytes", static_cast<unsigned>(uint64_t{clusters} * bytes / 1024));
      r.word(clusters);
      r.word(bytes);
      return 0;
    }
    case opGetLocalIP: {
      unsigned char le[4];
      bytes::wr32(le, c.peerAddress);  // the address's octets, last first
      r.bytes(le, 4);
      return 0;
    }
    case opGetVersion:
      r.text(versionLine(), true);
      // This word follows directly after the text's NUL, so its place depends on the length of the
      // version line.
      r.word(kVersionNumber);
      return 0;
    case opQueryServerType: {
      uint32_t type = (s.options.readLocksRequired ? kServerReadLocksRequired : 0u) |
                      (s.options.fsReleasesLocks ? kServerFileSystemReleasesLocks : 0u);
      r.word(type);
      r.text(versionLine(), true);
      std::lock_guard<std::mutex> lock(s.lock);
      // Asking for the server type is what marks a connection as enhanced.
      c.enhanced = true;
      return 0;
    }
    case opQueryPasswdChecking:
      r.word(s.options.passwordChecking);
      return 0;
    case opGetStatistics:
      r.text(statisticsText(), false);
      return 0;
    case opGetConnectionList:
      r.text(connectionListText(c), false);
      return 0;
    case opGetConnectionStatistics: {
      int rc = 0;
      r.text(connectionStatisticsText(c, prm.word(0), &rc), false);
      return rc;
    }
    case opGetLockList: {
      int rc = 0;
      r.text(lockListText(c, prm.word(0), &rc), false);
      return rc;
    }
    case opGetOptions:
      r.text(optionsText(), false);
      return 0;
    case opKillConnection: {
      uint32_t number = prm.word(0);
      logLine(kInfo, name, "PARAMETERS connnum=[%u]", number);
      // Held from the look-up to the kill, so the pointer is used under the same lock it was found
      // under.
      std::lock_guard<std::mutex> lock(s.lock);
      Connection* victim = getConnectionByNum(number);
      if (victim == nullptr) {
        logLine(kWarning, name, "Could not find a client to kill");
        return kFailed;
      }
      killConnection(*victim);
      return 0;
    }
    case opLogLevel: {
      uint32_t level = prm.word(0);
      logLine(kInfo, name, "PARAMETERS level=[%u]", level);
      if (level > 3) return kFailed;
      s.logLevel = level;
      return 0;
    }
    case opStopTALMN:
      logLine(kInfo, name, "TALMN stopped using talmnctl stop.");
      serviceEvent(kServiceEventStoppedByAdmin);
      // lockRange watches this flag as well, so requests waiting for a range give up early.
      s.stop = true;
      return 0;
    case opQuit:
      return 0;
    case opFindFirst:
    case opFindNext:
      logLine(kInfo, name, "MESSAGE %s[%s]", "TID", c.tidText.c_str());
      return 0;
    case opVerifyUser:
      return verifyUser(c, prm);
    case opGetCWD: {
      std::string cwd;
      {
        std::lock_guard<std::mutex> lock(s.lock);
        // Copied under the lock, since another connection may change the directory while the reply
        // is being built.
        cwd = s.cwdPath;
      }
      if (cwd.empty()) return 0;
      // The count takes in its own four bytes and the NUL: "/srv" gives 4 + 5 = 9.
      r.word(static_cast<uint32_t>(cwd.size() + 5));
      r.text(cwd, true);
      return 0;
    }
    case opSetCWD:
      return setCwd(prm, r);
    case opFileCompare: {
      // This length must include the first path's NUL, because the second path is read from right
      // behind it.
      uint32_t firstLength = prm.word(0);
      if (paramLength < 8 || firstLength > paramLength - 8) return kFailed;
      std::string first = prm.text(8);
      std::string second = prm.text(8 + firstLength);
      logLine(kInfo, name, "MESSAGE %s[%s], comparing %s and %s", "TID", c.tidText.c_str(), first.c_str(), second.c_str());
      bool ok1 = false, ok2 = false;
      // The paths are compared as text after dots and the current directory are worked out. No
      // file is looked at, so two links to one file count as different.
      std::string a = absoluteClientPath(first, &ok1), b = absoluteClientPath(second, &ok2);
      r.word(!ok1 || !ok2 ? static_cast<uint32_t>(kNotAbsolute) : (a == b ? 1u : 0u));
      return 0;
    }
    case opGetDirList:
      return dirList(c, prm, r);
    default:
      logLine(kError, "dispatchOperation", "Attempted to execute an illegal opcode=[%d]", static_cast<int>(opcode));
      // After an unknown code the connection is ended, not just the request refused.
      return kStopClient;
  }
}

}  // namespace talmn::server

// The file layer every handler goes through, and byte-range locks.
//
// Locks are exact and mandatory: a connection's own ranges are remembered, a
// lock overlapping any held range (its own too) waits and then fails, an unlock
// must name a held range, and reads and writes into a range another connection
// (or process) holds are refused. Open-file-description locks keep other
// processes out; flock on each open gives the exclusive and shared opens.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>
#include <vector>

#include "server.h"

namespace talmn::server {

bool checkingDisabled() { return state().options.passwordChecking == kCheckingDisabled; }

// The kernel's own link for the descriptor gives the file's present path with links already
// resolved, so this tells where an open file really lies. The result is empty when the link cannot
// be read, and pathWithin counts an empty path as outside.
std::string realPathOfFd(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  ssize_t n = readlink(link, target, sizeof target - 1);
  // readlink adds no closing NUL, so the text is built from the returned count.
  if (n <= 0) return {};
  return std::string(target, static_cast<size_t>(n));
}

namespace {

// Ranges are half open: 100 for 50 bytes and 150 for 10 merely touch, since 150 < 150 fails, while
// 149 for 10 overlaps. An empty range overlaps nothing, and an end that would wrap past 64 bits is
// held at UINT64_MAX.
bool rangeOverlaps(uint64_t aOff, uint64_t aLen, uint64_t bOff, uint64_t bLen) {
  if (aLen == 0 || bLen == 0) return false;
  uint64_t aEnd = aOff + aLen < aOff ? UINT64_MAX : aOff + aLen;
  uint64_t bEnd = bOff + bLen < bOff ? UINT64_MAX : bOff + bLen;
  return aOff < bEnd && bOff < aEnd;
}

// Turns an unsigned range into the signed form fcntl takes, cutting the length so the end stays
// within INT64_MAX. The answer is false when there is nothing to lock: the offset is too large, or
// the length is zero, which fcntl would take to mean everything up to the end of the file.
bool toFlock(uint64_t offset, uint64_t length, short type, struct flock* fl) {
  if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
  uint64_t room = static_cast<uint64_t>(INT64_MAX) - offset;
  // Clearing also sets l_pid to zero, which the F_OFD_ commands insist on.
  std::memset(fl, 0, sizeof *fl);
  fl->l_type = type;
  fl->l_whence = SEEK_SET;
  fl->l_start = static_cast<off_t>(offset);
  fl->l_len = static_cast<off_t>(length < room ? length : room);
  return fl->l_len > 0;
}

// Moves entries for exactly this range to another state, if their present state is in fromMask,
// which has one bit per state number. The same range may stand in the chain more than once, so
// firstOnly changes one entry for one event. Callers hold the server lock.
void markChain(Connection& c, int fromMask, int to, uint64_t offset, uint64_t length, bool firstOnly) {
  uint32_t offH = static_cast<uint32_t>(offset >> 32), offL = static_cast<uint32_t>(offset);
  uint32_t lenH = static_cast<uint32_t>(length >> 32), lenL = static_cast<uint32_t>(length);
  for (auto& e : c.chain) {
    if (((1 << e.state) & fromMask) == 0) continue;
    if (e.offH == offH && e.offL == offL && e.lenH == lenH && e.lenL == lenL) {
      e.state = to;
      if (firstOnly) return;
    }
  }
}

}  // namespace

// An errno without a code of its own comes back negated, EINVAL (22) as -22 for example, so
// callers that test for a result below zero still see a failure.
int mapErrno(int error) {
  switch (error) {
    case ENOENT:
      return kNotFound;
    case EBADF:
    case EACCES:
    case EPERM:
      return kAccessDenied;
    case EEXIST:
      return kNoTruncate;
    case ENOSPC:
      return kNoSpace;
    default:
      return -error;
  }
}

// Brings a client's path into local form: "C:\data\lib" becomes "/data/lib", and "C:lib" becomes
// the relative "lib". A path still starting with two slashes afterwards names another computer,
// and resolveForOpen, checkRemote and volumeFreeSpace test for just that.
std::string normalizeClientPath(const std::string& raw) {
  std::string p = raw;
  for (char& ch : p)
    if (ch == '\\') ch = '/';
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) p.erase(0, 2);
  if (p.size() > 2 && p[0] == '/' && p[1] == '/') {
    // A UNC path naming this computer is a local path.
    size_t end = p.find('/', 2);
    std::string host = p.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    char self[256] = {};
    gethostname(self, sizeof self - 1);
    // Host names are compared without regard to letter case. The share name stays as the first
    // folder, so "//thishost/share/x" becomes "/share/x".
    if (strcasecmp(host.c_str(), self) == 0) p = end == std::string::npos ? "/" : p.substr(end);
  }
  return p;
}

bool insideWorkingDir(int fd) { return insideWorkingDirPath(realPathOfFd(fd)); }

// Works on the text alone, without looking at the disk or following links. It reads cwdPath, so
// the caller must hold the server lock. With a current directory of /srv/lib, "../a/./b" gives
// /srv/a/b; a ".." at the root is dropped.
std::string absolutePathLocked(const std::string& p) {
  std::string full = (!p.empty() && p[0] == '/') ? p : state().cwdPath + "/" + p;
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= full.size()) {
    size_t j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    std::string part = full.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

// Takes the server lock itself, so it must not be called with that lock held. *ok turns false for
// an empty path or a result over 260 bytes, but the text is returned either way.
std::string absoluteClientPath(const std::string& raw, bool* ok) {
  std::string p = normalizeClientPath(raw);
  std::lock_guard<std::mutex> lock(state().lock);
  std::string out = absolutePathLocked(p);
  *ok = !raw.empty() && out.size() <= 260;
  return out;
}

namespace {

bool pathWithin(const std::string& real, const std::string& base) {
  if (real.empty() || base.empty()) return false;
  if (real == base) return true;
  // The character after the base must be a slash, or /srv/library would count as inside /srv/lib.
  // The root is excepted because it already ends in its slash.
  return real.compare(0, base.size(), base) == 0 && (base == "/" || real[base.size()] == '/');
}

}  // namespace

// Expects a path whose links and dots are already worked out. While the working directory is
// unknown (empty), every path counts as outside.
bool insideWorkingDirPath(const std::string& real) { return pathWithin(real, state().workingDirReal); }

namespace {

constexpr const char* kPasswordFileName = "passwd.dat";
// In the service host's folder: its accounts file and the folder of stored secrets.
constexpr const char* kAccountsFileName = "accounts";
constexpr const char* kSecretsFolderName = "secrets";

// A file of the working directory that the server keeps for itself, by name
// (letter case aside, as a client on a case-blind system would name it).
bool serverFileName(const std::string& folderReal, const std::string& base) {
  const State& s = state();
  // The service host keeps the account passwords the server logs on with and
  // the services' stored secrets: none of them is a repository, should the
  // host's folder lie inside the working directory.
  if (!s.serviceHostDirReal.empty()) {
    if (folderReal == s.serviceHostDirReal && strcasecmp(base.c_str(), kAccountsFileName) == 0) return true;
    // Covers the secrets folder at any depth below it; the next line covers the folder's own name
    // as seen from its parent.
    if (pathWithin(folderReal, s.serviceHostDirReal + "/" + kSecretsFolderName)) return true;
    if (folderReal == s.serviceHostDirReal && strcasecmp(base.c_str(), kSecretsFolderName) == 0) return true;
  }
  if (s.workingDirReal.empty() || folderReal != s.workingDirReal) return false;
  return strcasecmp(base.c_str(), kPasswordFileName) == 0 || strcasecmp(base.c_str(), s.options.logFileName.c_str()) == 0;
}

// Device and inode together identify a file, whatever name led to it. A path that cannot be looked
// up matches nothing.
bool sameFileAs(const struct stat& st, const std::string& path) {
  struct stat other{};
  return stat(path.c_str(), &other) == 0 && other.st_dev == st.st_dev && other.st_ino == st.st_ino;
}

// Finds the server's files under another name, such as a hard link, which the name test in
// serverFileName cannot see.
bool serverFileIdentity(const struct stat& st) {
  const State& s = state();
  if (s.workingDirReal.empty()) return false;
  return sameFileAs(st, s.workingDirReal + "/" + kPasswordFileName) ||
         sameFileAs(st, s.workingDirReal + "/" + s.options.logFileName) ||
         (!s.serviceHostDirReal.empty() && sameFileAs(st, s.serviceHostDirReal + "/" + kAccountsFileName));
}

// "lib" gives "." and "lib", "/lib" gives "/" and "lib", and "/srv/lib" gives "/srv" and "lib".
void splitPath(const std::string& path, std::string* folder, std::string* base) {
  size_t slash = path.rfind('/');
  *folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  *base = slash == std::string::npos ? path : path.substr(slash + 1);
}

// A folder that cannot be resolved keeps its text as given, so the name test can still run on it.
std::string realFolder(const std::string& folder) {
  char real[PATH_MAX];
  return realpath(folder.c_str(), real) != nullptr ? std::string(real) : folder;
}

}  // namespace

// Judges a name before it is opened or created, so the file need not exist. The name is tested
// first, then the identity of whatever the path reaches. basicOpen and basicCreate ask again
// through isServerFileFd once they hold a descriptor.
bool isServerFile(int dirFd, const std::string& name) {
  std::string path = realPathOfFd(dirFd);
  if (path.empty()) return false;
  path += "/" + name;
  // Follow the links the name leads through, dangling ones too: a link to a
  // password file not yet made must not make one.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) break;
    std::string next(target, static_cast<size_t>(n));
    std::string folder, base;
    splitPath(path, &folder, &base);
    // A relative link target counts from the folder holding the link, not from the current
    // directory.
    path = next[0] == '/' ? next : folder + "/" + next;
  }
  std::string folder, base;
  splitPath(path, &folder, &base);
  if (serverFileName(realFolder(folder), base)) return true;
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && serverFileIdentity(st);
}

// Judges the file that was really opened, so a name that changed between isServerFile and the open
// makes no difference. The descriptor's path is already real and needs no realFolder.
bool isServerFileFd(int fd) {
  struct stat st{};
  if (fstat(fd, &st) == 0 && serverFileIdentity(st)) return true;
  std::string folder, base;
  splitPath(realPathOfFd(fd), &folder, &base);
  return serverFileName(folder, base);
}

// Splits a client path into an open folder and a last name, so the caller can work with openat and
// the folder cannot be swapped in between. On 0 the caller owns *dirFd and must close it; on any
// other result there is nothing to close.
int resolveForOpen(const std::string& path, int* dirFd, std::string* name) {
  std::string p = normalizeClientPath(path);
  if (p.empty()) return kNotFound;
  if (p.size() > 2 && p[0] == '/' && p[1] == '/') return kRemoteDrive;  // another computer
  {
    // Every client, verified or not, stays inside the working directory. Judged
    // by name first, so a path outside answers alike whether it exists or not.
    std::lock_guard<std::mutex> lock(state().lock);
    if (!insideWorkingDirPath(absolutePathLocked(p))) return kAccessDenied;
  }
  size_t slash = p.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
  *name = slash == std::string::npos ? p : p.substr(slash + 1);
  // A path ending in a slash has no last name and cannot be a repository.
  if (name->empty()) return kNotFound;
  int base;
  {
    std::lock_guard<std::mutex> lock(state().lock);
    // Another connection may change the current directory and close cwdFd at any moment, so the
    // look-up runs on a private duplicate.
    base = dup(state().cwdFd);
  }
  if (base < 0) return mapErrno(errno);
  int fd = openat(base, dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  // Kept at once, because close may overwrite errno.
  int error = errno;
  close(base);
  if (fd < 0) return mapErrno(error);
  // Then by where the folder really is, since links inside may lead out.
  if (!insideWorkingDir(fd) || *name == "." || *name == "..") {
    close(fd);
    return kAccessDenied;
  }
  *dirFd = fd;
  return 0;
}

bool onRemoteFileSystem(const std::string& path) {
  struct statfs fs{};
  if (statfs(path.c_str(), &fs) != 0) return false;
  // Some of these numbers have the top bit set, and f_type may be signed; comparing as unsigned 32
  // bits makes them match either way.
  switch (static_cast<uint32_t>(fs.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x564C:      // NCP
    case 0x5346414F:  // AFS
    case 0x01021997:  // 9P
      return true;
    default:
      return false;
  }
}

// Returns 0 when the path may be used and kRemoteDrive when it lies on a network file system and
// allowRemote is off. Open and create call it before they touch the file.
int checkRemote(const std::string& path) {
  if (state().options.allowRemote) return 0;
  std::string p = normalizeClientPath(path);
  bool remote = p.size() > 2 && p[0] == '/' && p[1] == '/';
  if (!remote) {
    // A path outside the working directory is refused by the open, whatever it lies on.
    std::string probe;
    {
      std::lock_guard<std::mutex> lock(state().lock);
      probe = absolutePathLocked(p);
    }
    if (!insideWorkingDirPath(probe)) return 0;
    // The nearest existing folder on the path tells the file system.
    struct stat st{};
    // A repository about to be created does not exist yet, so names are cut off the end: for
    // /srv/lib/new/a with no folder "new", the test runs on /srv/lib.
    while (!probe.empty() && stat(probe.c_str(), &st) != 0) {
      size_t slash = probe.rfind('/');
      probe = slash == std::string::npos ? "" : probe.substr(0, slash);
    }
    remote = onRemoteFileSystem(probe.empty() ? state().cwdPath : probe);
  }
  if (!remote) return 0;
  logLine(kError, "checkFileSystemForPath", "Unsupported remote drive, failed to create or open repository %s, rc is %d",
          path.c_str(), kRemoteDrive);
  return kRemoteDrive;
}

// On success c.fd holds the new descriptor; an earlier one is overwritten, so the caller closes it
// first. The handler sets c.repository and c.mode, not this function.
int basicOpen(Connection& c, const std::string& path, uint32_t mode) {
  int dirFd = -1;
  std::string name;
  int rc = resolveForOpen(path, &dirFd, &name);
  if (rc == 0 && isServerFile(dirFd, name)) {
    close(dirFd);
    rc = kAccessDenied;
  }
  if (rc != 0) {
    logLine(kError, "basicOPEN", "Failed to open repository '%s'. rc is %d", path.c_str(), rc);
    return rc;
  }
  // Without O_NONBLOCK a FIFO's open would wait for a writer and hold the
  // connection; a link as the last name could lead out of the working directory.
  int flags = ((mode & kOpenReadWrite) ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
  int fd = openat(dirFd, name.c_str(), flags);
  int error = errno;
  close(dirFd);
  if (fd < 0) {
    // With O_NOFOLLOW, a link as the last name fails with ELOOP.
    rc = error == ELOOP ? kAccessDenied : mapErrno(error);
    logLine(kError, "basicOPEN", "Failed to open repository '%s'. rc is %d", path.c_str(), rc);
    return rc;
  }
  struct stat st{};
  // The checks run on the open descriptor, so they hold for the very file that will be used. flock
  // comes last and does not wait: an exclusive open is refused while anyone has the file open, and
  // a shared one while an exclusive holder does.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !insideWorkingDir(fd) || isServerFileFd(fd) ||
      flock(fd, ((mode & kOpenExclusive) ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    close(fd);
    logLine(kError, "basicOPEN", "Failed to open repository '%s'. rc is %d", path.c_str(), kAccessDenied);
    return kAccessDenied;
  }
  // O_NONBLOCK was needed for the open alone.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  c.fd = fd;
  return 0;
}

// Leaves an empty repository and no open file; the client opens it with a separate request.
// Without allowTruncation an existing file fails with EEXIST, which mapErrno turns into
// kNoTruncate.
int basicCreate(const std::string& path) {
  int dirFd = -1;
  std::string name;
  int rc = resolveForOpen(path, &dirFd, &name);
  if (rc != 0) return rc;
  if (isServerFile(dirFd, name)) {
    close(dirFd);
    return kAccessDenied;
  }
  bool truncate = state().options.allowTruncation;
  int flags = O_RDWR | O_CREAT | O_CLOEXEC | (truncate ? 0 : O_EXCL) | O_NOFOLLOW;
  int fd = openat(dirFd, name.c_str(), flags, 0600);
  int error = errno;
  close(dirFd);
  if (fd < 0) {
    logLine(kDebug, "basicCreate", "Create error, errno = %d.", error);
    if (error == EINVAL) return kInvalidArgument;
    if (error == ELOOP) return kAccessDenied;
    return mapErrno(error);
  }
  // Truncating a repository someone has open would pull its data from under them.
  if (isServerFileFd(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return kAccessDenied;
  }
  // The file is emptied here and not with O_TRUNC at the open, which would have wiped it before
  // the two checks above.
  if (truncate && ftruncate(fd, 0) != 0) error = errno;
  else error = 0;
  close(fd);
  return error ? mapErrno(error) : 0;
}

// c.fd becomes -1 even when close reports an error, since the descriptor number may be reused and
// must not be closed twice.
int basicClose(Connection& c) {
  if (c.fd < 0) return 0;
  int rc = close(c.fd) == 0 ? 0 : mapErrno(errno);
  c.fd = -1;
  return rc;
}

// Callers tell a failure by a result below zero.
int64_t fileLength(Connection& c) {
  struct stat st{};
  if (c.fd < 0 || fstat(c.fd, &st) != 0) return mapErrno(c.fd < 0 ? EBADF : errno);
  logLine(kDebug, "basic16GbFileLength", "EOF=[%d]", static_cast<int>(st.st_size));
  return st.st_size;
}

// Asks whether a write lock on the range could be had, without taking it. Locks made through the
// connection's own open file do not count against it, so its own ranges stay usable. An empty
// range passes, and so does a query that itself fails.
int checkAccess(Connection& c, uint64_t offset, uint64_t length) {
  struct flock fl;
  if (c.fd < 0 || !toFlock(offset, length, F_WRLCK, &fl)) return 0;
  if (fcntl(c.fd, F_OFD_GETLK, &fl) != 0) return 0;
  return fl.l_type == F_UNLCK ? 0 : kAccessDenied;
}

// Returns the bytes read, which may be fewer than asked near the end of the file. A result of zero
// bytes becomes kPastEnd, and a request for zero bytes gets that as well. A failed read is tried
// once more after 100 ms.
int64_t basicRead(Connection& c, uint64_t offset, unsigned char* buffer, uint32_t length) {
  if (c.fd < 0) return kAccessDenied;
  if (offset > static_cast<uint64_t>(INT64_MAX)) {
    logLine(kError, "basic16GbRead", "Seek error on repository (errno = 0x%x).", EINVAL);
    return mapErrno(EINVAL);
  }
  if (int rc = checkAccess(c, offset, length); rc != 0) return rc;
  ssize_t n = pread(c.fd, buffer, length, static_cast<off_t>(offset));
  if (n < 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    n = pread(c.fd, buffer, length, static_cast<off_t>(offset));
    if (n < 0) return mapErrno(errno);
  }
  return n == 0 ? static_cast<int64_t>(kPastEnd) : static_cast<int64_t>(n);
}

// Goes on after short writes until everything is written, so a result of zero or more equals
// length. When a later piece fails, the earlier ones are already in the file.
int64_t basicWrite(Connection& c, uint64_t offset, const unsigned char* data, uint32_t length) {
  if (c.fd < 0) return kAccessDenied;
  // The length is taken from the limit, not added to the offset, so the test cannot wrap.
  if (offset > static_cast<uint64_t>(INT64_MAX) - length) {
    logLine(kError, "basic16GbWrite", "Seek error on repository (errno = 0x%x).", EINVAL);
    return kFailed;
  }
  if (int rc = checkAccess(c, offset, length); rc != 0) return rc;
  uint32_t done = 0;
  while (done < length) {
    ssize_t n = pwrite(c.fd, data + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return mapErrno(errno);
    }
    done += static_cast<uint32_t>(n);
  }
  return done;
}

// Locks or unlocks one range in three places that must agree: the kernel's lock, c.held, and the
// chain kept while lockTracking is on. It takes the server lock itself, though not while it
// sleeps, so waiting does not hold up other connections.
int lockRange(Connection& c, uint64_t offset, uint64_t length, LockMode mode, int tries) {
  State& s = state();
  if (mode == kLockShared || mode == kUnlockShared) return 0;  // read locks do nothing
  if (mode == kUnlock) {
    auto it = c.held.begin();
    while (it != c.held.end() && !(it->offset == offset && it->length == length)) ++it;
    struct flock fl;
    bool ok = it != c.held.end();
    // An empty range never had a kernel lock, so toFlock's false leaves ok as it was.
    if (ok && toFlock(offset, length, F_UNLCK, &fl)) ok = fcntl(c.fd, F_OFD_SETLK, &fl) == 0;
    if (!ok) {
      logLine(kInfo, "basicUnlock", "Failed releasing lock on repository %s (errno = %d).", c.repository.c_str(),
              it == c.held.end() ? ENOLCK : errno);
      return kFailed;
    }
    c.held.erase(it);
    std::lock_guard<std::mutex> lock(s.lock);
    countEvent(&c, kEventUnlock);
    markChain(c, (1 << kLockGranted) | (1 << kLockPending), kLockFree, offset, length, true);
    return 0;
  }
  if (c.fd < 0) return kAccessDenied;
  if (s.options.lockTracking) {
    std::lock_guard<std::mutex> lock(s.lock);
    LockEntry entry{static_cast<uint32_t>(offset >> 32), static_cast<uint32_t>(offset),
                    static_cast<uint32_t>(length >> 32), static_cast<uint32_t>(length), kLockPending};
    bool placed = false;
    // Freed entries are used again before the chain grows.
    for (auto& e : c.chain)
      if (e.state == kLockFree) {
        e = entry;
        placed = true;
        break;
      }
    if (!placed) c.chain.push_back(entry);
  }
  // With 11 tries and sleepOnLock at 100, wait is 1000 and the loop below sleeps ten times for 100
  // ms. With one try it does not sleep but still makes all its attempts.
  uint32_t wait = s.sleepOnLock * static_cast<uint32_t>(tries > 1 ? tries - 1 : 0);
  int rc = 0;
  for (int attempt = 0;; ++attempt) {
    bool conflict = false;
    // The kernel would grant a second lock over the connection's own range without complaint, so
    // such an overlap is found here.
    for (const auto& h : c.held)
      if (rangeOverlaps(h.offset, h.length, offset, length)) conflict = true;
    struct flock fl;
    if (!conflict && length > 0) {
      if (!toFlock(offset, length, F_WRLCK, &fl)) {
        logLine(kInfo, "basicLock", "Locking failed, errno = %d.", EINVAL);
        rc = kLockTimeoutInternal;
        break;
      }
      if (fcntl(c.fd, F_OFD_SETLK, &fl) != 0) {
        // These two errors mean that someone else holds the range and waiting may help; others end
        // the attempt at once.
        if (errno != EAGAIN && errno != EACCES) {
          logLine(kInfo, "basicLock", "Locking failed, errno = %d.", errno);
          rc = kLockTimeoutInternal;
          break;
        }
        conflict = true;
      }
    }
    if (!conflict) break;
    // Attempts 0 to 10 make eleven in all. A stopping server gives up early with the same result
    // as a time-out.
    if (attempt == 10 || s.stop) {
      rc = kAccessDenied;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(wait / 10));
  }
  std::lock_guard<std::mutex> lock(s.lock);
  if (rc == 0) {
    c.held.push_back({offset, length});
    countEvent(&c, kEventLockGranted);
    markChain(c, 1 << kLockPending, kLockGranted, offset, length, true);
  } else {
    if (rc == kAccessDenied) countEvent(&c, kEventLockTimeout);
    markChain(c, 1 << kLockPending, kLockFree, offset, length, true);
  }
  return rc;
}

// Gives the ranges back in the kernel while the file stays open, then clears the records.
void releaseAllLocks(Connection& c) {
  State& s = state();
  for (const auto& h : c.held) {
    struct flock fl;
    if (c.fd >= 0 && toFlock(h.offset, h.length, F_UNLCK, &fl) && fcntl(c.fd, F_OFD_SETLK, &fl) != 0)
      logLine(kError, "ReleaseAllLocksForConnection", "Unlock failed.");
    std::lock_guard<std::mutex> lock(s.lock);
    countEvent(&c, kEventUnlock);
  }
  c.held.clear();
  std::lock_guard<std::mutex> lock(s.lock);
  for (auto& e : c.chain) e.state = kLockFree;
}

// Clears the records without a kernel call, for use after the file is closed, when its range locks
// are gone already.
void forgetLocks(Connection& c) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.lock);
  for (size_t i = 0; i < c.held.size(); ++i) countEvent(&c, kEventUnlock);
  c.held.clear();
  for (auto& e : c.chain) e.state = kLockFree;
}

// The answer is in kilobytes: 2097152 is 2 GB and 16777216 is 16 GB. It is -1 for a file system
// not in the list, and 2 GB when none could be asked.
int64_t maxLibrarySizeKB(const std::string& path) {
  std::string p = normalizeClientPath(path);
  struct statfs fs{};
  std::string probe = p.empty() ? state().cwdPath : p;
  if (probe[0] != '/') probe = state().cwdPath + "/" + probe;
  int rc = -1;
  while (!probe.empty() && (rc = statfs(probe.c_str(), &fs)) != 0) {
    size_t slash = probe.rfind('/');
    // Cuts one name at a time: /a/b, /a, /, and then the empty text, which ends the loop.
    probe = slash == std::string::npos || slash == 0 ? (slash == 0 && probe != "/" ? "/" : "") : probe.substr(0, slash);
  }
  if (rc != 0) return 2097152;
  switch (static_cast<uint64_t>(fs.f_type)) {
    case 0x4D44:  // FAT
      return 2097152;
    case 0xEF53:      // ext2/3/4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0x794C7630:  // overlay
    case 0x2FC12FC1:  // zfs
    case 0xF2F52010:  // f2fs
    case 0x2011BAB0:  // exfat
      return 16777216;
    default:
      return -1;
  }
}

// Reports free space as a count and a unit to be multiplied: 1000 clusters of 4096 bytes are
// 4096000 bytes. A path with a drive letter is measured at the root, any other at the current
// directory. The outputs are set only on success.
int volumeFreeSpace(const std::string& path, uint32_t* freeClusters, uint32_t* bytesPerCluster) {
  std::string p = normalizeClientPath(path);
  if (p.size() > 2 && p[0] == '/' && p[1] == '/') {
    logLine(kError, "basicGetVolumeFreeSpace", "Error getting free disk space on drive %s, error=%lu.", path.c_str(), 53ul);
    return kFailed;
  }
  bool drive = path.size() >= 2 && path[1] == ':';
  std::string volume = drive ? "/" : state().cwdPath;
  struct statvfs vfs{};
  if (statvfs(volume.c_str(), &vfs) != 0) {
    logLine(kError, "basicGetVolumeFreeSpace", "Error getting free disk space on drive %s, error=%lu.", volume.c_str(),
            static_cast<unsigned long>(errno));
    return kFailed;
  }
  // f_bavail counts in units of f_frsize, which is why that size is preferred below.
  uint64_t clusters = vfs.f_bavail;
  *freeClusters = clusters > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(clusters);
  *bytesPerCluster = static_cast<uint32_t>(vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize);
  return 0;
}

}  // namespace talmn::server

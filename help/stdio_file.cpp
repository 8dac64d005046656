/*
 * Wraps a C stream in a class that tracks its state, and adds helpers for files, names, bytes and
 * folders. The stream methods test the state first, so calls on a stream that is not open return a
 * neutral value. Folder listing rests on one scan shared by the whole process: findFirstFile
 * starts it, findNextFile moves it on and findClose ends it. DirectoryList reads each level
 * completely into its own entries before it descends, which is what lets it recurse over that
 * single scan.
 */
#include "stdio_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "bytes.h"
#include "text_string.h"

StdioFile::StdioFile() = default;

// A constructor returns no result, so the caller learns of a failure from isOpen or state, and the
// reason from lastError.
StdioFile::StdioFile(const char* path, const char* mode, int timeoutSeconds) {
  openWithRetry(path, mode, timeoutSeconds);
}

StdioFile::StdioFile(FILE* stream) : stream_(stream), state_(Open), ownsStream_(false) {}

StdioFile::~StdioFile() {
  if (isOpen()) close();
}

// An empty path returns before anything changes, so a stream that is already open stays open.
// Otherwise the old stream is closed first, and the new one is owned even if the previous one was
// only wrapped.
bool StdioFile::open(const char* path, const char* mode) {
  if (!path || !*path) return false;
  if (isOpen()) close();
  name_ = path;
  ownsStream_ = true;
  stream_ = std::fopen(path, mode);
  if (stream_) {
    state_ = Open;
    return true;
  }
  lastError_ = errno;
  state_ = OpenFailed;
  return false;
}

long StdioFile::tell() { return isOpen() ? std::ftell(stream_) : -1; }

long StdioFile::size() {
  if (!isOpen()) return 0;
  long here = std::ftell(stream_);
  if (std::fseek(stream_, 0, SEEK_END) != 0) return 0;
  long end = std::ftell(stream_);
  // Puts the position back, so asking for the size does not disturb reading or writing.
  std::fseek(stream_, here < 0 ? 0 : here, SEEK_SET);
  return end < 0 ? 0 : end;
}

bool StdioFile::reopen(const char* path, const char* mode) {
  if (!isOpen()) return open(path, mode);
  if (path && *path) name_ = path;
  // freopen closes the old stream even when it fails. The null it then returns replaces the stale
  // pointer, and the state changes to OpenFailed below.
  stream_ = std::freopen(name_.c_str(), mode, stream_);
  if (stream_) return true;
  lastError_ = errno;
  state_ = OpenFailed;
  return false;
}

// A wrapped stream is only flushed, since it belongs to the caller. The name stays, so exists can
// still be asked afterwards.
void StdioFile::close() {
  if (isOpen() && stream_) {
    if (ownsStream_) std::fclose(stream_);
    else std::fflush(stream_);
  }
  stream_ = nullptr;
  state_ = Closed;
}

void StdioFile::closeAndForget() {
  close();
  name_.clear();
}

void StdioFile::flush() {
  if (isOpen()) std::fflush(stream_);
}

size_t StdioFile::read(void* buffer, size_t size, size_t count) {
  if (!isOpen()) return 0;
  return std::fread(buffer, size, count, stream_);
}

// Only stdin counts; a wrapped stdout or stderr gives false.
bool StdioFile::isStandardStream() const { return stream_ == stdin; }

size_t StdioFile::write(const void* buffer, size_t size, size_t count) {
  if (!isOpen()) return 0;
  if (count <= 32000) return std::fwrite(buffer, size, count, stream_);
  const char* p = static_cast<const char*>(buffer);
  size_t total = 0;
  while (total < count) {
    // Pieces are counted in elements, not bytes: 70000 elements go out as 32768, 32768 and 4464.
    // The offset is therefore multiplied by size, and the result is a number of elements as with
    // fwrite.
    size_t piece = std::min<size_t>(count - total, 32768);
    size_t written = std::fwrite(p + total * size, size, piece, stream_);
    if (written == 0) break;
    total += written;
  }
  return total;
}

int StdioFile::seek(long offset, int whence) {
  if (!isOpen()) return -1;
  return std::fseek(stream_, offset, whence);
}

// Returns 0 once open, the error number for a failure that waiting cannot cure, and 1 when the
// tries run out.
int StdioFile::openWithRetry(const char* path, const char* mode, int timeoutSeconds) {
  if (open(path, mode)) return 0;
  if (state_ != OpenFailed) return 1;
  // Only a file another process holds busy can open later; everything else is
  // final, so the caller hears of it at once.
  switch (lastError_) {
    case EBUSY: case ETXTBSY: case EAGAIN: case EINTR: case ENFILE: break;
    default: return lastError_;
  }
  // One try every 50 milliseconds: a timeout of 2 gives 40 tries. A negative timeout counts like
  // the positive one, and 0 means no second try.
  long tries = std::labs(long(timeoutSeconds) * 1000 / 50);
  for (long i = 0; i < tries; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (open(path, mode)) break;
  }
  return isOpen() ? 0 : 1;
}

// A recorded "no such file" from the last open is trusted without a new look at the disk. In the
// other states that are not open, the disk is asked again.
bool StdioFile::exists() const {
  if (name_.empty()) return false;
  if (state_ == OpenFailed && lastError_ == ENOENT) return false;
  if (state_ == Open) return true;
  return fileExists(name_.c_str());
}

bool fileExists(const char* path) {
  if (!path || !*path) return false;
  FILE* f = std::fopen(path, "rb");
  if (f) {
    std::fclose(f);
    return true;
  }
  // A file that is there but cannot be opened, for instance for lack of permission, still counts
  // as existing.
  return errno != ENOENT && errno != ENOTDIR;
}

int copyFile(const char* source, const char* target) {
  FILE* in = std::fopen(source, "rb");
  if (!in) return 0;
  // Opened only after the source, because "wb" empties the target: a missing source leaves an
  // existing target as it was.
  FILE* out = std::fopen(target, "wb");
  if (!out) {
    std::fclose(in);
    return 0;
  }
  char block[65536];
  size_t n;
  bool ok = true;
  while ((n = std::fread(block, 1, sizeof block, in)) > 0)
    if (std::fwrite(block, 1, n, out) != n) {
      ok = false;
      break;
    }
  if (std::ferror(in)) ok = false;
  std::fclose(in);
  // Buffered bytes may reach the disk only now, so a full disk can first show up here.
  if (std::fclose(out) != 0) ok = false;
  return ok ? 1 : 0;
}

int makeDirectory(const char* path) { return ::mkdir(path, 0777) == 0 ? 0 : -1; }

int changeDirectory(const char* path) {
  FILE* trace = nullptr;
  if (const char* t = std::getenv("SAVECFG"); t && *t) trace = std::fopen(t, "a");
  std::string target = path ? path : "";
  for (char& c : target)
    if (c == '\\') c = '/';
  if (target.size() >= 2 && std::isalpha((unsigned char)target[0]) && target[1] == ':') {
    // There are no drives here: the drive change always succeeds and the rest
    // of the path is taken from the root.
    int drive = std::tolower((unsigned char)target[0]) - 'a' + 1;
    if (trace) std::fprintf(trace, "Attempted chdrive(%d) and rc=%d\n", drive, 0);
    // "C:\help" has become "C:/help" and is cut to "/help"; a bare "C:" becomes "/".
    target = target.size() > 2 ? std::string(target.begin() + 2, target.end()) : std::string("/");
  }
  int rc = ::chdir(target.c_str());
  if (trace) {
    std::fprintf(trace, "Attempted chdir(%s): rc=%d\n", path ? path : "", rc);
    std::fclose(trace);
  }
  return rc;
}

// Matches without recursion by remembering only the latest run wildcard. For name "abcbd" and
// pattern "a*bd", the first b fits but c does not fit d, so the wildcard takes one more character
// at a time until "bd" is left. The comparison respects case; callers lower both sides if they
// want otherwise.
bool wildcardMatch(const char* name, const char* pattern, char anyRun, char anyOne) {
  if (!name || !pattern) return false;
  if (std::strcmp(name, pattern) == 0) return true;
  const char* n = name;
  const char* p = pattern;
  const char* starP = nullptr;
  const char* starN = nullptr;
  while (*n) {
    if (*p == anyRun) {
      starP = ++p;
      starN = n;
    } else if (*p && (*p == anyOne || *p == *n)) {
      ++p;
      ++n;
    } else if (starP) {
      // Go back to just after the wildcard and let it swallow one more character.
      p = starP;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (*p == anyRun) ++p;
  return *p == 0;
}

uint32_t readUInt32BE(const unsigned char* b) { return bytes::rd32be(b); }

int32_t readIntLE(const unsigned char* bytes, int width) {
  uint32_t v = 0;
  int w = width > 4 ? 4 : width;
  for (int i = w - 1; i >= 0; --i) v = (v << 8) | bytes[i];
  // Sign extension for widths 1 to 3: the bytes FE FF give 0xFFFE, bit 15 is set, and filling the
  // upper half makes it -2. Width 4 is left out because a shift by 32 bits is undefined.
  if (w > 0 && w < 4 && (v & (1u << (8 * w - 1)))) v |= ~0u << (8 * w);
  return int32_t(v);
}

// start counts from 0 but the result counts from 1, which leaves 0 free for "not found".
long findInCString(const char* text, long start, const char* needle) {
  if (!text || !needle || !*needle || start < 0) return 0;
  long len = long(std::strlen(text));
  if (start >= len) return 0;
  const char* p = std::strstr(text + start, needle);
  return p ? long(p - text) + 1 : 0;
}

// A result counted from 1 is also the start just past that match's first character, so overlapping
// matches are found: "aa" in "aaa" gives 1, then 2, then none, and the answer is 2.
long findLastInCString(const char* text, const char* needle) {
  long last = 0, pos = 0;
  while ((pos = findInCString(text, pos, needle)) != 0) last = pos;
  return last;
}

// ---- directory scan ----

namespace {
struct ScanState {
  DIR* dir = nullptr;
  std::string folder;
  std::string pattern;
  // Callers get a pointer to this one entry, so the next step of the scan overwrites what they
  // hold.
  DirectoryEntry current;
  int nesting = 0;
} scan;

bool fillFromDirent(const dirent* d) {
  scan.current = DirectoryEntry();
  scan.current.name = d->d_name;
  std::string full = scan.folder + "/" + d->d_name;
  struct stat st {};
  // stat follows links, so a link to a folder counts as a folder, and a link to nothing is left
  // out of the scan.
  if (::stat(full.c_str(), &st) != 0) return false;
  scan.current.kind = S_ISDIR(st.st_mode) ? 2 : 1;
  scan.current.size = S_ISDIR(st.st_mode) ? 0 : uint64_t(st.st_size);
  return true;
}
}  // namespace

// Ends a scan still in progress, then splits the pattern at its last slash: "a\b\*.TXT" scans
// folder "a/b" for "*.txt". Null means that the folder cannot be opened or that nothing matched.
const DirectoryEntry* findFirstFile(const char* pattern) {
  findClose();
  std::string p = pattern ? pattern : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  size_t slash = p.rfind('/');
  scan.folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
  scan.pattern = lowerCopy(slash == std::string::npos ? p.c_str() : p.c_str() + slash + 1).c_str();
  // As a plain wildcard "*.*" would demand a dot; here it stands for every name.
  if (scan.pattern == "*.*") scan.pattern = "*";
  scan.dir = ::opendir(scan.folder.c_str());
  if (!scan.dir) return nullptr;
  ++scan.nesting;
  return findNextFile();
}

const DirectoryEntry* findNextFile() {
  if (!scan.dir) return nullptr;
  while (const dirent* d = ::readdir(scan.dir)) {
    if (!wildcardMatch(d->d_name, scan.pattern.c_str(), '*', '?')) continue;
    if (fillFromDirent(d)) return &scan.current;
  }
  return nullptr;
}

void findClose() {
  if (scan.dir) {
    ::closedir(scan.dir);
    scan.dir = nullptr;
    --scan.nesting;
  }
}

// kind is 1 for files, 2 for directories and 3 for both; depth is the number of levels below the
// first. Unusable arguments leave directory_ empty, and removeAll then does nothing.
DirectoryList::DirectoryList(const char* directory, const char* pattern, int kind, int depth,
                             bool includeAll) {
  if (!directory || !*directory || depth < 0) return;
  directory_ = directory;
  for (char& c : directory_)
    if (c == '\\') c = '/';
  build(directory_, pattern ? pattern : "*.*", kind, depth, includeAll, "");
  resetCursors();
}

void DirectoryList::build(const std::string& directory, const std::string& pattern, int kind,
                          int depth, bool includeAll, const std::string& prefix) {
  std::string lowPattern = lowerCopy(pattern.c_str()).c_str();
  for (char& c : lowPattern)
    if (c == '\\') c = '/';
  bool everything = lowPattern == "*.*" || lowPattern == "*";
  // A list of files alone must still see the folders in order to descend into them; they are
  // dropped again by the listed test below.
  int scanKind = (depth > 0 && kind == 1) ? 3 : kind;
  std::vector<DirectoryEntry> found;
  // Gather this level fully before recursing: the scan state is process-wide.
  for (const DirectoryEntry* e = findFirstFile((directory + "/*").c_str()); e;
       e = findNextFile()) {
    if (e->name == "." || e->name == "..") continue;
    if (e->kind == 1 && !everything &&
        !wildcardMatch(lowerCopy(e->name.c_str()).c_str(), lowPattern.c_str(), '*', '?'))
      continue;
    // Hidden entries (a path part starting with a dot) only when asked for.
    if (!includeAll && !e->name.empty() && e->name[0] == '.') continue;
    if (scanKind != 3 && scanKind != e->kind) continue;
    // A copy is needed because the next scan step overwrites the entry behind e.
    DirectoryEntry entry = *e;
    entry.prefix = prefix;
    found.push_back(std::move(entry));
  }
  findClose();
  std::stable_sort(found.begin(), found.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return std::strcmp(lowerCopy(a.name.c_str()).c_str(), lowerCopy(b.name.c_str()).c_str()) < 0;
  });
  for (DirectoryEntry& e : found) {
    bool listed = kind == 3 || kind == e.kind;
    // Name and kind are saved first, since the move below empties the entry and the recursion
    // still needs them.
    std::string name = e.name;
    int entryKind = e.kind;
    if (listed) {
      (entryKind == 1 ? files_ : directories_)++;
      entries_.push_back(std::move(e));
    }
    if (entryKind == 2 && depth > 0) {
      std::string sub = directory;
      if (sub.empty() || sub.back() != '/') sub += "/";
      sub += name;
      // The prefix grows with each level: "a" at the first, "a/b" at the next.
      build(sub, pattern, kind, depth - 1, includeAll, prefix.empty() ? name : prefix + "/" + name);
    }
  }
}

void DirectoryList::resetCursors() {
  allCursor_ = 0;
  fileCursor_ = 0;
  while (fileCursor_ < entries_.size() && entries_[fileCursor_].kind != 1) ++fileCursor_;
  directoryCursor_ = 0;
  while (directoryCursor_ < entries_.size() && entries_[directoryCursor_].kind != 2)
    ++directoryCursor_;
}

namespace {
char* nextOfKind(const std::vector<DirectoryEntry>& entries, size_t& cursor, int kind,
                 bool advance) {
  // The cursor rests on an entry of its kind or at the end, so no kind test is needed before the
  // copy. Without advance the same name comes back next time.
  if (cursor >= entries.size()) return nullptr;
  char* copy = strdup(entries[cursor].name.c_str());
  if (advance) {
    ++cursor;
    while (cursor < entries.size() && entries[cursor].kind != kind) ++cursor;
  }
  return copy;
}
}  // namespace

char* DirectoryList::nextFileName(bool advance) {
  return nextOfKind(entries_, fileCursor_, 1, advance);
}

char* DirectoryList::nextDirectoryName(bool advance) {
  return nextOfKind(entries_, directoryCursor_, 2, advance);
}

int DirectoryList::removeAll(bool removeDirectory) {
  if (directory_.empty()) return 0;
  int failures = 0;
  auto full = [&](const DirectoryEntry& e) {
    return directory_ + "/" + (e.prefix.empty() ? "" : e.prefix + "/") + e.name;
  };
  for (const DirectoryEntry& e : entries_)
    if (e.kind == 1 && ::unlink(full(e).c_str()) != 0) ++failures;
  // A parent is listed before what lies below it, so going backwards removes "a/b" before "a". A
  // folder that still holds something unlisted stays and counts as a failure.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->kind == 2 && ::rmdir(full(*it).c_str()) != 0) ++failures;
  if (removeDirectory && ::rmdir(directory_.c_str()) != 0) ++failures;
  return failures;
}

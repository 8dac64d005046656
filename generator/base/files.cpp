/*
 * Reads and writes files through raw descriptors with its own buffers, finds files and makes
 * folders. Output gathers in a string that drain hands to the system at 64 KiB, at a flush or at
 * close; input comes in blocks through nextByte, on which all the reading methods rest. Both
 * streams keep the name given to open, so that a condition can name the file: 2 or 58 for opening,
 * 59 for reading, 60 for writing, 61 for closing. Names go through systemPath before a system
 * call. AString positions count from 1, and 0 means not found.
 */
#include "files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "condition.h"
#include "module.h"
#include "bounded_input.h"
#include "paths.h"

ModuleSlot modYRBSVFIL("YRBSVFIL", "H1");

namespace {
constexpr size_t kBufferLimit = 64 * 1024;
constexpr int kMaxDirectoryPasses = 256;  // a path deeper than this is refused

// A name may mix both slashes, so the later one counts: a/b\c gives 4. Callers take 0 (no slash)
// and 1 (only a leading one) alike as no folder to create.
size_t lastSeparator(const AString& path) {
  size_t a = path.lastIndexOf('\\');
  size_t b = path.lastIndexOf('/');
  return a > b ? a : b;
}

bool exists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}
}  // namespace

// stat follows links, so the identity is that of the file behind a link. id is written only on
// success.
bool fileIdentity(const std::string& path, FileIdentity& id) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  id = FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  return true;
}

std::string systemPath(const AString& path) { return platform::toSlashes(path.str()); }

// ---- OutputFile ----------------------------------------------------------

OutputFile::~OutputFile() {
  try {
    close();
  } catch (const CndSevereError&) {
    // Reported already (message and return code); a destructor must not throw.
  }
}

void OutputFile::open(const AString& name, int mode, int protection) {
  (void)mode;
  (void)protection;
  // The earlier file is drained under its own name first; its buffered bytes would otherwise be
  // lost in the clear below.
  if (isOpen()) close();
  name_ = name;
  failed_ = false;
  buffer_.clear();
  written_ = 0;
  std::string path = systemPath(name);
  int err = 0;
  // Each pass makes one missing folder. For a/b/c.txt with neither folder there, the first pass
  // makes a, the second a/b, and the third opens the file. Only ENOENT leads to another pass.
  for (int pass = 0;; ++pass) {
    errno = 0;
    fd_ = path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    err = fd_ >= 0 ? 0 : (path.empty() ? ENOENT : errno);
    if (err != ENOENT || pass >= kMaxDirectoryPasses) break;
    size_t sep = lastSeparator(name);
    if (sep <= 1) break;  // nothing to create above the file
    if (!makeDirectory(name.subString(1, sep - 1))) break;
  }
  if (fd_ < 0) {
    failed_ = true;
    raiseFileError(58, name_, err);
  }
}

bool OutputFile::drain(int* error) {
  size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      // The unwritten bytes are dropped, so that a later close, also the one in the destructor,
      // does not try and report them again.
      buffer_.clear();
      failed_ = true;
      return false;
    }
    done += static_cast<size_t>(n);
    written_ += n;
  }
  buffer_.clear();
  return true;
}

void OutputFile::flushChecked() {
  if (!isOpen()) return;
  int err = 0;
  if (!drain(&err)) raiseFileError(60, name_, err);
}

// A failure raises nothing here and shows only in fail(); the bytes are lost all the same.
void OutputFile::flush() {
  if (!isOpen()) return;
  int err = 0;
  drain(&err);
}

OutputFile& OutputFile::write(const char* data, size_t length) {
  if (!isOpen()) return *this;  // a closed stream writes nothing
  buffer_.append(data, length);
  // The test follows the append, so a block longer than the limit is taken whole and then drained.
  if (buffer_.size() >= kBufferLimit) flushChecked();
  return *this;
}

OutputFile& OutputFile::operator<<(const char* text) {
  if (text) write(text, std::strlen(text));
  return *this;
}

OutputFile& OutputFile::operator<<(int v) {
  std::string s = std::to_string(v);
  return write(s.data(), s.size());
}

OutputFile& OutputFile::operator<<(unsigned long v) {
  std::string s = std::to_string(v);
  return write(s.data(), s.size());
}

void OutputFile::close() {
  if (!isOpen()) return;
  int err = 0;
  bool wrote = drain(&err);
  int fd = fd_;
  // Cleared before a condition can be raised, so that the destructor finds the stream closed and
  // does not close the descriptor twice.
  fd_ = -1;
  // A failed write outranks a failed close: 61 is raised only when every byte went out, otherwise
  // 60 with the error that drain saved.
  if (::close(fd) != 0 && wrote) raiseFileError(61, name_, errno);
  if (!wrote) raiseFileError(60, name_, err);
}

OutputFile& yendl(OutputFile& f) {
  f.write("\n", 1);
  if (f.flushEachLine()) f.flushChecked();
  return f;
}

OutputFile& yflush(OutputFile& f) {
  f.flushChecked();
  return f;
}

// ---- InputFile -----------------------------------------------------------

InputFile::~InputFile() {
  try {
    close();
  } catch (const CndSevereError&) {
  }
}

void InputFile::open(const AString& name, int mode, int protection) {
  (void)mode;
  (void)protection;
  if (isOpen()) close();
  name_ = name;
  eof_ = false;
  // Bytes left from an earlier file must go, since nextByte serves the buffer before it looks at
  // the descriptor.
  pos_ = len_ = 0;
  lines_ = 0;
  std::string path = systemPath(name);
  errno = 0;
  const platform::InputOpen opened =
      path.empty() ? platform::InputOpen::CannotOpen : platform::openRegularInputFd(path, &fd_);
  if (opened == platform::InputOpen::NotRegular) {
    // A device or pipe could feed the run without end, a folder has no lines.
    Cnd_Severe c(modYRBSVFIL, 3, 75);
    c.addInsert(name_);
    c.trap();
  }
  if (fd_ < 0) {
    // An empty path never reaches the system, so its error is set by hand. A missing file or
    // folder gives message 2, other failures 58.
    int err = path.empty() ? ENOENT : errno;
    raiseFileError(err == ENOENT || err == ENOTDIR ? 2 : 58, name_, err);
  }
}

void InputFile::close() {
  if (!isOpen()) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) raiseFileError(61, name_, errno);
}

// Returns 0 to 255, so that the byte 0xFF stays apart from -1. -1 stands for end of file, a closed
// stream or a read error; only the last sets *error, which callers start at 0 and test after their
// loop. eof_ turns true when a read brings nothing, not when the last byte is handed out.
int InputFile::nextByte(int* error) {
  if (pos_ == len_) {
    if (!isOpen()) return -1;
    ssize_t n;
    do {
      n = ::read(fd_, buf_, sizeof buf_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      *error = errno;
      return -1;
    }
    if (n == 0) {
      eof_ = true;
      return -1;
    }
    pos_ = 0;
    len_ = static_cast<size_t>(n);
  }
  return static_cast<unsigned char>(buf_[pos_++]);
}

int InputFile::peekByte(int* error) {
  int c = nextByte(error);
  // Stepping back works even after a refill, because nextByte has just moved past a byte held in
  // buf_.
  if (c >= 0) --pos_;
  return c;
}

// Line ends count as blanks, so the search for a token runs across lines. The blank that ends the
// token stays unread.
bool InputFile::readToken(std::string& token) {
  int err = 0, c;
  token.clear();
  while ((c = peekByte(&err)) >= 0 && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) nextByte(&err);
  while ((c = peekByte(&err)) >= 0 && !(c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
    token += static_cast<char>(c);
    nextByte(&err);
  }
  if (err) raiseFileError(59, name_, err);
  return !token.empty();
}

InputFile& InputFile::readWord(char* buffer, size_t size) {
  std::string token;
  readToken(token);
  if (buffer && size > 0) {
    // The whole word has been consumed even if only size - 1 bytes of it fit. At the end of the
    // file the buffer gets an empty string.
    size_t n = token.size() < size - 1 ? token.size() : size - 1;
    std::memcpy(buffer, token.data(), n);
    buffer[n] = '\0';
  }
  return *this;
}

InputFile& InputFile::operator>>(long& value) {
  std::string token;
  if (!readToken(token)) return *this;  // end of file: the value is left alone
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(token.c_str(), &end, 10);
  // The token must be a number to its last character: 12x is refused with EINVAL, a number too
  // large for long with ERANGE.
  if (end == token.c_str() || *end != '\0' || errno == ERANGE)
    raiseFileError(59, name_, errno == ERANGE ? ERANGE : EINVAL);
  value = v;
  return *this;
}

InputFile& InputFile::operator>>(int& value) {
  // Starting from the present value leaves it unchanged at the end of the file, where the long
  // version stores nothing.
  long v = value;
  *this >> v;
  if (v < INT_MIN || v > INT_MAX) raiseFileError(59, name_, ERANGE);
  value = static_cast<int>(v);
  return *this;
}

void InputFile::doRead(AString& text) {
  std::string s;
  int err = 0;
  while (s.size() < 256) {
    int c = nextByte(&err);
    if (c < 0) break;
    s += static_cast<char>(c);
  }
  if (err) raiseFileError(59, name_, err);
  // Bytes behind the zero byte have been read already and are lost to the next call.
  size_t z = s.find('\0');
  if (z != std::string::npos) s.resize(z);
  text = AString(std::move(s));
}

bool InputFile::doGetline(char* buffer, int size, char delimiter) {
  if (!buffer || size <= 0) return false;
  int err = 0, n = 0, c = 0;
  bool any = false;
  // The line is consumed up to its delimiter even when the buffer is full, so the next call starts
  // on a new line. The delimiter sets any too, which tells an empty line from the end of the file.
  while ((c = nextByte(&err)) >= 0) {
    any = true;
    if (c == static_cast<unsigned char>(delimiter)) break;
    if (n < size - 1) buffer[n++] = static_cast<char>(c);
  }
  if (err) raiseFileError(59, name_, err);
  // Lines may end in CR LF as well as LF.
  if (delimiter == '\n' && n > 0 && buffer[n - 1] == '\r') --n;
  buffer[n] = '\0';
  return any;
}

bool InputFile::readLine(std::string& line) {
  line.clear();
  int err = 0;
  bool any = false;
  // Counted before reading, so that lineTooLong names the line at hand.
  ++lines_;
  for (;;) {
    // nextByte takes a byte while refilling; it is given back so that the search sees the whole
    // block. A buffer still empty after this means end of file or a read error.
    if (pos_ == len_ && nextByte(&err) >= 0) --pos_;  // refill
    if (pos_ == len_) break;
    any = true;
    const char* start = buf_ + pos_;
    const void* lf = std::memchr(start, '\n', len_ - pos_);
    size_t n = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : len_ - pos_;
    // Room for the line and the carriage return that may end it; the rest of a
    // longer line is not read.
    if (line.size() + n > kMaxInputLineBytes + 1) lineTooLong();
    line.append(start, n);
    pos_ += n;
    if (lf) {
      ++pos_;
      break;
    }
  }
  if (err) raiseFileError(59, name_, err);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // The loop lets one extra byte pass for a CR. 65536 bytes and a CR are accepted; 65537 bytes
  // without one are refused here.
  if (line.size() > kMaxInputLineBytes) lineTooLong();
  return any;
}

void InputFile::lineTooLong() {
  Cnd_Severe c(modYRBSVFIL, 4, 76);
  c.addInsert(AString(lines_));
  c.addInsert(name_);
  c.addInsert(AString(static_cast<unsigned long>(kMaxInputLineBytes)));
  c.trap();
}

// ---- lookup and directories ------------------------------------------------

namespace {

enum class Lookup { Found, Missing };

// An absolute name is tried alone, a relative one in directory, and only a bare name goes on to
// the current folder and PATH. result is set even on a miss, which is why findFileNoCnd clears it.
Lookup findFileSteps(const AString& name, const AString& directory, AString& result,
                     AString& reportName, int* error) {
  if (Module::tracing(1))
    modYRBSVFIL.get().traceLine(AString("ABoolean findFile(\"") + name + "\", \"" + directory +
                                "\", fileStr )");
  result = name;
  reportName = name;
  *error = ENOENT;
  bool absolute = name.charAt(1) == '\\' || name.charAt(1) == '/' || name.indexOf(':') != 0;
  if (absolute) return exists(systemPath(name)) ? Lookup::Found : Lookup::Missing;
  result = directory;
  char last = directory.charAt(directory.length());
  if (!directory.empty() && last != '\\' && last != ':' && last != '/') result += "\\";
  result += name;
  if (exists(systemPath(result))) return Lookup::Found;
  if (name.indexOf('\\') || name.indexOf('/') || name.indexOf(':')) {
    // Only one place was tried, so the message can give the joined name; after a search of PATH it
    // gives the bare one.
    reportName = result;
    return Lookup::Missing;
  }
  // A bare name: the current folder, then the folders of PATH.
  std::string candidates = ".";
  if (const char* p = std::getenv("PATH")) candidates += std::string(":") + p;
  size_t start = 0;
  // The end position itself is let in, so that a closing colon yields one more, empty entry. Empty
  // entries stand for the current folder.
  while (start <= candidates.size()) {
    size_t end = candidates.find(':', start);
    if (end == std::string::npos) end = candidates.size();
    std::string folder = candidates.substr(start, end - start);
    if (folder.empty()) folder.assign(1, '.');
    std::string full = folder + "/" + name.str();
    if (exists(full)) {
      char resolved[PATH_MAX];
      if (::realpath(full.c_str(), resolved)) full = resolved;
      // A longer path is passed over and the search goes on with the next folder.
      if (full.size() <= 260) {
        result = AString(full);
        return Lookup::Found;
      }
    }
    start = end + 1;
  }
  return Lookup::Missing;
}

}  // namespace

ABoolean findFile(const AString& name, const AString& directory, AString& result) {
  AString report;
  int err = 0;
  if (findFileSteps(name, directory, result, report, &err) == Lookup::Found) return 1;
  raiseFileError(2, report, err);
}

ABoolean findFileNoCnd(const AString& name, const AString& directory, AString& result) {
  AString report;
  int err = 0;
  if (findFileSteps(name, directory, result, report, &err) == Lookup::Found) return 1;
  result = AString();
  return 0;
}

// Makes the topmost missing folder only: with the parent absent too, it makes that one and returns
// 1 although path itself does not exist yet. Callers therefore repeat the call, as
// OutputFile::open does. A folder already there raises 58, and 0 means that no parent was left to
// try.
ABoolean makeDirectory(const AString& path) {
  if (Module::bShowTrace && Module::traceLevel != 0)
    modYRBSVFIL.get().traceLine(AString("ABoolean makeDirectory(AString const& \"") + path + "\")");
  std::string p = systemPath(path);
  errno = 0;
  if (!p.empty() && ::mkdir(p.c_str(), 0777) == 0) return 1;
  int err = p.empty() ? ENOENT : errno;
  if (err == ENOENT) {
    size_t sep = lastSeparator(path);
    if (sep <= 1) return 0;  // no parent left to create
    return makeDirectory(path.subString(1, sep - 1));
  }
  raiseFileError(58, path, err);
}

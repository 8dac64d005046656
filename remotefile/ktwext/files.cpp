// Whole-file reads and writes and file status for the file-map descriptions:
// compiled spaces are loaded and stored whole, and their times decide whether
// a compiled form is current.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ktwext_internal.h"
#include "output_file.h"

namespace ktwext {
namespace {

constexpr uint16_t kMsgOpenFile = 13;
constexpr uint16_t kMsgWriteFile = 14;
constexpr uint16_t kMsgReadFile = 15;
constexpr uint16_t kMsgCloseFile = 16;

uint16_t fileError(uint16_t number, const char* text, const char* name) {
  sKTWErrorMessage = number;
  KTWMsg(&ktwMsg, number, KTW_MSG_ERROR, text, name);
  return kError;
}

uint16_t openError(const char* name) { return fileError(kMsgOpenFile, "Error opening file %s.\n", name); }

}  // namespace
}  // namespace ktwext

using namespace ktwext;

// handle counts only when name is null. A missing file gives kNotFound with no message shown, so
// that timeOf and GetDclPln can treat absence as a normal state.
extern "C" uint16_t GetStats(const char* name, int handle, struct stat* status) {
  if (status == nullptr) return kError;
  int rc = name != nullptr ? ::stat(name, status) : ::fstat(handle, status);
  if (rc == 0) return kOk;
  if (errno == ENOENT && name != nullptr) {
    sKTWErrorMessage = kMsgOpenFile;
    return kNotFound;
  }
  if (errno == EMFILE || errno == ENFILE) return openError(name != nullptr ? name : "");
  SC_Setup("GetStats()", name != nullptr ? "stat()" : "fstat()", -1);
  sKTWErrorMessage = kMsgSystemCall;
  return kError;
}

// On kOk the caller owns the handle. As with GetStats, a missing file is returned as kNotFound
// without a message, and UnLoadFile adds one.
extern "C" uint16_t OpenAFile(const char* name, int flags, int* handle, struct stat* status) {
  if (name == nullptr || handle == nullptr) return kError;
  *handle = ::open(name, flags | O_CLOEXEC, 0644);
  if (*handle < 0) {
    if (errno == ENOENT) {
      sKTWErrorMessage = kMsgOpenFile;
      return kNotFound;
    }
    return openError(name);
  }
  if (status != nullptr) {
    uint16_t rc = GetStats(nullptr, *handle, status);
    if (rc != kOk) {
      ::close(*handle);
      *handle = -1;
      return rc;
    }
  }
  return kOk;
}

// Reads a whole file into memory; LoadFile is the one that writes. On kOk the caller frees block
// with std::free. Once the arguments are accepted, a failure leaves block null and length 0.
extern "C" uint16_t UnLoadFile(const char* name, unsigned char** block, uint32_t* length) {
  if (name == nullptr || block == nullptr || length == nullptr) return kError;
  *block = nullptr;
  *length = 0;
  int fd = -1;
  struct stat status {};
  uint16_t opened = OpenAFile(name, O_RDONLY, &fd, &status);
  if (opened == kNotFound) return openError(name);  // other failures are reported already
  if (opened != kOk) return kError;
  // A space's length is a 32-bit word: a larger file is not one.
  if (!S_ISREG(status.st_mode) || status.st_size < 0 || status.st_size >= UINT32_MAX) {
    ::close(fd);
    return fileError(kMsgReadFile, "Error reading file %s.\n", name);
  }
  auto size = static_cast<uint32_t>(status.st_size);
  // The extra zero byte gives an empty file a non-null block. The sum cannot wrap, as the largest
  // size let through is 4294967294.
  auto* data = static_cast<unsigned char*>(std::calloc(size + 1u, 1));
  if (data == nullptr) {
    ::close(fd);
    sKTWErrorMessage = kMsgNoStorage;
    KTWMsg(&ktwMsg, kMsgNoStorage, KTW_MSG_SEVERE, "Error allocating storage.\n");
    return kFailure;
  }
  uint32_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 bytes before size is reached means that the file became shorter after its status
    // was taken; it is an error, so no partial space is handed out.
    if (n <= 0) {
      std::free(data);
      ::close(fd);
      return fileError(kMsgReadFile, "Error reading file %s.\n", name);
    }
    got += static_cast<uint32_t>(n);
  }
  if (::close(fd) != 0) {
    std::free(data);
    return fileError(kMsgCloseFile, "Error closing file %s.\n", name);
  }
  *block = data;
  *length = size;
  return kOk;
}

// Writes block to the file in place of its old contents. A length of 0 is accepted, even with a
// null block, and leaves an empty file.
extern "C" uint16_t LoadFile(const char* name, const void* block, uint32_t length) {
  if (name == nullptr || (block == nullptr && length > 0)) return kError;
  // A space goes into a regular file or a new one: a pipe would hold the
  // writer and a device would swallow the space.
  if (!platform::regularOrAbsent(name)) return openError(name);
  int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return openError(name);
  const auto* p = static_cast<const unsigned char*>(block);
  uint32_t put = 0;
  // write may take fewer bytes than asked, so the rest is offered again from put: of 10000 bytes
  // with 4096 taken, the next call gets 5904.
  while (put < length) {
    ssize_t n = ::write(fd, p + put, length - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return fileError(kMsgWriteFile, "Error writing to file %s.\n", name);
    }
    put += static_cast<uint32_t>(n);
  }
  // Some file systems report a failed write only at close, so kOk has to wait for it.
  if (::close(fd) != 0) return fileError(kMsgCloseFile, "Error closing file %s.\n", name);
  return kOk;
}

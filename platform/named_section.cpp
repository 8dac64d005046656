#include "named_section.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

constexpr mode_t kOwnerOnly = 0600;

// Maps an open object after making sure it holds at least `size` bytes; the
// descriptor is closed either way (the mapping keeps the object alive).
int mapObject(int fd, std::size_t size, bool mayGrow, unsigned char** data) {
  struct stat st {};
  int rc = 0;
  if (fstat(fd, &st) != 0) {
    rc = errno;
  } else if (static_cast<std::size_t>(st.st_size) < size) {
    if (!mayGrow)
      rc = EINVAL;
    else if (ftruncate(fd, static_cast<off_t>(size)) != 0)
      rc = errno;
  }
  if (rc == 0) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED)
      rc = errno;
    else
      *data = static_cast<unsigned char*>(p);
  }
  ::close(fd);
  return rc;
}

}  // namespace

std::string sectionObjectName(const std::string& name) {
  const char* prefix = std::getenv("KTW_SHM_PREFIX");
  std::string out = "/";
  out += (prefix != nullptr && *prefix != '\0') ? prefix : "ktw";
  out += '-';
  out += std::to_string(static_cast<unsigned long>(getuid()));
  out += '-';
  // A slash inside a shared memory name is not allowed; the name stays readable.
  for (char c : name) out += (c == '/') ? '_' : c;
  return out;
}

NamedSection::~NamedSection() { close(); }

NamedSection::NamedSection(NamedSection&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

NamedSection& NamedSection::operator=(NamedSection&& other) noexcept {
  if (this != &other) {
    close();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

bool NamedSection::flush() const {
  return data_ == nullptr || msync(data_, size_, MS_SYNC) == 0;
}

void NamedSection::close() {
  if (data_ != nullptr) munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

int createSection(const std::string& name, std::size_t size, NamedSection* out) {
  if (out == nullptr || size == 0) return EINVAL;
  out->close();
  int fd = shm_open(sectionObjectName(name).c_str(), O_RDWR | O_CREAT, kOwnerOnly);
  if (fd < 0) return errno;
  // An object left by an earlier run with looser rights is brought back to 0600.
  fchmod(fd, kOwnerOnly);
  int rc = mapObject(fd, size, true, &out->data_);
  if (rc == 0) out->size_ = size;
  return rc;
}

int openSection(const std::string& name, std::size_t size, NamedSection* out) {
  if (out == nullptr || size == 0) return EINVAL;
  out->close();
  int fd = shm_open(sectionObjectName(name).c_str(), O_RDWR, 0);
  if (fd < 0) return errno;
  int rc = mapObject(fd, size, false, &out->data_);
  if (rc == 0) out->size_ = size;
  return rc;
}

int unlinkSection(const std::string& name) {
  return shm_unlink(sectionObjectName(name).c_str()) == 0 ? 0 : errno;
}

}  // namespace platform

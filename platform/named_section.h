// Named shared sections: a fixed-size area of memory that several processes of
// one user open by name. They are POSIX shared memory objects, mode 0600, named
// "/<prefix>-<uid>-<name>"; the prefix is "ktw" unless the environment variable
// KTW_SHM_PREFIX gives another (tests use it to keep their sections apart). The
// uid in the name keeps users' sections apart even where the prefix is shared.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

// The shared memory object name used for a section name.
std::string sectionObjectName(const std::string& name);

// One mapping of a named section; unmapped and closed when destroyed.
class NamedSection {
 public:
  NamedSection() = default;
  ~NamedSection();
  NamedSection(NamedSection&& other) noexcept;
  NamedSection& operator=(NamedSection&& other) noexcept;
  NamedSection(const NamedSection&) = delete;
  NamedSection& operator=(const NamedSection&) = delete;

  unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool mapped() const { return data_ != nullptr; }
  // Writes the mapped bytes back; false when the system refuses.
  bool flush() const;
  void close();

 private:
  friend int createSection(const std::string&, std::size_t, NamedSection*);
  friend int openSection(const std::string&, std::size_t, NamedSection*);
  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Creates the section (zero-filled) or, when it exists, opens it; maps `size`
// bytes for reading and writing. 0, or an errno value.
int createSection(const std::string& name, std::size_t size, NamedSection* out);
// Opens an existing section and maps `size` bytes. 0; ENOENT when no section has
// that name; EINVAL when it is smaller than `size`; another errno value.
int openSection(const std::string& name, std::size_t size, NamedSection* out);
// Removes the name; mappings that exist stay usable until they are closed.
// 0, or an errno value (ENOENT when there was none).
int unlinkSection(const std::string& name);

}  // namespace platform

// The format module as a relocatable object module for the PC target.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bytes.h"
#include "fmwriters.h"
#include "module.h"
#include "taskset.h"

extern ModuleSlot modYRBMOOB2;

namespace {

constexpr size_t kRecordBuffer = 1200, kMaxData = 1024;
constexpr uint32_t kHeader = 52, kDeviceEntry = 16, kMapEntry = 24;
constexpr uint8_t THEADR = 0x80, COMENT = 0x88, LNAMES = 0x96, SEGDEF = 0x98, GRPDEF = 0x9A, PUBDEF = 0x90,
                  LEDATA = 0xA0, FIXUPP = 0x9C, MODEND = 0x8A;
// The 32-bit forms are the 16-bit record types plus one.
constexpr uint8_t kWide = 1;
// A routine that returns 1, for the initialisation entry of the 32-bit form.
constexpr uint8_t kInitTerm[8] = {0x55, 0x8B, 0xEC, 0x2B, 0xC0, 0x40, 0xC9, 0xC3};

class Trace {
 public:
  Trace(const char* entering, const char* exiting) : exiting_(exiting) {
    if (Module::tracing(2)) modYRBMOOB2.get().traceLine(AString("Entering ") + entering);
  }
  ~Trace() {
    if (Module::tracing(2)) modYRBMOOB2.get().traceLine(AString("Exiting ") + exiting_);
  }

 private:
  const char* exiting_;
};

void add16(std::vector<uint8_t>& r, uint32_t v) {
  r.push_back(static_cast<uint8_t>(v));
  r.push_back(static_cast<uint8_t>(v >> 8));
}
void add32(std::vector<uint8_t>& r, uint32_t v) {
  add16(r, v & 0xFFFF);
  add16(r, v >> 16);
}
void addIndex(std::vector<uint8_t>& r, uint32_t v) {
  if (v < 128) {
    r.push_back(static_cast<uint8_t>(v));
  } else {
    r.push_back(static_cast<uint8_t>(0x80 | ((v >> 8) & 0x7F)));
    r.push_back(static_cast<uint8_t>(v));
  }
}
void addName(std::vector<uint8_t>& r, const std::string& name) {
  const size_t n = std::min<size_t>(name.size(), 255);
  r.push_back(static_cast<uint8_t>(n));
  r.insert(r.end(), name.begin(), name.begin() + static_cast<long>(n));
}

std::string trimmed(const AString& s) {
  std::string t = s.str();
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

std::string numbered(const char* prefix, size_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%03zu", prefix, n % 1000);
  return buf;
}

}  // namespace

bool FormatModuleObject::wide() const { return taskSet.cobolType() == 1; }

uint32_t FormatModuleObject::get32(size_t at) const {
  if (!bytes::fits(at, 4, image.size())) return 0;
  const uint8_t* p = image.bytes().data() + at;
  return image.bigEndian() ? bytes::rd32be(p) : bytes::rd32(p);
}
uint16_t FormatModuleObject::get16(size_t at) const {
  if (!bytes::fits(at, 2, image.size())) return 0;
  const uint8_t* p = image.bytes().data() + at;
  return image.bigEndian() ? bytes::rd16be(p) : bytes::rd16(p);
}

void FormatModuleObject::emit(uint8_t type) {
  std::vector<uint8_t> out;
  out.reserve(record_.size() + 4);
  out.push_back(type);
  add16(out, static_cast<uint32_t>(record_.size() + 1));
  out.insert(out.end(), record_.begin(), record_.end());
  uint8_t sum = 0;
  for (uint8_t b : out) sum = static_cast<uint8_t>(sum + b);
  out.push_back(static_cast<uint8_t>(-sum));
  writeBytes(out.data(), out.size());
  record_.clear();
}

void FormatModuleObject::findSegments() {
  const uint16_t devices = get16(16);
  const uint32_t directory = get32(12);
  const uint16_t entries = get16(directory);
  segments_ = {{"BGD", 0, kHeader + kDeviceEntry * devices}, {"BMD", directory, 4u + kMapEntry * entries}};
  for (uint32_t j = 0; j < entries; ++j) {
    const uint32_t table = get32(directory + 4 + kMapEntry * j + 20);
    if (segmentAt(table, 2, segments_.size()) != 0) continue;
    segments_.push_back({numbered("EDT", j + 1), table, 10u + 108u * get32(table + 4)});
  }
  editSegments_ = segments_.size() - 2;
  for (uint32_t i = 0; i < devices; ++i) {
    const size_t entry = kHeader + kDeviceEntry * i;
    segments_.push_back({numbered("SUB", i + 1), get32(entry + 4), get16(entry + 2)});
  }
  // The offset fields are left to the linker's fixups.
  data_ = image.bytes();
  auto clear = [&](size_t at) {
    if (bytes::fits(at, 4, data_.size())) std::memset(data_.data() + at, 0, 4);
  };
  clear(12);
  for (uint32_t i = 0; i < devices; ++i) clear(kHeader + kDeviceEntry * i + 4);
  for (uint32_t j = 0; j < entries; ++j)
    for (uint32_t field : {12u, 16u, 20u}) clear(directory + 4 + kMapEntry * j + field);
}

// The 1-based index of the segment among [from, to) that starts at `offset`; 0 when none.
uint32_t FormatModuleObject::segmentAt(uint32_t offset, size_t from, size_t to) const {
  for (size_t s = from; s < to && s < segments_.size(); ++s)
    if (segments_[s].offset == offset) return static_cast<uint32_t>(s + 1);
  return 0;
}

void FormatModuleObject::Build_THEADR() {
  Trace t("Build_THEADR", "build_THEADR");
  addName(record_, trimmed(moduleName()));
  emit(THEADR);
}

void FormatModuleObject::Build_COMENT(uint8_t type, uint8_t cls, const std::string& text) {
  Trace t("Build_COMENT", "Build_COMENT");
  record_.push_back(type);
  record_.push_back(cls);
  record_.insert(record_.end(), text.begin(), text.end());
  emit(COMENT);
}

void FormatModuleObject::Build_LNAMES() {
  Trace t("Build_LNAMES", "Build_LNAMES");
  std::vector<std::string> names{"", "DATA"};
  for (const auto& s : segments_) names.push_back(s.name);
  if (wide()) names.insert(names.end(), {"FLAT", "_DLL_INITTERM", "CODE"});
  // Names that do not fit one record go on in the next; their indexes run on.
  for (const auto& n : names) {
    if (record_.size() + n.size() + 1 > kRecordBuffer - 4) emit(LNAMES);
    addName(record_, n);
  }
  emit(LNAMES);
}

void FormatModuleObject::Build_SEGDEF() {
  Trace t("Build_SEGDEF", "Build_SEGDEF");
  for (size_t i = 0; i < segments_.size(); ++i) {
    record_.push_back(wide() ? 0x29 : 0x28);
    wide() ? add32(record_, segments_[i].length) : add16(record_, segments_[i].length);
    addIndex(record_, static_cast<uint32_t>(i + 3));
    addIndex(record_, 2);
    addIndex(record_, 1);
    emit(wide() ? SEGDEF + kWide : SEGDEF);
  }
  if (!wide()) return;
  const uint32_t k = static_cast<uint32_t>(segments_.size());
  record_.push_back(0xA9);
  add32(record_, sizeof kInitTerm);
  addIndex(record_, k + 4);
  addIndex(record_, k + 5);
  addIndex(record_, 1);
  emit(SEGDEF + kWide);
}

void FormatModuleObject::Build_GRPDEF() {
  Trace t("Build_GRPDEF", "Build_GRPDEF");
  addIndex(record_, static_cast<uint32_t>(segments_.size()) + 3);
  emit(GRPDEF);
}

void FormatModuleObject::Build_PUBDEF() {
  Trace t("Build_PUBDEF", "Build_PUBDEF");
  addIndex(record_, 0);
  addIndex(record_, 1);
  addName(record_, trimmed(moduleName()));
  wide() ? add32(record_, 0) : add16(record_, 0);
  addIndex(record_, 0);
  emit(wide() ? PUBDEF + kWide : PUBDEF);
}

void FormatModuleObject::Build_LEDATA(uint32_t segment, uint32_t offset, const uint8_t* data, uint32_t length) {
  Trace t("Build_LEDATA", "Build_LEDATA");
  addIndex(record_, segment);
  wide() ? add32(record_, offset) : add16(record_, offset);
  record_.insert(record_.end(), data, data + length);
  emit(wide() ? LEDATA + kWide : LEDATA);
}

void FormatModuleObject::Build_FIXUPP(uint32_t at, uint32_t target, uint32_t displacement) {
  Trace t("Build_FIXUPP", "Build_FIXUPP");
  const uint8_t location = wide() ? 0xE4 : 0xCC;
  record_.push_back(static_cast<uint8_t>(location | ((at >> 8) & 0x03)));
  record_.push_back(static_cast<uint8_t>(at));
  if (wide()) {
    record_.push_back(0x10);
    addIndex(record_, 1);
    addIndex(record_, target);
    add32(record_, displacement);
  } else {
    record_.push_back(0x50);
    addIndex(record_, target);
    add16(record_, displacement);
  }
  emit(wide() ? FIXUPP + kWide : FIXUPP);
}

void FormatModuleObject::Build_MODEND() {
  Trace t("Build_MODEND", "Build_MODEND");
  record_.push_back(0x01);
  emit(MODEND);
}

void FormatModuleObject::Build_MODEND32() {
  Trace t("Build_MODEND32", "Build_MODEND");
  record_.push_back(0xC1);
  record_.push_back(0x10);
  addIndex(record_, 1);
  addIndex(record_, static_cast<uint32_t>(segments_.size()) + 1);
  add32(record_, 0);
  emit(MODEND + kWide);
}

void FormatModuleObject::write() {
  findSegments();
  record_.reserve(kRecordBuffer);
  open();
  Build_THEADR();
  Build_COMENT(0x80, 0x00, "Format module generator");
  Build_COMENT(0x00, 0xC0, "Format module generated at " + taskSet.runTime.str() + " on " + taskSet.runDate.str());
  Build_LNAMES();
  Build_SEGDEF();
  if (wide()) Build_GRPDEF();
  Build_PUBDEF();

  // A piece of the image, at most 1024 bytes a record; what lies outside the image is not written.
  auto piece = [&](uint32_t segment, uint32_t segmentOffset, uint32_t from, uint32_t length) {
    if (from >= data_.size()) return;
    length = static_cast<uint32_t>(std::min<size_t>(length, data_.size() - from));
    for (uint32_t done = 0; done < length;) {
      const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(kMaxData), length - done);
      Build_LEDATA(segment, segmentOffset + done, data_.data() + from + done, n);
      done += n;
    }
  };
  const size_t subFrom = 2 + editSegments_, subTo = segments_.size();
  piece(1, 0, 0, kHeader);
  Build_FIXUPP(12, 2, 0);
  const uint16_t devices = get16(16);
  for (uint32_t i = 0; i < devices; ++i) {
    const uint32_t at = kHeader + kDeviceEntry * i;
    piece(1, at, at, kDeviceEntry);
    Build_FIXUPP(4, segmentAt(get32(at + 4), subFrom, subTo), 0);
  }
  const uint32_t directory = segments_[1].offset;
  piece(2, 0, directory, 4);
  const uint16_t entries = get16(directory);
  for (uint32_t j = 0; j < entries; ++j) {
    const uint32_t at = directory + 4 + kMapEntry * j;
    piece(2, 4 + kMapEntry * j, at, kMapEntry);
    const uint32_t record = get32(at + 16);
    const uint32_t sub = segmentAt(record, subFrom, subTo);
    Build_FIXUPP(12, sub, get32(at + 12) - record);
    Build_FIXUPP(16, sub, 0);
    Build_FIXUPP(20, segmentAt(get32(at + 20), 2, subFrom), 0);
  }
  for (size_t s = 2; s < segments_.size(); ++s)
    piece(static_cast<uint32_t>(s + 1), 0, segments_[s].offset, segments_[s].length);
  if (wide()) {
    Build_LEDATA(static_cast<uint32_t>(segments_.size()) + 1, 0, kInitTerm, sizeof kInitTerm);
    Build_MODEND32();
  } else {
    Build_MODEND();
  }
  close();
  if (Module::tracing(1)) modYRBMOOB2.get().traceLine("Leaving YRBMOOB2");
}

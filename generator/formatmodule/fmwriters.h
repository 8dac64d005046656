// The format module's packagings: the raw image file and the object deck, both
// written through the one set of file operations of FormatModule.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "astring.h"
#include "fmimage.h"

class Tvl_MapGroup;
class FmDeviceRecord;
class FmEditTable;
struct FmMapEntry;

class FormatModule {
 public:
  // Builds the whole image of the group: one device record per device some
  // map of the group lists, a map definition per map and device width, an
  // edit table per map.
  explicit FormatModule(const Tvl_MapGroup& group);
  // Takes over a finished image of the group.
  FormatModule(const Tvl_MapGroup& group, FmImage image);
  virtual ~FormatModule();
  FormatModule(const FormatModule&) = delete;
  FormatModule& operator=(const FormatModule&) = delete;

  virtual void write() = 0;
  // The output path in the folder of generated members, "FM.OBJ" for the PC
  // target, "FM.FMT" for every other.
  AString fileName() const;
  // The name inside decks and object modules: 8 characters.
  AString moduleName() const;

  // Each failure ends the run with a condition naming the file.
  void open();
  void writeBytes(const void* data, size_t length);
  void close();

 protected:
  // The image length its header states (bytes 8 to 11), never more than the image.
  uint32_t imageLength() const;
  // A big-endian field of the image; 0 when it lies outside.
  uint32_t read32(size_t at) const;
  uint16_t read16(size_t at) const;

  const Tvl_MapGroup& mapGroup;
  FmImage image;

 private:
  void build();
  void layOut();
  std::vector<std::unique_ptr<FmDeviceRecord>> devices_;
  std::vector<std::unique_ptr<FmEditTable>> editTables_;
  std::vector<FmMapEntry> mapEntries_;

  [[noreturn]] void failed(int site, const char* what) const;
  std::ofstream out_;
};

// The image unchanged, for the midrange target.
class FormatModuleFile : public FormatModule {
 public:
  using FormatModule::FormatModule;
  void write() override;
};

// 80-byte cards of an object deck: ESD, TXT, RLD, END.
class FormatModuleDeck : public FormatModule {
 public:
  using FormatModule::FormatModule;
  void write() override;

 private:
  void writeCard(uint8_t* card);
  uint32_t sequence_ = 1;
};

// An object module in the relocatable object format of the PC target: every
// part of the image a segment of its own, every absolute offset a fixup.
class FormatModuleObject : public FormatModule {
 public:
  using FormatModule::FormatModule;
  void write() override;

  struct Segment {
    std::string name;
    uint32_t offset = 0, length = 0;
  };

 private:
  void Build_THEADR();
  void Build_COMENT(uint8_t type, uint8_t cls, const std::string& text);
  void Build_LNAMES();
  void Build_SEGDEF();
  void Build_GRPDEF();
  void Build_PUBDEF();
  void Build_LEDATA(uint32_t segment, uint32_t offset, const uint8_t* data, uint32_t length);
  void Build_FIXUPP(uint32_t at, uint32_t target, uint32_t displacement);
  void Build_MODEND();
  void Build_MODEND32();
  void emit(uint8_t type);
  void findSegments();
  uint32_t segmentAt(uint32_t offset, size_t from, size_t to) const;
  uint32_t get32(size_t at) const;
  uint16_t get16(size_t at) const;
  bool wide() const;

  std::vector<uint8_t> record_;  // the record under construction, without type and length
  std::vector<Segment> segments_;
  std::vector<uint8_t> data_;    // the image with its offset fields cleared for the fixups
  size_t editSegments_ = 0;
};

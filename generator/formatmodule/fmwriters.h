// The format module's packagings: the raw image file and the object deck, both
// written through the one set of file operations of FormatModule.
#pragma once

#include <cstdint>
#include <fstream>

#include "astring.h"
#include "fmimage.h"

class Tvl_MapGroup;

class FormatModule {
 public:
  // Takes over the finished image of the group.
  FormatModule(const Tvl_MapGroup& group, FmImage image) : mapGroup(group), image(std::move(image)) {}
  virtual ~FormatModule() = default;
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

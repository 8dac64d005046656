// The map-level content of the format module: one map's definition for one
// device width (attribute records, element lists, field table, header), the
// map entries of the directory and the edit tables of the maps' variables.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "astring.h"
#include "fmelements.h"
#include "fmimage.h"

class Tvl_Device;
class Tvl_Map;
class Tvl_MapField;
class Tvl_MapVariable;

// One variable field occurrence of a map definition's field table.
struct FmFieldDescriptor {
  const Tvl_MapField* field = nullptr;
  uint16_t attributePosition = 0, dataOffset = 0, editOffset = 0, length = 0, occurrence = 1;
  const FmAttributeRecord* record = nullptr;
  // The field's own list until the definition is written; then the list it
  // uses, its own or an equal one it shares.
  std::unique_ptr<FmElementList> ownList;
  FmElementList* list = nullptr;
};

class MapDefinition {
 public:
  MapDefinition(const Tvl_Map& map, const Tvl_Device& device);
  MapDefinition(const MapDefinition&) = delete;
  MapDefinition& operator=(const MapDefinition&) = delete;

  // Points to the definition under construction.
  static MapDefinition* pCurrentBmp;

  // The size estimate the layout reserves.
  uint32_t size() const;
  // Writes the definition at absolute offset `at`, which lies `relative` bytes
  // into its device record; returns its length.
  uint32_t write(FmImage& image, uint32_t at, uint32_t relative);
  // The definition's record of the field's attributes, found or created.
  const FmAttributeRecord* attributeRecord(const Tvl_MapField& field);
  // An equal record already in the list, else `record` appended.
  const FmAttributeRecord* findOrAdd(const FmAttributeRecord& record);

  const Tvl_Map& map;
  const uint32_t deviceCols;
  std::vector<std::unique_ptr<FmAttributeRecord>> attributes;
  std::vector<std::unique_ptr<FmElementList>> lists;
  std::vector<FmFieldDescriptor> fieldTable;
  FmElementList* leading = nullptr;
  uint32_t headerOffset = 0, fieldTableOffset = 0;
  uint32_t cursor = 0;  // 0: no field takes the cursor
  bool noVariable = true;

 private:
  void addVariable(const Tvl_MapField& field, const Tvl_MapVariable& variable, const FmMapSize& size);
  void addConstant(const Tvl_MapField& field, const FmMapSize& size);
  void wrapLastField(const FmMapSize& size);
};

// One map's edit rules, shared by every definition of the map.
class FmEditTable {
 public:
  explicit FmEditTable(const Tvl_Map& map);
  uint32_t size() const { return 10u + 108u * static_cast<uint32_t>(variables.size()); }
  uint32_t write(FmImage& image, uint32_t at);

  AString name;
  bool isPrintMap;
  const Tvl_Map& map;
  std::vector<const Tvl_MapVariable*> variables;  // the named ones, in edit order
  uint32_t offset = 0;
};

class FmDeviceRecord;

// A map directory entry: one per distinct pair of map and device width.
struct FmMapEntry {
  AString name;
  uint8_t deviceFlags = 0;
  uint16_t columns = 0;
  const MapDefinition* definition = nullptr;
  const FmDeviceRecord* record = nullptr;
  const FmEditTable* editTable = nullptr;
};

// A device's part of the image: its screen, the group's area on it and the
// map definitions first needed at its width.
class FmDeviceRecord {
 public:
  uint8_t code[3] = {};  // target code page, then a zero byte
  uint32_t offset = 0, length = 0;
  uint32_t rows = 0, cols = 0;
  uint32_t firstRow = 0, lastRow = 0, firstCol = 0, lastCol = 0;
  std::vector<std::unique_ptr<MapDefinition>> definitions;

  uint32_t size() const;
  uint32_t write(FmImage& image, uint32_t at);
};

// Writes `text` cut or blank padded to `n` characters in the target code page.
void fmPutName(FmImage& image, size_t at, const AString& text, uint32_t n);

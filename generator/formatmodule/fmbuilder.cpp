// Builds the format module image of a map group and hands it to the packaging
// of the run's target.
#include <cstring>

#include "appl.h"
#include "fmwriters.h"
#include "formatmodule.h"
#include "mapdefinition.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

namespace {

constexpr uint32_t kHeader = 52, kDeviceEntry = 16, kMapEntry = 24;

bool listsDevice(const Tvl_Map& map, Enum_Device kind) {
  for (auto* d = seqFirst<Tvl_Device*>(map.devices); d; d = d->nextNode())
    if (d->element->value == kind) return true;
  return false;
}

bool usedByGroup(const Tvl_MapGroup& group, Enum_Device kind) {
  for (auto* m = seqFirst<Tvl_Map*>(group.maps); m; m = m->nextNode())
    if (listsDevice(*m->element, kind)) return true;
  return false;
}

}  // namespace

FormatModule::FormatModule(const Tvl_MapGroup& group, FmImage image) : mapGroup(group), image(std::move(image)) {}

FormatModule::FormatModule(const Tvl_MapGroup& group) : mapGroup(group), image(0, true) {
  build();
  layOut();
}

FormatModule::~FormatModule() = default;

void FormatModule::build() {
  for (auto* n = seqFirst<Tvl_Device*>(Tvl_Device::class_list()); n; n = n->nextNode()) {
    const Tvl_Device& device = *n->element;
    if (!usedByGroup(mapGroup, device.value)) continue;
    auto record = std::make_unique<FmDeviceRecord>();
    targetcpy(reinterpret_cast<char*>(record->code), device.deviceCode(), 2, dt_CHA);
    record->code[2] = 0;
    record->rows = device.deviceRows();
    record->cols = device.deviceCols();
    if (const Tvl_MapGroup::Area* a = mapGroup.findArea(device.value)) {
      record->firstRow = a->startPosRow;
      record->lastRow = a->startPosRow + a->sizeRows - 1;
      record->firstCol = a->startPosCol;
      record->lastCol = a->startPosCol + a->sizeCols - 1;
    } else {
      record->firstRow = 1;
      record->lastRow = record->rows;
      record->firstCol = 1;
      record->lastCol = record->cols;
    }
    for (auto* m = seqFirst<Tvl_Map*>(mapGroup.maps); m; m = m->nextNode()) {
      const Tvl_Map& map = *m->element;
      if (!listsDevice(map, device.value)) continue;
      bool shared = false;
      for (const auto& e : mapEntries_)
        if (e.name == map.tvlName() && e.columns == static_cast<uint16_t>(device.deviceCols())) shared = true;
      if (shared) continue;
      record->definitions.push_back(std::make_unique<MapDefinition>(map, device));
      FmMapEntry entry;
      entry.name = map.tvlName();
      entry.deviceFlags = static_cast<uint8_t>((device.isDbcsDevice() ? 0x40 : 0) | (device.isPrintDevice() ? 0x80 : 0));
      entry.columns = static_cast<uint16_t>(device.deviceCols());
      entry.definition = record->definitions.back().get();
      entry.record = record.get();
      for (const auto& t : editTables_)
        if (!entry.editTable && t->name == map.tvlName()) entry.editTable = t.get();
      if (!entry.editTable) {
        editTables_.push_back(std::make_unique<FmEditTable>(map));
        entry.editTable = editTables_.back().get();
      }
      mapEntries_.push_back(entry);
    }
    devices_.push_back(std::move(record));
  }
}

void FormatModule::layOut() {
  const uint32_t directory = fmPadded(kHeader + kDeviceEntry * static_cast<uint32_t>(devices_.size()));
  const uint32_t tablesAt = fmPadded(fmPadded(directory + 4 + kMapEntry * static_cast<uint32_t>(mapEntries_.size())));
  uint64_t estimate = tablesAt;
  for (const auto& t : editTables_) estimate += t->size();
  for (const auto& d : devices_) estimate = fmPadded(static_cast<uint32_t>(estimate)) + d->size();
  const double e = static_cast<double>(estimate);
  image = FmImage(static_cast<size_t>(e + e * 0.2), taskSet.targSys() != sys_QL5TOVA);

  uint32_t at = tablesAt;
  for (auto& t : editTables_) at += t->write(image, at);
  for (auto& d : devices_) {
    at = fmPadded(at);
    at += d->write(image, at);
  }

  fmPutName(image, 0, mapGroup.tvlName(), 8);
  image.put32(8, at);
  image.put32(12, directory);
  image.put16(16, static_cast<uint16_t>(devices_.size()));
  image.put8(18, 0);
  image.put8(19, static_cast<uint8_t>(0x01 | (taskSet.useNullFill() ? 0x02 : 0) | (taskSet.useSetFull() ? 0x04 : 0) |
                                      (taskSet.leftJustify() ? 0x08 : 0)));
  fmPutName(image, 20, taskSet.runDate, 8);
  fmPutName(image, 28, taskSet.runTime, 8);
  // The control data carries no version text: the field stays blank.
  fmPutName(image, 36, AString(), 16);
  for (size_t i = 0; i < devices_.size(); ++i) {
    const FmDeviceRecord& d = *devices_[i];
    const size_t p = kHeader + kDeviceEntry * i;
    image.putBytes(p, d.code, 2);
    image.put16(p + 2, static_cast<uint16_t>(d.length));
    image.put32(p + 4, d.offset);
    image.put16(p + 8, static_cast<uint16_t>(d.firstRow));
    image.put16(p + 10, static_cast<uint16_t>(d.lastRow));
    image.put16(p + 12, static_cast<uint16_t>(d.firstCol));
    image.put16(p + 14, static_cast<uint16_t>(d.lastCol));
  }
  image.put16(directory, static_cast<uint16_t>(mapEntries_.size()));
  image.put16(directory + 2, 0);
  for (size_t j = 0; j < mapEntries_.size(); ++j) {
    const FmMapEntry& m = mapEntries_[j];
    const size_t p = directory + 4 + kMapEntry * j;
    fmPutName(image, p, m.name, 8);
    image.put8(p + 8, m.deviceFlags);
    image.put8(p + 9, 0);
    image.put16(p + 10, m.columns);
    image.put32(p + 12, m.definition ? m.definition->headerOffset : 0);
    image.put32(p + 16, m.record ? m.record->offset : 0);
    image.put32(p + 20, m.editTable->offset);
  }
}

void Task_GenMapGroup::genFormatModule() {
  std::unique_ptr<FormatModule> fm;
  switch (taskSet.targSys()) {
    case sys_QL5TOVA:
      fm = std::make_unique<FormatModuleObject>(*mapGroup);
      break;
    case sys_KS700:
      fm = std::make_unique<FormatModuleFile>(*mapGroup);
      break;
    default:
      fm = std::make_unique<FormatModuleDeck>(*mapGroup);
  }
  fm->write();
}

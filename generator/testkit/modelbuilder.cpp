/*
 * Turns the counts of a ModelSpec into parts with generated names, types and lengths, and puts
 * them into the member set, with file descriptions and call links going to the control data. Parts
 * refer to one another by names recomputed from loop indexes, not by lookup. A refused part turns
 * the answer false but does not stop the build, so the set may then hold a partial model.
 */
#include "modelbuilder.h"

namespace testkit {

namespace {
constexpr uint8_t kIndexedOrg = 0;
}

bool buildModel(const ModelSpec& spec, MemberSet& members, ControlData* control) {
  bool ok = members.addAppl(spec.applName, buildAppl(spec.appl), spec.traceBack);
  static const uint8_t kTypes[] = {dt_CHA, dt_NUM, dt_PACK, dt_BIN, dt_HEX};
  for (int i = 0; i < spec.items; ++i) {
    const uint8_t type = kTypes[i % 5];
    // Item 5 is CHA again but 7 bytes long; lengths other than BIN's run from 2 to 8.
    const uint16_t bytes = type == dt_BIN ? 4 : static_cast<uint16_t>(2 + i % 7);
    ok &= members.addItem("G" + std::to_string(i), buildItem(definition(type, bytes, type == dt_PACK ? 2 : 0)));
  }
  // Without control data no file is described, yet the records below still name their files.
  for (int f = 0; f < spec.files && control; ++f) control->addFile("FILE" + std::to_string(f), spec.fileKind);
  for (const std::string& link : spec.callLinks)
    if (control) control->addCallLink(link);
  for (int r = 0; r < spec.records; ++r) {
    RecordSpec rs;
    rs.org = spec.files ? kIndexedOrg : spec.recordOrg;
    for (int k = 0; k < spec.fieldsPerRecord; ++k) {
      FieldSpec field;
      if (spec.sharedFields) {
        // With 3 fields a record, field 1 of record 2 names G7, so the counted items must number
        // at least 8.
        field.name = "G" + std::to_string(r * spec.fieldsPerRecord + k);
        field.local = false;
      } else {
        field.name = "R" + std::to_string(r) + "-F" + std::to_string(k);
        field.def = definition(kTypes[k % 5], kTypes[k % 5] == dt_BIN ? 4 : 6, kTypes[k % 5] == dt_PACK ? 2 : 0);
      }
      rs.fields.push_back(field);
    }
    if (spec.files) {
      rs.fileName = "FILE" + std::to_string(r % spec.files);
      // The first field serves as key; a record without fields gets none.
      if (!rs.fields.empty()) rs.key = rs.fields.front().name;
    }
    ok &= members.addRecord("REC" + std::to_string(r), buildRecord(rs));
  }
  for (int p = 0; p < spec.processes; ++p) {
    ProcessSpec ps;
    if (spec.records) ps.object = "REC" + std::to_string(p % spec.records);
    ps.option = spec.processOption;
    // Through the import bridge's hand-over, so that the process's logic holds
    // the statement that performs its I/O, as an imported process's does.
    ExpandedFun* part = buildProcess(ps);
    ImportReport report;
    const size_t before = members.size();
    if (part) addExpanded(kProcess, "PROC" + std::to_string(p), "", part, StoredNames{}, members, report);
    // A null part adds no member, so the unchanged count reports it as a failure too.
    ok &= members.size() == before + 1 && report.messages.empty();
  }
  for (const auto& [name, table] : spec.tables) ok &= members.addTable(name, buildTable(table));
  for (const auto& [name, d] : spec.namedItems) ok &= members.addItem(name, buildItem(d));
  for (const auto& [name, r] : spec.namedRecords) ok &= members.addRecord(name, buildRecord(r));
  for (const auto& [name, f] : spec.functions) ok &= members.addProcess(name, buildProcess(f));
  if (!spec.structure.empty()) ok &= members.setStructure(spec.applName, spec.structure);
  return ok;
}

}  // namespace testkit

// A stand-in for the model's files until their own implementation lands:
// serial files only, ADD and SCAN; every other option is an error.
#include <map>

#include "files.h"

namespace testkit::meaning {

namespace {
std::map<const Files*, std::map<std::string, size_t>> positions;

const Record* recordOf(const Parts& parts, const std::string& fileName) {
  for (const auto& [name, r] : parts.records)
    if (r.fileName == fileName) return &r;
  return nullptr;
}
}  // namespace

Files::Files(const Parts& parts, const std::map<std::string, std::string>& inputs) : parts_(parts) {
  // Positions are keyed by address, so an object built where an earlier one stood must drop what
  // that one left.
  positions[this].clear();
  for (const auto& [name, contents] : inputs) {
    const Record* r = recordOf(parts, name);
    std::vector<std::string>& records = files_[name];
    // Without a known record length the whole content is one record, which also keeps the step
    // above zero; with length 6, 9 bytes give pieces of 6 and 3.
    const size_t length = r && r->length ? r->length : contents.size();
    for (size_t at = 0; at < contents.size(); at += length) records.push_back(contents.substr(at, length));
  }
}

IoOutcome Files::perform(const std::string& option, const Record& record, std::string& image) {
  IoOutcome out;
  std::vector<std::string>& records = files_[record.fileName];
  if (option == "ADD") {
    records.push_back(image);
  } else if (option == "SCAN") {
    // Index of the next record, 0 at first; ADD leaves it alone, so a SCAN after EOF can read a
    // record added since.
    size_t& at = positions[this][record.fileName];
    if (at < records.size()) {
      image = records[at++];
      image.resize(record.length, '\0');
    } else {
      out.states = {"EOF", "ERR"};
      out.error = true;
    }
  } else if (option != "CLOSE") {
    // CLOSE succeeds and keeps the scan position.
    out.states = {"ERR", "HRD"};
    out.error = out.hard = true;
  }
  return out;
}

std::map<std::string, std::string> Files::contents() const {
  // A file without records gets no entry here, even if perform() made one in files_.
  std::map<std::string, std::string> out;
  for (const auto& [name, records] : files_)
    for (const std::string& r : records) out[name] += r;
  return out;
}

}  // namespace testkit::meaning

// Print maps of one group for the writers of the mapping services program,
// and the rendered lines those writers put out.
#pragma once

#include "mapiofixture.h"

#include <functional>

namespace mspfixture {

using testkit::atColumn;

// A field's numeric type is its own attribute bit (TYPE NUM); the DATA numeric
// attribute 0x04 only restricts terminal input.
inline constexpr uint8_t kAttrNumericType = 0x80, kAttrNumericData = 0x04, kFlagDbcs = 0x02, kFlagMixed = 0x04;

class MspLogicTest : public MapIoFixture {
 protected:
  void SetUp() override {
    MapIoFixture::SetUp();
    taskSet.uqkERR = "";
    mapTask_.mapGroup = group_;
    mapTask_.mspVariant = 2;
  }
  // The rendered lines a writer puts out (comment lines left out), with the
  // trailing blanks and anything past column 72 dropped.
  Lines raw(const std::function<void()>& write) {
    Lines out;
    for (std::string l : written(write)) {
      if (l.size() > 6 && l[6] == '*') continue;
      if (l.size() > 72) l.resize(72);
      while (!l.empty() && l.back() == ' ') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  // A print map named `name` with the given variable fields.
  Tvl_Map* printMap(const std::string& name, std::vector<MapFieldSpec> fields) {
    return addMap(name, std::move(fields), true);
  }
  static MapFieldSpec field(const std::string& name, uint16_t row, uint16_t column, uint16_t bytes,
                            uint8_t attributes = 0, uint8_t flags = 0, int16_t index = 0) {
    MapFieldSpec f;
    f.row = row;
    f.column = column;
    f.bytes = bytes;
    f.variable = name;
    f.flags = static_cast<uint8_t>(kVariableField | flags);
    f.attributes = attributes;
    f.index = index;
    return f;
  }
  static Tvl_MapVariable* var(Tvl_Map* m, const std::string& name) { return m->findMapVariable(AString(name)); }
  static Tvl_MapVarOcc* occ(Tvl_Map* m, const std::string& name, int n = 1) {
    Tvl_MapVariable* v = var(m, name);
    int i = 0;
    for (auto* o = seqFirst<Tvl_MapVarOcc*>(v->occurrences); o; o = o->nextNode())
      if (++i == n) return o->element;
    return nullptr;
  }
  Task_GenMapGroup mapTask_{"GRP1"};
};

// Index of the first line that is `text` at `column`; lines.size() when none.
inline size_t at(const Lines& lines, size_t column, const std::string& text, size_t from = 0) {
  return testkit::findLine(lines, atColumn(column, text), from);
}
inline bool hasAt(const Lines& lines, size_t column, const std::string& text) {
  return at(lines, column, text) < lines.size();
}
inline std::string show(const Lines& lines) {
  std::string out = "\n";
  for (const std::string& l : lines) out += "|" + l + "\n";
  return out;
}

}  // namespace mspfixture

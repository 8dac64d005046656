// A symbol with a kind, a data type and a shape but no model object behind it,
// for tests that hand operands of a chosen shape to the statement code.
#pragma once

#include <string>

#include "tvlbase.h"

namespace testkit {

class ShapeSymbol final : public Tvl_Symbol {
 public:
  ShapeSymbol(Enum_Symbol kind, uint8_t type, int32_t bytes, int32_t decimals, const std::string& name)
      : kind_(kind), type_(type), bytes_(bytes), decimals_(decimals), name_(name) {
    setQualName(name_);
  }
  Enum_Symbol symbolType() const override { return kind_; }
  const AString& tvlName() const override { return name_; }
  const AString& genName() const override { return name_; }
  ABoolean wasAliased() const override { return 0; }
  uint8_t dataType() const override { return type_; }
  int32_t bytes() const override { return bytes_; }
  int32_t decimals() const override { return decimals_; }
  int32_t integerDigits(ABoolean) const override { return bytes_ - decimals_; }
  int32_t totalOccurs() const override { return occurs_; }
  int32_t occurs() const override { return declared_; }
  Tvl_Symbol* owner() const override { return owner_; }
  int32_t indexNumber() const override { return index_; }
  // An array of `n` elements.
  ShapeSymbol& occurring(int32_t n) {
    occurs_ = n;
    return *this;
  }
  // An array record item searched through the index item QYWIDXn.
  ShapeSymbol& indexed(int32_t n) {
    index_ = n;
    return *this;
  }
  // Declared with `n` occurrences (a map variable's occurrences).
  ShapeSymbol& declaring(int32_t n) {
    declared_ = n;
    return occurring(n);
  }
  // A member of `o` (a map's variable, a row's item).
  ShapeSymbol& ownedBy(Tvl_Symbol& o) {
    owner_ = &o;
    return *this;
  }

 private:
  Enum_Symbol kind_;
  uint8_t type_;
  int32_t bytes_, decimals_;
  int32_t occurs_ = 1;
  int32_t index_ = 0;
  int32_t declared_ = 0;
  Tvl_Symbol* owner_ = nullptr;
  AString name_;
};

}  // namespace testkit

#include "esfhost.h"

#include <algorithm>

#include "host_internal.h"

namespace esfhost {

namespace {
constexpr uint8_t kOrgSqlRow = 6;
constexpr uint8_t kTableByHostVariable = 1;
constexpr uint8_t kColumnKey = 2;
// The numeric item types: BIN, NUM, NUMC, PACK and PACF.
bool numericType(uint8_t type) { return type == 0 || (type >= 5 && type <= 8); }
constexpr uint8_t kTypeBin = 0, kTypeCha = 1, kTypeNum = 5, kTypeNumc = 6, kTypePack = 7, kTypePacf = 8;
constexpr uint8_t kEvenSql = 0x01;

// The digits a numeric item holds as the generator declares it: a binary
// item those of its halfword, fullword or doubleword, a zoned one a digit a
// byte, a packed one two a byte less the sign (one more less for an even
// count), 18 at most.
int itemDigits(const ItemDefinition& d) {
  constexpr int kMostDigits = 18;
  switch (d.type) {
    case kTypeBin: return d.bytes <= 2 ? 4 : d.bytes <= 4 ? 9 : kMostDigits;
    case kTypeNum: case kTypeNumc: return std::min<int>(d.bytes, kMostDigits);
    case kTypePack: case kTypePacf:
      return std::min(2 * d.bytes - 1 - ((d.flags & kEvenSql) ? 1 : 0), kMostDigits);
    default: return 0;
  }
}
}  // namespace

std::vector<SqlRowRecord> sqlRowRecords(const MemberSet& members) {
  std::vector<SqlRowRecord> out;
  for (const std::string& name : members.names(kRecord)) {
    const auto* part = static_cast<const ExpandedRcd*>(members.part(kRecord, name));
    if (!part || part->org != kOrgSqlRow) continue;
    SqlRowRecord r;
    r.name = name;
    for (const SqlTable* t = part->sqlTables.get(); t; t = t->next.get())
      r.tables.push_back({fieldText(t->tableId, sizeof t->tableId), fieldText(t->label, sizeof t->label),
                          (t->flags & kTableByHostVariable) != 0});
    // The stored length counts the text's end; the text ends at its first NUL either way.
    if (const char* join = part->join.get(); join && part->joinLength)
      r.joinCondition.assign(join, strnlen(join, part->joinLength));
    for (const RecordItem* i = part->items.get(); i; i = i->next.get())
      if (const ItemSqlColumn* c = i->sqlColumn.get()) {
        r.columns.push_back(fieldText(c->columnName, sizeof c->columnName));
        SqlRowRecord::Column facts;
        facts.key = (c->flags & kColumnKey) != 0;
        facts.nullable = c->dataCode == 0 || (c->dataCode & 1) != 0;
        if (const ItemDefinition* d = i->definition.get()) {
          facts.number = numericType(d->type);
          facts.decimals = d->decimals;
          facts.digits = itemDigits(*d);
          facts.characters = d->type == kTypeCha ? d->bytes : 0;
        }
        r.facts.push_back(facts);
      }
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<SqlClauseText> sqlClauseTexts(const MemberSet& members) {
  std::vector<SqlClauseText> out;
  for (const std::string& name : members.names(kProcess)) {
    const auto* part = static_cast<const ExpandedFun*>(members.part(kProcess, name));
    if (!part) continue;
    for (const FunSqlClause* c = part->sqlClauses.get(); c; c = c->next.get()) {
      const char* text = c->clauseText.get();
      if (!text || c->clause >= std::size(aszClauseType)) continue;
      out.push_back({name, aszClauseType[c->clause], std::string(text, strnlen(text, c->clauseLength))});
    }
  }
  return out;
}

}  // namespace esfhost

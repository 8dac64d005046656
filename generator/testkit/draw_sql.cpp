#include "draw_sql.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "draw_common.h"
#include "randomapps.h"

namespace testkit::randomapps {

namespace {

constexpr uint64_t kSqlSalt = 0x73716C666F726D73ull;

const std::string kOn(11, ' ');

// The KEYWORD=VALUE words of the head that starts at `i`, quotes kept, a
// period that ends the head dropped.
std::map<std::string, std::string> headWords(const Lines& lines, size_t i) {
  std::string head;
  for (size_t k = i, end = headEnd(lines, i); k < end; ++k) head += lines[k] + " ";
  std::map<std::string, std::string> out;
  size_t at = head.find(' ');
  while (at != std::string::npos && at < head.size()) {
    at = head.find_first_not_of(' ', at);
    if (at == std::string::npos) break;
    const size_t eq = head.find('=', at);
    const size_t blank = head.find(' ', at);
    if (eq == std::string::npos || eq > blank) {
      at = blank;
      continue;
    }
    size_t end = eq + 1;
    if (end < head.size() && head[end] == '\'') {
      end = head.find('\'', end + 1);
      end = end == std::string::npos ? head.size() : end + 1;
    } else {
      end = head.find(' ', end);
    }
    std::string value = head.substr(eq + 1, end - eq - 1);
    if (!value.empty() && value.back() == '.') value.pop_back();
    out[head.substr(at, eq - at)] = value;
    at = end;
  }
  return out;
}

std::string unquoted(const std::string& v) {
  return v.size() >= 2 && v.front() == '\'' && v.back() == '\'' ? v.substr(1, v.size() - 2) : v;
}

struct Column {
  std::string name, type, bytes, decimals, column;
};

struct Row {
  std::string name;
  size_t table = 0;  // the line of its (first) :SQLTABLE
  std::vector<Column> columns;
};

// The SQL rows of the parts, in part order.
std::vector<Row> sqlRows(const Lines& lines) {
  std::vector<Row> rows;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!isTag(lines[i], ":RECORD")) continue;
    auto w = headWords(lines, i);
    if (w["ORG"] != "SQLROW") continue;
    Row r;
    r.name = w["NAME"];
    for (size_t k = i + 1; k < lines.size() && !isTag(lines[k], ":ERECORD"); ++k) {
      if (isTag(lines[k], ":SQLTABLE") && !r.table) r.table = k;
      if (!isTag(lines[k], ":RECDITEM")) continue;
      auto c = headWords(lines, k);
      r.columns.push_back({c["NAME"], c["TYPE"], c["BYTES"], c["DECIMALS"], unquoted(c["COLNAME"])});
    }
    if (r.table && !r.columns.empty()) rows.push_back(r);
  }
  return rows;
}

const Row* rowNamed(const std::vector<Row>& rows, const std::string& name) {
  for (const Row& r : rows)
    if (r.name == name) return &r;
  return nullptr;
}

// The tables: named by TABLEID, or by the older TBLENAME with or without its
// CREATOR; given TBLNHVAR=N and a label, by the table's place and the seed.
void tableForms(Lines& lines, const std::vector<Row>& rows, uint64_t seed) {
  uint64_t k = seed;
  for (const Row& r : rows) {
    std::string& l = lines[r.table];
    const std::string from = ":SQLTABLE TABLEID='";
    if (!startsWith(l, from) || l.back() != '\'') continue;
    const std::string table = l.substr(from.size(), l.size() - from.size() - 1);
    if (table.empty() || table.size() > 20 || table[0] == '?') continue;
    switch (k++ % 3) {
      case 0: l = ":SQLTABLE TABLEID='" + table + "' TBLNHVAR=N LABEL='T1'"; break;
      case 1: l = ":SQLTABLE CREATOR='ORDERS' TBLENAME='" + table + "' TBLNHVAR=N"; break;
      default: l = ":SQLTABLE TBLENAME='" + table + "' LABEL='TB'"; break;
    }
  }
}

// An ORDER BY clause for each SQL inquiry of more than one row and each
// SQL set inquiry that has a clause (after its last one); the row's first
// column orders it.
void orderClauses(Lines& lines, const std::vector<Row>& rows) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!isTag(lines[i], ":FUNC") && !isTag(lines[i], ":PROCESS")) continue;
    auto w = headWords(lines, i);
    const Row* r = rowNamed(rows, w["OBJECT"]);
    if (!r || !(w["OPTION"] == "SETINQ" || (w["OPTION"] == "INQUIRY" && w["SINGROW"] != "Y"))) continue;
    size_t last = 0;
    bool ordered = false;
    for (size_t k = i + 1; k < lines.size() && !isTag(lines[k], ":EFUNC") && !isTag(lines[k], ":EPROCESS"); ++k) {
      if (isTag(lines[k], ":ESQL")) last = k;
      if (startsWith(lines[k], ":SQL CLAUSE=ORDERBY") || lines[k].find("ORDER BY") != std::string::npos) ordered = true;
    }
    if (!last || ordered) continue;
    lines.insert(lines.begin() + static_cast<long>(last + 1),
                 {":SQL CLAUSE=ORDERBY.", "ORDER BY " + r->columns.front().column, ":ESQL."});
  }
}

// The host-variable mark of the clauses: none, "@" or "?" in turn; a clause
// marked "?" writes its host variables so.
void clauseMarks(Lines& lines, uint64_t seed) {
  uint64_t k = seed;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (!startsWith(l, ":SQL CLAUSE=") || l.back() != '.' || l.find(' ', 5) != std::string::npos) continue;
    const uint64_t form = k++ % 3;
    if (form == 0) continue;
    const std::string mark = form == 1 ? "@" : "?";
    lines[i] = l.substr(0, l.size() - 1) + " HOSTVAR='" + mark + "'.";
    if (form != 2) continue;
    for (size_t t = i + 1; t < lines.size() && !isTag(lines[t], ":ESQL"); ++t) {
      char quote = 0;
      for (char& c : lines[t]) {
        if (quote ? c == quote : c == '\'' || c == '"') quote = quote ? 0 : c;
        else if (!quote && c == '@') c = '?';
      }
    }
  }
}

struct Entry {
  std::string app, name;
  int level = 0;
};

std::vector<Entry> entries(const std::string& structure) {
  std::vector<Entry> out;
  for (const std::string& l : splitLines(structure)) {
    if (l.empty() || l[0] == '#') continue;
    std::istringstream in(l);
    Entry e;
    std::string type;
    if (in >> e.app >> e.level >> type >> e.name) out.push_back(e);
  }
  return out;
}

// The line after the :BEFORE. of process `name`, 0 when it has none.
size_t logicOf(const Lines& lines, const std::string& name) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!isTag(lines[i], ":FUNC") && !isTag(lines[i], ":PROCESS")) continue;
    if (lines[i].find(name) == std::string::npos || headWords(lines, i)["NAME"] != name) continue;
    for (size_t k = i + 1; k < lines.size() && !isTag(lines[k], ":EFUNC") && !isTag(lines[k], ":EPROCESS"); ++k)
      if (isTag(lines[k], ":BEFORE")) return k + 1;
    return 0;
  }
  return 0;
}

std::string itemEntry(const std::string& tag, const std::string& name, const std::string& kind,
                      const std::string& type, const std::string& bytes, const std::string& decimals) {
  std::string out = tag + " NAME=" + name + "\n" + kOn + kind + "\n" + kOn + "USAGE=NONSHARED\n" + kOn + "TYPE=" + type;
  if (!bytes.empty()) out += "\n" + kOn + "BYTES=" + bytes + " DECIMALS=" + (decimals.empty() ? "0" : decimals);
  return out + "\n";
}

// A row of two tables, joined by its condition: read only, read by an
// inquiry of more than one row that the first application's SQL-item
// function invokes.
std::string joinedRow(SplitMix& d, const std::string& inquiry) {
  std::string out = ":RECORD NAME=SQFJROW ORG=SQLROW\n";
  out += ":SQLTABLE TABLEID='SQFJONE' TBLNHVAR=N LABEL='J1'\n";
  out += ":SQLTABLE TABLEID='SQFJTWO' LABEL='J2'\n";
  const bool question = d.yes();
  out += std::string(":JOINCON HOSTVAR='") + (question ? "?" : "@") + "'.\n";
  out += "J1.JID = J2.JID\n:EJOINCON.\n";
  out += ":RECDITEM NAME=SQFJ-ID USAGE=NONSHARED TYPE=BIN BYTES=4\n" + kOn + "COLNAME='J1.JID' READONLY=Y\n";
  out += ":RECDITEM NAME=SQFJ-ID2 USAGE=NONSHARED TYPE=BIN BYTES=4\n" + kOn + "COLNAME='J2.JID' READONLY=Y\n";
  out += ":RECDITEM NAME=SQFJ-NAME USAGE=NONSHARED TYPE=CHA BYTES=" + std::to_string(d.range(4, 12)) + "\n" + kOn +
         "COLNAME='J2.JNAME' DATACODE=453 READONLY=Y\n";
  out += ":ERECORD.\n";
  out += ":FUNC NAME=" + inquiry + " OPTION=INQUIRY OBJECT=SQFJROW\n";
  out += ":SQL CLAUSE=WHERE.\nWHERE J1.JID = J2.JID\n:ESQL.\n";
  out += ":SQL CLAUSE=ORDERBY.\nORDER BY J1.JID\n:ESQL.\n";
  out += ":EFUNC.\n";
  return out;
}

}  // namespace

void addSqlForms(Application& a, uint64_t seed, uint64_t features) {
  if (!(features & kSqlForms)) return;
  SplitMix d(seed ^ kSqlSalt);
  Lines lines = splitLines(a.parts);
  const std::vector<Row> rows = sqlRows(lines);
  if (rows.empty()) return;
  tableForms(lines, rows, seed);
  orderClauses(lines, rows);
  clauseMarks(lines, seed);

  // Each application that reads a row: its main function invokes first a
  // function given an item of the row as its SQL-item parameter, which
  // passes that parameter on, with an item of its double-byte storage, to a
  // function of an SQL-item and a double-byte parameter, and the storage with
  // the SQL-item parameter to one of a generic double-byte parameter.
  // Functions with parameters come with FuncParms.
  if (!(features & kFuncParms)) {
    a.parts = joinLines(lines);
    return;
  }
  std::vector<Entry> list = entries(a.structure);
  std::map<std::string, std::string> objects;  // process, object
  for (size_t i = 0; i < lines.size(); ++i)
    if (isTag(lines[i], ":FUNC") || isTag(lines[i], ":PROCESS")) {
      auto w = headWords(lines, i);
      objects[w["NAME"]] = w["OBJECT"];
    }
  std::vector<std::string> apps;
  for (const Entry& e : list) {
    bool known = false;
    for (const std::string& x : apps) known = known || x == e.app;
    if (!known) apps.push_back(e.app);
  }
  std::string added;
  Lines structure = splitLines(a.structure);
  int n = 0;
  bool joined = false;
  for (const std::string& app : apps) {
    const Row* row = nullptr;
    std::string main;
    for (const Entry& e : list) {
      if (e.app != app) continue;
      if (e.level == 1 && main.empty()) main = e.name;
      if (!row) row = rowNamed(rows, objects[e.name]);
    }
    if (!row || main.empty()) continue;
    const size_t logic = logicOf(lines, main);
    if (!logic) continue;
    // The item: one whose type an SQL-item parameter takes, by the seed.
    std::vector<const Column*> fit;
    for (const Column& c : row->columns)
      if (c.type == "CHA" || c.type == "BIN" || c.type == "PACK") fit.push_back(&c);
    if (fit.empty()) continue;
    const Column& c = *fit[(seed + static_cast<uint64_t>(n)) % fit.size()];
    const std::string tag = std::to_string(++n);
    const std::string x = "SQFX" + tag, y = "SQFY" + tag, z = "SQFZ" + tag;
    lines.insert(lines.begin() + static_cast<long>(logic), x + "(" + row->name + "." + c.name + ");");
    const std::string dbcs = std::to_string(2 * d.range(1, 6));
    added += ":FUNC NAME=" + x + " OPTION=EXECUTE\n";
    added += itemEntry(":PARM", x + "-ROW", "PARMTYPE=SQLITEM", c.type, c.bytes, c.decimals);
    added += itemEntry(":STORAGE", x + "-DBCS", "STORTYPE=ITEM", "DBCS", dbcs, "0");
    added += ":BEFORE.\n";
    added += y + "(" + x + "-ROW, " + x + "-DBCS);\n";
    added += z + "(" + x + "-DBCS, " + x + "-DBCS, " + x + "-ROW);\n";
    std::string inquiry;
    if (!joined) {
      inquiry = "SQFJ-INQ";
      added += inquiry + "();\n";
    }
    added += "IF " + x + "-ROW IS NULL;\n  SET " + x + "-ROW NULL;\nEND;\n";
    added += ":EBEFORE.\n:EFUNC.\n";
    added += ":FUNC NAME=" + y + " OPTION=EXECUTE\n";
    added += itemEntry(":PARM", y + "-ROW", "PARMTYPE=SQLITEM", c.type, c.bytes, c.decimals);
    added += itemEntry(":PARM", y + "-DBCS", "PARMTYPE=ITEM", "DBCS", dbcs, "0");
    added += ":BEFORE.\n";
    added += "IF " + y + "-ROW NOT NULL;\n  SET " + y + "-ROW NULL;\nEND;\n";
    added += ":EBEFORE.\n:EFUNC.\n";
    // A generic parameter makes the function one of instances, one per
    // call shape; its SQL-item parameter stays one in each instance.
    added += ":FUNC NAME=" + z + " OPTION=EXECUTE\n";
    added += itemEntry(":PARM", z + "-ANY", "PARMTYPE=ITEM", "ANYDBCS", "", "");
    added += itemEntry(":PARM", z + "-DBCS", "PARMTYPE=ITEM", "DBCS", dbcs, "0");
    added += itemEntry(":PARM", z + "-ROW", "PARMTYPE=SQLITEM", c.type, c.bytes, c.decimals);
    added += ":BEFORE.\n";
    added += "MOVE " + z + "-ANY TO " + z + "-DBCS;\n";
    added += "IF " + z + "-ROW IS NULL;\n  SET " + z + "-ROW NULL;\nEND;\n";
    added += ":EBEFORE.\n:EFUNC.\n";
    if (!inquiry.empty()) {
      added += joinedRow(d, inquiry);
      joined = true;
    }
    for (size_t k = 0; k < structure.size(); ++k)
      if (structure[k] == app + " 1 Function " + main) {
        Lines more = {app + " 2 Function " + x, app + " 3 Function " + y, app + " 3 Function " + z};
        if (!inquiry.empty()) more.push_back(app + " 3 Function " + inquiry);
        structure.insert(structure.begin() + static_cast<long>(k + 1), more.begin(), more.end());
        break;
      }
  }
  a.parts = joinLines(lines) + added;
  a.structure = joinLines(structure);
}

}  // namespace testkit::randomapps

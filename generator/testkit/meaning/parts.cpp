/*
 * Turns the exchange text and the control data into the linked structures of Parts. readParts
 * splits the text into lines and walks them once; a tag is parsed into a name and keywords, and
 * pointers to the open application, record, table, map, field and function decide where the tags
 * after it are stored. When the text is done, a second pass resolves shared items and lays out the
 * record images, which needs the global items complete. The control data is read last, so a failed
 * layout returns before it.
 */
#include "parts.h"

#include <algorithm>

#include <cctype>
#include <sstream>

namespace testkit::meaning {

namespace {

// Cuts blanks, tabs and carriage returns at both ends; text made of nothing else gives an empty
// string, which callers use as the test for a blank line.
std::string trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// A tag of the exchange text: its name (":RECORD") and its keywords, the
// continuation lines joined. A value of several words (MAPSIZE=08 80) keeps
// them, one blank between; a quoted value keeps its text without the quotes.
struct Tag {
  std::string name;
  std::map<std::string, std::string> keywords;
  // One-based number of the line the tag itself starts on, even when continuation lines follow.
  size_t line = 0;
};

// Splits joined tag text at blanks outside quotes. A word with '=' opens a keyword, and a word
// without one is added to the keyword before it: "MAPSIZE=08 80" first stores "08", then makes it
// "08 80".
Tag parseTag(const std::string& text, size_t line) {
  Tag tag;
  tag.line = line;
  std::string body = trim(text);
  // Only one closing period is dropped, and only at the very end of the joined text, so periods
  // inside values stay.
  if (!body.empty() && body.back() == '.') body.pop_back();
  size_t at = 0;
  while (at < body.size() && body[at] != ' ') ++at;
  tag.name = body.substr(0, at);
  std::string last;
  while (at < body.size()) {
    while (at < body.size() && body[at] == ' ') ++at;
    if (at >= body.size()) break;
    std::string word;
    bool quoted = false;
    while (at < body.size() && (quoted || body[at] != ' ')) {
      if (body[at] == '\'') {
        // '' inside quotes is one quote.
        if (quoted && at + 1 < body.size() && body[at + 1] == '\'') {
          word += '\'';
          at += 2;
          continue;
        }
        // The quote toggles the state and is not copied, so blanks up to the closing quote belong
        // to the same word: NAME='A B' is one word and gives the value A B.
        quoted = !quoted;
        ++at;
        continue;
      }
      word += body[at++];
    }
    const size_t eq = word.find('=');
    // Only the first '=' splits, so later ones stay in the value. A word that begins with '=' has
    // no key and is handled as more text of the previous value.
    if (eq != std::string::npos && eq > 0) {
      last = word.substr(0, eq);
      tag.keywords[last] = word.substr(eq + 1);
    } else if (!last.empty()) {
      tag.keywords[last] += " " + word;
    } else {
      // A bare word before the first keyword becomes a key with an empty value, and last stays
      // empty, so the next bare word gets a key of its own.
      tag.keywords[word] = "";
    }
  }
  return tag;
}

// Reads the leading decimal digits of a keyword's value: "08 80" gives 8. A missing keyword, a
// blank value or one that starts with something other than a digit, a minus included, gives dflt,
// so a value written as negative never comes back negative.
int number(const std::map<std::string, std::string>& k, const std::string& key, int dflt = 0) {
  const auto it = k.find(key);
  if (it == k.end()) return dflt;
  const std::string v = trim(it->second);
  if (v.empty() || !std::isdigit(static_cast<unsigned char>(v[0]))) return dflt;
  return std::stoi(v);
}

std::string word(const std::map<std::string, std::string>& k, const std::string& key) {
  const auto it = k.find(key);
  return it == k.end() ? std::string() : trim(it->second);
}

// A missing or unknown type name is read as Cha and raises no error.
Type typeOf(const std::string& t) {
  static const std::map<std::string, Type> types = {
      {"CHA", Type::Cha},   {"NUM", Type::Num},   {"BIN", Type::Bin}, {"PACK", Type::Pack},
      {"NUMC", Type::Numc}, {"PACF", Type::Pacf}, {"HEX", Type::Hex}, {"DBCS", Type::Dbcs},
      {"MIX", Type::Mix},   {"UNICODE", Type::Unicode}};
  const auto it = types.find(t);
  return it == types.end() ? Type::Cha : it->second;
}

// Builds an item from the tag's own keywords alone. A shared item gets its real definition later,
// in the record pass of readParts, so its bytes and length may still be 0 here.
Item itemOf(const Tag& t) {
  Item i;
  i.name = word(t.keywords, "NAME");
  i.type = typeOf(word(t.keywords, "TYPE"));
  i.bytes = number(t.keywords, "BYTES");
  i.decimals = number(t.keywords, "DECIMALS");
  i.level = number(t.keywords, "LEVEL", 3);
  // SCOPE=GLOBAL and DEFINED=SHARED say what USAGE=SHARED says.
  i.shared = word(t.keywords, "USAGE") == "SHARED" || word(t.keywords, "SCOPE") == "GLOBAL" ||
             word(t.keywords, "DEFINED") == "SHARED";
  // At least one occurrence is kept, so OCCURS=0 counts as a single element. BYTES=5 with OCCURS=3
  // gives a length of 15.
  i.occurs = std::max(1, number(t.keywords, "OCCURS", 1));
  i.length = static_cast<size_t>(i.bytes) * static_cast<size_t>(i.occurs);
  i.keywords = t.keywords;
  return i;
}

// The lines of the exchange text with their numbers; a line of only blanks
// after a tag is a continuation of its keywords.
struct Reader {
  std::vector<std::string> lines;
  size_t at = 0;
};

}  // namespace

// Returns the first application of that name, or null. The pointer leads into the applications
// vector and is valid only while that vector is not changed.
const Application* Parts::application(const std::string& name) const {
  for (const Application& a : applications)
    if (a.name == name) return &a;
  return nullptr;
}

// Clears parts first, so nothing of an earlier reading survives. Tags without a branch are passed
// over; the one failure is a shared item without a global definition, and parts then holds what
// was read up to that point.
bool readParts(const std::string& exchange, const std::string& control, Parts& parts, std::string& error) {
  parts = Parts{};
  std::vector<std::string> lines;
  {
    std::istringstream in(exchange);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
  }
  // The tag starting at line i with its continuation lines; i moves past them.
  auto tagAt = [&](size_t& i) {
    std::string text = lines[i];
    const size_t first = i + 1;
    ++i;
    // A continuation must start with a blank and hold text that does not begin with ':'. An
    // indented tag therefore starts a tag of its own, and a blank line ends the keywords.
    while (i < lines.size() && !lines[i].empty() && lines[i][0] == ' ' && !trim(lines[i]).empty() &&
           trim(lines[i])[0] != ':') {
      text += " " + trim(lines[i]);
      ++i;
    }
    return parseTag(text, first);
  };
  // The text lines of a block up to its end tag.
  auto blockLines = [&](size_t& i, const std::string& end) {
    std::vector<std::string> out;
    while (i < lines.size()) {
      const std::string t = trim(lines[i]);
      // The end tag is matched as a prefix of the trimmed line and is consumed. Other lines are
      // kept untrimmed, even blank ones or ones starting with ':', and without an end tag the
      // block runs to the end of the text.
      if (t.rfind(end, 0) == 0) {
        ++i;
        return out;
      }
      out.push_back(lines[i]);
      ++i;
    }
    return out;
  };

  // What is open at the moment; a tag that needs an owner is ignored while its pointer is null.
  // Pointers to map elements stay valid as more are inserted, but appl and field point into
  // vectors that may move when they grow, so both are taken anew right after each insertion.
  Application* appl = nullptr;
  Record* record = nullptr;
  Table* table = nullptr;
  Map* map = nullptr;
  MapField* field = nullptr;
  Function* fn = nullptr;
  std::string mapGroup;  // the :MAPG whose areas are read
  for (size_t i = 0; i < lines.size();) {
    const std::string t = trim(lines[i]);
    if (t.empty() || t[0] != ':') {
      // A constant field's text, a table's row outside a tag, stray text.
      if (field && !t.empty() && t[0] == '.') field->text += (field->text.empty() ? "" : " ") + t.substr(1);
      ++i;
      continue;
    }
    // Rows are handled before the general tag parsing because their values are positional, not
    // keywords. The row :row.'IT''S' 12 gives the two values IT'S and 12, and an empty pair of
    // quotes gives an empty value that keeps its position.
    if (t.rfind(":row.", 0) == 0 || t.rfind(":ROW.", 0) == 0) {
      if (table) {
        std::vector<std::string> row;
        const std::string rest = t.substr(5);
        size_t p = 0;
        while (p < rest.size()) {
          while (p < rest.size() && rest[p] == ' ') ++p;
          if (p >= rest.size()) break;
          std::string v;
          if (rest[p] == '\'') {
            ++p;
            while (p < rest.size()) {
              if (rest[p] == '\'' && p + 1 < rest.size() && rest[p + 1] == '\'') {
                v += '\'';
                p += 2;
              } else if (rest[p] == '\'') {
                ++p;
                break;
              } else {
                v += rest[p++];
              }
            }
          } else {
            while (p < rest.size() && rest[p] != ' ') v += rest[p++];
          }
          row.push_back(v);
        }
        table->rows.push_back(row);
      }
      ++i;
      continue;
    }
    const size_t tagLine = i + 1;
    const Tag tag = tagAt(i);
    const std::string& n = tag.name;
    // An application written as a program, a process in the older form and
    // a main process as :MAINPRC mean what their current forms do.
    if (n == ":APPL" || n == ":PROGRAM") {
      parts.applications.emplace_back();
      appl = &parts.applications.back();
      appl->name = word(tag.keywords, "NAME");
      appl->type = word(tag.keywords, "TYPE");
      appl->workingStorage = word(tag.keywords, "WORKSTOR");
      appl->mapGroup = word(tag.keywords, "MAPGROUP");
      appl->keywords = tag.keywords;
    } else if (n == ":EAPPL" || n == ":EPROGRAM") {
      appl = nullptr;
    } else if ((n == ":MAINFUN" || n == ":MAINPRC") && appl) {
      appl->mainFunctions.push_back(word(tag.keywords, "NAME"));
      // The entry's statements run up to the next tag, its end tag.
      std::vector<std::string> text;
      // tagAt has already moved i past the tag, so i + 1 is the one-based number of the first line
      // after it.
      const size_t first = i + 1;
      // The statements of later entries are read past too, but only those of the first named entry
      // are kept.
      for (; i < lines.size() && (trim(lines[i]).empty() || trim(lines[i])[0] != ':'); ++i) text.push_back(lines[i]);
      if (appl->mainFunction.empty()) {
        appl->mainFunction = appl->mainFunctions.back();
        appl->mainText = text;
        appl->mainTextLine = first;
      }
    } else if (n == ":TABREC" && appl) {
      // A use of TYPE=RECORD names a record the program holds, no table.
      if (word(tag.keywords, "TYPE") != "RECORD") appl->tables.push_back(word(tag.keywords, "NAME"));
    } else if (n == ":CALLPARM" && appl) {
      Parameter p;
      p.name = word(tag.keywords, "NAME");
      p.kind = word(tag.keywords, "TYPE");
      p.keywords = tag.keywords;
      appl->callParameters.push_back(p);
    } else if (n == ":ITEM") {
      Item it = itemOf(tag);
      parts.items[it.name] = it;
    } else if (n == ":RECORD") {
      Record r;
      r.name = word(tag.keywords, "NAME");
      r.org = word(tag.keywords, "ORG");
      r.fileName = word(tag.keywords, "FILENAME");
      r.key = word(tag.keywords, "KEY");
      r.keywords = tag.keywords;
      // The assignment replaces an earlier record of the same name, and the pointer leads to the
      // stored copy, so the items that follow reach parts and not the local r.
      record = &(parts.records[r.name] = r);
    } else if (n == ":RECDITEM" && record) {
      record->items.push_back(itemOf(tag));
    } else if (n == ":ERECORD") {
      record = nullptr;
    } else if (n == ":TBLE") {
      Table tb;
      tb.name = word(tag.keywords, "NAME");
      tb.type = word(tag.keywords, "TABTYPE");
      tb.fold = word(tag.keywords, "FOLD") == "Y";
      table = &(parts.tables[tb.name] = tb);
    } else if (n == ":CONTITEM" && table) {
      table->items.push_back(itemOf(tag));
    } else if (n == ":ETBLE") {
      table = nullptr;
    } else if (n == ":MAPG") {
      mapGroup = word(tag.keywords, "GRPNAME");
      // Creates the group's entry even if no area follows, so a group without areas is still found
      // in the map.
      parts.areas[mapGroup];
    } else if (n == ":AREA" && !mapGroup.empty()) {
      parts.areas[mapGroup].push_back(tag.keywords);
    } else if (n == ":EMAPG") {
      mapGroup.clear();
    } else if (n == ":MAP") {
      Map m;
      m.group = word(tag.keywords, "GRPNAME");
      m.name = word(tag.keywords, "MAPNAME");
      std::istringstream size(word(tag.keywords, "MAPSIZE"));
      // Takes the value's two words as decimal numbers: "08 80" gives 8 rows and 80 columns. A
      // missing size leaves both at 0.
      size >> m.rows >> m.columns;
      m.devices = word(tag.keywords, "DEVICES");
      m.keywords = tag.keywords;
      map = &(parts.maps[m.name] = m);
    } else if ((n == ":VFIELD" || n == ":CFIELD") && map) {
      MapField f;
      f.row = number(tag.keywords, "ROW");
      f.column = number(tag.keywords, "COLUMN");
      f.type = typeOf(word(tag.keywords, "TYPE"));
      f.bytes = number(tag.keywords, "BYTES");
      f.decimals = number(tag.keywords, "DECIMALS");
      if (n == ":VFIELD") f.name = word(tag.keywords, "NAME");
      f.keywords = tag.keywords;
      map->fields.push_back(f);
      field = &map->fields.back();
    } else if (n == ":MAPEDITS" && field) {
      for (const auto& k : tag.keywords) field->edits[k.first] = trim(k.second);
    } else if (n == ":EVFIELD" || n == ":ECFIELD") {
      field = nullptr;
    } else if (n == ":EMAP") {
      map = nullptr;
      field = nullptr;
    } else if (n == ":FUNC" || n == ":PROCESS" || n == ":GROUP") {
      Function f;
      f.name = word(tag.keywords, "NAME");
      f.group = n == ":GROUP";
      f.option = word(tag.keywords, "OPTION");
      f.object = word(tag.keywords, "OBJECT");
      f.errorRoutine = word(tag.keywords, "ERRRTN");
      f.keywords = tag.keywords;
      fn = &(parts.functions[f.name] = f);
    } else if ((n == ":PARM" || n == ":STORAGE") && fn) {
      Parameter p;
      p.name = word(tag.keywords, "NAME");
      p.kind = word(tag.keywords, n == ":PARM" ? "PARMTYPE" : "STORTYPE");
      p.item = itemOf(tag);
      p.keywords = tag.keywords;
      (n == ":PARM" ? fn->parameters : fn->storage).push_back(p);
    } else if (n == ":RETURN" && fn) {
      fn->returns = true;
      fn->returned = itemOf(tag);
    } else if ((n == ":BEFORE" || n == ":STMTS") && fn) {
      // Must be taken before blockLines moves i: it is the one-based number of the block's first
      // line.
      fn->beforeLine = i + 1;
      fn->before = blockLines(i, n == ":BEFORE" ? ":EBEFORE" : ":ESTMTS");
    } else if (n == ":AFTER" && fn) {
      fn->afterLine = i + 1;
      fn->after = blockLines(i, ":EAFTER");
    } else if (n == ":SQL") {
      // The block is consumed even when no function is open; otherwise an SQL line that begins
      // with ':' would be read as a tag.
      const std::vector<std::string> text = blockLines(i, ":ESQL");
      if (fn) {
        SqlClauseText c;
        c.clause = word(tag.keywords, "CLAUSE");
        for (const std::string& l : text) c.text += (c.text.empty() ? "" : " ") + trim(l);
        fn->sql.push_back(c);
      }
    } else if (n == ":SQLTABLE" && record) {
      SqlTableUse t;
      t.name = word(tag.keywords, "TABLEID");
      if (t.name.empty()) t.name = word(tag.keywords, "TBLENAME");
      t.label = word(tag.keywords, "LABEL");
      record->sqlTables.push_back(t);
    } else if (n == ":JOINCON" && record) {
      for (const std::string& l : blockLines(i, ":EJOINCON"))
        record->joinCondition += (record->joinCondition.empty() ? "" : " ") + trim(l);
    } else if (n == ":EFUNC" || n == ":EPROCESS" || n == ":EGROUP") {
      fn = nullptr;
    }
    (void)tagLine;
  }
  // Each record's image: its items one after another (level-77 items stand
  // alone), a shared item with the global item's definition.
  for (auto& [name, r] : parts.records) {
    // Runs after the whole text is read, so a global item may be defined after the record that
    // shares it.
    size_t offset = 0;
    for (Item& it : r.items) {
      if (it.shared) {
        const auto g = parts.items.find(it.name);
        if (g == parts.items.end()) {
          error = "record " + name + ": shared item " + it.name + " has no :ITEM";
          return false;
        }
        // The assignment below overwrites the whole item, keywords included, so the record's own
        // level and occurrence count are saved first.
        const int level = it.level, occurs = it.occurs;
        it = g->second;
        it.level = level;
        it.shared = true;
        // The record's item says how often it occurs.
        if (occurs > 1) it.occurs = occurs;
        it.length = static_cast<size_t>(it.bytes) * static_cast<size_t>(it.occurs);
      }
      // A level-77 item takes no room in the image: items of 4, 10 (level 77) and 6 bytes put the
      // last one at offset 4 and give a record length of 10.
      if (it.level == 77) continue;
      it.offset = offset;
      offset += it.length;
    }
    r.length = offset;
  }

  // The control data: "key = value" lines; the file descriptions' list.
  std::istringstream in(control);
  std::string list, entryName;
  FileDescription* file = nullptr;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const std::string t = trim(l);
    if (t.empty() || t[0] == '#') continue;
    const bool indented = l[0] == ' ';
    // An unindented line without '=' opens a list, named by the whole line; dropping file keeps
    // the new list's settings out of the previous list's last file.
    if (!indented && t.find('=') == std::string::npos) {
      list = t;
      file = nullptr;
      continue;
    }
    std::string body = t;
    // A dash starts a new entry, and the value on that line, not its key, names the entry.
    const bool entry = body.rfind("- ", 0) == 0;
    if (entry) body = trim(body.substr(2));
    const size_t eq = body.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(body.substr(0, eq)), value = trim(body.substr(eq + 1));
    if (!indented) {
      list.clear();
      parts.control[key] = value;
      continue;
    }
    if (list == "fileDescriptions") {
      if (entry) {
        FileDescription d;
        // A file named again starts from an empty description, which replaces the earlier one.
        file = &(parts.files[value] = d);
        file->fileName = value;
        continue;
      }
      if (!file) continue;
      // Text that is not a number gives kind 0; the written value is kept among the keywords as
      // well.
      if (key == "kind") file->kind = std::atoi(value.c_str());
      file->keywords[key] = value;
    } else {
      // Another list: "list.ENTRY.key", the entry named by its first key.
      if (entry) {
        entryName = value;
        continue;
      }
      // In a list called printers, the entry "- name = P1" followed by "lines = 60" is stored as
      // printers.P1.lines with the value 60.
      parts.control[list + "." + entryName + "." + key] = value;
    }
  }
  return true;
}

}  // namespace testkit::meaning

/*
 * Plants one deliberate mistake in a drawn application and records the message that must come of
 * it. table() pairs each mistake with a function that edits a Work: the exchange text as lines,
 * the control data and the generation lists, and a seeded draw. apply() splits the text, runs one
 * such function, joins the lines again and writes the expectation; makeMessageMistake() does so on
 * a copy, so a mistake that finds no place changes nothing. drawMessageMistake() goes from seed to
 * seed until one fits. The rest reads and writes expectations and gives the reason why a message
 * has no mistake here.
 */
#include "mistakes.h"

#include "draw_common.h"
#include "draw_hierarchical.h"
#include "draw_parts.h"
#include "randomrun.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "import_messages.h"

namespace testkit::randomapps {

namespace {

using Draw = SplitMix;


// The start tag of a part that holds logic: a function, a process of the
// older form or a statement group.
bool startsLogicPart(const std::string& line) {
  // The blank belongs to each test: it keeps a longer tag with the same beginning out, and an end
  // tag such as :EFUNC. does not match either.
  return startsWith(line, ":FUNC ") || startsWith(line, ":PROCESS ") || startsWith(line, ":GROUP ");
}

// The exchange text as lines, with what a mistake needs to find its place:
// the tags of each kind with their keywords (continuation lines included),
// and the logic lines of each process and group.
struct Parts {
  // Positions in this vector are plain indexes, and an insert or erase moves everything behind it.
  // Code that holds several positions edits the highest first, or looks them up again after a
  // change.
  std::vector<std::string> lines;

  // The value of `key` in the tag that starts at line `at` (its continuation
  // lines are those that start with a blank), "" when it has none.
  std::string value(size_t at, const std::string& key) const {
    // Walks the tag and the lines behind it that begin with a blank, and answers with the first
    // hit. A position past the end, npos included, fails the loop test at once and gives the empty
    // string.
    for (size_t i = at; i < lines.size() && (i == at || startsWith(lines[i], " ")); ++i) {
      const std::string& l = lines[i];
      for (size_t p = l.find(key + "="); p != std::string::npos; p = l.find(key + "=", p + 1)) {
        // The key must open the line or follow a blank. In MAPNAME=M1 NAME=F1 a search for NAME
        // passes over the hit inside MAPNAME and answers F1.
        if (p > 0 && l[p - 1] != ' ') continue;
        const size_t from = p + key.size() + 1;
        // The value ends at the next blank, so of a list such as DEVICES=PRINTER DSP-M2 only
        // PRINTER is returned. Quotes are kept as part of the value: TABLEID='TA' gives 'TA' with
        // both quotes.
        size_t to = l.find(' ', from);
        if (to == std::string::npos) to = l.size();
        std::string v = l.substr(from, to - from);
        // Drops the period that closes a tag: :MAINFUN NAME=MAIN. gives MAIN. Only one is taken,
        // and an empty value is left alone.
        if (!v.empty() && v.back() == '.') v.pop_back();
        return v;
      }
    }
    return "";
  }
  // The lines that start tag `tag` (":RECDITEM"), each within a block whose
  // opening tag passes `inside` (given the line of that opening tag).
  std::vector<size_t> tags(const std::string& tag) const {
    // A tag counts when a blank or a period follows it or when it fills the line, so a search for
    // :MAP does not pick up :MAPG. The positions come out in ascending order, which callers rely
    // on when they take the last one or compare neighbours.
    std::vector<size_t> v;
    for (size_t i = 0; i < lines.size(); ++i)
      if (startsWith(lines[i], tag + " ") || startsWith(lines[i], tag + ".") || lines[i] == tag) v.push_back(i);
    return v;
  }
  // The line of the :RECORD tag above line `at`.
  size_t recordOf(size_t at) const {
    while (at > 0 && !startsWith(lines[at], ":RECORD ")) --at;
    // With no record tag above, the walk ends at the first line and returns 0. Callers then read
    // the NAME of that line, which is empty for the header of the file, and pass the item over.
    return at;
  }
  // The record tag of record `name`, npos when none.
  size_t record(const std::string& name) const {
    // Searches all record tags on each call and takes the first of that name. The npos for an
    // unknown name can be handed on to value(), which answers it with an empty string, but not to
    // an index.
    for (size_t i : tags(":RECORD"))
      if (value(i, "NAME") == name) return i;
    return std::string::npos;
  }
  // The lines of the logic blocks (:BEFORE, :AFTER, :STMTS) of the batch
  // applications' functions: a statement line each.
  std::vector<size_t> batchLogic() const {
    // A small state machine: func holds the name of the part last opened and in tells whether a
    // logic block is open. The tags that open and close a block are not returned, only what stands
    // between them.
    std::vector<size_t> v;
    std::string func;
    bool in = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      if (startsLogicPart(l)) func = value(i, "NAME");
      if (l == ":BEFORE." || l == ":AFTER." || l == ":STMTS.") {
        in = true;
        // Skips the opening tag itself, which would otherwise be returned as a statement because
        // the flag has just been set.
        continue;
      }
      if (l == ":EBEFORE." || l == ":EAFTER." || l == ":ESTMTS.") in = false;
      // Names that begin with O belong to the online application and are left out, as in the other
      // batch helpers here. The test for an empty name comes first and also drops logic ahead of
      // any named part.
      if (in && !func.empty() && func[0] != 'O') v.push_back(i);
    }
    return v;
  }
  // The function or group whose logic holds line `at`.
  std::string functionOf(size_t at) const {
    while (at > 0 && !startsLogicPart(lines[at])) --at;
    // The walk upward stops at the nearest start tag, which may be the given line itself. It
    // therefore still answers correctly for a line that has just been inserted into the logic.
    // With no start tag above, the first line is read and gives an empty name unless it holds one.
    return value(at, "NAME");
  }
  // Replaces the first `key=old` of the tag at `at` (or a continuation) by
  // `key=now`; "" for `now` removes the keyword. False when there is none.
  bool setValue(size_t at, const std::string& key, const std::string& now) {
    // Follows the same search as value(), so the keyword changed is the one value() reads. Only
    // that first hit is touched, and the function returns straight after it, since the line may
    // have been shortened under the loop.
    for (size_t i = at; i < lines.size() && (i == at || startsWith(lines[i], " ")); ++i) {
      std::string& l = lines[i];
      for (size_t p = l.find(key + "="); p != std::string::npos; p = l.find(key + "=", p + 1)) {
        if (p > 0 && l[p - 1] != ' ') continue;
        const size_t from = p + key.size() + 1;
        size_t to = l.find(' ', from);
        if (to == std::string::npos) to = l.size();
        // Notes whether the value carries the period that closes the tag. That period is not part
        // of the value and has to survive both a replacement and a removal.
        const bool dot = to > from && l[to - 1] == '.';
        if (now.empty()) {
          // Removing a keyword takes the blank behind it as well, so that NAME=X TYPE=CHA becomes
          // TYPE=CHA with no gap at the front.
          const size_t cut = to < l.size() ? to + 1 : to;
          l.erase(p, cut - p);
          while (!l.empty() && l.back() == ' ') l.pop_back();
          // When the keyword removed was the last of its tag its period went with it and is put
          // back: :RECORD NAME=R KEY=K. becomes :RECORD NAME=R. once the trailing blank is
          // trimmed.
          if (dot && (l.empty() || l.back() != '.')) l += '.';
          if (startsWith(l, "           ") && l.find_first_not_of(' ') == std::string::npos) lines.erase(lines.begin() + static_cast<long>(i));
        } else {
          // Writes over the value up to but not including a closing period, so NAME=MAIN. set to
          // SUB reads NAME=SUB. afterwards.
          l.replace(from, (dot ? to - 1 : to) - from, now);
        }
        return true;
      }
    }
    return false;
  }
  // The end of the tag at `at`: the line after its last continuation.
  size_t afterTag(size_t at) const {
    // Continuation lines are recognised by their leading blank alone. A line inserted at the
    // returned position becomes a further continuation when it starts with a blank, and the first
    // line of the body when it does not; both uses occur below.
    size_t i = at + 1;
    while (i < lines.size() && startsWith(lines[i], " ")) ++i;
    return i;
  }
  // The text may hold several lines joined by line breaks. It is then one element of the vector
  // until apply() joins everything, so a later search within the same mistake sees only its
  // beginning.
  void insert(size_t at, const std::string& line) { lines.insert(lines.begin() + static_cast<long>(at), line); }
  // The first line from `from` on, within the part that holds `from`, that
  // starts with `start`; npos when none does.
  size_t find(size_t from, const std::string& start) const {
    // The start is compared before the end of the part is tested, so an end tag can itself be what
    // is looked for, as :EPSB is further down. Only the three end tags named here stop the search;
    // :ERECORD, for one, does not.
    for (size_t i = from; i < lines.size(); ++i) {
      if (startsWith(lines[i], start)) return i;
      if (i > from && (startsWith(lines[i], ":EFUNC") || startsWith(lines[i], ":EPSB") ||
                       startsWith(lines[i], ":EPROCESS")))
        break;
    }
    return std::string::npos;
  }
};

// What a mistake works on: the application, its parts as lines and the draws.
struct Work {
  // A reference, so changes to the control data and the lists act on the application directly,
  // while the parts are worked on as a separate copy of the lines and written back by apply().
  Application& app;
  Parts parts;
  // The only source of chance in a mistake. The same seed and table index give the same picks in
  // the same order, so an additional draw in a function changes what follows it.
  Draw draw;
  std::string name;  // the name the message must hold
  std::string text;  // what was done
  // Tell in which runs the message is to be expected; apply() copies both to the application. They
  // start as both, for a mistake that the import of any target meets.
  bool onBatch = true, onOnline = true;
  // Returns true so that a mistake can end with it: the same expression limits the runs and
  // reports success.
  bool batchOnly() {
    onBatch = true;
    onOnline = false;
    return true;
  }
};

// The items of the batch applications' records of organisation `org` ("" any
// record), each with its tag line, by TYPE when `type` is given.
std::vector<size_t> batchItems(const Parts& p, const std::string& org, const std::string& type = "") {
  // An item qualifies through its record: the record's name must not be empty or begin with O, and
  // its ORG must match when one is asked for. Fillers named * are included, so a caller that needs
  // a real name tests for that itself.
  std::vector<size_t> v;
  for (size_t i : p.tags(":RECDITEM")) {
    const size_t r = p.recordOf(i);
    const std::string rec = p.value(r, "NAME");
    if (rec.empty() || rec[0] == 'O') continue;
    if (!org.empty() && p.value(r, "ORG") != org) continue;
    if (!type.empty() && p.value(i, "TYPE") != type) continue;
    // Level-77 items stand outside the record's layout and are left out; mistakes about them look
    // them up on their own.
    if (p.value(i, "LEVEL") == "77") continue;
    v.push_back(i);
  }
  return v;
}

// The batch processes of option `option` whose object is a record of
// organisation `org`.
std::vector<size_t> batchProcesses(const Parts& p, const std::string& option, const std::string& org) {
  // Reads OPTION from the process itself and the organisation from the record its OBJECT names.
  // With an empty organisation the object is not looked at, so EXECUTE processes, which have none,
  // can be asked for too.
  std::vector<size_t> v;
  for (size_t i : p.tags(":FUNC")) {
    const std::string name = p.value(i, "NAME");
    if (name.empty() || name[0] == 'O' || p.value(i, "OPTION") != option) continue;
    if (!org.empty()) {
      const size_t r = p.record(p.value(i, "OBJECT"));
      // An OBJECT that is no record of the parts, a map for instance, gives npos and drops the
      // process. The order of the two tests matters, since value() is only asked about a record
      // that was found.
      if (r == std::string::npos || p.value(r, "ORG") != org) continue;
    }
    v.push_back(i);
  }
  return v;
}

// The control data's description of the file of a batch process's record
// (option `option`, organisation `org`) given the file kind `kind`.
// With `keyType`, only a record whose KEY item is of that type.
bool describeFileAs(Work& w, const std::string& option, const std::string& org, const std::string& kind,
                    const std::string& keyType = "") {
  // A file is listed once for each process that reaches it, so one used by several processes is
  // drawn more often.
  std::vector<std::string> files;
  for (size_t i : batchProcesses(w.parts, option, org)) {
    const size_t r = w.parts.record(w.parts.value(i, "OBJECT"));
    const std::string f = r == std::string::npos ? "" : w.parts.value(r, "FILENAME");
    // A record without a file, and the print file, are no candidates for another file kind.
    if (f.empty() || f == "QYWPRINT") continue;
    // Starts true when no key type is asked for. Otherwise it turns true only when the item the
    // record's KEY names is of that type; the item is matched by name and by its record, since
    // another record may hold an item of the same name.
    bool keyFits = keyType.empty();
    for (size_t item : w.parts.tags(":RECDITEM"))
      if (w.parts.recordOf(item) == r && w.parts.value(item, "NAME") == w.parts.value(r, "KEY"))
        keyFits = keyFits || w.parts.value(item, "TYPE") == keyType;
    if (keyFits) files.push_back(f);
  }
  if (files.empty()) return false;
  const std::string f = w.draw.pick(files);
  // The two lines of a file entry as the control data writes them, up to the kind. The match is on
  // the exact text, indentation included, and a file with no such entry makes the mistake fail.
  const std::string entry = "  - fileName = " + f + "\n    kind = ";
  const size_t at = w.app.control.find(entry);
  if (at == std::string::npos) return false;
  const size_t from = at + entry.size(), to = w.app.control.find('\n', from);
  // Replaces what stands between the equals sign and the end of the line, and leaves the rest of
  // the entry as it was.
  w.app.control.replace(from, to - from, kind);
  w.name = f;
  w.text = "file " + f + " of kind " + kind;
  return w.batchOnly();
}

// A statement added at the start of the logic of a batch process; false when
// no batch process has logic.
bool addStatement(Work& w, const std::string& statement) {
  // Collects every BEFORE block of a batch process. Drawing from the list, rather than taking the
  // first, spreads a mistake over the processes as the seed changes.
  std::vector<size_t> at;
  for (size_t i = 0; i + 1 < w.parts.lines.size(); ++i)
    if (w.parts.lines[i] == ":BEFORE." && w.parts.functionOf(i)[0] != 'O' && !w.parts.functionOf(i).empty())
      at.push_back(i);
  if (at.empty()) return false;
  const size_t i = w.draw.pick(at);
  // The statement goes directly under the block's tag and is the first one executed or parsed, so
  // nothing the process does before can hide it.
  w.parts.insert(i + 1, statement);
  // The text is appended in the form " in NAME: statement". Callers cut the name back out by
  // skipping four characters and stopping at the first colon, so w.text must be empty when this is
  // called and the layout must not change without them.
  w.text += " in " + w.parts.functionOf(i) + ": " + statement;
  return true;
}

// A new working-storage item of the first batch application's working
// storage; its name.
std::string addWorkItem(Work& w, const std::string& name, const std::string& rest) {
  // Only the record AWS is accepted, whatever the other conditions let through, because the
  // statements that use the new item qualify it with that name.
  for (size_t r : w.parts.tags(":RECORD")) {
    const std::string rec = w.parts.value(r, "NAME");
    if (w.parts.value(r, "ORG") != "WORKSTOR" || rec.empty() || rec[0] != 'A' || rec != "AWS") continue;
    const size_t at = w.parts.afterTag(r);
    // The new item becomes the first of the record, written as a tag and one continuation line. It
    // moves every line below, so positions collected before the call are no longer right.
    w.parts.insert(at, ":RECDITEM NAME=" + name + " LEVEL=03 USAGE=NONSHARED");
    w.parts.insert(at + 1, "           " + rest);
    return name;
  }
  // The empty string tells the caller that there is no such record and nothing was inserted.
  return "";
}

using Make = std::function<bool(Work&)>;

// One row of the table. The make function returns false when the application offers no place for
// the mistake; it may have changed the Work by then, which does no harm because the caller throws
// the copy away. The flag decides whether apply() leaves the drawn database application among the
// lines the function sees.
struct Entry {
  MessageMistake mistake;
  Make make;
  bool hierarchical = false;  // made in the drawn database application
};

// The parts of the drawn database application, taken out of `lines`.
std::vector<std::string> takeOutHierarchical(std::vector<std::string>& lines) {
  // The two arrays run in parallel: a part opened by kStarts[k] is closed by the line that starts
  // with kEnds[k]. A kind added to one needs its partner at the same index.
  static const char* const kStarts[] = {":APPL ", ":PROGRAM ", ":PSB ", ":RECORD ", ":FUNC ", ":PROCESS "};
  static const char* const kEnds[] = {":EAPPL", ":EPROGRAM", ":EPSB", ":ERECORD", ":EFUNC", ":EPROCESS"};
  std::vector<std::string> kept, held;
  for (size_t i = 0; i < lines.size(); ++i) {
    int kind = -1;
    for (int k = 0; k < 6; ++k)
      if (startsWith(lines[i], kStarts[k])) kind = k;
    // Joins the continuation lines to the tag, since NAME may stand on one of them.
    std::string head = lines[i];
    for (size_t j = i + 1; j < lines.size() && startsWith(lines[j], " "); ++j) head += lines[j];
    const size_t at = head.find("NAME=");
    // With no blank behind the name the subtraction leaves a very large length, and substr then
    // takes the rest of the text.
    const std::string name = at == std::string::npos ? "" : head.substr(at + 5, head.find(' ', at) - at - 5);
    // Lines that start no listed part, and parts whose name is not of the database application,
    // stay. For such a part the body lines follow one by one through this same branch.
    if (kind < 0 || !hierarchicalPartName(name)) {
      kept.push_back(lines[i]);
      continue;
    }
    size_t j = i;
    while (j < lines.size() && !startsWith(lines[j], kEnds[kind])) held.push_back(lines[j++]);
    // The end tag belongs to the part and is taken as well; the test covers a part that runs to
    // the end of the text.
    if (j < lines.size()) held.push_back(lines[j]);
    // Continues behind the part, as the loop adds one to the end tag's position.
    i = j;
  }
  lines = std::move(kept);
  return held;
}

// A statement added to the logic of a batch process, whose message names
// the process (its "not stored" line, when the message holds no name).
Make inLogic(std::string statement) {
  // The statement is captured by value, because the function returned lives in the table long
  // after the argument is gone.
  return [statement](Work& w) {
    if (!addStatement(w, statement)) return false;
    // Takes the process name out of the text that addStatement wrote: " in A-MAIN: END;" gives
    // A-MAIN, four characters in and up to the colon.
    w.name = w.text.substr(4, w.text.find(':') - 4);
    return true;
  };
}

// A statement left incomplete at the end of the logic of a batch process.
bool endLogicWith(Work& w, const std::string& statement) {
  // Unlike addStatement, this needs the very end of the logic, so that no later text can complete
  // the statement.
  std::vector<size_t> at;
  // The logic of a process is read as one text, its AFTER block behind its
  // BEFORE block: only a BEFORE block with no AFTER block behind it ends it.
  for (size_t i = 1; i < w.parts.lines.size(); ++i)
    if (w.parts.lines[i] == ":EBEFORE." && !w.parts.functionOf(i).empty() && w.parts.functionOf(i)[0] != 'O' &&
        (i + 1 >= w.parts.lines.size() || w.parts.lines[i + 1] != ":AFTER."))
      at.push_back(i);
  if (at.empty()) return false;
  const size_t i = w.draw.pick(at);
  // The position is that of the :EBEFORE. tag, so the statement lands just ahead of it, as the
  // last line of the block.
  w.parts.insert(i, statement);
  // The inserted line now stands at this position, still inside the same process, so the lookup is
  // unaffected by the insert.
  w.name = w.parts.functionOf(i);
  w.text = "in " + w.name + ", last: " + statement;
  return true;
}

// `count` lines of `line`, to make a statement longer than a record.
std::string repeatedLines(const std::string& line, int count, const std::string& between = "\n") {
  std::string s;
  // The separator goes between the copies and not behind the last one: three times A with a comma
  // gives A,A,A.
  for (int i = 0; i < count; ++i) s += (i ? between : "") + line;
  return s;
}

// The batch records of organisation `org` (any with "").
std::vector<size_t> batchRecords(const Parts& p, const std::string& org) {
  // An empty organisation takes any record; names that are empty or begin with O are passed over.
  std::vector<size_t> v;
  for (size_t r : p.tags(":RECORD")) {
    const std::string n = p.value(r, "NAME");
    if (!n.empty() && n[0] != 'O' && (org.empty() || p.value(r, "ORG") == org)) v.push_back(r);
  }
  return v;
}

// A keyword added to the head of a batch record of organisation `org`; the
// record is what the message refuses. `value` makes the keyword's value from
// the record's line.
Make recordWith(std::string org, std::string keyword, std::function<std::string(const Parts&, size_t)> value) {
  // All three arguments are copied into the function. The value is worked out only when the
  // mistake is made, because it depends on the record drawn.
  return [org, keyword, value](Work& w) {
    const std::vector<size_t> at = batchRecords(w.parts, org);
    if (at.empty()) return false;
    const size_t r = w.draw.pick(at);
    const std::string v = value(w.parts, r);
    // An empty value is how the callback says that this record does not suit, for instance one
    // without top-level items.
    if (v.empty()) return false;
    // Adds the keyword as a continuation of the record's tag, ahead of its first item or table.
    w.parts.insert(w.parts.afterTag(r), "           " + keyword + "=" + v);
    w.name = w.parts.value(r, "NAME");
    w.text = w.parts.lines[r] + " " + keyword + "=" + v;
    return true;
  };
}

// The top-level items of the record at line `r`, in order.
std::vector<size_t> topItems(const Parts& p, size_t r) {
  // Goes from the tag to :ERECORD and keeps the items of level 03 alone; items inside a group and
  // level-77 items are not counted, so back() is the last item of the layout's top level.
  std::vector<size_t> v;
  for (size_t i = r + 1; i < p.lines.size() && !startsWith(p.lines[i], ":ERECORD"); ++i)
    if (startsWith(p.lines[i], ":RECDITEM ") && p.value(i, "LEVEL") == "03") v.push_back(i);
  return v;
}

// An item of the SQL row of a batch application, changed by `change`; the
// row is what the message refuses.
Make sqlColumn(std::string what, std::function<void(Parts&, size_t)> change) {
  // The key column is kept out of the choice, since a change to it would bring in questions of the
  // row's key besides the one wanted.
  return [what, change](Work& w) {
    std::vector<size_t> at;
    for (size_t i : batchItems(w.parts, "SQLROW"))
      if (w.parts.value(i, "KEY") != "Y") at.push_back(i);
    if (at.empty()) return false;
    const size_t i = w.draw.pick(at);
    // The callback edits through the item's tag position. The names are read after it, which works
    // because the callbacks used here keep the tag at that position and its NAME as it was.
    change(w.parts, i);
    w.name = w.parts.value(w.parts.recordOf(i), "NAME");
    w.text = w.parts.value(i, "NAME") + " of " + w.name + ": " + what;
    return true;
  };
}

// A variable field of type `type` of a batch map, with no edits of its own
// yet, given the edits `edits` makes from the field's line; the map group is
// what the message refuses.
Make mapFieldWith(std::string type, std::function<std::string(const Parts&, size_t)> edits) {
  // The edits are produced from the drawn field, so a callback can relate them to the field's own
  // length.
  return [type, edits](Work& w) {
    std::vector<size_t> at;
    size_t m = 0;
    for (size_t i = 0; i + 1 < w.parts.lines.size(); ++i) {
      // Remembers the map last opened; the field's own group is read from there instead of
      // searching upward for each field.
      if (startsWith(w.parts.lines[i], ":MAP ")) m = i;
      // A field whose tag is directly followed by :EVFIELD. has no edits yet. That matters because
      // a second :MAPEDITS in one field would be a mistake of its own.
      if (startsWith(w.parts.lines[i], ":VFIELD ") && w.parts.value(i, "TYPE") == type &&
          w.parts.value(m, "GRPNAME")[0] != 'O' && w.parts.lines[w.parts.afterTag(i)] == ":EVFIELD.")
        at.push_back(i);
    }
    if (at.empty()) return false;
    const size_t i = w.draw.pick(at);
    const std::string e = edits(w.parts, i);
    // Puts the edits between the tag and :EVFIELD., which is where the field's body belongs.
    w.parts.insert(w.parts.afterTag(i), e);
    // The draw kept the field only, so its map is found by walking up from it.
    size_t t = i;
    while (t > 0 && !startsWith(w.parts.lines[t], ":MAP ")) --t;
    w.name = w.parts.value(t, "GRPNAME");
    w.text = w.parts.value(i, "NAME") + " " + e + " in map " + w.parts.value(t, "MAPNAME");
    return true;
  };
}

std::function<std::string(const Parts&, size_t)> fixedEdits(std::string e) {
  // Wraps a constant text in the signature mapFieldWith asks for; neither the lines nor the field
  // are looked at.
  return [e](const Parts&, size_t) { return e; };
}

// Adds `words` to the end of the tag line at `at` (npos: nothing there).
bool addToTag(Parts& p, size_t at, const std::string& words) {
  // Accepts npos so that the result of find() can be passed in directly; the false then travels up
  // as the answer of the whole mistake.
  if (at == std::string::npos) return false;
  p.insert(p.afterTag(at), "           " + words);
  return true;
}

// A change of the database call of the drawn database application's process
// `func`: the process is refused, or warned of.
Make hquCall(std::string func, std::string what, std::function<bool(Parts&, size_t)> change) {
  // There is no draw here: the process is given by name, so a seed changes only the application
  // around it. A change that returns false lets the search go on, and with no other process of
  // that name the mistake fails.
  return [func, what, change](Work& w) {
    for (size_t i : w.parts.tags(":FUNC")) {
      if (w.parts.value(i, "NAME") != func || !change(w.parts, i)) continue;
      w.name = func;
      w.text = what + " in " + func;
      return true;
    }
    return false;
  };
}

// The command codes of the first search argument of a process.
std::function<bool(Parts&, size_t)> codes(std::string now) {
  // Takes the first search argument within the process; find() stops at the end of the process, so
  // the argument of a later one is not reached.
  return [now](Parts& p, size_t f) {
    const size_t i = p.find(f, ":SSA ");
    if (i == std::string::npos) return false;
    // Rewrites the whole tag line. The segment name is read back from the old line, and any other
    // keyword on that line is dropped.
    p.lines[i] = ":SSA SEGNAME=" + p.value(i, "SEGNAME") + " CMDCODES='" + now + "'";
    return true;
  };
}

// The comparison value of a process's first qualification.
std::function<bool(Parts&, size_t)> compval(std::string now) {
  return [now](Parts& p, size_t f) {
    const size_t q = p.find(f, ":QUAL ");
    if (q == std::string::npos) return false;
    // Looks only at the continuation lines of the qualification, where the drawn text puts
    // COMPVAL. The whole line is replaced, so other keywords on it would go too.
    for (size_t i = q + 1; i < p.afterTag(q); ++i)
      if (p.lines[i].find("COMPVAL=") != std::string::npos) {
        p.lines[i] = "           COMPVAL='" + now + "'";
        return true;
      }
    return false;
  };
}

// Words added to the drawn database application's head.
Make hquApplication(std::string words) {
  // Finds the application by its fixed name HAPP and adds the words as one more continuation of
  // its tag. Name and text are fixed as well, so the result depends on the words alone.
  return [words](Work& w) {
    for (size_t i : w.parts.tags(":APPL")) {
      if (w.parts.value(i, "NAME") != "HAPP") continue;
      addToTag(w.parts, i, words);
      w.name = "HAPP";
      w.text = "HAPP given " + words;
      return true;
    }
    return false;
  };
}

// A change of the drawn database application's PSB, which is refused.
Make psbChange(std::string what, std::function<bool(Parts&, size_t)> change) {
  // The callback gets the position of the :PSB tag and searches from there; find() ends at :EPSB,
  // which keeps the change inside that PSB. When it returns false the next one is tried.
  return [what, change](Work& w) {
    for (size_t i : w.parts.tags(":PSB")) {
      if (!change(w.parts, i)) continue;
      w.name = w.parts.value(i, "NAME");
      w.text = what + " in PSB " + w.name;
      return true;
    }
    return false;
  };
}

// The map group of the map that holds line `at`.
std::string groupOf(const Parts& p, size_t at) {
  while (at > 0 && !startsWith(p.lines[at], ":MAP ")) --at;
  // For a line with no map above it the walk ends at the first line, whose missing GRPNAME gives
  // the empty string; the callers treat that as no batch map.
  return p.value(at, "GRPNAME");
}

// The variable fields of the batch maps of type `type` ("" any) and of at
// least `bytes` bytes that have no edits of their own, by their tag lines.
std::vector<size_t> plainMapFields(const Parts& p, const std::string& type, int bytes) {
  // Works like the filter in mapFieldWith, with a least length added and unnamed fields left out,
  // so that a change can count on a name and on enough bytes.
  std::vector<size_t> v;
  for (size_t i : p.tags(":VFIELD")) {
    const std::string g = groupOf(p, i);
    // The check for an empty group must come before the look at its first letter. The last part
    // accepts only a field without a body of its own, so an inserted :MAPEDITS is the only one.
    if (g.empty() || g[0] == 'O' || p.lines[p.afterTag(i)] != ":EVFIELD.") continue;
    if (!type.empty() && p.value(i, "TYPE") != type) continue;
    if (std::atoi(p.value(i, "BYTES").c_str()) < bytes || p.value(i, "NAME").empty()) continue;
    v.push_back(i);
  }
  return v;
}

std::string fieldTag(int row, int column, const std::string& type, int bytes) {
  char head[96];
  // The numbers are padded with zeros as the exchange text writes them: row 1, column 2 and 77
  // bytes give ROW=001 COLUMN=002 BYTES=00077.
  std::snprintf(head, sizeof head, ":VFIELD ROW=%03d COLUMN=%03d TYPE=%s BYTES=%05d", row, column, type.c_str(), bytes);
  return head;
}

// The field tag at `at` made anew from its position, type, length and name,
// with `more` keywords after them (DECIMALS and the rest are dropped).
void rewriteField(Parts& p, size_t at, int row, int column, const std::string& type, int bytes,
                  const std::string& name, const std::string& more = "") {
  // The two new lines replace the tag with all its continuations; a body such as :EVFIELD. behind
  // them is not touched.
  const std::string head = fieldTag(row, column, type, bytes);
  const size_t end = p.afterTag(at);
  p.lines.erase(p.lines.begin() + static_cast<long>(at), p.lines.begin() + static_cast<long>(end));
  // Both inserts use the same position, so they are made from the bottom up: the continuation
  // first, then the tag that ends up above it.
  p.insert(at, "           NAME=" + name + (more.empty() ? "" : " " + more));
  p.insert(at, head);
}

// A variable field of a batch map changed by `change` (given the field's tag
// line and length); the map group is what the message refuses or warns of.
Make mapFieldChanged(std::string type, int bytes, std::string what, std::function<void(Parts&, size_t, int)> change) {
  // The least length lets a caller shorten the field or cut it up without making it longer than
  // the place it has on the map.
  return [type, bytes, what, change](Work& w) {
    const std::vector<size_t> at = plainMapFields(w.parts, type, bytes);
    if (at.empty()) return false;
    const size_t i = w.draw.pick(at);
    // Group and name are read before the change runs, because a change may rename the field, take
    // its name away or put other lines in its place.
    w.name = groupOf(w.parts, i);
    w.text = w.parts.value(i, "NAME") + " of map group " + w.name + ": " + what;
    // Passes the original length as a number, for changes that need to round or cap it.
    change(w.parts, i, std::atoi(w.parts.value(i, "BYTES").c_str()));
    return true;
  };
}

// A field of `bytes` bytes or more split into two elements of one array at
// its place: the first of `first` bytes at index `one`, the second of
// `second` bytes at index `two` with `more` keywords.
Make mapArray(std::string what, int first, int one, int second, int two, std::string more = "") {
  // Asks for one byte more than both elements together, because a column is left free between
  // them. With lengths 1 and 1 at column 10 the elements stand at 10 and 12, within the 3 columns
  // the old field had.
  return mapFieldChanged("CHA", first + second + 1, what, [=](Parts& p, size_t i, int) {
    const int row = std::atoi(p.value(i, "ROW").c_str()), column = std::atoi(p.value(i, "COLUMN").c_str());
    const std::string name = p.value(i, "NAME");
    // The old field becomes the second element; the first is then put in above it, so the two
    // stand in the order of their columns.
    rewriteField(p, i, row, column + first + 1, "CHA", second, name,
                 "INDEX=" + std::to_string(two) + (more.empty() ? "" : " " + more));
    // Three inserts at one position, last line first: afterwards the order is tag, name with
    // index, :EVFIELD., and then the second element.
    p.insert(i, ":EVFIELD.");
    p.insert(i, "           NAME=" + name + " INDEX=" + std::to_string(one));
    p.insert(i, fieldTag(row, column, "CHA", first));
  });
}

// The MAPSIZE of a batch map set to `rows` and `columns`; its map group is
// refused.
Make mapSize(std::string what, int rows, int columns) {
  // Takes the first batch map that states a size. Nothing is drawn, so the same map is used for
  // every seed of one application.
  return [what, rows, columns](Work& w) {
    for (size_t i : w.parts.tags(":MAP")) {
      const std::string g = w.parts.value(i, "GRPNAME");
      std::string& l = w.parts.lines[i];
      const size_t at = l.find("MAPSIZE=");
      if (g.empty() || g[0] == 'O' || at == std::string::npos) continue;
      // The size is two words, so the value ends at the second blank behind the equals sign. The
      // first search skips the eight characters of MAPSIZE=.
      size_t end = l.find(' ', at + 8);
      if (end != std::string::npos) end = l.find(' ', end + 1);
      char size[32];
      std::snprintf(size, sizeof size, "MAPSIZE=%02d %d", rows, columns);
      // When the size is the last keyword on the line there is no such blank, and the rest of the
      // line is replaced.
      l.replace(at, (end == std::string::npos ? l.size() : end) - at, size);
      w.name = g;
      w.text = "map " + w.parts.value(i, "MAPNAME") + " of " + g + " given " + size + ": " + what;
      return true;
    }
    return false;
  };
}

// A data item part of the batch applications made of type `type` and
// `bytes` bytes, with `block` after its tag; the data item is refused.
Make dataItem(std::string what, std::string type, int bytes, std::string block) {
  // Replaces an existing item part rather than adding one, so whatever shares the item still finds
  // its name.
  return [what, type, bytes, block](Work& w) {
    std::vector<size_t> at;
    for (size_t i : w.parts.tags(":ITEM")) {
      const std::string n = w.parts.value(i, "NAME");
      if (!n.empty() && n[0] != 'O') at.push_back(i);
    }
    if (at.empty()) return false;
    const size_t i = w.draw.pick(at);
    // Name first, since the next step erases the line it is read from.
    w.name = w.parts.value(i, "NAME");
    const std::string tag = ":ITEM NAME=" + w.name + " TYPE=" + type + " BYTES=" + std::to_string(bytes);
    // Takes out the tag with all its continuation lines, so that no old length or type remains
    // beside the new ones; the lines behind the tag stay in place.
    w.parts.lines.erase(w.parts.lines.begin() + static_cast<long>(i), w.parts.lines.begin() + static_cast<long>(w.parts.afterTag(i)));
    w.parts.insert(i, tag);
    // An empty block stands for a mistake that lies in the type and length alone.
    if (!block.empty()) w.parts.insert(i + 1, block);
    w.text = tag + " " + block + ": " + what;
    return true;
  };
}

// A user-interface record ZUIR added to the parts, with `head` keywords and
// `items` (lines); the record is refused.
Make uiRecord(std::string what, std::string head, std::string items) {
  return [what, head, items](Work& w) {
    // The record goes behind the header of the file, so there must be a first line to stand
    // behind.
    if (w.parts.lines.empty()) return false;
    // The parts of the record are inserted at the same position from the end to the start, which
    // leaves tag, items and end tag in that order. The record is complete in itself, so only what
    // head and items say can be refused.
    w.parts.insert(1, ":ERECORD.");
    w.parts.insert(1, items);
    w.parts.insert(1, ":RECORD NAME=ZUIR ORG=USERINTERFACE" + (head.empty() ? "" : " " + head));
    w.name = "ZUIR";
    w.text = "a user-interface record ZUIR: " + what;
    return true;
  };
}

// An item parameter of a batch process, its entry rewritten as `entry`
// (lines after the NAME); the process is refused.
Make itemParameter(std::string what, std::string entry) {
  return [what, entry](Work& w) {
    // Uses the first item parameter of a batch process. The existing type and usage go out with
    // the old lines, so the new entry has to give everything it needs.
    for (size_t i : w.parts.tags(":PARM")) {
      const std::string f = w.parts.functionOf(i);
      if (f.empty() || f[0] == 'O' || w.parts.value(i, "PARMTYPE") != "ITEM") continue;
      // The parameter keeps its name, which is read before its lines are erased; the logic that
      // uses it still refers to something.
      const std::string name = w.parts.value(i, "NAME");
      w.parts.lines.erase(w.parts.lines.begin() + static_cast<long>(i), w.parts.lines.begin() + static_cast<long>(w.parts.afterTag(i)));
      // The entry goes in first and the tag then above it, at the same position.
      w.parts.insert(i, entry);
      w.parts.insert(i, ":PARM NAME=" + name);
      w.name = f;
      w.text = "parameter " + name + " of " + f + ": " + what;
      return true;
    }
    return false;
  };
}

// A table of the batch applications changed by `change` (given its tag line);
// false when the change does not fit the table.
Make tableChanged(std::string what, std::function<bool(Parts&, size_t)> change) {
  return [what, change](Work& w) {
    // The change is the last part of the test, so it runs only for a table of the batch
    // applications; one that returns false must leave the table as it was, because the search goes
    // on to the next table.
    for (size_t i : w.parts.tags(":TBLE")) {
      const std::string n = w.parts.value(i, "NAME");
      if (n.empty() || n[0] == 'O' || !change(w.parts, i)) continue;
      w.name = n;
      w.text = "table " + n + ": " + what;
      return w.batchOnly();
    }
    return false;
  };
}

// The last line starting with `start` in the table whose tag is at `t`.
size_t lastInTable(const Parts& p, size_t t, const std::string& start) {
  // Scans from the table's tag to its end and keeps overwriting the result, which leaves the last
  // match. The npos at the start is what the callers test for a table without such a line.
  size_t last = std::string::npos;
  for (size_t i = t; i < p.lines.size() && !startsWith(p.lines[i], ":ETBLE"); ++i)
    if (startsWith(p.lines[i], start)) last = i;
  return last;
}

// The batch applications' :APPL tags of type `type` ("" any) whose body holds
// no generation statement yet (so one may be added before its :EAPPL.).
std::vector<size_t> plainBatchApplications(const Parts& p, const std::string& type) {
  // The words are compared as prefixes, so a statement closed by a period at once and one with
  // keywords are both noticed.
  static const char* const kGeneration[] = {":GENOPTS", ":GENTABLE", ":TARGSYS", ":GENFILE", ":HTFFILE"};
  std::vector<size_t> v;
  for (size_t i : p.tags(":APPL")) {
    const std::string n = p.value(i, "NAME");
    if (n.empty() || n[0] == 'O' || (!type.empty() && p.value(i, "TYPE") != type)) continue;
    bool plain = true;
    // Looks at the body only, from behind the tag to :EAPPL. An application that already has
    // generation statements is passed over, because a second set would raise something else than
    // the mistake meant.
    for (size_t j = i + 1; j < p.lines.size() && !startsWith(p.lines[j], ":EAPPL"); ++j)
      for (const char* g : kGeneration) plain = plain && !startsWith(p.lines[j], g);
    if (plain) v.push_back(i);
  }
  return v;
}

// Generation statements (`lines`, joined by new lines) added at the end of
// the body of a main batch application, which the message refuses or warns of.
Make generationStatements(std::string lines) {
  // Several statements may come in one text with line breaks; they go in as one element ahead of
  // :EAPPL.
  return [lines](Work& w) {
    const std::vector<size_t> at = plainBatchApplications(w.parts, "MAINBATCH");
    if (at.empty()) return false;
    const size_t a = w.draw.pick(at);
    size_t end = a + 1;
    while (end < w.parts.lines.size() && !startsWith(w.parts.lines[end], ":EAPPL")) ++end;
    // An application without its end tag offers no place at the end of its body.
    if (end == w.parts.lines.size()) return false;
    w.parts.insert(end, lines);
    w.name = w.parts.value(a, "NAME");
    w.text = w.name + " given " + lines;
    return true;
  };
}

// The :CALLPARM lines of the called batch applications.
std::vector<size_t> batchCallParameters(const Parts& p) {
  // Each parameter is judged by the application above it; parameters of one whose name begins with
  // O are left out.
  std::vector<size_t> v;
  for (size_t i : p.tags(":CALLPARM")) {
    size_t a = i;
    while (a > 0 && !startsWith(p.lines[a], ":APPL ")) --a;
    const std::string n = p.value(a, "NAME");
    if (!n.empty() && n[0] != 'O') v.push_back(i);
  }
  return v;
}

// Parameters (`lines`) added after the last parameter of a called batch
// application; the application is what the message refuses or warns of.
Make callParameters(std::string lines) {
  return [lines](Work& w) {
    const std::vector<size_t> at = batchCallParameters(w.parts);
    if (at.empty()) return false;
    // The positions ascend, so the last one is the final parameter of the last called application,
    // and its own application is found by walking up from it. Adding there keeps the existing
    // parameters ahead of the new ones.
    const size_t last = at.back();
    size_t a = last;
    while (a > 0 && !startsWith(w.parts.lines[a], ":APPL ")) --a;
    // Goes behind the continuation lines of that parameter, not just behind its tag.
    w.parts.insert(w.parts.afterTag(last), lines);
    w.name = w.parts.value(a, "NAME");
    w.text = w.name + " given " + lines;
    return true;
  };
}

// The head of the online application, changed by `change`; the application
// is what the message refuses.
Make onlineApplication(std::string what, std::function<bool(Parts&, size_t)> change) {
  // Only an application of TYPE=MAIN whose name begins with O is offered to the change. The change
  // runs last in the condition and reports by its result whether the head had what it needed.
  return [what, change](Work& w) {
    for (size_t i : w.parts.tags(":APPL")) {
      const std::string n = w.parts.value(i, "NAME");
      if (n.empty() || n[0] != 'O' || w.parts.value(i, "TYPE") != "MAIN" || !change(w.parts, i)) continue;
      w.name = n;
      w.text = n + " " + what;
      return true;
    }
    return false;
  };
}

// A display map of the online map group, changed by `change`; the map group
// is what the message refuses or warns of.
Make displayMap(std::string what, std::function<bool(Parts&, size_t)> change) {
  // A display map is one whose first listed device begins with DSP-. The group must begin with O,
  // the reverse of the test for batch maps.
  return [what, change](Work& w) {
    for (size_t i : w.parts.tags(":MAP")) {
      const std::string group = w.parts.value(i, "GRPNAME");
      if (group.empty() || group[0] != 'O' || !startsWith(w.parts.value(i, "DEVICES"), "DSP-") ||
          !change(w.parts, i))
        continue;
      w.name = group;
      w.text = what + " in map " + w.parts.value(i, "MAPNAME") + " of " + group;
      return true;
    }
    return false;
  };
}

// A line added to the SQL statement of a batch SQLEXEC process, after the
// statement's first line; the process is what the message refuses or warns of.
Make sqlStatementLine(std::string line) {
  // The line is added inside an existing statement so that the statement before and after it stays
  // well formed and the added line alone is at fault.
  return [line](Work& w) {
    std::vector<size_t> at;
    for (size_t i : w.parts.tags(":SQL")) {
      const std::string f = w.parts.functionOf(i);
      if (f.empty() || f[0] == 'O' || w.parts.value(i, "CLAUSE") != "SQLEXEC") continue;
      // The first line behind the tag must be text and not the end of the clause, since the new
      // line is placed behind it.
      if (i + 2 < w.parts.lines.size() && w.parts.lines[i + 1] != ":ESQL.") at.push_back(i);
    }
    if (at.empty()) return false;
    const size_t i = w.draw.pick(at);
    // Two lines on from the tag: behind the first line of the statement.
    w.parts.insert(i + 2, line);
    w.name = w.parts.functionOf(i);
    w.text = "in the SQL statement of " + w.name + ": " + line;
    return true;
  };
}

// The area of a terminal map group, changed by `change`.
Make areaChanged(std::string what, std::function<void(Parts&, size_t)> change) {
  // Works on the first area for a display device and finds its map group by walking up. The name
  // is taken before the change because the change may rewrite the area's line or add another.
  return [what, change](Work& w) {
    for (size_t i : w.parts.tags(":AREA")) {
      if (w.parts.value(i, "DEVICE").rfind("DSP", 0) != 0) continue;
      size_t g = i;
      while (g > 0 && !startsWith(w.parts.lines[g], ":MAPG ")) --g;
      w.name = w.parts.value(g, "GRPNAME");
      change(w.parts, i);
      w.text = what + " in map group " + w.name;
      return true;
    }
    return false;
  };
}

// ---- helpers of the encoded blocks, the long logic line and the file names ----

// The kind the control data gives file `name`, -1 when it names no such file.
int controlFileKind(const std::string& control, const std::string& name) {
  // The name and the kind must stand on neighbouring lines, as the control data writes an entry.
  const std::vector<std::string> v = splitLines(control);
  // The eleven characters skipped are the text in front of the number, four blanks and "kind = ".
  for (size_t i = 0; i + 1 < v.size(); ++i)
    if (v[i] == "  - fileName = " + name && startsWith(v[i + 1], "    kind = ")) return std::atoi(v[i + 1].c_str() + 11);
  return -1;
}

// A web application added after the file's header, its body an encoded
// block spoiled so that it raises `number`: a character outside the code
// (1036), the block cut inside a group (1037), a data character changed to
// another of the code (1039). The block stays on one record.
bool encodedBlockSpoiled(Work& w, int number) {
  // The web application is placed behind the header, so a first line that is a header is required.
  if (w.parts.lines.empty() || !startsWith(w.parts.lines[0], ":QYWE ")) return false;
  std::string data;
  // Between 3 and 24 bytes of drawn data: long enough for a whole group and short enough for one
  // record.
  const int bytes = w.draw.range(3, 24);
  for (int i = 0; i < bytes; ++i) data += static_cast<char>(w.draw.below(256));
  std::string block = encodeBlock(data);
  // Three bytes make a group of four characters and a part of a group counts as a whole: 4 bytes
  // give 2 groups, so 8 characters may be spoiled.
  const size_t first = 8, groups = (data.size() + 2) / 3;  // the first data character; data groups
  if (number == 1036) {
    static const char* const kOutside[] = {"#", "%", "*", "+", "-", "=", "?", "!"};
    // Any character of the data groups may be hit, and only those; the positions ahead of the data
    // are left alone.
    block[first + w.draw.index(4 * groups)] = w.draw.pick(kOutside)[0];
  } else if (number == 1037) {
    // Takes one to three characters off the end, never a whole group of four, so the block always
    // ends inside one.
    block.resize(block.size() - static_cast<size_t>(w.draw.range(1, 3)));
  } else {
    // The first character of the data holds the top six bits of the first
    // byte: another character of the code changes that byte.
    static const char kCode[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ./0123456789";
    // Repeats the draw until the character differs from the one there, as the same character would
    // leave the block correct.
    const char was = block[first];
    char now = was;
    while (now == was) now = kCode[w.draw.index(64)];
    block[first] = now;
  }
  const std::string name = "AWEB" + std::to_string(w.draw.range(1, 99));
  // The four lines go in at rising positions and so stand in the order written. The name carries a
  // drawn number, and it is what the message has to hold.
  w.parts.insert(1, ":GUIAPP NAME=" + name + " DATE='12/19/2026' TIME='23:15:00'");
  w.parts.insert(2, ":BENCODE." + block);
  w.parts.insert(3, ":EBENCODE.");
  w.parts.insert(4, ":EGUIAPP.");
  w.name = name;
  w.text = ":BENCODE." + block;
  return true;
}

const std::vector<Entry>& table() {
  // Built once, on first use, and shared by every caller. The order is part of the behaviour:
  // apply() mixes the index into the seed, so an entry put in between others changes the draws of
  // all that follow it.
  static const std::vector<Entry> kTable = {
      // ---- the import: the exchange format -------------------------------
      {{"TagMisspelled", MessageSource::Import, 1286, "an item's tag misspelled :RECDITM"},
       [](Work& w) {
         const std::vector<size_t> at = batchItems(w.parts, "WORKSTOR");
         if (at.empty()) return false;
         std::string& l = w.parts.lines[w.draw.pick(at)];
         // Writes over the nine characters of :RECDITEM; the blank and the keywords behind them
         // stay, so the line is sound but for its tag.
         l.replace(0, 9, ":RECDITM");
         w.name = ":RECDITM";
         w.text = l;
         return true;
       }},
      {{"ValueNotValid", MessageSource::Import, 1295, "an item's TYPE is no type"},
       [](Work& w) {
         const std::vector<size_t> at = batchItems(w.parts, "WORKSTOR", "CHA");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The item is chosen by TYPE=CHA, so the one letter added gives a word that is no type at
         // all.
         w.parts.setValue(i, "TYPE", "CHAR");
         w.name = "TYPE";
         w.text = w.parts.lines[i];
         return true;
       }},
      {{"KeywordTwice", MessageSource::Import, 1293, "an item gives BYTES twice"},
       [](Work& w) {
         const std::vector<size_t> at = batchItems(w.parts, "WORKSTOR", "CHA");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Repeats the keyword with the same value on a continuation of its own, so that only the
         // repetition can be objected to, not a length that disagrees.
         w.parts.insert(w.parts.afterTag(i), "           BYTES=" + w.parts.value(i, "BYTES"));
         w.name = "BYTES";
         w.text = w.parts.lines[i] + " and BYTES again";
         return true;
       }},
      {{"KeywordMissing", MessageSource::Import, 1289, "an item's NAME left out"},
       [](Work& w) {
         const std::vector<size_t> at = batchItems(w.parts, "WORKSTOR");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The empty text removes the keyword altogether. The item can then not be named by the
         // message, which names the missing keyword instead.
         w.parts.setValue(i, "NAME", "");
         w.name = "NAME";
         w.text = w.parts.lines[i];
         return true;
       }},
      {{"NameTooLong", MessageSource::Import, 115, "a table use names a table of 8 characters"},
       [](Work& w) {
         // Only uses of type TABLE are considered, because the limit on the name depends on the
         // kind of thing named.
         std::vector<size_t> at;
         for (size_t i : w.parts.tags(":TABREC"))
           if (w.parts.value(i, "TYPE") == "TABLE") at.push_back(i);
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Eight characters whatever the drawn name's length: one more than
         // a table's name may have.
         std::string n = w.parts.value(i, "NAME").substr(0, 7);
         // A name of four characters gets four W; one of seven or more is cut to seven and gets
         // one.
         n.append(8 - n.size(), 'W');
         w.parts.setValue(i, "NAME", n);
         w.name = n;
         w.text = w.parts.lines[i];
         return true;
       }},
      {{"NameNotValid", MessageSource::Import, 114, "a table use names a table with a dash"},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t i : w.parts.tags(":TABREC"))
           if (w.parts.value(i, "TYPE") == "TABLE") at.push_back(i);
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         std::string n = w.parts.value(i, "NAME");
         // Changes the third character, so the length stays the same and only the character is at
         // fault. The name must have at least three.
         n[2] = '-';
         w.parts.setValue(i, "NAME", n);
         w.name = n;
         w.text = w.parts.lines[i];
         return true;
       }},
      {{"ValueNoName", MessageSource::Import, 1309, "an item's name holds a character no name takes"},
       [](Work& w) {
         const std::vector<size_t> at = batchItems(w.parts, "WORKSTOR");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The message names the record that holds the item and not the item, so the expected name
         // is looked up from the record tag.
         const std::string n = w.parts.value(i, "NAME") + "%";
         w.parts.setValue(i, "NAME", n);
         w.name = w.parts.value(w.parts.recordOf(i), "NAME");
         w.text = w.parts.lines[i];
         return true;
       }},
      {{"SystemPrefixInLogic", MessageSource::Import, 2033, "a statement names a name that begins with QYW"},
       [](Work& w) {
         if (!addStatement(w, "QYWABCD = 1;")) return false;
         // Cuts the process name out of the text addStatement has just written, which has the form
         // " in NAME: statement". The entries below that add one statement do the same.
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"KeyNeeded", MessageSource::Import, 1112, "an indexed record without its KEY"},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t r : w.parts.tags(":RECORD"))
           if (w.parts.value(r, "ORG") == "INDEXED" && w.parts.value(r, "NAME")[0] != 'O') at.push_back(r);
         if (at.empty()) return false;
         const size_t r = w.draw.pick(at);
         // Removes only the keyword; the item it named stays in the record. The message is
         // expected to name the keyword.
         w.parts.setValue(r, "KEY", "");
         w.name = "KEY";
         w.text = w.parts.lines[r];
         return true;
       }},
      {{"ObjectForExecute", MessageSource::Import, 1051, "an EXECUTE process names an OBJECT"},
       [](Work& w) {
         const std::vector<size_t> at = batchProcesses(w.parts, "EXECUTE", "");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // AWS is the batch working storage, so the object is a name that exists and only its
         // presence is wrong.
         w.parts.insert(w.parts.afterTag(i), "           OBJECT=AWS");
         w.name = w.parts.value(i, "NAME");
         w.text = w.parts.lines[i] + " OBJECT=AWS";
         return true;
       }},
      {{"ObjectMissing", MessageSource::Import, 1052, "a SCAN process without its OBJECT"},
       [](Work& w) {
         const std::vector<size_t> at = batchProcesses(w.parts, "SCAN", "");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The process keeps its option, which needs an object, and its other keywords.
         w.parts.setValue(i, "OBJECT", "");
         w.name = w.parts.value(i, "NAME");
         w.text = w.parts.lines[i];
         return true;
       }},
      {{"LengthForType", MessageSource::Import, 1168, "a BIN item of 3 bytes"},
       [](Work& w) {
         const std::vector<size_t> at = batchItems(w.parts, "WORKSTOR", "BIN");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The type stays BIN, so the length is the one thing that no longer suits it.
         w.parts.setValue(i, "BYTES", "3");
         w.name = w.parts.value(w.parts.recordOf(i), "NAME");
         w.text = w.parts.lines[i];
         return true;
       }},
      {{"DecimalsOfCharacters", MessageSource::Import, 1228, "a CHA item with decimals"},
       [](Work& w) {
         const std::vector<size_t> at = batchItems(w.parts, "WORKSTOR", "CHA");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Adds a keyword the type cannot take; type and length remain valid.
         w.parts.insert(w.parts.afterTag(i), "           DECIMALS=2");
         w.name = w.parts.value(w.parts.recordOf(i), "NAME");
         w.text = w.parts.lines[i] + " DECIMALS=2";
         return true;
       }},
      {{"DecimalsBeyondLength", MessageSource::Import, 1166, "a NUM item with more decimals than digits"},
       [](Work& w) {
         std::vector<size_t> at;
         // Items that already give decimals are passed over, as a second DECIMALS would be a
         // repeated keyword instead.
         for (size_t i : batchItems(w.parts, "WORKSTOR", "NUM"))
           if (w.parts.value(i, "DECIMALS").empty()) at.push_back(i);
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         const int bytes = std::atoi(w.parts.value(i, "BYTES").c_str());
         // One more decimal than the item has digits: a NUM of 3 bytes gets DECIMALS=4.
         w.parts.insert(w.parts.afterTag(i), "           DECIMALS=" + std::to_string(bytes + 1));
         w.name = w.parts.value(w.parts.recordOf(i), "NAME");
         w.text = w.parts.lines[i] + " DECIMALS=" + std::to_string(bytes + 1);
         return true;
       }},
      // ---- the import: the statements ------------------------------------
      {{"IfWithoutEnd", MessageSource::Import, 2026, "an IF of a process without its END"},
       [](Work& w) {
         // Considers only an IF that starts in the first column, which is an outermost one in text
         // that indents its inner statements.
         std::vector<size_t> at;
         for (size_t i : w.parts.batchLogic())
           if (startsWith(w.parts.lines[i], "IF ")) at.push_back(i);
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Counts the blocks open from the chosen IF on, so that its own END is removed and not
         // that of a block inside it. For IF, WHILE, END, END the count runs 1, 2, 1, 0 and the
         // second END is the one.
         int depth = 0;
         // A line that begins with :E ends the logic block; without a match by then the mistake
         // fails.
         for (size_t j = i; j < w.parts.lines.size() && !startsWith(w.parts.lines[j], ":E"); ++j) {
           std::string t = w.parts.lines[j];
           // Indentation is stripped so that inner statements count as well.
           t.erase(0, t.find_first_not_of(' '));
           if (startsWith(t, "IF ") || startsWith(t, "WHILE ")) ++depth;
           if (t == "END;" && --depth == 0) {
             w.parts.lines.erase(w.parts.lines.begin() + static_cast<long>(j));
             // The END removed stands below the IF, so the position of the IF is still right.
             w.name = w.parts.functionOf(i);
             w.text = "no END for " + w.parts.lines[i] + " in " + w.name;
             return true;
           }
         }
         return false;
       }},
      {{"EndWithoutIf", MessageSource::Import, 2025, "an END that closes no IF or WHILE"},
       [](Work& w) {
         // As the first statement of the process it has no open block it could close.
         if (!addStatement(w, "END;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"LiteralNotClosed", MessageSource::Import, 2007, "a string literal not closed on its line"},
       [](Work& w) {
         // The semicolon falls inside the open literal, so the literal is what stays unfinished on
         // the line.
         if (!addStatement(w, "AWS.A-W2 = 'ABC;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"SemicolonMissing", MessageSource::Import, 2004, "a statement without its semicolon"},
       [](Work& w) {
         // The text of the next line then runs on behind the number with no semicolon between
         // them.
         if (!addStatement(w, "A-W1 = 1")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"CharacterOfNoWord", MessageSource::Import, 2008, "a statement holds a character that starts no word"},
       [](Work& w) {
         if (!addStatement(w, "A-W1 = 1 ` 2;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"NameNotValidInLogic", MessageSource::Import, 2010, "a statement names a name longer than any name"},
       [](Work& w) {
         // The target is a real item, so the long name on the right is the only part that can be
         // refused.
         if (!addStatement(w, "A-W1 = A-WXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"OperatorWithoutBlanks", MessageSource::Import, 2012, "an operator without blanks around it"},
       [](Work& w) {
         // A dash can belong to a name, as in A-W1, so the blanks are what sets an operator apart.
         if (!addStatement(w, "A-W1 = A-W1+2;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"EmptyLiteral", MessageSource::Import, 2016, "an empty string literal"},
       [](Work& w) {
         if (!addStatement(w, "A-W2 = '';")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"NumberBadlyFormed", MessageSource::Import, 2020, "a number with two decimal points"},
       [](Work& w) {
         if (!addStatement(w, "A-W1 = 1.2.3;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"RemainderRounded", MessageSource::Import, 2031, "a remainder asked to be rounded"},
       [](Work& w) {
         // Rounding is valid on other arithmetic; here it meets the remainder operator.
         if (!addStatement(w, "A-W1 = A-W1 // 2 (R;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"SyntaxErrorSkipped", MessageSource::Import, 2006, "a literal followed by a word without a blank"},
       [](Work& w) {
         if (!addStatement(w, "A-W2 = 'A'B;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"IfNestedTooDeep", MessageSource::Import, 2024, "IF nested 16 deep"},
       [](Work& w) {
         // Only the depth is meant to be at fault, so the ENDs come with the IFs. The whole nest
         // is inserted as one element with line breaks in it.
         if (!addStatement(w, "IF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nIF A-W1 = 1;\nEND;\nEND;\nEND;\nEND;\nEND;\nEND;\nEND;\nEND;\nEND;\nEND;\nEND;\nEND;\nEND;\nEND;\nEND;\nEND;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"ReturnsMixed", MessageSource::Import, 2027, "returns with and without a value in one process"},
       [](Work& w) {
         // The two returns stand next to each other in one process, each of a form that is allowed
         // alone.
         if (!addStatement(w, "QYWRTN(1);\nQYWRTN();")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"QualifiedNameWithBlank", MessageSource::Import, 2029, "a blank inside a qualified name"},
       [](Work& w) {
         if (!addStatement(w, "A-W1 = AWS. A-W1;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"RemainderTwice", MessageSource::Import, 2032, "the remainder operator twice in one expression"},
       [](Work& w) {
         // Each of the two remainders would do on its own; it is their standing in one expression
         // that is refused.
         if (!addStatement(w, "A-W1 = A-W1 // 2 // 3;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"SubscriptZero", MessageSource::Import, 2019, "a subscript of 0"},
       [](Work& w) {
         if (!addStatement(w, "A-W1 = A-W2[0];")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"ConcatenationOfOne", MessageSource::Import, 2041, "the concatenation function given one argument"},
       [](Work& w) {
         if (!addStatement(w, "QYWCONCT(A-W2);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"GroupItemsTooLong", MessageSource::Import, 1303, "the item after a BIN item, longer than it, made an item of its group"},
       [](Work& w) {
         std::vector<size_t> at;
         // Relies on the items coming in the order of the text, so that neighbours in the list can
         // be compared. Both must be of one record, and the second must be longer than the BIN
         // item ahead of it.
         const std::vector<size_t> items = batchItems(w.parts, "WORKSTOR");
         for (size_t k = 0; k + 1 < items.size(); ++k)
           if (w.parts.value(items[k], "TYPE") == "BIN" && w.parts.value(items[k + 1], "LEVEL") == "03" &&
               std::atoi(w.parts.value(items[k + 1], "BYTES").c_str()) > std::atoi(w.parts.value(items[k], "BYTES").c_str()) &&
               w.parts.recordOf(items[k]) == w.parts.recordOf(items[k + 1]) && !w.parts.value(items[k + 1], "TYPE").empty())
             at.push_back(items[k + 1]);
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // At level 05 the item falls under the BIN item before it, which then is a group too
         // short for it: a 4-byte BIN over a 10-byte item, for example.
         w.parts.setValue(i, "LEVEL", "05");
         w.name = w.parts.value(w.parts.recordOf(i), "NAME");
         w.text = w.parts.lines[i];
         return true;
       }},
      {{"KeyOfSerial", MessageSource::Import, 1111, "a serial record names a KEY"},
       [](Work& w) {
         for (size_t r : w.parts.tags(":RECORD"))
           if (w.parts.value(r, "ORG") == "SERIAL" && w.parts.value(r, "NAME")[0] != 'O') {
             // Takes the name from the line right behind the tag, where the drawn text has the
             // record's first item. The key therefore names a real item, and only the organisation
             // is against it.
             w.parts.insert(w.parts.afterTag(r), "           KEY=" + w.parts.value(r + 1, "NAME"));
             w.name = "KEY";
             w.text = w.parts.lines[r] + " KEY=" + w.parts.value(r + 1, "NAME");
             return true;
           }
         return false;
       }},
      {{"EvenSqlOfCharacters", MessageSource::Import, 1179, "EVENSQL given for a CHA item"},
       [](Work& w) {
         const std::vector<size_t> at = batchItems(w.parts, "WORKSTOR", "CHA");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The record is otherwise valid; the keyword suits other types but not characters.
         w.parts.insert(w.parts.afterTag(i), "           EVENSQL=Y");
         w.name = w.parts.value(w.parts.recordOf(i), "NAME");
         w.text = w.parts.lines[i] + " EVENSQL=Y";
         return true;
       }},
      {{"SharedItemTyped", MessageSource::Import, 1173, "an item of its own type made SHARED"},
       [](Work& w) {
         const std::vector<size_t> at = batchItems(w.parts, "WORKSTOR", "CHA");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The item keeps its own type and length, which an item that takes them from elsewhere
         // may not have; hence the keyword TYPE as the name expected.
         w.parts.setValue(i, "USAGE", "SHARED");
         w.name = "TYPE";
         w.text = w.parts.lines[i];
         return true;
       }},
      {{"ConstantTooLong", MessageSource::Import, 1252, "a map's constant text longer than its field"},
       [](Work& w) {
         std::vector<size_t> at;
         // Follows the map as the lines go by, since a field's own tag does not tell its group.
         size_t m = 0;
         for (size_t i = 0; i + 1 < w.parts.lines.size(); ++i) {
           if (startsWith(w.parts.lines[i], ":MAP ")) m = i;
           // A line that starts with a period behind the field's tag is its text. Lines of 40
           // characters or more are left out to keep the record short after the addition.
           if (startsWith(w.parts.lines[i], ":CFIELD ") && startsWith(w.parts.lines[i + 1], ".") &&
               w.parts.value(m, "GRPNAME")[0] != 'O' && w.parts.lines[i + 1].size() < 40)
             at.push_back(i);
         }
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Adds as many characters as the field has bytes and one more, so the text is too long
         // whatever was there: 5 bytes get 6 more characters.
         w.parts.lines[i + 1] += std::string(std::atoi(w.parts.value(i, "BYTES").c_str()) + 1, 'X');
         size_t t = i;
         while (t > 0 && !startsWith(w.parts.lines[t], ":MAP ")) --t;
         w.name = w.parts.value(t, "GRPNAME");
         w.text = w.parts.lines[i + 1] + " in map " + w.parts.value(t, "MAPNAME");
         return true;
       }},
      {{"BlankMissingAfterOperator", MessageSource::Import, 2014, "an operator without the blank after it"},
       [](Work& w) {
         if (!addStatement(w, "A-W1 = A-W1 *2;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"AttributesConflict", MessageSource::Import, 2030, "a SET of two attributes that conflict"},
       [](Work& w) {
         // The field named belongs to a map of the batch application, and each attribute alone
         // would be valid.
         if (!addStatement(w, "SET A1PM-F1 BRIGHT, DARK;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"SpecialWordMisplaced", MessageSource::Import, 2035, "a string length function invoked as a statement"},
       [](Work& w) {
         if (!addStatement(w, "QYWSTLEN(A-W2);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"PurgeWithoutArgument", MessageSource::Import, 2046, "the purge function given no argument"},
       [](Work& w) {
         if (!addStatement(w, "QYWPURGE();")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"StringCopyOfOne", MessageSource::Import, 2050, "the string copy function given one argument"},
       [](Work& w) {
         if (!addStatement(w, "QYWSCOPY(A-W2);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"ArithmeticFunctionOfTwo", MessageSource::Import, 2059, "an arithmetic function of one argument given two"},
       [](Work& w) {
         if (!addStatement(w, "A-W1 = QYWABS(A-W1, A-W2);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"WaitOfALiteral", MessageSource::Import, 2044, "the wait function given a literal"},
       [](Work& w) {
         if (!addStatement(w, "QYWWAIT(5);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"ConversionArguments", MessageSource::Import, 2045, "the conversion function given a literal and an item"},
       [](Work& w) {
         if (!addStatement(w, "QYWCONV(5, A-W2);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"StringCompareOfOne", MessageSource::Import, 2051, "the string compare function given one argument"},
       [](Work& w) {
         if (!addStatement(w, "A-W1 = QYWSCMPR(A-W2);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"StringLengthOfNone", MessageSource::Import, 2052, "the string length function given no argument"},
       [](Work& w) {
         if (!addStatement(w, "A-W1 = QYWSTLEN();")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"StringSetOfOne", MessageSource::Import, 2053, "the string set function given one argument"},
       [](Work& w) {
         if (!addStatement(w, "QYWSSET(A-W2);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"StringFindOfOne", MessageSource::Import, 2054, "the string find function given one argument"},
       [](Work& w) {
         if (!addStatement(w, "A-W1 = QYWSFIND(A-W2);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"StringConcatenateOfOne", MessageSource::Import, 2055, "the string concatenate function given one argument"},
       [](Work& w) {
         if (!addStatement(w, "QYWSCNCT(A-W2);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"StringConcatenateWithSeparatorOfOne", MessageSource::Import, 2056, "the string concatenate-with-separator function given one argument"},
       [](Work& w) {
         if (!addStatement(w, "QYWSCCWS(A-W2);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"StringTokenOfOne", MessageSource::Import, 2057, "the string token function given one argument"},
       [](Work& w) {
         if (!addStatement(w, "QYWSTOKN(A-W2);")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"StringTerminateOfNone", MessageSource::Import, 2058, "the string terminate function given no argument"},
       [](Work& w) {
         if (!addStatement(w, "QYWSNULT();")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"BlankMissingBeforeWord", MessageSource::Import, 2013, "a word right after a number"},
       [](Work& w) {
         // The END is on the second line so that the IF is complete and the missing blank remains
         // the only fault.
         if (!addStatement(w, "IF A-W1 = 1AND A-W1 = 2;\nEND;")) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         return true;
       }},
      {{"SqlClauseEmpty", MessageSource::Import, 909, "an SQL clause with no content"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":SQL")) {
           // Clauses of processes whose name begins with O are skipped; the end of the block is
           // then searched from the tag.
           const std::string clause = w.parts.value(i, "CLAUSE");
           if (w.parts.functionOf(i)[0] == 'O' || (clause != "SELECT" && clause != "SELECT.")) continue;
           size_t end = i + 1;
           while (end < w.parts.lines.size() && w.parts.lines[end] != ":ESQL.") ++end;
           // A clause without its end tag, or one that is empty already, gives nothing to take
           // out.
           if (end == w.parts.lines.size() || end == i + 1) continue;
           // Removes the lines between the tag and :ESQL. and keeps both, so the clause is present
           // but has no content.
           w.parts.lines.erase(w.parts.lines.begin() + static_cast<long>(i + 1), w.parts.lines.begin() + static_cast<long>(end));
           w.name = w.parts.functionOf(i);
           w.text = "an empty SELECT clause in " + w.name;
           return true;
         }
         return false;
       }},
      {{"SqlLiteralNotClosed", MessageSource::Import, 910, "a literal of an SQL clause not closed"},
       [](Work& w) {
         // The flag is set by the tag of a WHERE clause of a batch process and cleared by :ESQL.,
         // so the same text in another clause is not touched.
         bool in = false;
         for (size_t i = 0; i < w.parts.lines.size(); ++i) {
           const std::string& l = w.parts.lines[i];
           if (startsWith(l, ":SQL ")) in = w.parts.functionOf(i)[0] != 'O' && w.parts.value(i, "CLAUSE") == "WHERE";
           else if (l == ":ESQL.") in = false;
           else if (in && l.size() < 60 && startsWith(l, "WHERE ")) {
             // Appends a condition whose literal has no closing quote. The line must be below 60
             // characters before, which keeps the result within one record.
             w.parts.lines[i] += " AND 'AB";
             w.name = w.parts.functionOf(i);
             w.text = w.parts.lines[i] + " in " + w.name;
             return true;
           }
         }
         return false;
       }},
      {{"LevelOfTheFirstItem", MessageSource::Import, 1171, "the first item of a record at level 05"},
       [](Work& w) {
         for (size_t r : w.parts.tags(":RECORD")) {
           const std::string n = w.parts.value(r, "NAME");
           if (n.empty() || n[0] == 'O' || w.parts.value(r, "ORG") != "WORKSTOR") continue;
           // The line behind the record's tag must itself be an item at level 03; with a prologue
           // or a table there the record is passed over.
           const size_t i = w.parts.afterTag(r);
           if (i >= w.parts.lines.size() || !startsWith(w.parts.lines[i], ":RECDITEM ") || w.parts.value(i, "LEVEL") != "03")
             continue;
           // Level 05 asks for a group above it, and the first item has none.
           w.parts.setValue(i, "LEVEL", "05");
           w.name = n;
           w.text = w.parts.lines[i] + " first in " + n;
           return true;
         }
         return false;
       }},
      {{"RecordParameterLength", MessageSource::Import, 1180, "a record parameter given BYTES"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":PARM")) {
           if (w.parts.value(i, "PARMTYPE") != "RECORD" || w.parts.functionOf(i)[0] == 'O') continue;
           // A record parameter takes its length from the record, so a length of its own is the
           // fault.
           w.parts.insert(w.parts.afterTag(i), "           BYTES=00010");
           w.name = "BYTES";
           w.text = w.parts.lines[i] + " BYTES=00010 in " + w.parts.functionOf(i);
           return true;
         }
         return false;
       }},
      {{"FileEndsInPart", MessageSource::Import, 1298, "the exchange file ends before the last part's end tag"},
       [](Work& w) {
         // Blank lines at the end of the file are skipped to reach the last tag.
         size_t last = w.parts.lines.size();
         while (last > 0 && w.parts.lines[last - 1].empty()) --last;
         if (last == 0 || w.parts.lines[last - 1] != ":EFUNC.") return false;
         // The name has to be read before the end is cut off, since the position is outside the
         // lines afterwards.
         w.name = w.parts.functionOf(last - 1);
         // Drops the end tag and all behind it. apply() puts the database application back behind
         // the header and not at the end, so the file still ends here.
         w.parts.lines.resize(last - 1);
         w.text = "no :EFUNC. for " + w.name + " at the end";
         return true;
       }},
      {{"MessageTableNameTooLong", MessageSource::Import, 1300, "a message table name longer than its field"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":APPL"))
           if (w.parts.value(i, "MSGTABLE").empty()) {
             // Inserted as the first continuation of the tag, ahead of any others it has. The name
             // has five characters, and the message names the keyword.
             w.parts.insert(i + 1, "           MSGTABLE=ZZMSG");
             w.name = "MSGTABLE";
             w.text = w.parts.lines[i] + " MSGTABLE=ZZMSG";
             return true;
           }
         return false;
       }},
      {{"MessageTableNameTooShort", MessageSource::Import, 1015, "a message table name of 2 characters"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":APPL"))
           if (w.parts.value(i, "MSGTABLE").empty() && w.parts.value(i, "TYPE") == "MAINBATCH") {
             // Two characters instead, in a main batch application only, as the later stop of the
             // generation concerns that run.
             w.parts.insert(i + 1, "           MSGTABLE=ZZ");
             w.name = "MSGTABLE";
             w.text = w.parts.lines[i] + " MSGTABLE=ZZ";
             // A warning of the import: the generation of the batch
             // application then stops, finding no message table.
             return w.batchOnly();
           }
         return false;
       }},
      {{"FirstMapOnBatch", MessageSource::Import, 1014, "a batch application names a first map"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":APPL"))
           if (w.parts.value(i, "TYPE") == "MAINBATCH") {
             // The map need not exist: naming a first map at all is what a batch application may
             // not do.
             w.parts.insert(i + 1, "           FIRSTMAP=ZMAP");
             w.name = w.parts.value(i, "NAME");
             w.text = w.parts.lines[i] + " FIRSTMAP=ZMAP";
             return true;
           }
         return false;
       }},
      {{"MainProcessNamedAsApplication", MessageSource::Import, 1307, "a main process of the application's name"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":APPL")) {
           const std::string app = w.parts.value(i, "NAME");
           for (size_t j = i + 1; j < w.parts.lines.size() && !startsWith(w.parts.lines[j], ":EAPPL"); ++j)
             if (startsWith(w.parts.lines[j], ":MAINFUN NAME=")) {
               // Rewrites the line of the main function entry with the application's name. The
               // first entry found in any application is used.
               w.parts.lines[j] = ":MAINFUN NAME=" + app + ".";
               w.name = app;
               w.text = w.parts.lines[j] + " in " + app;
               return true;
             }
         }
         return false;
       }},
      {{"Level77Occurs", MessageSource::Import, 1169, "a level-77 item that occurs twice"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":RECDITEM"))
           if (w.parts.value(i, "LEVEL") == "77" && !w.parts.value(i, "TYPE").empty()) {
             // Goes through all records, batch or not, for a level-77 item that has a type; the
             // first one is taken.
             w.parts.insert(w.parts.afterTag(i), "           OCCURS=2");
             w.name = w.parts.value(w.parts.recordOf(i), "NAME");
             w.text = w.parts.lines[i] + " OCCURS=2";
             return true;
           }
         return false;
       }},
      {{"LevelOutOfRange", MessageSource::Import, 1304, "an item of level 01"},
       [](Work& w) {
         const std::vector<size_t> at = batchItems(w.parts, "WORKSTOR");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The level is below the lowest a record item takes, so the value itself is refused and
         // the message names the keyword.
         w.parts.setValue(i, "LEVEL", "01");
         w.name = "LEVEL";
         w.text = w.parts.lines[i];
         return true;
       }},
      {{"HexWithoutDataCode", MessageSource::Import, 1176, "a BIN column of an SQL row made HEX without its data code"},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t i : batchItems(w.parts, "SQLROW", "BIN"))
           if (w.parts.value(i, "KEY") != "Y") at.push_back(i);
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Only the type changes. The key column was left out of the choice, and the item itself
         // is named by the message here, not its row.
         w.parts.setValue(i, "TYPE", "HEX");
         w.name = w.parts.value(i, "NAME");
         w.text = w.parts.lines[i];
         return true;
       }},
      {{"MapNamedAsGroup", MessageSource::Import, 1266, "a map of its map group's name"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":MAP")) {
           const std::string group = w.parts.value(i, "GRPNAME");
           if (group.empty() || group[0] == 'O') continue;
           // The map takes the name of its own group, which is known to exist because it was just
           // read.
           w.parts.setValue(i, "MAPNAME", group);
           w.name = group;
           w.text = w.parts.lines[i];
           return true;
         }
         return false;
       }},
      {{"ErrorRoutineOfExecute", MessageSource::Import, 1053, "an EXECUTE process names an error routine"},
       [](Work& w) {
         const std::vector<size_t> at = batchProcesses(w.parts, "EXECUTE", "");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         w.name = w.parts.value(i, "NAME");
         // The routine named is the process itself, a name that surely exists, so only its being
         // given for EXECUTE is wrong.
         w.parts.insert(w.parts.afterTag(i), "           ERRRTN=" + w.name);
         w.text = w.parts.lines[i] + " ERRRTN=" + w.name;
         return true;
       }},
      // A warning: the process gets the routine that closes the program.
      {{"ErrorRoutineNamesNothing", MessageSource::Generator, 125,
        "a batch process's error routine names nothing the application holds", true},
       [](Work& w) {
         for (size_t i : w.parts.tags(":FUNC")) {
           const std::string name = w.parts.value(i, "NAME");
           if (name.empty() || name[0] == 'O' || w.parts.value(i, "ERRRTN").empty()) continue;
           // Cuts the process name to 15 characters before adding three, so the result is never
           // longer than 18 and is refused for naming nothing rather than for its length.
           const std::string wrong = name.substr(0, 15) + "-ZZ";
           if (!w.parts.setValue(i, "ERRRTN", wrong)) continue;
           w.name = wrong;
           w.text = w.parts.lines[i] + " ERRRTN=" + wrong;
           return w.batchOnly();
         }
         return false;
       }},
      {{"SqlClauseTwice", MessageSource::Import, 1099, "an SQL process gives one clause twice"},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t i : w.parts.tags(":SQL"))
           if (w.parts.functionOf(i)[0] != 'O') at.push_back(i);
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Finds the end of the drawn clause so that the whole block can be repeated, tag and end
         // tag included.
         size_t end = i + 1;
         while (end < w.parts.lines.size() && w.parts.lines[end] != ":ESQL.") ++end;
         if (end == w.parts.lines.size()) return false;
         // Copied into a vector of its own first, because a range of a vector may not be inserted
         // into that same vector.
         const std::vector<std::string> block(w.parts.lines.begin() + static_cast<long>(i),
                                              w.parts.lines.begin() + static_cast<long>(end + 1));
         w.parts.lines.insert(w.parts.lines.begin() + static_cast<long>(end + 1), block.begin(), block.end());
         w.name = w.parts.functionOf(i);
         w.text = w.parts.lines[i] + " twice in " + w.name;
         return true;
       }},
      {{"TableRowValues", MessageSource::Import, 1149, "a table row with a value more than the table's columns"},
       [](Work& w) {
         // The rows of all tables are candidates, so a table with many rows is drawn more often.
         const std::vector<size_t> at = w.parts.tags(":row");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Adds one more value than the table has columns; those before it still match their
         // columns.
         w.parts.lines[i] += " 'X'";
         size_t t = i;
         while (t > 0 && !startsWith(w.parts.lines[t], ":TBLE ")) --t;
         w.name = w.parts.value(t, "NAME");
         w.text = w.parts.lines[i] + " in " + w.name;
         return true;
       }},
      {{"TableValueTooLong", MessageSource::Import, 1150, "a table row's value longer than its column"},
       [](Work& w) {
         const std::vector<size_t> at = w.parts.tags(":row");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         std::string& l = w.parts.lines[i];
         // Finds the first quoted value of the row; without a closing quote on the line the
         // mistake fails.
         const size_t open = l.find('\''), close = open == std::string::npos ? open : l.find('\'', open + 1);
         if (close == std::string::npos) return false;
         // Puts the extra characters just ahead of the closing quote, so '0001' becomes
         // '0001XXXX...' and stays a well-formed literal.
         l.insert(close, "XXXXXXXXXXXXXXXXXXXX");
         size_t t = i;
         while (t > 0 && !startsWith(w.parts.lines[t], ":TBLE ")) --t;
         w.name = w.parts.value(t, "NAME");
         w.text = l + " in " + w.name;
         return true;
       }},
      {{"FieldsOverlap", MessageSource::Import, 1251, "a map field placed where the field before it stands"},
       [](Work& w) {
         std::vector<std::pair<size_t, size_t>> at;  // a field and the one after it, in one map
         // Holds one of three things: the position of the field before in this batch map, npos
         // when the map has had none yet, or npos - 1 while inside an online map, whose fields are
         // skipped.
         size_t previous = std::string::npos;
         for (size_t i = 0; i < w.parts.lines.size(); ++i) {
           const std::string& l = w.parts.lines[i];
           if (startsWith(l, ":MAP ")) previous = w.parts.value(i, "GRPNAME")[0] == 'O' ? std::string::npos - 1 : std::string::npos;
           if (previous == std::string::npos - 1) continue;
           if (startsWith(l, ":VFIELD ") || startsWith(l, ":CFIELD ")) {
             // Pairs are formed only within one map, since the map tag resets the state.
             if (previous != std::string::npos) at.push_back({previous, i});
             previous = i;
           }
         }
         if (at.empty()) return false;
         const auto [first, second] = w.draw.pick(at);
         // Row and column are both copied from the first field, so the two begin at the same
         // position whatever their lengths.
         w.parts.setValue(second, "ROW", w.parts.value(first, "ROW"));
         w.parts.setValue(second, "COLUMN", w.parts.value(first, "COLUMN"));
         size_t m = first;
         while (m > 0 && !startsWith(w.parts.lines[m], ":MAP ")) --m;
         w.name = w.parts.value(m, "GRPNAME");
         w.text = w.parts.lines[second] + " in map " + w.parts.value(m, "MAPNAME");
         return true;
       }},
      {{"FieldsOutOfOrder", MessageSource::Import, 1255,
        "a map's last field moved to the end of the map's first row"},
       [](Work& w) {
         // The maps of the batch applications: their field tags.
         std::vector<std::vector<size_t>> maps;
         for (size_t i = 0; i < w.parts.lines.size(); ++i) {
           const std::string& l = w.parts.lines[i];
           // Each inner vector starts with the map's tag, and its field tags follow in the order
           // of the text.
           if (startsWith(l, ":MAP ")) maps.push_back({i});
           else if (!maps.empty() && (startsWith(l, ":VFIELD ") || startsWith(l, ":CFIELD "))) maps.back().push_back(i);
         }
         // Pointers into maps, which stay good because maps does not grow any more.
         std::vector<const std::vector<size_t>*> fit;
         for (const std::vector<size_t>& m : maps) {
           if (m.size() < 3 || w.parts.value(m[0], "GRPNAME")[0] == 'O') continue;
           const size_t last = m.back();
           const int bytes = std::atoi(w.parts.value(last, "BYTES").c_str());
           // The column at which the fields of row 1 end, the map's last field left out; zero when
           // row 1 holds none of them.
           int end = 0;
           for (size_t k = 1; k + 1 < m.size(); ++k)
             if (std::atoi(w.parts.value(m[k], "ROW").c_str()) == 1)
               end = std::max(end, std::atoi(w.parts.value(m[k], "COLUMN").c_str()) + std::atoi(w.parts.value(m[k], "BYTES").c_str()));
           // The last field must now stand below row 1, and its new place has to be clear of the
           // fields there. With row 1 used up to 20 and a field of 10 bytes, 22 is below 68 and
           // the map is taken.
           if (std::atoi(w.parts.value(last, "ROW").c_str()) > 1 && end > 0 && end + 2 < 78 - bytes) fit.push_back(&m);
         }
         if (fit.empty()) return false;
         const std::vector<size_t>& m = *w.draw.pick(fit);
         const int bytes = std::atoi(w.parts.value(m.back(), "BYTES").c_str());
         char column[8];
         // The new column is counted back from 78: a field of 10 bytes starts at 068.
         std::snprintf(column, sizeof column, "%03d", 78 - bytes);
         // The tag keeps its place in the text, last in the map, while its position moves to row
         // 1. The order of the text and the order on the map then disagree, without an overlap.
         w.parts.setValue(m.back(), "ROW", "001");
         w.parts.setValue(m.back(), "COLUMN", column);
         w.name = w.parts.value(m[0], "GRPNAME");
         w.text = w.parts.lines[m.back()] + " in map " + w.parts.value(m[0], "MAPNAME");
         return true;
       }},
      {{"FieldOutsideMap", MessageSource::Import, 1253, "a map field on row 99"},
       [](Work& w) {
         std::vector<size_t> at;
         size_t m = 0;
         for (size_t i = 0; i < w.parts.lines.size(); ++i) {
           if (startsWith(w.parts.lines[i], ":MAP ")) m = i;
           if (startsWith(w.parts.lines[i], ":VFIELD ") && w.parts.value(m, "GRPNAME")[0] != 'O') at.push_back(i);
         }
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Only the row changes; the column stays valid, so the field is refused for lying below
         // the map.
         w.parts.setValue(i, "ROW", "099");
         size_t t = i;
         while (t > 0 && !startsWith(w.parts.lines[t], ":MAP ")) --t;
         w.name = w.parts.value(t, "GRPNAME");
         w.text = w.parts.lines[i] + " in map " + w.parts.value(t, "MAPNAME");
         return true;
       }},
      {{"NumericEditOfCharacters", MessageSource::Import, 1210, "a character field of a map given a numeric edit"},
       [](Work& w) {
         std::vector<size_t> at;
         size_t m = 0;
         for (size_t i = 0; i < w.parts.lines.size(); ++i) {
           if (startsWith(w.parts.lines[i], ":MAP ")) m = i;
           if (startsWith(w.parts.lines[i], ":VFIELD ") && w.parts.value(i, "TYPE") == "CHA" &&
               w.parts.value(m, "GRPNAME")[0] != 'O')
             at.push_back(i);
         }
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Goes directly behind the field's tag. The field is chosen by TYPE=CHA, for which the
         // edit is not meant.
         w.parts.insert(w.parts.afterTag(i), ":MAPEDITS ZEROEDIT=Y.");
         size_t t = i;
         while (t > 0 && !startsWith(w.parts.lines[t], ":MAP ")) --t;
         w.name = w.parts.value(t, "GRPNAME");
         w.text = w.parts.lines[i] + " ZEROEDIT=Y in map " + w.parts.value(t, "MAPNAME");
         return true;
       }},
      {{"SqlRowFiller", MessageSource::Import, 1120, "an SQL row record holds a filler"},
       [](Work& w) {
         // Starts from the table tags, which only an SQL row record has, and finds the record by
         // walking up.
         for (size_t i : w.parts.tags(":SQLTABLE")) {
           const size_t r = w.parts.recordOf(i);
           const std::string row = w.parts.value(r, "NAME");
           if (row.empty() || row[0] == 'O') continue;
           // The filler is placed below the table's tag, ahead of the first column.
           w.parts.insert(i + 1, ":RECDITEM NAME=* USAGE=NONSHARED TYPE=CHA BYTES=4");
           w.name = row;
           w.text = "a filler in " + row;
           return true;
         }
         return false;
       }},
      {{"DeviceMisspelled", MessageSource::Import, 1288, "a print map's device misspelled PRINTERX"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":MAP"))
           if (w.parts.value(i, "DEVICES") == "PRINTER" && w.parts.value(i, "GRPNAME")[0] != 'O') {
             // The message names the wrong value, so that value and not the map group is expected.
             w.parts.setValue(i, "DEVICES", "PRINTERX");
             w.name = "PRINTERX";
             w.text = w.parts.lines[i];
             return true;
           }
         return false;
       }},
      // ---- the generator ---------------------------------------------------
      {{"QualifiedItemMisspelled", MessageSource::Generator, 88,
        "a statement names an item of its record, misspelled after the record's name"},
       [](Work& w) {
         // Each hit keeps the line and the first character of the item's name, behind the four
         // characters of AWS. or BWS.
         std::vector<std::pair<size_t, size_t>> at;  // line, the item's start
         for (size_t i : w.parts.batchLogic())
           for (const char* rec : {"AWS.", "BWS."})
             for (size_t p = w.parts.lines[i].find(rec); p != std::string::npos; p = w.parts.lines[i].find(rec, p + 1))
               if (p == 0 || !std::isalnum(static_cast<unsigned char>(w.parts.lines[i][p - 1])))
                 at.push_back({i, p + 4});
         if (at.empty()) return false;
         // From here on exactly one place is changed, although one line may have given several
         // candidates.
         const auto [i, from] = w.draw.pick(at);
         std::string& l = w.parts.lines[i];
         size_t to = from;
         while (to < l.size() && (std::isalnum(static_cast<unsigned char>(l[to])) || l[to] == '-')) ++to;
         // A name of 18 characters or more would become too long and raise a different message, so
         // this draw is given up.
         if (to - from >= 18) return false;
         // AWS.A-W1 becomes AWS.A-W1Q: the record is right and the item unknown in it.
         l.insert(to, "Q");
         // The length counts the letter just inserted.
         w.name = l.substr(from, to + 1 - from);
         w.text = "in " + w.parts.functionOf(i) + ": " + l;
         return w.batchOnly();
       }},
      {{"ReturnedValueWithoutReturn", MessageSource::Generator, 82,
        "a process that returns nothing returns a value"},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t i : w.parts.tags(":FUNC")) {
           const std::string n = w.parts.value(i, "NAME");
           if (n.empty() || n[0] == 'O') continue;
           bool returns = false;
           // Zero stands for no BEFORE block. That is unambiguous because the search begins behind
           // the process's own tag.
           size_t before = 0;
           for (size_t j = i + 1; j < w.parts.lines.size() && !startsWith(w.parts.lines[j], ":EFUNC"); ++j) {
             if (startsWith(w.parts.lines[j], ":RETURN")) returns = true;
             if (w.parts.lines[j] == ":BEFORE.") before = j;
           }
           // Only a process that declares no :RETURN and has logic can show the fault.
           if (!returns && before) at.push_back(before);
         }
         if (at.empty()) return false;
         const size_t b = w.draw.pick(at);
         // Placed first in the logic, so it is there whatever the process goes on to do.
         w.parts.insert(b + 1, "QYWRTN(1);");
         w.name = w.parts.functionOf(b);
         w.text = "QYWRTN(1); in " + w.name;
         return w.batchOnly();
       }},
      {{"IndexedKeysDiffer", MessageSource::Generator, 92,
        "a record of an indexed file of two records gains an item before its key"},
       [](Work& w) {
         // Groups the indexed records by file. The map is sorted by file name, so the choice below
         // is the same for one set of parts and needs no draw.
         std::map<std::string, std::vector<size_t>> byFile;
         for (size_t r : w.parts.tags(":RECORD")) {
           const std::string n = w.parts.value(r, "NAME");
           if (w.parts.value(r, "ORG") == "INDEXED" && !n.empty() && n[0] != 'O')
             byFile[w.parts.value(r, "FILENAME")].push_back(r);
         }
         for (const auto& [file, records] : byFile) {
           if (records.size() < 2) continue;
           const size_t r = records.back();
           const std::string n = w.parts.value(r, "NAME");
           // One byte at the front moves every item behind it by one, the key included, while the
           // other record of the file keeps its key where it was. The name is cut to 12 characters
           // before three are added.
           w.parts.insert(w.parts.afterTag(r), ":RECDITEM NAME=" + n.substr(0, 12) + "-ZQ LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1");
           w.name = n;
           w.text = "record " + n + " of file " + file + " gains an item before its key";
           return w.batchOnly();
         }
         return false;
       }},
      {{"SqlRowAllReadOnly", MessageSource::Generator, 98,
        "every column of an SQL row that a REPLACE without SET changes is made read-only"},
       [](Work& w) {
         for (size_t f : batchProcesses(w.parts, "REPLACE", "SQLROW")) {
           // A process that gives its own SET clause does not depend on the columns being
           // changeable and is passed over.
           bool set = false;
           for (size_t j = f + 1; j < w.parts.lines.size() && !startsWith(w.parts.lines[j], ":EFUNC"); ++j)
             set = set || startsWith(w.parts.lines[j], ":SQL CLAUSE=SET");
           if (set) continue;
           const std::string row = w.parts.value(f, "OBJECT");
           const size_t r = w.parts.record(row);
           std::vector<size_t> columns;
           // Gathers the columns of the row up to the end of the record, the key left out as it is
           // not changed anyway.
           for (size_t i = r + 1; i < w.parts.lines.size() && !startsWith(w.parts.lines[i], ":ERECORD"); ++i)
             if (startsWith(w.parts.lines[i], ":RECDITEM ") && w.parts.value(i, "KEY") != "Y") columns.push_back(i);
           if (columns.empty()) return false;
           // Works from the last column to the first: each insert moves only the lines behind it,
           // so the positions still to come hold.
           for (auto c = columns.rbegin(); c != columns.rend(); ++c)
             w.parts.insert(w.parts.afterTag(*c), "           READONLY=Y");
           w.name = row;
           w.text = "every column of " + row + " but its key read-only; " + w.parts.value(f, "NAME") + " gives no SET";
           return w.batchOnly();
         }
         return false;
       }},
      {{"HostVariableMisspelled", MessageSource::Generator, 79, "an SQL clause names a misspelled host variable"},
       [](Work& w) {
         // Each hit keeps the line and the first letter behind the colon. A colon that no letter
         // follows starts no host variable.
         std::vector<std::pair<size_t, size_t>> at;  // line, the host variable's first character
         bool in = false;
         for (size_t i = 0; i < w.parts.lines.size(); ++i) {
           const std::string& l = w.parts.lines[i];
           if (startsWith(l, ":SQL ")) in = w.parts.functionOf(i)[0] != 'O';
           else if (l == ":ESQL.") in = false;
           else if (in)
             for (size_t p = l.find(':'); p != std::string::npos; p = l.find(':', p + 1))
               if (p + 1 < l.size() && std::isalpha(static_cast<unsigned char>(l[p + 1]))) at.push_back({i, p + 1});
         }
         if (at.empty()) return false;
         const auto [i, from] = w.draw.pick(at);
         std::string& l = w.parts.lines[i];
         size_t to = from;
         while (to < l.size() && (std::isalnum(static_cast<unsigned char>(l[to])) || l[to] == '-')) ++to;
         // A qualified host variable (":REC.ITEM") would raise "has no item".
         if (to - from >= 18 || (to < l.size() && l[to] == '.')) return false;
         // The added letter makes a name that nothing defines; name and text are then read from
         // the changed line.
         l.insert(to, "Q");
         w.name = l.substr(from, to + 1 - from);
         w.text = "in " + w.parts.functionOf(i) + ": " + l;
         return w.batchOnly();
       }},
      {{"MessageTableMissing", MessageSource::Generator, 67,
        "a batch application's message table is not among the parts"},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t i : w.parts.tags(":APPL"))
           if (w.parts.value(i, "TYPE") == "MAINBATCH" && w.parts.value(i, "MSGTABLE").empty()) at.push_back(i);
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The name has a valid length, so the import accepts it and the table is missed only when
         // the application is generated.
         w.parts.insert(i + 1, "           MSGTABLE=ZZM");
         w.name = w.parts.value(i, "NAME");
         w.text = w.parts.lines[i] + " MSGTABLE=ZZM";
         return w.batchOnly();
       }},
      {{"MoveCharactersIntoBinary", MessageSource::Generator, 93, "a MOVE of a CHA item into a BIN item"},
       [](Work& w) {
         const std::vector<size_t> from = batchItems(w.parts, "WORKSTOR", "CHA"), to = batchItems(w.parts, "WORKSTOR", "BIN");
         if (from.empty() || to.empty()) return false;
         // Both items are drawn from all batch working storage, and a pair that is not of AWS
         // gives up below. The next seed then draws another pair.
         const size_t f = w.draw.pick(from), t = w.draw.pick(to);
         if (w.parts.value(f, "NAME")[0] != 'A' || w.parts.value(t, "NAME")[0] != 'A') return false;
         const std::string rf = w.parts.value(w.parts.recordOf(f), "NAME"), rt = w.parts.value(w.parts.recordOf(t), "NAME");
         if (rf != "AWS" || rt != "AWS") return false;
         w.name = w.parts.value(f, "NAME");
         w.text = "MOVE";
         // Both names are qualified by their record, so the statement is clear in any process it
         // lands in.
         std::string stmt = "MOVE AWS." + w.name + " TO AWS." + w.parts.value(t, "NAME") + ";";
         // Looks for processes of the first batch application by their prefix A- and leaves out
         // those that begin with A-S.
         std::vector<size_t> at;
         for (size_t i = 0; i + 1 < w.parts.lines.size(); ++i)
           if (w.parts.lines[i] == ":BEFORE." && startsWith(w.parts.functionOf(i), "A-") &&
               w.parts.functionOf(i).rfind("A-S", 0) != 0)
             at.push_back(i);
         if (at.empty()) return false;
         // The draw falls inside the insert and so comes after the two draws of the items; the
         // order is part of what a seed gives.
         w.parts.insert(w.draw.pick(at) + 1, stmt);
         w.text = stmt;
         return w.batchOnly();
       }},
      {{"MoveDecimalsIntoCharacters", MessageSource::Generator, 94, "a MOVE of a PACK item with decimals into a CHA item"},
       [](Work& w) {
         const std::vector<size_t> to = batchItems(w.parts, "WORKSTOR", "CHA");
         std::string target;
         // Keeps overwriting, so the last character item of AWS is the target.
         for (size_t t : to)
           if (w.parts.value(w.parts.recordOf(t), "NAME") == "AWS") target = w.parts.value(t, "NAME");
         if (target.empty()) return false;
         // Inserts the source item into the record. If the mistake fails after this, the change is
         // lost with the copy it was made on.
         if (addWorkItem(w, "A-ZPK", "TYPE=PACK BYTES=5 DECIMALS=2").empty()) return false;
         const std::string stmt = "MOVE AWS.A-ZPK TO AWS." + target + ";";
         // Collected only now, since the new item has moved every line below the record.
         std::vector<size_t> at;
         for (size_t i = 0; i + 1 < w.parts.lines.size(); ++i)
           if (w.parts.lines[i] == ":BEFORE." && startsWith(w.parts.functionOf(i), "A-") &&
               w.parts.functionOf(i).rfind("A-S", 0) != 0)
             at.push_back(i);
         if (at.empty()) return false;
         w.parts.insert(w.draw.pick(at) + 1, stmt);
         w.name = "A-ZPK";
         w.text = stmt;
         return w.batchOnly();
       }},
      {{"OptionNotForSerial", MessageSource::Generator, 99, "an ADD process of a serial record made a DELETE"},
       [](Work& w) {
         const std::vector<size_t> at = batchProcesses(w.parts, "ADD", "SERIAL");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The process keeps its record and its name, so the option alone does not go with the
         // file's organisation.
         w.parts.setValue(i, "OPTION", "DELETE");
         w.name = w.parts.value(i, "NAME");
         w.text = w.parts.lines[i];
         return w.batchOnly();
       }},
      {{"MessageQueueOffTarget", MessageSource::Generator, 110, "a batch serial file described as a message queue"},
       [](Work& w) { return describeFileAs(w, "ADD", "SERIAL", "8"); }},
      {{"RelativeInSequentialFile", MessageSource::Generator, 111, "a batch relative file described as sequential"},
       [](Work& w) { return describeFileAs(w, "ADD", "RELATIVE", "10"); }},
      {{"QueueKeyNoNumber", MessageSource::Generator, 112,
        "a batch indexed file with a character key described as a temporary-storage queue"},
       [](Work& w) { return describeFileAs(w, "ADD", "INDEXED", "15", "CHA"); }},
      {{"RelativeKeyNoItem", MessageSource::Generator, 104, "a relative record's KEY misspelled"},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t r : w.parts.tags(":RECORD"))
           if (w.parts.value(r, "ORG") == "RELATIVE" && w.parts.value(r, "NAME")[0] != 'O') at.push_back(r);
         if (at.empty()) return false;
         const size_t r = w.draw.pick(at);
         std::string k = w.parts.value(r, "KEY");
         // A key of fewer than 18 characters gets an X behind it; one of 18 has its last character
         // replaced, so that it is not refused for its length.
         k = k.size() < 18 ? k + "X" : k.substr(0, 17) + "X";
         w.parts.setValue(r, "KEY", k);
         w.name = k;
         w.text = w.parts.lines[r];
         return w.batchOnly();
       }},
      // An item made SHARED whose name no data item part defines: it has no
      // type or length to take.
      {{"SharedItemUndefined", MessageSource::Generator, 115, "a working-storage item made SHARED, no item part of its name"},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t i : batchItems(w.parts, "WORKSTOR")) {
           const std::string n = w.parts.value(i, "NAME");
           // Looks for an item part of the same name, which would give the shared item a type;
           // such an item is no use here.
           bool global = false;
           for (size_t g : w.parts.tags(":ITEM")) global = global || w.parts.value(g, "NAME") == n;
           if (!global && n != "*" && w.parts.value(i, "USAGE") == "NONSHARED" && !w.parts.value(i, "TYPE").empty())
             at.push_back(i);
         }
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Name and level are saved before the lines are erased.
         w.name = w.parts.value(i, "NAME");
         const std::string level = w.parts.value(i, "LEVEL");
         const size_t end = w.parts.afterTag(i);
         w.parts.lines.erase(w.parts.lines.begin() + static_cast<long>(i), w.parts.lines.begin() + static_cast<long>(end));
         // Written anew without type and length, for with them the item would be refused by the
         // import for a different reason.
         w.parts.insert(i, ":RECDITEM NAME=" + w.name + " LEVEL=" + level + " USAGE=SHARED");
         w.text = w.parts.lines[i];
         return w.batchOnly();
       }},
      {{"ConversesOnBatch", MessageSource::Generator, 95, "the online application generated for a batch target"},
       [](Work& w) {
         // Needs an application of each kind: one to be generated in the wrong place and a batch
         // run to do it in.
         if (w.app.onlineApplications.empty() || w.app.batchApplications.empty()) return false;
         const std::string online = w.app.onlineApplications.front();
         // The parts are not changed at all; the mistake lies in the list of what is generated.
         w.app.batchApplications.push_back(online);
         // The maps go along with their application, so that missing maps are not what is
         // reported. Groups already listed are not added again.
         for (const std::string& m : w.app.onlineMapGroups)
           if (std::find(w.app.batchMapGroups.begin(), w.app.batchMapGroups.end(), m) == w.app.batchMapGroups.end())
             w.app.batchMapGroups.push_back(m);
         w.name = online;
         w.text = "application " + online + " generated for the batch targets";
         return w.batchOnly();
       }},
      {{"StructureLacksFunction", MessageSource::Generator, 100,
        "the structure list leaves out a function that takes parameters"},
       [](Work& w) {
         // Only a function a batch application lists: the database
         // application is generated on one target alone, and its list
         // may hold functions no other application takes.
         std::set<std::string> batchListed;
         // A line of the structure list holds the application, a level, a kind and a name. Lines
         // with fewer than four words are skipped.
         for (const std::string& l : splitLines(w.app.structure)) {
           std::istringstream words(l);
           std::string app, level, kind, name;
           if (!(words >> app >> level >> kind >> name)) continue;
           if (std::find(w.app.batchApplications.begin(), w.app.batchApplications.end(), app) !=
               w.app.batchApplications.end())
             batchListed.insert(name);
         }
         std::vector<std::string> withParms;
         // A function enters the list once for each of its parameters, so one with several is
         // drawn more often.
         for (size_t i : w.parts.tags(":PARM")) {
           size_t f = i;
           while (f > 0 && !startsWith(w.parts.lines[f], ":FUNC ")) --f;
           const std::string n = w.parts.value(f, "NAME");
           if (!n.empty() && n[0] != 'O' && batchListed.count(n)) withParms.push_back(n);
         }
         if (withParms.empty()) return false;
         const std::string fn = w.draw.pick(withParms);
         // Removes each line that ends in a blank and the function's name, under whatever
         // application it stands. The blank keeps a function whose name merely ends the same.
         std::vector<std::string> lines = splitLines(w.app.structure), kept;
         for (const std::string& l : lines)
           if (l.size() < fn.size() + 1 || l.compare(l.size() - fn.size() - 1, std::string::npos, " " + fn) != 0)
             kept.push_back(l);
         // Nothing removed would mean nothing to report.
         if (kept.size() == lines.size()) return false;
         w.app.structure = joinLines(kept);
         w.name = fn;
         w.text = "the structure list without " + fn;
         return w.batchOnly();
       }},
      // ---- the import: further messages (after the generator's, so that the
      // mistakes above keep their draws) -------------------------------------
      // ---- the import: further statement faults ----------------------------
      {{"ExpressionNestedTooDeep", MessageSource::Import, 2002, "an expression in 600 pairs of parentheses"},
       inLogic("A-W1 = " + repeatedLines(std::string(60, '('), 10) + "\n1\n" + repeatedLines(std::string(60, ')'), 10) + ";")},
      {{"SignApartFromNumber", MessageSource::Import, 2015, "a minus sign and its number apart"},
       inLogic("MOVE - 1 TO A-W1;")},
      {{"FlagWordValue", MessageSource::Import, 2034, "a flag word given a value it does not take"},
       inLogic("QYWREPLY = 2;")},
      {{"CalledNameTooLong", MessageSource::Import, 2009, "a CALL names a program with a dash"},
       inLogic("CALL PROG-X;")},
      {{"CallOfMoreThanThirty", MessageSource::Import, 2040, "a CALL with 32 arguments"},
       inLogic("CALL ASUB " + repeatedLines("A-W2, A-W2, A-W2, A-W2", 8, ",\n") + ";")},
      {{"CommitOfALiteral", MessageSource::Import, 2039, "the commit function given a number"},
       inLogic("QYWCOMIT(5);")},
      {{"ConcatenationOfALiteral", MessageSource::Import, 2043, "the concatenation function given a literal"},
       inLogic("QYWCONCT(A-W2, 'A', A-W2);")},
      {{"PurgeOfANumber", MessageSource::Import, 2047, "the purge function given a number"},
       inLogic("QYWPURGE(5);")},
      {{"MaximumOfOne", MessageSource::Import, 2060, "the maximum function given one argument"},
       inLogic("A-W1 = QYWMAX(A-W1);")},
      {{"TooManyMessages", MessageSource::Import, 2003, "300 statements each with a syntax error"},
       inLogic(repeatedLines("A-W1 = = ;", 300))},
      {{"LogicEndsInStatement", MessageSource::Import, 2005, "the logic ends inside its last statement"},
       [](Work& w) { return endLogicWith(w, "A-W1 ="); }},
      {{"GroupLengthDiffers", MessageSource::Import, 1167,
        "an item under a CHA item of another length makes it a group"},
       [](Work& w) {
         std::vector<std::pair<size_t, size_t>> at;  // a CHA item and the item after it
         const std::vector<size_t> items = batchItems(w.parts, "WORKSTOR");
         // The two items must follow each other directly in the text, with no edits between them,
         // be of the same record and differ in length. Then the upper one becomes a group whose
         // length does not match its content.
         for (size_t k = 0; k + 1 < items.size(); ++k)
           if (w.parts.value(items[k], "TYPE") == "CHA" && w.parts.value(items[k], "LEVEL") == "03" &&
               w.parts.value(items[k + 1], "LEVEL") == "03" && w.parts.recordOf(items[k]) == w.parts.recordOf(items[k + 1]) &&
               w.parts.afterTag(items[k]) == items[k + 1] && !w.parts.value(items[k + 1], "TYPE").empty() &&
               w.parts.value(items[k], "BYTES") != w.parts.value(items[k + 1], "BYTES"))
             at.push_back({items[k], items[k + 1]});
         if (at.empty()) return false;
         const auto [group, under] = w.draw.pick(at);
         // Any level below 03 in rank makes the lower item part of the upper one.
         w.parts.setValue(under, "LEVEL", "07");
         w.name = w.parts.value(group, "NAME");
         w.text = w.parts.lines[under] + " under " + w.name;
         return true;
       }},
      {{"OccursInsideOccurs", MessageSource::Import, 1119, "an occurring item inside an occurring group"},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t r : w.parts.tags(":RECORD")) {
           // Names of up to 14 characters leave room for the three characters added to them below.
           const std::string n = w.parts.value(r, "NAME");
           if (!n.empty() && n[0] != 'O' && w.parts.value(r, "ORG") == "WORKSTOR" && n.size() <= 14) at.push_back(r);
         }
         if (at.empty()) return false;
         const size_t r = w.draw.pick(at);
         w.name = w.parts.value(r, "NAME");
         const size_t i = w.parts.afterTag(r);
         // The group is 8 bytes and its item is 4 bytes twice, so the lengths agree and only the
         // nesting of one occurrence in another is at fault.
         w.parts.insert(i, ":RECDITEM NAME=" + w.name + "-ZG LEVEL=03 USAGE=NONSHARED BYTES=8 OCCURS=2");
         w.parts.insert(i + 1, ":RECDITEM NAME=" + w.name + "-ZI LEVEL=05 USAGE=NONSHARED TYPE=BIN BYTES=4");
         w.parts.insert(i + 2, "           OCCURS=2");
         w.text = "an item of 2 occurrences in group " + w.name + "-ZG of 2 occurrences";
         return true;
       }},
      {{"ExecuteBuildWithSingleRow", MessageSource::Import, 1082, "an SQL inquiry given EXECBLD and SINGROW"},
       [](Work& w) {
         // Collects inquiries of both kinds; whichever is drawn is then made an INQUIRY, since
         // SINGROW belongs to that option.
         std::vector<size_t> at = batchProcesses(w.parts, "SETINQ", "SQLROW");
         for (size_t i : batchProcesses(w.parts, "INQUIRY", "SQLROW")) at.push_back(i);
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         w.parts.setValue(i, "OPTION", "INQUIRY");
         w.parts.insert(w.parts.afterTag(i), "           EXECBLD=Y SINGROW=Y");
         w.name = w.parts.value(i, "NAME");
         w.text = w.parts.lines[i] + " EXECBLD=Y SINGROW=Y";
         return true;
       }},
      {{"IntoListMalformed", MessageSource::Import, 907, "an INTO clause with an empty place in its list"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":SQL")) {
           if (w.parts.functionOf(i)[0] == 'O' || w.parts.value(i, "CLAUSE") != "SELECT") continue;
           // Finds the end of the SELECT clause, behind which an INTO clause belongs.
           size_t end = i + 1;
           while (end < w.parts.lines.size() && w.parts.lines[end] != ":ESQL.") ++end;
           if (end == w.parts.lines.size()) continue;
           // A process gives each clause once: an INTO of its own is spoilt.
           if (end + 2 < w.parts.lines.size() && w.parts.lines[end + 1] == ":SQL CLAUSE=INTO.") {
             // With an INTO clause present its first line is overwritten, so the clause still
             // stands only once.
             w.parts.lines[end + 2] = ":Z-H1,, :Z-H2";
           } else {
             // Otherwise a whole clause goes in behind the SELECT clause, its three lines at
             // rising positions.
             w.parts.insert(end + 1, ":SQL CLAUSE=INTO.");
             w.parts.insert(end + 2, ":Z-H1,, :Z-H2");
             w.parts.insert(end + 3, ":ESQL.");
           }
           w.name = w.parts.functionOf(i);
           w.text = "INTO :Z-H1,, :Z-H2 in " + w.name;
           return true;
         }
         return false;
       }},
      {{"OccurrenceCountNoItem", MessageSource::Import, 1113, "a record's NUMOCCUR names no item of it"},
       recordWith("SERIAL", "NUMOCCUR", [](const Parts& p, size_t r) { return p.value(r, "NAME").substr(0, 14) + "-ZZ"; })},
      {{"OccurrenceCountLast", MessageSource::Import, 1114, "a record's NUMOCCUR names its last item"},
       recordWith("SERIAL", "NUMOCCUR", [](const Parts& p, size_t r) {
         // Reads the top level only: an item inside a group is not the last one of the record. A
         // record without items gives an empty name, which recordWith takes as no place.
         const std::vector<size_t> items = topItems(p, r);
         return items.empty() ? std::string() : p.value(items.back(), "NAME");
       })},
      // The record's last top-level item is the one that occurs.
      {{"OccurringFiller", MessageSource::Import, 1115, "a record's occurring last item made a filler"},
       [](Work& w) {
         std::vector<std::pair<size_t, size_t>> at;
         for (size_t r : batchRecords(w.parts, "SERIAL")) {
           // Two top-level items are the least: one to serve as the count and one that occurs.
           const std::vector<size_t> items = topItems(w.parts, r);
           if (items.size() >= 2) at.push_back({r, items[0]});
         }
         if (at.empty()) return false;
         const auto [r, count] = w.draw.pick(at);
         // The first item's name is fetched before the lines change; it exists and stands ahead of
         // the last, so the count itself is valid.
         const std::string counter = w.parts.value(count, "NAME");
         // The name * makes the occurring item a filler. This comes before the insert below, which
         // would move the items.
         w.parts.setValue(topItems(w.parts, r).back(), "NAME", "*");
         w.parts.insert(w.parts.afterTag(r), "           NUMOCCUR=" + counter);
         w.name = w.parts.value(r, "NAME");
         w.text = w.parts.lines[r] + " NUMOCCUR=" + counter + ", its last item a filler";
         return true;
       }},
      {{"RedefinesItself", MessageSource::Import, 1116, "a redefining record names itself"},
       [](Work& w) {
         const std::vector<size_t> at = batchRecords(w.parts, "WORKSTOR");
         if (at.empty()) return false;
         const size_t r = w.draw.pick(at);
         w.name = w.parts.value(r, "NAME");
         w.parts.setValue(r, "ORG", "REDEFREC");
         // The keyword that names the record redefined has the same name as the organisation; here
         // it points back at its own record.
         w.parts.insert(w.parts.afterTag(r), "           REDEFREC=" + w.name);
         w.text = w.parts.lines[r] + " REDEFREC=" + w.name;
         return true;
       }},
      {{"AlternateWithTables", MessageSource::Import, 1117, "an SQL row given ALTSPEC=Y (an alternate record) with its tables"},
       recordWith("SQLROW", "ALTSPEC", [](const Parts&, size_t) { return std::string("Y"); })},
      {{"AlternateWithItems", MessageSource::Import, 1118, "an SQL row given ALTSPEC=Y (an alternate record) without its tables"},
       [](Work& w) {
         for (size_t r : batchRecords(w.parts, "SQLROW")) {
           // The table must follow the record's tag directly, or the record is passed over.
           const size_t t = w.parts.afterTag(r);
           if (t >= w.parts.lines.size() || !startsWith(w.parts.lines[t], ":SQLTABLE ")) continue;
           w.parts.lines.erase(w.parts.lines.begin() + static_cast<long>(t), w.parts.lines.begin() + static_cast<long>(w.parts.afterTag(t)));
           // With the table gone this position is right behind the record's tag, so the line that
           // starts with blanks becomes a continuation of it.
           w.parts.insert(t, "           ALTSPEC=Y");
           w.name = w.parts.value(r, "NAME");
           w.text = w.parts.lines[r] + " ALTSPEC=Y, without its :SQLTABLE";
           return true;
         }
         return false;
       }},
      {{"JoinWithoutTables", MessageSource::Import, 1125, "an SQL row's table replaced by a join condition"},
       [](Work& w) {
         for (size_t r : batchRecords(w.parts, "SQLROW")) {
           const size_t t = w.parts.afterTag(r);
           if (t >= w.parts.lines.size() || !startsWith(w.parts.lines[t], ":SQLTABLE ")) continue;
           w.parts.lines.erase(w.parts.lines.begin() + static_cast<long>(t), w.parts.lines.begin() + static_cast<long>(w.parts.afterTag(t)));
           // The join condition takes the place of the table, its three lines in order, which
           // leaves a condition with nothing to join.
           w.parts.insert(t, ":JOINCON.");
           w.parts.insert(t + 1, "B_ID = B_ID");
           w.parts.insert(t + 2, ":EJOINCON.");
           w.name = w.parts.value(r, "NAME");
           w.text = "a join condition in place of the :SQLTABLE of " + w.name;
           return true;
         }
         return false;
       }},
      {{"ColumnOfZonedType", MessageSource::Import, 1121, "an SQL row's column of type NUM"},
       sqlColumn("TYPE=NUM", [](Parts& p, size_t i) { p.setValue(i, "TYPE", "NUM"); })},
      {{"SecondTableNotReadOnly", MessageSource::Import, 1122, "an SQL row of two tables whose columns can be changed"},
       [](Work& w) {
         for (size_t r : batchRecords(w.parts, "SQLROW")) {
           const size_t t = w.parts.afterTag(r);
           if (t >= w.parts.lines.size() || !startsWith(w.parts.lines[t], ":SQLTABLE ")) continue;
           // The second table makes the row a join, whose columns would have to be read-only; they
           // are left as they are.
           w.parts.insert(w.parts.afterTag(t), ":SQLTABLE TABLEID='ZTB2'");
           w.name = w.parts.value(r, "NAME");
           w.text = "a second :SQLTABLE in " + w.name;
           return true;
         }
         return false;
       }},
      {{"CharacterColumnDataCode", MessageSource::Import, 2042, "a CHA column given a graphic data code"},
       sqlColumn("TYPE=CHA DATACODE=468", [](Parts& p, size_t i) {
         // Sets the type even when it was CHA already, so the data code is judged against a
         // character column in any case.
         p.setValue(i, "TYPE", "CHA");
         p.insert(p.afterTag(i), "           DATACODE=468");
       })},
      {{"HostTableNameNotValid", MessageSource::Import, 1094, "an SQL row's table name host variable is no reference"},
       [](Work& w) {
         for (size_t r : batchRecords(w.parts, "SQLROW")) {
           const size_t t = w.parts.afterTag(r);
           if (t >= w.parts.lines.size() || !startsWith(w.parts.lines[t], ":SQLTABLE ")) continue;
           // The flag says that the identifier is a host variable, and the two dots in a row make
           // it no reference.
           w.parts.lines[t] = ":SQLTABLE TABLEID='?A..B' TBLNHVAR=Y";
           w.name = w.parts.value(r, "NAME");
           w.text = w.parts.lines[t] + " in " + w.name;
           return true;
         }
         return false;
       }},
      {{"MinimumInputBeyondField", MessageSource::Import, 1212, "a map field's minimum input longer than the field"},
       mapFieldWith("CHA", [](const Parts& p, size_t i) {
         char n[8];
         // One more than the field holds, in two digits: a field of 5 bytes gets MININPUT=06.
         std::snprintf(n, sizeof n, "%02d", std::atoi(p.value(i, "BYTES").c_str()) + 1);
         return ":MAPEDITS MININPUT=" + std::string(n) + ".";
       })},
      {{"HexEditOfNumbers", MessageSource::Import, 1226, "a numeric map field given a hexadecimal edit"},
       mapFieldWith("NUM", fixedEdits(":MAPEDITS HEXEDIT=Y."))},
      {{"RangeUpsideDown", MessageSource::Import, 1219, "a map field's range with its low bound above the high"},
       mapFieldWith("NUM", fixedEdits(":MAPEDITS RANGE=9 1."))},
      {{"RangeBeyondDigits", MessageSource::Import, 1220, "a map field's range bound with more digits than the field"},
       mapFieldWith("NUM", [](const Parts& p, size_t i) {
         // The high bound has one digit more than the field: for 3 bytes it is 9999. The low bound
         // stays within it, so the range is not upside down as well.
         return ":MAPEDITS RANGE=1 " + std::string(std::atoi(p.value(i, "BYTES").c_str()) + 1, '9') + ".";
       })},
      {{"RangeWithDecimalPoint", MessageSource::Import, 1221, "a map field without decimals given a range of 1.5"},
       mapFieldWith("NUM", fixedEdits(":MAPEDITS RANGE=1.5 2."))},
      {{"RangeSigned", MessageSource::Import, 1222, "an unsigned map field given a range from -1"},
       mapFieldWith("NUM", fixedEdits(":MAPEDITS RANGE=-1 2."))},
      {{"DevicesOfTwoClasses", MessageSource::Import, 1208, "a print map also for a display device"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":MAP"))
           if (w.parts.value(i, "DEVICES") == "PRINTER" && w.parts.value(i, "GRPNAME")[0] != 'O') {
             // The value becomes two words, a printer and a display, which are of different
             // classes. The message names the map group.
             w.parts.setValue(i, "DEVICES", "PRINTER DSP-M2");
             w.name = w.parts.value(i, "GRPNAME");
             w.text = w.parts.lines[i];
             return true;
           }
         return false;
       }},
      {{"DeviceListedTwice", MessageSource::Import, 1294, "a print map listing its device twice"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":MAP"))
           if (w.parts.value(i, "DEVICES") == "PRINTER" && w.parts.value(i, "GRPNAME")[0] != 'O') {
             // The same device twice, so the classes agree and only the repetition is left to
             // report.
             w.parts.setValue(i, "DEVICES", "PRINTER PRINTER");
             w.name = w.parts.value(i, "GRPNAME");
             w.text = w.parts.lines[i];
             return true;
           }
         return false;
       }},
      {{"AreaBeyondDevice", MessageSource::Import, 1267, "a display area of 30 rows"},
       areaChanged("SIZE=030 080", [](Parts& p, size_t i) {
         std::string& l = p.lines[i];
         const size_t at = l.find("SIZE=");
         // Eight characters are replaced, SIZE= and three digits of the rows; the columns behind
         // them stay.
         l.replace(at, 8, "SIZE=030");
       })},
      {{"AreaDeviceTwice", MessageSource::Import, 1268, "two areas of a map group for one device"},
       areaChanged("two areas for one display", [](Parts& p, size_t i) {
         // Twelve rows from row 1 and twelve from row 13 do not overlap, so the two areas collide
         // only in their device.
         p.lines[i] = ":AREA SIZE=012 080 STARTPOS=0001 0001 DEVICE=" + p.value(i, "DEVICE");
         p.insert(i + 1, ":AREA SIZE=012 080 STARTPOS=0013 0001 DEVICE=" + p.value(i, "DEVICE"));
       })},
      // ---- the import: warnings, the part stays stored ------------------------
      {{"DataCodeOfBinary", MessageSource::Import, 1177, "a BIN column of an SQL row given a data code", true},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t i : batchItems(w.parts, "SQLROW", "BIN"))
           if (w.parts.value(i, "KEY") != "Y") at.push_back(i);
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The row itself is named by the message, which is a warning here and leaves the record
         // stored.
         w.parts.insert(w.parts.afterTag(i), "           DATACODE=500");
         w.name = w.parts.value(w.parts.recordOf(i), "NAME");
         w.text = w.parts.lines[i] + " DATACODE=500";
         return true;
       }},
      {{"HexColumnOfGraphicCode", MessageSource::Import, 1175, "a HEX column of an SQL row given a graphic data code", true},
       sqlColumn("TYPE=HEX DATACODE=460", [](Parts& p, size_t i) {
         // The type is changed together with the data code, since the message depends on the pair.
         p.setValue(i, "TYPE", "HEX");
         p.insert(p.afterTag(i), "           DATACODE=460");
       })},
      // The item's name, with its dash, then makes a column that must be
      // read-only: the run stops there.
      {{"ColumnNameLeftOut", MessageSource::Import, 1178, "an SQL row's column without its COLNAME", true},
       sqlColumn("no COLNAME", [](Parts& p, size_t i) { p.setValue(i, "COLNAME", ""); })},
      {{"FieldFoldingInFoldingMap", MessageSource::Import, 1215, "a print map field given its own folding", true},
       mapFieldWith("NUM", fixedEdits(":MAPEDITS FLDFOLD=Y."))},
      {{"SignedFieldLeftJustified", MessageSource::Import, 1224, "a signed numeric map field justified left", true},
       mapFieldWith("NUM", fixedEdits(":MAPEDITS SIGN=LEA JUSTIFY=LEF."))},
      {{"ClauseNotForOption", MessageSource::Import, 912, "an SQLEXEC process given an ORDERBY clause", true},
       [](Work& w) {
         for (size_t i : w.parts.tags(":SQL")) {
           if (w.parts.functionOf(i)[0] == 'O' || w.parts.value(i, "CLAUSE") != "SQLEXEC") continue;
           // The clause goes ahead of the existing one, at rising positions, so the SQL statement
           // itself is not disturbed.
           w.parts.insert(i, ":SQL CLAUSE=ORDERBY.");
           w.parts.insert(i + 1, "1");
           w.parts.insert(i + 2, ":ESQL.");
           w.name = w.parts.functionOf(i);
           w.text = "an ORDERBY clause in " + w.name;
           return true;
         }
         return false;
       }},
      // ---- the import: applications, tables and part heads -------------------
      {{"MapGroupMissing", MessageSource::Import, 1001, "the online application without its MAPGROUP"},
       [](Work& w) {
         // The removal is part of the condition: an application without the keyword returns false
         // there and the search goes on.
         for (size_t i : w.parts.tags(":APPL"))
           if (w.parts.value(i, "TYPE") == "MAIN" && w.parts.setValue(i, "MAPGROUP", "")) {
             w.name = w.parts.value(i, "NAME");
             w.text = w.parts.lines[i] + " without MAPGROUP";
             return true;
           }
         return false;
       }},
      {{"MainProcessesTooMany", MessageSource::Import, 1006, "an application naming its main process 300 times"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":MAINFUN")) {
           size_t a = i;
           while (a > 0 && !startsWith(w.parts.lines[a], ":APPL ")) --a;
           if (w.parts.value(a, "TYPE") != "MAINBATCH" || w.parts.lines[i + 1] != ":EMAINFUN.") continue;
           // Copies of the tag and its end tag, taken before the inserts move them.
           const std::vector<std::string> pair = {w.parts.lines[i], w.parts.lines[i + 1]};
           // 299 copies and the original make 300 entries, each complete.
           for (int k = 0; k < 299; ++k) w.parts.lines.insert(w.parts.lines.begin() + static_cast<long>(i), pair.begin(), pair.end());
           w.name = w.parts.value(a, "NAME");
           w.text = pair[0] + " 300 times in " + w.name;
           return true;
         }
         return false;
       }},
      {{"CallParametersTooMany", MessageSource::Import, 1008, "a called application of 40 parameters"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":CALLPARM")) {
           size_t a = i;
           while (a > 0 && !startsWith(w.parts.lines[a], ":APPL ")) --a;
           if (w.parts.value(a, "NAME")[0] == 'O') continue;
           // Every parameter has its own number, so none is a repetition. All go in at one
           // position and stand in falling order.
           for (int k = 0; k < 40; ++k) {
             char line[48];
             std::snprintf(line, sizeof line, ":CALLPARM NAME=Z-P%02d TYPE=ITEM", k);
             w.parts.insert(i, line);
           }
           w.name = w.parts.value(a, "NAME");
           w.text = "40 more :CALLPARM in " + w.name;
           return true;
         }
         return false;
       }},
      {{"MessageFileAndTable", MessageSource::Import, 1291, "a batch application given both a message file and a message table"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":APPL"))
           if (w.parts.value(i, "TYPE") == "MAINBATCH" && w.parts.value(i, "MSGTABLE").empty()) {
             // The same name serves for both keywords; giving both is the fault, whatever they
             // name.
             w.parts.insert(w.parts.afterTag(i), "           MSGFILE=ZZMSGA MSGTABLE=ZZMSGA");
             w.name = w.parts.value(i, "NAME");
             w.text = w.parts.lines[i] + " MSGFILE=ZZMSGA MSGTABLE=ZZMSGA";
             return true;
           }
         return false;
       }},
      {{"DateNotValid", MessageSource::Import, 1284, "a process dated the 45th of the 13th month"},
       [](Work& w) {
         const std::vector<size_t> at = batchProcesses(w.parts, "EXECUTE", "");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // Month and day are both out of range, so the value is no date in either order.
         w.parts.insert(w.parts.afterTag(i), "           DATE=13/45/99");
         w.name = w.parts.value(i, "NAME");
         w.text = w.parts.lines[i] + " DATE=13/45/99";
         return true;
       }},
      {{"DateInTheFuture", MessageSource::Import, 1285, "a process dated in 2099"},
       [](Work& w) {
         const std::vector<size_t> at = batchProcesses(w.parts, "EXECUTE", "");
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // A valid date, but of a year far ahead.
         w.parts.insert(w.parts.afterTag(i), "           DATE=12/31/2099");
         w.name = w.parts.value(i, "NAME");
         w.text = w.parts.lines[i] + " DATE=12/31/2099";
         return true;
       }},
      // A warning: the table is stored, and the run goes on (the message
      // table name's own warning, 1156, names no part).
      {{"MessageTableColumns", MessageSource::Import, 1148, "a match table made a message table", true},
       [](Work& w) {
         for (size_t i : w.parts.tags(":TBLE")) {
           const std::string n = w.parts.value(i, "NAME");
           if (n.empty() || n[0] == 'O' || w.parts.value(i, "TABTYPE") != "MATCHVALID") continue;
           // A match table lacks the columns a message table has, so changing its type alone is
           // enough.
           w.parts.setValue(i, "TABTYPE", "MESSAGE");
           w.name = n;
           w.text = w.parts.lines[i];
           return w.batchOnly();
         }
         return false;
       }},
      // ---- the import: the hierarchical database's calls and PSB ------------
      // Each changes the drawn database application (generated on its own
      // target only, so every target's import sees the change).
      {{"ScanUpdateNotScan", MessageSource::Import, 1054, "a database read given SCANUPD", true},
       hquCall("H-INQ", "SCANUPD=Y", [](Parts& p, size_t f) { return addToTag(p, p.find(f, ":HQUCALL "), "SCANUPD=Y"); }), true},
      {{"ScanParallelNotScan", MessageSource::Import, 1055, "a database read for update given SCANPAR", true},
       hquCall("H-UPD", "SCANPAR=Y", [](Parts& p, size_t f) { return addToTag(p, p.find(f, ":HQUCALL "), "SCANPAR=Y"); }), true},
      {{"CommandCodeUnknown", MessageSource::Import, 1063, "a search argument given command code K"},
       hquCall("H-INQ", "CMDCODES='K'", codes("K")), true},
      {{"CommandCodeNotForOption", MessageSource::Import, 1064, "a database read given command code F"},
       hquCall("H-INQ", "CMDCODES='F'", codes("F")), true},
      {{"CommandCodesTogether", MessageSource::Import, 1065, "a search argument given command codes U and V"},
       hquCall("H-INQ", "CMDCODES='UV'", codes("UV")), true},
      {{"CommandCodeAfterBlank", MessageSource::Import, 1062, "a search argument given command codes 'U P'", true},
       hquCall("H-INQ", "CMDCODES='U P'", codes("U P")), true},
      {{"ConcatenatedKeyOnInsert", MessageSource::Import, 1060, "an insert's own search argument given command code C"},
       hquCall("H-ADD", "CMDCODES='C' on the last argument", [](Parts& p, size_t f) {
         // Walks to the end of the process and keeps the last search argument, the one for the
         // segment that is inserted.
         size_t last = std::string::npos;
         for (size_t i = f + 1; i < p.lines.size() && !startsWith(p.lines[i], ":EFUNC"); ++i)
           if (startsWith(p.lines[i], ":SSA ")) last = i;
         if (last == std::string::npos) return false;
         // The line is written anew with its own segment name; the arguments before it keep their
         // form.
         p.lines[last] = ":SSA SEGNAME=" + p.value(last, "SEGNAME") + " CMDCODES='C'";
         return true;
       }), true},
      {{"ConcatenatedKeyQualifiedFurther", MessageSource::Import, 1059, "a concatenated key followed by a second qualification"},
       // A concatenated key is a comparison value alone.
       hquCall("H-INQ", "CMDCODES='C', a key and a second qualification", [](Parts& p, size_t f) {
         const size_t q = p.find(f, ":QUAL ");
         // Applies the command code to the first argument first. That replaces one line in place,
         // so the position of the qualification still holds.
         if (q == std::string::npos || !codes("C")(p, f)) return false;
         const size_t end = p.afterTag(q);
         std::string compval;
         for (size_t i = q + 1; i < end; ++i)
           if (p.lines[i].find("COMPVAL=") != std::string::npos) compval = p.lines[i];
         // Takes out the whole first qualification, field and comparison included, after its value
         // has been saved.
         p.lines.erase(p.lines.begin() + static_cast<long>(q), p.lines.begin() + static_cast<long>(end));
         // The eight characters skipped are COMPVAL=. What is left is a key alone, with the second
         // qualification still behind it.
         p.insert(q, ":QUAL COMPVAL=" + compval.substr(compval.find("COMPVAL=") + 8));
         return true;
       }), true},
      {{"ComparisonValueMissing", MessageSource::Import, 119, "a qualification without its comparison value"},
       hquCall("H-INQ", "no COMPVAL", [](Parts& p, size_t f) {
         const size_t q = p.find(f, ":QUAL ");
         if (q == std::string::npos) return false;
         for (size_t i = q + 1; i < p.lines.size() && startsWith(p.lines[i], " "); ++i)
           if (p.lines[i].find("COMPVAL=") != std::string::npos) {
             // Only the line with the value goes; the field and the comparison stay and wait for
             // it.
             p.lines.erase(p.lines.begin() + static_cast<long>(i));
             return true;
           }
         return false;
       }), true},
      {{"BooleanOperatorLast", MessageSource::Import, 1071, "the last qualification given a boolean operator"},
       hquCall("H-SCAN", "BOOLOP=AND on its last qualification", [](Parts& p, size_t f) {
         const size_t q = p.find(f, ":QUAL ");
         if (q == std::string::npos) return false;
         p.insert(p.afterTag(q), "           BOOLOP=AND");
         return true;
       }), true},
      {{"BooleanOperatorMissing", MessageSource::Import, 1070, "two qualifications with no operator joining them"},
       hquCall("H-INQ", "no BOOLOP", [](Parts& p, size_t f) {
         const size_t q = p.find(f, ":QUAL ");
         if (q == std::string::npos) return false;
         for (size_t i = q + 1; i < p.lines.size() && startsWith(p.lines[i], " "); ++i)
           if (p.lines[i].find("BOOLOP") != std::string::npos) {
             // Both qualifications stay, so there are now two with nothing that joins them.
             p.lines.erase(p.lines.begin() + static_cast<long>(i));
             return true;
           }
         return false;
       }), true},
      {{"DeleteQualified", MessageSource::Import, 1072, "a database delete given a qualified search argument", true},
       hquCall("H-DEL", "a qualified :SSA", [](Parts& p, size_t f) {
         const size_t at = p.afterTag(f);
         // The drawn delete has no call of its own, so one is written in full behind its tag, line
         // by line at rising positions, with a search argument and its qualification.
         p.insert(at, ":HQUCALL DBDNAME=HDB1 PSB=HPSB");
         p.insert(at + 1, ":SSA SEGNAME=HCHLD");
         p.insert(at + 2, ":QUAL SEGFIELD=HCHLDK");
         p.insert(at + 3, "           RELOP=EQ");
         p.insert(at + 4, "           COMPVAL='HWS-K2'");
         return true;
       }), true},
      {{"LastArgumentNotObject", MessageSource::Import, 1074, "a database scan whose last search argument is not its object"},
       hquCall("H-SCAN", "its last :SSA taken out", [](Parts& p, size_t f) {
         for (size_t i = f + 1; i < p.lines.size() && !startsWith(p.lines[i], ":EFUNC"); ++i)
           if (startsWith(p.lines[i], ":SSA SEGNAME=HCHLD")) {
             // Removes the argument for the object's own segment, which leaves the one before it
             // as the last.
             p.lines.erase(p.lines.begin() + static_cast<long>(i));
             return true;
           }
         return false;
       }), true},
      {{"DatabaseCallNamesNoPcb", MessageSource::Generator, 113, "a database call naming a database no PCB is"},
       hquCall("H-INQ", "DBDNAME=HDB9", [](Parts& p, size_t f) {
         const size_t i = p.find(f, ":HQUCALL ");
         // The test for npos comes first, because setValue would otherwise search from a position
         // that is no line.
         return i != std::string::npos && p.setValue(i, "DBDNAME", "HDB9");
       }), true},
      {{"DatabasePcbUnnamed", MessageSource::Import, 1016, "a database PCB without its DBNAME"},
       psbChange("no DBNAME on the database PCB", [](Parts& p, size_t b) {
         const size_t i = p.find(b, ":PCB TYPE=DB");
         if (i == std::string::npos) return false;
         // The line is replaced by its beginning, so the type stays and the database name goes.
         // The segments below are unchanged.
         p.lines[i] = ":PCB TYPE=DB";
         return true;
       }), true},
      {{"RootWithParent", MessageSource::Import, 1186, "the root segment given a parent"},
       psbChange("PARENT on the root", [](Parts& p, size_t b) { return addToTag(p, p.find(b, ":SENSEG SEGMENT=HROOT"), "PARENT=HGRND"); }), true},
      {{"DependentWithoutParent", MessageSource::Import, 1187, "a dependent segment without its parent"},
       psbChange("no PARENT on HCHLD", [](Parts& p, size_t b) {
         const size_t i = p.find(b, ":SENSEG SEGMENT=HCHLD");
         if (i == std::string::npos) return false;
         // The segment's other keywords go with the parent; the root has none of this, which is
         // why a dependent segment is chosen.
         p.lines[i] = ":SENSEG SEGMENT=HCHLD";
         return true;
       }), true},
      {{"ParentNotInPcb", MessageSource::Import, 1188, "a segment whose parent the PCB does not hold"},
       psbChange("HGRND under HNONE", [](Parts& p, size_t b) {
         const size_t i = p.find(b, ":SENSEG SEGMENT=HGRND");
         if (i == std::string::npos) return false;
         // The parent named is a valid name, but no segment of this PCB bears it.
         p.lines[i] = ":SENSEG SEGMENT=HGRND PARENT=HNONE";
         return true;
       }), true},
      {{"SegmentOwnParent", MessageSource::Import, 1189, "a segment its own parent"},
       psbChange("HGRND under itself", [](Parts& p, size_t b) {
         const size_t i = p.find(b, ":SENSEG SEGMENT=HGRND");
         if (i == std::string::npos) return false;
         // Here the parent does exist, so it is not the missing one that is reported but the
         // segment standing under itself.
         p.lines[i] = ":SENSEG SEGMENT=HGRND PARENT=HGRND";
         return true;
       }), true},
      {{"PcbOutOfOrder", MessageSource::Import, 1190, "a terminal PCB after the database PCB"},
       psbChange("a TP PCB last", [](Parts& p, size_t b) {
         const size_t e = p.find(b, ":EPSB");
         if (e == std::string::npos) return false;
         // The position is that of the end tag, so the new PCB comes behind the database PCB and
         // all its segments.
         p.insert(e, ":PCB TYPE=TP");
         return true;
       }), true},
      {{"KeywordNotForPcb", MessageSource::Import, 1191, "a terminal PCB given a database name"},
       psbChange("a TP PCB with DBNAME", [](Parts& p, size_t b) {
         p.insert(b + 1, ":PCB TYPE=TP DBNAME=HDB1");
         return true;
       }), true},
      {{"HierarchyTooDeep", MessageSource::Import, 1192, "a database hierarchy of 16 levels"},
       psbChange("13 more levels under HGRND", [](Parts& p, size_t b) {
         const size_t i = p.find(b, ":SENSEG SEGMENT=HGRND");
         if (i == std::string::npos) return false;
         std::string parent = "HGRND";
         // The drawn hierarchy has three levels, so the new segments are numbered from 4 to 16.
         // Each is inserted one line below the one before, so a parent always stands ahead of its
         // child.
         for (int level = 4; level <= 16; ++level) {
           const std::string seg = "HLEVEL" + std::to_string(level);
           p.insert(i + static_cast<size_t>(level) - 3, ":SENSEG SEGMENT=" + seg + " PARENT=" + parent);
           // The segment just added is the parent of the next.
           parent = seg;
         }
         return true;
       }), true},
      {{"IndexKeyOnDependent", MessageSource::Import, 1193, "a dependent segment given an index key"},
       psbChange("IKEY on HCHLD", [](Parts& p, size_t b) { return addToTag(p, p.find(b, ":SENSEG SEGMENT=HCHLD"), "IKEY=HCHLDK"); }), true},
      // ---- the import: parts of the drawn database application -------------
      {{"SegmentFieldNotAName", MessageSource::Import, 1309, "a qualification's segment field with a dash"},
       hquCall("H-INQ", "SEGFIELD=HROOT-K", [](Parts& p, size_t f) {
         const size_t q = p.find(f, ":QUAL ");
         if (q == std::string::npos) return false;
         // Only the first line of the qualification is rewritten; its comparison and value follow
         // on the continuation lines.
         p.lines[q] = ":QUAL SEGFIELD=HROOT-K";
         return true;
       }), true},
      {{"SegmentItemNotAName", MessageSource::Import, 1308, "a segment's item named with a dash"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":RECDITEM"))
           if (w.parts.value(i, "NAME") == "HROOTN") {
             // The item is found by name, and the segment record HROOT that holds it is what the
             // message names.
             w.parts.setValue(i, "NAME", "HROOT-N");
             w.name = "HROOT";
             w.text = "HROOTN of HROOT named HROOT-N";
             return true;
           }
         return false;
       }, true},
      {{"ObjectOfExecute", MessageSource::Import, 1051, "an EXECUTE process given an OBJECT"},
       hquCall("H-MAIN", "OBJECT=HWS", [](Parts& p, size_t f) { return addToTag(p, f, "OBJECT=HWS"); }), true},
      {{"DescriptionTooLong", MessageSource::Import, 1302, "a process described in 40 characters", true},
       hquCall("H-INQ", "a DESC of 40 characters",
               [](Parts& p, size_t f) { return addToTag(p, f, "DESC='" + std::string(40, 'D') + "'"); }), true},
      {{"FirstUiNotWebMain", MessageSource::Import, 1024, "a batch application given a first user-interface record"},
       hquApplication("FIRSTUI=HWS"), true},
      {{"NumericItemUnjustified", MessageSource::Import, 1225, "a numeric print-map field given no justification"},
       mapFieldWith("NUM", fixedEdits(":MAPEDITS JUSTIFY=N."))},
      {{"ReferenceBracketUnpaired", MessageSource::Import, 106, "a comparison value whose subscript is not closed"},
       hquCall("H-INQ", "COMPVAL='HWS-K1(1'", compval("HWS-K1(1")), true},
      {{"ReferenceSubscriptZero", MessageSource::Import, 118, "a comparison value with subscript 0"},
       hquCall("H-INQ", "COMPVAL='HWS-K1(0)'", compval("HWS-K1(0)")), true},
      {{"ReferenceDotsTooMany", MessageSource::Import, 1069, "a comparison value of four names joined by dots"},
       hquCall("H-INQ", "COMPVAL='HWS.HWS-K1.A.B'", compval("HWS.HWS-K1.A.B")), true},
      {{"ReferenceSpecialPrefix", MessageSource::Import, 113, "a comparison value naming an item QYWABCDEFGH"},
       hquCall("H-INQ", "COMPVAL='QYWABCDEFGH'", compval("QYWABCDEFGH")), true},
      {{"LevelIndependentInSegment", MessageSource::Import, 1171, "a segment's item at level 77"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":RECDITEM"))
           if (w.parts.value(i, "NAME") == "HROOTN") {
             // A segment's items all belong to its layout, so a level that stands outside the
             // layout has no place there.
             w.parts.setValue(i, "LEVEL", "77");
             w.name = "HROOT";
             w.text = "HROOTN of HROOT at level 77";
             return true;
           }
         return false;
       }, true},
      // The heads of applications and their generation statements.
      {{"HelpKeyIsBypassKey", MessageSource::Import, 1003, "the online application's help key also a bypass key"},
       onlineApplication("given HELPKEY=3 BYPKEY=3", [](Parts& p, size_t i) {
         // An application that already gives either key is left alone, since a second one would be
         // a repeated keyword.
         if (!p.value(i, "HELPKEY").empty() || !p.value(i, "BYPKEY").empty()) return false;
         return addToTag(p, i, "HELPKEY=3 BYPKEY=3");
       })},
      {{"NotForWebMain", MessageSource::Import, 1025, "the online application made a web main application, its MAPGROUP kept"},
       onlineApplication("made TYPE=WEBMAIN", [](Parts& p, size_t i) {
         // The group must be there to be kept: it is what a web main application may not have. The
         // type is changed only after that test.
         if (p.value(i, "MAPGROUP").empty() || !p.setValue(i, "TYPE", "WEBMAIN")) return false;
         // The longer word may push the tag's last keyword past column 71.
         std::string& l = p.lines[i];
         const size_t cut = l.rfind(' ');
         // Moves the last word of the line to a continuation of its own, so that the record's
         // length does not become the message. A line within 71 characters stays whole.
         if (l.size() > 71 && cut != std::string::npos) {
           const std::string last = l.substr(cut + 1);
           l.erase(cut);
           p.insert(i + 1, "           " + last);
         }
         return true;
       })},
      {{"HelpKeyWithoutHelpMap", MessageSource::Import, 1005, "a display map given a help key and no help map"},
       displayMap("HELPKEY=1", [](Parts& p, size_t i) {
         // All the conditions must hold before the key is added, so the map has neither a help map
         // nor a help key already.
         return p.value(i, "HELPMAP").empty() && p.value(i, "HELPKEY").empty() && addToTag(p, i, "HELPKEY=1");
       })},
      {{"ConvertedDeviceListed", MessageSource::Import, 1292, "a display map listing a converted device model", true},
       displayMap("DEVICES=CVTD-M2", [](Parts& p, size_t i) { return p.setValue(i, "DEVICES", "CVTD-M2"); })},
      {{"UnknownWord", MessageSource::Import, 1296, "a character of no word among an application's keywords"},
       [](Work& w) {
         const std::vector<size_t> at = plainBatchApplications(w.parts, "");
         if (at.empty()) return false;
         const size_t a = w.draw.pick(at);
         // The sign stands alone on a continuation line, so it is read where a keyword is
         // expected.
         addToTag(w.parts, a, "%");
         w.name = w.parts.value(a, "NAME");
         w.text = w.name + " given a stray %";
         return true;
       }},
      {{"ExecutionModeInGenerationOptions", MessageSource::Import, 1012,
        "EXECMODE in the generation options of an application that gives its own", true},
       [](Work& w) {
         for (size_t a : plainBatchApplications(w.parts, "MAINBATCH"))
           if (!w.parts.value(a, "EXECMODE").empty())
             return generationStatements(":GENOPTS EXECMODE=" + w.parts.value(a, "EXECMODE") + ".")(w);
         return false;
       }},
      {{"SegmentTransactionReserved", MessageSource::Import, 1017, "SEGTRAN beginning with XSPS", true},
       generationStatements(":GENOPTS SEGTRAN='XSPS'.")},
      {{"SegmentTransactionBlank", MessageSource::Import, 1018, "SEGTRAN holding a blank"},
       generationStatements(":GENOPTS SEGTRAN='A B'.")},
      {{"MapGroupNational", MessageSource::Import, 1311, "a first map group of the generation options holding #", true},
       generationStatements(":GENOPTS MAPGRP1=A#GRP.")},
      {{"LinkageNotQualifiedName", MessageSource::Import, 1315, "LINKAGE beginning with a period"},
       generationStatements(":GENOPTS LINKAGE='.AB'.")},
      {{"OlderFileType", MessageSource::Import, 1021, "a file entry given the older file type TOLKTOVA", true},
       generationStatements(":GENOPTS.\n:GENFILE FILENAME=ZF1 FILETYPE=TOLKTOVA.")},
      {{"OlderTargetSystem", MessageSource::Import, 1290, "a target system given by its older word ZOR/VS", true},
       generationStatements(":GENOPTS.\n:TARGSYS SYSTEM=ZOR/VS.")},
      {{"SystemNameBlank", MessageSource::Import, 1020, "a file entry's system name holding a blank"},
       generationStatements(":GENOPTS.\n:GENFILE FILENAME=ZF1 SYSNAME='A B'.")},
      {{"FileTypeNotForSystem", MessageSource::Import, 1022, "a file of a batch system given type TRANSIENT"},
       generationStatements(":GENOPTS.\n:GENFILE FILENAME=ZF1 SYSTEM=KROBATCH FILETYPE=TRANSIENT.")},
      {{"FileTypesConflict", MessageSource::Import, 1023, "a file entry given types TRANSIENT and SPOOL"},
       generationStatements(":GENOPTS.\n:GENFILE FILENAME=ZF1 SYSTEM=KROBATCH\n           FILETYPE=TRANSIENT SPOOL.")},
      {{"PcbNumberWithoutQueue", MessageSource::Import, 1076, "a sequential file entry given a PCB number"},
       generationStatements(":GENOPTS.\n:GENFILE FILENAME=ZF1 SYSTEM=KROBATCH FILETYPE=SEQ PCBNO=2.")},
      // The message names the file of the entry it drops.
      {{"FileEntryOfAnySystem", MessageSource::Import, 1019, "a file entry for system ANY", true},
       [](Work& w) {
         if (!generationStatements(":GENOPTS.\n:GENFILE FILENAME=ZANYF1 SYSTEM=ANY.")(w)) return false;
         // The helper has set the application's name; the message names the file instead, so it is
         // replaced here.
         w.name = "ZANYF1";
         return true;
       }},
      // The parameters of a called application.
      // An item parameter: one without a type is taken for an item.
      {{"CallParameterWithoutType", MessageSource::Import, 1010, "a call parameter without its TYPE", true},
       [](Work& w) {
         std::vector<size_t> at;
         // Keeps parameters of type ITEM only, so that taking the type away does not change what
         // the parameter is.
         for (size_t i : batchCallParameters(w.parts))
           if (w.parts.value(i, "TYPE") == "ITEM") at.push_back(i);
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         if (!w.parts.setValue(i, "TYPE", "")) return false;
         size_t a = i;
         while (a > 0 && !startsWith(w.parts.lines[a], ":APPL ")) --a;
         // The application is found by walking up from the parameter; it is the part the message
         // belongs to.
         w.name = w.parts.value(a, "NAME");
         w.text = w.parts.lines[i] + " in " + w.name;
         return true;
       }},
      // The message names the parameter it makes an item.
      {{"PcbParameterAsRecord", MessageSource::Import, 1009, "the PCB parameter passed as a record", true},
       [](Work& w) {
         if (!callParameters(":CALLPARM NAME=QYWDLPCB TYPE=RECORD")(w)) return false;
         // Overrides the application name that the helper has set.
         w.name = "QYWDLPCB";
         return true;
       }},
      {{"PcbParameterTwice", MessageSource::Import, 1312, "the PCB parameter passed twice"},
       callParameters(":CALLPARM NAME=QYWDLPCB TYPE=ITEM\n:CALLPARM NAME=QYWDLPCB TYPE=ITEM")},
      {{"PcbSubscriptNotNumber", MessageSource::Import, 2028, "the PCB parameter subscripted by a letter"},
       callParameters(":CALLPARM NAME=QYWDLPCB(X) TYPE=ITEM")},
      {{"PsbAndPcbParameters", MessageSource::Import, 2037, "the PSB and the PCB parameters both passed"},
       callParameters(":CALLPARM NAME=QYWDLPSB TYPE=ITEM\n:CALLPARM NAME=QYWDLPCB TYPE=ITEM")},
      {{"PcbSubscriptInLogic", MessageSource::Import, 2036, "a statement subscripts the PCB parameter by an item"},
       inLogic("A-W1 = QYWDLPCB[A-W1];")},
      // SQL statements of processes.
      {{"HostMarkWithoutName", MessageSource::Import, 901, "a host-variable mark followed by a blank"},
       sqlStatementLine("AND 1 = @ ZH")},
      {{"ColumnReferenceNotValid", MessageSource::Import, 905, "a column reference holding a subscript"},
       sqlStatementLine("AND ?ZC(1) = 1")},
      {{"HostReferenceDotsTooMany", MessageSource::Import, 208, "a host variable of four names joined by dots"},
       sqlStatementLine("AND 1 = @ZH.ZI.ZJ.ZK")},
      {{"HostNameNotValid", MessageSource::Import, 1310, "a host variable whose name begins with a digit"},
       sqlStatementLine("AND 1 = @9ZH")},
      {{"NotSignComparison", MessageSource::Import, 1305, "an SQL comparison written with a not-sign", true},
       sqlStatementLine("AND 1 ~= 2")},
      {{"OrderOfSingleRow", MessageSource::Import, 1084, "an SQL inquiry of a single row given ORDER BY", true},
       [](Work& w) {
         std::vector<size_t> at = batchProcesses(w.parts, "INQUIRY", "SQLROW");
         for (size_t i : batchProcesses(w.parts, "SETINQ", "SQLROW")) at.push_back(i);
         if (at.empty()) return false;
         // Drawn from both kinds of inquiry, and turned into a single-row INQUIRY further down.
         const size_t f = w.draw.pick(at);
         // ORDER BY ends the WHERE clause, or stands in a clause of its own.
         const size_t where = w.parts.find(f, ":SQL CLAUSE=WHERE");
         if (where != std::string::npos && where + 1 < w.parts.lines.size() && w.parts.lines[where + 1] != ":ESQL.") {
           // Behind the first line of the WHERE clause, the order being read as the end of that
           // clause.
           w.parts.insert(where + 2, "ORDER BY 1");
         } else if (where == std::string::npos && w.parts.find(f, ":SQL CLAUSE=ORDERBY") == std::string::npos) {
           const size_t at = w.parts.afterTag(f);
           // A process with neither a WHERE nor an ORDERBY clause gets a clause of its own, right
           // behind its tag.
           w.parts.insert(at, ":SQL CLAUSE=ORDERBY.");
           w.parts.insert(at + 1, "ORDER BY 1");
           w.parts.insert(at + 2, ":ESQL.");
         } else {
           // Any other shape would end up with a clause twice or an empty one changed, so it is
           // refused.
           return false;
         }
         w.parts.setValue(f, "OPTION", "INQUIRY");
         // An existing SINGROW is set to Y; only when there is none is the keyword added, so it is
         // not given twice.
         if (!w.parts.setValue(f, "SINGROW", "Y")) addToTag(w.parts, f, "SINGROW=Y");
         w.name = w.parts.value(f, "NAME");
         w.text = w.parts.lines[f] + " with SINGROW=Y, ORDER BY 1";
         return true;
       }},
      // The database calls of the drawn database application.
      {{"ConcatenatedKeyTwice", MessageSource::Import, 1056, "a search argument given command code C twice"},
       hquCall("H-SCAN", "CMDCODES='CC' on its last argument", [](Parts& p, size_t f) {
         size_t last = std::string::npos;
         for (size_t i = f + 1; i < p.lines.size() && !startsWith(p.lines[i], ":EFUNC"); ++i)
           if (startsWith(p.lines[i], ":SSA ")) last = i;
         if (last == std::string::npos) return false;
         // Only the last argument gets the doubled code; the segment it names stays the same.
         p.lines[last] = ":SSA SEGNAME=" + p.value(last, "SEGNAME") + " CMDCODES='CC'";
         return true;
       }), true},
      // A record whose end tag is left out is cut short by the next part's
      // start tag and is not stored; the message names the end tag it missed.
      // The working storage of a main batch application: its loss stops the
      // generation of the application.
      {{"EndTagLeftOut", MessageSource::Import, 1287, "a working storage record's :ERECORD. left out before the next record"},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t a : w.parts.tags(":APPL")) {
           // Starts from the application, because only a record used as its working storage stops
           // its generation when lost.
           const std::string ws = w.parts.value(a, "WORKSTOR");
           if (ws.empty() || ws[0] == 'O' || w.parts.value(a, "TYPE") != "MAINBATCH") continue;
           const size_t r = w.parts.record(ws);
           if (r == std::string::npos) continue;
           // Finds the end tag of that record. It qualifies only when another record follows
           // directly, whose start tag then cuts the first one short.
           size_t e = r + 1;
           while (e < w.parts.lines.size() && !startsWith(w.parts.lines[e], ":ERECORD")) ++e;
           if (e + 1 < w.parts.lines.size() && startsWith(w.parts.lines[e + 1], ":RECORD ")) at.push_back(e);
         }
         if (at.empty()) return false;
         const size_t e = w.draw.pick(at);
         // Read before the end tag is erased, for the text only; the message names the missing
         // tag.
         const std::string record = w.parts.value(w.parts.recordOf(e), "NAME");
         w.parts.lines.erase(w.parts.lines.begin() + static_cast<long>(e));
         w.name = ":ERECORD";
         w.text = "no :ERECORD. for " + record + " before the next :RECORD";
         return w.batchOnly();
       }},
      // ---- the import: messages of the exchange format, applications, calls and logic ----
      // (more of them above this line)
      {{"EditOrderGap", MessageSource::Import, 1213, "one field of a map given an edit order, the others none"},
       mapFieldChanged("", 1, "EDITORDR=2", [](Parts& p, size_t i, int) { addToTag(p, i, "EDITORDR=2"); })},
      {{"NumericEditsTooLong", MessageSource::Import, 1230, "a numeric field of 2 bytes given thousands separators"},
       mapFieldChanged("NUM", 2, "BYTES=2 NUMSEP=Y", [](Parts& p, size_t i, int) {
         // The field is first cut to 2 bytes, for which separators leave no room, and then gets
         // the edit.
         p.setValue(i, "BYTES", "00002");
         p.insert(p.afterTag(i), ":MAPEDITS NUMSEP=Y.");
       })},
      {{"MessageFieldEdits", MessageSource::Import, 1231, "the message field given an edit order", true},
       mapFieldChanged("CHA", 11, "named QYWMSG with EDITORDR=1", [](Parts& p, size_t i, int bytes) {
         // The message field may not be longer than 78 here, so a longer one is cut and its length
         // is no second fault.
         if (bytes > 78) p.setValue(i, "BYTES", "00078");
         p.setValue(i, "NAME", "QYWMSG");
         addToTag(p, i, "EDITORDR=1");
       })},
      {{"MessageFieldNumeric", MessageSource::Import, 1232, "the message field made numeric", true},
       mapFieldChanged("CHA", 11, "named QYWMSG of TYPE=NUM", [](Parts& p, size_t i, int bytes) {
         if (bytes > 78) p.setValue(i, "BYTES", "00078");
         p.setValue(i, "NAME", "QYWMSG");
         // Set last, after name and length are those of a message field, so that only the type is
         // out of order.
         p.setValue(i, "TYPE", "NUM");
       })},
      {{"MessageFieldShort", MessageSource::Import, 1233, "the message field of 5 bytes"},
       mapFieldChanged("CHA", 5, "named QYWMSG of 5 bytes", [](Parts& p, size_t i, int) {
         // The length is cut and the name given in one go; 5 bytes are too few for a message.
         p.setValue(i, "BYTES", "00005");
         p.setValue(i, "NAME", "QYWMSG");
       })},
      {{"UnnamedNumericField", MessageSource::Import, 1245, "a numeric variable field without its NAME"},
       mapFieldChanged("NUM", 1, "no NAME", [](Parts& p, size_t i, int) { p.setValue(i, "NAME", ""); })},
      {{"FoldingOfMapWithoutFolding", MessageSource::Import, 1214, "a field asks the map's folding of a map without it"},
       mapFieldWith("CHA", fixedEdits(":MAPEDITS FLDFOLD=MAP."))},
      {{"ShiftCharactersOfCharacterField", MessageSource::Import, 1151, "a character field given SOSI"},
       mapFieldWith("CHA", fixedEdits(":MAPEDITS SOSI=Y."))},
      {{"DateMaskNotValid", MessageSource::Import, 1170, "a field's date edit mask without separators"},
       mapFieldChanged("CHA", 8, "BYTES=8 DATEFORM='MMDDYY'", [](Parts& p, size_t i, int) {
         // The length is that of a date with separators, while the mask has none.
         p.setValue(i, "BYTES", "00008");
         p.insert(p.afterTag(i), ":MAPEDITS DATEFORM='MMDDYY'.");
       })},
      {{"DateMaskLength", MessageSource::Import, 1217, "a date edit mask on a field of 7 bytes"},
       mapFieldChanged("CHA", 7, "BYTES=7 DATEFORM='MM/DD/YY'", [](Parts& p, size_t i, int) {
         // One byte less than the mask has characters.
         p.setValue(i, "BYTES", "00007");
         p.insert(p.afterTag(i), ":MAPEDITS DATEFORM='MM/DD/YY'.");
       })},
      {{"DateMaskWithSeparators", MessageSource::Import, 1218, "a numeric field's date edit mask with thousands separators"},
       mapFieldChanged("NUM", 8, "BYTES=8 DATEFORM='MM/DD/YY' NUMSEP=Y", [](Parts& p, size_t i, int) {
         p.setValue(i, "BYTES", "00008");
         // The mask fits the 8 bytes, and a justification is given as well, so what remains is the
         // pair of edits.
         p.insert(p.afterTag(i), ":MAPEDITS DATEFORM='MM/DD/YY' NUMSEP=Y JUSTIFY=RIG.");
       })},
      {{"ArrayIndexGap", MessageSource::Import, 1235, "an array of a map with indexes 1 and 3", true},
       mapArray("elements at INDEX=1 and INDEX=3", 1, 1, 1, 3)},
      {{"ArrayElementLength", MessageSource::Import, 1236, "an array element longer than the first", true},
       mapArray("elements of 1 and 2 bytes", 1, 1, 2, 2)},
      {{"ArrayLaterElementEdits", MessageSource::Import, 1237, "an array's second element given a description", true},
       mapArray("DESC on the second element", 1, 1, 1, 2, "DESC='X'")},
      {{"ArrayIndexTwice", MessageSource::Import, 1238, "two elements of an array at INDEX=1"},
       mapArray("elements both at INDEX=1", 1, 1, 1, 1)},
      {{"ArrayStartsAtTwo", MessageSource::Import, 1239, "an array of a map with indexes 2 and 3"},
       mapArray("elements at INDEX=2 and INDEX=3", 1, 2, 1, 3)},
      {{"CursorTwice", MessageSource::Import, 1248, "two fields of a map given the cursor"},
       [](Work& w) {
         const std::vector<size_t> at = plainMapFields(w.parts, "", 1);
         // The fields come in the order of the text, so two neighbours in the list are of one map
         // when the walks upward meet at the same tag.
         for (size_t k = 0; k + 1 < at.size(); ++k) {
           size_t m = at[k];
           while (m > 0 && !startsWith(w.parts.lines[m], ":MAP ")) --m;
           size_t n = at[k + 1];
           while (n > 0 && !startsWith(w.parts.lines[n], ":MAP ")) --n;
           if (m != n) continue;
           w.name = groupOf(w.parts, at[k]);
           w.text = w.parts.value(at[k], "NAME") + " and " + w.parts.value(at[k + 1], "NAME") + " given CURSOR=Y in " + w.name;
           // The lower field first: an insert behind it leaves the position of the upper one
           // right.
           w.parts.insert(w.parts.afterTag(at[k + 1]), ":VATTR CURSOR=Y.");
           w.parts.insert(w.parts.afterTag(at[k]), ":VATTR CURSOR=Y.");
           return true;
         }
         return false;
       }},
      {{"MapTooWideForPrinter", MessageSource::Import, 1249, "a print map of 140 columns"}, mapSize("too wide", 9, 140)},
      {{"MapTooLarge", MessageSource::Import, 1250, "a map of 255 lines of 132 columns"}, mapSize("too large", 255, 132)},
      {{"FieldEndsMap", MessageSource::Import, 1254, "a variable field that ends in the map's last position"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":MAP")) {
           const std::string g = w.parts.value(i, "GRPNAME");
           const size_t at = w.parts.lines[i].find("MAPSIZE=");
           if (g.empty() || g[0] == 'O' || at == std::string::npos) continue;
           // The size is read from the text of the line because value() returns only the first of
           // its two words.
           const int rows = std::atoi(w.parts.lines[i].c_str() + at + 8);
           const int columns = std::atoi(w.parts.lines[i].c_str() + w.parts.lines[i].find(' ', at) + 1);
           size_t last = std::string::npos;
           // The last row must be free of fields, or the new field would overlap one of them and
           // raise another message.
           bool rowFree = true;
           for (size_t j = i + 1; j < w.parts.lines.size() && !startsWith(w.parts.lines[j], ":EMAP"); ++j) {
             // Keeps the end tag of the last field, behind which the new one is placed to stand
             // last in the map.
             if (startsWith(w.parts.lines[j], ":ECFIELD.") || startsWith(w.parts.lines[j], ":EVFIELD.")) last = j;
             if ((startsWith(w.parts.lines[j], ":CFIELD ") || startsWith(w.parts.lines[j], ":VFIELD ")) &&
                 std::atoi(w.parts.value(j, "ROW").c_str()) == rows)
               rowFree = false;
           }
           if (last == std::string::npos || !rowFree || columns < 12) continue;
           // Inserted from the end to the start at one position: tag, name, :EVFIELD. in the
           // result.
           w.parts.insert(last + 1, ":EVFIELD.");
           w.parts.insert(last + 1, "           NAME=Z-LAST");
           w.parts.insert(last + 1, fieldTag(rows, columns - 10, "CHA", 10));
           w.name = g;
           w.text = "Z-LAST at the end of map " + w.parts.value(i, "MAPNAME") + " of " + g;
           return true;
         }
         return false;
       }},
      {{"FieldWithoutPosition", MessageSource::Import, 1244, "a map's first field without its ROW and COLUMN"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":MAP")) {
           const std::string g = w.parts.value(i, "GRPNAME");
           const size_t f = i + 1;
           if (g.empty() || g[0] == 'O' || f >= w.parts.lines.size() ||
               !(startsWith(w.parts.lines[f], ":CFIELD ") || startsWith(w.parts.lines[f], ":VFIELD ")))
             continue;
           // Both keywords go, so the field has no position at all instead of half of one.
           w.parts.setValue(f, "ROW", "");
           w.parts.setValue(f, "COLUMN", "");
           w.name = g;
           w.text = "no ROW and COLUMN on the first field of map " + w.parts.value(i, "MAPNAME") + " of " + g;
           return true;
         }
         return false;
       }},
      {{"SeparatorsOfShortItem", MessageSource::Import, 1229, "a numeric data item of 3 digits given thousands separators"},
       dataItem("NUMSEP=Y", "NUM", 3, ":MAPEDITS NUMSEP=Y.")},
      {{"BooleanEditOfHexItem", MessageSource::Import, 1139, "a HEX data item given a boolean edit"},
       dataItem("EDITTYPE=BOOLEAN", "HEX", 4, ":UIPROP.\n:GENEDITS EDITTYPE=BOOLEAN.\n:EUIPROP.")},
      {{"FoldingOfBinaryItem", MessageSource::Import, 1216, "a BIN data item given folding"},
       dataItem("FLDFOLD=Y", "BIN", 4, ":UIPROP.\n:GENEDITS FLDFOLD=Y.\n:EUIPROP.")},
      {{"FillOfDoubleByteItem", MessageSource::Import, 1227, "a DBCS data item given a fill character"},
       dataItem("FILLCHAR='*'", "DBCS", 4, ":UIPROP.\n:GENEDITS FILLCHAR='*'.\n:EUIPROP.")},
      {{"DoubleByteItemOdd", MessageSource::Import, 1240, "a DBCS data item of 5 bytes"}, dataItem("BYTES=5", "DBCS", 5, "")},
      {{"SubmitItemNumeric", MessageSource::Import, 1126, "a numeric item made the submit button of a user-interface record"},
       uiRecord("ZUIR-B numeric and SUBMIT", "",
                ":RECDITEM NAME=ZUIR-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
                ":RECDITEM NAME=ZUIR-B LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4\n:UIPROP UITYPE=SUBMIT.\n:EUIPROP.")},
      {{"SubmitValueIsCount", MessageSource::Import, 1127, "a user-interface record's submit value item is an occurrence count"},
       uiRecord("SBMITVAL=ZUIR-A, ZUIR-B OCCURSFR=ZUIR-A", "SBMITVAL=ZUIR-A",
                ":RECDITEM NAME=ZUIR-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
                ":RECDITEM NAME=ZUIR-B LEVEL=03 OCCURS=00003 USAGE=NONSHARED TYPE=NUM\n           BYTES=4\n"
                ":UIPROP UITYPE=OUTPUT OCCURSFR=ZUIR-A.\n:EUIPROP.")},
      {{"SelectionIndexItself", MessageSource::Import, 1128, "an item its own selection index"},
       uiRecord("ZUIR-B SELINDEX=ZUIR-B", "",
                ":RECDITEM NAME=ZUIR-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
                ":RECDITEM NAME=ZUIR-B LEVEL=03 OCCURS=00003 USAGE=NONSHARED TYPE=NUM\n           BYTES=4\n"
                ":UIPROP UITYPE=OUTPUT SELINDEX=ZUIR-B.\n:EUIPROP.")},
      {{"FillerWithUiType", MessageSource::Import, 1131, "a filler item of a user-interface record given a user-interface type"},
       uiRecord("a filler of UITYPE=OUTPUT", "",
                ":RECDITEM NAME=ZUIR-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
                ":RECDITEM NAME=* LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n:UIPROP UITYPE=OUTPUT.\n:EUIPROP.")},
      {{"OccursFromOfSingleItem", MessageSource::Import, 1132, "an item that occurs once given an occurrence count item"},
       uiRecord("ZUIR-A OCCURSFR=ZUIR-B", "",
                ":RECDITEM NAME=ZUIR-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n:UIPROP UITYPE=OUTPUT OCCURSFR=ZUIR-B.\n"
                ":EUIPROP.\n:RECDITEM NAME=ZUIR-B LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4")},
      {{"ProgramLinkWithoutProgram", MessageSource::Import, 1135, "a program link item whose link names no program"},
       uiRecord("ZUIR-A PROGRAMLINK, :LINKDATA without PROGRAM", "",
                ":RECDITEM NAME=ZUIR-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n:UIPROP UITYPE=PROGRAMLINK.\n"
                ":LINKDATA FIRSTUI=ZUIR.\n:EUIPROP.")},
      {{"LinkParameterWithoutFirstUi", MessageSource::Import, 1136, "a program link's parameters without its first user-interface record"},
       uiRecord("ZUIR-A PROGRAMLINK, :LINKPARM, :LINKDATA without FIRSTUI", "",
                ":RECDITEM NAME=ZUIR-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n:UIPROP UITYPE=PROGRAMLINK.\n"
                ":LINKDATA PROGRAM=ZPROG.\n:LINKPARM NAME=ZUIR-B.\n:EUIPROP.\n"
                ":RECDITEM NAME=ZUIR-B LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4")},
      {{"EditOrderOfOutputItem", MessageSource::Import, 1137, "an output item given an edit order"},
       uiRecord("ZUIR-A OUTPUT with EDITORDR=1", "",
                ":RECDITEM NAME=ZUIR-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n:UIPROP UITYPE=OUTPUT EDITORDR=1.\n:EUIPROP.")},
      {{"CharacterInDoubleByteGroup", MessageSource::Import, 1172, "a CHA item inside a DBCS group item"},
       [](Work& w) {
         const size_t r = w.parts.record("AWS");
         if (r == std::string::npos) return false;
         const size_t at = w.parts.afterTag(r);
         // The group is inserted second at the same position and so stands above its item. Both
         // are of 4 bytes, which leaves only their types in conflict.
         w.parts.insert(at, ":RECDITEM NAME=Z-DC LEVEL=05 USAGE=NONSHARED TYPE=CHA BYTES=4");
         w.parts.insert(at, ":RECDITEM NAME=Z-DG LEVEL=03 USAGE=NONSHARED TYPE=DBCS BYTES=4");
         w.name = "AWS";
         w.text = "Z-DC of TYPE=CHA under the DBCS group Z-DG in AWS";
         return true;
       }},
      {{"SqlRowKeyTurnedOff", MessageSource::Import, 1123, "an SQL row record keyed by an item given KEY=N"},
       [](Work& w) {
         for (size_t r : batchRecords(w.parts, "SQLROW")) {
           // A record that names a key already is left out, as the keyword would then be given
           // twice.
           if (!w.parts.value(r, "KEY").empty()) continue;
           const size_t i = w.parts.find(r, ":RECDITEM ");
           if (i == std::string::npos) continue;
           const std::string key = w.parts.value(i, "NAME");
           // The item is changed before the record's tag. The other way round the added line would
           // move the item away from its position.
           if (!w.parts.setValue(i, "KEY", "N")) addToTag(w.parts, i, "KEY=N");
           addToTag(w.parts, r, "KEY=" + key);
           w.name = w.parts.value(r, "NAME");
           w.text = w.name + " given KEY=" + key + ", and " + key + " KEY=N";
           return true;
         }
         return false;
       }},
      {{"MapItemParameterBinary", MessageSource::Import, 1181, "a map item parameter of type BIN"},
       itemParameter("PARMTYPE=MAPITEM TYPE=BIN", "           PARMTYPE=MAPITEM\n           USAGE=NONSHARED\n           TYPE=BIN\n           BYTES=00004")},
      {{"GenericParameterLength", MessageSource::Import, 1183, "a parameter of a generic type given its BYTES"},
       itemParameter("TYPE=ANYNUMERIC BYTES=12", "           PARMTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=ANYNUMERIC\n           BYTES=00012")},
      {{"MapItemParameterShared", MessageSource::Import, 1184, "a shared map item parameter"},
       itemParameter("PARMTYPE=MAPITEM USAGE=SHARED", "           PARMTYPE=MAPITEM\n           USAGE=SHARED")},
      {{"ResidentSingleUseTable", MessageSource::Import, 1155, "a resident table of single use"},
       tableChanged("RESIDENT=Y TYPEUSE=SINGLE", [](Parts& p, size_t t) {
         // A table with generation options of its own is passed over, so that there is only one
         // set.
         if (lastInTable(p, t, ":GENOPTS") != std::string::npos) return false;
         p.insert(p.afterTag(t), ":GENOPTS RESIDENT=Y TYPEUSE=SINGLE.");
         return true;
       })},
      {{"TableColumnsTooMany", MessageSource::Import, 1154, "a table defined with 700 more columns"},
       tableChanged("700 more :DEFITEM", [](Parts& p, size_t t) {
         const size_t last = lastInTable(p, t, ":DEFITEM ");
         if (last == std::string::npos) return false;
         const std::string n = p.value(t, "NAME");
         // Counts down while inserting at the same place, so the new columns stand in rising
         // order, -Z1 first.
         for (int k = 700; k >= 1; --k)
           p.insert(p.afterTag(last), ":DEFITEM NAME=" + n + "-Z" + std::to_string(k) + " LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1");
         return true;
       })},
      {{"TableContentsTooWide", MessageSource::Import, 1153, "a table's contents of 660 columns of 100 bytes, no rows"},
       tableChanged("660 more :CONTITEM of 100 bytes, its rows taken out", [](Parts& p, size_t t) {
         const size_t last = lastInTable(p, t, ":CONTITEM ");
         if (last == std::string::npos) return false;
         const std::string n = p.value(t, "NAME");
         // The rows go out because they would lack values for the new columns. The loop steps on
         // only when nothing was erased, as the next line has then moved up.
         for (size_t i = last + 1; i < p.lines.size() && !startsWith(p.lines[i], ":ETBLE");)
           if (startsWith(p.lines[i], ":row."))
             p.lines.erase(p.lines.begin() + static_cast<long>(i));
           else
             ++i;
         // 660 columns of 100 bytes make 66000 bytes, while each column alone is of an ordinary
         // length.
         for (int k = 660; k >= 1; --k)
           p.insert(p.afterTag(last), ":CONTITEM NAME=" + n + "-Z" + std::to_string(k) + " TYPE=CHA BYTES=100");
         return true;
       })},
      {{"TableValueDigitsDropped", MessageSource::Import, 1152, "a table value with more decimals than its column", true},
       tableChanged("a column Z-NUM of one decimal, valued 1.25", [](Parts& p, size_t t) {
         // Needs both lists of the table: a column is defined in one and its contents are
         // described in the other.
         const size_t d = lastInTable(p, t, ":DEFITEM "), c = lastInTable(p, t, ":CONTITEM ");
         if (d == std::string::npos || c == std::string::npos) return false;
         std::vector<size_t> rows;
         for (size_t i = c; i < p.lines.size() && !startsWith(p.lines[i], ":ETBLE"); ++i)
           if (startsWith(p.lines[i], ":row.")) {
             // The added text is five characters long, so the row must end at column 66 or before.
             // A row that continues on the next line is refused too, because the value would land
             // in its middle.
             if (p.lines[i].size() + 5 > 71 || p.lines[i + 1][0] == ' ' || p.lines[i + 1][0] == '\'') return false;
             rows.push_back(i);
           }
         if (rows.empty()) return false;
         // The rows are extended before the inserts above them would move them.
         for (size_t i : rows) p.lines[i] += " 1.25";
         const std::string n = p.value(t, "NAME");
         // The contents come first, as they stand below the definitions; the position of the last
         // definition is not affected.
         p.insert(p.afterTag(c), ":CONTITEM NAME=" + n + "-ZNUM TYPE=NUM BYTES=4 DECIMALS=1");
         const size_t at = p.afterTag(d);
         p.insert(at, "           DECIMALS=1");
         p.insert(at, ":DEFITEM NAME=" + n + "-ZNUM LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4");
         return true;
       })},
      {{"ConvertedDeviceModel", MessageSource::Import, 1209, "a terminal map listing a converted display model", true},
       [](Work& w) {
         for (size_t i : w.parts.tags(":MAP")) {
           if (w.parts.value(i, "DEVICES") != "DSP-M2") continue;
           // Only a map whose first device is DSP-M2 is taken, online or batch, and the first one
           // found is used.
           w.parts.setValue(i, "DEVICES", "CVTD-M2");
           w.name = w.parts.value(i, "GRPNAME");
           w.text = "map " + w.parts.value(i, "MAPNAME") + " of " + w.name + " given DEVICES=CVTD-M2";
           return true;
         }
         return false;
       }},
      {{"DoubleByteFieldOnPrinter", MessageSource::Import, 1241, "a DBCS field on a print map"},
       mapFieldChanged("CHA", 2, "TYPE=DBCS", [](Parts& p, size_t i, int bytes) {
         char b[16];
         // A double-byte field needs an even length, so an odd one is rounded down: 7 becomes 6.
         std::snprintf(b, sizeof b, "%05d", bytes & ~1);
         p.setValue(i, "TYPE", "DBCS");
         p.setValue(i, "BYTES", b);
       })},
      {{"OutlineOnPrinter", MessageSource::Import, 1243, "a print map's field outlined"},
       mapFieldChanged("", 1, ":VATTR OUTLINE=BOX.", [](Parts& p, size_t i, int) { p.insert(p.afterTag(i), ":VATTR OUTLINE=BOX."); })},
      {{"ShiftCharactersInText", MessageSource::Import, 1242, "a constant text of a map holding shift characters"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":CFIELD")) {
           const std::string g = groupOf(w.parts, i);
           if (g.empty() || g[0] == 'O' || i + 1 >= w.parts.lines.size() || !startsWith(w.parts.lines[i + 1], ".") ||
               w.parts.lines[i + 1].size() < 5)
             continue;
           // Four characters behind the leading period are replaced by four others, so the text
           // keeps its length. The test for at least five characters guards this.
           w.parts.lines[i + 1].replace(1, 4, "\x0E" "AB" "\x0F");
           w.name = g;
           w.text = "a constant field of map group " + g + " given shift-out AB shift-in";
           return true;
         }
         return false;
       }},
      {{"ShiftInUnpaired", MessageSource::Import, 112, "a shift-in without its shift-out in a statement's literal"},
       inLogic("A-W2 = 'AB\x0F" "CD';")},
      {{"BypassKeysTooMany", MessageSource::Import, 1247, "a map given six bypass keys"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":MAP")) {
           const std::string g = w.parts.value(i, "GRPNAME");
           if (g.empty() || g[0] == 'O' || !w.parts.value(i, "BYPKEY").empty()) continue;
           // A map with bypass keys of its own is passed over, so the six are counted by
           // themselves.
           addToTag(w.parts, i, "BYPKEY=1 2 3 4 5 6");
           w.name = g;
           w.text = "map " + w.parts.value(i, "MAPNAME") + " of " + g + " given BYPKEY=1 2 3 4 5 6";
           return true;
         }
         return false;
       }},
      {{"PrologueShiftInUnpaired", MessageSource::Import, 2018, "a record's prologue line with a shift-in and no shift-out"},
       [](Work& w) {
         const std::vector<size_t> at = batchRecords(w.parts, "WORKSTOR");
         if (at.empty()) return false;
         const size_t r = w.draw.pick(at);
         const size_t end = w.parts.afterTag(r);
         // The three lines of the prologue are inserted at one position in reverse, which puts it
         // between the record's tag and its items.
         w.parts.insert(end, ":EPROL.");
         w.parts.insert(end, "A NOTE AB\x0F" "CD");
         w.parts.insert(end, ":PROL.");
         w.name = w.parts.value(r, "NAME");
         w.text = "a prologue of " + w.name + " holding AB shift-in CD";
         return true;
       }},
      {{"DoubleByteTextSingleByte", MessageSource::Import, 1306, "a DBCS constant field of a double-byte print map holding single-byte text"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":CFIELD")) {
           size_t m = i;
           while (m > 0 && !startsWith(w.parts.lines[m], ":MAP ")) --m;
           const std::string g = w.parts.value(m, "GRPNAME");
           // The field must have at least two bytes, room for one double-byte character, and text
           // of its own behind its tag.
           const int bytes = std::atoi(w.parts.value(i, "BYTES").c_str());
           if (g.empty() || g[0] == 'O' || w.parts.value(m, "DEVICES") != "PRINTER" || bytes < 2 ||
               i + 1 >= w.parts.lines.size() || !startsWith(w.parts.lines[i + 1], "."))
             continue;
           char b[16];
           std::snprintf(b, sizeof b, "%05d", bytes & ~1);
           // The map moves to the double-byte printer and the field to DBCS of an even length, so
           // both would be valid. The single-byte text left in the field is the fault.
           w.parts.setValue(m, "DEVICES", "DBPRT");
           w.parts.setValue(i, "TYPE", "DBCS");
           w.parts.setValue(i, "BYTES", b);
           w.name = g;
           w.text = "map " + w.parts.value(m, "MAPNAME") + " of " + g + " for DBPRT, a constant field made DBCS: " + w.parts.lines[i + 1];
           return true;
         }
         return false;
       }},
      {{"MixedFieldWrapsOnPrinter", MessageSource::Import, 1246, "a mixed field wrapping on a double-byte printer"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":MAP")) {
           const std::string g = w.parts.value(i, "GRPNAME");
           std::string& l = w.parts.lines[i];
           const size_t at = l.find("MAPSIZE=");
           if (g.empty() || g[0] == 'O' || at == std::string::npos || w.parts.value(i, "DEVICES") != "PRINTER") continue;
           // The number of rows is read out of the map's line to tell which row is the last.
           const int rows = std::atoi(l.c_str() + at + 8);
           size_t last = std::string::npos;
           bool rowFree = true;
           for (size_t j = i + 1; j < w.parts.lines.size() && !startsWith(w.parts.lines[j], ":EMAP"); ++j) {
             if (startsWith(w.parts.lines[j], ":ECFIELD.") || startsWith(w.parts.lines[j], ":EVFIELD.")) last = j;
             if ((startsWith(w.parts.lines[j], ":CFIELD ") || startsWith(w.parts.lines[j], ":VFIELD ")) &&
                 std::atoi(w.parts.value(j, "ROW").c_str()) == rows)
               rowFree = false;
           }
           // The map needs at least two rows and a free last one, so that the new field touches no
           // other.
           if (last == std::string::npos || !rowFree || rows < 2) continue;
           // The map as wide as the printer, so that only the wrap is wrong.
           char size[32];
           std::snprintf(size, sizeof size, "MAPSIZE=%02d 158", rows);
           size_t end = l.find(' ', at + 8);
           if (end != std::string::npos) end = l.find(' ', end + 1);
           // Both words of the size are replaced, or the rest of the line when the size stands
           // last.
           l.replace(at, (end == std::string::npos ? l.size() : end) - at, size);
           w.parts.setValue(i, "DEVICES", "DBPRT");
           w.parts.insert(last + 1, ":EVFIELD.");
           w.parts.insert(last + 1, "           NAME=Z-WRAP");
           // The field of 20 bytes starts at column 150 of 158 and cannot end on its row.
           w.parts.insert(last + 1, fieldTag(rows, 150, "MIX", 20));
           w.name = g;
           w.text = "map " + w.parts.value(i, "MAPNAME") + " of " + g + " for DBPRT, 158 columns, Z-WRAP of TYPE=MIX from column 150";
           return true;
         }
         return false;
       }},
      // ---- the import: messages of records, tables, items, parameters and maps ----
      // (more of them above this line)
      // ---- the import: encoded blocks and over-long logic lines; the generator:
      // files bound by their name ----------------------------------------------
      {{"EncodedBlockBadCharacter", MessageSource::Import, 1036,
        "a web application's encoded block holds a character outside its code"},
       [](Work& w) { return encodedBlockSpoiled(w, 1036); }},
      {{"EncodedBlockCutShort", MessageSource::Import, 1037,
        "a web application's encoded block ends inside a group of four characters"},
       [](Work& w) { return encodedBlockSpoiled(w, 1037); }},
      {{"EncodedBlockCheckDiffers", MessageSource::Import, 1039,
        "a character of a web application's encoded block changed to another of its code"},
       [](Work& w) { return encodedBlockSpoiled(w, 1039); }},
      {{"LogicLineTooLong", MessageSource::Import, 2023, "a logic line of more than 2000 columns"},
       [](Work& w) {
         // Only the long-line form (level above 430) reads a logic line of
         // its own up to 2000 columns; the shorter form is 73 columns long
         // and needs continued records.
         if (w.parts.lines.empty() || !startsWith(w.parts.lines[0], ":QYWE ") ||
             w.parts.lines[0].compare(6, 3, "430") <= 0)
           return false;
         const std::string note = "/* THE ORDER OF THE STEPS BELOW MATTERS: ";
         // The dashes fill what the opening words and the three closing characters leave, so the
         // line has exactly the drawn length, from 2001 to 2040 columns.
         const std::string line = note + std::string(static_cast<size_t>(w.draw.range(2001, 2040)) - note.size() - 3, '-') + " */";
         if (!addStatement(w, line)) return false;
         w.name = w.text.substr(4, w.text.find(':') - 4);
         // Replaces the text addStatement wrote, which would repeat the whole long line; the name
         // has been taken from it just before.
         w.text = " in " + w.name + ": a comment line of " + std::to_string(line.size()) + " columns";
         // Marks the application as one with records longer than the usual ones, which this line
         // needs.
         w.app.longRecords = true;
         return true;
       }},
      {{"FileNameNotCobol", MessageSource::Generator, 66,
        "a file the run binds by its name is renamed with a national character"},
       [](Work& w) {
         // The files of the batch applications' records whose control data
         // gives a kind the batch targets bind by the file's name.
         std::vector<std::string> files;
         for (size_t r : w.parts.tags(":RECORD")) {
           const std::string rec = w.parts.value(r, "NAME"), file = w.parts.value(r, "FILENAME");
           if (rec.empty() || rec[0] != 'A' || file.size() < 2) continue;
           // The kind is looked up by file name; a file the control data does not describe gives
           // -1 and is not listed.
           const int kind = controlFileKind(w.app.control, file);
           // A file used by several records is listed once, so each file has the same chance.
           if ((kind == 3 || kind == 10 || kind == 12) &&
               std::find(files.begin(), files.end(), file) == files.end())
             files.push_back(file);
         }
         if (files.empty()) return false;
         const std::string old = w.draw.pick(files);
         std::string now = old;
         static const char* const kNational[] = {"#", "@", "$"};
         // The first character is left out of the draw, so the name still begins as it did. This
         // is why files of fewer than two characters were skipped.
         now[1 + w.draw.index(now.size() - 1)] = w.draw.pick(kNational)[0];
         // The user renames the file everywhere: in every tag that names it
         // and in the control data.
         for (size_t i = 0; i < w.parts.lines.size(); ++i)
           if (startsWith(w.parts.lines[i], ":") && w.parts.value(i, "FILENAME") == old) w.parts.setValue(i, "FILENAME", now);
         // The match includes the line's end, so a file whose name only begins like this one is
         // not renamed.
         const std::string from = "  - fileName = " + old + "\n", to = "  - fileName = " + now + "\n";
         const size_t at = w.app.control.find(from);
         if (at == std::string::npos) return false;
         w.app.control.replace(at, from.size(), to);
         w.name = now;
         w.text = "file " + old + " renamed " + now + " in its records and the control data";
         return w.batchOnly();
       }},
      // ---- the generator: mistakes of the parts for one target ----
      // Last, so that the draws of the mistakes above stay as they were.
      // Each folder keeps the files that target takes, with the mistake in
      // what the driver would have completed (randomrun.h, filesForTarget).
      {{"NoExpressAlternatePcb", MessageSource::Generator, 96,
        "the online MAIN application generated for target 2 without a PSB"},
       [](Work& w) {
         for (size_t i : w.parts.tags(":APPL")) {
           const std::string n = w.parts.value(i, "NAME");
           if (n.empty() || n[0] != 'O' || w.parts.value(i, "TYPE") != "MAIN") continue;
           // Takes the PSB away when the application names one; without one there is nothing to
           // remove and the mistake stands.
           if (!w.parts.value(i, "PSB").empty()) w.parts.setValue(i, "PSB", "");
           // Takes over the control data made for target 2 but not its parts, so the application
           // still goes without the PSB.
           w.app.control = filesForTarget(w.app, 2).control;
           w.app.mistakeTargets = {2};
           w.app.filesAsDrawn = true;
           w.name = n;
           w.text = "application " + n + " of type MAIN generated for target 2 with no PSB";
           return true;
         }
         return false;
       }},
      {{"NoMessageFormatDevice", MessageSource::Generator, 16,
        "the online map group generated for target 2 with no message-format device in the control data"},
       [](Work& w) {
         if (w.app.onlineMapGroups.empty() || w.app.onlineApplications.empty()) return false;
         Application app = w.app;
         // The copy gets the lines as they are now, which are without the database application, so
         // the files for the target are made from those.
         app.parts = joinLines(w.parts.lines);
         // The opposite of the mistake before: here the parts made for the target are used and the
         // control data stays as drawn.
         w.parts.lines = splitLines(filesForTarget(app, 2).parts);
         w.app.mistakeTargets = {2};
         w.app.filesAsDrawn = true;
         w.name = w.app.onlineMapGroups.front();
         w.text = "map group " + w.name + " generated for target 2, the control data naming no wypDevices";
         return true;
       }},
      {{"MidrangeFileKind", MessageSource::Generator, 97, "a serial file of kind 13 generated for target 11"},
       [](Work& w) {
         // The records some process works on; a file that no process touches would not be
         // generated and could raise nothing.
         std::set<std::string> objects;
         for (size_t f : w.parts.tags(":FUNC")) objects.insert(w.parts.value(f, "OBJECT"));
         std::vector<std::string> files;
         for (size_t r : w.parts.tags(":RECORD")) {
           const std::string file = w.parts.value(r, "FILENAME");
           if (w.parts.value(r, "ORG") == "SERIAL" && !file.empty() && objects.count(w.parts.value(r, "NAME")) &&
               w.app.control.find("fileName = " + file + "\n") != std::string::npos)
             files.push_back(file);
         }
         if (files.empty()) return false;
         const std::string file = w.draw.pick(files);
         // Starts from the control data made for target 11 and changes only the one kind in it.
         std::vector<std::string> control = splitLines(filesForTarget(w.app, 11).control);
         for (size_t i = 0; i + 1 < control.size(); ++i)
           if (control[i].size() >= file.size() + 11 && control[i].compare(control[i].size() - file.size() - 11, std::string::npos, "fileName = " + file) == 0 &&
               startsWith(control[i + 1], "    kind = "))
             control[i + 1] = "    kind = 13";
         w.app.control = joinLines(control);
         w.app.mistakeTargets = {11};
         w.app.filesAsDrawn = true;
         w.name = file;
         w.text = "file " + file + " of serial records described as kind 13 for target 11";
         return true;
       }},
      {{"TableNamedByReservedWord", MessageSource::Generator, 17,
        "a match table named by a reserved word, generated on its own"},
       [](Work& w) {
         if (w.app.batchApplications.empty()) return false;
         const std::string t = "DATA";
         // A complete table of one column and one row, so that its name is the only thing to
         // refuse. The lines go to the end of the text.
         for (const std::string& l : {":TBLE NAME=" + t + " TABTYPE=MATCHVALID",
                                      ":DEFITEM NAME=" + t + "-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4",
                                      ":CONTITEM NAME=" + t + "-CODE TYPE=CHA BYTES=4", std::string(":row.'0001'"),
                                      std::string(":ETBLE.")})
           w.parts.lines.push_back(l);
         // Without this entry the table would be among the parts but not among what is generated.
         w.app.batchTables.push_back(t);
         w.name = t;
         w.text = "match table " + t + ", a reserved word";
         return w.batchOnly();
       }},
      {{"NegativeMessageNumber", MessageSource::Generator, 80,
        "a message table with a row numbered -002, generated for target 11"},
       [](Work& w) {
         if (w.app.batchApplications.empty()) return false;
         const std::string t = "ZMSGTB";
         // Number and text columns as a message table has them; the first row is valid and the
         // second has a negative number.
         for (const std::string& l : {":TBLE NAME=" + t + " TABTYPE=MESSAGE",
                                      ":DEFITEM NAME=" + t + "-NUM LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=4",
                                      ":DEFITEM NAME=" + t + "-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=20",
                                      ":CONTITEM NAME=" + t + "-NUM TYPE=NUM BYTES=4",
                                      ":CONTITEM NAME=" + t + "-TEXT TYPE=CHA BYTES=20",
                                      std::string(":row.'0001' 'A FIRST MESSAGE'"),
                                      std::string(":row.'-002' 'A SECOND MESSAGE'"), std::string(":ETBLE.")})
           w.parts.lines.push_back(l);
         w.app.batchTables.push_back(t);
         // Limits the runs to target 11, with the files otherwise as for any batch mistake.
         w.app.mistakeTargets = {11};
         w.name = t;
         w.text = "message table " + t + " with the rows 0001 and -002, generated for target 11";
         return w.batchOnly();
       }},
      {{"WebTransactionOnMidrange", MessageSource::Generator, 118,
        "a batch application made a web transaction, generated for target 11"},
       [](Work& w) {
         for (size_t i : plainBatchApplications(w.parts, "MAINBATCH")) {
           // Keywords of screens would be refused on a web application for their own sake, so an
           // application with any of them is passed over.
           bool screens = false;
           for (const char* k : {"MAPGROUP", "HELPGRP", "HELPKEY", "BYPKEY", "FIRSTMAP", "PFEQUATE"})
             screens = screens || !w.parts.value(i, k).empty();
           const std::string n = w.parts.value(i, "NAME");
           if (screens || n.empty() || !w.parts.setValue(i, "TYPE", "WEBMAIN")) continue;
           w.app.mistakeTargets = {11};
           w.name = n;
           w.text = "application " + n + " made TYPE=WEBMAIN, generated for target 11";
           return w.batchOnly();
         }
         return false;
       }},
      {{"EditRoutineNamesNothing", MessageSource::Generator, 130,
        "a field of an online map given an edit routine that names no part"},
       [](Work& w) {
         if (w.app.onlineMapGroups.empty() || w.app.onlineApplications.empty()) return false;
         const std::string routine = "ZNOEDIT";
         // Makes sure that the name is that of no part or item, since the mistake is that it names
         // nothing.
         for (const std::string& l : w.parts.lines)
           if (l.find("NAME=" + routine) != std::string::npos) return false;
         std::vector<size_t> at;
         // No map seen yet; fields before the first map tag are skipped through this value.
         size_t m = std::string::npos;
         for (size_t i = 0; i + 1 < w.parts.lines.size(); ++i) {
           if (startsWith(w.parts.lines[i], ":MAP ")) m = i;
           if (m == std::string::npos || !startsWith(w.parts.lines[i], ":VFIELD ") ||
               w.parts.value(i, "NAME").empty() || w.parts.lines[w.parts.afterTag(i)] != ":EVFIELD.")
             continue;
           const std::string group = w.parts.value(m, "GRPNAME");
           // Membership is decided by the list of online map groups here, not by the first letter
           // of the group.
           if (std::find(w.app.onlineMapGroups.begin(), w.app.onlineMapGroups.end(), group) !=
               w.app.onlineMapGroups.end())
             at.push_back(i);
         }
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         // The field has no body of its own, so this is its only :MAPEDITS.
         w.parts.insert(w.parts.afterTag(i), ":MAPEDITS EDITRTN=" + routine + ".");
         size_t t = i;
         while (t > 0 && !startsWith(w.parts.lines[t], ":MAP ")) --t;
         w.name = routine;
         w.text = "field " + w.parts.value(i, "NAME") + " of map " + w.parts.value(t, "MAPNAME") +
                  " given EDITRTN=" + routine + ", which names no part";
         // The map belongs to the online application, so the batch runs are not to expect the
         // message.
         w.onBatch = false;
         return true;
       }},
      {{"MapWithoutHiddenPlace", MessageSource::Generator, 15,
        "a display map filled by one variable field, generated for target 2 (no place for its hidden fields)"},
       [](Work& w) {
         if (w.app.onlineMapGroups.empty() || w.app.onlineApplications.empty()) return false;
         Application app = w.app;
         app.parts = joinLines(w.parts.lines);
         const TargetFiles own = filesForTarget(app, 2);
         // A second set of lines, made for target 2. It is searched and changed here and replaces
         // the drawn lines only when the map has been added.
         Parts p{splitLines(own.parts)};
         for (size_t i : p.tags(":MAP")) {
           const std::string group = p.value(i, "GRPNAME"), devices = p.value(i, "DEVICES");
           if (devices.empty() || std::find(w.app.onlineMapGroups.begin(), w.app.onlineMapGroups.end(), group) ==
                                      w.app.onlineMapGroups.end())
             continue;
           // One row, all of it but its last columns a variable field behind
           // its attribute byte (a field may not reach the last column): no
           // run of blanks is left for the message format's hidden fields.
           const std::string map = "ZFULLM";
           // Finds the end of a map that already belongs to the group; the new map is placed
           // behind it, inside the same group.
           size_t end = i;
           while (end < p.lines.size() && !startsWith(p.lines[end], ":EMAP")) ++end;
           if (end == p.lines.size()) return false;
           // The map takes over the devices of its neighbour. Its single field covers 77 of the 80
           // columns from column 2 on.
           const std::vector<std::string> lines = {
               ":MAP GRPNAME=" + group + " MAPNAME=" + map + " MAPSIZE=01 80 DEVICES=" + devices,
               ":VFIELD ROW=001 COLUMN=002 TYPE=CHA BYTES=00077 NAME=" + map + "-F1", ":EVFIELD.", ":EMAP."};
           p.lines.insert(p.lines.begin() + static_cast<long>(end) + 1, lines.begin(), lines.end());
           // Parts and control data are taken together from the files for the target, so the two
           // agree.
           w.parts = p;
           w.app.control = own.control;
           w.app.mistakeTargets = {2};
           w.app.filesAsDrawn = true;
           w.name = map;
           w.text = "map " + map + " of group " + group + ", one row filled by a variable field, generated for target 2";
           return true;
         }
         return false;
       }},
      // ---- the import: a main-function entry's statements ----------------------
      // After every other, so that their draws stay as they were. The import
      // parses an entry's statements with their own caller kind, which takes
      // no QYWRTN or QYWFLO.
      {{"MainFunctionEntryReturns", MessageSource::Import, 2021,
        "a main-function entry's statements hold QYWRTN or QYWFLO"},
       [](Work& w) {
         std::vector<std::pair<size_t, std::string>> at;  // an entry's tag and its application
         std::string app;
         // Set at each application's tag, so that the entries that follow are judged by the
         // application they stand in.
         bool batch = false;
         for (size_t i = 0; i < w.parts.lines.size(); ++i) {
           const std::string& l = w.parts.lines[i];
           if (startsWith(l, ":APPL ") || startsWith(l, ":PROGRAM ")) {
             app = w.parts.value(i, "NAME");
             batch = std::find(w.app.batchApplications.begin(), w.app.batchApplications.end(), app) !=
                     w.app.batchApplications.end();
           } else if (batch && (startsWith(l, ":MAINFUN ") || startsWith(l, ":MAINPRC "))) {
             at.push_back({i, app});
           }
         }
         if (at.empty()) return false;
         // References into the list, which stays alive to the end of the function; the lines can
         // change without affecting them.
         const auto& [i, name] = w.draw.pick(at);
         static const char* const kWords[] = {"QYWRTN;", "QYWFLO;"};
         const std::string statement = w.draw.pick(kWords);
         const std::string entry = w.parts.value(i, "NAME");
         // Right behind the entry's tag, before any statement it holds.
         w.parts.insert(w.parts.afterTag(i), statement);
         w.name = name;
         w.text = statement + " in main-function entry " + entry + " of " + name;
         return true;
       }},
      // ---- the import: a second statement behind a statement's ";" ---------
      // A warning: the rest of the line is a comment, so the part is stored
      // and runs as it did. The copy is an assignment, which reads as a
      // statement wherever it stands.
      {{"StatementAfterSemicolon", MessageSource::Import, 1316,
        "a statement written again behind its own semicolon on its line", true},
       [](Work& w) {
         std::vector<size_t> at;
         for (size_t i : w.parts.batchLogic()) {
           const std::string& l = w.parts.lines[i];
           const size_t first = l.find_first_not_of(' ');
           // Quotes and slashes are refused because a semicolon behind one might lie within a
           // literal or a comment.
           if (first == std::string::npos || l.back() != ';' || l.find_first_of("'\"/") != std::string::npos) continue;
           const std::string s = l.substr(first);
           const size_t name = s.find(' ');
           // The line must read as a name, then " = ", and the line with its copy must stay within
           // 71 columns.
           if (name == std::string::npos || s.compare(name, 3, " = ") != 0 || l.size() + 1 + s.size() > 71) continue;
           // Only one semicolon, at the very end: the line holds a single statement.
           if (s.find(';') != s.size() - 1) continue;
           at.push_back(i);
         }
         if (at.empty()) return false;
         const size_t i = w.draw.pick(at);
         const std::string& l = w.parts.lines[i];
         const std::string statement = l.substr(l.find_first_not_of(' '));
         // The copy is added without its indentation. The right side is built in full before the
         // line is overwritten, although l refers to that same line.
         w.parts.lines[i] = l + " " + statement;
         w.name = w.parts.functionOf(i);
         w.text = w.parts.lines[i] + " in " + w.name;
         return true;
       }},
  };
  // The reference stays valid for the whole run because the table is static.
  return kTable;
}

bool apply(Application& app, size_t index, uint64_t seed) {
  const std::vector<Entry>& t = table();
  // An index past the table is answered with false, like a mistake that finds no place.
  if (index >= t.size()) return false;
  // Only the mistakes made for it see the database application, which no
  // other mistake could show on the targets that do not generate it.
  std::vector<std::string> lines = splitLines(app.parts), held;
  // For the mistakes of the database application held stays empty, and the insert further down
  // then adds nothing.
  if (!t[index].hierarchical) held = takeOutHierarchical(lines);
  // Mixing the index into the seed gives each entry a sequence of its own for the same
  // application. The Work holds a reference to the application and a copy of the lines.
  Work w{app, Parts{lines}, Draw{seed ^ (0x6D657373616765ull + index)}, "", "", true, true};
  // Stops before the parts are written back, though the control data or lists may have changed
  // already; this is why the callers hand in a copy.
  if (!t[index].make(w)) return false;
  // Back after the file's first line: a mistake may have cut the file's end.
  w.parts.lines.insert(w.parts.lines.begin() + (w.parts.lines.empty() ? 0 : 1), held.begin(), held.end());
  // Joining and later splitting also separates the texts that were inserted with line breaks in
  // them.
  app.parts = joinLines(w.parts.lines);
  // Marks the application as one of this table's kind, which expectClassicMistake() leaves alone
  // because its expectation is set here.
  app.mistake = kMistakeMessages;
  app.mistakeName = w.name;
  app.mistakeText = std::string(t[index].mistake.name) + ": " + w.text;
  app.mistakeOnBatch = w.onBatch;
  app.mistakeOnOnline = w.onOnline;
  // Source, number and warning come from the table; only the name is known from the mistake just
  // made.
  app.expected = expectationText({t[index].mistake.source, t[index].mistake.number, w.name, t[index].mistake.warning});
  return true;
}

// Why a message is reached by no mistake of the table.
struct MessageExclusion {
  // Source and number together are the key, since the import and the generator number their
  // messages separately: 2 and 2001 have nothing to do with each other.
  MessageSource source;
  int number;
  const char* reason;
};

// Asked before the general reasons, so an entry here wins for an import message. The reasons are
// texts for the reader and are not evaluated.
const MessageExclusion kMessageExclusions[] = {
    {MessageSource::Import, 101, "internal: a fault of the statement parser, not of the parts"},
    {MessageSource::Import, 2001, "internal: a fault of the statement parser, not of the parts"},
    {MessageSource::Import, 102, "environment: memory runs out, which no drawn folder makes"},
    {MessageSource::Import, 110, "environment: the exchange file cannot be read, which no drawn folder makes"},
    {MessageSource::Import, 1299, "environment: esfgen reads the exchange file itself and reports a file it cannot open"},
    {MessageSource::Import, 1282, "esfgen's import reads a header line of its own before the exchange text"},
    {MessageSource::Generator, 2, "environment: a template or file of the installation is missing"},
    {MessageSource::Generator, 58, "environment: an output folder or file cannot be made"},
    {MessageSource::Generator, 59, "environment: a file of the installation cannot be read"},
    {MessageSource::Generator, 60, "environment: an output file cannot be written (a disk full)"},
    {MessageSource::Generator, 61, "environment: an output file cannot be closed"},
    {MessageSource::Generator, 75, "environment: esfgen refuses an input that is no regular file before the generator reads it"},
    {MessageSource::Generator, 76, "environment: a file of the installation has a line too long"},
    {MessageSource::Generator, 77, "environment: a file of the installation is too large"},
    {MessageSource::Generator, 87, "esfgen refuses such a member name while it reads the control data (mistake MemberName), before the generator sees it"},
    {MessageSource::Generator, 114, "raised on targets 5, 11, 16 and 17 only, on which the runs generate no database application (a fixture test holds it)"},
    {MessageSource::Generator, 83, "esfgen refuses a structure list that names no process or group of the parts (mistake StructureMissing) before the generator sees it"},
};

// Why an import message no mistake of the table reaches stays so: the
// parts it concerns are not drawn, or it is a warning, which leaves the part
// stored and generated (a warning about a part's head has no line: esfgen
// prints it under its part, which names the part for the judge).
std::string importReason(int n) {
  // These lists overlap, and the order of the tests below decides which reason a number gets.
  // 1057, for instance, is here and among the checks outside the import, and gets the latter
  // reason because that test comes first.
  static const int kHierarchical[] = {1016, 1017, 1018, 1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065,
                                      1066, 1067, 1072, 1073, 1074, 1075, 1076, 1186, 1187, 1188, 1189, 1190,
                                      1191, 1192, 1193, 2028, 2036, 2037,
                                      // keywords of a database call (SCANUPD, SCANPAR, its command codes) and
                                      // repeated PCB numbers: a parameter named twice is checked only as a PCB
                                      1054, 1055, 1056, 1312};
  static const int kUserInterface[] = {1024, 1025};
  static const int kWarnings[] = {912,  1002, 1004, 1007, 1009, 1010, 1011, 1012, 1013, 1019, 1021, 1077,
                                  1078, 1079, 1081, 1085, 1124, 1177, 1178, 1215, 1224, 1290, 1302,
                                  1305};
  // Warnings filed without a line and with no insert that names a part:
  // esfgen prints them under their part, so a mistake could be judged by it.
  static const int kWarningsOfNoPart[] = {1002, 1004, 1007, 1011, 1013, 1077, 1078, 1079,
                                          1081, 1100, 1124, 1146, 1147, 1156, 1174, 1211, 1223};
  // The database-call checks the development environment runs outside the
  // import: an exchange file meets their import forms instead (1072 for
  // 1057, 1060 for 1058, 1062 for 1061; order, qualification and
  // sensitivity are checked against a PSB only there).
  static const int kOutsideImport[] = {1057, 1058, 1061, 1066, 1067, 1075};
  // Warnings the import files, as it must, without a line and with no
  // insert that names a part: the call code it cannot find, the model it
  // drops, the level of the file's header (given again for every part), the
  // prologue lines it wrapped.
  static const int kWarningsWithoutLine[] = {1073, 1085, 1283, 1301};
  // Generic in its argument because the lists are arrays of different lengths.
  auto in = [n](const auto& list) { return std::find(std::begin(list), std::end(list), n) != std::end(list); };
  // The narrower lists are asked first. 1085 is also among the plain warnings, whose reason would
  // say less.
  if (in(kWarningsWithoutLine))
    return "not drawn yet: a warning filed without a line, the part stored; esfgen prints it under its part, "
           "which names the part, but no mistake of the table makes it";
  if (n == 105)
    return "a record longer than 80 columns: the drawn exchange text keeps each record within 71 columns, and a "
           "run counts a longer record as a fault of the draw";
  if (n == 2048)
    return "raised only for a logic line of the long-record form (records of up to 2000 columns) that its "
           "double-byte text makes longer than the longest line; the drawn exchange text keeps each record within "
           "71 columns and holds no double-byte text";
  if (n == 919)
    return "raised only by the SQL checks run outside the import; the import files its own form of the same "
           "fault (mistake OrderOfSingleRow)";
  if (n == 1297)
    return "the code the reader answers at the end of input, never filed as a message: a file that ends inside a "
           "part is reported by the import's stop message (mistake FileEndsInPart)";
  if (in(kWarningsOfNoPart))
    return "not drawn yet: a warning without a line whose inserts name no part; esfgen prints it under its part, "
           "which names the part, but no mistake of the table makes it";
  if (in(kOutsideImport))
    return "raised only by the database-call checks run outside the import, with the PSB at hand; the import "
           "files their import forms instead";
  if (n == 1182)
    return "raised only when the caller of the process check asks for a return value or refuses one; the "
           "import asks neither, so no exchange file reaches it";
  if (n == 104)
    return "esfgen's import reads with single-byte settings, under which every byte is a character of its own: "
           "no column 72 can hold half of a double-byte character";
  if (n == 111)
    return "no logic line reaches the statement parser longer than its longest line (2000 characters): the "
           "text-block reader replaces a longer line by a comment and files message 2023 (mistake "
           "LogicLineTooLong), the condition join splits a line it would make longer, and under single-byte "
           "settings no character counts twice";
  if (n == 1068)
    return "filed only by the reference check's general form, which no step of the import asks for: a database "
           "call's compare value that does not split at its dots gets 1069, an SQL host variable 208, a "
           "host-variable table name 1094";
  if (in(kWarnings))
    return "not drawn yet: a warning, the part stays stored and generated; a warning about a part's head has no "
           "line and is printed under its part";
  if (in(kHierarchical))
    return "not drawn yet: no mistake of the table makes it in the drawn database application's calls, PSB or "
           "statements";
  if (in(kUserInterface)) return "not drawn yet: the draw holds no user-interface record or web application";
  // The function always has an answer, so an import message without a mistake is never left
  // without a reason.
  return "not drawn yet: no mistake of the table makes it";
}

}  // namespace

// The words are those parseExpectation() reads back, so a change to one needs the same change
// there. The return behind the switch serves a value that is no enumerator.
const char* sourceName(MessageSource s) {
  switch (s) {
    case MessageSource::Import: return "import";
    case MessageSource::Generator: return "generator";
    case MessageSource::Esfgen: return "esfgen";
  }
  return "";
}

// One line of words parted by blanks, such as "import 1286 :RECDITM" or, with its last word,
// "generator 125 A-MAIN-ZZ warning". The name is left out when it is empty.
std::string expectationText(const Expectation& e) {
  return std::string(sourceName(e.source)) + " " + std::to_string(e.number) + (e.name.empty() ? "" : " " + e.name) +
         (e.warning ? " warning" : "") + "\n";
}

// Reads the words expectationText() writes. On false the expectation may have been changed in
// part, as the number is read directly into it.
bool parseExpectation(const std::string& text, Expectation& e) {
  std::istringstream in(text);
  std::string source;
  if (!(in >> source >> e.number)) return false;
  if (source == "import")
    e.source = MessageSource::Import;
  else if (source == "generator")
    e.source = MessageSource::Generator;
  else if (source == "esfgen")
    e.source = MessageSource::Esfgen;
  else
    return false;
  // The name is optional: when no word follows, the extraction fails and the name is empty.
  e.name.clear();
  in >> e.name;
  std::string kind;
  // The first word behind the number is taken as the name, so a warning is recognised only when a
  // name stands ahead of it.
  e.warning = static_cast<bool>(in >> kind) && kind == "warning";
  return true;
}

bool lineInPart(const std::string& parts, size_t line, const std::string& name) {
  static const char* const kPartTags[] = {":APPL ",  ":PROGRAM ", ":RECORD ", ":FUNC ", ":PROCESS ", ":GROUP ",
                                          ":TBLE ",  ":MAPG ",    ":MAP ",    ":ITEM ", ":PSB "};
  const std::vector<std::string> v = splitLines(parts);
  // Lines are counted from 1 here, so 0 is no line; a number past the text and an empty name are
  // refused as well.
  if (line == 0 || line > v.size() || name.empty()) return false;
  // Starts at the line itself, one less as an index, and walks up to the nearest start of a part.
  // The decrement within the test lets the loop end after index 0.
  for (size_t i = line; i-- > 0;) {
    const bool start = std::any_of(std::begin(kPartTags), std::end(kPartTags), [&](const char* t) { return startsWith(v[i], t); });
    if (!start) continue;
    // Only the lines from the tag on are needed, so that value() can read the name from position
    // 0, on a continuation line too.
    Parts p{{v.begin() + static_cast<long>(i), v.end()}};
    // The test covers :MAP and :MAPG alike: both are known by their group, which is what the
    // messages about maps name. Only the nearest part is compared; the search does not go on above
    // it.
    return p.value(0, startsWith(v[i], ":MAP") ? "GRPNAME" : "NAME") == name;
  }
  return false;
}

const std::vector<MessageMistake>& messageMistakes() {
  // Built once from the table in the table's order, so a position in this list is the index
  // makeMessageMistake() takes.
  static const std::vector<MessageMistake> kList = [] {
    std::vector<MessageMistake> v;
    for (const Entry& e : table()) v.push_back(e.mistake);
    return v;
  }();
  return kList;
}

bool makeMessageMistake(Application& app, size_t index, uint64_t seed) {
  // All changes are made on a copy, as a mistake may edit the control data or the lists before it
  // finds that it does not fit.
  Application copy = app;
  if (!apply(copy, index, seed)) return false;
  app = std::move(copy);
  return true;
}

bool makeSomeMessageMistake(Application& app, uint64_t seed) {
  std::vector<size_t> order(table().size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A constant mixed into the seed keeps this shuffle apart from the draws within the mistakes,
  // which use the same seed.
  Draw d{seed ^ 0x736F6D65ull};
  // Shuffles from the back: each place receives one of those up to itself, which gives every order
  // the same chance as far as the draw is even.
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[d.index(i)]);
  // Tries the mistakes in that order until one fits. Those that fail leave no trace, so each
  // starts from the same application.
  for (size_t i : order)
    if (makeMessageMistake(app, i, seed)) return true;
  // Reached only when no mistake of the table fits, with the application unchanged.
  return false;
}

const Application& ValidDraws::of(uint64_t seed, uint64_t features) {
  const auto key = std::make_pair(seed, features);
  auto at = drawn_.find(key);
  // An application is drawn only the first time its pair of seed and features is asked for, which
  // saves the drawing when many mistakes are tried on the same seeds.
  if (at == drawn_.end()) at = drawn_.emplace(key, drawValid(seed, features)).first;
  return at->second;
}

Application drawMessageMistake(uint64_t first, uint64_t features, size_t index, uint64_t tries, uint64_t* seed,
                               ValidDraws* draws) {
  // The table's changes read the parts as the first feature set writes
  // them: a part's first item on the line after its tag, no prologue; an
  // application's head with its execution mode, no generation options.
  features &= ~(kDescriptions | kMoreStatements | kKeywordNames | kMoreEdits | kModelBlocks | kControlParts | kOlderForms |
                kFuncForms | kGenOptions | kTableForms | kItemForms | kMapForms | kSqlForms);
  // Looks at seeds from first up to but not including first + tries, in order, so the same
  // arguments always find the same one.
  for (uint64_t s = first; s < first + tries; ++s) {
    // Copied out of the store when there is one, so the application kept there stays free of
    // mistakes for the next caller.
    Application a = draws ? draws->of(s, features) : drawValid(s, features);
    if (!makeMessageMistake(a, index, s)) continue;
    // Written only on success; the caller can tell by it which seed gave the application.
    if (seed) *seed = s;
    return a;
  }
  // When no seed fits, a valid application without a mistake comes back and seed is left as it
  // was, so the caller has to look at app.mistake or at the expectation.
  return drawValid(first, features);
}

// Asks for each number from 1 to 9999 whether the import has a text for it, so a message added
// there shows up here without a change.
std::vector<int> importMessages() {
  std::vector<int> v;
  for (uint32_t n = 1; n < 10000; ++n)
    if (CmnEsfMessageHasText(n)) v.push_back(static_cast<int>(n));
  return v;
}

std::vector<int> generatorUserFaultMessages() {
  std::vector<int> v = {2, 15, 16, 17, 58, 59, 60, 61, 66, 67};
  // Takes in the whole run from 75 to 100, both ends included; the others are listed one by one.
  for (int n = 75; n <= 100; ++n) v.push_back(n);
  for (int n : {104, 110, 111, 112, 113, 114, 115, 118, 130}) v.push_back(n);
  return v;
}

// Kept apart from the faults because a warning leaves the part generated.
std::vector<int> generatorUserFaultWarnings() { return {125}; }

// The text, such as "message 1286 of the import", is the key by which messageExclusion() finds its
// entry, so both sides must build it here.
std::string messageEntry(MessageSource s, int number) {
  return "message " + std::to_string(number) + " of the " + sourceName(s);
}

std::string messageExclusion(const std::string& entry) {
  // Compares whole texts, so "message 2" cannot match an entry for 2001.
  for (const MessageExclusion& x : kMessageExclusions)
    if (entry == messageEntry(x.source, x.number)) return x.reason;
  if (startsWith(entry, "message ") && entry.find(" of the import") != std::string::npos) {
    // A mistake in the table means that the message is reached, and the empty text says there is
    // nothing to excuse.
    for (const Entry& e : table())
      if (e.mistake.source == MessageSource::Import && entry == messageEntry(e.mistake.source, e.mistake.number))
        return "";
    // The eight characters skipped are the word "message" and its blank; the conversion stops at
    // the blank behind the number.
    return importReason(std::atoi(entry.c_str() + 8));
  }
  // Generator messages that the fixed list does not hold end here, whether or not a mistake
  // reaches them.
  return "";
}

std::vector<std::string> messageExclusions() {
  std::vector<std::string> v;
  for (const MessageExclusion& x : kMessageExclusions) v.push_back(messageEntry(x.source, x.number));
  for (int n : importMessages()) {
    const std::string e = messageEntry(MessageSource::Import, n);
    // Adds an import message only when it has a reason and is not listed yet, as those of the
    // fixed list come first.
    if (std::find(v.begin(), v.end(), e) == v.end() && !messageExclusion(e).empty()) v.push_back(e);
  }
  return v;
}

void expectClassicMistake(Application& app) {
  // Cases that set only a number keep the source this type starts with; the two for esfgen and the
  // table name set their own.
  Expectation e;
  e.name = app.mistakeName;
  switch (app.mistake) {
    case kMistakeItemInStatement:
    case kMistakeRecordInStatement: {
      // A name qualified by its record ("REC.ITEM") misspelled after the
      // dot is an item the record lacks; otherwise a name nothing defines.
      const size_t colon = app.mistakeText.find(": ", app.mistakeText.find(" in "));
      const std::string line = colon == std::string::npos ? "" : app.mistakeText.substr(colon + 2);
      const size_t at = line.find(app.mistakeName);
      // The character ahead of the name decides: in AWS.A-W1Q it is a dot, so the item is missing
      // from its record and 88 is expected; for a bare A-W1Q it is 79.
      e.number = at != std::string::npos && at > 0 && line[at - 1] == '.' ? 88 : 79;
      break;
    }
    case kMistakeProcessCall:
    case kMistakeGroupCall: e.number = 81; break;
    case kMistakeObjectRecord:
    case kMistakeObjectNoRecord: e.number = 84; break;
    case kMistakeObjectMap: e.number = 85; break;
    case kMistakeStructureMissing:
    // No number is set for these, as esfgen refuses the input itself; source and name are what the
    // expectation says.
    case kMistakeMemberName: e.source = MessageSource::Esfgen; break;
    case kMistakeFileDescription: e.number = 78; break;
    case kMistakePrintFile: e.number = 86; break;
    case kMistakeRelativeWithoutCobolType: e.number = 89; break;
    case kMistakeLoneSqlChange: e.number = 91; break;
    case kMistakeKeyNoItem: e.number = 90; break;
    case kMistakeTableNameTooLong:
      e.source = MessageSource::Import;
      e.number = 115;
      break;
    // Any other kind, no mistake included, returns before the last line, so an expectation set
    // elsewhere is not overwritten.
    default: return;
  }
  app.expected = expectationText(e);
}

}  // namespace testkit::randomapps

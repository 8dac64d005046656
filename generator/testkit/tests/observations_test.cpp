// What the drawn applications compute reaches a file the runs compare: each
// process and statement group of the application the runs run writes the
// items it stored into to the observation file, the forms process its own
// storage and the values it computed one by one, and each value the forms
// store into a print field is displayed. Read through the model of the
// parts' meaning, which the runs compare the program with.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "draw_edits.h"
#include "inputs.h"
#include "meaning.h"
#include "modelruns.h"
#include "randomapps.h"
#include "statements.h"
#include "values.h"

namespace ra = testkit::randomapps;
namespace mn = testkit::meaning;

namespace {

struct Drawn {
  ra::Application app;
  mn::Parts parts;
  std::string main;  // the application the runs run
};

Drawn drawRun(uint64_t seed) {
  Drawn d;
  d.app = ra::drawValid(seed, ra::runFeatures());
  std::string error;
  EXPECT_TRUE(mn::readParts(d.app.parts, d.app.control, d.parts, error)) << error;
  for (const std::string& a : d.app.batchApplications)
    if (const mn::Application* pa = d.parts.application(a); pa && (pa->type == "MAINBATCH" || pa->type == "MAIN")) {
      d.main = a;
      break;
    }
  return d;
}

// The model's run on input files of many records each (serial files read
// to their end, keyed ones found and not found).
// `output`, a file the run only writes, starts empty.
mn::RunResult modelRun(const Drawn& d, uint64_t seed, int target = 4, const std::string& output = "") {
  mn::RunInput in;
  in.application = d.main;
  in.target = target;
  in.clock = "20240229235959";  // the date and time words read it
  std::map<std::string, size_t> lengths;
  for (const auto& [rn, r] : d.parts.records)
    if (!r.fileName.empty()) lengths[r.fileName] = std::max(lengths[r.fileName], r.length);
  for (const auto& [rn, r] : d.parts.records) {
    if (r.fileName.empty() || r.fileName == "OBSF" || r.fileName == output || in.files.count(r.fileName)) continue;
    if (r.org != "SERIAL" && r.org != "INDEXED" && r.org != "RELATIVE") continue;
    const std::string records = mn::drawRecords(d.parts, r, mn::InputShape::Many, seed);
    std::string whole;
    for (size_t at = 0; r.length && at < records.size(); at += r.length) {
      std::string one = records.substr(at, r.length);
      if (r.org != "SERIAL") one.resize(lengths[r.fileName], ' ');
      whole += one;
    }
    in.files[r.fileName] = whole;
  }
  return mn::run(d.parts, in);
}

// The records of the observation file, each with its tag.
std::vector<std::string> observations(const mn::Parts& parts, const mn::RunResult& r) {
  size_t length = 0;
  for (const auto& [rn, rec] : parts.records)
    if (rec.fileName == "OBSF") length = std::max(length, rec.length);
  std::vector<std::string> out;
  const auto f = r.files.find("OBSF");
  if (f == r.files.end() || length == 0) return out;
  for (size_t at = 0; at + length <= f->second.size(); at += length) out.push_back(f->second.substr(at, length));
  return out;
}

std::string tagOf(const std::string& record) {
  std::string t = record.substr(0, 18);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The items a block stores into, as the model's own parser reads it.
void storesIn(const std::vector<mn::Stmt>& block, std::set<std::string>& into) {
  for (const mn::Stmt& s : block) {
    switch (s.kind) {
      case mn::Stmt::Assign:
      case mn::Stmt::Move:
      case mn::Stmt::Retr:
      case mn::Stmt::MoveA:
        // (The special words: the return code, and those the words' block
        // gives values to and writes out itself.)
        if (s.target.text.rfind("QYW", 0) != 0 && s.target.qualifier.rfind("OB", 0) != 0 && s.target.text.rfind("OB", 0) != 0)
          into.insert(s.target.text);
        break;
      case mn::Stmt::SetEmpty:
        if (s.name.rfind("OB", 0) != 0) into.insert(s.name);
        break;
      default: break;
    }
    storesIn(s.body, into);
    storesIn(s.otherwise, into);
  }
}

}  // namespace

// Every process and group of the run application that stores into an item
// ends by writing each item it stored (as the model's own parser reads the
// stores: assignments, MOVE, RETR, SET EMPTY of a record) to a record of the
// observation file tagged with its name; a function that returns a value
// does so before it returns. A value computed differently then shows in the
// file the runs compare, whatever else the run writes.
TEST(Observations, EveryUnitWritesEveryItemItStoredAtItsEnd) {
  std::set<std::string> kinds;  // what the observed units are, over the seeds
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const Drawn d = drawRun(seed);
    ASSERT_FALSE(d.main.empty());
    const mn::Application* run = d.parts.application(d.main);
    std::set<std::string> others;  // the main processes of the other applications
    for (const mn::Application& a : d.parts.applications)
      if (a.name != d.main) others.insert(a.mainFunction);
    for (const auto& [name, f] : d.parts.functions) {
      // The run application's units; the forms process is checked below.
      if (name.rfind(run->name.substr(0, 1) + "-", 0) != 0 || others.count(name) || name.find("-XS") != std::string::npos)
        continue;
      const std::vector<std::string>& text = f.after.empty() ? f.before : f.after;
      if (text.empty()) continue;
      std::vector<mn::Stmt> block, all;
      std::string error;
      for (const bool after : {false, true}) {
        std::vector<mn::Stmt> b;
        ASSERT_TRUE(mn::parseBlock(after ? f.after : f.before, after ? f.afterLine : f.beforeLine, b, error)) << error;
        all.insert(all.end(), b.begin(), b.end());
        if (&text == (after ? &f.after : &f.before)) block = b;
      }
      std::set<std::string> stored;
      storesIn(all, stored);
      std::set<std::string> items;  // SET EMPTY names a record: each of its items
      for (const std::string& s : stored) {
        const auto rec = d.parts.records.find(s);
        if (rec == d.parts.records.end()) {
          items.insert(s);
          continue;
        }
        // (Not the items the item forms add to a record, which no
        // statement names, of types no run reads.)
        for (const mn::Item& i : rec->second.items)
          if (i.name.rfind("IFM-", 0) != 0) items.insert(i.name);
      }
      if (items.empty()) continue;
      // The tail: the tag, a move of each item, the ADD; then QYWRTN.
      size_t end = block.size();
      if (end > 0 && block[end - 1].kind == mn::Stmt::Return) --end;
      // The main process then ends with the special words' five statements
      // that leave the run by QYWFLO (writing to their own file), which
      // nothing can follow.
      const auto addsTo = [&](const mn::Stmt& st, const std::string& file) {
        const auto f = d.parts.functions.find(st.name);
        return st.kind == mn::Stmt::Invoke && f != d.parts.functions.end() && f->second.option == "ADD" &&
               d.parts.records.count(f->second.object) && d.parts.records.at(f->second.object).fileName == file;
      };
      if (name == run->mainFunction && end >= 5 && addsTo(block[end - 1], "OBWFO") && addsTo(block[end - 4], "OBWFO"))
        end -= 5;
      ASSERT_GT(end, 1u) << name;
      const mn::Stmt& add = block[end - 1];
      ASSERT_EQ(add.kind, mn::Stmt::Invoke) << name << " ends with " << add.text;
      const auto adder = d.parts.functions.find(add.name);
      ASSERT_NE(adder, d.parts.functions.end());
      EXPECT_EQ(adder->second.option, "ADD");
      const mn::Record& record = d.parts.records.at(adder->second.object);
      EXPECT_EQ(record.fileName, "OBSF");
      std::set<std::string> written;
      size_t k = end - 1;
      while (k > 0 && block[k - 1].kind == mn::Stmt::Move && block[k - 1].source.kind == mn::Expr::Name) {
        --k;
        written.insert(block[k].source.text);
      }
      ASSERT_GT(k, 0u);
      const mn::Stmt& tag = block[k - 1];
      ASSERT_EQ(tag.kind, mn::Stmt::Move) << name;
      EXPECT_EQ(tag.source.kind, mn::Expr::String);
      EXPECT_EQ(tag.source.text, name);
      EXPECT_EQ(tag.target.text, record.items.front().name);
      // An SQL row's items reach its tables, which the runs compare row by
      // row, and what its reads leave is written out by the rows' own block
      // to a file of its own (as the observers' "OB" records are).
      auto ofSqlRow = [&](const std::string& item) {
        for (const auto& [rn, r] : d.parts.records)
          if (r.org == "SQLROW" || (r.org == "SERIAL" && r.fileName.rfind("QS", 0) == 0))
            for (const mn::Item& x : r.items)
              if (x.name == item) return true;
        return false;
      };
      // An item of a file's record that the unit adds to that file after
      // its last store into it: the runs compare the file, so the value is
      // observed there (the main-function entry's block writes its record
      // so at the start of the main process).
      auto addedAfterItsLastStore = [&](const std::string& item) {
        for (const auto& [rn, r] : d.parts.records) {
          if (r.fileName.empty() || r.fileName == "OBSF") continue;
          if (std::none_of(r.items.begin(), r.items.end(), [&](const mn::Item& x) { return x.name == item; })) continue;
          size_t from = 0;
          for (size_t j = 0; j < all.size(); ++j) {
            std::set<std::string> into;
            storesIn({all[j]}, into);
            if (into.count(item) || into.count(rn)) from = j + 1;
          }
          for (size_t j = from; j < all.size(); ++j)
            if (addsTo(all[j], r.fileName) && d.parts.functions.at(all[j].name).object == rn) return true;
        }
        return false;
      };
      // An item that a process the unit performs after its last store
      // writes out: it adds the item's record to its file, or copies the
      // item into a record it adds (the file-failure block's observers,
      // which show what each request left).
      auto observedAfterItsLastStore = [&](const std::string& item) {
        std::string recordOf;
        for (const auto& [rn, r] : d.parts.records)
          for (const mn::Item& x : r.items)
            if (x.name == item) recordOf = rn;
        size_t from = 0;
        for (size_t j = 0; j < all.size(); ++j) {
          std::set<std::string> into;
          storesIn({all[j]}, into);
          if (into.count(item)) from = j + 1;
        }
        for (size_t j = from; j < all.size(); ++j) {
          const auto g = d.parts.functions.find(all[j].name);
          if (all[j].kind != mn::Stmt::Invoke || g == d.parts.functions.end() || g->second.before.empty()) continue;
          std::vector<mn::Stmt> body;
          std::string ignored;
          if (!mn::parseBlock(g->second.before, g->second.beforeLine, body, ignored)) continue;
          bool copied = false;
          for (const mn::Stmt& st : body) {
            if ((st.kind == mn::Stmt::Move || st.kind == mn::Stmt::Assign) && st.source.kind == mn::Expr::Name &&
                st.source.text == item)
              copied = true;
            const auto adder = d.parts.functions.find(st.name);
            if (st.kind != mn::Stmt::Invoke || adder == d.parts.functions.end() || adder->second.option != "ADD")
              continue;
            const auto added = d.parts.records.find(adder->second.object);
            if (added != d.parts.records.end() && added->second.fileName != "OBSF" &&
                (copied || adder->second.object == recordOf))
              return true;
          }
        }
        return false;
      };
      for (const std::string& i : items)
        EXPECT_TRUE(written.count(i) || ofSqlRow(i) || addedAfterItsLastStore(i) || observedAfterItsLastStore(i))
            << name << " stores into " << i << " and writes it nowhere";
      kinds.insert(f.group ? "group" : !f.storage.empty() ? "storage" : !f.parameters.empty() ? "parameters" : f.option);
    }
  }
  for (const char* kind : {"group", "storage", "parameters", "EXECUTE", "SCAN"}) EXPECT_TRUE(kinds.count(kind)) << kind;
}

// The main-function entry's statements run once the main process has been
// left: their file holds the record the main process adds first, then the
// one the process they go to adds, unless a FIND or TEST of theirs ended the
// run by QYWCLOS first. Over the seeds both happen, so a lookup that ends
// the run when it should not (or goes on when it should end it) changes the
// compared file.
TEST(Observations, TheMainFunctionEntryShowsWhetherALookupEndedTheRun) {
  int wentOn = 0, ended = 0;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    Drawn d = drawRun(seed);
    const mn::Application* run = d.parts.application(d.main);
    ASSERT_NE(run, nullptr);
    if (run->mainText.empty()) continue;
    std::string file;
    for (const auto& [rn, r] : d.parts.records)
      if (rn.rfind("ZMEOUT", 0) == 0) file = r.fileName;
    ASSERT_FALSE(file.empty()) << "the entry's statements write no file";
    std::vector<std::string> entry;
    for (const std::string& l : run->mainText)
      if (l.rfind("FIND ", 0) == 0 || l.rfind("TEST ", 0) == 0) entry.push_back(l);
    ASSERT_EQ(entry.size(), 2u);
    const mn::RunResult r = modelRun(d, seed, 4, file);
    if (!r.understood) continue;  // the runs leave such a run uncompared
    const auto f = r.files.find(file);
    ASSERT_NE(f, r.files.end());
    const std::string& bytes = f->second;
    ASSERT_TRUE(bytes.size() == 6 || bytes.size() == 12) << bytes;
    EXPECT_EQ(bytes.substr(0, 2), "M0");
    if (bytes.size() == 12) {
      EXPECT_EQ(bytes.substr(6, 2), "E3");
      ++wentOn;
    } else {
      ++ended;
    }
  }
  EXPECT_GT(wentOn, 0);
  EXPECT_GT(ended, 0);
}

// A run that ends normally leaves a record of the observation file for the
// main process, after those of the processes it performed.
TEST(Observations, ARunLeavesTheMainProcessesRecordLast) {
  // Many drawn runs end early (a DELETE straight after its file's open ends
  // the run on target 4 too): the seeds hold two that end normally.
  int ended = 0;
  for (uint64_t seed = 1; seed <= 18; ++seed) {
    SCOPED_TRACE(seed);
    const Drawn d = drawRun(seed);
    const mn::RunResult r = modelRun(d, seed);
    if (!r.understood || !r.ended.empty()) continue;
    ++ended;
    const std::vector<std::string> o = observations(d.parts, r);
    ASSERT_GT(o.size(), 1u);
    EXPECT_EQ(tagOf(o.back()), d.parts.application(d.main)->mainFunction);
  }
  EXPECT_GT(ended, 1);
}

// Local storage holds no value before a statement sets it: a unit whose
// texts read an item of it before (or without) storing into it starts by
// setting it, so the model reads the whole run. Seed 33 once read one that
// nothing stored into.
TEST(Observations, NoRunReadsLocalStorageBeforeItIsSet) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const Drawn d = drawRun(seed);
    const mn::RunResult r = modelRun(d, seed);
    EXPECT_TRUE(r.notUnderstood.find("used before it is set") == std::string::npos) << r.notUnderstood;
  }
}

// The forms process writes its storage after its arithmetic and again after
// its tests (a FIND or TEST between them may leave the process), and keeps
// each value its expressions compute: 7 and 2 in its items give 7 / 3 + 2,
// 7 * +(2 + 2), 7 * -2, 7 + -4, and 7 / 6 rounded, negated and rounded, and
// cut, each into two decimals.
TEST(Observations, TheFormsProcessWritesWhatItComputes) {
  int first = 0, second = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    const Drawn d = drawRun(seed);
    const mn::Record* rec = nullptr;
    for (const auto& [rn, x] : d.parts.records)
      if (x.fileName == "OBSF" && rn.find("XOBS") != std::string::npos) rec = &x;
    ASSERT_NE(rec, nullptr) << "the forms process has no observation record";
    const mn::RunResult r = modelRun(d, seed);
    std::vector<std::string> stages;
    for (const std::string& o : observations(d.parts, r)) {
      const std::string tag = tagOf(o);
      if (tag.size() < 2 || tag[tag.size() - 2] != ' ' || tag.find("-XS") == std::string::npos) continue;
      stages.push_back(tag.substr(tag.size() - 1));
      if (stages.back() != "1") continue;
      std::vector<std::string> computed;
      for (const mn::Item& it : rec->items) {
        if (it.name.find("-C") == std::string::npos) continue;
        const auto v = mn::numberOf(it, o.substr(it.offset, it.length));
        computed.push_back(v ? mn::toText(*v) : "?");
      }
      EXPECT_EQ(computed, (std::vector<std::string>{"4.33", "28.00", "-14.00", "3.00", "1.17", "-1.17", "1.16"}));
    }
    if (stages.empty()) continue;
    EXPECT_EQ(stages[0], "1");
    ++first;
    second += stages.size() > 1 && stages[1] == "2";
  }
  EXPECT_GT(first, 3) << "too few runs reach the forms process";
  EXPECT_GT(second, 0) << "no run writes the forms process's storage after its tests";
}

// Each of the four values the forms store into a print field (-1, 0, 1
// and the widest) is displayed before the next is stored.
TEST(Observations, EachValueStoredIntoThePrintFieldIsDisplayed) {
  int seen = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    const Drawn d = drawRun(seed);
    const mn::Function* forms = nullptr;
    for (const auto& [name, f] : d.parts.functions)
      if (name.find("-XS") != std::string::npos && name.rfind("A", 0) == 0 && f.option == "EXECUTE") forms = &f;
    ASSERT_NE(forms, nullptr);
    std::vector<mn::Stmt> block;
    std::string error;
    ASSERT_TRUE(mn::parseBlock(forms->before, forms->beforeLine, block, error)) << error;
    std::vector<std::string> shown;
    for (size_t k = 0; k < block.size(); ++k) {
      const mn::Stmt& s = block[k];
      if (s.kind != mn::Stmt::Assign || s.target.qualifier.empty() || !d.parts.maps.count(s.target.qualifier)) continue;
      ASSERT_LT(k + 1, block.size());
      const mn::Stmt& next = block[k + 1];
      ASSERT_EQ(next.kind, mn::Stmt::Invoke) << s.text << " is followed by " << next.text;
      const auto display = d.parts.functions.find(next.name);
      ASSERT_NE(display, d.parts.functions.end());
      EXPECT_EQ(display->second.option, "DISPLAY");
      EXPECT_EQ(display->second.object, s.target.qualifier);
      shown.push_back(s.source.kind == mn::Expr::Negate ? "-" + s.source.operands[0].text : s.source.text);
    }
    if (shown.empty()) continue;
    ++seen;
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3), (std::vector<std::string>{"-1", "0", "1"}));
    const mn::RunResult r = modelRun(d, seed);
    if (r.understood && r.ended.empty()) {
      EXPECT_GE(r.pages.size(), 4u);
    }
  }
  EXPECT_GT(seen, 3) << "too few seeds store into a print field in the forms process";
}

// The print map of the edits at their limits stands on the pages of every
// run seed of CI, its first four rows the edits whose slips print another
// text: zero suppression, a trailing sign, a leading sign and separators
// whose leftmost group is a single digit. Each display is a page of its own
// (the map is fixed at its first row), each row one field; the texts are
// worked out by hand.
TEST(Observations, PrintEditsShowTheirLimitsOnComparedPages) {
  struct Shown {
    size_t row;      // from 0
    size_t display;  // from 0, the page
    const char* text;
  };
  const Shown zeroAndSigns[] = {
      // ZEROEDIT=Y in five positions: 0, 1, -1, 99999, -99999.
      {0, 0, "    0"}, {0, 1, "    1"}, {0, 2, "    1"}, {0, 3, "99999"}, {0, 4, "99999"},
      // SIGN=TRA in six: five digits and the sign; 100000 and more do not fit.
      {1, 0, ""}, {1, 1, "    1+"}, {1, 2, "    1-"}, {1, 3, "99999+"}, {1, 4, "******"}, {1, 5, "******"},
      {1, 6, "99999-"}, {1, 7, "******"},
      // SIGN=LEA in six: six digits, and a minus only before five.
      {2, 1, "     1"}, {2, 2, "    -1"}, {2, 3, "999999"}, {2, 4, "******"}, {2, 5, "-99999"}, {2, 6, "******"}};
  int seeds = 0;
  for (const uint64_t seed : ra::kCiRunSeeds) {
    SCOPED_TRACE(seed);
    const Drawn d = drawRun(seed);
    const auto map = d.parts.maps.find("OBEPM");
    ASSERT_NE(map, d.parts.maps.end());
    const std::vector<ra::EditedField> fields = ra::editedFields(seed);
    ASSERT_EQ(map->second.fields.size(), fields.size());
    const mn::RunResult r = modelRun(d, seed);
    // A run the model leaves uncompared (on these inputs) shows no page.
    if (!r.understood) continue;
    size_t displays = 0;
    for (const ra::EditedField& f : fields) displays = std::max(displays, f.values.size());
    ASSERT_GE(r.pages.size(), displays);
    auto line = [&](size_t display, size_t row) {
      const mn::PrintPage& p = r.pages[display];
      return row < p.size() ? p[row] : std::string();
    };
    for (const Shown& s : zeroAndSigns)
      EXPECT_EQ(line(s.display, s.row), s.text[0] ? "  " + std::string(s.text) : "")
          << "row " << s.row + 1 << ", display " << s.display + 1;
    // Separators in five positions show four digits, in nine seven: the
    // first separator follows the first digit.
    // A folder with a decimal comma separates its thousands with points.
    const bool five = fields[3].bytes == 5;
    const std::string largest = mn::Notation::of(d.parts).point == ',' ? (five ? "  9.999" : "  9.999.999")
                                                                          : (five ? "  9,999" : "  9,999,999");
    EXPECT_EQ(line(3, 3), largest);
    EXPECT_EQ(line(4, 3), five ? "  *****" : "  *********");
    EXPECT_EQ(line(6, 3), largest);
    // Every value of every field is shown on a compared page: zero, one,
    // minus one, the largest shown, one more, the largest held.
    std::map<std::string, std::set<std::string>> shown;
    for (const mn::ShownNumber& n : r.shown)
      if (n.map == "OBEPM") shown[n.field].insert(mn::toText(n.number));
    for (size_t k = 0; k < fields.size(); ++k) {
      const std::string& name = map->second.fields[k].name;
      EXPECT_EQ(shown[name].size(), std::set<std::string>(fields[k].values.begin(), fields[k].values.end()).size())
          << name;
    }
    ++seeds;
  }
  EXPECT_GE(seeds, 3);
}

namespace {

// The block's file (OBAFO) of a run of `d` on parts changed by `change`,
// one record a string.
std::vector<std::string> arithRecords(Drawn d, uint64_t seed, const std::function<std::string(std::string)>& change) {
  std::vector<std::string> out;
  if (change) {
    d.parts = mn::Parts{};
    std::string error;
    EXPECT_TRUE(mn::readParts(change(d.app.parts), d.app.control, d.parts, error)) << error;
  }
  const mn::RunResult r = modelRun(d, seed);
  if (!r.understood) return out;
  size_t length = 0;
  for (const auto& [rn, rec] : d.parts.records)
    if (rec.fileName == "OBAFO") length = rec.length;
  const auto f = r.files.find("OBAFO");
  if (f == r.files.end() || length == 0) return out;
  for (size_t at = 0; at + length <= f->second.size(); at += length) out.push_back(f->second.substr(at, length));
  return out;
}

// Each line of `text` that `pattern` matches, rewritten by `format`.
std::string rewriteLines(const std::string& text, const std::regex& pattern, const std::string& format) {
  std::string out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    out += (std::regex_match(line, pattern) ? std::regex_replace(line, pattern, format) : line) + "\n";
  return out;
}

}  // namespace

// The remainders, the moves of characters into numbers with decimals and the
// functions of several parameters are drawn with values that show a slip in
// what the block writes: the dividend and divisor of a remainder exchanged,
// a function's arguments handed over in reverse, and characters converted
// as though the number had no decimals each change a record of its file.
TEST(Observations, TheArithmeticBlockShowsEachSlipInItsFile) {
  int drawn = 0;
  for (uint64_t seed : {1, 2, 3, 4, 5, 14}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Drawn d = drawRun(seed);
    if (d.app.parts.find("FILENAME=OBAFO") == std::string::npos) continue;
    // (A run of these inputs the model leaves to the runs, for what the
    // rest of the application does, shows nothing here.)
    const std::vector<std::string> base = arithRecords(d, seed, nullptr);
    if (base.empty()) continue;
    ++drawn;
    ASSERT_EQ(base.size(), 7u);
    EXPECT_EQ(base[0].substr(0, 2), "AR");
    for (size_t k = 1; k < base.size(); ++k) EXPECT_EQ(base[k].substr(0, 2), "C" + std::to_string(k));

    const auto exchanged = arithRecords(d, seed, [](std::string t) {
      return rewriteLines(t, std::regex(R"((OBA-R\w*) = (\S+) // (\S+);)"), "$1 = $3 // $2;");
    });
    const auto reversed = arithRecords(d, seed, [](std::string t) {
      t = rewriteLines(t, std::regex(R"((.*OBA-F2\()([^,]+), ([^)]+)(\);))"), "$1$3, $2$4");
      return rewriteLines(t, std::regex(R"((.*OBA-F3\()([^,]+), ([^,]+), ([^)]+)(\);))"), "$1$4, $3, $2$5");
    });
    ASSERT_EQ(exchanged.size(), base.size());
    ASSERT_EQ(reversed.size(), base.size());
    // Each remainder, and each function's value, on its own.
    const mn::Record& out = [&]() -> const mn::Record& {
      for (const auto& [rn, rec] : d.parts.records)
        if (rec.fileName == "OBAFO") return rec;
      return d.parts.records.begin()->second;
    }();
    auto field = [&](const std::string& record, const std::string& stem) {
      for (const mn::Item& it : out.items)
        if (it.name == stem) return record.substr(it.offset, it.length);
      ADD_FAILURE() << "no item " << stem;
      return std::string();
    };
    for (const char* r : {"OBA-R", "OBA-RD", "OBA-RZ"})
      EXPECT_NE(field(base[0], r), field(exchanged[0], r)) << r << " " << base[0];
    for (const char* g : {"OBA-G2", "OBA-G3"}) EXPECT_NE(field(base[0], g), field(reversed[0], g)) << g << " " << base[0];

    // A number of decimals that took the characters as an integer holds
    // their whole part in its digits: each record's numbers differ from it.
    for (size_t k = 1; k < base.size(); ++k) {
      std::string text = field(base[k], "OBA-C");
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty() && text.back() == '-') text = "-" + text.substr(0, text.size() - 1);
      const std::optional<mn::Decimal> n = mn::parseNumber(text);
      ASSERT_TRUE(n.has_value()) << text;
      for (const char* t : {"OBA-T1", "OBA-T2"}) {
        mn::Item asInteger;
        for (const mn::Item& it : out.items)
          if (it.name == t) asInteger = it;
        ASSERT_GT(asInteger.decimals, 0);
        asInteger.decimals = 0;
        EXPECT_NE(field(base[k], t), mn::numberImage(asInteger, mn::rescale(*n, 0))) << t << " of '" << text << "'";
      }
    }
  }
  EXPECT_GT(drawn, 2);
}

// The lookups of the special words: after each FIND and RETR the file
// shows which process ran and the words, QYWTST holding the row found.
// Each binary word is found by one of its two lookups and missed by the
// other, QYWSYS on one of the runs' two systems only, and a RETR that
// misses leaves its target at the -1 it was given; the trap codes (a
// number without its zeros in front) and the sign of QYWTST stay unfound
// and found as the program's relation has them.
TEST(Observations, TheLookupsOfTheSpecialWordsShowWhatTheyFound) {
  int drawn = 0;
  for (uint64_t seed : {1, 2, 3, 4, 5, 14}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Drawn d = drawRun(seed);
    const mn::Record* out = nullptr;
    for (const auto& [rn, rec] : d.parts.records)
      if (rec.fileName == "OBTFO") out = &rec;
    if (!out) continue;
    auto field = [&](const std::string& record, const std::string& stem) {
      for (const mn::Item& it : out->items)
        if (it.name == stem) return record.substr(it.offset, it.length);
      ADD_FAILURE() << "no item " << stem;
      return std::string();
    };
    auto number = [&](const std::string& record, const std::string& stem) {
      const std::string b = field(record, stem);
      uint32_t v = 0;
      for (unsigned char c : b) v = v << 8 | c;
      return static_cast<int32_t>(v);
    };
    std::map<int, std::vector<std::string>> byTarget;
    for (int target : {4, 7}) {
      const mn::RunResult r = modelRun(d, seed, target);
      if (!r.understood) continue;
      const auto f = r.files.find("OBTFO");
      ASSERT_NE(f, r.files.end());
      for (size_t at = 0; at + out->length <= f->second.size(); at += out->length)
        byTarget[target].push_back(f->second.substr(at, out->length));
    }
    if (byTarget.size() < 2) continue;
    ++drawn;
    const std::vector<std::string>& recs = byTarget[4];
    ASSERT_EQ(recs.size(), 9u);
    const char* const tags[] = {"F1", "F2", "F3", "F4", "R1", "R2", "R3", "R4", "R5"};
    for (size_t k = 0; k < 9; ++k) EXPECT_EQ(field(recs[k], "OBTOUT-K"), tags[k]);
    // FIND k and RETR k of the same word: one finds (QYWTST a row), the
    // other does not (QYWTST 0, the RETR target still -1).
    const char* const targets[] = {"OBTOUT-M", "OBTOUT-R", "OBTOUT-M"};
    for (size_t k = 0; k < 3; ++k) {
      const bool findFound = number(recs[k], "OBTOUT-T") > 0, retrFound = number(recs[4 + k], "OBTOUT-T") > 0;
      EXPECT_NE(findFound, retrFound) << tags[k];
      EXPECT_EQ(number(recs[4 + k], targets[k]) != -1, retrFound) << tags[4 + k];
      // The flag: 1 from the true process, 2 from the false one, 0 where
      // the statement names only the other.
      const std::string flag = field(recs[k], "OBTOUT-F");
      EXPECT_TRUE(flag == (findFound ? "1" : "2") || flag == "0") << tags[k] << " " << flag;
    }
    // QYWSYS: found on one system, missed on the other.
    EXPECT_NE(number(byTarget[4][3], "OBTOUT-T") > 0, number(byTarget[7][3], "OBTOUT-T") > 0);
    EXPECT_NE(number(byTarget[4][7], "OBTOUT-T") > 0, number(byTarget[7][7], "OBTOUT-T") > 0);
    // The word searched with and moved into is always found.
    EXPECT_GT(number(recs[8], "OBTOUT-T"), 0);
  }
  EXPECT_GT(drawn, 2);
}

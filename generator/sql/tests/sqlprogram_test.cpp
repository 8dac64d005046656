// The SQL application fixture as whole programs: every statement template the
// procedure text names is declared, and every template's length word equals
// the characters of the fields after it.
#include <map>
#include <regex>
#include <set>

#include "fixtures.h"
#include "goldens.h"
#include "sqlfixture.h"

namespace {

using namespace testkit;

// The characters a picture declares: X(n) and 9(n) count n, every other
// character one.
long pictureSize(const std::string& picture) {
  long n = 0;
  for (size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] == '(') {
      const size_t close = picture.find(')', i);
      // The character before the parenthesis is already counted, so only n - 1 is added: X(30)
      // gives 1 + 29 = 30.
      n += std::stol(picture.substr(i + 1, close - i - 1)) - 1;
      i = close;
    } else {
      ++n;
    }
  }
  return n;
}

// Splits the program into lines, drops those with an asterisk in column 7, and keeps columns 8 to
// 72 of the rest. Commented-out names therefore count neither as declared nor as used.
std::vector<std::string> programLines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    at = end + 1;
    if (l.size() > 6 && l[6] == '*') continue;
    out.push_back(l.size() > 7 ? l.substr(7, 65) : "");
  }
  return out;
}

// Repeats the whole generation for each target. One pass over the lines collects declared names
// and template lengths before PROCEDURE DIVISION and used names after it; the comparisons follow
// once the pass is done.
TEST(SqlProgramOnFixture, TemplatesAreDeclaredAndTheirLengthsAgree) {
  for (int target : {4, 5, 7, 11, 17}) {
    SCOPED_TRACE(target);
    MemberSet members;
    ControlData control;
    ImportReport report = loadFixture("F2", members, control);
    ASSERT_TRUE(report.clean()) << report.text();
    control.setTarget(target);
    GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, "SQLAPP");
    ASSERT_EQ(run.rc, 0) << run.messages;
    ASSERT_FALSE(run.files.empty());
    // The program is the largest file of the run.
    auto program = run.files.begin();
    for (auto it = run.files.begin(); it != run.files.end(); ++it)
      if (it->second.size() > program->second.size()) program = it;
    const std::vector<std::string> lines = programLines(program->second);
    std::set<std::string> declared, named;
    static const std::regex declaration("^\\s*(01|05|10)\\s+(QYWTPL-[A-Z0-9-]+)");
    static const std::regex use("QYWTPL-[A-Z0-9-]*[A-Z0-9]");
    bool procedure = false;
    // Templates: 01 QYWTPL-P-R, its length word X"hhhh" and its fields.
    std::map<std::string, std::pair<long, long>> lengths;
    std::string current, item;
    // Books one gathered data item to the current template. The first item with a hex literal
    // supplies the length word, and every other item with a picture adds its size. Items that
    // redefine others occupy no further characters and are skipped.
    auto closeItem = [&] {
      if (current.empty() || item.empty() || item.find("REDEFINES") != std::string::npos) {
        item.clear();
        return;
      }
      const size_t pic = item.find("PIC ");
      if (pic != std::string::npos) {
        std::string p = item.substr(pic + 4);
        p = p.substr(0, p.find(' '));
        while (!p.empty() && p.back() == '.') p.pop_back();
        const size_t hex = item.find("X\"");
        if (lengths[current].first < 0 && hex != std::string::npos) {
          std::string h = item.substr(hex + 2, 4);
          // Target 5 stores the low byte first, so the halves are swapped before conversion: 2C01
          // becomes 012C, which is 300.
          if (target == 5) h = h.substr(2) + h.substr(0, 2);
          lengths[current].first = std::stol(h, nullptr, 16);
        } else {
          lengths[current].second += pictureSize(p);
        }
      }
      item.clear();
    };
    for (const std::string& raw : lines) {
      std::string l = squeezed(raw);
      if (l == "PROCEDURE DIVISION.") procedure = true;
      std::smatch m;
      if (!procedure && std::regex_search(l, m, declaration)) declared.insert(m[2]);
      if (procedure)
        for (auto it = std::sregex_iterator(l.begin(), l.end(), use); it != std::sregex_iterator(); ++it)
          named.insert(it->str());
      if (procedure) continue;
      // A new 01 level or an embedded statement ends the template, so its last item must be booked
      // before current is cleared.
      if (l.rfind("01 ", 0) == 0 || l.rfind("EXEC SQL", 0) == 0) {
        closeItem();
        current.clear();
        if (l.rfind("01 QYWTPL-", 0) == 0 && l.find("REDEFINES") == std::string::npos &&
            l.substr(l.size() - 3) == "-R.") {
          current = l.substr(3);
          // The -1 marks a length word not yet seen; if none turns up, it can never equal the sum
          // and the template fails.
          lengths[current] = {-1, 0};
        }
        continue;
      }
      if (current.empty()) continue;
      // Only a 05 or 10 level starts a new item. Other lines are appended to the open one, so a
      // VALUE continued on the next line stays with its picture.
      if (l.rfind("05 ", 0) == 0 || l.rfind("10 ", 0) == 0) closeItem();
      item += l + " ";
    }
    // Books an item still open when the lines run out.
    closeItem();
    for (const std::string& n : named) EXPECT_TRUE(declared.count(n)) << n << " is not declared";
    // Without this check, a program with no templates would pass the loop below untested.
    EXPECT_FALSE(lengths.empty());
    for (const auto& [name, words] : lengths) EXPECT_EQ(words.first, words.second) << name;
  }
}

}  // namespace

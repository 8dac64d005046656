// What a run of random applications drew: a table of entries (an exchange
// word, a statement kind, a process option on a record organisation, a map
// edit with the kind of value shown in it, a parameter kind with the kind of
// argument passed, a returned type, a target) and the times each was drawn.
//
// The entries are fixed before anything is counted: the tags, keywords and
// value words of each part kind come from the import's exchange grammar and
// the statement productions from the statement grammar, so a form added
// there is an entry at once; the rest from the forms the languages give. Every count is read back
// from the drawn files (exchange text, logic text) and from the targets run,
// never from the drawer's own records, so what the table shows is what the
// generator was given.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "mistakes.h"
#include "randomapps.h"

namespace testkit::meaning {
struct RunResult;
}

namespace testkit::randomapps {

struct CoverageEntry {
  std::string name;
  long drawn = 0;
};

// The form a slip of tools/mutants.sh's table needs before a run on CI's
// run seeds can find it (coverage_slips.inc).
struct SlipForm {
  std::string slip, form;
  std::string control;             // a line the control data holds, "" for any
  std::vector<std::string> parts;  // texts the parts all hold
};
const std::vector<SlipForm>& slipForms();
std::string slipEntry(const SlipForm& f);

class Coverage {
 public:
  // Every entry, each drawn 0 times.
  Coverage();
  // Counts what `app` holds, run on `targets`.
  void count(const Application& app, const std::vector<int>& targets);
  // Counts the numbers the print fields of `app` (a valid application of
  // the run features, drawn from `seed`) show on the pages the runs compare:
  // the model runs its main batch application on each input set for both
  // batch targets, and each number a field shows on a compared place of a
  // page counts by the field's width, decimals and edits, when it is a limit
  // of what the field shows (print entries). The same runs count each way
  // an SQL option ended (SQL entries).
  void countShown(const Application& app, uint64_t seed);
  // Counts the slip forms (slipForms) that `app`, drawn for the runs, holds.
  void countSlipForms(const Application& app);
  const std::vector<CoverageEntry>& entries() const { return entries_; }
  // The times `name` was drawn; -1 when it is no entry.
  long drawn(const std::string& name) const;
  // What was drawn and is no entry of the table (a keyword the grammar does
  // not give the tag, say), with its count: a sign that the table or the
  // draw misses a form.
  const std::map<std::string, long>& unlisted() const { return unlisted_; }

 private:
  void add(const std::string& name, long times = 1);
  // The failures of file requests a model run met (countShown).
  void countFileRequests(const meaning::RunResult& r);
  // The tags and keyword values of the exchange text by part kind, and the
  // statement productions its logic uses.
  template <class Tags>
  void countExchange(const Tags& tags);
  void countProductions(const std::string& parts);
  void entry(const std::string& name);
  std::vector<CoverageEntry> entries_;
  // Each entry's place in entries_, looked up for every word a count reads.
  std::unordered_map<std::string, size_t> index_;
  std::map<std::string, long> unlisted_;
  // Counting a mistake's folder: a misspelled tag or a wrong value is the
  // mistake itself, no form the table misses.
  bool mistaken_ = false;
};

// Why an entry is not drawn: the form is invalid (and why), the mistakes mode
// draws it, or "not drawn yet". "" for an entry the draw must reach.
std::string exclusionReason(const std::string& name);
// The entries of the exclusions table, for a check that none is stale. One
// that holds "*" names every entry it matches, "*" standing for any text (a
// special word in each of its contexts, a print edit showing each limit).
std::vector<std::string> excludedEntries();
bool excludes(const std::string& exclusion, const std::string& name);

// The coverage of the valid applications of seeds first .. first+valid-1 and
// the mistake applications of seeds first .. first+mistakes-1, drawn with the
// given masks and counted on the targets each seed runs on.
Coverage coverageOf(uint64_t first, uint64_t valid, uint64_t mistakes, uint64_t features, uint64_t mistakeMask);
// Prints the table (entry, times drawn), then each entry never drawn with
// its reason ("not drawn" where none is given), then what was drawn and is no
// entry. True when every entry is drawn or has a reason.
bool printCoverage(const Coverage& c, FILE* to);

// The seeds CI runs through esfgen (the random applications' test): the
// valid seeds and the mistake seeds, default masks. They are chosen to
// cover, not to be many: with the fixed draws below they draw every entry
// that valid seeds 1 to 32 and mistake seeds 1 to 24 draw, and make every
// mistake those make (`randomapps --coverage --choose` chooses them again).
const std::vector<uint64_t>& ciValidSeeds();
const std::vector<uint64_t>& ciMistakeSeeds();
// The default mistakes that `mistakeSeeds` do not make, each with the first
// two seeds that hold it (the test runs them alone).
std::vector<std::pair<uint64_t, uint64_t>> mistakesNotMade(const std::vector<uint64_t>& mistakeSeeds);

// The mistakes of the message table that seed 1 cannot hold, each by name
// with the first seed that holds it, as drawMessageMistake finds it from
// seed 1: the runs and the coverage start there rather than draw every seed
// before it (the others start at seed 1).
// RandomApps.MessageMistakeSeedsAreTheFirstThatHoldThem checks that the
// table still holds them (`randomapps --coverage --choose` prints it again).
struct MistakeSeed {
  const char* name;
  uint64_t seed;
};
const std::vector<MistakeSeed>& messageMistakeSeeds();
// The seed the table gives message mistake `index`, 1 when it names none.
uint64_t messageMistakeSeed(size_t index);
// Message mistake `index` made on the seed the table gives it (looking on
// from there when that seed cannot hold it); `seed` gets the seed drawn.
Application drawCiMessageMistake(size_t index, uint64_t* seed, ValidDraws* draws = nullptr);

// What CI draws: its valid and mistake seeds, the mistakes they do not make
// on two seeds each, each mistake of the message table on the first seed
// that holds it, and the seeds of the runs against the model (run features).
Coverage ciCoverage();

// Prints what each of valid seeds 1..`valid` and mistake seeds 1..`mistakes`
// draws beyond the fixed draws of ciCoverage (the message mistakes and the
// runs' seeds), then a small set of them that draws all they draw and makes
// every mistake they make, chosen greedily (most entries first), as the
// lists to put in ciValidSeeds and ciMistakeSeeds.
void chooseCiSeeds(uint64_t valid, uint64_t mistakes, FILE* to);

}  // namespace testkit::randomapps

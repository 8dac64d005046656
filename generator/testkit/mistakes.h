// The mistakes that reach the user-fault messages: one change a user makes to
// a drawn valid application (to its exchange text, its control data, its
// structure list or what it asks to generate) for each message of the import
// and of the generator that a fault of the user's parts or control data
// raises, with the message it must raise and the name that message must hold.
//
// What a mistake application must raise is written into its folder
// (expected.txt, one line "SOURCE NUMBER NAME"), so the judge and the
// coverage table read it from the folder, as a user's report would hold it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "randomapps.h"

namespace testkit::randomapps {

// Who raises a message: the import ("  message N ..." lines of esfgen), the
// generator (ZVQ.CG.NNN lines of a generation) or esfgen itself, reading the
// control data or the structure list ("esfgen: ..." lines, no number).
enum class MessageSource { Import, Generator, Esfgen };

struct Expectation {
  MessageSource source = MessageSource::Generator;
  int number = 0;    // 0 for esfgen's own messages
  std::string name;  // the name the message holds; "" for a message of the whole file
  // A warning leaves the part stored: the run may end well (exit 0) or fail
  // later for what the warning changed (exit 1); the warning's own line must
  // hold the name or point at a line of the part of that name.
  bool warning = false;
};

// The text of expected.txt and back ("import 1174 AWS warning" for a
// warning); false on a text that is no expectation.
std::string expectationText(const Expectation& e);
bool parseExpectation(const std::string& text, Expectation& e);
const char* sourceName(MessageSource s);  // "import", "generator", "esfgen"

// One mistake of the message table.
struct MessageMistake {
  const char* name;  // "TagMisspelled"
  MessageSource source;
  int number;
  const char* what;
  bool warning = false;  // the message is a warning: the generation goes on
};
const std::vector<MessageMistake>& messageMistakes();

// Makes message mistake `index` in the valid application `app` (drawn with
// `features`), choosing what to change with `seed`. False, with `app` as it
// was, when the application holds nothing the mistake can change.
bool makeMessageMistake(Application& app, size_t index, uint64_t seed);
// Makes one of the message mistakes `app` can hold, chosen by `seed`; false
// when it can hold none.
bool makeSomeMessageMistake(Application& app, uint64_t seed);

// Valid applications kept as drawn, by seed and features. The mistakes of the
// message table each look from the same first seed, so a caller that makes
// many of them draws each seed once by passing one of these.
class ValidDraws {
 public:
  const Application& of(uint64_t seed, uint64_t features);

 private:
  std::map<std::pair<uint64_t, uint64_t>, Application> drawn_;
};

// The valid application of the first seed from `first` on (at most `tries`)
// that can hold message mistake `index`, with the mistake made; mistake 0
// when none can. `seed`, when given, gets the seed drawn; `draws`, when
// given, keeps the valid draws for the next call.
Application drawMessageMistake(uint64_t first, uint64_t features, size_t index, uint64_t tries = 64,
                               uint64_t* seed = nullptr, ValidDraws* draws = nullptr);

// The user-fault messages: every numbered message of the import's catalogue
// and the generator's error messages that a user's parts or control data
// raise. The coverage table has an entry for each ("message N of the
// import", "message N of the generator").
std::vector<int> importMessages();
std::vector<int> generatorUserFaultMessages();
// The generator's warnings of a likely mistake in the user's parts, whose
// generation goes on; each has its entry and its mistake as the errors do.
std::vector<int> generatorUserFaultWarnings();
std::string messageEntry(MessageSource s, int number);
// Why a message entry is reached by no mistake, "" when one must reach it.
std::string messageExclusion(const std::string& entry);
std::vector<std::string> messageExclusions();

// Whether line `line` (from 1) of the exchange text `parts` lies in the part
// named `name`: in the tags from its start tag (NAME= or, for a map or map
// group, GRPNAME=) to the next part's start tag.
bool lineInPart(const std::string& parts, size_t line, const std::string& name);

// The expectation of the classic mistakes (bits 0 to 20), from what they
// changed: drawMistake records it in `app.expected`.
void expectClassicMistake(Application& app);

}  // namespace testkit::randomapps

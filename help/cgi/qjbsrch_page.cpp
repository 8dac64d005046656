// The search CGI's run: form, header file, search request, result page,
// footer file. Every value taken from the request is HTML-escaped where the
// page shows it.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "bytes.h"
#include "qjbapi.h"
#include "qjbsrch.h"
#include "text_string.h"

namespace {

// One buffer of this size serves each request of the run; a search form that fills it is not cut
// short but reported as an error, through the code 18 set by the callers.
constexpr size_t kRequestBufferSize = 32767;
// Terms beyond the twentieth are dropped without a message, see addTerm.
constexpr size_t kMaxTerms = 20;
constexpr int kDefaultLimit = 50;
constexpr int kMaxScopedLimit = 500;
constexpr int kScopeFactor = 4;
constexpr uint16_t kCodePage = 850;
constexpr uint16_t kLanguage = 6011;
constexpr unsigned char kTermKindLinguistic = 1;
constexpr unsigned char kTermKindExact = 3;
constexpr int kMoreToCome = 1;
constexpr int kNoRankingData = 84;
// After KRVSEARCH this code is passed over in silence: the run prints no message for it and goes
// on to the results.
constexpr int kDictionaryMissing = 9;

const char kInvalidForm[] = "An invalid search form has been specified";
const char kInvalidCondition[] = "The condition specified is invalid.";
const char kFdlxMessage[] = "Fdlx message:";

// Engine codes that are reported while the page goes on.
constexpr int kReportedCodes[] = {8, 10, 22, 72, 73};

// The values are the engine's own item codes, so buildSearch can write a term's operator straight
// into the request. OpNot is the exception there, since it is sent as two items.
enum Operator : unsigned { OpNone = 0, OpAnd = ItemAnd, OpOr = ItemOr, OpNot = ItemNot };

struct Term {
  std::string text;
  unsigned op = OpNone;
};

// The search as posted, filled in stages: firstPass takes what the header and stars need,
// secondPass the rest, and prepareFreeText may still add terms and replace or drop freeText. From
// echo on, the words and limits are only read.
struct Query {
  std::vector<Term> terms;
  bool leadingNot = false;
  // An unset freeText means there is no free-text part, and several steps branch on that, so a
  // blank text must leave it unset rather than empty. newFreeText keeps the raw input for the echo
  // and the form, even when it is blank.
  std::optional<std::string> freeText, newFreeText;
  std::vector<std::string> topics, scopeKeys, indexes;
  std::string header, footer, stars[5], oddStripes, evenStripes;
  bool showForm = false, spelling = false, rankAsked = false, termKindFlag = true;
  int limit = kDefaultLimit;
  unsigned connectors[3] = {OpAnd, OpAnd, OpAnd};
  std::vector<std::pair<int, std::string>> queryWords;
};

// Handles opened so far, with zero standing for not opened. finish releases what is set here, so a
// new handle has to be stored as soon as the engine returns it.
struct Engine {
  KrvHandle session = 0, group = 0, result = 0, list = 0;
  std::vector<KrvHandle> indexes;
  bool sessionOpen = false;
};

// Writes to a stream it does not own or close. Text that comes from the request belongs in an
// argument of printf or in put, never in the format, where a percent sign would be read as a
// conversion.
class Page {
public:
  explicit Page(FILE* out) : out_(out) {}
  void put(const char* text) { std::fputs(text, out_); }
  void put(const std::string& text) { std::fwrite(text.data(), 1, text.size(), out_); }
  template <typename... Args>
  void printf(const char* format, Args... args) {
    std::fprintf(out_, format, args...);
  }
  FILE* stream() const { return out_; }

private:
  FILE* out_;
};

std::string esc(const std::string& text) { return htmlEscape(text.c_str()); }

bool hasMask(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// An empty string counts as blank too; a tab does not.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A header or footer name: a plain file name that is a regular file in the
// site's folder. Anything else is treated as missing.
std::optional<std::string> siteFile(const char* folder, const std::string& name) {
  // The name is joined to the folder below, so separators, the two dot names and a drive prefix
  // such as "c:page.htm" are refused to keep the path directly inside that folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == ".." ||
      (name.size() > 1 && name[1] == ':'))
    return std::nullopt;
  std::string path = std::string(folder) + "/" + name;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return path;
}

// Returns false for a refused name as well as for a file that cannot be opened, so callers need
// one message for both. The bytes go out unchanged, with no substitution or escaping.
bool copyFile(const std::optional<std::string>& path, Page& page) {
  if (!path) return false;
  FILE* f = std::fopen(path->c_str(), "rb");
  if (!f) return false;
  char block[4096];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) std::fwrite(block, 1, n, page.stream());
  std::fclose(f);
  return true;
}

// The match is exact and in lower case; an unknown or empty value falls back to AND.
unsigned operatorOf(const std::string& value) {
  if (value == "or") return OpOr;
  if (value == "not") return OpNot;
  return OpAnd;
}

void addTerm(Query& q, const std::string& text, unsigned op) {
  if (q.terms.size() >= kMaxTerms) return;
  // The first term has nothing to its left to join, so its operator is stored as OpNone. A NOT
  // would be lost that way, so it is kept in leadingNot, and buildSearch writes it in front of the
  // term.
  if (q.terms.empty()) {
    if (op == OpNot) q.leadingNot = true;
    q.terms.push_back({text, OpNone});
  } else {
    q.terms.push_back({text, op});
  }
}

// Empty pieces are skipped: "a;;b;" gives "a" and "b", and an empty list adds nothing.
void splitList(const std::string& list, std::vector<std::string>& out) {
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find(';', at);
    if (end == std::string::npos) end = list.size();
    if (end > at) out.push_back(list.substr(at, end - at));
    at = end + 1;
  }
}

// Request building into one buffer; `fitted` tells whether the last item fit.
class Request {
public:
  Request() : bytes_(kRequestBufferSize) { reset(); }
  // Rewinds to the start of the buffer, so the next request overwrites the last one. Finish the
  // engine call that uses data() before calling this.
  void reset() {
    at_ = bytes_.data();
    room_ = bytes_.size();
    fitted_ = true;
  }
  void open(unsigned code) { add(code, kItemGroupOpen, nullptr, 0); }
  void close(unsigned code) { add(code, kItemGroupClose, nullptr, 0); }
  void value(unsigned code, const std::string& data) { add(code, kItemValue, data.data(), data.size()); }
  void value(unsigned code) { add(code, kItemValue, nullptr, 0); }
  void byte(unsigned code, unsigned char b) { add(code, kItemValue, &b, 1); }
  void number(unsigned code, uint16_t n) {
    unsigned char two[2];
    bytes::wr16be(two, n);
    add(code, kItemValue, two, 2);
  }
  bool fitted() const { return fitted_; }
  const unsigned char* data() const { return bytes_.data(); }
  // The length follows from the write position, which putStreamItem moves forward through the
  // pointer it is given.
  uint32_t length() const { return uint32_t(at_ - bytes_.data()); }

private:
  void add(unsigned code, unsigned kind, const void* data, size_t size) {
    fitted_ = putStreamItem(code, kind, size, data, &room_, &at_) == 1;
  }
  std::vector<unsigned char> bytes_;
  // Points into bytes_, so bytes_ must not be resized, and a copy of the object would go on
  // writing into the buffer of the one it was copied from.
  unsigned char* at_ = nullptr;
  size_t room_ = 0;
  bool fitted_ = true;
};

// Writes the request in a fixed order: ranking, limit and scope first, then code page and
// language, then the topics, the terms and last the free text. Topics t1 and t2 with the terms a
// OR b come out as (t1 OR t2) AND (a OR b).
void buildSearch(Request& r, const Query& q, bool ranking) {
  r.reset();
  unsigned char kind = q.termKindFlag ? kTermKindLinguistic : kTermKindExact;
  if (q.freeText || ranking) r.value(ItemRanked);
  if (q.freeText) {
    // With scope keys more hits are asked for than are shown: a limit of 50 with 2 keys asks for
    // 50 * 2 * 4 = 400, and with 3 keys the 600 is capped at 500. resultTable still stops at the
    // posted limit.
    long limit = q.limit;
    if (!q.scopeKeys.empty())
      limit = std::min<long>(long(q.limit) * long(q.scopeKeys.size()) * kScopeFactor, kMaxScopedLimit);
    r.number(ItemSearchLimit, uint16_t(std::clamp<long>(limit, 0, 0xFFFF)));
  }
  // The scope goes into the search request only for a single index. With several, openEngine
  // attaches it to the index group instead.
  if (q.indexes.size() == 1 && !q.scopeKeys.empty()) {
    r.open(ItemScopeList);
    for (const std::string& key : q.scopeKeys) r.value(ItemScopeKey, key);
    r.close(ItemScopeList);
  }
  r.number(ItemCodePage, kCodePage);
  r.number(ItemLanguage, kLanguage);
  if (!q.topics.empty()) {
    // Two or more topics are ORed, so they need the parenthesis to stay one unit once the terms
    // are joined on with AND.
    bool several = q.topics.size() > 1;
    if (several) r.open(ItemParenthesis);
    for (size_t i = 0; i < q.topics.size(); ++i) {
      if (i) r.value(ItemOr);
      r.open(ItemTerm);
      r.byte(ItemTermKind, kTermKindExact);
      r.value(ItemTermText, "\xFF\xFF" + q.topics[i] + "\xFF\xFF");
      r.close(ItemTerm);
    }
    if (several) r.close(ItemParenthesis);
    if (!q.terms.empty()) r.value(ItemAnd);
  }
  if (!q.terms.empty()) {
    // Without the parenthesis an OR between the terms could escape the topic condition. A single
    // term, or terms with no topics beside them, have nothing to be kept apart from.
    bool parenthesis = q.terms.size() >= 2 && !q.topics.empty();
    if (parenthesis) r.open(ItemParenthesis);
    for (size_t i = 0; i < q.terms.size(); ++i) {
      const Term& t = q.terms[i];
      if (i == 0) {
        if (q.leadingNot) r.value(ItemNot);
      } else if (t.op == OpNot) {
        r.value(ItemAnd);
        r.value(ItemNot);
      } else {
        r.value(t.op);
      }
      r.open(ItemTerm);
      // A masked term declares which mask characters it uses and carries no term kind; a plain
      // term carries the kind instead.
      bool star = t.text.find('*') != std::string::npos, question = t.text.find('?') != std::string::npos;
      if (star) r.value(ItemMaskStar, "*");
      if (question) r.value(ItemMaskQuestion, "?");
      if (!star && !question) r.byte(ItemTermKind, kind);
      r.value(ItemTermText, t.text);
      r.close(ItemTerm);
    }
    if (parenthesis) r.close(ItemParenthesis);
  }
  if (q.freeText) {
    r.open(ItemFreeText);
    r.byte(ItemTermKind, kind);
    r.value(ItemTermText, *q.freeText);
    r.close(ItemFreeText);
  }
}

void report(Page& page, int code) {
  page.printf("<p>%s %s (rc=%d)\n", kFdlxMessage, engineMessage(code), code);
}

// count must be 1 to 5, as it indexes both arrays. When the form named no picture for that count
// the result is empty, and the page shows no stars there.
std::string starImage(const Query& q, int count) {
  const std::string& image = q.stars[count - 1];
  if (image.empty()) return "";
  static const char* const kAlt[] = {"*", "**", "***", "****", "*****"};
  return "<img src=\"/icons/" + esc(image) + "\" alt=\"" + kAlt[count - 1] + "\">";
}

// The steps are written for a rank of 0 to 100 and divided by 100 for a rank of 0 to 1. So 75 as a
// percentage passes the second step and gives 4 stars, as does 0.75 otherwise; below the last step
// there is still one star.
int starsFor(double rank, bool percentage) {
  double steps[4] = {90, 70, 40, 20};
  if (!percentage)
    for (double& s : steps) s /= 100;
  for (int i = 0; i < 4; ++i)
    if (rank >= steps[i]) return 5 - i;
  return 1;
}

// One object handles one request, and run fixes the order of the steps. Each step reads what
// earlier ones left in q_, e_ and ranking_, so they cannot be reordered freely.
class SearchRun {
public:
  SearchRun(FILE* in, FILE* out) : in_(in), page_(out) {}
  int run();

private:
  void finish();  // the footer and the clean-up; ends the run
  void firstPass();
  void secondPass();
  bool prepareFreeText();
  void echo();
  bool openEngine();
  void spellingSuggestions();
  void showForm();
  void results(uint32_t hits);
  void resultTable();

  FILE* in_;
  Page page_;
  std::vector<FormPair> form_;
  Query q_;
  Engine e_;
  Request request_;
  // Set from the environment in run. finish needs it to find the footer, so a run that ends before
  // it is set returns without calling finish.
  const char* folder_ = nullptr;
  std::string action_;
  // Says whether rows are written in ranked form. It starts from the query, and results clears it
  // when the engine has no ranking data, which also changes the item that triggers a row in
  // resultTable.
  bool ranking_ = false;
  std::vector<char> spellingReference_;
  KrvDiagnostics diagnostics_{};
};

// Runs before the site header is copied, because that step needs the header name. "stars1" to
// "stars5" fill the slots 0 to 4; other names ending differently are ignored.
void SearchRun::firstPass() {
  for (const FormPair& p : form_) {
    if (p.name == "header") q_.header = p.value;
    else if (p.name == "footer") q_.footer = p.value;
    else if (p.name.size() == 6 && p.name.compare(0, 5, "stars") == 0 && p.name[5] >= '1' && p.name[5] <= '5')
      q_.stars[p.name[5] - '1'] = p.value;
  }
}

void SearchRun::secondPass() {
  for (const FormPair& p : form_) {
    const std::string& n = p.name;
    const std::string& v = p.value;
    if (n == "ShowForm") q_.showForm = !v.empty() && (v[0] == 'Y' || v[0] == 'y');
    else if (n == "topic") q_.topics.push_back(v);
    else if (n == "Manual") {
      if (v == "ALL") q_.scopeKeys.clear();
      else q_.scopeKeys.push_back(v);
    } else if (n == "SelectIndex") {
      // Index names are kept in upper case because resultTable looks up the name in each hit in
      // the same form.
      q_.indexes.push_back(TextString(v.c_str()).upperCopy().c_str());
    } else if (n == "new_free_text") q_.newFreeText = v;
    else if (n.size() == 11 && n.compare(0, 10, "query_word") == 0 && n[10] >= '0' && n[10] <= '3') {
      if (!v.empty()) q_.queryWords.emplace_back(n[10] - '0', v);
    } else if (n.size() == 10 && n.compare(0, 9, "connector") == 0 && n[9] >= '0' && n[9] <= '2') {
      q_.connectors[n[9] - '0'] = operatorOf(v);
    } else if (n == "free_text") {
      if (!v.empty()) q_.freeText = v;
    } else if (n == "SPCHK") q_.spelling = v == "SPELL";
    else if (n == "limit_number") {
      // Text that is no number gives 0, a negative value also becomes 0, and 70000 becomes 65535,
      // the largest value that the two-byte request item can hold.
      long l = std::strtol(v.c_str(), nullptr, 10);
      q_.limit = int(std::clamp<long>(l, 0, 0xFFFF));
    } else if (n == "rank") q_.rankAsked = !v.empty() && v[0] == 'Y';
    else if (n == "ling") {
      if (!v.empty() && v[0] == 'f') q_.termKindFlag = true;
    } else if (n == "OddStripes") q_.oddStripes = v;
    else if (n == "EvenStripes") q_.evenStripes = v;
  }
  // Query words join the term list; connector k sets the operator of the term
  // after query word k.
  for (const auto& [position, word] : q_.queryWords)
    addTerm(q_, word, position == 0 ? OpNone : q_.connectors[position - 1]);
}

// Turns the posted text into terms plus remaining free text. On false the page already has its
// message and closing tags, so the caller returns without the footer; no engine handle is open
// yet.
bool SearchRun::prepareFreeText() {
  if (q_.newFreeText) {
    std::string text = *q_.newFreeText, include, exclude;
    if (!parseFreeText(text, include, exclude)) {
      page_.printf("<P>%s!</HTML>\n", kInvalidForm);
      return false;
    }
    std::vector<std::string> in, out;
    splitList(include, in);
    splitList(exclude, out);
    // These follow the query words already in the list, so when there are query words the included
    // words are ANDed to them. Exclusions come last, to make a leading NOT arise only when nothing
    // stands before them.
    for (const std::string& w : in) addTerm(q_, w, OpAnd);
    for (const std::string& w : out) addTerm(q_, w, OpNot);
    // A text that was made up only of marked words leaves freeText as it was, possibly holding the
    // value of the free_text field.
    if (!blank(text)) {
      // The words taken out leave blanks behind; the engine gets the rest.
      text.erase(0, text.find_first_not_of(' '));
      text.erase(text.find_last_not_of(' ') + 1);
      q_.freeText = text;
    }
    // A search made only of exclusions is refused, as it names nothing to look for.
    if (!out.empty() && in.empty() && !q_.freeText && q_.queryWords.empty()) {
      page_.printf("<p><b>%s</b>\n", kInvalidCondition);
      page_.put("</BODY></HTML>\n");
      return false;
    }
  }
  if (q_.freeText && !q_.terms.empty()) {
    std::string text = *q_.freeText;
    for (const Term& t : q_.terms) {
      // Only masked terms are cut from the free text. With the term "comp*", the text "find comp*
      // now" has those five characters blanked, which keeps the words around them apart. The inner
      // loop ends because a masked term can never match the blanks it was replaced with.
      if (!hasMask(t.text)) continue;
      for (size_t at = text.find(t.text); at != std::string::npos; at = text.find(t.text, at))
        text.replace(at, t.text.size(), std::string(t.text.size(), ' '));
    }
    if (blank(text)) q_.freeText.reset();
    else q_.freeText = text;
  }
  // Masks are handled only in terms, so a masked free text with no term beside it is refused.
  if (q_.freeText && q_.terms.empty() && hasMask(*q_.freeText)) {
    page_.printf("<p><b>%s</b>\n", kInvalidCondition);
    page_.put("</body></html>\n");
    return false;
  }
  return true;
}

// Shows the search back to the reader. Text from the newer form is shown as typed; otherwise the
// line is put together from the free text and terms. It needs ranking_ to be set, as that decides
// whether the star legend appears.
void SearchRun::echo() {
  if (q_.newFreeText) {
    page_.printf("<p>%s \"<STRONG>%s</STRONG>\"\n", "Search request:", esc(*q_.newFreeText).c_str());
  } else {
    if (q_.freeText)
      page_.printf("<p>%s \"<STRONG>%s</STRONG>\"\n", "Search request:", esc(*q_.freeText).c_str());
    if (!q_.terms.empty() && q_.freeText) page_.printf("<br>&nbsp;&nbsp;  %s ", "additonal qualifiers:");
    if (!q_.terms.empty() && !q_.freeText) page_.printf("<p>%s\n", "Search request:");
    if (!q_.terms.empty()) {
      page_.put("<strong>\"");
      for (size_t i = 0; i < q_.terms.size(); ++i) {
        const Term& t = q_.terms[i];
        unsigned op = i == 0 ? OpNone : t.op;
        if (op == OpAnd) page_.put("AND ");
        else if (op == OpOr) page_.put("OR ");
        else if (op == OpNot) page_.put("AND_NOT ");
        page_.printf("<STRONG>%s</STRONG> ", esc(t.text).c_str());
      }
      page_.put("\"</strong>");
    }
  }
  page_.put("\n");
  if (ranking_) {
    page_.put("<font size=-2>");
    page_.printf("<p><strong>%s:</strong>%s = %s, %s = %s\n", "Rank", starImage(q_, 5).c_str(), "good match",
                 starImage(q_, 1).c_str(), "poor match");
    page_.put("</font>");
  }
  page_.put("<hr>");
}

// Opens the session, the indexes and, if needed, a group with its scope. On false the message is
// already on the page, and the caller must still call finish to release what was opened up to
// then.
bool SearchRun::openEngine() {
  request_.reset();
  request_.open(ItemSession);
  request_.value(ItemServer, "SERVER");
  request_.close(ItemSession);
  if (!request_.fitted()) return false;
  int rc = KRVSTARTSESSION(request_.length(), request_.data(), &e_.session, &diagnostics_);
  if (rc) {
    report(page_, rc);
    return false;
  }
  e_.sessionOpen = true;
  // Later steps read indexes[0] without a check and rely on this test.
  if (q_.indexes.empty()) {
    page_.printf("<p><b>%s</b>\n", "No target for search specified");
    return false;
  }
  for (const std::string& name : q_.indexes) {
    request_.reset();
    request_.value(ItemIndexName, name);
    KrvHandle index = 0;
    // 18 takes the place of an engine code when the request did not fit, so both cases share one
    // error path.
    rc = request_.fitted() ? KRVOPENINDEX(e_.session, request_.length(), request_.data(), &index, &diagnostics_) : 18;
    if (rc) {
      report(page_, rc);
      return false;
    }
    // Stored at once, so that a failure on the next index still lets finish close this one. The
    // order matches q_.indexes.
    e_.indexes.push_back(index);
  }
  int number = -1;
  std::string dataDirectory;
  // Only the first index is asked for its data directory, and the spelling reference is read from
  // there.
  if (attachEngineStorage(q_.indexes[0].c_str(), &number, dataDirectory, page_.stream()) != 0) {
    page_.printf("<p>%s\n", "Error retrieving index information.");
    return false;
  }
  if (q_.spelling) {
    std::string path = dataDirectory;
    if (path.empty() || path.back() != '\\') path += "\\";
    // Suggestions are an extra: if the reference file cannot be read they are switched off and the
    // search goes on.
    if (readWholeFile(path + "QJBCSREF.DAT", spellingReference_, page_.stream()) != 0) q_.spelling = false;
  }
  if (q_.indexes.size() >= 2) {
    request_.reset();
    for (const std::string& name : q_.indexes) request_.value(ItemIndexName, name);
    rc = KRVCREATEINDEXGROUP(e_.session, request_.length(), request_.data(), &e_.group, &diagnostics_);
    if (rc) {
      report(page_, rc);
      return false;
    }
    // Every index gets its own entry with the full set of keys: indexes A and B with keys 1 and 2
    // give A with 1 and 2, then B with 1 and 2.
    if (!q_.scopeKeys.empty()) {
      request_.reset();
      request_.open(ItemScopeList);
      for (const std::string& name : q_.indexes) {
        request_.open(ItemScopeEntry);
        request_.value(ItemIndexName, name);
        for (const std::string& key : q_.scopeKeys) request_.value(ItemScopeKey, key);
        request_.close(ItemScopeEntry);
      }
      request_.close(ItemScopeList);
      rc = request_.fitted()
               ? KRVADDQUERYSCOPE(e_.session, e_.group, request_.length(), request_.data(), &diagnostics_)
               : 18;
      if (rc) {
        report(page_, rc);
        return false;
      }
    }
  }
  return true;
}

// Looks up the plain terms and then each word of the free text; masked terms are patterns and are
// left out. A word with no suggestions prints nothing.
void SearchRun::spellingSuggestions() {
  if (!q_.spelling || spellingReference_.empty()) return;
  std::vector<std::string> words;
  for (const Term& t : q_.terms)
    if (!hasMask(t.text)) words.push_back(t.text);
  if (q_.freeText) {
    TextString text(q_.freeText->c_str());
    // Words in a TextString are counted from 1.
    for (long i = 1; i <= text.wordCount(); ++i) words.push_back(text.word(i).c_str());
  }
  for (const std::string& w : words) {
    std::vector<std::string> list = findSpellingSuggestions(spellingReference_, w.c_str());
    if (list.empty()) continue;
    page_.printf("<p>%s <strong>%s</strong>:\n", "The following misspellings were found for", esc(w).c_str());
    page_.put("\n<table>\n");
    for (const std::string& s : list) {
      page_.printf("<tr><td><img src=\"/icons/greenbull.gif\" alt=\"*\" >  <td>%s\n", esc(s).c_str());
      page_.printf("<td><A HREF=\"searchit?%s?%s\">find me</a>", esc(q_.indexes[0]).c_str(), esc(s).c_str());
    }
    page_.put("</table>\n");
  }
}

// Carries the page settings along in hidden fields, so that the next post gives the same header,
// footer, stars and stripes. The field names must match those read by firstPass and secondPass.
void SearchRun::showForm() {
  page_.printf("\n<form action=\"%s\" method=\"post\">", esc(action_).c_str());
  page_.printf("\n<input type=hidden name=\"limit_number\" value=\"%d\">", q_.limit);
  page_.put("\n<input type=hidden name=\"rank\" value=\"Y\">");
  page_.printf("\n<input type=hidden name=\"SelectIndex\" value=\"%s\">", esc(q_.indexes[0]).c_str());
  page_.printf("\n<textarea name=\"new_free_text\" COLS=50 ROWS=2 WRAP=\"VIRTUAL\">%s</textarea>",
               esc(q_.newFreeText.value_or("")).c_str());
  page_.put("\n<input type=\"submit\" value=\"new search\">");
  page_.put("\n<input type=\"reset\" value=\"Clear\">");
  page_.printf("<input type=\"hidden\" NAME=\"header\" value=\"%s\">", esc(q_.header).c_str());
  page_.printf("<input type=\"hidden\" NAME=\"footer\" value=\"%s\">", esc(q_.footer).c_str());
  for (int i = 0; i < 5; ++i)
    page_.printf("<input type=\"hidden\" NAME=\"stars%d\" value=\"%s\">", i + 1, esc(q_.stars[i]).c_str());
  page_.printf("<input type=\"hidden\" NAME=\"OddStripes\" value=\"%s\">", esc(q_.oddStripes).c_str());
  page_.printf("<input type=\"hidden\" NAME=\"EvenStripes\" value=\"%s\">", esc(q_.evenStripes).c_str());
  page_.put("<input type=\"hidden\" NAME=\"ShowForm\" value=\"yes\">");
  page_.put("\n</form>");
}

// Looks up a location for each index, then walks the engine's result buffers and writes one row
// per hit. Without the look-up table there are no rows; an index missing from it only loses its
// location, and its hits link to the bare document name.
void SearchRun::resultTable() {
  page_.put("<table border=0 cellpadding=8 cellspacing=0>\n");
  // Runs parallel to q_.indexes, so hitIndex selects the location of the index a hit came from.
  std::vector<std::optional<std::string>> locations(q_.indexes.size());
  FILE* map = openMapFile(nullptr);
  if (!map) {
    page_.printf("<br>%s %s\n", kFdlxMessage, "could not open look-up table.");
    page_.put("</table>\n");
    return;
  }
  std::vector<char> text(kMapBufferSize);
  readMapFile(text.data(), map);
  std::fclose(map);
  for (size_t i = 0; i < q_.indexes.size(); ++i) {
    std::string record;
    MapRecord fields;
    if (findMapRecord(q_.indexes[i].c_str(), record, text.data()) != 0) {
      page_.printf("<br>%s %s (%s)\n", kFdlxMessage, "no entry for index found in look-up table",
                   esc(q_.indexes[i]).c_str());
      continue;
    }
    if (parseMapRecord(record, fields, page_.stream()) == 0) locations[i] = fields.location;
  }
  // Ranks are read as 0 to 100 when there is a free text and as 0 to 1 when there is none. A
  // free-text rank of 87.6 is cut to 87, shown as 0.8700 and given 4 stars.
  bool percentage = q_.freeText.has_value();
  int written = 0;
  // Kept outside the loops because a hit arrives as separate items: the document, its index and
  // perhaps a rank. The row is written from what the earlier items left here.
  std::string document;
  int hitIndex = -1;
  auto writeHit = [&](double rank, bool ranked) {
    if (written >= q_.limit) return;
    ++written;
    // A document item holds "name;title": "a.htm;Intro" links to a.htm and shows Intro. With no
    // semicolon the whole item serves as both link and text.
    size_t semi = document.find(';');
    std::string part = document.substr(0, semi);
    std::string link;
    const std::optional<std::string> location =
        hitIndex >= 0 && size_t(hitIndex) < locations.size() ? locations[size_t(hitIndex)] : std::nullopt;
    // A web location is joined to the name as it stands, so it has to end in its own separator;
    // other locations get a backslash in between.
    if (location && location->compare(0, 5, "http:") == 0) link = *location + part;
    else if (location) link = "file:///" + *location + "\\" + part;
    else link = part;
    link = esc(link);
    const char* linkStart = " <A HREF=\"";
    const char* linkEnd = "\">";
    if (semi == std::string::npos) {
      page_.printf("<p>%s%s<td>%s%s%s", "<tr><td>", starImage(q_, 1).c_str(), linkStart, link.c_str(), linkEnd);
      page_.printf("<b>%s</b>%s\n", document.c_str(), "</A>");
      return;
    }
    std::string title = document.substr(semi + 1);
    if (ranked) {
      double shownRank = percentage ? std::floor(rank) / 100.0 : rank;
      std::string stars = starImage(q_, starsFor(percentage ? std::floor(rank) : rank, percentage));
      if (!q_.oddStripes.empty() && !q_.evenStripes.empty()) {
        // Rows count from 1, so the first takes the odd colour. Stripes need both colours to be
        // given.
        const std::string& colour = written % 2 == 0 ? q_.evenStripes : q_.oddStripes;
        page_.printf("<p><tr BGCOLOR=\"%s\"><td>%s\n<td>%s%s%s", esc(colour).c_str(), stars.c_str(), linkStart,
                     link.c_str(), linkEnd);
      } else {
        page_.printf("<p><tr><td>%s\n<td>%s%s%s", stars.c_str(), linkStart, link.c_str(), linkEnd);
      }
      page_.printf("<b>%s</b>%s\n", title.c_str(), "</A>");
      page_.printf("<br>(%4.4f)<br>\n", shownRank);
    } else {
      page_.printf("<p><tr><td>%d<td>%s%s%s", written, linkStart, link.c_str(), linkEnd);
      page_.printf("<b>%s</b>%s\n", title.c_str(), "</A>");
    }
  };
  for (;;) {
    const unsigned char* buffer = nullptr;
    uint32_t length = 0;
    int rc = KRVGETRESULTLIST(e_.session, e_.list, &buffer, &length, &diagnostics_);
    // kMoreToCome is not an error: the buffer is valid and another follows. A code of 0 marks the
    // last buffer, which is still walked before the loop ends.
    if (rc != 0 && rc != kMoreToCome) {
      report(page_, rc);
      break;
    }
    walkResultItems(buffer, length, [&](unsigned code, const unsigned char* data, size_t size) {
      if (code == ItemDocument) {
        document.assign(reinterpret_cast<const char*>(data), size);
      } else if (code == ItemIndexName) {
        std::string name(reinterpret_cast<const char*>(data), size);
        auto it = std::find(q_.indexes.begin(), q_.indexes.end(), TextString(name.c_str()).upperCopy().c_str());
        hitIndex = it == q_.indexes.end() ? -1 : int(it - q_.indexes.begin());
        // An unranked row is complete once the index name is known. A ranked one waits for the
        // rank item, or it would be written twice.
        if (!ranking_) writeHit(0, false);
      } else if (code == ItemRankValue && size == sizeof(float)) {
        // Copied out because the bytes in the buffer need not be aligned for a float. A rank that
        // is not finite counts as 0, since it could not be compared or shown sensibly.
        float rank;
        std::memcpy(&rank, data, sizeof rank);
        if (ranking_) writeHit(std::isfinite(rank) ? rank : 0.0, true);
      }
    });
    if (rc != kMoreToCome) break;
  }
  page_.put("</table>\n");
}

void SearchRun::results(uint32_t hits) {
  if (hits == 0) {
    page_.printf("<p>%s<hr>\n", "No matching documents found");
    return;
  }
  page_.printf("<p><b><font size=-1>%d %s</font></b><p>\n", int(std::min<uint32_t>(uint32_t(q_.limit), hits)),
               "top document(s) returned");
  if (ranking_) {
    // Ranking works on the result and comes before the list is made, while sorting works on the
    // list and comes after. If there is no ranking data, the run falls back to a numbered,
    // unsorted list; other errors are only reported.
    int rc = KRVRANK(e_.session, e_.result, &diagnostics_);
    if (rc == kNoRankingData) ranking_ = false;
    else if (rc) report(page_, rc);
  }
  int rc = KRVCREATERESULTLIST(e_.session, e_.result, &e_.list, &diagnostics_);
  if (rc) {
    report(page_, rc);
    return;
  }
  if (ranking_) {
    request_.reset();
    request_.open(ItemSort);
    request_.byte(ItemSortField2, 1);
    request_.byte(ItemSortField1, 1);
    request_.close(ItemSort);
    rc = KRVSORT(e_.session, e_.list, request_.length(), request_.data(), &diagnostics_);
    if (rc) report(page_, rc);
  }
  resultTable();
}

// Ends the page and then releases the engine objects in the reverse order of opening, the session
// last because the other calls need it. It can follow a failure at any stage of the engine work,
// as handles that are not set are skipped.
void SearchRun::finish() {
  if (!copyFile(siteFile(folder_, q_.footer), page_)) {
    page_.printf("<b>%s\n", "Search form footer not found");
  } else {
    page_.put("</BODY></HTML>\n");
  }
  // The reader gets the complete page before the clean-up calls start.
  std::fflush(page_.stream());
  KrvDiagnostics d{};
  if (e_.list) KRVDELETERESULTLIST(e_.session, e_.list, &d);
  if (e_.result) KRVDELETERESULT(e_.session, e_.result, &d);
  if (e_.group) KRVDELETEINDEXGROUP(e_.session, e_.group, &d);
  for (auto it = e_.indexes.rbegin(); it != e_.indexes.rend(); ++it) KRVCLOSEINDEX(e_.session, *it, &d);
  if (e_.sessionOpen) KRVENDSESSION(e_.session, &d);
}

// Returns 0 on each path: failures are told on the page, not through the exit code.
int SearchRun::run() {
  const char* script = std::getenv("SCRIPT_NAME");
  action_ = script ? script : "/cgi-bin/qjbsrch.exe";
  // The blank line ends the CGI header, so this must come before any other output, including
  // messages from readPostForm.
  page_.put("Content-type: text/html\n\n\n");
  if (readPostForm(form_, in_, page_.stream()) < 0) {
    page_.printf("<P>%s!</HTML>\n", kInvalidForm);
    return 0;
  }
  firstPass();
  folder_ = std::getenv("QJBINSTSRV");
  if (!folder_) {
    page_.printf("<b>%s\n", "Environment not set correctly, missing QJBINSTSRV.");
    return 0;
  }
  if (!copyFile(siteFile(folder_, q_.header), page_)) {
    page_.printf("<b>%s\n", "Search form header not found");
    return 0;
  }
  secondPass();
  if (!prepareFreeText()) return 0;
  // Topics alone do not make a search here. A posted new_free_text field passes this test even
  // when blank.
  if (!q_.freeText && q_.terms.empty() && !q_.newFreeText) {
    page_.printf("<p>%s %s.\n", kFdlxMessage, engineMessage(73));
    finish();
    return 0;
  }
  // A free text is ranked whether or not the form asked for it. This has to precede echo and
  // buildSearch, which both depend on it.
  ranking_ = q_.rankAsked || q_.freeText.has_value();
  echo();
  if (!openEngine()) {
    finish();
    return 0;
  }
  buildSearch(request_, q_, ranking_);
  uint32_t hits = 0;
  int rc = 18;
  if (request_.fitted()) {
    // A single index is searched directly; a group exists only for two or more.
    KrvHandle target = q_.indexes.size() == 1 ? e_.indexes[0] : e_.group;
    rc = KRVSEARCH(e_.session, target, request_.length(), request_.data(), &e_.result, &hits, &diagnostics_);
  }
  if (rc && rc != kDictionaryMissing) {
    // The listed codes are shown and the run goes on, even with no hits. Another code ends the run
    // unless hits came with it, in which case they are still listed.
    bool goesOn = std::find(std::begin(kReportedCodes), std::end(kReportedCodes), rc) != std::end(kReportedCodes);
    if (!goesOn) page_.printf("<p>%s\n", "Search processing error has occurred.");
    report(page_, rc);
    if (!goesOn && hits == 0) {
      finish();
      return 0;
    }
  }
  spellingSuggestions();
  if (q_.showForm) showForm();
  results(hits);
  finish();
  return 0;
}

}  // namespace

int runSearch(FILE* in, FILE* out) {
  SearchRun run(in, out);
  return run.run();
}

// Request intake, dispatch, the error page, the response header and the
// catalog texts of the navigation CGI.
#include <nl_types.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "zvqwebx.h"

namespace {

// The state of the current request. Functions here use it directly and the views reach it through
// navRequest(), so a change made in one place is seen by the others.
NavRequest gRequest;

struct NavText {
  int number;
  const char* text;
};

const NavText kNavTexts[] = {
#define HELP_MESSAGE(number, level, text) {number, text},
#include "zvqwebx_messages.def"
#undef HELP_MESSAGE
};

// The set number passed to each catgets call here. A catalog that holds its texts under another
// set yields just the English defaults.
constexpr int kCatalogSet = 2;
// The longest request text shown by error 8.
constexpr size_t kShownRequestLimit = 511;

// The catalog: through NLSPATH when the site sets it, else beside the program
// (all deliverables are installed in one folder).
nl_catd openCatalog() {
  // If NLSPATH is set but catopen fails, the search goes on beside the program. A result of
  // nl_catd(-1) tells the caller to fall back to the English text.
  const std::string& name = gRequest.catalogName;
  if (std::getenv("NLSPATH")) {
    nl_catd c = catopen(name.c_str(), 0);
    if (c != nl_catd(-1)) return c;
  }
  // readlink adds no terminating NUL, so one byte is held back for it.
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return nl_catd(-1);
  self[n] = 0;
  std::string path(self);
  // Keeps the folder with its slash: in "/srv/cgi/nav" the last slash is at 8, so the first 9
  // characters, "/srv/cgi/", go before the catalog name.
  path = path.substr(0, path.rfind('/') + 1) + name;
  return catopen(path.c_str(), 0);
}

void defaultEndRun(int status) {
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace

void NavRequest::reset() { *this = NavRequest(); }

NavRequest& navRequest() { return gRequest; }

// An unknown number gives an empty string, never null, so the result can go straight into a
// std::string.
const char* builtInNavText(int number) {
  for (const NavText& t : kNavTexts)
    if (t.number == number) return t.text;
  return "";
}

std::string catalogText(int number) {
  const char* english = builtInNavText(number);
  nl_catd catalog = openCatalog();
  if (catalog == nl_catd(-1)) return english;
  // Copied before catclose, because the pointer from catgets may point into the catalog being
  // closed.
  std::string text = catgets(catalog, kCatalogSet, number, english);
  catclose(catalog);
  return text;
}

// The flag lets the header out once per request, so errorPage can call this after a view has begun
// its page. The type given first wins.
void writeContentType(const char* type) {
  NavRequest& r = gRequest;
  if (r.contentTypeWritten) return;
  r.contentTypeWritten = true;
  std::fputs("Content-type: ", r.out);
  std::fputs(type ? type : "text/html", r.out);
  std::fputs("\n\n", r.out);
}

void loadLabels(int group) {
  NavRequest& r = gRequest;
  if (group == 1) {
    r.labelExpand = catalogText(LabelExpand);
    r.labelContract = catalogText(LabelContract);
    r.labelDocument = catalogText(LabelDocument);
    r.labelCurrent = catalogText(LabelCurrentDocument);
  } else if (group == 3) {
    r.labelWhereAmI = catalogText(LabelWhereAmI);
  }
}

// Does not return: endRun exits or throws, and callers depend on that, as they go on to use values
// they have just found missing. Inserts enter the page as they are, so request text must pass
// through htmlEscape first.
void errorPage(const char* defaultText, int number, const char* i1, const char* i2, const char* i3,
               const char* i4, const char* i5, const char* i6) {
  NavRequest& r = gRequest;
  writeContentType(nullptr);
  std::string head = catalogText(MsgPageHead);
  std::string message;
  nl_catd catalog = openCatalog();
  if (catalog == nl_catd(-1)) {
    message = defaultText ? defaultText : "";
  } else {
    message = catgets(catalog, kCatalogSet, number, defaultText ? defaultText : "");
    catclose(catalog);
  }
  // A message that is a complete page brings its own head.
  if (message.find("<html") == std::string::npos) std::fputs(head.c_str(), r.out);
  PageTemplate page;
  page.setText(strdup(message.c_str()), message.size(), false);
  const char* inserts[6] = {i1, i2, i3, i4, i5, i6};
  const char* marks[6] = {"%1", "%2", "%3", "%4", "%5", "%6"};
  for (int i = 0; i < 6; ++i)
    if (inserts[i]) page.replaceAll(marks[i], inserts[i]);
  page.replaceAll("%msg%", r.catalogName.c_str());
  page.writeTo(r.out);
  (r.endRun ? r.endRun : defaultEndRun)(0);
  std::abort();  // endRun never returns
}

// Drops the first character, normally the leading slash, and cuts at most five times, so a sixth
// segment keeps its separators: "/en/prod/Expand/12/a/b/c.htm" gives "en", "prod", "Expand", "12",
// "a" and "b/c.htm". Empty text gives one empty segment.
std::vector<std::string> splitRequest(const std::string& text) {
  std::vector<std::string> segments;
  size_t pos = text.empty() ? 0 : 1;
  for (int k = 0; k < 5; ++k) {
    size_t sep = text.find_first_of("/\\", pos);
    if (sep == std::string::npos) {
      segments.push_back(text.substr(pos));
      return segments;
    }
    segments.push_back(text.substr(pos, sep - pos));
    pos = sep + 1;
  }
  segments.push_back(text.substr(pos));
  return segments;
}

// n is the index of the last segment and must be at least 4, which handleRequest checks by the
// segment count. With n at 4 no component was named, so "main" is used and the fifth segment is
// the file.
void setRequestGlobals(const std::vector<std::string>& segments, int n) {
  NavRequest& r = gRequest;
  r.language = segments[0];
  r.location = RequestLocation();
  r.location.product = segments[1];
  r.location.wantFirstComponent = r.location.wantProductDirectory = true;
  r.location.wantProductDirectory2 = r.location.wantComponentDirectory = true;
  r.location.wantFirstComponentDirectory = true;
  r.commandWord = segments[2];
  r.numberText = segments[3];
  // Text without leading digits gives 0; numberText is kept because cmdExpand also accepts words
  // there.
  r.number = std::strtol(r.numberText.c_str(), nullptr, 10);
  if (n >= 5) {
    r.component = segments[4];
    r.file = segments[5];
  } else {
    r.component = "main";
    r.file = segments[4];
  }
  r.location.component = r.component;
  resolveConfiguration(r.location);
}

int handleRequest(int argc, char** argv) {
  std::string text;
  if (const char* pathInfo = std::getenv("PATH_INFO")) {
    text = pathInfo;
  } else {
    if (argc < 2) errorPage(builtInNavText(MsgBlankRequest), MsgBlankRequest);
    for (int i = 1; i < argc; ++i) {
      if (i > 1) text += ' ';
      text += argv[i];
    }
  }
  // The fragment goes first, so it is also cut from the query: "/en/p/V/1/f?b=x#y" leaves "b=x" in
  // QUERY_STRING.
  if (size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
  if (size_t q = text.find('?'); q != std::string::npos) {
    // Must come before the resize, which cuts off the text being copied. An existing QUERY_STRING
    // is replaced.
    setenv("QUERY_STRING", text.c_str() + q + 1, 1);
    text.resize(q);
  }
  std::vector<std::string> segments = splitRequest(text);
  if (segments.size() < 5) {
    std::string joined;
    for (size_t i = 0; i < segments.size(); ++i) joined += (i ? "/" : "") + segments[i];
    // Shortened before escaping, so that the cut cannot split an HTML entity.
    if (joined.size() > kShownRequestLimit) joined.resize(kShownRequestLimit);
    errorPage(builtInNavText(MsgUnknownRequest), MsgUnknownRequest, htmlEscape(joined.c_str()).c_str());
  }
  setRequestGlobals(segments, int(segments.size()) - 1);
  // Commands are told apart by single letters: the third separates "Extract" (t) from "Expand" and
  // "ExpComp" (p), and the fourth separates those two (a, C). Positions past the end of a short
  // word count as 0 and match nothing.
  const std::string& word = gRequest.commandWord;
  char c1 = word.empty() ? 0 : word[0];
  char c3 = word.size() > 2 ? word[2] : 0;
  char c4 = word.size() > 3 ? word[3] : 0;
  switch (c1) {
    case 'C': return cmdCheckMember();
    case 'E':
    case 'e':
      if (c3 == 't') return cmdExtract();
      if (c3 == 'p' && c4 == 'a') return cmdExpand();
      if (c3 == 'p' && c4 == 'C') return cmdExpandComponent();
      break;
    case 'P': return cmdPaths();
    case 'S':
    case 's': return cmdSynch();
    case 'V': return cmdView();
    default: break;
  }
  // Also reached by words that begin with E or e but fit none of the three branches.
  std::string shown = word.size() > kShownRequestLimit ? word.substr(0, kShownRequestLimit) : word;
  errorPage(builtInNavText(MsgUnknownRequest), MsgUnknownRequest, htmlEscape(shown.c_str()).c_str());
}

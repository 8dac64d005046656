// The navigation CGI: one request path (language, product, command word,
// number, optional component, file) per run, answered with one response on
// standard output. Internal to the program and its tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "helplib.h"

using OptText = std::optional<std::string>;

// Where a request's product, language and component lie on disk.
struct RequestLocation {
  OptText component, samplesDirectory, firstComponent, product, productDirectory,
      productDirectory2, componentDirectory, firstComponentDirectory;
  bool productIsLanguageDependent = false, firstComponentIsLanguageDependent = false,
       componentIsLanguageDependent = false;
  // A language-dependent product without an entry for the request's language:
  // answered as a product missing from the help database.
  bool languageMissing = false;
  // Which look-up fields the record asks for.
  bool wantFirstComponent = false, wantProductDirectory = false, wantProductDirectory2 = false,
       wantComponentDirectory = false, wantFirstComponentDirectory = false;
};

// Built-in texts (set 2 of zvqwebx.cat).
enum NavMessage {
  MsgPdfNotFound = 1, MsgNoTocEntry = 2, MsgNoDatabase = 5, MsgBlankRequest = 7,
  MsgUnknownRequest = 8, MsgUnknownProduct = 9, MsgUnprintable = 15, MsgFileNotFound = 16,
  MsgNoFrameset = 17, MsgNoSampleDirectory = 18, MsgEmptyDirectory = 20, MsgPageHead = 22,
  LabelExpand = 29, LabelContract = 30, LabelWhereAmI = 31, LabelDocument = 32,
  LabelCurrentDocument = 33, MsgNoSynchFrameset = 34, MsgBadFrameset = 35
};

// Exit status of the check command.
constexpr int kMemberPresent = 213;
constexpr int kMemberAbsent = 4;

// The request globals: one request per process.
struct NavRequest {
  std::string language, commandWord, numberText, component, file;
  long number = 0;
  RequestLocation location;
  uint32_t languageEntryRecord = 0;
  OptText componentArchive, firstComponentArchive;
  std::string catalogName = "zvqwebx.cat";
  std::string labelExpand, labelContract, labelDocument, labelCurrent, labelWhereAmI;
  bool contentTypeWritten = false;
  FILE* out = stdout;
  // How errorPage ends the run; tests and fuzz targets replace it.
  void (*endRun)(int status) = nullptr;
  void reset();
};

NavRequest& navRequest();

// Request handling.
int handleRequest(int argc, char** argv);
// Splits a request text (after '#' and '?' handling) into at most six segments.
std::vector<std::string> splitRequest(const std::string& text);
void setRequestGlobals(const std::vector<std::string>& segments, int n);
[[noreturn]] void errorPage(const char* defaultText, int number, const char* i1 = nullptr,
                            const char* i2 = nullptr, const char* i3 = nullptr,
                            const char* i4 = nullptr, const char* i5 = nullptr,
                            const char* i6 = nullptr);
void writeContentType(const char* type);
void loadLabels(int group);
std::string catalogText(int number);  // catalog text or the built-in English text
const char* builtInNavText(int number);

// Location and help database.
// A path as received ('\' or '/'), as it exists on disk when found.
std::string localFilePath(const std::string& path);
std::unique_ptr<RootNode> openHelpConfig(int mode);
void resolveConfiguration(RequestLocation& location);
RequestLocation newLocation(const char* product, const char* component, bool languageFlag);
OptText resolvePaths();
std::string zipPathFor(const char* name, const char* directory, bool languageFlag);
std::unique_ptr<RootNode> openComponentToc(const char* name);
std::unique_ptr<Node> openProductEntry(RootNode& database, const char* name, int flag);
bool findComponentEntry(const Node& entry, uint32_t* componentRecord, uint32_t* entryRecord);

// Document commands.
int cmdCheckMember();
int cmdPaths();
int cmdView();
int cmdExtract();
int cmdSynch();
OptText getSpecParam(const char* text, const char* key);
long findTextOrUpper(const PageTemplate& page, const char* text, size_t from);
bool loadFramesetFile(const char* name, PageTemplate& page);
std::string intToText(long number);
// Rewrites the frame source of frame f (default "content") with bookmark b and
// replacement document r; r's record is looked up through `toc` when given.
void rewriteFrameSource(PageTemplate& page, const char* query, RootNode* toc);
// A name taken from the request stays inside the folder it is joined to.
bool confinedName(const std::string& name);
// Reads a whole file ('\' or '/' separators); false when it cannot be opened.
bool readWholeLocalFile(const std::string& path, PageTemplate& page);

// Table-of-contents views.
int cmdExpand();
int cmdExpandComponent();

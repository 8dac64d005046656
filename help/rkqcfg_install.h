// The configuration tool's install machinery: one record per component and
// per language, the navigation import, the updates table, the search forms,
// the full-text index registration and the runner of the engine's tools.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "html.h"
#include "nav_db.h"
#include "rkqcfg.h"
#include "text_string.h"
#include "zip_archive.h"

// ---- paths and files ----

// dir + "/" + name; the tool reads paths written with either separator.
TextString joinPath(const TextString& directory, const char* name);
// True for a name that stays inside the directory it is written under:
// relative, no ".." segment, no drive letter, no leading separator, no
// control byte.
bool isContainedName(const char* name);
// The longest product, language or component name: a file is named after it
// with a suffix of up to five bytes (".toc", ".save"), within the 255 bytes a
// file name may have.
inline constexpr size_t kLongestPlainName = 250;
// True for a name that is one file or folder name inside a help folder, as a
// product, language or component name must be: not empty, no separator ("/",
// "\\"), no "..", no drive letter, no control byte, not ".", no trailing blank
// (so not blanks alone), at most kLongestPlainName bytes.
bool isPlainName(const char* name);
// Shows the refusal of a name that is not plain; answers the exit status.
int refuseName(const char* name);
// Writes bytes to directory/name, replacing the file. Folders on the way are
// made; no symbolic link inside the directory is followed. False when the
// name is not contained or a byte was not written.
bool writeContainedFile(const TextString& directory, const char* name, const char* data,
                        size_t size);
// Writes bytes to a path of our own making (no link at the end is followed).
bool writeWholeFile(const char* path, const char* data, size_t size);
bool removeFile(const char* path);

// A scratch file from mkstemp in the temporary folder (TEMP, TMP, else /tmp),
// mode 0600, removed when the object goes.
class TempFile {
public:
  explicit TempFile(const char* prefix);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  int fd() const { return fd_; }
  void closeFd();

private:
  std::string path_;
  int fd_ = -1;
};

// ---- external command runner ----

// Splits a command line at blanks; double-quoted parts stay whole (the
// quotes go).
std::vector<std::string> splitCommandLine(const char* commandLine);
// The environment the tools see: ours, plus QJBINSTSRV=<base directory>
// when it is not set.
std::vector<std::string> childEnvironment();
TextString quoteIf(const TextString& text, bool flag);
// Starts the tool (never through a shell) in the base directory and waits.
// outputFd >= 0 becomes the tool's standard output.
int runTool(const char* commandLine, int& exitCode, int inheritStdout, int outputFd = -1);
int runToolToFile(const char* commandLine, const char* outputFile);
int runToolDetached(const char* commandLine);
// The endpoint of the map command's address (RKQCFG_HELP_ENDPOINT).
std::string helpEndpoint();

// ---- help database ----

std::unique_ptr<RootNode> openConfigDatabase(int mode);
const RecordLayout& helpDatabaseLayout();
const RecordLayout& navigationLayout();

// ---- the process-wide state of one run ----

struct InstallState {
  TextString componentOrder;  // " a  b " as read from the configuration pages
  void reset() { componentOrder = ""; }
};
InstallState& installState();

// ---- component and language records ----

class ComponentInstall {
public:
  ComponentInstall() = default;
  ~ComponentInstall();
  ComponentInstall(const ComponentInstall&) = delete;
  ComponentInstall& operator=(const ComponentInstall&) = delete;

  ZipArchive* archive() const { return archive_.get(); }
  void setArchive(ZipArchive* archive);
  void setContext(CommandContext* context) { this->context = context; }
  int open(const char* zipName, const TextString& writable, const TextString& readonly, int nls,
           CommandContext* context);
  bool extractControlFile(const char* file);
  int removeToc();
  void removeIndex(bool doubleByte, bool removeFiles);
  const TextString& archivePath() const { return archivePath_; }

  TextString name, title, directory, indexName, writableDir;
  int nls = 0;
  int spare = 0;
  int foundInReadonly = 0;
  CommandContext* context = nullptr;

private:
  std::unique_ptr<ZipArchive> archive_;
  TextString archivePath_;
};

struct UpdateEntry {
  double date = 0;
  int32_t component = 0;
  std::string file;
};
struct UpdatesTable {
  static constexpr size_t kCapacity = 500;
  std::vector<UpdateEntry> entries;
};

int parseUpdatesList(UpdatesTable& table, HtmlPage& page, int& count, int componentNumber);
double parseUpdateDate(const char* text, int noTime = 0, int endOfDay = 0);
int compareComponentOrder(const void* a, const void* b);

class LanguageInstall {
public:
  LanguageInstall() = default;
  LanguageInstall(const TextString& writable, const TextString& readonly,
                  const TextString& product, const TextString& language, int nls,
                  CommandContext* context);
  LanguageInstall(Node& node, CommandContext* context);
  LanguageInstall(const LanguageInstall&) = delete;
  LanguageInstall& operator=(const LanguageInstall&) = delete;

  int loadFromNode(Node& node, CommandContext* context);
  int findComponents();
  bool isDoubleByte();
  int hasComponent(const char* name) const;
  void setComponentIndex(const ComponentInstall& component);
  void loadIndexNames(Node& languageNode);
  int buildNavigation(int reuse);
  int manageIndexes();
  int updateSearchForms();
  int fetchControlFile(const char* name);
  int prepareControlFiles();
  int readHelpConfigPage();
  int readUpdatesPage();
  int saveToDatabase(Node& productNode);
  int remove(int removeIndexFiles);
  void removeGeneratedFiles();
  void removeSearchForms();

  TextString productName, writableDir, readonlyDir, productTitle, componentList, languageName,
      updateFiles, spareText;
  int dbcsState = 0;
  int failed = 0;
  int spare = 0;
  int nls = 0;
  CommandContext* context = nullptr;
  std::vector<std::unique_ptr<ComponentInstall>> components;
  int componentCount() const { return int(components.size()); }
  int searchFormsFound = 0;
};

// ---- navigation import ----

int buildTocFile(HtmlPage& page, TextString tocPath, int componentNumber);
void attachComponentNavigation(TextString& productPath, const char* componentPath);
void importNavigation(ComponentInstall& component, int index, const TextString& productToc,
                      int reuse);
int importNavHtml(const char* pagePath, const char* tocPath, TextString& indexNames,
                  TextString& title, int componentNumber, const char* archivePath);
int convertNavHtml(const char* pagePath, const char* tocPath, int componentNumber);

// ---- index renaming and the database edits shared by commands ----

void rewriteIndexName(const char* oldName, const char* newName, const char* directory,
                      const char* file, int keepCase);
void pruneProductEntries(Node& product, std::vector<std::unique_ptr<LanguageInstall>>& records);
void listNode(Node* node, const TextString& language, const TextString& component);

// Reads the engine's index listing: lines naming an index of a current
// component go to the registered list ("index:component "), other lines with
// the prefix to the stale list.
void readIndexListing(const std::string& text, const TextString& prefix,
                      const TextString& newPrefix,
                      const std::vector<std::unique_ptr<ComponentInstall>>& components,
                      TextString& registered, std::vector<std::string>& stale);

// An index name that may reach a tool's command line and a folder name.
bool isUsableIndexName(const TextString& name);

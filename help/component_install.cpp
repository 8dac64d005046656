// One component archive of a language while a command runs.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "messages.h"
#include "paths.h"
#include "page_template.h"
#include "rkqcfg_install.h"
#include "stdio_file.h"

ComponentInstall::~ComponentInstall() = default;

// Takes ownership of the pointer and deletes the archive held before.
void ComponentInstall::setArchive(ZipArchive* archive) { archive_.reset(archive); }

// Tries the writable folder first, so a copy there hides one in the read-only folder. Returns 1 on
// success and 0 if no archive opens or the one that does lacks the navigation page.
int ComponentInstall::open(const char* zipName, const TextString& writable,
                           const TextString& readonly, int nls, CommandContext* context) {
  archive_.reset();
  if (!zipName || !*zipName) return 0;
  auto tryOpen = [&](const TextString& dir) -> bool {
    if (dir.empty()) return false;
    TextString path = joinPath(dir, zipName);
    // The list of archives is lower-cased; the file on disk may not be.
    if (auto found = platform::findCaseInsensitive(path.c_str())) path = found->c_str();
    auto archive = std::make_unique<ZipArchive>(path.c_str());
    if (archive->open() != ZipArchive::Ok) return false;
    archive_ = std::move(archive);
    archivePath_ = path;
    directory = dir;
    return true;
  };
  if (!tryOpen(writable)) {
    if (!tryOpen(readonly)) return 0;
    foundInReadonly = 1;
  }
  PageTemplate member;
  // An archive without this member is not accepted as a component, and it is closed again.
  if (archive_->readMember("control/nav.htm", member, false) != ZipArchive::Ok) {
    archive_.reset();
    return 0;
  }
  // Lower-cased first so that the suffix is found in either case: "Help.ZIP" becomes "help".
  name = lowerCopy(zipName);
  name.replace(".zip", "");
  this->nls = nls;
  this->context = context;
  writableDir = writable;
  return 1;
}

// Needs an archive from open or setArchive. The file goes to the writable folder even when the
// archive was found in the read-only one.
bool ComponentInstall::extractControlFile(const char* file) {
  if (!archive_ || !file) return false;
  PageTemplate member;
  TextString memberName("control/");
  memberName.append(file);
  if (archive_->readMember(memberName.c_str(), member, false) != ZipArchive::Ok) return false;
  return writeContainedFile(writableDir, file, member.text(), member.length());
}

int ComponentInstall::removeToc() {
  TextString file(name);
  file.append(".toc");
  // The name becomes part of a path to delete, so it must be a plain one; otherwise 1 is returned
  // and nothing is removed. A failed removal still returns 0.
  if (!isPlainName(file.c_str())) return 1;
  removeFile(joinPath(directory, file.c_str()).c_str());
  return 0;
}

void ComponentInstall::removeIndex(bool doubleByte, bool removeFiles) {
  // The name comes from the help database and names a folder that is deleted.
  if (indexName.empty() || !isUsableIndexName(indexName)) return;
  TextString deleteLine(doubleByte ? "qjvixdel " : "qjbixdel ");
  deleteLine.append(indexName);
  TextString unmapLine(doubleByte ? "qjvdomap -d " : "qjbdomap -d ");
  unmapLine.append(indexName);
  TextString indexDir = joinPath(directory, indexName.c_str());
  TextString saved = TextString::concat(indexDir, ".save");
  // When the files are to stay, the folder is moved aside, for example "idxa0001" to
  // "idxa0001.save", while the tool lines are issued, and moved back afterwards.
  if (!removeFiles) std::rename(indexDir.c_str(), saved.c_str());
  runToolDetached(deleteLine.c_str());
  runToolDetached(unmapLine.c_str());
  if (removeFiles) {
    // With an error_code, remove_all reports a failure there instead of throwing.
    std::error_code ignored;
    std::filesystem::remove_all(indexDir.c_str(), ignored);  // links are removed, not followed
  } else {
    std::rename(saved.c_str(), indexDir.c_str());
  }
}

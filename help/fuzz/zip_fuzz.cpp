/*
 * Writes the input to a temporary file, opens it as an archive and tries membership, lookup,
 * reading and listing on it before deleting the file.
 */
#include <unistd.h>

#include "fuzz_file.h"
#include "page_template.h"
#include "zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = writeFuzzFile(data, size, ".bin");
  ZipArchive archive(path.c_str());
  archive.contains("control/nav.toc");
  archive.lookup("Control\\Nav.toc", false);
  PageTemplate page;
  archive.readMember("a", page, true);
  archive.listMembers("*.*");
  archive.listMembers("idx/?.idx");
  unlink(path.c_str());
  return 0;
}

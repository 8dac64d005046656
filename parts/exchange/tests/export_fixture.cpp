#include "export_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace export_test {

char* text(const std::string& value) {
  char* p = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(value.size() + 1)));
  std::memcpy(p, value.data(), value.size());
  return p;
}

ModelInfoNode* node(uint16_t kind, void* data, ModelInfoNode* next) {
  auto* n = rec<ModelInfoNode>();
  n->kind = kind;
  n->data = static_cast<char*>(data);
  n->next = next;
  return n;
}

void* flatten(void* expanded, uint32_t type) {
  MemberDescriptor d{};
  d.typeFlag = type;
  EXPECT_EQ(CmnPutExpandedMember(expanded, &d, 0), 0u);
  return d.data.get();
}

void freeExpanded(void* expanded, uint32_t type) { CmnFreeExpandedMemberFromOffsets(expanded, type); }

Exported exportString(void* flat, uint32_t type, const char* name, bool upper) {
  Case c(upper);
  Exported e;
  char* out = nullptr;
  uint32_t length = 0;
  e.code = CmnExportPartString(name, type, "12/31/1999", "23:59:58", flat, &out, &length);
  if (out != nullptr) e.bytes.assign(out, length);
  CmnExportPartStringFree(&out);
  size_t start = 0;
  for (size_t p; (p = e.bytes.find("\r\n", start)) != std::string::npos; start = p + 2)
    e.lines.push_back(e.bytes.substr(start, p - start));
  EXPECT_EQ(start, e.bytes.size()) << "text after the last CR LF";
  return e;
}

TempDir::TempDir() {
  char pattern[] = "/tmp/esfexportXXXXXX";
  dir = mkdtemp(pattern);
}
TempDir::~TempDir() { std::filesystem::remove_all(dir); }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace export_test

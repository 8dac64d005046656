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

ModelInfoRecord* modelInfo() {
  auto* m = rec<ModelInfoRecord>();
  m->visitType = 2;
  m->traceCategory = 1;
  set(m->visitName, "V");
  set(m->workspaceName, "WS");
  m->visitVersion = 3092601600u;
  return m;
}

ContentsItem* column(const char* name, uint8_t type, uint16_t bytes, uint16_t width, uint16_t start) {
  auto* c = rec<ContentsItem>();
  set(c->name, name);
  c->type = type;
  c->bytes = bytes;
  c->width = width;
  c->start = start;
  c->end = static_cast<uint16_t>(start + width - 1);
  return c;
}

ContentsRow* row(const std::string& bytes) {
  auto* r = rec<ContentsRow>();
  r->row = text(bytes);
  r->rowLength = static_cast<uint32_t>(bytes.size());
  return r;
}

FunSsa* ssa(uint16_t continuation, const char* segment, uint8_t relOp, uint8_t boolOp, const char* value) {
  auto* s = rec<FunSsa>();
  s->continuation = continuation;
  set(s->segmentName, segment);
  set(s->segmentField, "FLD");
  s->relOp = relOp;
  s->boolOp = boolOp;
  set(s->compareValue, value);
  return s;
}

}  // namespace export_test

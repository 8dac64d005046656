// Stand-in of the search engine's shared storage. An instance is described by
// the file QJBSVSRV.DAT in the QJBINSTSRV folder:
//   instance NAME
//   index NUMBER NAME DATA-DIRECTORY
// Attaching needs the calling thread's per-thread area, as the real library's
// does. The index table is empty when the file has no index lines.
#include "qjbsvsrv.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qjbsvshr.h"

namespace {

struct IndexRow {
  int number;
  unsigned char field[12];
  std::string directory;
};

struct Storage {
  QjbSharedStorage area{};
  std::vector<IndexRow> rows;
};

Storage gStorage;

void makeField(const char* name, unsigned char field[12]) {
  std::memset(field, 0xFF, 8);
  std::memset(field + 8, 0, 4);
  for (int i = 0; i < 8 && name[i]; ++i)
    field[i] = static_cast<unsigned char>(name[i] >= 'a' && name[i] <= 'z' ? name[i] - 32 : name[i]);
}

}  // namespace

extern "C" int g_get_shared_storage(QjbSharedStorage** area, const char* instance) {
  if (!area || !instance || !pGTlsIndex || !pthread_getspecific(*pGTlsIndex)) return 3;
  const char* folder = std::getenv("QJBINSTSRV");
  if (!folder) return 2;
  FILE* f = std::fopen((std::string(folder) + "/QJBSVSRV.DAT").c_str(), "r");
  if (!f) return 2;
  gStorage = Storage();
  bool matched = false;
  char line[1024];
  while (std::fgets(line, sizeof line, f)) {
    char word[16] = {}, name[64] = {}, directory[512] = {};
    int number = 0;
    if (std::sscanf(line, "%15s", word) != 1) continue;
    if (std::strcmp(word, "instance") == 0 && std::sscanf(line, "%*s %63s", name) == 1) {
      matched = std::strcmp(name, instance) == 0;
    } else if (std::strcmp(word, "index") == 0 &&
               std::sscanf(line, "%*s %d %63s %511s", &number, name, directory) == 3) {
      IndexRow row;
      row.number = number;
      makeField(name, row.field);
      row.directory = directory;
      gStorage.rows.push_back(row);
      if (number > gStorage.area.highestIndex) gStorage.area.highestIndex = number;
    }
  }
  std::fclose(f);
  if (!matched) return 2;
  gStorage.area.indexTables = gStorage.rows.empty() ? 0 : 1;
  gStorage.area.tables = &gStorage.rows;
  *area = &gStorage.area;
  return 0;
}

extern "C" int g_search_index_number(const unsigned char* nameField, QjbSharedStorage* area) {
  if (!nameField || area != &gStorage.area) return -1;
  for (const IndexRow& row : gStorage.rows)
    if (std::memcmp(row.field, nameField, sizeof row.field) == 0) return row.number;
  return -2;
}

extern "C" void g_give_data_path(int number, char* directory) {
  if (!directory) return;
  directory[0] = 0;
  for (const IndexRow& row : gStorage.rows)
    if (row.number == number) {
      std::snprintf(directory, 260, "%s", row.directory.c_str());
      return;
    }
}

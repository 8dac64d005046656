// Stand-in for the search engine's tools (server start and stop, index list,
// map, delete and update). One program under every tool name: it logs its
// command line to QJBTOOLS_LOG and keeps, in the instance directory named by
// QJBINSTSRV, the indexes it was given ("qjbtools.idx": name, tab, folder)
// and the index map QJBMAP.DAT that the search program reads.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string instanceDir() {
  const char* d = std::getenv("QJBINSTSRV");
  return d && *d ? d : ".";
}

std::string slashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

// Records are kept as whole lines keyed by index name.
using Table = std::map<std::string, std::string>;

Table readTable(const fs::path& file, char separator, bool quoted) {
  Table t;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string key = line.substr(quoted ? 1 : 0);
    size_t end = key.find(quoted ? '"' : separator);
    if (end == std::string::npos) continue;
    t[upper(key.substr(0, end))] = line;
  }
  return t;
}

void writeTable(const fs::path& file, const Table& t) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::trunc);
  for (const auto& [key, line] : t) out << line << "\n";
}

fs::path indexFile() { return fs::path(instanceDir()) / "qjbtools.idx"; }
fs::path mapFile() { return fs::path(instanceDir()) / "INSTANCE" / "help" / "DATA" / "QJBMAP.DAT"; }

std::string option(const std::vector<std::string>& args, const char* name) {
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == name) return args[i + 1];
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  std::string tool = fs::path(argv[0]).filename().string();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (const char* log = std::getenv("QJBTOOLS_LOG"); log && *log) {
    if (FILE* f = std::fopen(log, "a")) {
      std::fputs(tool.c_str(), f);
      for (const std::string& a : args) std::fprintf(f, " %s", a.c_str());
      std::fputc('\n', f);
      std::fclose(f);
    }
  }
  std::string role = tool.size() > 3 ? tool.substr(3) : tool;  // drop "qjb"/"qjv"
  if (role == "ss") return 0;
  if (role == "ixlst") {
    for (const auto& [name, line] : readTable(indexFile(), '\t', false)) std::printf("%s\n", name.c_str());
    return 0;
  }
  if (role == "mtupd") {
    std::string name = upper(option(args, "-n")), folder = slashes(option(args, "-i"));
    if (name.empty()) return 2;
    Table t = readTable(indexFile(), '\t', false);
    t[name] = name + "\t" + folder;
    writeTable(indexFile(), t);
    return 0;
  }
  if (role == "ixdel") {
    if (args.empty()) return 2;
    std::string name = upper(args[0]);
    Table t = readTable(indexFile(), '\t', false);
    auto it = t.find(name);
    if (it == t.end()) return 1;
    std::string folder = it->second.substr(it->second.find('\t') + 1);
    t.erase(it);
    writeTable(indexFile(), t);
    // The engine deletes an index with its files.
    std::error_code ec;
    fs::path dir(folder);
    if (!folder.empty() && fs::is_directory(fs::symlink_status(dir, ec))) fs::remove_all(dir, ec);
    return 0;
  }
  if (role == "domap") {
    Table t = readTable(mapFile(), ',', true);
    if (!args.empty() && args[0] == "-d") {
      if (args.size() < 2) return 2;
      t.erase(upper(args[1]));
    } else {
      // instance -c NAME location title
      std::string name = upper(option(args, "-c"));
      size_t at = 0;
      while (at < args.size() && args[at] != "-c") ++at;
      if (name.empty() || at + 3 >= args.size()) return 2;
      t[name] = "\"" + name + "\",\"" + args[at + 2] + "\",\"" + args[at + 3] + "\"";
    }
    writeTable(mapFile(), t);
    return 0;
  }
  std::fprintf(stderr, "qjbtools: unknown tool %s\n", tool.c_str());
  return 2;
}

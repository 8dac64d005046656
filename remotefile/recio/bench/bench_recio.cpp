// The cost of recio's dispatch: a handle call through the library (queue
// cleared, handle looked up, router called) against the stand-in router called
// directly with the same block; and the path check KTWFileStatus against one
// stat of the compiled configuration it reads.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "ktwext.h"
#include "named_section.h"
#include "recio.h"

namespace {

namespace fs = std::filesystem;

// A copy of recio with the stand-in router and path check beside it.
struct RecioWithFakes {
  RecioWithFakes() {
    char dirTemplate[] = "/tmp/benchrecioXXXXXX";
    dir = mkdtemp(dirTemplate);
    fs::path out = OUTPUT_DIR;
    fs::copy_file(out / "librecio.so", dir / "librecio.so");
    fs::copy_file(out / "librecio_fake_router.so", dir / "libKTWMAIN.so");
    fs::copy_file(out / "librecio_fake_status.so", dir / "libktwext.so");
    unsetenv("RECIO_FAKE_LOG");
    recio = dlopen((dir / "librecio.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    router = dlopen((dir / "libKTWMAIN.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    open = reinterpret_cast<decltype(DDMOpen)*>(dlsym(recio, "DDMOpen"));
    setBof = reinterpret_cast<decltype(DDMSetBOF)*>(dlsym(recio, "DDMSetBOF"));
    direct = reinterpret_cast<DDMRouterEntry>(dlsym(router, "DDMRouter"));
  }
  ~RecioWithFakes() { fs::remove_all(dir); }
  fs::path dir;
  void* recio = nullptr;
  void* router = nullptr;
  decltype(DDMOpen)* open = nullptr;
  decltype(DDMSetBOF)* setBof = nullptr;
  DDMRouterEntry direct = nullptr;
};

RecioWithFakes& fakes() {
  static RecioWithFakes f;
  return f;
}

void BM_HandleCallThroughRecio(benchmark::State& state) {
  RecioWithFakes& f = fakes();
  uint32_t handle = 0;
  if (f.open == nullptr || f.open("\\\\LU1\\FILE", &handle, 0x1405, 1, 1, nullptr, 0) != 0) {
    state.SkipWithError("recio copy not usable");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(f.setBof(handle));
}
BENCHMARK(BM_HandleCallThroughRecio);

void BM_RouterCalledDirectly(benchmark::State& state) {
  RecioWithFakes& f = fakes();
  if (f.direct == nullptr) {
    state.SkipWithError("stand-in router not found");
    return;
  }
  for (auto _ : state) {
    RecioWord words[13] = {100};
    benchmark::DoNotOptimize(f.direct(18, words));
  }
}
BENCHMARK(BM_RouterCalledDirectly);

// A folder with a compiled configuration, no shortcuts, and a login page.
struct PathCheckSetUp {
  PathCheckSetUp() {
    char dirTemplate[] = "/tmp/benchktwXXXXXX";
    dir = mkdtemp(dirTemplate);
    setenv("KTWUSER", dir.c_str(), 1);
    setenv("KTW_SHM_PREFIX", ("bench" + std::to_string(getpid())).c_str(), 1);
    platform::createSection("KtwSyspageMappingObject", KTW_LOGIN_PAGE_SIZE, &page);
    std::strcpy(reinterpret_cast<char*>(page.data()), "machine LU1 login USER password pw\n");
    SACB* saved = pSACB;
    pSACB = CreateSACB();
    CreateTSLE("LU1");
    unsigned char* image = nullptr;
    uint32_t length = 0;
    PackKTWSpace(&image, &length);
    config = (dir / "ktwcfg.ktw").string();
    if (FILE* f = std::fopen(config.c_str(), "wb")) {
      std::fwrite(image, 1, length, f);
      std::fclose(f);
    }
    std::free(image);
    KTWDestroy();
    pSACB = saved;
  }
  ~PathCheckSetUp() {
    platform::unlinkSection("KtwSyspageMappingObject");
    fs::remove_all(dir);
  }
  fs::path dir;
  std::string config;
  platform::NamedSection page;
};

PathCheckSetUp& pathCheck() {
  static PathCheckSetUp s;
  return s;
}

void BM_FileStatus(benchmark::State& state) {
  pathCheck();
  for (auto _ : state) {
    benchmark::DoNotOptimize(KTWFileStatus("\\\\LU1\\FILE"));
    unsigned char drain[64];
    DDMGetReplyMessage(drain, sizeof drain, 1);
  }
}
BENCHMARK(BM_FileStatus);

void BM_StatOfConfiguration(benchmark::State& state) {
  const std::string& config = pathCheck().config;
  for (auto _ : state) {
    struct stat st {};
    benchmark::DoNotOptimize(stat(config.c_str(), &st));
  }
}
BENCHMARK(BM_StatOfConfiguration);

}  // namespace

BENCHMARK_MAIN();

// Compiles ADL text into stored declare and plan spaces for the builder tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bytes.h"
#include "plan/cpb.h"
#include "qhvddc.h"

namespace cpbtest {

// Turns ADL text into declare and plan spaces that a test can alter, and links working copies of
// declare spaces for tests that need the table from CpbAidsBuild. compileAdl goes through files in
// a directory named by process id, gives FMTPRS two 1 MiB buffers and returns a Compiled that owns
// its bytes. Linked takes such spaces by value, links them in its constructor and releases the
// table and the copies in its destructor.
struct Compiled {
  uint16_t code = 0xFFFF;
  std::vector<uint8_t> dcl, pln;  // trimmed to their stored lengths
  std::string list;               // the compiler's listing
};

inline Compiled compileAdl(const std::string& text) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("cpb_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string path = (dir / "src.adl").string(), list = (dir / "out.lst").string();
  std::ofstream(path, std::ios::binary) << text;
  ::setenv("ADLINC", "", 1);
  Compiled c;
  std::vector<uint8_t> dcl(1 << 20), pln(1 << 20);
  uint8_t token[FMT_CTOK_SIZE] = {};
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(path.size()), path.data(), nullptr,
         0, "", 0, "", static_cast<int32_t>(list.size()), list.data(),
         static_cast<int32_t>(dcl.size()), dcl.data(), nullptr, nullptr,
         static_cast<int32_t>(pln.size()), pln.data(), token);
  c.code = bytes::rd16(token + 2);
  // The first word of a stored space is its length, so the buffer is cut to that many bytes. A
  // buffer still all zero gives an empty vector.
  c.dcl.assign(dcl.begin(), dcl.begin() + bytes::rd32(dcl.data()));
  c.pln.assign(pln.begin(), pln.begin() + bytes::rd32(pln.data()));
  std::ifstream in(list, std::ios::binary);
  c.list.assign(std::istreambuf_iterator<char>(in), {});
  in.close();
  fs::remove_all(dir);
  return c;
}

// Linked copies of declare spaces and (optionally) the AIDS built over them.
struct Linked {
  std::vector<std::vector<uint8_t>> spaces;
  uint8_t **dcl = nullptr, **dflt = nullptr, **user = nullptr;
  linsrch_list* table = nullptr;
  uint16_t result = 0xFFFF;
  explicit Linked(std::vector<std::vector<uint8_t>> s, bool aids = true) : spaces(std::move(s)) {
    // The pointers are taken from the member, not the argument, which has been moved from by now.
    std::vector<void*> p;
    for (auto& x : spaces) p.push_back(x.data());
    EXPECT_EQ(CpbSpcDenormSpaces(p.data(), static_cast<uint32_t>(p.size()), nullptr, 0, nullptr,
                                 0, &dcl, &dflt, &user),
              0);
    uint32_t failing = 0;
    if (aids) result = CpbAidsBuild(&failing, &table, dcl, static_cast<uint32_t>(spaces.size()));
  }
  ~Linked() {
    CpbAidsFree(table);
    CpbSpcFreeSpaces(dcl, static_cast<uint32_t>(spaces.size()), dflt, 0, user, 0);
  }
};

}  // namespace cpbtest

// Feeds arbitrary parameter descriptions and data to CMCONV. Input: one byte
// choosing table and direction, one byte of data length, the data, then the
// description's opcodes (a 243 head with the data length is put in front and a
// 255 behind them, as every description of the system has).
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "wnq40api.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Error lines would fill a trace file with every rejected input.
  static const bool quiet = ::setenv("WNQTROPT", "0", 0) == 0;
  (void)quiet;
  if (size < 2) return 0;
  static const char* const kTables[] = {"UQKCNENU", "UQKUXENU", "BINARY", "UQKDBJPN"};
  uint8_t choice = data[0];
  size_t length = data[1];
  if (size < 2 + length) return 0;
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[length + 1]);
  std::memcpy(buffer.get(), data + 2, length);
  std::vector<unsigned char> desc = {243, static_cast<unsigned char>(length), 0, 0, 0};
  desc.insert(desc.end(), data + 2 + length, data + size);
  desc.push_back(255);
  desc.resize(desc.size() + 64, 255);  // operands of a last opcode stay inside
  CmConvDesc cd{};
  std::memcpy(cd.eyeCatcher, "CVOD", 4);
  cd.version = 1;
  cd.direction = 1 + (choice >> 4 & 1);
  std::strcpy(cd.tableName, kTables[choice & 3]);
  Cmcomp comp{};
  CMCONV(nullptr, &cd, buffer.get(), desc.data(), &comp);
  return 0;
}

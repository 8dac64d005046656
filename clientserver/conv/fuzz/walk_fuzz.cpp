// Fuzz target: the driver's description walk. The input's first byte picks the
// table and direction, the next two the data length; the rest is the description (whose header
// length is set to the data length).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "driver.h"
#include "wnqconv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  static const char* const kTables[] = {"BINARY", "PICTURE", "UQKCNENU", "UQKUXENU"};
  char name[12] = {};
  std::strcpy(name, kTables[data[0] & 3]);
  uint32_t direction = (data[0] >> 2 & 1) + 1;
  bool inPlace = (data[0] >> 3 & 1) != 0;
  size_t length = data[1] | (data[2] & 0x0F) << 8;
  std::vector<unsigned char> description(data + 3, data + size);
  // The parameter length is the caller's promise about its buffers: keep it true.
  if (description.size() >= 5 && description[0] == 243) {
    for (int i = 0; i < 4; ++i) description[1 + i] = static_cast<unsigned char>(length >> (8 * i));
  }
  std::vector<unsigned char> client(length, 0x31), server(length, 0xF1);
  CmSession session{};
  Cmcomp comp{};
  auto& state = convdrv::stateOf(&session);
  state.comp = &comp;
  try {
    state.setUpTable(name, sizeof name);
    state.convert(direction, client.data(), inPlace ? client.data() : server.data(),
                  description.data(), description.size());
  } catch (const convdrv::ConvState::ConversionError&) {
  }
  convStateDelete(&session);
  return 0;
}

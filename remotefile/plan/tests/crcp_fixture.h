// Runs the plan builder's entry over compiled spaces: the condition token, the
// communication area it names and the space it writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bytes.h"
#include "qhvddc.h"
#include "testkit/plan_disassembler.h"
#include "tests/exec_fixture.h"

namespace crcptest {

// One build and its results. Call run first: space and listing read the length from the first word
// of the buffer, which is empty until then.
struct Build {
  ddctest::Token token;
  ddctest::CommArea area;
  std::vector<uint8_t> buffer;
  uint16_t run(const std::vector<std::vector<uint8_t>*>& dcl,
               const std::vector<std::vector<uint8_t>*>& user,
               const std::vector<std::vector<uint8_t>*>& dflt, uint32_t length = 1 << 16,
               uint32_t flags = 0) {
    std::vector<void*> d, u, f;
    for (auto* s : dcl) d.push_back(s->data());
    for (auto* s : user) u.push_back(s->data());
    for (auto* s : dflt) f.push_back(s->data());
    // Cleared on each run, so a build that writes nothing leaves a length of 0 and space returns
    // an empty vector.
    buffer.assign(length, 0);
    // The token carries the cookie of the area into the call, so this must precede FMTCRCP for
    // exceptions to be found in area.
    token.setInfo(area.cookie);
    // An empty group is passed as count 0 with a null pointer.
    FMTCRCP(static_cast<uint32_t>(d.size()), d.empty() ? nullptr : d.data(),
            static_cast<uint32_t>(u.size()), u.empty() ? nullptr : u.data(),
            static_cast<uint32_t>(f.size()), f.empty() ? nullptr : f.data(), length,
            buffer.data(), flags, token.b);
    return token.number();
  }
  std::vector<uint8_t> space() const {
    return std::vector<uint8_t>(buffer.begin(), buffer.begin() + bytes::rd32(buffer.data()));
  }
  // The disassembled space.
  std::vector<std::string> listing() const {
    std::vector<uint8_t> s = space();
    return ddckit::disassembleSpace(s.data(), static_cast<uint32_t>(s.size()));
  }
};

}  // namespace crcptest

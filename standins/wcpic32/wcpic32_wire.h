// The stand-in's own wire between wcpic32 and a test server: frames of a type
// byte, a big-endian u32 payload length and the payload.
#pragma once

#include <cstdint>

namespace wcpic_wire {

inline constexpr std::size_t kFrameHead = 5;
inline constexpr uint32_t kMaxPayload = 1u << 24;

enum FrameType : uint8_t {
  kHello = 'H',         // fields (u16 length, bytes): TP name, mode, partner LU,
                        // security type (1 byte), user, password
  kAccept = 'A',
  kRefuse = 'R',        // one byte: the CPI-C return code of the refusal
  kData = 'D',
  kTurn = 'T',          // the send right passes to the receiver
  kSendError = 'E',
  kDeallocNormal = 'N',
  kDeallocAbend = 'B',
  kReset = 'X',         // the sender is about to reset the connection
};

}  // namespace wcpic_wire

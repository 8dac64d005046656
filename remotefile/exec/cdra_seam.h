// The one seam between the executor and the character conversion service. Every
// call of the service's operations goes through these pointers, so the service
// can be bound (or replaced by a test double) in one place. All arguments are
// passed by address; FeedBack is 12 bytes (i16 status, i16 reason, 8 more bytes),
// Token 32 bytes.
#pragma once

#include <cstdint>

namespace ddc {

struct CdraServices {
  void (*CDRMSCI)(const uint32_t* sourceCcsid, const uint32_t* sourceStringType,
                  const uint32_t* targetCcsid, const uint32_t* targetStringType,
                  const uint32_t* graphicCharacterSet, uint8_t* token, uint8_t* feedback);
  void (*CDRMSCP)(const uint8_t* token, const uint8_t* source, const uint32_t* sourceLength,
                  const uint32_t* room, uint8_t* target, uint32_t* written,
                  uint32_t* firstErrorByte, uint8_t* feedback);
  void (*CDRMSCC)(uint8_t* token, uint8_t* feedback);
  void (*CDRGESE)(const uint32_t* ccsid, uint32_t* values, uint8_t* feedback);
  void (*CDRGCTL)(const uint32_t* ccsid, const uint32_t* selector, const uint32_t* count,
                  const uint32_t* secondCount, uint32_t* definitions, uint8_t* feedback);
  void (*CDRSMXC)(const uint32_t* codePage, const uint32_t* encodingScheme, uint32_t* ccsid,
                  uint32_t* ccsidScheme, uint8_t* feedback);
};

// The services in force.
const CdraServices& cdra();

// Replaces the services (null restores the built-in binding) and returns the
// previous table. For tests and benchmarks.
const CdraServices* setCdraServices(const CdraServices* services);

// The built-in binding: a small iconv-backed stand-in for the conversion service
// until the service library is linked.
const CdraServices& iconvCdraServices();

// Writes a FeedBack record.
inline void setFeedback(uint8_t* feedback, int16_t status, int16_t reason) {
  for (int i = 0; i < 12; ++i) feedback[i] = 0;
  feedback[0] = static_cast<uint8_t>(status);
  feedback[1] = static_cast<uint8_t>(static_cast<uint16_t>(status) >> 8);
  feedback[2] = static_cast<uint8_t>(reason);
  feedback[3] = static_cast<uint8_t>(static_cast<uint16_t>(reason) >> 8);
}

}  // namespace ddc

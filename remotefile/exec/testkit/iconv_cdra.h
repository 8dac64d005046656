// Test kit: a small double of the character conversion service over glibc
// iconv, for tests that want conversions the built conversion data does not
// offer (more code pages, UTF-8) without the service's files. Bind it with
// IconvCdraScope or ddc::setCdraServices(&ddckit::iconvCdraServices()).
#pragma once

#include <cstdint>

#include "cdra_seam.h"

namespace ddckit {

// The double's operations; conversions between the CCSIDs it knows (see
// iconv_cdra.cpp) open through the code page name table.
const ddc::CdraServices& iconvCdraServices();

// Writes a FeedBack record as the service does.
void setFeedback(FeedBack* feedback, uint16_t status, uint16_t reason);

// Binds the iconv double for the lifetime of this object.
class IconvCdraScope {
 public:
  IconvCdraScope();
  ~IconvCdraScope();
  IconvCdraScope(const IconvCdraScope&) = delete;
  IconvCdraScope& operator=(const IconvCdraScope&) = delete;

 private:
  const ddc::CdraServices* previous_;
};

}  // namespace ddckit

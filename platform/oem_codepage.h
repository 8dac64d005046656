// The machine's OEM code page, which the data-description service uses as its
// system CCSID. Linux has none, so it is a setting: the environment variable
// OEM_CODEPAGE (a decimal number), else 850.
#pragma once

namespace platform {

// The OEM code page; 0 when OEM_CODEPAGE is set but is not a number from 0 to
// 65535 (callers treat 0 as "not available").
unsigned oemCodePage();

}  // namespace platform

// GNU FriBidi as a peer: visual order and Arabic shaping of UTF-8 text.
#pragma once

#include <string>

namespace fribidi_peer {

// Visual (left-to-right display) order of one logical line; `rtl` chooses the
// paragraph direction; `shape` joins and shapes Arabic letters (presentation
// forms and lam-alef ligatures; the place a ligature frees is dropped). When
// FriBidi fails, the calling test fails and the result is empty.
std::u32string visual(const std::u32string& logical, bool rtl, bool shape);

std::u32string fromUtf8(const std::string& utf8);
std::string toUtf8(const std::u32string& text);

}  // namespace fribidi_peer

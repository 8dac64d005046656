/*
 * Runs one line through GNU FriBidi step by step and hands back its visual order, so that tests
 * have an independent result to compare with. The UTF-8 helpers sit on either side of that call:
 * text is decoded to code points, reordered, then encoded again. Nothing is kept between calls.
 */
#include "fribidi_peer.h"

#ifdef HAVE_FRIBIDI
#include <fribidi.h>
#include <gtest/gtest.h>

#include <vector>

namespace fribidi_peer {

std::u32string visual(const std::u32string& logical, bool rtl, bool shape) {
  const FriBidiStrIndex n = static_cast<FriBidiStrIndex>(logical.size());
  if (n == 0) return {};
  std::vector<FriBidiChar> text(logical.begin(), logical.end());
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n);
  fribidi_get_bidi_types(text.data(), n, types.data());
  fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());
  FriBidiParType base = rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  // The answer is the highest level plus one, so a plain left-to-right line gives 1 and 0 is left
  // to mean failure.
  const FriBidiLevel maxLevel =
      fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data());
  // A peer that fails gives nothing to compare with: that fails the test, and
  // the empty result matches no text of ours.
  if (maxLevel == 0) {
    ADD_FAILURE() << "FriBidi could not resolve the embedding levels";
    return {};
  }
  // Shaping comes before reordering because joins and lam-alef pairs depend on logical neighbours.
  if (shape) {
    std::vector<FriBidiArabicProp> props(n);
    fribidi_get_joining_types(text.data(), n, props.data());
    fribidi_join_arabic(types.data(), n, levels.data(), props.data());
    fribidi_shape(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), n,
                  props.data(), text.data());
  }
  if (!fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), n, 0, base, levels.data(),
                            text.data(), nullptr)) {
    ADD_FAILURE() << "FriBidi could not reorder the line";
    return {};
  }
  std::u32string out;
  // A lam-alef ligature leaves a fill character in the freed place; dropping it makes the result
  // shorter than the input.
  for (FriBidiChar c : text)
    if (c != FRIBIDI_CHAR_FILL) out.push_back(c);
  return out;
}

std::u32string fromUtf8(const std::string& utf8) {
  std::vector<FriBidiChar> u(utf8.size() + 1);
  FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                 static_cast<FriBidiStrIndex>(utf8.size()),
                                                 u.data());
  return std::u32string(u.begin(), u.begin() + n);
}

std::string toUtf8(const std::u32string& text) {
  std::vector<FriBidiChar> u(text.begin(), text.end());
  // Four bytes is the longest UTF-8 sequence, and the extra byte takes the closing NUL that resize
  // then cuts off.
  std::string out(text.size() * 4 + 1, '\0');
  FriBidiStrIndex n = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, u.data(),
                                                 static_cast<FriBidiStrIndex>(u.size()),
                                                 out.data());
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace fribidi_peer
#endif

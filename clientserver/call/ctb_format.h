// The conversion table file (.CTB): where its fields stand. The runtime reads
// the first kFileBytes bytes and nothing beyond; the builder writes exactly
// those. Every text field is single-byte characters.
#pragma once

#include <cstddef>

namespace wnq::ctb {

inline constexpr size_t kFileBytes = 672;

inline constexpr size_t kEyeCatcherAt = 0;  // compared without regard to case
inline constexpr char kEyeCatcher[] = "UQKASCTB";
inline constexpr size_t kEyeCatcherBytes = sizeof kEyeCatcher - 1;

// Code pages as four digits ("0420").
inline constexpr size_t kRemoteCodePageAt = 28;
inline constexpr size_t kLocalCodePageAt = 32;
inline constexpr size_t kRemoteDoubleCodePageAt = 36;
inline constexpr size_t kLocalDoubleCodePageAt = 40;
inline constexpr size_t kCodePageBytes = 4;

// Side kinds: '0' host, '1' client, '2' Unix server.
inline constexpr size_t kLocalKindAt = 48;
inline constexpr size_t kRemoteKindAt = 49;

// Flags hold kFlagSet or anything else.
inline constexpr char kFlagSet = '1';
inline constexpr size_t kBidiFlagAt = 61;    // the code pages are bidirectional
inline constexpr size_t kTablesFlagAt = 63;  // the translation tables are in the file

// Bidirectional attribute words as eight hexadecimal digits.
inline constexpr size_t kRemoteBidiAttributesAt = 74;
inline constexpr size_t kLocalBidiAttributesAt = 82;
inline constexpr size_t kBidiAttributesBytes = 8;

// The single-byte translation tables: byte b of one side becomes table[b].
inline constexpr size_t kLocalToRemoteAt = 160;
inline constexpr size_t kRemoteToLocalAt = 416;
inline constexpr size_t kTranslationBytes = 256;
static_assert(kRemoteToLocalAt + kTranslationBytes == kFileBytes);

}  // namespace wnq::ctb

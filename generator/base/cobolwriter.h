// Small writers that every COBOL program writer shares: section frames,
// comment blocks, the runtime-service call, COPY lines in their target forms,
// data-item lines and the cutting of literals into VALUE chunks.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "astring.h"

class Module;

namespace cobol {

// `text` as a COBOL literal; a quotation mark inside it is doubled, so a text
// from a caller's part can never end the literal early.
std::string quoted(std::string_view text);

// One code line: `indent` blanks, then `text`.
void line(Module& m, unsigned long site, size_t indent, const AString& text);
// An empty line.
void blankLine(Module& m, unsigned long site);
// Separator, comment `number`, separator.
void commentBlock(Module& m, unsigned long site, unsigned long number);

// "NAME SECTION." at column 8.
void openSection(Module& m, unsigned long site, const AString& name);
// "<exit>." at column 8, "EXIT." at column 12 and a blank line; `exitName`
// empty means name + "-X".
void closeSection(Module& m, unsigned long site, const AString& name, const AString& exitName = AString());

// CALL of the runtime service program with the control and request blocks,
// followed by the terminate test (IF QYWRTS-TERMINATE GO TO QYWTERMINATE);
// `endSentence` closes it with "END-IF.", as before a paragraph.
void serviceCall(Module& m, unsigned long site, const AString& requestBlock = AString("QYWRTS-REQUEST-BLOCK"),
                 bool endSentence = false);
// The CALL of the runtime service program with its control block at
// `callIndent`, then one line per further argument at `argIndent`, from
// `site` on. Answers the next free site.
unsigned long runtimeCall(Module& m, unsigned long site, size_t callIndent, size_t argIndent,
                          std::initializer_list<std::string> args);
// The terminate test: "IF QYWRTS-TERMINATE" at `indent`, "GO TO QYWTERMINATE"
// at `jumpIndent`, "END-IF" (with `endSentence` "END-IF.") at `indent`.
// Answers the next free site.
unsigned long terminateTest(Module& m, unsigned long site, size_t indent, size_t jumpIndent,
                            bool endSentence = false);

// The forms of a COPY line. `member` is the name after its three-letter
// prefix ("RHMEM" for UQKRHMEM / WPXRHMEM).
enum class CopyForm {
  Paired,          // WPX + "." on the midrange target, else UQK + strRepl + "."
  PairedNoSuffix,  // WPX + "." on the midrange target, else UQK + "."
  UqkReplaced,     // UQK + strRepl + "." on every target
  UqkPlain,        // UQK + "." on every target
};
void copy(Module& m, unsigned long site, const char* member, CopyForm form);
// A COPY with an explicit suffix after the member name (WPX on the midrange
// target, UQK elsewhere), then ".".
void copyWithSuffix(Module& m, unsigned long site, const char* member, const AString& suffix);
// The text of a COPY line without its indent, for the forms above.
AString copyText(const char* member, CopyForm form);

// A data line: `indent` blanks (7, 11 or 13 for columns 8, 12, 14), the level
// and name text, the column stop tabPIC, then `clause`.
void dataLine(Module& m, unsigned long site, size_t indent, const AString& text, const AString& clause);
// "PIC S9(n) " + the target's binary usage word.
AString binaryPic(unsigned digits);

// A piece of a literal that fits one VALUE item.
struct LiteralChunk {
  std::string_view bytes;  // a slice of the literal
  size_t characters;       // bytes, counting each doubled quote once
};
// Whether a byte starts a double-byte character (null: none does).
using LeadBytePredicate = bool (*)(unsigned char);
// Cuts `text` into chunks of at most `maxBytes` bytes (at least 2 is used).
// A double-byte character is never cut, nor, when `quotesDoubled`, a pair of
// quotes: the chunk ends a byte earlier instead.
std::vector<LiteralChunk> chunkLiteral(std::string_view text, size_t maxBytes, bool quotesDoubled,
                                       LeadBytePredicate isLead = nullptr);

}  // namespace cobol

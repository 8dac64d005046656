// Generated COBOL names of the model's parts and the reserved-word list that
// keeps generated names and external program names clear of COBOL's words.
#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "astring.h"

class ReservedWordList {
 public:
  // The entries of a reserved-word file's text: a line is at most 79
  // characters (a longer one continues as the next line), loses surrounding
  // blanks, tabs and CR; "*" first makes a comment, "*" later ends a prefix
  // entry, anything else is an exact entry.
  static ReservedWordList parse(std::string_view content);
  // Reads the file; a file that cannot be opened stops the run (message 62).
  static ReservedWordList read(const AString& fileName);
  // The list of the file, read once and kept while the file stays the same
  // (same file, size and modification time); otherwise as read.
  static const ReservedWordList& ofFile(const AString& fileName);

  bool contains(std::string_view name) const;
  size_t size() const { return exact_.size() + prefixes_.size(); }

  // The whole naming step of the common analysis.
  static void checkNames();
  static void checkAliasableNames(const ReservedWordList& reserved);

 private:
  // Looked up by a view of the name, without a copy of it.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Words = std::unordered_set<std::string, Hash, std::equal_to<>>;
  Words exact_;
  Words prefixes_;
  // The first two characters of every entry of two or more, and the single
  // character of one-character prefixes: most names are told apart from the
  // list by these without hashing them.
  std::bitset<65536> leadPairs_;
  std::bitset<256> leadSingles_;
  std::vector<size_t> prefixLengths_;  // distinct lengths, ascending
};

// The name with the characters COBOL does not take replaced: "_", the code
// page's forbidden characters and a last "-" become "-" (or "Y" first or last).
AString makeCobolNameChars(const AString& name);

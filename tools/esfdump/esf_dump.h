// What an exchange import did, in a form that can be printed and compared: the
// run code, the member result list, the messages and the members written to
// the member file. Used by the esfdump program and by the tests that compare an
// import with a stored expectation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zvqcmn40.h"

namespace esfdump {

struct Message {
  uint16_t number = 0;
  uint32_t line = 0;
  // Text inserts without their trailing blanks and NULs; number ("X") inserts
  // in decimal ("19").
  std::vector<std::string> inserts;
  // For a message without a line: the part it is filed under (see
  // CmnEsfListedMessage).
  std::string part;
  bool partNamed = false;
};

struct Member {
  uint32_t type = 0;
  std::string name;     // trailing blanks dropped
  std::string mapName;  // trailing blanks dropped
  bool stored = false;
};

struct StoredMember {
  MemberHeader header{};
  std::string body;
};

struct Result {
  uint32_t code = 0;
  std::vector<Member> members;
  std::vector<Message> messages;
  uint16_t stopMessage = 0;  // the message area's number after a failed import
  std::vector<std::string> stopInserts;  // its inserts, as a message line shows them
  std::vector<StoredMember> stored;
  bool memberFileDamaged = false;  // a record ran past the end of the member file
};

// Sets the library up as esfdump runs it: single-byte, with the national
// letters, NOT sign and decimal point of the common test code page ("#@$^~.").
// Answers CmnInitialize's result.
uint32_t initialize();

// Imports the exchange file `input` into the member file `output` through
// CmnEsfParse and reads back both the control block and the member file.
Result importFile(const std::string& input, const std::string& output);

// The whole file's bytes (empty when it cannot be read or is no regular file).
std::string readFile(const std::string& path);

// The records of a member file image (64-byte header, then the body).
std::vector<StoredMember> readMemberFile(const std::string& image, bool* damaged);

// One line per fact: "code N", then "member TYPE NAME [MAP] stored|dropped" in
// result-list order, "message N line L 'insert' ...: text" in list order (the
// message's text from the import's catalogue, its inserts in place; a message
// without a line says "in PART" or "(no line, no part)" in place of
// "line L", see CmnEsfMessagePlace), and
// "stop N" when the message area holds a number. Each line ends with LF.
std::string summary(const Result& result);

// A stored member: its header fields, then its body. A body with a codec is
// expanded and each record printed in placement order as hexadecimal bytes
// (link fields shown as "<link>"), texts as escaped text; a gathered script is
// printed as escaped text.
std::string dumpMember(const StoredMember& member);

// Text with every byte outside printable ASCII, and the backslash and the
// apostrophe, written as \xHH.
std::string escaped(const std::string& text);

}  // namespace esfdump

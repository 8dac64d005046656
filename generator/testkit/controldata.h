// The caller's control data of a test run, read from a text of its own:
//
//   # a comment
//   targSys = 4
//   commentLvl = 0
//   symParms
//     QYWENV = KROBATCH
//   fileDescriptions
//     - fileName = CUSTF
//       kind = 3
//   callLinks
//     - callName = PROG*
//       linkage = 2
//   wypDevices
//     - device = 0
//       eattr = 2
//       options = TYPE=(3270,2)
//
// Each "field = value" line sets the field of YrbControlData of that name (a
// word in decimal or 0x hexadecimal, a text, or one character). A chain name on
// a line of its own opens an indented block: symParms holds "NAME = value"
// lines, the other chains one entry per "-", whose fields are those of its node.
// The owned texts and nodes live as long as the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "YRBAYZ40.h"

namespace testkit {

// The longest file name, in control data and in a record's file field.
constexpr size_t kFileNameLength = 8;

// The name of copy `copy` (2 and up) of `name`: the name with the suffix "X"
// and the copy's number, the name cut short where both would not fit in
// `maxLength` characters ("CUSTF" as a file name: "CUSTFX10", "CUSTX100").
std::string copyName(const std::string& name, int copy, size_t maxLength);

// The QYWENV value of a target's class (KROBATCH for 4, ZORVS for 2, ...);
// empty for a number that names no target.
std::string targetEnvironment(int target);

class ControlData {
 public:
  ControlData();
  ControlData(const ControlData&) = delete;
  ControlData& operator=(const ControlData&) = delete;

  // Reads a text of the format above over the current values. Answers an
  // empty string, or the first error as "line N: what".
  std::string parse(const std::string& text);
  // Reads a file; an unreadable file is an error.
  std::string load(const std::string& path);

  // Sets a field by name ("" when set, else the error).
  std::string set(const std::string& field, const std::string& value);
  // Sets a symbolic parameter, replacing one of the same name.
  void setSymParm(const std::string& name, const std::string& value);
  // The value of a symbolic parameter (null: none).
  const char* symParm(const std::string& name) const;
  YrbFileDescNode& addFile(const std::string& fileName, int32_t kind);
  // Adds `copies` - 1 copies of every file description, named by `copyName`
  // within a file name's 8 characters; a copy's system name is its own name.
  // Answers "" or the error when two file descriptions would share a name.
  std::string copyFiles(int copies);
  YrbCallLinkNode& addCallLink(const std::string& callName);
  // A message-format device entry; the list keeps the order of the adds.
  YrbWypDeviceNode& addWypDevice(int32_t device, int32_t eattr, const std::string& options);

  // Sets the target and the QYWENV value of its class.
  void setTarget(int target);
  // "" when QYWENV names the class of the target, else what is wrong.
  std::string checkTarget() const;

  YrbControlData& data() { return data_; }
  const YrbControlData& data() const { return data_; }
  // A text kept as long as the object.
  const char* keep(const std::string& text);

 private:
  std::string setIn(void* record, int chain, const std::string& field, const std::string& value);
  void relink();

  YrbControlData data_;
  std::deque<std::string> texts_;
  std::deque<YrbSymParmNode> symParms_;
  std::deque<YrbFileDescNode> files_;
  std::deque<YrbCallLinkNode> callLinks_;
  std::deque<YrbWypDeviceNode> wypDevices_;
};

}  // namespace testkit

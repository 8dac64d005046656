// Conditions: numbered messages with inserts, raised by a source module. Trapping
// one writes its text to the caller's message handle and records its severity
// as the run's return code; a severe condition then unwinds to the entry.
#pragma once

#include <cstdint>

#include "astring.h"
#include "ylist.h"

class Module;

using EnumSev = uint8_t;
inline constexpr EnumSev sevPlain = 0;
inline constexpr EnumSev sevSevere = 12;

// At most this many inserts reach the message text; later ones are dropped.
inline constexpr int kMaxInserts = 10;

class Condition {
 public:
  Condition(Module& module, int site, int number, EnumSev severity);
  ~Condition();  // not virtual: conditions are never deleted through the base
  Condition(const Condition&) = delete;
  Condition& operator=(const Condition&) = delete;

  virtual int trap();

  // Appends a new node holding a copy of the text.
  void addInsert(const AString& text) { seqAppend<AString>(inserts, text); }

  static void setup(int handle) { MsgFileHandle = handle; }

  // The file descriptor of the message output; 0 or below means none (writes
  // then go nowhere).
  static int MsgFileHandle;
  static int32_t returnCode;

  Module& module;
  int32_t site;
  uint32_t number;
  EnumSev severity;
  sequence inserts;  // seqnode<AString>
};

struct CndSevereError {};

class Cnd_Severe : public Condition {
 public:
  Cnd_Severe(Module& module, int site, int number) : Condition(module, site, number, sevSevere) {}
  [[noreturn]] int trap() override;
};

// The text of message n with the given inserts (a null pointer ends them), as
// the message service gives it, or the built-in fallback. Writes nothing.
AString GetMessageText(unsigned long number, ...);

// The message text lookup shared by trap and GetMessageText.
AString lookupMessageText(unsigned long number, const char* const* inserts, unsigned long count);

// A failed operation on a named file: message 64 with the run-time error number
// and its text, then the severe message m naming the file.
[[noreturn]] void raiseFileError(int message, const AString& fileName, int errorNumber);

// Writes bytes to a caller's handle in one write; a failure (bad handle, closed
// pipe) is dropped and never raises a signal.
void writeToHandle(int handle, const void* data, size_t length);

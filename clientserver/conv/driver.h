// The conversion driver's state: one ConvState per session, its trace and the
// converter objects that walk a parameter description in one direction.
#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "conv.h"
#include "ctb_format.h"
#include "wnq40api.h"

namespace convdrv {

inline constexpr char kDriverLevel[] = "WNQCONV.DLL - A7";
inline constexpr char kDumpFileName[] = "WNQDUMP.OUT";

// Reasons of the driver (besides the runtime's table reasons).
enum Reason : uint32_t {
  kTableMissing = 7005,
  kTableBad = 7020,
  kBadDirection = 7055,
  kInternal = 7135,
  kBadDescription = 7961,
  kNoFit = 7963,
  kFloatNoFit = 7964,
  kFloatFailed = 7965,
};
// Codes of kInternal.
inline constexpr int kPrefixEntry = 10001;  // entries 246 and 247
inline constexpr int kTotalEntry = 10002;   // entry 244

// Limits that keep every walk finite.
inline constexpr unsigned kMaxDepth = 16;
inline constexpr size_t kMaxDescriptionBytes = 32767;

// Lines of the conversion trace, appended to the dump file; the file is open
// only while a parameter walk runs.
class ConvTrace {
 public:
  explicit ConvTrace(std::string fileName) : fileName_(std::move(fileName)) {}
  void line(const std::string& text);
  void hexDump(const std::string& label, const unsigned char* data, size_t length);
  void textDump(const std::string& label, const unsigned char* data, size_t length);
  void close();
  std::string timeText;  // of the current call's header

 private:
  std::string fileName_;
  int detail_ = 4;
  std::ofstream file_;
};

// Hexadecimal text of up to 32 bytes: two digits a byte, a blank after every 4.
std::string hexText(const unsigned char* data, size_t length);

class ParmConverter;

class ConvState {
 public:
  struct ConversionError {};

  ConvState();
  ~ConvState();

  // Sets up the table named in a field of `width` bytes; a name asking for the
  // default is replaced in the field. Raises ConversionError.
  void setUpTable(char* field, size_t width);
  // Converts one parameter in the direction (1 or 2). Raises ConversionError.
  void convert(uint32_t direction, unsigned char* client, unsigned char* server,
               const unsigned char* description, size_t descriptionLimit);
  void resetCounters();
  void setApplication(const char* application);

  // Fills the completion block, writes the error line and raises.
  [[noreturn]] void raise(uint32_t reason, std::initializer_list<std::string> inserts = {});
  // Writes the failure to the runtime trace and the conversion trace.
  void reportFailure();

  Cmcomp* comp = nullptr;
  bool on = false;
  std::string currentName;  // "" at first, " " after a failed set-up
  std::string application;
  std::string itemName;
  std::unique_ptr<ConvTrace> trace;
  std::vector<unsigned char> work;
  int traceLevel = 0;  // 0 off, 1 or 2 (WNQTROPT), 3 one application, 4 all
  std::string dumpFilter;
  std::string dumpFile = kDumpFileName;

  wnq::ConvSideState sides[2];
  wnq::ConvSideState shared;  // "BINARY" and "PICTURE"
  unsigned char table[wnq::ctb::kFileBytes] = {};
  std::string defaultName;
  std::unique_ptr<ParmConverter> converters[2];  // direction 1 and 2

 private:
  void openOrCloseTrace();
  void loadNamedTable(const std::string& name);
  void createConverters(const std::string& name);
  Cmcomp ownComp_{};
};

// The session's state, created on first use.
ConvState& stateOf(CmSession* session);

// Makes the pair of converters for a remote side kind ('0', '1', '2'); null for
// any other kind.
bool makeConverters(ConvState& state, char remoteKind, wnq::ConvSideState& toServer,
                    wnq::ConvSideState& toClient, std::unique_ptr<ParmConverter>* out);

// The walk of one parameter in one direction.
class ParmConverter {
 public:
  virtual ~ParmConverter() = default;
  // Converts one parameter: `description` starts with 243; reading stops at
  // `descriptionLimit` bytes. `server` may equal `client` (converted in place).
  virtual void convertParameter(unsigned char* client, unsigned char* server,
                                const unsigned char* description, size_t descriptionLimit) = 0;
  virtual const char* directionText() const = 0;
  virtual const char* serverText() const = 0;
  uint16_t parameterCount = 0;
};

// Type names of the trace and the reason inserts ("" for types without one).
const char* typeName(int type);

}  // namespace convdrv

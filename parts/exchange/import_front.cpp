// The import's front door, its built-in exits, the import main's frame and the
// member store.
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bounded_input.h"
#include "esf_internal.h"
#include "output_file.h"

namespace {

constexpr uint16_t kMsgNoMemory = 102;
constexpr uint8_t kRunSavedOne = 0x01;       // ImportState::memberFlags3: an exit answered 1
constexpr uint8_t kRunScriptBody = 0x08;     // ProcedureContext::flags
constexpr uint8_t kRunOption = 0x10;         // ProcedureContext::flags: the caller's option
constexpr uint32_t kExitRefused = 2;
constexpr uint32_t kExitNoted = 1;

void recordFailure(ParseResult* area, uint16_t number) {
  area->number = number;
  std::memcpy(area->tag, "CM", 2);
}

// Message 1299 with the first 45 characters of the name as its insert.
void recordCannotOpen(EsfControlBlock* block, const char* name) {
  ParseResult* area = &block->messageArea;
  std::memset(area, 0, sizeof *area);
  recordFailure(area, kEsfCannotOpen);
  area->insertCount = 1;
  char* text = area->text1;  // text1 and data2 are one 46-byte field
  size_t n = name != nullptr ? strnlen(name, kEsfInsertTextMax) : 0;
  if (n > 0) std::memcpy(text, name, n);
  text[n] = '\0';
  area->insert1.next = nullptr;
  area->insert1.data = reinterpret_cast<unsigned char*>(text);
  area->insert1.length = static_cast<uint16_t>(n);
}

// A run that stopped names the last member the clean-up closed, with its map
// name, so the reader knows how far the import got. The message belongs to no
// member: the member in hand is closed, and it gets a group of its own. Its
// failure changes nothing of the run's code.
void reportLastMember(ProcedureContext* env) {
  ImportWork* work = esfParseState(env);
  if (work->lastPartName[0] == '\0') return;
  MessageInsert map{nullptr, work->lastPartDateTime, sizeof work->lastPartDateTime, 'C', 0};
  MessageInsert name{&map, work->lastPartName, sizeof work->lastPartName, 'C', 0};
  MessageBlock block{{'C', 'M'}, kEsfStoppedAfterMember, 0, 0, 2, &name};
  work->flags |= kEsfParseMemberError | kEsfParseIssued;
  env->lastResult = QYWUTY4M(env, nullptr, nullptr, &block, "1");
}

// The built-in parse step: the parse driver over the file, then the end of the
// member in progress. A file that held no token answers 4; otherwise a run that
// recorded messages ends with 4 while every member was stored, else 8; a stop
// code of 12 or more is the run's code, from 20 on its message goes to the
// return area, and the last member closed is named in message 1298.
uint32_t driverStep(ProcedureContext* env, ValStream* input, MemberHeader*) {
  const uint32_t driven = QYWPEFDR(env, input);
  QYWPEFCL(env);
  if (driven == kEsfRunWarnings) return kEsfRunWarnings;
  const ImportState* state = contextState(env);
  const uint32_t stop = esfParseState(env)->highestSeverity;
  if (stop < kEsfRunRefused) {
    if (state->messageListHead == nullptr) return kEsfRunClean;
    return (state->flags & kEsfEveryMemberStored) ? kEsfRunWarnings : kEsfRunErrors;
  }
  if (stop >= kEsfRunStopped && env->completion != nullptr && env->status->lastMessage != nullptr)
    recordFailure(env->completion, env->status->lastMessage->number);
  reportLastMember(env);
  return stop;
}

EsfParseStep& parseStep() {
  static EsfParseStep step = driverStep;
  return step;
}

EsfControlBlock* newBlock() { return static_cast<EsfControlBlock*>(CmnMalloc(sizeof(EsfControlBlock))); }

void freeParseMemory(EsfControlBlock* block) {
  if (block->parseMemory != nullptr) KmxFreeMem(&block->parseMemory);
  block->parseMemory = nullptr;
  block->messageList = nullptr;
  block->memberList = nullptr;
}

}  // namespace

namespace {
uint32_t parseText(const char* text, size_t length, FILE* memberFile, EsfControlBlock** blockOut);
uint32_t parseString(const char* text, char** bufferOut, uint32_t* lengthOut, EsfControlBlock** blockOut);
}

uint32_t EsfParseTextTo(const char* text, size_t length, FILE* memberFile, EsfControlBlock** blockOut) {
  try {
    return parseText(text, length, memberFile, blockOut);
  } catch (...) {
    return kEsfFrontNoMemory;
  }
}

EsfParseStep EsfSetParseStep(EsfParseStep step) {
  EsfParseStep previous = parseStep();
  parseStep() = step != nullptr ? step : driverStep;
  return previous;
}

extern "C" {

uint32_t VALPEWRT(ProcedureContext* env, void* driverWork, MemberHeader* header) {
  ImportState* state = contextState(env);
  if (state == nullptr || header == nullptr) return kEsfRunStopped;
  // The member's root record; a map is kept as the current map, not as a root.
  void* root = state->memberRecords[0];
  if (root == nullptr && header->type == kMemberMap) root = state->currentMap;
  if (root == nullptr) root = state->part;
  void* body = nullptr;
  bool script = false;
  if (header->type == kMemberGuiApp) {
    auto* gathered = static_cast<EsfGatheredText*>(root);
    body = gathered != nullptr ? gathered->text : nullptr;
    header->bodyLength = gathered != nullptr ? gathered->length : 0;
    script = (env->flags & kRunScriptBody) != 0;
    if (script && env->memberDescriptor != nullptr)
      std::memcpy(env->memberDescriptor->name, header->name, sizeof env->memberDescriptor->name);
    header->scriptText = script ? '1' : '0';
  } else {
    MemberDescriptor* d = env->memberDescriptor;
    if (d == nullptr) return kEsfRunStopped;
    CmnFree(d->data.get());
    d->data = nullptr;
    d->typeFlag = header->type;
    if (root == nullptr || CmnPutExpandedMember(root, d, 0) != kCmnOk) {
      if (env->completion != nullptr) recordFailure(env->completion, kMsgNoMemory);
      return kEsfRunStopped;
    }
    body = d->data.get();
    header->bodyLength = d->size;
  }
  uint32_t result = 0;
  if (env->saveExit != nullptr) {
    uint32_t answer = env->saveExit(env->saveExitData, header, body, driverWork);
    if (answer == kExitRefused) result = kEsfRunRefused;
    if (answer == kExitNoted) state->memberFlags3 |= kRunSavedOne;
  }
  if (script && body != nullptr) {
    CmnFree(body);
    static_cast<EsfGatheredText*>(root)->text = nullptr;
  }
  return result;
}

uint32_t VALPE00(FILE* input, NlsVars* nls, ContextExit messageExit, uintptr_t messageExitWord,
                 ContextExit saveExit, void* exitsContext, ArenaBlock** parseMemoryOut,
                 MessageRecord** messageListOut, ParseResult* messageAreaOut, EsfMemberListEntry** memberListOut,
                 uint32_t option) {
  (void)nls;
  if (parseMemoryOut != nullptr) *parseMemoryOut = nullptr;
  if (messageListOut != nullptr) *messageListOut = nullptr;
  if (memberListOut != nullptr) *memberListOut = nullptr;
  ParseResult scratch{};
  ParseResult* area = messageAreaOut != nullptr ? messageAreaOut : &scratch;
  std::memset(area, 0, sizeof *area);
  ValStream* stream = valfdopen(input, 0);
  if (stream == nullptr) {
    recordFailure(area, input == nullptr ? static_cast<uint16_t>(kEsfCannotOpen) : kMsgNoMemory);
    return kEsfRunStopped;
  }
  EsfRunSetup setup;
  setup.file = stream;
  setup.returnArea = area;
  setup.messageExit = messageExit;
  setup.saveExit = saveExit;
  setup.saveExitData = exitsContext;
  ProcedureContext* env = nullptr;
  uint32_t rc = EsfRunOpen(setup, &env);
  if (env != nullptr) {
    env->messageExitData = reinterpret_cast<void*>(messageExitWord);
    if (option > 0) env->flags |= kRunOption;
    if (rc == 0) {
      // One header for the run, passed to every part.
      MemberHeader header{};
      rc = parseStep()(env, stream, &header);
    }
    EsfMemberListEntry* members = static_cast<EsfMemberListEntry*>(env->partIndex);
    MessageRecord* list = nullptr;
    ArenaBlock* arena = nullptr;
    EsfRunClose(env, &list, &arena);
    if (parseMemoryOut != nullptr && messageListOut != nullptr) {
      *parseMemoryOut = arena;
      *messageListOut = list;
      if (memberListOut != nullptr) *memberListOut = members;
    } else {
      KmxFreeMem(&arena);
    }
  }
  valfdclose(stream);
  return rc;
}

uint32_t UtlSaveMbrUserExit(void* context, ...) {
  va_list args;
  va_start(args, context);
  auto* header = va_arg(args, MemberHeader*);
  void* body = va_arg(args, void*);
  va_end(args);
  auto* block = static_cast<EsfControlBlock*>(context);
  if (block == nullptr || header == nullptr || body == nullptr) return 0;
  if (block->output == nullptr || std::fwrite(header, 1, sizeof *header, block->output) != sizeof *header)
    return kExitRefused;
  if (header->bodyLength > 0 && std::fwrite(body, 1, header->bodyLength, block->output) != header->bodyLength)
    return kExitRefused;
  ++block->memberCount;
  return 0;
}

uint32_t UtlBuildMsgUserExit(void* context, ...) {
  (void)context;
  va_list args;
  va_start(args, context);
  int character = va_arg(args, int);
  (void)va_arg(args, uintptr_t);
  (void)va_arg(args, uintptr_t);
  char* buffer = va_arg(args, char*);
  uint32_t* length = va_arg(args, uint32_t*);
  va_end(args);
  if (buffer != nullptr) {
    buffer[0] = static_cast<char>(character);
    if (length != nullptr) *length = static_cast<uint32_t>(std::strlen(buffer));
  }
  return 0;
}

uint32_t CmnEsfParseInit(EsfControlBlock** blockOut, const char* inputName, const char* inputMode,
                         const char* outputName, const char* outputMode) {
  EsfControlBlock* block = newBlock();
  if (block == nullptr) return kEsfFrontNoMemory;
  if (blockOut != nullptr) *blockOut = block;
  // Only a regular file is read: opening a pipe would wait for its writer, and
  // a device would be read without end.
  FILE* in = nullptr;
  int fd = -1;
  if (inputName != nullptr && inputMode != nullptr &&
      platform::openRegularInputFd(inputName, &fd) == platform::InputOpen::Ok) {
    in = ::fdopen(fd, inputMode);
    if (in == nullptr) ::close(fd);
  }
  if (in == nullptr) {
    recordCannotOpen(block, inputName);
    if (blockOut == nullptr) CmnFree(block);
    return kEsfRunStopped;
  }
  size_t nameLength = outputName != nullptr ? strnlen(outputName, kEsfOutputNameMax + 1) : 0;
  // The output is opened behind the input, and never when it is the input's
  // file: emptying it would destroy what the run is about to read.
  FILE* out = nullptr;
  if (nameLength <= kEsfOutputNameMax && outputMode != nullptr && outputName != nullptr &&
      platform::openOutputFor(in, outputName, outputMode, &out) != platform::OutputOpen::Ok)
    out = nullptr;
  if (out == nullptr) {
    std::fclose(in);
    recordCannotOpen(block, outputName);
    if (blockOut == nullptr) CmnFree(block);
    return kEsfRunStopped;
  }
  block->input = in;
  block->output = out;
  std::memcpy(block->outputName, outputName, nameLength);
  block->outputName[nameLength] = '\0';
  if (blockOut == nullptr) {
    std::fclose(in);
    std::fclose(out);
    CmnFree(block);
  }
  return 0;
}

uint32_t CmnEsfParseWork(EsfControlBlock* block) {
  if (block == nullptr) return kEsfRunStopped;
  freeParseMemory(block);
  return VALPE00(block->input, pNlsVars, UtlBuildMsgUserExit, 0, UtlSaveMbrUserExit, block, &block->parseMemory,
                 &block->messageList, &block->messageArea, &block->memberList, 0);
}

uint32_t CmnEsfParse(EsfControlBlock** blockOut, const char* inputName, const char* outputName) {
  uint32_t rc = CmnEsfParseInit(blockOut, inputName, "rb", outputName, "wb");
  if (rc != 0 || blockOut == nullptr) return rc;
  EsfControlBlock* block = *blockOut;
  rc = CmnEsfParseWork(block);
  std::fclose(block->input);
  block->input = nullptr;
  // Members that never reached the file make the import fail.
  if (std::fclose(block->output) != 0 && rc < kEsfRunRefused) rc = kEsfRunRefused;
  block->output = nullptr;
  return rc;
}

uint32_t CmnEsfParseFree(EsfControlBlock** block) {
  if (block == nullptr || *block == nullptr) return 0;
  freeParseMemory(*block);
  CmnFree(*block);
  *block = nullptr;
  return 0;
}

uint32_t CmnEsfParseString(const char* text, char** bufferOut, uint32_t* lengthOut, EsfControlBlock** blockOut) {
  try {
    return parseString(text, bufferOut, lengthOut, blockOut);
  } catch (...) {
    return kEsfFrontNoMemory;
  }
}

}  // extern "C"

namespace {

// The import's header line, then the caller's text, read in place: a copy of
// a large text would double what the import holds.
struct TextSource {
  char head[64];
  size_t headLength = 0;
  const char* text = nullptr;
  size_t length = 0;
  size_t at = 0;  // bytes read of head and text together
};

ssize_t readTextSource(void* cookie, char* data, size_t size) {
  auto* s = static_cast<TextSource*>(cookie);
  size_t given = 0;
  if (s->at < s->headLength) {
    given = std::min(size, s->headLength - s->at);
    std::memcpy(data, s->head + s->at, given);
    s->at += given;
  }
  const size_t textAt = s->at - s->headLength;
  if (given < size && s->at >= s->headLength && textAt < s->length) {
    const size_t n = std::min(size - given, s->length - textAt);
    std::memcpy(data + given, s->text + textAt, n);
    s->at += n;
    given += n;
  }
  return static_cast<ssize_t>(given);
}

uint32_t parseText(const char* text, size_t length, FILE* memberFile, EsfControlBlock** blockOut) {
  EsfControlBlock* block = newBlock();
  if (block == nullptr) return kEsfFrontNoMemory;
  if (blockOut != nullptr) *blockOut = block;
  // The input and the member file live in memory, so no file is made and
  // calls may run at once.
  TextSource source;
  char dt[kCmnDateTimeBytes], date[16], time[16];
  CmnGetDateTime(dt);
  CmnCvtDate(date, dt, 0, "/");
  CmnCvtTime(time, dt, 3, ":");
  const int headLength = std::snprintf(source.head, sizeof source.head, ":QYWE %-3s              %-8s %-8s\r\n", "440", date, time);
  source.headLength = headLength > 0 ? std::min(static_cast<size_t>(headLength), sizeof source.head - 1) : 0;
  source.text = text;
  source.length = text != nullptr ? length : 0;
  FILE* in = fopencookie(&source, "rb", cookie_io_functions_t{readTextSource, nullptr, nullptr, nullptr});
  if (in == nullptr || memberFile == nullptr) {
    if (in != nullptr) std::fclose(in);
    recordCannotOpen(block, in == nullptr ? "tmpfile.esf" : "tmpfile.bin");
    if (blockOut == nullptr) CmnFree(block);
    return kEsfRunStopped;
  }
  block->input = in;
  block->output = memberFile;
  std::strcpy(block->outputName, "tmpfile.bin");
  const uint32_t rc = CmnEsfParseWork(block);
  std::fclose(in);
  block->input = nullptr;
  block->output = nullptr;
  if (blockOut == nullptr) {
    freeParseMemory(block);
    CmnFree(block);
  }
  return rc;
}

uint32_t parseString(const char* text, char** bufferOut, uint32_t* lengthOut, EsfControlBlock** blockOut) {
  char* outArea = nullptr;
  size_t outSize = 0;
  FILE* out = open_memstream(&outArea, &outSize);
  EsfControlBlock* block = nullptr;
  uint32_t rc = parseText(text, text != nullptr ? std::strlen(text) : 0, out, &block);
  if (block == nullptr) {
    if (out != nullptr) std::fclose(out);
    std::free(outArea);
    return rc;
  }
  if (blockOut != nullptr) *blockOut = block;
  const bool written = out != nullptr && std::fclose(out) == 0;
  if (out != nullptr && !written && rc < kEsfRunRefused) rc = kEsfRunRefused;
  if (rc <= kEsfRunWarnings) {
    char* buffer = outArea != nullptr && outSize <= UINT32_MAX ? static_cast<char*>(CmnMalloc(static_cast<uint32_t>(outSize))) : nullptr;
    if (buffer == nullptr) {
      recordFailure(&block->messageArea, kMsgNoMemory);
      rc = kEsfFrontNoMemory;
    } else {
      if (outSize > 0) std::memcpy(buffer, outArea, outSize);
      if (bufferOut != nullptr) *bufferOut = buffer; else CmnFree(buffer);
      if (lengthOut != nullptr) *lengthOut = static_cast<uint32_t>(outSize);
    }
  }
  std::free(outArea);
  if (blockOut == nullptr) {
    freeParseMemory(block);
    CmnFree(block);
  }
  return rc;
}

}  // namespace

extern "C" {

uint32_t CmnEsfParseStringFree(char** buffer, EsfControlBlock** block) {
  if (block != nullptr && *block != nullptr) CmnEsfParseFree(block);
  if (buffer != nullptr && *buffer != nullptr) CmnFree(*buffer);
  return 0;
}

}  // extern "C"

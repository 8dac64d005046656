// The export entry points: one part to an exchange file or into memory.
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

#include "export_internal.h"

namespace esfx {

// Exports one part, either to a file that can stay open over several calls or into a block of
// memory. CmnExportPart and CmnExportPartString both create a writer, give it a stream and run
// UtlExportMembers, which fills in the member data and goes through runWriter to the writer for
// the part's kind. The flat member is expanded once into a tree that the writer owns and frees.
// Between file calls the stream and the record counter live in the request, so the caller must
// pass the same request values on. Failures inside the writers are thrown and become return codes
// in runWriter.
inline constexpr size_t kExportBufferBytes = 64 * 1024;

namespace {

// The buffers of the export files. The C library keeps its own small block
// when setvbuf gets no buffer (the size is then ignored), which costs a write
// to the file system every few kilobytes; so each file the export opens gets a
// buffer of its own, released when the export closes the file. A stream closed
// by someone else leaves its buffer here until a new stream takes its address.
struct StreamBuffers {
  // Guards byStream, which exports on different threads share.
  std::mutex lock;
  std::unordered_map<FILE*, std::unique_ptr<char[]>> byStream;
};

// The local static is built on first use, and the language makes that safe for concurrent first
// calls.
StreamBuffers& streamBuffers() {
  static StreamBuffers buffers;
  return buffers;
}

void attachBuffer(FILE* f) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kExportBufferBytes]);
  // Without memory, or when stdio refuses, the stream keeps the library's buffer.
  if (buffer == nullptr || std::setvbuf(f, buffer.get(), _IOFBF, kExportBufferBytes) != 0) return;
  StreamBuffers& b = streamBuffers();
  std::lock_guard<std::mutex> hold(b.lock);
  // Assigning, rather than inserting, replaces a stale buffer left under the same stream address.
  b.byStream[f] = std::move(buffer);
}

// fclose; the stream's buffer goes after it.
int closeWithBuffer(FILE* f) {
  // Declared outside the locked scope so that it outlives fclose, which still flushes data from
  // it.
  std::unique_ptr<char[]> buffer;
  {
    StreamBuffers& b = streamBuffers();
    std::lock_guard<std::mutex> hold(b.lock);
    auto it = b.byStream.find(f);
    if (it != b.byStream.end()) {
      buffer = std::move(it->second);
      // The entry must go before fclose. Once the stream is closed, another thread may open one at
      // the same address, and a later erase would take away that stream's buffer.
      b.byStream.erase(it);
    }
  }
  return std::fclose(f);
}

struct KindWriter {
  uint32_t type;
  const char* upperTextKind;  // text members: the kind word
};
// A type missing here is not exported, and runWriter reports success without writing. A new kind
// needs a row here and a case in dispatch; with the row alone it would be handled as a text
// member.
constexpr KindWriter kKinds[] = {
    {kMemberApp, nullptr},          {kMemberDte, nullptr},         {kMemberGrp, nullptr},
    {kMemberMap, nullptr},          {kMemberPsb, nullptr},         {kMemberRcd, nullptr},
    {kMemberTbl, nullptr},          {kMemberTxtOptions, "OPTIONS"}, {kMemberTxtLinkage, "LINKAGE"},
    {kMemberTxtRsrcs, "RSRCS"},     {kMemberTxtBndctrl, "BNDCTRL"}, {kMemberTxtLnkedit, "LNKEDIT"},
    {kMemberFun, nullptr},
};

const KindWriter* findKind(uint32_t type) {
  for (const KindWriter& k : kKinds)
    if (k.type == type) return &k;
  return nullptr;
}

// Expands the writer's flat member when it has not been expanded yet.
uint32_t expand(EsfWriter* w, uint32_t type) {
  // CmnExportPart expands early and runWriter asks again; this test makes the second request free.
  if (w->expanded != nullptr && w->expandedType == type) return kEsfOk;
  if (w->flat == nullptr) return kEsfExportDamaged;
  void* tree = nullptr;
  uint32_t r = CmnGetExpandedMemberFromOffsets(&tree, type, const_cast<void*>(w->flat));
  if (r == kCmnNoMemory) return kEsfExportNoMemory;
  // A call that succeeds without delivering a tree counts as damage too.
  if (r != kCmnOk || tree == nullptr) return kEsfExportDamaged;
  w->expanded = tree;
  w->expandedType = type;
  return kEsfOk;
}

// The tree is freed with the type it was expanded as, so expandedType must not change in between.
// Clearing the pointer makes a second call harmless.
void releaseExpanded(EsfWriter* w) {
  if (w->expanded != nullptr) CmnFreeExpandedMemberFromOffsets(w->expanded, w->expandedType);
  w->expanded = nullptr;
}

// The tree must already be expanded as this type, since the casts check nothing. Only the five
// text kinds reach the default branch.
void dispatch(EsfWriter& w, uint32_t type) {
  const KindWriter* k = findKind(type);
  if (k == nullptr) return;
  void* part = w.expanded;
  switch (type) {
    case kMemberApp: writeApp(w, *static_cast<ExpandedApp*>(part)); break;
    case kMemberDte: writeDte(w, *static_cast<ExpandedDte*>(part)); break;
    case kMemberGrp: writeGrp(w, *static_cast<ExpandedGrp*>(part)); break;
    case kMemberMap: writeMap(w, *static_cast<ExpandedMap*>(part)); break;
    case kMemberPsb: writePsb(w, *static_cast<ExpandedPsb*>(part)); break;
    case kMemberRcd: writeRcd(w, *static_cast<ExpandedRcd*>(part)); break;
    case kMemberTbl: writeTbl(w, *static_cast<ExpandedTbl*>(part)); break;
    case kMemberFun: writeFun(w, *static_cast<ExpandedFun*>(part)); break;
    default: writeTxt(w, *static_cast<ExpandedTxt*>(part), k->upperTextKind); break;
  }
}

// max limits what is read, as the source may lack a terminator, and size limits what is written
// and must be at least 1. With size 9 and max 8, a source of ten characters gives eight and a
// terminator. A null source gives an empty string.
void copyField(char* to, size_t size, const char* from, size_t max) {
  size_t n = from != nullptr ? strnlen(from, max) : 0;
  if (n >= size) n = size - 1;
  if (n > 0) std::memcpy(to, from, n);
  to[n] = '\0';
}

// Closes the file; a failed close (data that never reached the file) is a
// failed write.
uint32_t closeStream(EsfExportRequest* request) {
  FILE* f = request->stream;
  // Cleared before closing, so the request cannot lead a later call to a closed stream. A null
  // stream counts as closed successfully.
  request->stream = nullptr;
  return f != nullptr && closeWithBuffer(f) != 0 ? kEsfWriteFailed : kEsfOk;
}

void headerClock(EsfWriter* w) {
  char dt[kCmnDateTimeBytes];
  // Date and time come from one clock reading, so they agree even around midnight.
  CmnGetDateTime(dt);
  CmnCvtDate(w->headerDate, dt, 0, "/");
  CmnCvtTime(w->headerTime, dt, 3, ":");
}

// Gives a writer with its descriptor or nothing; a half-built one is released here.
EsfWriter* newWriter() {
  auto* w = static_cast<EsfWriter*>(CmnMalloc(sizeof(EsfWriter)));
  if (w == nullptr) return nullptr;
  w->descriptor = static_cast<MemberDescriptor*>(CmnMalloc(sizeof(MemberDescriptor)));
  if (w->descriptor == nullptr) {
    CmnFree(w);
    return nullptr;
  }
  return w;
}

// The tree goes first, because freeing it needs fields of the writer. The stream is left alone, as
// it belongs to the caller.
void freeWriter(EsfWriter* w) {
  if (w == nullptr) return;
  releaseExpanded(w);
  CmnFree(w->descriptor);
  CmnFree(w);
}

void header(EsfWriter& w) {
  char text[80];
  std::snprintf(text, sizeof text, ":QYWE %-3s              %-8s %-8s", "440", w.headerDate, w.headerTime);
  uint32_t r = UtlPrintEsfLine(w.stream, text, w.pending, &w.counter, (w.flags & kEsfWriterNumbered) != 0,
                               &w.failure);
  if (r == kEsfWriteFailed) throw Abort{kEsfWriteFailed};
}

// A result already stored in the writer takes precedence over a failed line end.
uint32_t finalResult(const EsfWriter* w) {
  if (w->result != kEsfOk) return w->result;
  return w->lineEndFailed != 0 ? kEsfLineEndFailed : kEsfOk;
}

}  // namespace

// Each exception stops here: Abort keeps its code, and the rest are reported as lack of memory.
// The code is also left in the writer's failure data.
uint32_t runWriter(EsfWriter* w, uint32_t type) {
  if (findKind(type) == nullptr) return kEsfOk;
  uint32_t r = expand(w, type);
  if (r != kEsfOk) return r;
  try {
    dispatch(*w, type);
    return finalResult(w);
  } catch (const Abort& a) {
    w->failure.code = a.code;
    return a.code;
  } catch (...) {
    w->failure.code = kEsfExportNoMemory;
    return kEsfExportNoMemory;
  }
}

}  // namespace esfx

extern "C" {

uint32_t UtlOpenExportFile(EsfExportRequest* request, EsfWriter* writer) {
  if (request == nullptr || writer == nullptr) return kEsfOpenFailed;
  FILE* f = request->fileName != nullptr ? std::fopen(request->fileName, (request->append & 1) ? "ab" : "wb")
                                         : nullptr;
  if (f == nullptr) {
    writer->flags |= kEsfWriterOpenFailed;
    return kEsfOpenFailed;
  }
  // Records are short: a larger buffer keeps the writes to the file few.
  esfx::attachBuffer(f);
  writer->stream = f;
  // Numbering restarts with each opened file, which replaces the counter CmnExportPart took from
  // the request.
  writer->counter = kEsfFirstSequence;
  return kEsfOk;
}

uint32_t UtlExportMbrByType(uint32_t type, EsfWriter* writer) {
  if (writer == nullptr) return kEsfOk;
  return esfx::runWriter(writer, type);
}

uint32_t UtlExportMembers(EsfExportRequest* request, EsfWriter* writer) {
  using namespace esfx;
  if (request == nullptr || writer == nullptr) return kEsfOk;
  MemberDescriptor* d = writer->descriptor;
  if (d != nullptr) {
    d->typeFlag = request->type;
    copyField(d->name, sizeof d->name, request->memberName, sizeof d->name - 1);
    if (partmem::contains(request->member)) d->data = static_cast<char*>(request->member);
  }
  copyField(writer->memberName, sizeof writer->memberName, request->memberName, sizeof writer->memberName - 1);
  copyField(writer->memberDate, sizeof writer->memberDate, request->memberDate, sizeof request->memberDate);
  copyField(writer->memberTime, sizeof writer->memberTime, request->memberTime, sizeof request->memberTime);
  // Must be set before the writer runs, since expand reads the member from here.
  writer->flat = request->member;
  uint32_t r = UtlExportMbrByType(request->type, writer);
  writer->result = static_cast<uint16_t>(r);
  return r;
}

// callMode 1 opens the file and writes the header; the call whose callMode equals closingMode
// closes it. With closingMode 3, call 1 opens, call 2 only adds its part, and call 3 adds and
// closes. With both at 1, a single call does everything.
uint32_t CmnExportPart(EsfExportRequest* request) {
  using namespace esfx;
  if (request == nullptr) return kEsfOpenFailed;
  EsfWriter* w = newWriter();
  if (w == nullptr) return kEsfExportNoMemory;
  request->itemPosition = 0;
  request->itemLength = 0;
  headerClock(w);
  if (request->numbering & 1) w->flags |= kEsfWriterNumbered;
  if (request->append & 1) w->flags |= kEsfWriterAppend;
  w->counter = request->counter;
  w->flat = request->member;
  // A damaged member is found before the file is touched.
  if (findKind(request->type) != nullptr) {
    uint32_t r = expand(w, request->type);
    if (r != kEsfOk) {
      // In mode 1 no file has been opened yet. In later modes the last call must still close the
      // stream, while an earlier one leaves it open for the parts to come.
      if (request->callMode != 1 && request->callMode == request->closingMode) closeStream(request);
      freeWriter(w);
      return r;
    }
  }
  uint32_t result = kEsfOk;
  if (request->callMode == 1) {
    if (UtlOpenExportFile(request, w) != kEsfOk) {
      freeWriter(w);
      return kEsfOpenFailed;
    }
    request->stream = w->stream;
    // The header is written outside runWriter, so its Abort has to be caught here.
    try {
      header(*w);
      result = UtlExportMembers(request, w);
    } catch (const Abort& a) {
      result = a.code;
    }
    // After a failed write the file is closed at once, whatever the closing mode, and the request
    // is left without a stream.
    if (result == kEsfWriteFailed) {
      closeStream(request);
    } else if (request->closingMode == 1) {
      if (closeStream(request) != kEsfOk) result = kEsfWriteFailed;
    }
  } else {
    w->stream = request->stream;
    result = UtlExportMembers(request, w);
    if (result == kEsfWriteFailed) {
      closeStream(request);
    } else if (request->callMode == request->closingMode) {
      if (closeStream(request) != kEsfOk) result = kEsfWriteFailed;
    }
  }
  // Only the data item writer marks a span; for any other kind both marks stay 0
  // and the length comes out as 1.
  if (result != kEsfWriteFailed) {
    request->itemPosition = w->itemStart;
    // Both ends count: a start of 120 and an end of 199 give 80.
    request->itemLength = w->itemEnd - w->itemStart + 1;
  }
  // Handed back so that the next call continues the numbering.
  request->counter = w->counter;
  freeWriter(w);
  return result;
}

uint32_t CmnExportPartString(const char* memberName, uint32_t type, const char* memberDate, const char* memberTime,
                             void* member, char** textOut, uint32_t* lengthOut) {
  using namespace esfx;
  EsfExportRequest request{};
  // Only fills the field; nothing on this path opens it.
  request.fileName = "tmpfile.esf";
  request.memberName = memberName;
  request.type = type;
  request.member = member;
  request.callMode = 1;
  request.closingMode = 1;
  copyField(request.memberDate, sizeof request.memberDate + 1, memberDate, sizeof request.memberDate);
  copyField(request.memberTime, sizeof request.memberTime + 1, memberTime, sizeof request.memberTime);
  EsfWriter* w = newWriter();
  if (w == nullptr) return kEsfExportNoMemory;
  // The text grows in memory; no file is created, so calls may run at once.
  char* area = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&area, &size);
  if (f == nullptr) {
    freeWriter(w);
    return kEsfOpenFailed;
  }
  w->stream = f;
  // UtlOpenExportFile and header are not called here, so stream and counter are set by hand and
  // the text begins with the part itself.
  w->counter = kEsfFirstSequence;
  uint32_t result = UtlExportMembers(&request, w);
  // open_memstream settles area and size at a flush or close, so the stream is closed before
  // either is used.
  bool closed = std::fclose(f) == 0;
  if (result != kEsfWriteFailed && !closed) result = kEsfWriteFailed;
  // Other results, such as a failed line end, still deliver the text along with their code.
  if (result == kEsfWriteFailed || result == kEsfExportDamaged || area == nullptr) {
    std::free(area);
    freeWriter(w);
    return result == kEsfOk ? kEsfExportNoMemory : result;
  }
  // The text moves to a CmnMalloc block because CmnExportPartStringFree releases it with CmnFree,
  // whereas area must go back through free.
  char* text = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(size)));
  if (text == nullptr || size > UINT32_MAX) {
    CmnFree(text);
    std::free(area);
    freeWriter(w);
    return kEsfExportNoMemory;
  }
  // Exactly size bytes are copied, with no terminator added, so the caller needs the length.
  std::memcpy(text, area, size);
  std::free(area);
  // From here the caller owns the text; without a place to return it, it is freed at once.
  if (textOut != nullptr) *textOut = text; else CmnFree(text);
  if (lengthOut != nullptr) *lengthOut = static_cast<uint32_t>(size);
  freeWriter(w);
  return result;
}

// Resets the caller's pointer, so a repeated call does nothing.
uint32_t CmnExportPartStringFree(char** text) {
  if (text != nullptr && *text != nullptr) {
    CmnFree(*text);
    *text = nullptr;
  }
  return 0;
}

}  // extern "C"

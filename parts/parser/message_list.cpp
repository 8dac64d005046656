// The message list of an operation: messages filed by part and input line into
// storage blocks of the operation's arena, and the finish call that chains them.
#include <cstring>

#include "statement_parser.h"
#include "zvqcmn40.h"

namespace {

// A part record takes 87 bytes of data room, and place() rounds that up to 88. The full name width
// is reserved even for a short name, so setPartName can write a longer name into the same record
// later.
constexpr uint32_t kPartRecordBytes = sizeof(MessageRecord) + kPartNameWidth;  // 87
// Longer inserts are cut to this length. The size calculation and the copy both apply it, so the
// two stay in step.
constexpr uint16_t kInsertLimit = 255;

struct ListWork {
  ProcedureContext* context;
  ImportState* state;
  // Moves forward whenever place() chains a new block, so a caller must not keep its own copy of
  // this pointer across a place() call.
  MessageStoreBlock* block;  // last block of the chain
};

// A storage block; a record larger than a standard block gets a block of its own size.
MessageStoreBlock* newStoreBlock(ProcedureContext* context, uint32_t room = 0) {
  void* out = nullptr;
  // The request covers the block header as well as the records. With room 0 the standard size is
  // taken, and a larger block is asked for only when header and record together exceed it.
  uint32_t want = room + sizeof(MessageStoreBlock) > kMessageStoreBlockBytes ? room + sizeof(MessageStoreBlock)
                                                                            : kMessageStoreBlockBytes;
  // Tested before the size is narrowed to 16 bits below. A message whose inserts add up to more
  // than one arena request can hold therefore fails here instead of being split.
  if (want > kArenaLargestRequest) return nullptr;
  uint16_t size = static_cast<uint16_t>(want);
  uint32_t code = 0;
  QYWPLMAL(&context->importArena, &size, &out, &code);
  // The arena's code is kept in the context on success too, so it tells the outcome of the latest
  // block request.
  context->importArenaCode = code;
  if (code != 0 || out == nullptr) return nullptr;
  auto* block = static_cast<MessageStoreBlock*>(out);
  // Both capacity and used count from the start of the block, header included. An empty block
  // therefore has used equal to the header size, and the block address plus used is the next free
  // byte.
  block->capacity = size;
  block->used = sizeof(MessageStoreBlock);
  return block;
}

// Place a record of `size` bytes (room asked: `room`), chaining a new block when
// the last one cannot hold it.
MessageRecord* place(ListWork& w, uint32_t size, uint32_t room) {
  // The sum is formed in 32 bits, since two 16-bit values added in 16 bits could wrap and make a
  // full block look roomy.
  if (uint32_t{w.block->capacity} < uint32_t{w.block->used} + room) {
    MessageStoreBlock* fresh = newStoreBlock(w.context, room);
    if (fresh == nullptr) return nullptr;
    // The new block is linked behind the old one before it becomes current. Whatever was free in
    // the old block stays unused, because only the last block is looked at from now on.
    w.block->next.set(fresh);
    w.block = fresh;
  }
  auto* record = reinterpret_cast<MessageRecord*>(reinterpret_cast<char*>(w.block) + w.block->used);
  // Rounding up to a multiple of four keeps the next record aligned: a record of 87 bytes advances
  // used by 88, one of 88 bytes also by 88.
  w.block->used = static_cast<uint16_t>(w.block->used + ((size + 3u) & ~3u));
  return record;
}

char* dataOf(MessageRecord* record) { return reinterpret_cast<char*>(record) + sizeof(MessageRecord); }

// Name of a part record: trailing blanks removed, ":PROCESS" and ":GROUP" listed as ":FUNC".
void setPartName(MessageRecord* record, const char* name) {
  char buffer[kPartNameWidth];
  // A missing name is listed as question marks over the full width, so the record still has a
  // visible name of full length.
  if (name == nullptr)
    std::memset(buffer, '?', sizeof buffer);
  else {
    // At most the field width is read, so a name that fills the field needs no terminating zero.
    // The buffer is padded with blanks and is not a C string.
    size_t n = strnlen(name, kPartNameWidth);
    std::memcpy(buffer, name, n);
    std::memset(buffer + n, ' ', kPartNameWidth - n);
  }
  // A name of blanks alone ends with length 0, and the comparisons below then do not apply.
  uint32_t length = kPartNameWidth;
  while (length > 0 && buffer[length - 1] == ' ') --length;
  // The replacement takes exactly as many bytes as the word it replaces, so what follows keeps its
  // position and length stays right. ":GROUP:X" becomes ":FUNC :X", still 8 bytes.
  if (length >= 8 && std::memcmp(buffer, ":PROCESS", 8) == 0)
    std::memcpy(buffer, ":FUNC   ", 8);
  else if (length >= 6 && std::memcmp(buffer, ":GROUP", 6) == 0)
    std::memcpy(buffer, ":FUNC  ", 6);
  // Only length bytes are written. After a rename to a shorter name the tail of the old one is
  // still in the record, so readers must go by length.
  std::memcpy(dataOf(record), buffer, length);
  record->length = static_cast<uint16_t>(length);
}

// Common exit for a failed filing. The status must exist, which QYWUTY4M checks first; the state
// may be null.
uint32_t fail(ProcedureContext* context) {
  // A record may be half filed: the ends are found again from the list.
  if (ImportState* state = contextState(context)) state->tailPart = nullptr;
  context->status->returnCode = 20;
  // Replaces the number that fileMessage noted just before storing, so the last message tells of
  // the failure and not of a message that was never filed.
  if (context->status->lastMessage != nullptr) {
    context->status->lastMessage->number = 102;
    std::memcpy(context->status->lastMessage->tag, "CM", 2);
  }
  return 20;
}

// Space an insert's bytes take in a record: length 5 gives 8, length 300 is cut to 255 and gives
// 256, and length 0 gives 0. It caps the length itself, so callers pass the uncut one.
uint32_t paddedInsert(uint16_t length) {
  uint32_t n = length > kInsertLimit ? kInsertLimit : length;
  return (n + 3u) & ~3u;
}

// Walks to the end of a sibling chain. Null in gives null out, which callers read as "chain still
// empty".
MessageRecord* lastSibling(MessageRecord* r) {
  if (r != nullptr)
    while (r->sibling) r = r->sibling.get();
  return r;
}

// In a part record word4 is the link to its first line record; in a line record the same field
// holds the line number. Check the record type before reading it.
MessageRecord* firstLine(MessageRecord* part) { return reinterpret_cast<MessageRecord*>(partmem::fromLink(part->word4)); }

// Makes the ends kept in the state those of `part`: kept as they are when they
// were recorded for it in this list, otherwise found by one walk.
void takeTails(ImportState* state, MessageRecord* part) {
  // Both tests must hold: the part the ends were taken for and the list they were taken in.
  // Starting a part or failing clears tailPart, which sends the next call into the walk below.
  if (state->tailPart == part && state->listEndsHead == state->messageListHead) return;
  state->tailPart = part;
  state->lastLine = lastSibling(firstLine(part));
  // Only the last line's messages are followed. The messages without a line hang directly on the
  // part and have their own end, found in the next step.
  state->lastLineMessage = state->lastLine != nullptr ? lastSibling(state->lastLine->first.get()) : nullptr;
  state->lastPlainMessage = lastSibling(part->first.get());
}

// Files one message in four steps: find the last block, find or start the part, link a record into
// the part, then fill in the record's data. It returns 0, or 20 through fail() when storage runs
// out.
uint32_t fileMessage(ProcedureContext* context, ImportState* state, const char* source, const char* partName,
                     const MessageBlock* block) {
  ListWork w{context, state, nullptr};
  // Whatever path this takes, the block it ended on is the list's last.
  struct KeepLastBlock {
    ListWork& w;
    // Runs on the early failure returns as well, so a block chained just before a failure is still
    // remembered. If not even the first block was obtained, there is nothing to keep.
    ~KeepLastBlock() {
      if (w.block != nullptr) w.state->lastStoreBlock = w.block;
    }
  } keepLastBlock{w};
  bool isNew = false;
  if (state->messageListHead == nullptr) {
    w.block = newStoreBlock(context);
    if (w.block == nullptr) return fail(context);
    // The head can be set before any record exists, because the first place() in a fresh block
    // starts right after the header, at this same address.
    state->messageListHead =
        reinterpret_cast<MessageRecord*>(reinterpret_cast<char*>(w.block) + sizeof(MessageStoreBlock));
    // Ties the remembered last part and last block to this list. They are used only while
    // listEndsHead equals the list head, so leftovers from another list are ignored.
    state->listEndsHead = state->messageListHead;
    state->lastPart = nullptr;
    state->tailPart = nullptr;
    isNew = true;
  } else {
    // The list head sits at the start of the first block's records.
    if (state->listEndsHead == state->messageListHead && state->lastStoreBlock != nullptr)
      w.block = static_cast<MessageStoreBlock*>(state->lastStoreBlock);
    else
      w.block = reinterpret_cast<MessageStoreBlock*>(reinterpret_cast<char*>(state->messageListHead) -
                                                     sizeof(MessageStoreBlock));
    while (w.block->next) w.block = w.block->next.get();
  }

  MessageRecord* part = state->currentPart;
  if (part == nullptr) {
    MessageRecord* lastPart = nullptr;
    if (!isNew) {
      // The remembered part is just a starting point for the walk that follows; starting from the
      // head reaches the same end, only more slowly.
      lastPart = state->listEndsHead == state->messageListHead && state->lastPart != nullptr
                     ? state->lastPart
                     : state->messageListHead;
      while (lastPart->sibling) lastPart = lastPart->sibling.get();
    }
    part = place(w, kPartRecordBytes, kPartRecordBytes);
    if (part == nullptr) return fail(context);
    part->type = '1';
    setPartName(part, partName);
    // Linked only after the record has its type and name, so the list never shows a part that is
    // not filled in.
    if (lastPart != nullptr) lastPart->sibling.set(part);
    state->currentPart = part;
    state->lastPart = part;
    state->listEndsHead = state->messageListHead;
    // The kept ends belong to the previous part. Clearing the owner makes takeTails look at the
    // new one.
    state->tailPart = nullptr;
  } else if (partName != nullptr) {
    // A name given for a part that already exists renames it in place, without a new record.
    setPartName(part, partName);
  }

  // A call without a block, or with number 0, only starts or renames a part and still succeeds.
  if (block == nullptr || block->number == 0) return 0;
  if (context->status->lastMessage != nullptr) {
    context->status->lastMessage->number = block->number;
    std::memcpy(context->status->lastMessage->tag, block->tag, 2);
  }

  // The whole message goes into one record, so its size must be known before it is placed. The
  // loop stops at the end of the chain or at insertCount, whichever comes first, and the copy loop
  // below must stop at the same insert.
  uint32_t size = sizeof(MessageRecord) + sizeof(StoredMessageBlock);
  uint32_t inserts = 0;
  for (const MessageInsert* in = block->firstInsert; in != nullptr && inserts < block->insertCount;
       in = in->next, ++inserts)
    size += sizeof(StoredInsert) + paddedInsert(in->length);

  takeTails(state, part);
  MessageRecord* message = nullptr;
  if (block->line != 0) {
    // Line records of the part in ascending order, each with its messages in
    // the order filed. A line at or beyond the last one is filed at the end.
    MessageRecord* before = nullptr;
    MessageRecord* line = nullptr;
    MessageRecord* lastOfLine = nullptr;
    if (state->lastLine == nullptr || state->lastLine->word4 < block->line) {
      before = state->lastLine;
    } else if (state->lastLine->word4 == block->line) {
      line = state->lastLine;
      lastOfLine = state->lastLineMessage;
    } else {
      // An earlier line: found from the first.
      line = firstLine(part);
      while (line != nullptr && line->word4 < block->line) {
        before = line;
        line = line->sibling.get();
      }
      if (line != nullptr && line->word4 == block->line) lastOfLine = lastSibling(line->first.get());
    }
    if (line != nullptr && line->word4 == block->line) {
      message = place(w, size, size);
      if (message == nullptr) return fail(context);
      if (lastOfLine == nullptr)
        line->first.set(message);  // a line left without one when memory ran out
      else
        lastOfLine->sibling.set(message);
    } else {
      // A line record carries ten digits and a blank, 11 bytes, and with source text 80 bytes
      // more, 91 in all. The source must therefore supply 80 bytes.
      uint32_t lineSize = sizeof(MessageRecord) + (source != nullptr ? 91 : 11);
      MessageRecord* fresh = place(w, lineSize, lineSize);
      if (fresh == nullptr) return fail(context);
      fresh->type = source != nullptr ? '2' : '3';
      fresh->word4 = block->line;
      fresh->length = static_cast<uint16_t>(lineSize - sizeof(MessageRecord));
      char digits[11];
      QYWPLD2C(block->line, 0, 0x80, 0, digits);  // zero-filled: position 1 is "0"
      std::memcpy(dataOf(fresh), digits + 1, 10);
      dataOf(fresh)[10] = ' ';
      if (source != nullptr) std::memcpy(dataOf(fresh) + 11, source, 80);
      // The new record gets its successor before anything points to it; line is null when it
      // becomes the last one. It joins the part before its message is placed, so a failure below
      // can leave a line without messages, a case handled above.
      fresh->sibling.set(line);
      if (before == nullptr)
        part->word4 = partmem::toLink(fresh);
      else
        before->sibling.set(fresh);
      message = place(w, size, size);
      if (message == nullptr) return fail(context);
      fresh->first.set(message);
      line = fresh;
    }
    // Only a line at the end moves the kept ends. Filing under an earlier line leaves them valid
    // as they are.
    if (line->sibling.get() == nullptr) {
      state->lastLine = line;
      state->lastLineMessage = message;
    }
    message->type = '4';
  } else {
    message = place(w, size, size);
    if (message == nullptr) return fail(context);
    message->type = '5';
    if (state->lastPlainMessage == nullptr)
      part->first.set(message);
    else
      state->lastPlainMessage->sibling.set(message);
    state->lastPlainMessage = message;
  }

  // The record's data: the block, then each insert with its bytes.
  message->length = static_cast<uint16_t>(size);
  auto* stored = reinterpret_cast<StoredMessageBlock*>(dataOf(message));
  std::memcpy(stored->tag, block->tag, 2);
  stored->number = block->number;
  stored->line = block->line;
  stored->column = block->column;
  stored->insertCount = block->insertCount;
  // From here the layout must follow the size loop above step by step, or the copies would run
  // past the space placed for them.
  char* at = reinterpret_cast<char*>(stored + 1);
  StoredInsert* previous = nullptr;
  inserts = 0;
  for (const MessageInsert* in = block->firstInsert; in != nullptr && inserts < block->insertCount;
       in = in->next, ++inserts) {
    auto* copy = reinterpret_cast<StoredInsert*>(at);
    uint16_t length = in->length > kInsertLimit ? kInsertLimit : in->length;
    copy->length = length;
    copy->type = in->type;
    auto* bytes = reinterpret_cast<unsigned char*>(copy + 1);
    if (length > 0 && in->data != nullptr) std::memcpy(bytes, in->data, length);
    // The stored insert refers to the copy inside the record, so the caller's inserts may go out
    // of scope after the call.
    copy->data.set(bytes);
    if (previous == nullptr)
      stored->firstInsert.set(copy);
    else
      previous->next.set(copy);
    previous = copy;
    at += sizeof(StoredInsert) + paddedInsert(in->length);
  }
  return 0;
}

// Sets the next links in reading order: a part, its messages without a line, then each line
// followed by its messages, then the next part. One part with one plain message and one line with
// two messages gives a count of 5. The sibling links stay as they were.
void finishList(ImportState* state) {
  MessageRecord* head = state->messageListHead;
  if (head == nullptr) return;
  MessageRecord* tail = nullptr;
  uint32_t count = 0;
  auto append = [&](MessageRecord* r) {
    if (tail != nullptr) tail->next.set(r);
    tail = r;
    ++count;
  };
  for (MessageRecord* part = head; part != nullptr; part = part->sibling.get()) {
    append(part);
    for (MessageRecord* m = part->first.get(); m != nullptr; m = m->sibling.get()) append(m);
    for (auto* line = reinterpret_cast<MessageRecord*>(partmem::fromLink(part->word4)); line != nullptr;
         line = line->sibling.get()) {
      append(line);
      for (MessageRecord* m = line->first.get(); m != nullptr; m = m->sibling.get()) append(m);
    }
  }
  // The head is not null here, so the loop appended at least one record and tail is set.
  tail->next.set(nullptr);
  state->recordCount = count;
}

}  // namespace

extern "C" {

// Mode '1' files, mode '3' chains the list; any other mode, or none, only resets the count and the
// return code.
uint32_t QYWUTY4M(ProcedureContext* context, const char* sourceRecord, const char* partName,
                  const MessageBlock* block, const char* mode) {
  if (context == nullptr || context->status == nullptr) return 20;
  ImportState* state = contextState(context);
  if (state == nullptr) return fail(context);
  // Cleared on every call, so the count is valid only until the next call after a mode '3' one.
  state->recordCount = 0;
  uint32_t result = 0;
  char m = mode != nullptr ? *mode : 0;
  if (m == '1')
    result = fileMessage(context, state, sourceRecord, partName, block);
  else if (m == '3')
    finishList(state);
  context->status->returnCode = static_cast<uint16_t>(result);
  return result;
}

// Action 1 builds a message context, action 2 finishes the list and takes the context apart; other
// actions do nothing and return 0.
uint32_t QYWPLBES(uint8_t action, ProcedureContext** context, uint32_t word, MessageRecord** listOut,
                  ArenaBlock** arenaOut) {
  if (action == 1) {
    *context = nullptr;
    auto* ctx = static_cast<ProcedureContext*>(CmnMalloc(sizeof(ProcedureContext)));
    auto* link = static_cast<ContextLink*>(CmnMalloc(sizeof(ContextLink)));
    auto* state = static_cast<ImportState*>(CmnMalloc(sizeof(ImportState)));
    auto* status = static_cast<ContextStatus*>(CmnMalloc(sizeof(ContextStatus)));
    auto* last = static_cast<LastMessageRecord*>(CmnMalloc(sizeof(LastMessageRecord)));
    // All five pieces are requested first and checked together, so a failure has a single way out
    // and the caller is left with a null context.
    if (!ctx || !link || !state || !status || !last) {
      CmnFree(ctx);
      CmnFree(link);
      CmnFree(state);
      CmnFree(status);
      CmnFree(last);
      return kParseNoMemory;
    }
    ctx->actionWords[0] = word;
    ctx->link = link;
    link->state = state;
    ctx->status = status;
    status->lastMessage = last;
    *context = ctx;
    return 0;
  }
  if (action == 2) {
    ProcedureContext* ctx = *context;
    // Ending a context that is already gone is no error; the pointer is cleared at the end, so a
    // second call comes out here.
    if (ctx == nullptr) return 0;
    ImportState* state = contextState(ctx);
    uint32_t code = 0;
    if (state != nullptr && state->messageListHead != nullptr) {
      // The records lie in the arena, which is therefore not released on this path. The caller
      // receives its first block together with the list head.
      code = QYWUTY4M(ctx, nullptr, nullptr, nullptr, "3");
      if (listOut != nullptr) *listOut = state->messageListHead;
      if (arenaOut != nullptr) *arenaOut = ctx->importArena.first;
    } else {
      // Nothing was filed; an arena the context may still hold is released.
      uint32_t ignored = 0;
      QYWPLFRM(&ctx->importArena, &ignored);
      if (listOut != nullptr) *listOut = nullptr;
      if (arenaOut != nullptr) *arenaOut = nullptr;
    }
    // Inner pieces go before the ones that point to them, as the last message is reached through
    // the status and the state through the link.
    if (ctx->status != nullptr) CmnFree(ctx->status->lastMessage);
    CmnFree(ctx->status);
    if (ctx->link != nullptr) CmnFree(ctx->link->state);
    CmnFree(ctx->link);
    CmnFree(ctx);
    *context = nullptr;
    return code;
  }
  return 0;
}

}  // extern "C"

// Runs the lexer and the driver over a text and collects tokens, reductions and
// the filed messages in plain form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statement_parser.h"

namespace parser_test {

struct Message {
  uint16_t number = 0;
  uint32_t line = 0;
  uint16_t column = 0;
  std::vector<std::string> texts;    // "C" inserts
  std::vector<uint32_t> numbers;     // "X" inserts
  std::vector<uint16_t> widths;      // byte width of each "X" insert
};

struct Token {
  uint16_t number;
  std::string text;
  uint32_t line;
  uint16_t column;
  uint8_t flags;
  uint16_t specialIndex;
};

struct Options {
  uint8_t parseKind = 0;
  uint32_t firstLine = 1;
  uint16_t longestLine = 2000;
  uint8_t callerKind = 0;
  bool keepComments = false;
  const char* nationalChars = "#@$^~.";
  ParserTexts texts;                 // text filled in by the helpers when empty
};

struct Outcome {
  uint32_t code = 0;
  void* statements = nullptr;
  CommentCell* comments = nullptr;
  uint16_t severity = 0;
  std::vector<uint16_t> reductions;
  std::vector<Message> messages;
  std::vector<std::string> comments_text;
  uint32_t listCells = 0;            // cells of the statement list
  ParseResult result{};
  uint16_t parseCapacity = 0;        // of the stacks when the parse ended
  uint16_t stateCapacity = 0;
};

// Messages of a finished message list, in list order.
std::vector<Message> collectMessages(const MessageRecord* head);

std::vector<Token> tokenize(const char* text, Options options = {}, std::vector<Message>* messages = nullptr,
                            ParseResult* result = nullptr, uint32_t* code = nullptr);

Outcome parse(const char* text, Options options = {});

// The recording reduction procedure: builds the statement list, records every
// production with an action.
uint32_t recordingReduce(ParserControl* control, uint32_t production, uint32_t lhs);

}  // namespace parser_test

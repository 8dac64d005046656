// The semantic checks of the current statement language: operand positions, blank
// and adjacency rules, special-word usage, name references, CALL and special-function
// arguments, SET attribute words and integer ranges. Each returns 0 or the code that
// ends the parse (37 a tree shape the check does not know, 41 the name check's
// internal error, or the message procedure's result).
#pragma once

#include "parser_internal.h"

struct SourcePosition {
  uint32_t line = 0;
  uint16_t column = 0;
  bool found = false;
  bool paren = false;  // the expression begins or ends with a parenthesis
};

inline NodeHead* nodeOf(const NodeLink& link) { return static_cast<NodeHead*>(link.get()); }
inline uint32_t kindOf(const void* node) { return node != nullptr ? static_cast<const NodeHead*>(node)->kind : 0; }
inline const TokenRecord* tokenOf(const void* node) {
  return kindOf(node) == kNodeToken ? &static_cast<const TokenNode*>(node)->token : nullptr;
}
// The token's text is exactly `word`.
bool tokenTextIs(const TokenRecord& token, const char* word);
// A TOKEN node marked as a special word whose text is exactly `word`.
bool isSpecialWord(const void* node, const char* word);

SourcePosition QYWPLDIF(ParserControl* control, const void* node);
SourcePosition QYWPLDIL(ParserControl* control, const void* node);
SourcePosition QYWPLEXF(ParserControl* control, const void* node);
SourcePosition QYWPLEXL(ParserControl* control, const void* node);

// A message with a column insert (or none when `withColumn` is false).
uint32_t checkMessage(ParserControl* control, uint16_t number, uint32_t line, uint16_t column, bool withColumn);

uint32_t QYWPLS01(ParserControl* control, const AssignNode* node);
uint32_t QYWPLS02(ParserControl* control, const SubscriptNode* node);
uint32_t QYWPLS03(ParserControl* control, const void* first, uint32_t line, uint16_t column, const void* second);
uint32_t QYWPLS04(ParserControl* control, const ConditionNode* node);
uint32_t QYWPLS05(ParserControl* control, const TwoOperandNode* node);
uint32_t QYWPLS07(ParserControl* control, const void* name, const void* operand, uint32_t line, uint16_t column);
uint32_t QYWPLS08(ParserControl* control, const void* expression, uint32_t line, uint16_t column);
uint32_t QYWPLS09(ParserControl* control, const void* first, const void* second);
uint32_t QYWPLS10(ParserControl* control, const TestNode* node);
uint32_t QYWPLS11(ParserControl* control, const TokenRecord& keyword, const void* condition);
uint32_t QYWPLS17(ParserControl* control, const TokenRecord& sign, const void* operand);
uint32_t QYWPLS19(ParserControl* control, const TokenRecord& keyword, const void* expression);
struct ExpressionCounts {
  uint16_t operands = 0;
  uint16_t remainders = 0;
  uint32_t line = 0;
  uint16_t column = 0;
};
uint32_t QYWPLS1A(ParserControl* control, const void* expression, uint32_t line, uint16_t column,
                  ExpressionCounts* counts);

uint32_t QYWPLVEZ(ParserControl* control, const void* node, uint8_t context);
uint32_t QYWPLS14(ParserControl* control, const SubscriptNode* node);
uint32_t QYWPLS20(ParserControl* control, const void* target, const void* source);

uint32_t QYWPLTCK(ParserControl* control, const void* node, uint8_t context);

uint32_t QYWPLS15(ParserControl* control, const void* name, const void* arguments);
uint32_t QYWPLS22(ParserControl* control, const void* name, const void* arguments, char* serviceByte);
// Sets the service byte of an invocation of a string or arithmetic function
// to '1' (the call form). The generator reads the byte whether or not the
// checks ran, so the reduction sets it with the checks off too.
void markCallForm(const void* name, char* serviceByte);

uint32_t QYWPLS12(ParserControl* control, const void* value);
uint32_t QYWPLS21(ParserControl* control, const void* operand, int32_t low, int32_t high);


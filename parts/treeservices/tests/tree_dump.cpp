/*
 * Turns parsed statement trees into indented text, so that two parses can be compared as strings.
 * dumpTrees starts at depth 0, dumpList walks the statement cells, and dumpNode picks a layout
 * from the kind number in the node head, coming back to itself through child for links one level
 * deeper. The functions append to one string passed by reference, so the order of calls is the
 * order of the lines. Without positions the coordinates go, but markers such as "else" or "TO"
 * stay, because they tell what was written and not where.
 */
#include "tree_dump.h"

#include <cstdio>

#include "zvqcmn40.h"

namespace tree_test {
namespace {

void dumpNode(const void* node, int depth, bool positions, std::string& out);

void line(std::string& out, int depth, const std::string& text) {
  // Two blanks per level, so a node at depth 3 starts after six blanks.
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += text;
  out += '\n';
}

std::string pos(bool positions, uint32_t l, uint32_t c) {
  return positions ? " @" + std::to_string(l) + ":" + std::to_string(c) : std::string();
}

// A null list adds no line at all. The tree of a cell goes to dumpNode untested, so each cell must
// hold a node.
void dumpList(const void* list, int depth, bool positions, std::string& out) {
  for (auto* c = static_cast<const TreeListCell*>(list); c != nullptr; c = c->next.get())
    dumpNode(c->tree.get(), depth, positions, out);
}

// A missing link still takes a line, so the children keep their places: a call without arguments
// reads differently from one without options.
void child(const NodeLink& link, int depth, bool positions, std::string& out) {
  if (!link) {
    line(out, depth, "-");
    return;
  }
  dumpNode(link.get(), depth, positions, out);
}

void dumpNode(const void* node, int depth, bool positions, std::string& out) {
  // The kind is read before the real type is known, which works only while each node layout begins
  // with NodeHead.
  uint32_t kind = static_cast<const NodeHead*>(node)->kind;
  std::string head = "kind " + std::to_string(kind);
  switch (kind) {
    case kNodeToken: {
      const auto* t = static_cast<const TokenNode*>(node);
      line(out, depth,
           head + " code " + std::to_string(t->token.number) + " '" +
               std::string(t->token.text.get(), t->token.length) + "'" +
               pos(positions, t->token.line, t->token.column));
      return;
    }
    case kNodeLinkedList: {
      line(out, depth, head);
      // The position in a cell belongs to the separator, not to the item, so it gets its own ","
      // line after the item. The line is written for every cell, the last one too, and only when
      // positions are wanted.
      for (auto* c = static_cast<const LinkedListHeader*>(node)->first.get(); c != nullptr; c = c->next.get()) {
        child(c->item, depth + 1, positions, out);
        if (positions) line(out, depth + 1, "," + pos(true, c->line, c->column));
      }
      return;
    }
    case kNodeIf: {
      const auto* n = static_cast<const IfNode*>(node);
      // A nonzero line number stands for a word that was present. " else" and " end" therefore
      // show even with positions off, and an ELSE with an empty list differs from no ELSE.
      line(out, depth, head + pos(positions, n->lineIf, n->columnIf) + (n->lineElse ? " else" : "") +
                           (n->lineEnd ? " end" : "") + pos(positions, n->lineEnd, n->columnEnd));
      child(n->condition, depth + 1, positions, out);
      // Both labels are written even when a list is empty. A statement that moves from one branch
      // to the other thus changes the text.
      line(out, depth, "then");
      dumpList(n->thenList.get(), depth + 1, positions, out);
      line(out, depth, "else");
      dumpList(n->elseList.get(), depth + 1, positions, out);
      return;
    }
    case kNodeWhile: {
      const auto* n = static_cast<const WhileNode*>(node);
      line(out, depth, head + pos(positions, n->lineWhile, n->columnWhile) + (n->lineEnd ? " end" : ""));
      child(n->condition, depth + 1, positions, out);
      dumpList(n->body.get(), depth + 1, positions, out);
      return;
    }
    case kNodeProcessOption:
      line(out, depth, head + pos(positions, static_cast<const ProcessOptionNode*>(node)->line, 0));
      return;
    case kNodeSemicolon: {
      const auto* n = static_cast<const SemicolonNode*>(node);
      line(out, depth, head + pos(positions, n->line, n->column));
      return;
    }
    // Kinds not handled above go on to the second switch, which needs the links helper defined
    // between the two.
    default:
      break;
  }
  // Other nodes: the links they hold, found by layout.
  auto links = [&](std::initializer_list<const NodeLink*> ls, uint32_t l, uint32_t c) {
    line(out, depth, head + pos(positions, l, c));
    for (const NodeLink* k : ls) child(*k, depth + 1, positions, out);
  };
  switch (kind) {
    case kNodeAssign: {
      const auto* n = static_cast<const AssignNode*>(node);
      links({&n->target, &n->source}, n->lineEquals, n->columnEquals);
      // The option is recorded only as a position, so a nonzero line is the sign that it was
      // given. The marker comes after the children, at their depth.
      if (n->lineParen) line(out, depth + 1, "(R)");
      return;
    }
    case kNodeCall: {
      const auto* n = static_cast<const CallNode*>(node);
      return links({&n->program, &n->arguments, &n->options}, n->lineCall, n->columnCall);
    }
    case kNodeCondition: {
      // No position is taken from this node. With positions on, its line ends in " @0:0".
      const auto* n = static_cast<const ConditionNode*>(node);
      return links({&n->op, &n->left, &n->right}, 0, 0);
    }
    case kNodeDxfr: {
      const auto* n = static_cast<const DxfrNode*>(node);
      links({&n->target, &n->record}, n->lineDxfr, n->columnDxfr);
      if (n->lineParen) line(out, depth + 1, "(NONTVL)");
      return;
    }
    case kNodeFind: {
      const auto* n = static_cast<const FindNode*>(node);
      return links({&n->value, &n->name, &n->qualified, &n->processes}, n->lineFind, n->columnFind);
    }
    case kNodeMove: {
      const auto* n = static_cast<const MoveNode*>(node);
      links({&n->source, &n->target}, n->lineMove, n->columnMove);
      if (n->columnTo) line(out, depth + 1, "TO");
      return;
    }
    case kNodeMovea: {
      const auto* n = static_cast<const MoveaNode*>(node);
      links({&n->source, &n->target, &n->count}, n->lineMovea, n->columnMovea);
      if (n->columnTo) line(out, depth + 1, "TO");
      return;
    }
    case kNodeParen: {
      const auto* n = static_cast<const ParenNode*>(node);
      return links({&n->inner}, n->lineOpen, n->columnOpen);
    }
    case kNodeRetr: {
      const auto* n = static_cast<const RetrNode*>(node);
      // All five slots are printed in order, empty ones as "-", so an operand in the wrong slot
      // shows up.
      return links({&n->trees[0], &n->trees[1], &n->trees[2], &n->trees[3], &n->trees[4]}, n->lineRetr,
                   n->columnRetr);
    }
    case kNodeSet: {
      const auto* n = static_cast<const SetNode*>(node);
      return links({&n->target, &n->value}, n->lineSet, n->columnSet);
    }
    case kNodeSubscript: {
      const auto* n = static_cast<const SubscriptNode*>(node);
      return links({&n->array, &n->subscript}, 0, 0);
    }
    case kNodeTest: {
      const auto* n = static_cast<const TestNode*>(node);
      return links({&n->item, &n->word, &n->processes}, n->lineTest, n->columnTest);
    }
    case kNodeXfer: {
      const auto* n = static_cast<const XferNode*>(node);
      links({&n->first, &n->second, &n->third}, n->lineXfer, n->columnXfer);
      if (n->lineParen) line(out, depth + 1, "(NONTVL)");
      return;
    }
    case kNodeInvocation: {
      const auto* n = static_cast<const InvocationNode*>(node);
      return links({&n->name, &n->arguments}, 0, 0);
    }
    case kNodeUnaryMinus:
    case kNodeUnaryPlus: {
      const auto* n = static_cast<const OneOperandNode*>(node);
      return links({&n->operand}, 0, 0);
    }
    case kNodeBinaryAdd: case kNodeBinaryAnd: case kNodeBinaryDiv: case kNodeBinaryMinus:
    case kNodeBinaryMul: case kNodeBinaryOr: case kNodeBinaryRem: case kNodeDot: case kNodeTrueFalse: {
      const auto* n = static_cast<const TwoOperandNode*>(node);
      return links({&n->left, &n->right}, 0, 0);
    }
    default:
      // An unknown kind is marked and its links are not followed, so differences below such a node
      // do not appear in the text.
      line(out, depth, head + " ?");
  }
}

}  // namespace

std::string dumpTrees(const void* list, bool positions) {
  std::string out;
  dumpList(list, 0, positions, out);
  return out;
}

}  // namespace tree_test

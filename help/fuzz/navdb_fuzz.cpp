/*
 * Treats the input as a database file and puts it through four stages: look-ups, an update in
 * place, a merge into a new database and the buffered variant. The stages share one path and run
 * in order, so a later one reads whatever the update left there. Each stage has its own scope, so
 * its database object is gone before the next opens the file.
 */
#include <unistd.h>

#include "fuzz_file.h"
#include "nav_db.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const RecordLayout nav = RecordLayout::navigationFile();
  static const RecordLayout help = RecordLayout::helpDatabase();
  // The lowest bit of the first byte picks the record layout and the remaining bytes are the file:
  // 3 selects the help database, 2 the navigation file.
  const RecordLayout* layout = (data[0] & 1) ? &help : &nav;
  std::string path = writeFuzzFile(data + 1, size - 1, ".db");
  {
    RootNode db(path.c_str(), layout, RootNode::Read);
    for (const char* key : {"a", "dir/page.htm", "x#y", "Root"}) db.findByName(key, -1);
    db.findChildByTitle("x");
    // Tries records 1 to 63 whether or not the file has them; a null node is skipped.
    for (uint32_t n = 1; n < 64; ++n)
      if (auto node = Node::create(n, &db)) node->extraString(0);
    db.close();
  }
  {
    RootNode db(path.c_str(), layout, RootNode::UpdateOnly);
    db.rebuildHashTable();
    if (auto first = Node::create(db.firstChild, &db)) {
      first->setTitle("a longer title than before, so that the record moves");
      first->stringsChangedFlag = 1;
      db.saveNode(*first);
    }
    db.close();
  }
  {
    // Merge the (possibly damaged) tree into a fresh database.
    RootNode source(path.c_str(), layout, RootNode::Read);
    std::string targetPath = path + ".target";
    RootNode target(targetPath.c_str(), layout, RootNode::Create);
    Node top(&target, 0);
    top.setFile("top.htm");
    top.setTitle("Top");
    Node::addChild(target, top);
    // A damaged source may yield no first child or no placement, so both are checked before
    // merging.
    if (auto first = Node::create(source.firstChild, &source)) {
      Node::attachUnder(top, *first, true);
      Node::attachUnder(target, *first, true);
      if (auto placement = Node::findPlacement(*first, nullptr)) Node::mergePlacement(top, *placement);
    }
    target.close();
    unlink(targetPath.c_str());
  }
  {
    BufferedRootNode db(path.c_str(), layout, RootNode::UpdateOnly);
    db.findByName("a", 1);
    db.rebuildHashTable();
    db.close();
  }
  unlink(path.c_str());
  return 0;
}

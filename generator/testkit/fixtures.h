// The generator's fixtures: one folder per fixture under fixtures/, holding
// the exchange text of its parts (parts.esf), its control data (control.txt)
// and, when it has one, its applications' structure lists (structure.txt).
// Loading goes through the host library's import bridge, as the development
// environment hands the parts to the generator.
#pragma once

#include <string>
#include <vector>

#include "controldata.h"
#include "members.h"

namespace testkit {

// The folder that holds the fixture folders.
std::string fixtureRoot();
// The names of the fixtures there (F1, F2, ...), sorted.
std::vector<std::string> fixtureNames();

// Imports an exchange text into `members` through the host library's bridge
// (esfhost::importExchange, reached here under the same name): the one way
// the kit's members come in, copies of a scaled run included.
using esfhost::importExchange;

// Gives the applications of `members` the structure lists that `text` holds:
// one function entry a line, "application level type name" (level 1 the top;
// "#" starts a comment line). With `copies` above 1 each list goes on with the
// entries of every copy, named with the copies' suffix. Answers an error text,
// empty when every line was read and every application found.
std::string loadStructure(const std::string& text, MemberSet& members, int copies = 1);

// Reads a fixture folder: its parts into `members`, its structure lists
// (structure.txt, when there is one) into their applications, its control
// data into `control`. A fixture whose control data cannot be read, or whose QYWENV is
// not its target's, reports that as a message. With `copies` above 1 the
// records, processes, statement groups and files are there that many times,
// each copy of a record in its own copy of its file.
ImportReport loadFixture(const std::string& name, MemberSet& members, ControlData& control, int copies = 1);

// Reads a folder laid out as a fixture (parts.esf, control.txt and, when
// there is one, structure.txt) from its path, as loadFixture does. A folder
// without parts.esf is reported as a message.
ImportReport loadFolder(const std::string& dir, MemberSet& members, ControlData& control);

// The whole text of a file ("" when unreadable).
std::string readText(const std::string& path);

}  // namespace testkit

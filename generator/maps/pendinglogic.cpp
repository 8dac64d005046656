// The map logic, output formatting and field edits are written by
// msplogic.cpp and mspedits.cpp; nothing waits here any more.

// The second generation library: data division, file I/O, map and map group
// programs, format modules.
#pragma once

// Start and end of a run: build and destroy the statics of the library's units.
void GN2initDLL();
void GN2termDLL();

#include "filedesc.h"

// The file node's layout belongs to the file model; until it reads the nodes,
// the run has no files from the control data.
void buildFileDescriptions(const void* first) { (void)first; }

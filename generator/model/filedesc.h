// The file descriptions of the control data become the run's files.
#pragma once

// Builds one file per node of the chain that starts at `first` (null: none).
void buildFileDescriptions(const void* first);

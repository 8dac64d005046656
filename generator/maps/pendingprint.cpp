// Print logic and row positioning are written by mspprint.cpp and msprows.cpp.

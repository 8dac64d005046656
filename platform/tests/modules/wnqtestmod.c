/* A module for the loader tests: one entry point that answers a known value. */
int WnqTestAnswer(int x) { return x * 2 + 1; }

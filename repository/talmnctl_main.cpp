#include "talmnctl.h"

int main(int argc, char** argv) { return talmn::talmnctlMain(argc, argv); }

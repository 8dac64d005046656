#include "server.h"

int main(int argc, char** argv) { return talmn::server::talmnMain(argc, argv); }

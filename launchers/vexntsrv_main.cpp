/*
 * Hands the process arguments to serviceLauncherMain and returns its exit code.
 */
#include "launchers.h"

int main(int argc, char** argv, char** envp) { return launchers::serviceLauncherMain(argc, argv, envp); }

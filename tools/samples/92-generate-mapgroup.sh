#!/usr/bin/env bash
# The print map group of fixture F6 generated on target 4 with the sequential
# print file: the mapping services program the runtime calls to print its
# maps, with its print-line layouts, map logic and print sections. Prints the
# import and generation results, the program's first lines and cobc's verdict.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "The print map group GRP of fixture F6 generated for target 4 with the sequential print file: the mapping services program GRPP1; good: run code 0, return code 0, message 007 for GRPP1 and 'cobc accepts the program'."
# generate_fixture ends with 1 when the import, the generation or cobc fails.
"$1/generate_fixture" F6 4 GRP 3 group

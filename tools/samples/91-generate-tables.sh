#!/usr/bin/env bash
# The table application of fixture F7 generated on target 4: its table
# control blocks, linkage areas and load and release sections come with the
# program, and cobc checks the whole text. Prints the import and generation
# results, the program's first lines and cobc's verdict.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "The table application TABAPP of fixture F7 generated for target 4, with its table control blocks, linkage areas and load and release sections; good: run code 0, return code 0 and 'cobc accepts the program'."
# generate_fixture ends with 1 when the import, the generation or cobc fails.
"$1/generate_fixture" F7 4 TABAPP 3

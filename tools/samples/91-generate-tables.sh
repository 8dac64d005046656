#!/usr/bin/env bash
# The table application of fixture F7 generated on target 4: its table
# control blocks, linkage areas and load and release sections come with the
# program, and cobc checks the whole text. Prints the import and generation
# results, the program's first lines and cobc's verdict.
set -euo pipefail
"$1/generate_fixture" F7 4 TABAPP 12

#!/usr/bin/env bash
# The generator's main road on fixture F1: its exchange text imported into a
# part library, the batch application APP1 generated on target 4 through the
# generator's entry, and cobc's syntax check of the program. Prints the import
# and generation results, the program's first lines and cobc's verdict.
set -euo pipefail
"$1/generate_fixture" F1 4 APP1 12

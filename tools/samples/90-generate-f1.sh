#!/usr/bin/env bash
# The generator's main road on fixture F1: its exchange text imported into a
# part library, the batch application APP1 generated on target 4 through the
# generator's entry, and cobc's syntax check of the program. Prints the import
# and generation results, the program's first lines and cobc's verdict.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "The generator's main road on fixture F1: its exchange text imported, the batch application APP1 generated as COBOL for target 4, and cobc's syntax check; good: run code 0, return code 0, the program's first lines and 'cobc accepts the program'."
# generate_fixture ends with 1 when the import, the generation or cobc fails.
"$1/generate_fixture" F1 4 APP1 12

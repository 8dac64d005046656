#!/usr/bin/env bash
# The print map group of fixture F6 generated on target 4 with the sequential
# print file: the mapping services program the runtime calls to print its
# maps, with its print-line layouts, map logic and print sections. Prints the
# import and generation results, the program's first lines and cobc's verdict.
set -euo pipefail
"$1/generate_fixture" F6 4 GRP 12 group

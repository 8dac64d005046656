#!/usr/bin/env bash
# The part-memory allocator against malloc, briefly.
set -euo pipefail
"$1/bench_partmem" --benchmark_min_time=0.02

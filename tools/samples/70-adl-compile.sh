#!/usr/bin/env bash
# The ADL compiler on a generated source of 10,000 fields (constants, CASE,
# arrays, two plans), against the bare byacc parse of the same source.
set -euo pipefail
"$1/bench_qhvddc_compile" --benchmark_filter='BM_FMTPRS/10000|BM_BareByaccParse' --benchmark_min_time=0.05

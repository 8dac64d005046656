#!/usr/bin/env bash
# One entry for setting up a machine, building and running.
#   tools/run.sh sample      install what is missing, build, run the end-to-end sample
#   tools/run.sh test        install what is missing, build with sanitizers, run every test
#   tools/run.sh bench       build and run the benchmark programs
#   tools/run.sh fuzz NAME [SECONDS] [SEED_DIR...]
#                            build one fuzz target with clang/libFuzzer and run it
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
jobs="$(nproc)"

install_packages() {
  local wanted missing=()
  wanted=$(cat $(find . -name apt-packages.txt -not -path './build*' -not -path './.git/*') \
           | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

configure() { # dir, extra args...
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

mode="${1:-test}"
case "$mode" in
  sample)
    install_packages
    configure build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWITH_TESTS=OFF -DWITH_BENCH=ON
    cmake --build build/release -j "$jobs"
    bash tools/sample.sh build/release/out
    ;;
  test)
    install_packages
    configure build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DWITH_SANITIZERS=ON -DWITH_BENCH=ON
    cmake --build build/test -j "$jobs"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    cd build/test && ctest -j "$jobs" --output-on-failure --timeout 600
    ;;
  bench)
    install_packages
    configure build/bench -DCMAKE_BUILD_TYPE=Release -DWITH_TESTS=OFF -DWITH_BENCH=ON
    cmake --build build/bench -j "$jobs"
    for b in build/bench/out/bench_*; do echo "== $b"; "$b"; done
    ;;
  fuzz)
    install_packages
    name="${2:?fuzz target name}"; seconds="${3:-60}"
    shift $(( $# < 3 ? $# : 3 ))
    CC=clang CXX=clang++ configure build/fuzz -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DWITH_TESTS=OFF -DWITH_SANITIZERS=ON -DWITH_FUZZERS=ON
    cmake --build build/fuzz -j "$jobs" --target "$name"
    fuzz_dir="$here/build/fuzz"
    mkdir -p "$fuzz_dir/corpus/$name" "$fuzz_dir/artifacts/$name" "$fuzz_dir/run/$name"
    seeds=()
    for seed in "$@"; do seeds+=("$(cd "$seed" && pwd)"); done
    # Targets may write files (traces, scratch) into the folder they run in: keep
    # them in the build tree, never in the sources.
    cd "$fuzz_dir/run/$name"
    "$fuzz_dir/out/$name" -max_total_time="$seconds" -artifact_prefix="$fuzz_dir/artifacts/$name/" \
      "$fuzz_dir/corpus/$name" "${seeds[@]}"
    ;;
  *)
    echo "usage: tools/run.sh sample|test|bench|fuzz NAME [SECONDS] [SEED_DIR...]" >&2
    exit 2
    ;;
esac

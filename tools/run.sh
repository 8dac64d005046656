#!/usr/bin/env bash
# One entry for setting up a machine, building and running.
usage() {
  cat >&2 <<'EOF'
usage: tools/run.sh MODE
  sample [BUILD_DIR]  install what the build and the sample need, build the programs
                      (into build/release), run the end-to-end sample; given the folder
                      of an existing build (build/test), run the sample on its programs
  sample-configure    configure the sample's build (build/release) without building it,
                      and check that it holds no test programs or test doubles
  test                install what the build and the tests need, build with sanitizers
                      (into build/test), run every test
  bench               install what the benchmarks need, build them (into build/bench), run them
  fuzz NAME [SECONDS] [SEED_DIR...]
                      build one fuzz target with clang and libFuzzer (into build/fuzz), run it
  randomapps SECONDS [DIR]
                      build esfgen and the random application driver (into build/test), run
                      random valid applications and applications with one user's mistake
                      through esfgen for half of SECONDS, then for the other half run valid
                      applications on drawn inputs and compare them with the model of their
                      meaning (randomapps --run), and keep each failing one in DIR (default
                      build/test/randomapps-failed) with FAILED.txt saying what failed;
                      RANDOMAPPS_SEED sets the first seed (default: from the clock),
                      RANDOMAPPS_FEATURES and RANDOMAPPS_MISTAKES the masks (randomapps --list),
                      RANDOMAPPS_JOBS the processes of the runs (default: half the cores)
  mutants [NAME...]   put each slip of the table in tools/mutants.sh (or those named) into
                      a scratch worktree of HEAD (build/mutants/NAME), build it and run
                      CI's run seeds against the model; one line per slip: found (with
                      the first difference), missed or changes no program; exit 0 when
                      every slip was found. MUTANT_SEEDS the seeds, MUTANT_JOBS the slips
                      at once (default: half the cores), MUTANT_KEEP=1 keeps the trees;
                      tools/mutants.sh --list names the slips
EOF
}
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
jobs="$(nproc)"
# The test build's options. Line tables alone (-g1) keep every file and line of
# a sanitizer's trace and compile a fifth faster than full debugging data.
test_flags="-O1 -g1"

# Another installation (a second set-up, a fresh machine's automatic updates)
# may hold the package manager's locks: wait for them, saying so, for at most
# RUN_APT_LOCK_WAIT seconds, then fail naming the process that holds them.
apt_lock_wait="${RUN_APT_LOCK_WAIT:-900}"
package_lock_holder() {
  lslocks -n -r -o PID,COMMAND,PATH 2>/dev/null | awk '
    $3 == "/var/lib/dpkg/lock-frontend" || $3 == "/var/lib/dpkg/lock" ||
    $3 == "/var/lib/apt/lists/lock" || $3 == "/var/cache/apt/archives/lock" {
      print "process " $1 " (" $2 ") on " $3; exit }'
}
wait_for_package_lock() {
  local holder waited=0
  [[ "$apt_lock_wait" =~ ^[0-9]+$ ]] || { echo "run.sh: RUN_APT_LOCK_WAIT must be a number of seconds" >&2; exit 2; }
  while holder=$(package_lock_holder) && [ -n "$holder" ]; do
    if ((waited >= apt_lock_wait)); then
      echo "run.sh: the package manager is still locked after $apt_lock_wait s, by $holder" >&2
      exit 1
    fi
    ((waited == 0)) && echo "run.sh: waiting for the package manager, locked by $holder (at most $apt_lock_wait s)" >&2
    sleep 2
    waited=$((waited + 2))
  done
}

# Every folder may keep package lists: apt-packages.txt for what the build and
# the sample need, apt-packages-<mode>.txt for what only that mode needs.
install_packages() { # mode
  local wanted missing=() lists
  lists=$(find . \( -path ./build -o -path ./.git \) -prune -o \
            \( -name apt-packages.txt -o -name "apt-packages-$1.txt" \) -print)
  wanted=$(cat $lists | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    wait_for_package_lock
    $sudo apt-get update -qq
    wait_for_package_lock
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout="$apt_lock_wait" \
      install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The locales the tests switch to (tools/test-locales.txt: name, source locale,
# character set), generated when the machine lacks them.
install_locales() {
  local name source charset sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  while read -r name source charset; do
    [ -n "$name" ] || continue
    if ! LC_ALL="$name" locale 2>&1 >/dev/null | grep -q .; then continue; fi
    echo "generating locale $name"
    # Some sets (code page 932's) are not ASCII-compatible; the locale is still usable.
    $sudo localedef --no-warnings=ascii -i "$source" -f "$charset" "$name" || {
      rc=$?; [ "$rc" -eq 1 ] || { echo "localedef $name failed ($rc)" >&2; exit 1; }
    }
  done < <(sed 's/#.*//' tools/test-locales.txt)
}

configure() { # dir, extra args...
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

# The sample's build: the programs and libraries, no tests or benchmarks.
configure_sample() { # dir
  configure "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWITH_TESTS=OFF -DWITH_BENCH=OFF
}

# Test doubles are built only with the tests: modules and programs whose names
# say they are for tests must not be among the sample's targets.
check_no_test_doubles() { # dir
  local found
  found=$(ninja -C "$1" -t targets all | sed 's/:.*//' | sed 's|.*/||' |
            grep -E '^(lib)?(dbtest|wnqtest|recio_fake_|ktwext_msgprobe|[a-z0-9_]*_tests$)' | sort -u || true)
  if [ -n "$found" ]; then
    echo "the sample's build holds test programs or test doubles:" >&2
    echo "$found" >&2
    exit 1
  fi
}

sanitizer_options() {
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}

mode="${1:-}"
case "$mode" in
  sample)
    install_packages sample
    build="${2:-build/release}"
    if [ -n "${2:-}" ]; then
      [ -f "$build/CMakeCache.txt" ] || { echo "run.sh sample: $build is not a configured build folder" >&2; exit 2; }
      grep -q '^WITH_SANITIZERS:BOOL=ON' "$build/CMakeCache.txt" && sanitizer_options
    else
      configure_sample "$build"
    fi
    cmake --build "$build" -j "$jobs"
    bash tools/sample.sh "$build/out"
    ;;
  sample-configure)
    configure_sample build/release
    check_no_test_doubles build/release
    ;;
  test)
    install_packages test
    install_locales
    configure build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$test_flags" \
      -DCMAKE_C_FLAGS_DEBUG="$test_flags" -DWITH_SANITIZERS=ON -DWITH_BENCH=ON
    cmake --build build/test -j "$jobs"
    sanitizer_options
    cd build/test && ctest -j "$jobs" --output-on-failure --timeout 600
    ;;
  bench)
    install_packages bench
    configure build/bench -DCMAKE_BUILD_TYPE=Release -DWITH_TESTS=OFF -DWITH_BENCH=ON
    cmake --build build/bench -j "$jobs"
    # Every benchmark runs, whatever another one did; the mode fails when one did,
    # by its exit status or by a benchmark it ended with an error (the library's
    # own main exits 0 after those). Each runs in a scratch folder of its own, as
    # its temporary folder too, so two runs never share the files they write.
    run=0 failed=()
    for b in build/bench/out/bench_*; do
      echo "== $b"
      run=$((run + 1))
      scratch=$(mktemp -d "${TMPDIR:-/tmp}/bench-run.XXXXXX")
      output=$(mktemp "${TMPDIR:-/tmp}/bench-output.XXXXXX")
      { (cd "$scratch" && TMPDIR="$scratch" "$here/$b") 2>&1 && echo 0 > "$output.rc" ||
          echo $? > "$output.rc"; } | tee "$output"
      rc=$(cat "$output.rc")
      errors=$(grep -c 'ERROR OCCURRED' "$output" || true)
      rm -rf "$scratch" "$output" "$output.rc"
      if ((rc != 0)); then
        failed+=("$(basename "$b") (exit $rc)")
      elif ((errors > 0)); then
        failed+=("$(basename "$b") ($errors ended with an error)")
      fi
    done
    echo "== $run benchmarks run, ${#failed[@]} failed${failed[*]:+: ${failed[*]}}"
    [ ${#failed[@]} -eq 0 ]
    ;;
  fuzz)
    install_packages fuzz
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
  randomapps)
    seconds="${2:?seconds to run}"
    keep="${3:-build/test/randomapps-failed}"
    install_packages test
    configure build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$test_flags" \
      -DCMAKE_C_FLAGS_DEBUG="$test_flags" -DWITH_SANITIZERS=ON -DWITH_BENCH=ON
    cmake --build build/test -j "$jobs" --target esfgen randomapps uqkrts uqksql cobcprep printpages cobrunguard
    sanitizer_options
    mkdir -p "$keep" build/test/randomapps-run
    keep="$(cd "$keep" && pwd)"
    # Seeds beyond the test's fixed set, different on each run unless given.
    seed="${RANDOMAPPS_SEED:-$(( $(date +%s) % 1000000000 + 1000 ))}"
    echo "randomapps: first seed $seed"
    # Half the time for the draws through esfgen, half for the runs against
    # the model; both run to their end whatever the other found.
    [[ "$seconds" =~ ^[0-9]+$ ]] || { echo "run.sh randomapps: SECONDS must be a number" >&2; exit 2; }
    half=$(( (seconds + 1) / 2 ))
    status=0
    build/test/out/randomapps --esfgen "$here/build/test/out/esfgen" --mode both --seed "$seed" \
      --seconds "$half" --work "$here/build/test/randomapps-run" --keep "$keep" \
      --features "${RANDOMAPPS_FEATURES:-default}" --mistakes "${RANDOMAPPS_MISTAKES:-default}" || status=$?
    run_features=()
    [ -z "${RANDOMAPPS_FEATURES:-}" ] || run_features=(--features "$RANDOMAPPS_FEATURES")
    run_jobs="${RANDOMAPPS_JOBS:-$(( jobs > 1 ? jobs / 2 : 1 ))}"
    build/test/out/randomapps --esfgen "$here/build/test/out/esfgen" --run --seed "$seed" \
      --seconds "$half" --jobs "$run_jobs" --work "$here/build/test/randomapps-run" --keep "$keep" \
      "${run_features[@]}" || status=$?
    exit "$status"
    ;;
  mutants)
    shift
    install_packages test
    exec bash tools/mutants.sh "$@"
    ;;
  *)
    usage
    exit 2
    ;;
esac

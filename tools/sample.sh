#!/usr/bin/env bash
# Runs the end-to-end sample against a built output folder: every step
# tools/samples/NN-name.sh in name order, each with the output folder as $1 and
# a scratch folder of its own as $2. Every step runs even when one fails; the
# summary names the failed ones and the exit status is 1 when there are any.
set -uo pipefail
out="$(cd "${1:?usage: sample.sh OUTPUT_FOLDER}" && pwd)" || exit 2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
scratch="$(mktemp -d)" || exit 2
trap 'rm -rf "$scratch"' EXIT
run=0
failed=()
for step in "$here"/samples/[0-9][0-9]-*.sh; do
  [ -e "$step" ] || continue
  name="$(basename "$step" .sh)"
  echo "== $name"
  mkdir -p "$scratch/$name"
  run=$((run + 1))
  status=0
  bash "$step" "$out" "$scratch/$name" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "== $name FAILED (exit status $status)"
    failed+=("$name")
  fi
  echo
done
echo "== sample: $run steps run, $((run - ${#failed[@]})) passed, ${#failed[@]} failed${failed[*]:+: ${failed[*]}}"
[ "${#failed[@]}" -eq 0 ]

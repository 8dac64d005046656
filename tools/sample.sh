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
steps=("$here"/samples/[0-9][0-9]-*.sh)
[ -e "${steps[0]}" ] || { echo "sample.sh: no steps in $here/samples" >&2; exit 2; }
echo "== sample: ${#steps[@]} steps against $out"
echo "   (each step works in a scratch folder of its own, shown as \$WORK and removed at the end)"
echo
failed=()
for step in "${steps[@]}"; do
  name="$(basename "$step" .sh)"
  echo "== $name"
  mkdir -p "$scratch/$name"
  status=0
  bash "$step" "$out" "$scratch/$name" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "== $name FAILED (exit status $status)"
    failed+=("$name")
  fi
  echo
done
echo "== sample: ${#steps[@]} steps run, $((${#steps[@]} - ${#failed[@]})) passed, ${#failed[@]} failed${failed[*]:+: ${failed[*]}}"
[ "${#failed[@]}" -eq 0 ]

#!/usr/bin/env bash
# Runs the end-to-end samples against a built output folder, in name order.
# Each tools/samples/NN-name.sh gets the output folder as $1 and a scratch folder as $2.
set -euo pipefail
out="$(cd "${1:?output folder}" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for step in "$here"/samples/*.sh; do
  [ -e "$step" ] || continue
  echo "== sample: $(basename "$step" .sh)"
  mkdir -p "$scratch/$(basename "$step" .sh)"
  bash "$step" "$out" "$scratch/$(basename "$step" .sh)"
done

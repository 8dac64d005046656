#!/usr/bin/env bash
# The help configuration tool installs a product of two component archives,
# lists it and removes it again; the search tool stand-ins log their calls. The
# reference's navigation places its entries after the guide's first page.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "The help configuration tool rkqcfg installs a help product of two archives, lists it and removes it; good: product demo with components guide and ref, the reference's pages after the guide's first page, the search tool stand-ins called for the guide's index, and nothing left after the removal."
out="$1"; work="$2"
tools="$out/../standins/qjbtools/bin"
mkdir -p "$work/src/guide/control" "$work/src/guide/gdix0001" "$work/src/ref/control" "$work/base/help"
cat > "$work/src/guide/control/nav.htm" <<'HTML'
<html><head><title>nav</title><meta name="IndexName" content="gdix0001"></head><body>
<h1>User Guide</h1><ul><li><a href="start.htm">Getting started</a>
<ul><li><a href="install.htm#steps">Installing</a></li></ul></li></ul></body></html>
HTML
cat > "$work/src/guide/control/helpcfg.htm" <<'HTML'
<html><head><title>cfg</title></head><body><h1>demo: Demo Product Help</h1>
<ul><li>guide: the user guide</li><li>ref: the reference</li></ul></body></html>
HTML
echo "guide words" > "$work/src/guide/gdix0001/words.idx"
cat > "$work/src/ref/control/nav.htm" <<'HTML'
<html><head><title>nav</title></head><body><h1>Reference</h1>
<ol><li><a href="start.htm">_After Getting started</a>
<ul><li><a href="ref/api.htm">API</a></li></ul></li></ol></body></html>
HTML
(cd "$work/src/guide" && zip -q -0 -r "$work/base/help/guide.zip" .)
(cd "$work/src/ref" && zip -q -0 -r "$work/base/help/ref.zip" .)
cd "$work/base"
export PATH="$tools:$PATH" QJBTOOLS_LOG="$work/tools.log"
"$out/rkqcfg" install /wdir help
"$out/rkqcfg" list | tee "$work/list.txt"
grep -q '^Product: demo (Demo Product Help)' "$work/list.txt" || fail "product demo not listed"
grep -q 'Comp: guide (User Guide)' "$work/list.txt" && grep -q 'Comp: ref (Reference)' "$work/list.txt" ||
  fail "the two components not listed"
# The merged table of contents is binary: its page names in order.
pages="$(tr -cs '[:print:]' '\n' < help/demo.toc | grep '\.htm' | tr -s ' \n' ' ' | sed 's/ $//')"
echo "merged contents: $pages"
case "$pages" in "start.htm install.htm ref/api.htm") ;;
  *) fail "the merged contents are not the guide's pages then the reference's" ;; esac
echo "search tool calls:"; scratch "$work" < "$work/tools.log"
grep -q '^qjbmtupd .* -n GDIX0001$' "$work/tools.log" || fail "the index was not registered"
"$out/rkqcfg" remove demo; echo
[ ! -e rkqelp.cfg ] || fail "rkqelp.cfg left after the last product's removal"

#!/usr/bin/env bash
# The help web programs on a small installed product: the navigation CGI serves
# a page and the product view and checks a member; the search CGI answers a posted form
# through the search engine stand-ins; the help launcher calls the help engine
# stand-in.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "The help web programs on an installed product: zvqwebx serves a page, the contents and a member check, qjbsrch answers a search through the engine stand-ins, helpctl calls the help engine stand-in; good: a page with its Where Am I? button, a contents entry for start.htm, check status 213, one search hit and the engine calls."
out="$1"; work="$2"
tools="$out/../standins/qjbtools/bin"
mkdir -p "$work/src/guide/control" "$work/src/guide/gdix0001" "$work/base/help" "$work/srv"
cat > "$work/src/guide/control/nav.htm" <<'HTML'
<html><head><title>nav</title><meta name="IndexName" content="gdix0001"></head><body>
<h1>User Guide</h1><ul><li><a href="start.htm">Getting started</a></li></ul></body></html>
HTML
cat > "$work/src/guide/control/helpcfg.htm" <<'HTML'
<html><head><title>cfg</title></head><body><h1>demo: Demo Product Help</h1>
<ul><li>guide: the user guide</li></ul></body></html>
HTML
cat > "$work/src/guide/control/prodview.htm" <<'HTML'
<html><head><title>Contents</title></head><body>
<!--nav-->
</body></html>
HTML
cat > "$work/src/guide/start.htm" <<'HTML'
<html><head><title>Start</title></head><body><h1>Getting started</h1></body></html>
HTML
echo "guide words" > "$work/src/guide/gdix0001/words.idx"
(cd "$work/src/guide" && zip -q -0 -r "$work/base/help/guide.zip" .)
cd "$work/base"
PATH="$tools:$PATH" QJBTOOLS_LOG="$work/tools.log" "$out/rkqcfg" install /wdir help /quiet
# The CGI's working directory holds zvqelp.cfg, a link to the help database.
ln -s rkqelp.cfg zvqelp.cfg
echo "-- a page with its Where Am I? button"
PATH_INFO=/en_us/demo/Extract/0/start.htm "$out/zvqwebx" | tee "$work/page.htm"; echo
grep -q 'alt="Where Am I?"' "$work/page.htm" || fail "the page has no Where Am I? button"
echo "-- the product view: its entries (title -> link)"
status=0; PATH_INFO=/en_us/demo/Expand/0/0 "$out/zvqwebx" > "$work/view.htm" || status=$?
[ "$status" -eq 1 ] || fail "the product view ended with status $status, not its usual 1"
grep -o '<a target="content" href="[^"]*">[^<]*' "$work/view.htm" | sed 's/.*href="\([^"]*\)">\(.*\)/\2 -> \1/'
grep -q 'href="../../Extract/0/start.htm">Getting started</a>' "$work/view.htm" ||
  fail "the contents have no entry for start.htm"
status=0; "$out/zvqwebx" /en_us/demo/Check/0/guide/start.htm || status=$?
echo "-- the check command: exit status $status (213: the archive holds the member)"
[ "$status" -eq 213 ] || fail "the check command did not find the member"

# The search CGI: site header and footer, the engine stand-ins' instance,
# text index and index map.
printf '<html><body><h1>Search results</h1>\n' > "$work/srv/head.htm"
printf '</body></html>\n' > "$work/srv/foot.htm"
printf 'instance HELP\nindex 1 GDIX0001 %s\n' "$work/base/help/gdix0001" > "$work/srv/QJBSVSRV.DAT"
printf 'GDIX0001|start.htm;Getting started|getting started guide install\n' > "$work/srv/QJBAPI.IDX"
mkdir -p "$work/srv/INSTANCE/help/DATA"
printf '"GDIX0001","http://localhost/cgi-bin/rkqwebx.exe/en_us/demo/Extract/0/guide/","demo:guide"\n' \
  > "$work/srv/INSTANCE/help/DATA/QJBMAP.DAT"
form='header=head.htm&footer=foot.htm&SelectIndex=gdix0001&free_text=guide&rank=Y'
echo "-- the search CGI: the result page's hit"
printf '%s' "$form" | REQUEST_METHOD=POST CONTENT_TYPE=application/x-www-form-urlencoded \
  CONTENT_LENGTH=${#form} QJBINSTSRV="$work/srv" QJBINST=help QJBAPI_LOG="$work/api.log" \
  "$out/qjbsrch" > "$work/search.htm"
grep -o '[0-9]* top document(s) returned\|HREF="[^"]*"><b>[^<]*' "$work/search.htm" | sed 's/HREF="\([^"]*\)"><b>\(.*\)/\2 -> \1/'
grep -q '1 top document(s) returned' "$work/search.htm" &&
  grep -q 'HREF="http://localhost/cgi-bin/rkqwebx.exe/en_us/demo/Extract/0/guide/start.htm"' "$work/search.htm" ||
  fail "the search did not return start.htm"
echo "-- engine requests ($(grep -c '^ ' "$work/api.log") parameter lines not shown):"
grep -v '^ ' "$work/api.log" | tr '\n' ' '; echo
has "$work/api.log" KRVSTARTSESSION KRVSEARCH KRVENDSESSION
echo "-- the help launcher"
ZVQELP10_LOG="$work/engine.log" HELPCTL_SECOND_MS=0 "$out/helpctl" hide open start.htm daemon start
cat "$work/engine.log"
grep -q '^HtmlHelp(start.htm, ' "$work/engine.log" || fail "the help engine was not asked for start.htm"

#!/usr/bin/env bash
# The help web programs on a small installed product: the navigation CGI serves
# a page, the product view and a frameset; the search CGI answers a posted form
# through the search engine stand-ins; the help launcher calls the help engine
# stand-in.
set -euo pipefail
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
PATH_INFO=/en_us/demo/Extract/0/start.htm "$out/zvqwebx"; echo
echo "-- the product view"
PATH_INFO=/en_us/demo/Expand/0/0 "$out/zvqwebx" || true  # the view ends with status 1
status=0; "$out/zvqwebx" /en_us/demo/Check/0/guide/start.htm || status=$?
echo "-- the check command: exit status $status (213: the archive holds the member)"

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
echo "-- the search CGI"
printf '%s' "$form" | REQUEST_METHOD=POST CONTENT_TYPE=application/x-www-form-urlencoded \
  CONTENT_LENGTH=${#form} QJBINSTSRV="$work/srv" QJBINST=help QJBAPI_LOG="$work/api.log" "$out/qjbsrch"
echo "-- engine requests:"; cat "$work/api.log"
echo "-- the help launcher"
ZVQELP10_LOG="$work/engine.log" HELPCTL_SECOND_MS=0 "$out/helpctl" hide open start.htm daemon start
cat "$work/engine.log"

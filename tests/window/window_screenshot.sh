#!/usr/bin/env bash
# Usage: window_screenshot.sh PATH-TO-TUMBLEWICK
set -euo pipefail
game=$1
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/play.txt" <<SCRIPT
wait 1
screenshot $work/window.png
SCRIPT
xvfb-run -a -s "-screen 0 1600x900x24" \
    "$game" --seconds 2 --script "$work/play.txt" --data-dir "$work/data"
[ -s "$work/window.png" ] || { echo "no screenshot was written"; exit 1; }
grep -q "Screenshot saved" "$work/data/tumblewick.log" || { echo "the log does not report the screenshot"; exit 1; }
size=$(stat -c %s "$work/window.png")
# A blank 1280x720 PNG packs into a few kilobytes; the field with its marbles does not.
[ "$size" -gt 20000 ] || { echo "the screenshot looks empty ($size bytes)"; exit 1; }
echo "window screenshot: $size bytes"

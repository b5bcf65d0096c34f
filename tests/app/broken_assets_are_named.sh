#!/bin/sh
# A broken data file is named with its key, and what did load still plays.
set -eu
bin=$1
assets=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cp -r "$assets" "$root/assets"
export TUMBLEDOWN_ASSETS_DIR="$root/assets"
sed -i 's/"friction": 0.7/"friction": -1e9/' "$root/assets/courses/map0.json"

status=0
"$bin" --play 0 --data-dir "$root/data" > "$root/out" 2> "$root/err" || status=$?
[ "$status" -eq 2 ] || { echo "expected status 2, got $status"; exit 1; }
grep -q 'map0.json: pieces\[[0-9]*\]: "friction" must be from 0 to 10' "$root/err" ||
  { echo "the broken file and key are not named:"; cat "$root/err"; exit 1; }
grep -q 'built courses: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19' "$root/err" || { echo "the courses that loaded are not listed:"; cat "$root/err"; exit 1; }
"$bin" --play 1 --power 0.5 --data-dir "$root/data" | grep -q '"ended"'
echo "ok"

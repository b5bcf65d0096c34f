#!/bin/sh
# A scripted run (--play) and the demo run write nothing into the player's own data folder,
# and leave no scratch folder behind.
set -eu
bin=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/tmp"
export HOME="$root/home" XDG_DATA_HOME="$root/home/data" TMPDIR="$root/tmp"
unset TUMBLEDOWN_DATA_DIR

"$bin" --play 0 --power 0.4 --seed 3 > "$root/play.json"
grep -q '"ended"' "$root/play.json"
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" > "$root/demo.json" 2> /dev/null
grep -q '"ended"' "$root/demo.json"

written=$(find "$root/home" "$root/tmp" -mindepth 1 | head -5)
if [ -n "$written" ]; then
  echo "scripted runs wrote into the player's folders:"; echo "$written"; exit 1
fi

# Named folders are still honoured, both ways.
"$bin" --play 0 --power 0.4 --seed 3 --data-dir "$root/named" > /dev/null
test -f "$root/named/save/playerDM"
TUMBLEDOWN_DATA_DIR="$root/env" "$bin" --play 0 --power 0.4 --seed 3 > /dev/null
test -f "$root/env/save/playerDM"
echo "ok"

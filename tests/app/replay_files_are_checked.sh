#!/bin/sh
# tumbledown --replay: the last run's replay is kept in the data folder and opens again; a
# file that cannot be played is refused with one line saying why, exit 2, and nothing is
# written anywhere.
set -eu
bin=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/tmp"
export HOME="$root/home" XDG_DATA_HOME="$root/home/data" TMPDIR="$root/tmp"
unset TUMBLEDOWN_DATA_DIR

"$bin" --play 0 --vehicle Motorbike --power 0.9 --seed 3 --data-dir "$root/data" > /dev/null 2>&1
last="$root/data/replay/last.tdreplay"
test -f "$last"
"$bin" --headless --replay "$last" > "$root/info.json" 2> /dev/null
grep -q '"vehicle": "Motorbike"' "$root/info.json"
grep -q '"frames": ' "$root/info.json"

# One frame of it as a picture, drawn in a hidden window (only where there is a display). A
# sanitized build loads the GL driver up front, as its test programs do (.ci/sanitized-run).
if [ -n "${DISPLAY:-}" ]; then
  LD_PRELOAD="${TD_SANITIZED_PRELOAD:-}" "$bin" --headless --replay "$last" --frames 120 --screenshot "$root/frame.png" > /dev/null 2>&1
  test -s "$root/frame.png"
  rm "$root/frame.png"
fi

# A frame the replay does not have.
if "$bin" --headless --replay "$last" --frames 99999 > /dev/null 2> "$root/err"; then
  echo "a frame past the end was accepted"; exit 1
fi
grep -q -- "--frames 99999: the replay has" "$root/err"

printf 'hello' > "$root/foreign.tdreplay"
head -c 4000 "$last" > "$root/cut.tdreplay"
cp "$last" "$root/flipped.tdreplay"
printf 'Z' | dd of="$root/flipped.tdreplay" bs=1 seek=3000 conv=notrunc 2> /dev/null
before=$(find "$root" -type f | sort | xargs md5sum)
for case in "foreign:not a Tumbledown replay" "cut:truncated" "flipped:damaged: the checksum" "missing:"; do
  name=${case%%:*}
  reason=${case#*:}
  status=0
  "$bin" --headless --replay "$root/$name.tdreplay" > "$root/out" 2> "$root/err" || status=$?
  test "$status" -eq 2 || { echo "$name: exit $status, not 2"; exit 1; }
  test "$(wc -l < "$root/err")" -eq 1 || { echo "$name: not one line:"; cat "$root/err"; exit 1; }
  grep -q -- "--replay $root/$name.tdreplay: $reason" "$root/err" || { echo "$name:"; cat "$root/err"; exit 1; }
  test ! -s "$root/out"
done
after=$(find "$root" -type f ! -name out ! -name err | sort | xargs md5sum)
before=$(echo "$before" | grep -v -e '/out$' -e '/err$')
test "$before" = "$after" || { echo "a refused replay changed files"; exit 1; }
echo "ok"

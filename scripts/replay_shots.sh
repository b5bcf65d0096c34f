#!/bin/sh
# Pictures of the instant replay on an X display (Xvfb): a bone break under the turned free
# camera, the scrub bar with its marks, the injury report and a row's jump.
#   scripts/replay_shots.sh [TUMBLEDOWN [OUT_FOLDER]]   (DISPLAY must name a 1920x1080 screen)
# Needs xdotool and ImageMagick. The run is course 2 on the motorbike at full power, seed 5.
set -eu
bin=${1:-build/src/app/tumbledown}
out=${2:-shots/replay}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --play 2 --vehicle Motorbike --power 1 --seed 5 --data-dir "$data/run" > /dev/null 2>&1
"$bin" --replay "$data/run/replay/last.tdreplay" --size 1920x1080 --data-dir "$data/view" > "$data/window.log" 2>&1 &
pid=$!
sleep 5
# A moment before the bone breaks, then a little of it at a quarter speed, paused.
xdotool mousemove 915 907 click 1; sleep 0.3
xdotool mousemove 415 1008 click 1; sleep 0.2
xdotool mousemove 195 1008 click 1; sleep 0.55
xdotool mousemove 195 1008 click 1; sleep 0.3
# Turn the free camera: sideways, down towards the ground, back up a little, then closer.
xdotool mousemove 960 560 mousedown 1
for i in $(seq 1 20); do xdotool mousemove $((960 + i*12)) $((560 - i*4)); sleep 0.03; done
xdotool mouseup 1; sleep 0.2
xdotool mousemove 960 650 mousedown 1
for i in $(seq 1 20); do xdotool mousemove $((960 + i*6)) $((650 - i*12)); sleep 0.03; done
xdotool mouseup 1; sleep 0.2
xdotool mousemove 960 400 mousedown 1
for i in $(seq 1 10); do xdotool mousemove $((960 + i*8)) $((400 + i*12)); sleep 0.03; done
xdotool mouseup 1; sleep 0.2
xdotool mousemove 700 500 click 4 click 4; sleep 0.5
import -window root $out/01_bone_break_free_camera.png
convert $out/01_bone_break_free_camera.png -crop 1920x230+0+850 $out/02_scrub_bar_markers.png
# The injury report, scrolled to the bone breaks; a row moves the replay to its moment.
xdotool mousemove 470 70 click 1; sleep 0.6
xdotool mousemove 1550 600
for i in $(seq 1 13); do xdotool click 5; sleep 0.05; done
sleep 0.6
import -window root $out/03_injury_report.png
xdotool mousemove 1550 480 click 1; sleep 0.6
import -window root $out/04_injury_row_jumped.png
kill $pid

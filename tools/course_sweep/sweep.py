#!/usr/bin/env python3
"""Course sweep: plays every built-in course headless with several characters, powers and seeds,
on foot and on a motorbike, and prints the median score per course.

  tools/course_sweep/sweep.py [--binary build/src/app/tumbledown] [--seeds 1] [--jobs 5] [--maps 0-19]

A run fails the sweep when it does not end by itself (timeout), prints a report that is not JSON,
holds a non-finite number, or falls out of a course that is not meant to drop the character.
The exit status is 1 when any run failed.
"""
import argparse
import concurrent.futures as cf
import json
import math
import statistics
import subprocess
import sys
import tempfile

CHARACTERS = ["StickUgly", "Stickman", "StickBoxer"]
POWERS = [0.5, 1.0]
VEHICLES = [None, "Motorbike"]
# Courses that may drop the character out below the world's floor on purpose: none so far.
MAY_FALL_OUT = set()


def play(binary, course, character, power, seed, vehicle):
    args = [binary, "--play", str(course), "--character", character, "--power", str(power), "--seed", str(seed)]
    if vehicle:
        args += ["--vehicle", vehicle]
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run(args + ["--data-dir", data], capture_output=True, text=True, timeout=600)
    line = next((l for l in out.stdout.splitlines() if l.startswith("{")), "")
    try:
        report = json.loads(line)
    except json.JSONDecodeError:
        return {"error": "no JSON report (exit %d)" % out.returncode}
    return report


def finite(value):
    if isinstance(value, dict):
        return all(finite(v) for v in value.values())
    if isinstance(value, list):
        return all(finite(v) for v in value)
    if isinstance(value, float):
        return math.isfinite(value)
    return True


def parse_maps(text):
    a, _, b = text.partition("-")
    return list(range(int(a), int(b or a) + 1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default="build/src/app/tumbledown")
    ap.add_argument("--seeds", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=5)
    ap.add_argument("--maps", default="0-19")
    o = ap.parse_args()

    runs = [(m, c, p, s, v) for m in parse_maps(o.maps) for c in CHARACTERS for p in POWERS
            for s in range(1, o.seeds + 1) for v in VEHICLES]
    with cf.ThreadPoolExecutor(o.jobs) as pool:
        reports = list(pool.map(lambda r: (r, play(o.binary, *r)), runs))

    failures = []
    table = {}
    for (m, c, p, s, v), rep in reports:
        what = "map %d %s power %.1f seed %d %s" % (m, c, p, s, v or "on foot")
        if "error" in rep:
            failures.append(what + ": " + rep["error"])
            continue
        if not finite(rep):
            failures.append(what + ": a number is not finite")
        if rep["ended"] == "timeout":
            failures.append(what + ": did not end by itself")
        if rep["ended"] == "fell" and m not in MAY_FALL_OUT:
            failures.append(what + ": fell out of the course")
        row = table.setdefault(m, {"name": rep["course"], None: [], "Motorbike": [], "ended": {}, "secs": [], "flips": []})
        row[v].append(rep["score"])
        row["ended"][rep["ended"]] = row["ended"].get(rep["ended"], 0) + 1
        row["secs"].append(rep["simulatedSeconds"])
        row["flips"].append(rep["scores"]["FlipScore"] // 300)

    print("| map | course | median on foot | median on motorbike | median s | most flips | ended |")
    print("|---|---|---|---|---|---|---|")
    for m in sorted(table):
        r = table[m]
        med = lambda xs: int(statistics.median(xs)) if xs else 0
        ended = ", ".join("%s %d" % kv for kv in sorted(r["ended"].items()))
        print("| %d | %s | %d | %d | %.1f | %d | %s |" % (m, r["name"], med(r[None]), med(r["Motorbike"]),
                                                     statistics.median(r["secs"]), max(r["flips"]), ended))
    for f in failures:
        print("FAIL " + f)
    print("%d runs, %d failures" % (len(runs), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""`wavetrace --route GRID --nets NETS` on a large course problem: seconds and peak memory.

    bench/route_course.py BUILD_DIR [--side N] [--nets K] [--method cost|astar] [--seed S]

BUILD_DIR is a build folder (Release for figures worth comparing) holding src/app/wavetrace. The
script generates a grid of N x N crossings on two layers (1000 unless told), costs 1 to 9 at
random with one crossing in twenty blocked, bend penalty 2 and via penalty 5, and K nets (1,000
unless told) between random free crossings, each pin within 60 crossings of its partner on each
axis; routes it once under /usr/bin/time -v; and prints the wall-clock seconds, the CPU seconds,
the peak resident memory, the nets routed and the total cost the program reports.

It is a measurement: the exit code is 0 whatever the figures, and non-zero only when something
could not be measured (the run failed with exit code 2, /usr/bin/time is missing).
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile


def write_problem(folder, side, count, seed):
    rng = random.Random(seed)
    blocked = set()
    with open(os.path.join(folder, "grid.txt"), "w") as f:
        f.write(f"{side} {side} 2 5\n")
        for layer in (1, 2):
            for y in range(side):
                row = []
                for x in range(side):
                    if rng.random() < 0.05:
                        blocked.add((layer, x, y))
                        row.append("-1")
                    else:
                        row.append(str(rng.randint(1, 9)))
                f.write(" ".join(row) + "\n")
    used = set()

    def free_pin(near=None):
        while True:
            if near is None:
                x, y = rng.randrange(side), rng.randrange(side)
            else:
                x = min(side - 1, max(0, near[1] + rng.randint(-60, 60)))
                y = min(side - 1, max(0, near[2] + rng.randint(-60, 60)))
            pin = (rng.randint(1, 2), x, y)
            if pin not in blocked and pin not in used:
                used.add(pin)
                return pin

    with open(os.path.join(folder, "nets.txt"), "w") as f:
        f.write(f"{count}\n")
        for net in range(1, count + 1):
            a = free_pin()
            b = free_pin(a)
            f.write(f"{net} {a[0]} {a[1]} {a[2]} {b[0]} {b[1]} {b[2]}\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--side", type=int, default=1000)
    parser.add_argument("--nets", type=int, default=1000)
    parser.add_argument("--method", default="cost", choices=("cost", "astar"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    program = os.path.join(os.path.abspath(args.build), "src", "app", "wavetrace")
    if not os.path.exists("/usr/bin/time"):
        print("/usr/bin/time is missing (Debian package time)", file=sys.stderr)
        return 2
    work = tempfile.mkdtemp(prefix="wavetrace-course-bench-")
    try:
        write_problem(work, args.side, args.nets, args.seed)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        run = subprocess.run(
            ["/usr/bin/time", "-v", program, "--route", "grid.txt", "--nets", "nets.txt",
             "--out", "out", "--method", args.method, "--json"],
            cwd=work, env=env, capture_output=True, text=True)
        if run.returncode == 2:
            print(run.stderr, file=sys.stderr)
            return 2
        report = json.loads(run.stdout)
        figures = {}
        for key, pattern in (("wall", r"Elapsed \(wall clock\) time.*: (\S+)"),
                             ("user", r"User time \(seconds\): (\S+)"),
                             ("system", r"System time \(seconds\): (\S+)"),
                             ("peak_kb", r"Maximum resident set size \(kbytes\): (\d+)")):
            match = re.search(pattern, run.stderr)
            figures[key] = match.group(1) if match else "?"
        wall = figures["wall"].split(":")
        seconds = sum(float(part) * 60 ** k for k, part in enumerate(reversed(wall)))
        routed = sum(1 for net in report["nets"] if net["routed"])
        print(f"{args.side} x {args.side} x 2, {args.nets} nets, --method {args.method}")
        print(f"  wall {seconds:.2f} s (routing alone {report['seconds']:.2f} s), "
              f"CPU {float(figures['user']) + float(figures['system']):.2f} s")
        print(f"  peak memory {int(figures['peak_kb']) / 1024:.1f} MiB")
        print(f"  routed {routed} of {args.nets}, total cost {report['totalCost']}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Throughput and start-up of `wavetrace --route`, the real program with no display.

    bench/route_many.py BUILD_DIR [--boards N] [--runs R] [--seed S]

BUILD_DIR is a build folder (Release for figures worth comparing) holding src/app/wavetrace and
bench/empty_window. The script

1. generates N random 15 x 15 boards (1,000 unless told): 2 to 15 nodes on distinct crossings,
   each pair of nodes wanted with probability 0.2, some boards with a node not placed;
2. routes them all in one invocation, `wavetrace --route *.wtboard --out DIR`, pinned to one
   core (taskset), R times (5 unless told), pictures included; prints the median boards per
   second (goal: at least 500), and per second of CPU time (the figure to trust on a machine
   that others share);
3. times start-up to exit of `--route` for a single board, R x 4 times, and the start-up of
   bench/empty_window as bench/measure_startup.py measures it (process start to its first
   painted frame, under Xvfb), and prints the ratio of the medians (goal: at most 1.3).

It is a measurement: the exit code is 0 whatever the figures, and non-zero only when something
could not be measured (a run failed, a picture is missing).
"""
import argparse
import json
import os
import random
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import measure_startup  # noqa: E402  (the empty window's start-up, measured the same way)

THROUGHPUT_GOAL = 500.0
STARTUP_GOAL = 1.3


def random_board(rng):
    n = rng.randint(2, 15)
    crossings = rng.sample([(x, y) for x in range(1, 16) for y in range(1, 16)], n)
    nodes = [list(c) for c in crossings]
    if n > 3 and rng.random() < 0.1:
        nodes[rng.randrange(n)] = None
    pairs = [[a, b] for a in range(1, n + 1) for b in range(a + 1, n + 1) if rng.random() < 0.2]
    return {"format": "wavetrace-board", "version": 1, "board": {"width": 15, "height": 15},
            "nodes": nodes, "connections": pairs, "placementFinished": True}


def no_display_env():
    return {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}


def pinned(command):
    return (["taskset", "-c", "0"] if shutil.which("taskset") else []) + command


def cpu_of_children():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def route(program, files, out, cwd):
    """(wall seconds, CPU seconds) of one --route."""
    cpu = cpu_of_children()
    started = time.monotonic()
    result = subprocess.run(pinned([str(program), "--route", *files, "--out", str(out)]), cwd=cwd,
                            env=no_display_env(), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    elapsed = time.monotonic() - started
    if result.returncode not in (0, 1):
        raise RuntimeError(f"--route exited with {result.returncode}: {result.stderr}")
    return elapsed, cpu_of_children() - cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir", type=Path)
    parser.add_argument("--boards", type=int, default=1000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seed", type=int, default=8)
    args = parser.parse_args()
    build = args.build_dir.resolve()
    program = build / "src" / "app" / "wavetrace"
    floor = build / "bench" / "empty_window"
    for binary in (program, floor):
        if not binary.is_file():
            sys.exit(f"{binary} is missing: build it first")

    work = Path(tempfile.mkdtemp(prefix="wavetrace-route-bench-"))
    try:
        rng = random.Random(args.seed)
        boards = work / "boards"
        boards.mkdir()
        names = []
        for k in range(args.boards):
            name = f"b{k:04d}.wtboard"
            (boards / name).write_text(json.dumps(random_board(rng)))
            names.append(name)

        walls, cpus = [], []
        for run in range(args.runs):
            out = work / f"out{run}"
            elapsed, cpu = route(program, names, out, boards)
            pictures = list(out.glob("*/Image_Stop.bmp"))
            if len(pictures) != args.boards:
                raise RuntimeError(f"{len(pictures)} stop pictures for {args.boards} boards")
            walls.append(elapsed)
            cpus.append(cpu)
            print(f"  run {run + 1}: {args.boards} boards in {elapsed:.3f} s "
                  f"({cpu:.3f} s of CPU), {args.boards / elapsed:.0f} boards/s", flush=True)
            shutil.rmtree(out)
        rate = args.boards / statistics.median(walls)
        cpu_rate = args.boards / statistics.median(cpus)
        print(f"--route over {args.boards} random 15 x 15 boards, pictures included, one core: "
              f"{rate:.0f} boards/s (goal >= {THROUGHPUT_GOAL:.0f}): "
              f"{'met' if rate >= THROUGHPUT_GOAL else 'NOT met'}; "
              f"{cpu_rate:.0f} boards per CPU second", flush=True)

        single = [route(program, [names[0]], work / "single", boards)[0] * 1000
                  for _ in range(args.runs * 4)]
        single_ms = statistics.median(single)
        server, display = measure_startup.start_xvfb()
        try:
            env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
            times, _ = measure_startup.measure(
                [("empty_window", [str(floor)], measure_startup.FLOOR_RUN_AFTER_FRAME_S)], work,
                env, args.runs * 2)
            floor_ms = times["empty_window"]
        finally:
            measure_startup.stop(server)
        ratio = single_ms / floor_ms
        print(f"--route of one board, start to exit: {single_ms:.1f} ms (median of {len(single)})")
        print(f"empty_window, start to first frame:  {floor_ms:.1f} ms")
        print(f"ratio {ratio:.2f} (goal <= {STARTUP_GOAL}): "
              f"{'met' if ratio <= STARTUP_GOAL else 'NOT met'}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

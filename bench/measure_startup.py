#!/usr/bin/env python3
"""Start-up time and peak memory of the program next to an empty window, and the time of one
trace step.

    bench/measure_startup.py PROGRAM_DIR [--runs N] [--no-step]

PROGRAM_DIR is a build folder (Release for figures worth comparing) holding bench/startup_probe
(the program with a first-frame report), bench/empty_window and bench/bench_trace_step. The script
starts its own Xvfb and starts the two programs N times each (10 unless told), by turns, so that a
change in the machine's load falls on both alike:

- start-up time: from just before the process is spawned to its first painted frame, which both
  report on stderr as "first-frame <CLOCK_MONOTONIC ns>" (startup_probe is the program with that
  report added; the program users run has none);
- peak memory: ru_maxrss of the process, after the program has run until its main window is up
  (6 s after the splash's first frame; the splash stays 5 s) and the empty window for 1 s.

The program runs in a temporary working folder with a copy of the repository's Img/ (the
pictures it loads, without earlier routing snapshots). Medians and the ratios program / empty
window are printed with their goals (start-up time at most 1.15 times, peak memory at most 1.25
times) marked met or not. Then bench_trace_step runs on the offscreen platform and under the same
Xvfb (xcb); its goal is 0.5 ms under Xvfb. It is a measurement: the exit code is 0 whatever the
figures, and non-zero only when something could not be measured.
"""
import argparse
import json
import os
import queue
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(REPO / "tests" / "e2e"))
import xwin  # noqa: E402  (starting Xvfb is shared with the end-to-end tests)
TIME_GOAL_RATIO = 1.15
MEMORY_GOAL_RATIO = 1.25
FIRST_FRAME_TIMEOUT_S = 30.0
PROGRAM_RUN_AFTER_FRAME_S = 6.0  # the splash shows 5 s, then the main window
FLOOR_RUN_AFTER_FRAME_S = 1.0
STEP_GOAL_US = 500.0


def start_xvfb():
    server = xwin.start_x_server()
    return server, os.environ["DISPLAY"]


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def read_lines(stream, lines):
    for raw in iter(stream.readline, b""):
        lines.put(raw.decode(errors="replace"))
    lines.put(None)


def measure_once(command, cwd, env, run_after_frame_s):
    """One start: (start-up ms, peak RSS in MiB)."""
    before = time.monotonic_ns()
    process = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    lines = queue.Queue()
    reader = threading.Thread(target=read_lines, args=(process.stderr, lines), daemon=True)
    reader.start()
    frame_ns = None
    other = []
    deadline = time.monotonic() + FIRST_FRAME_TIMEOUT_S
    try:
        while frame_ns is None:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise RuntimeError(f"{command[0]}: no first frame within {FIRST_FRAME_TIMEOUT_S} s")
            try:
                line = lines.get(timeout=remaining)
            except queue.Empty:
                continue
            if line is None:
                raise RuntimeError(f"{command[0]} ended before its first frame: {''.join(other)}")
            if line.startswith("first-frame "):
                frame_ns = int(line.split()[1])
            else:
                other.append(line)
        time.sleep(run_after_frame_s)
        if process.poll() is not None:
            raise RuntimeError(f"{command[0]} ended by itself with code {process.returncode}")
        process.send_signal(signal.SIGTERM)
        _, _, usage = os.wait4(process.pid, 0)
        process.returncode = -signal.SIGTERM
    finally:
        stop(process)
        reader.join(timeout=5)
    return (frame_ns - before) / 1e6, usage.ru_maxrss / 1024.0


def measure(programs, cwd, env, runs):
    """Starts each of `programs` (name, command, time to run after the first frame) `runs`
    times, by turns; returns their median start-up times and peak memories."""
    times = {name: [] for name, _, _ in programs}
    peaks = {name: [] for name, _, _ in programs}
    for k in range(runs):
        for name, command, run_after_frame_s in programs:
            ms, mib = measure_once(command, cwd, env, run_after_frame_s)
            times[name].append(ms)
            peaks[name].append(mib)
            print(f"  {name:12} run {k + 1:2}: start-up {ms:7.1f} ms, peak RSS {mib:6.1f} MiB",
                  flush=True)
    return ({name: statistics.median(values) for name, values in times.items()},
            {name: statistics.median(values) for name, values in peaks.items()})


def working_folder():
    folder = Path(tempfile.mkdtemp(prefix="wavetrace-startup-"))
    (folder / "Img").mkdir()
    for picture in (REPO / "Img").iterdir():
        if picture.is_file() and not picture.name.startswith("Image_"):
            shutil.copy2(picture, folder / "Img" / picture.name)
    return folder


def verdict(ratio, goal):
    return "met" if ratio <= goal else "NOT met"


def trace_step_us(bench, env):
    """Mean real time of one trace step, in microseconds, from bench_trace_step."""
    with tempfile.TemporaryDirectory() as out_dir:
        out = Path(out_dir) / "step.json"
        subprocess.run([str(bench), f"--benchmark_out={out}", "--benchmark_out_format=json",
                        "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        report = json.loads(out.read_text())
    for entry in report["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            if entry.get("error_occurred"):
                raise RuntimeError(entry.get("error_message", "bench_trace_step failed"))
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[entry["time_unit"]]
            return entry["real_time"] * scale
    raise RuntimeError("bench_trace_step reported no median")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program_dir", type=Path, help="the build folder")
    parser.add_argument("--runs", type=int, default=10, help="starts of each program (10)")
    parser.add_argument("--no-step", action="store_true", help="leave out bench_trace_step")
    args = parser.parse_args()

    build = args.program_dir.resolve()
    program = build / "bench" / "startup_probe"
    floor = build / "bench" / "empty_window"
    bench = build / "bench" / "bench_trace_step"
    for binary in (program, floor) + (() if args.no_step else (bench,)):
        if not binary.is_file():
            sys.exit(f"{binary} is missing: build it first")

    server, display = start_xvfb()
    folder = working_folder()
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        print(f"Xvfb on {display}; {args.runs} starts each; working folder {folder}", flush=True)
        times, peaks = measure([("wavetrace", [str(program)], PROGRAM_RUN_AFTER_FRAME_S),
                                ("empty_window", [str(floor)], FLOOR_RUN_AFTER_FRAME_S)],
                               folder, env, args.runs)
        program_ms, program_mib = times["wavetrace"], peaks["wavetrace"]
        floor_ms, floor_mib = times["empty_window"], peaks["empty_window"]

        time_ratio = program_ms / floor_ms
        memory_ratio = program_mib / floor_mib
        print()
        print(f"{'median':14}{'start-up ms':>14}{'peak RSS MiB':>16}")
        print(f"{'wavetrace':14}{program_ms:14.1f}{program_mib:16.1f}")
        print(f"{'empty_window':14}{floor_ms:14.1f}{floor_mib:16.1f}")
        print(f"start-up time ratio {time_ratio:.2f} (goal <= {TIME_GOAL_RATIO}): "
              f"{verdict(time_ratio, TIME_GOAL_RATIO)}")
        print(f"peak memory ratio   {memory_ratio:.2f} (goal <= {MEMORY_GOAL_RATIO}): "
              f"{verdict(memory_ratio, MEMORY_GOAL_RATIO)}")

        if not args.no_step:
            print()
            for platform, platform_env in (
                    ("offscreen", dict(os.environ, QT_QPA_PLATFORM="offscreen")),
                    ("xcb (Xvfb)", dict(os.environ, QT_QPA_PLATFORM="xcb", DISPLAY=display))):
                us = trace_step_us(bench, platform_env)
                if platform.startswith("xcb"):
                    mark = "met" if us <= STEP_GOAL_US else "NOT met"
                    goal = f" (goal <= {STEP_GOAL_US / 1000:g} ms): {mark}"
                else:
                    goal = ""
                print(f"trace step without its pause, {platform:10}: {us:8.1f} us{goal}",
                      flush=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        stop(server)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Measures how soon the window answers a key during a routing run: the time from pressing Space
to the title that says the show is paused, in the real program under Xvfb with a window manager,
at a slow pace (--step-ms 2000 by default). Each sample presses Space at a different moment of a
unit's pause, then Space again to go on.

usage: measure_pause_latency.py PROGRAM SOURCE_DIR [--step-ms MS] [--samples N]

Prints each sample and the median and the largest in milliseconds."""
import argparse
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"
BOARD_TITLE = "board.wtboard — " + TITLE
PAUSED_TITLE = BOARD_TITLE + " — пауза"
# Corner to corner twice on a 15 x 15 board: long enough for every sample at any pace.
BOARD = """{
  "format": "wavetrace-board",
  "version": 1,
  "board": { "width": 15, "height": 15 },
  "nodes": [[1, 1], [15, 15], [1, 15], [15, 1]],
  "connections": [[1, 2], [3, 4]],
  "placementFinished": true
}
"""


def title_after_key(window, key, wanted, timeout=10.0):
    """Presses the key and returns the milliseconds until the window's title reads `wanted`."""
    start = time.monotonic()
    xwin.xdotool("key", key)
    while time.monotonic() - start < timeout:
        if xwin.xdotool("getwindowname", window) == wanted:
            return (time.monotonic() - start) * 1000.0
        time.sleep(0.002)
    raise RuntimeError(f"the title did not become {wanted!r} within {timeout} s")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("source_dir")
    parser.add_argument("--step-ms", type=int, default=2000)
    parser.add_argument("--samples", type=int, default=8)
    args = parser.parse_args()

    xwin.start_x_server()
    home = tempfile.mkdtemp(prefix="wavetrace-latency-")
    work = os.path.join(home, "work")
    config = os.path.join(home, "config")
    os.makedirs(config)
    os.makedirs(os.path.join(work, "Img"))
    os.environ["XDG_CONFIG_HOME"] = config
    manager = xwin.start_window_manager()
    app = None
    try:
        board = os.path.join(work, "board.wtboard")
        with open(board, "w", encoding="utf-8") as out:
            out.write(BOARD)
        app, _, window = xwin.start_program(args.program, [board, "--step-ms", str(args.step_ms)],
                                            work, args.source_dir, TITLE)
        x, y, _, _ = xwin.geometry(window)
        # "Начать трассировку" below the table of 4 nodes.
        xwin.xdotool("mousemove", x + 16 + 40, y + 136 + 119 + 10 + 20)
        xwin.xdotool("click", "1")
        xwin.xdotool("windowactivate", window, check=False)
        samples = []
        for k in range(args.samples):
            # Each press lands at another moment of a unit's pause.
            time.sleep(0.3 + (k * 0.37) % 1.0)
            samples.append(title_after_key(window, "space", PAUSED_TITLE))
            title_after_key(window, "space", BOARD_TITLE)
            print(f"sample {k + 1}: {samples[-1]:.0f} ms")
        print(f"--step-ms {args.step_ms}: median {statistics.median(samples):.0f} ms, "
              f"largest {max(samples):.0f} ms over {len(samples)} presses")
        xwin.xdotool("key", "Escape")
        return 0
    finally:
        if app is not None:
            xwin.stop_program(app)
        if manager is not None:
            manager.terminate()


if __name__ == "__main__":
    sys.exit(main())

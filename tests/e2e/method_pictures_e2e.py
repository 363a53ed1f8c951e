#!/usr/bin/env python3
"""Drives the built program in a real X window with a window manager, as a person would, to
watch the wave of two methods other than Lee's: a 9 x 7 board with a short wall in its middle
column, node 1 left of it and node 2 right of it, opened from the command line with a slow pace;
the method is the one remembered in the user's settings, the wave view on. Once the trace has
begun the show is paused with Space and the window taken:

- "Встречная волна": the waves of both ends, each in its own tint (pale yellow to blue from
  node 1, pale pink to lilac from node 2);
- "Хэдлок": the detour numbers, 0 on the crossings straight toward node 2.

usage: method_pictures_e2e.py PROGRAM SOURCE_DIR ARTIFACT_DIR

The pictures are kept as ARTIFACT_DIR/two_sided.png and ARTIFACT_DIR/hadlock.png (the README's
docs/two_sided.png and docs/hadlock.png)."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"
BOARD = """{
  "format": "wavetrace-board",
  "version": 1,
  "board": { "width": 9, "height": 7 },
  "nodes": [[2, 4], [8, 4], [5, 3], [5, 4], [5, 5]],
  "connections": [[1, 2]],
  "placementFinished": true
}
"""
SIDE_X, SIDE_Y = 9, 7
PITCH = 400 // (max(SIDE_X, SIDE_Y) + 1)  # 40
# The tints of the two sides' first rings (see the wave view's ramps): yellow and pink.
SOURCE_TINT = (0xFF, 0xED, 0xA8)
TARGET_TINT = (0xFA, 0xD2, 0xDC)


def near(rgb, tint, slack=40):
    return all(abs(a - b) <= slack for a, b in zip(rgb, tint))


def take(program, source_dir, artifacts, method, method_text, picture):
    """Starts the program with `method` remembered, routes, pauses once the trace has begun and
    keeps the window as `picture`; returns the window's pixels as pixel(x, y) relative to it."""
    desktop = xwin.Desktop()
    home = tempfile.mkdtemp(prefix="wavetrace-e2e-methods-")
    work = os.path.join(home, "work")
    config = os.path.join(home, "config")
    os.makedirs(os.path.join(config, "wavetrace"))
    with open(os.path.join(config, "wavetrace", "wavetrace.conf"), "w") as out:
        out.write(f"[routing]\nmethod={method}\n\n[waveView]\nshown=true\n")
    app = None
    try:
        os.environ["XDG_CONFIG_HOME"] = config
        desktop.start_window_manager()
        os.makedirs(work)
        board = os.path.join(work, "board.wtboard")
        with open(board, "w", encoding="utf-8") as out:
            out.write(BOARD)
        app, splash, window = xwin.start_program(program, [board, "--step-ms", "1000"], work,
                                                 source_dir, TITLE)
        name = xwin.xdotool("getwindowname", window)
        assert f"{TITLE} — {method_text}, " in name, f"the title names no method: {name!r}"
        x, y, w, h = xwin.geometry(window)
        # "Начать трассировку" below the table of 5 nodes: 23 * 5 + 27 = 142 pixels high.
        xwin.xdotool("mousemove", x + 16 + 40, y + 136 + 142 + 10 + 20)
        xwin.xdotool("click", "1")
        # Rings come every 200 ms, steps every second: pause once the first step is drawn.
        time.sleep(4.5)
        xwin.xdotool("windowactivate", window, check=False)
        xwin.xdotool("key", "space")
        xwin.wait_for(lambda: xwin.xdotool("getwindowname", window).endswith(" — пауза"), 5,
                      "the pause")
        time.sleep(0.5)
        _, _, pixel = xwin.screen_with_windows(os.path.join(artifacts, picture + ".xwd"),
                                               [window])
        xwin.write_png(os.path.join(artifacts, picture + ".png"), w, h, pixel, x, y)
        xwin.xdotool("key", "Escape")
        xwin.close_message_boxes(TITLE, (splash, window), 1)
        xwin.close_and_expect_clean_exit(window, app)
        return lambda px, py: pixel(x + px, y + py)
    finally:
        if app is not None:
            xwin.stop_program(app)
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)


def cell_corner(pixel, cx, cy):
    """Inside the crossing's cell, off its grid lines and its number."""
    px, py = 280 + 10 + cx * PITCH, 10 + cy * PITCH
    return pixel(px - PITCH // 2 + 3, py - PITCH // 2 + 3)


def main():
    program, source_dir, artifacts = sys.argv[1:4]
    os.makedirs(artifacts, exist_ok=True)

    pixel = take(program, source_dir, artifacts, "two-sided", "Встречная волна", "two_sided")
    # The first ring of each side: next to node 1 at (2, 4) and next to node 2 at (8, 4).
    source_side = cell_corner(pixel, 1, 4)
    target_side = cell_corner(pixel, 9, 4)
    assert near(source_side, SOURCE_TINT), f"no source-side tint next to node 1: {source_side}"
    assert near(target_side, TARGET_TINT), f"no target-side tint next to node 2: {target_side}"
    print("two-sided wave: each side in its own tint")

    pixel = take(program, source_dir, artifacts, "hadlock", "Хэдлок", "hadlock")
    # Straight toward node 2 from node 1 the detour is 0: (3, 4) is tinted; the far corner,
    # away from node 2, is not reached.
    assert cell_corner(pixel, 3, 4) != (255, 255, 255), "no detour number next to node 1"
    assert cell_corner(pixel, 1, 1) == (255, 255, 255), "Hadlock's search spread like a wave"
    print("Hadlock: the search goes toward node 2 and leaves the far corner alone")
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

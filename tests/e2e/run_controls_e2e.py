#!/usr/bin/env python3
"""Drives the built program in a real X window with a window manager, as a person would, to
pause a routing run, step it back and on, and break it off: a 10 x 10 board opened from the
command line with a pace of 300 ms, routing started with the button; Space pauses the show (the
title says so), Left twice takes two trace steps back, Right twice shows them again exactly as
they were, Space goes on, Esc breaks the run off with one box "Трассировка прервана."; the stop
picture of an earlier run stays as it was, and the program exits cleanly when closed.

usage: run_controls_e2e.py PROGRAM SOURCE_DIR ARTIFACT_DIR

The screenshots of the paused show are kept as ARTIFACT_DIR/paused.png (paused),
ARTIFACT_DIR/stepped_back.png (two steps back)."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"
# The board comes from a file: the title names it.
BOARD_TITLE = "board.wtboard — " + TITLE
PAUSED_TITLE = BOARD_TITLE + " — пауза"
SIDE = 10
PITCH = 400 // (SIDE + 1)  # 36
NODES = [(1, 1), (10, 10), (1, 10), (10, 1)]
BOARD = """{
  "format": "wavetrace-board",
  "version": 1,
  "board": { "width": 10, "height": 10 },
  "nodes": [[1, 1], [10, 10], [1, 10], [10, 1]],
  "connections": [[1, 2], [3, 4]],
  "placementFinished": true
}
"""
RED = (255, 0, 0)


def board_pixels(pixel, x, y):
    """The board's 400 x 400 pixels on screen, as a list of rows."""
    left, top = x + 280 + 10, y + 10
    return [[pixel(left + px, top + py) for px in range(0, 400, 2)] for py in range(0, 400, 2)]


def red_count(rows):
    return sum(row.count(RED) for row in rows)


def main():
    program, source_dir, artifacts = sys.argv[1:4]
    os.makedirs(artifacts, exist_ok=True)
    desktop = xwin.Desktop()
    home = tempfile.mkdtemp(prefix="wavetrace-e2e-controls-")
    work = os.path.join(home, "work")
    config = os.path.join(home, "config")
    os.makedirs(config)
    app = None
    try:
        os.environ["XDG_CONFIG_HOME"] = config
        desktop.start_window_manager()
        os.makedirs(os.path.join(work, "Img"))
        # The stop picture of an earlier run: breaking a run off must leave it as it is.
        earlier_stop = b"BM an earlier stop picture"
        with open(os.path.join(work, "Img", "Image_Stop.bmp"), "wb") as out:
            out.write(earlier_stop)
        board = os.path.join(work, "board.wtboard")
        with open(board, "w", encoding="utf-8") as out:
            out.write(BOARD)
        app, splash, window = xwin.start_program(program, [board, "--step-ms", "300"], work,
                                                 source_dir, TITLE)
        x, y, w, h = xwin.geometry(window)
        print(f"main window at ({x}, {y}), {w}x{h}")

        # "Начать трассировку" below the table of 4 nodes: 23 * 4 + 27 = 119 pixels high.
        xwin.xdotool("mousemove", x + 16 + 40, y + 136 + 119 + 10 + 20)
        xwin.xdotool("click", "1")
        # 1-2 takes 18 steps of 300 ms: pause after a few of them.
        time.sleep(2.0)
        xwin.xdotool("windowactivate", window, check=False)
        xwin.xdotool("key", "space")
        xwin.wait_for(lambda: xwin.xdotool("getwindowname", window) == PAUSED_TITLE, 5,
                      "the title to say the show is paused")
        time.sleep(0.8)  # a pause is a pause: nothing more is drawn
        _, _, pixel = xwin.screen_with_windows(os.path.join(artifacts, "paused.xwd"), [window])
        paused = board_pixels(pixel, x, y)
        time.sleep(1.0)
        _, _, pixel = xwin.screen_with_windows(os.path.join(artifacts, "paused2.xwd"), [window])
        assert board_pixels(pixel, x, y) == paused, "the paused show went on drawing"
        xwin.write_png(os.path.join(artifacts, "paused.png"), w, h, pixel, x, y)
        steps_red = red_count(paused)
        assert steps_red > 0, "no trace step was shown before the pause"
        print(f"paused: the title says so and the board stays still ({steps_red} red samples)")

        for _ in range(2):
            xwin.xdotool("key", "Left")
            time.sleep(0.3)
        time.sleep(0.5)
        _, _, pixel = xwin.screen_with_windows(os.path.join(artifacts, "back.xwd"), [window])
        back = board_pixels(pixel, x, y)
        xwin.write_png(os.path.join(artifacts, "stepped_back.png"), w, h, pixel, x, y)
        assert red_count(back) < steps_red, "stepping back took no trace step away"
        for _ in range(2):
            xwin.xdotool("key", "Right")
            time.sleep(0.3)
        time.sleep(0.5)
        _, _, pixel = xwin.screen_with_windows(os.path.join(artifacts, "forward.xwd"), [window])
        assert board_pixels(pixel, x, y) == paused, "two steps on again do not show the board " \
                                                    "as it was when paused"
        print("two steps back took trace away; two steps on showed the board as it was")

        xwin.xdotool("key", "space")
        xwin.wait_for(lambda: xwin.xdotool("getwindowname", window) == BOARD_TITLE, 5,
                      "the title without the pause")
        time.sleep(1.0)
        _, _, pixel = xwin.screen_with_windows(os.path.join(artifacts, "going.xwd"), [window])
        assert red_count(board_pixels(pixel, x, y)) > steps_red, "the show did not go on"
        print("going on: more trace is shown")

        xwin.xdotool("key", "Escape")
        texts = []

        def read_box(index, box):
            texts.append(xwin.xdotool("getwindowname", box))
            assert xwin.is_dialog(box), "the box is no dialog"

        xwin.close_message_boxes(TITLE, (splash, window), 1, before_closing=read_box)
        time.sleep(1.0)
        assert not [win for win in xwin.visible_windows(TITLE) if win not in (splash, window)], \
            "more than one box after breaking the run off"
        with open(os.path.join(work, "Img", "Image_Stop.bmp"), "rb") as stop:
            assert stop.read() == earlier_stop, "the earlier stop picture was written over"
        print("Esc broke the run off with one box; the earlier stop picture is untouched")

        xwin.close_and_expect_clean_exit(window, app)
        print("1 passed, 0 failed")
        return 0
    finally:
        if app is not None:
            xwin.stop_program(app)
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

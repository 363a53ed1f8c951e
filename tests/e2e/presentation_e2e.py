#!/usr/bin/env python3
"""Drives the built program in a real X window under openbox on a 1920 x 1080 screen, by keyboard
only, as a teacher at a lectern would: F11 opens the board alone, full screen; the arrows and
Enter place both nodes, Ctrl+Enter finishes the placement, F5 starts routing with the wave view
on; mid-wave the view is photographed; once the run's boxes (inside the view) are closed, Esc
brings the main window back, and F11 opens and closes the view once more. Done for a 15 x 15 and a 2 x 2 board.

usage: presentation_e2e.py PROGRAM SOURCE_DIR ARTIFACT_DIR

The photographs are kept as ARTIFACT_DIR/presentation_15.png and ARTIFACT_DIR/presentation_2.png."""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"
BOARD_TITLE = "board.wtboard — " + TITLE
WIDTH, HEIGHT = 1920, 1080


def board_file(side):
    return ("{\n"
            '  "format": "wavetrace-board",\n'
            '  "version": 1,\n'
            f'  "board": {{ "width": {side}, "height": {side} }},\n'
            '  "nodes": [null, null],\n'
            '  "connections": [[1, 2]],\n'
            '  "placementFinished": false\n'
            "}\n")


def active_window():
    return int(xwin.xdotool("getactivewindow"))


def key(*keys):
    for k in keys:
        xwin.xdotool("key", k)
        time.sleep(0.05)


def one_board(program, source_dir, artifacts, home, side):
    work = os.path.join(home, f"work{side}")
    os.makedirs(os.path.join(work, "Img"))
    board = os.path.join(work, "board.wtboard")
    with open(board, "w", encoding="utf-8") as out:
        out.write(board_file(side))
    app, splash, window = xwin.start_program(program, [board, "--step-ms", "400"], work,
                                             source_dir, TITLE)
    try:
        xwin.xdotool("windowactivate", window, check=False)
        time.sleep(0.3)
        key("F11")
        view = xwin.wait_for(lambda: [w for w in xwin.visible_windows(TITLE)
                                      if w not in (splash, window)] or None, 10,
                             "the presentation view")[0]
        xwin.wait_for(lambda: xwin.geometry(view)[2:] == (WIDTH, HEIGHT), 10,
                      "the view to fill the screen")
        xwin.wait_for(lambda: active_window() == view, 5, "the view to have the focus")
        print(f"{side} x {side}: F11 opened the view full screen, {WIDTH} x {HEIGHT}")

        # Node 1 at (1, 1), node 2 at the far corner, by keyboard only.
        key("Right", "Return")
        key(*(["Right"] * (side - 1) + ["Down"] * (side - 1)))
        key("Return", "ctrl+Return")
        time.sleep(0.3)
        assert not [w for w in xwin.visible_windows(TITLE) if w not in (splash, window, view)], \
            "a box came up while placing by keyboard"
        key("F5")
        # Mid-wave: the rings come at 80 ms each.
        time.sleep(0.9 if side > 2 else 0.1)
        _, _, pixel = xwin.screen_with_windows(os.path.join(artifacts, f"view{side}.xwd"), [view])
        xwin.write_png(os.path.join(artifacts, f"presentation_{side}.png"), WIDTH, HEIGHT, pixel)
        tinted = sum(1 for y in range(0, HEIGHT - 140, 8) for x in range(0, WIDTH, 8)
                     if len(set(pixel(x, y))) > 1 and pixel(x, y) != (255, 0, 0))
        assert tinted > 50, "no wave tint in the view mid-wave"
        print(f"{side} x {side}: placed and routed by keyboard; photographed mid-wave")

        # The run's three last boxes open inside the view, over its strip: no window of their
        # own comes up. Each Return closes one.
        stop_picture = os.path.join(work, "Img", "Image_Stop.bmp")
        xwin.wait_for(lambda: os.path.exists(stop_picture) or None, 60, "the run to end")
        for _ in range(3):
            time.sleep(0.4)
            assert not [w for w in xwin.visible_windows(TITLE)
                        if w not in (splash, window, view)], "a box opened beside the view"
            key("Return")
        time.sleep(0.3)
        key("Escape")
        xwin.wait_for(lambda: view not in xwin.visible_windows(TITLE), 5, "the view to close")
        xwin.wait_for(lambda: active_window() == window, 5, "the main window back")
        with open(os.path.join(work, "Img", "Image_Stop.bmp"), "rb") as stop:
            assert stop.read(2) == b"BM", "no stop picture"
        key("F11")
        again = xwin.wait_for(lambda: [w for w in xwin.visible_windows(TITLE)
                                       if w not in (splash, window)] or None, 10,
                              "the view again")[0]
        xwin.wait_for(lambda: active_window() == again, 5, "the view to have the focus")
        key("F11")
        xwin.wait_for(lambda: again not in xwin.visible_windows(TITLE), 5, "F11 to close it")
        print(f"{side} x {side}: Esc and F11 brought the main window back")
        # The board was placed on since it was opened: closing asks to save it (Return saves).
        xwin.close_window(window)
        xwin.close_message_boxes(TITLE, (splash, window), 1)
        code = app.wait(timeout=10)
        _, errors = app.communicate()
        assert code == 0, f"exit code {code}"
        assert not any(word in errors for word in ("Sanitizer", "runtime error", "Segmentation")), \
            errors
    finally:
        if app.poll() is None:
            xwin.stop_program(app)


def main():
    program, source_dir, artifacts = sys.argv[1:4]
    os.makedirs(artifacts, exist_ok=True)
    desktop = xwin.Desktop(f"{WIDTH}x{HEIGHT}")
    home = tempfile.mkdtemp(prefix="wavetrace-e2e-presentation-")
    config = os.path.join(home, "config")
    os.makedirs(os.path.join(config, "wavetrace"))
    with open(os.path.join(config, "wavetrace", "wavetrace.conf"), "w") as out:
        out.write("[waveView]\nshown=true\n")
    os.environ["XDG_CONFIG_HOME"] = config
    desktop.start_window_manager()
    try:
        for side in (15, 2):
            one_board(program, source_dir, artifacts, home, side)
        print("2 passed, 0 failed")
        return 0
    finally:
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())

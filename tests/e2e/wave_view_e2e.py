#!/usr/bin/env python3
"""Drives the built program in a real X window with a window manager, as a person would, to
watch a wave: a 5 x 5 board with a wall of nodes down its middle column, node 1 left of the wall
and node 2 right of it; the wave view is turned on with a right click on the board and a click
on "Показывать волну"; routing starts. While the message that nodes 1 and 2 cannot be joined is
open, the screen must show the wave's tint around node 1 and none beyond the wall. The view is
remembered in the user's settings; the snapshots hold no wave.

usage: wave_view_e2e.py PROGRAM SOURCE_DIR ARTIFACT_DIR

The screenshot taken while the message is open is kept as ARTIFACT_DIR/wave_failure.png."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"
WHITE = (255, 255, 255)
SIDE = 5
PITCH = 400 // (SIDE + 1)  # 66
SOURCE = (1, 3)
TARGET = (5, 3)
WALL = [(3, y) for y in range(1, SIDE + 1)]


def is_tint(rgb):
    """A pale colour of the wave's ramp: light, not white, not the grid's grey."""
    return rgb != WHITE and min(rgb) >= 150 and max(rgb) - min(rgb) >= 20


def main():
    program, source_dir, artifacts = sys.argv[1:4]
    os.makedirs(artifacts, exist_ok=True)
    server = xwin.start_x_server()
    home = tempfile.mkdtemp(prefix="wavetrace-e2e-wave-")
    work = os.path.join(home, "work")
    config = os.path.join(home, "config")
    os.makedirs(config)
    manager = None
    app = None
    try:
        # The window manager and the program keep their settings in a folder of the test's own.
        os.environ["XDG_CONFIG_HOME"] = config
        manager = xwin.start_window_manager()
        shutil.copytree(os.path.join(source_dir, "Img"), os.path.join(work, "Img"),
                        ignore=shutil.ignore_patterns("Image_*.bmp"))
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        app = subprocess.Popen([program], cwd=work, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)

        splash = xwin.wait_for(lambda: xwin.visible_windows(TITLE), 10, "the splash")[0]

        def main_window():
            shown = [win for win in xwin.visible_windows(TITLE) if win != splash]
            return shown[0] if shown else None

        window = xwin.wait_for(main_window, 15, "the main window")
        time.sleep(0.5)
        x, y, w, h = xwin.geometry(window)
        assert (w, h) == (700, 420), f"main window client area {w}x{h}"
        print(f"main window at ({x}, {y}), {w}x{h}")

        def type_into(left, top, text):
            xwin.xdotool("mousemove", x + left, y + top)
            xwin.xdotool("click", "1")
            time.sleep(0.1)
            xwin.xdotool("key", "ctrl+a")
            xwin.xdotool("type", text)
            xwin.xdotool("key", "Tab")
            time.sleep(0.2)

        # Board 5 x 5 and 7 nodes, typed into the three spin edits.
        type_into(16 + 20, 32 + 11, str(SIDE))
        type_into(80 + 20, 32 + 11, str(SIDE))
        type_into(168 + 30, 32 + 11, "7")

        def crossing(cx, cy):
            return xwin.crossing(x, y, PITCH, cx, cy)

        xwin.place_nodes(x, y, PITCH, [SOURCE, TARGET] + WALL)
        xwin.tick(x, y, 2, 1)  # nodes 1 and 2, across the wall: cannot be joined
        xwin.tick(x, y, 4, 3)  # nodes 3 and 4, neighbours in the wall: routed first, draws the markers

        # Right click on the board, then "Показывать волну", chosen as a user does with the keys:
        # the entry after the live ones of the board files, the picture and editing ("Открыть
        # плату…", "Сохранить плату…", "Сохранить плату как…", "Сохранить рисунок…", "Отменить
        # …", "Расставить узлы заново"; "Повторить" is grey and skipped).
        px, py = crossing(2, 2)
        xwin.xdotool("mousemove", px + 10, py + 10)
        xwin.xdotool("click", "3")
        time.sleep(0.5)
        for _ in range(7):
            xwin.xdotool("key", "Down")
            time.sleep(0.1)
        xwin.xdotool("key", "Return")
        time.sleep(0.3)
        settings = os.path.join(config, "wavetrace", "wavetrace.conf")
        xwin.wait_for(lambda: os.path.exists(settings) and "shown=true" in open(settings).read(),
                      5, "the wave view to be turned on and stored")
        print("turned the wave view on through the board menu; it is stored")

        # "Начать трассировку": below the table of 7 nodes.
        xwin.xdotool("mousemove", x + 16 + 60, y + 136 + 188 + 10 + 20)
        xwin.xdotool("click", "1")

        checked = []

        def check_failure_box(index, box):
            if index == 0:
                # The failure message: moved off the board, as a person would drag it.
                time.sleep(0.3)
                xwin.xdotool("windowmove", box, x + 5, y + 60)
                time.sleep(0.5)
                shot = xwin.screen_with_windows(os.path.join(artifacts, "wave_failure.xwd"),
                                                [box])
                check_wave_on_screen(shot, crossing, artifacts, (x, y, w, h))
                checked.append(box)

        xwin.close_message_boxes(TITLE, (splash, window), 4, before_closing=check_failure_box)
        assert checked, "the failure message did not come"
        print("closed the failure message, the completion message and the two time reports")

        # The snapshots are of the scheme layer alone: no tint in them.
        width, height, pixel = xwin.read_bmp(os.path.join(work, "Img", "Image_Stop.bmp"))
        assert (width, height) == (400, 400)
        tinted = [(px, py) for py in range(0, 400, 3) for px in range(0, 400, 3)
                  if is_tint(pixel(px, py))]
        assert not tinted, f"the stop snapshot holds the wave's tint at {tinted[:5]}"
        print("the stop snapshot holds no wave")

        xwin.close_and_expect_clean_exit(window, app)
        print("1 passed, 0 failed")
        return 0
    finally:
        if app is not None:
            xwin.stop_program(app)
        if manager is not None:
            manager.terminate()
            manager.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(home, ignore_errors=True)


def check_wave_on_screen(shot, crossing, artifacts, window):
    """The wave's tint in the cells left of the wall, none right of it."""
    _, _, pixel = shot
    x, y, w, h = window
    xwin.write_png(os.path.join(artifacts, "wave_failure.png"), w, h, pixel, x, y)

    def cell_corner(cx, cy):
        # Inside the crossing's cell, off its grid lines and its number.
        px, py = crossing(cx, cy)
        return pixel(px - PITCH // 2 + 4, py - PITCH // 2 + 4)

    left = [(cx, cy) for cx in (1, 2) for cy in range(1, SIDE + 1) if (cx, cy) != SOURCE]
    right = [(cx, cy) for cx in (4, 5) for cy in range(1, SIDE + 1) if (cx, cy) != TARGET]
    for cell in left:
        assert is_tint(cell_corner(*cell)), f"no tint at {cell}: {cell_corner(*cell)}"
    for cell in right + WALL:
        assert cell_corner(*cell) == WHITE, f"tint beyond the wall at {cell}: {cell_corner(*cell)}"
    # The wave's numbers: dark grey digits on a crossing of the wave.
    px, py = crossing(2, 2)
    digits = [pixel(px + dx, py + dy) for dx in range(-6, 7) for dy in range(-7, 8)]
    assert any(max(rgb) <= 96 for rgb in digits), "no digits at (2, 2)"
    print(f"the wave's tint covers the {len(left)} crossings left of the wall and none of the "
          f"{len(right)} beyond it")


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Drives the built program in a real X window under openbox, as a person would, to draw a
board's walls and costs and watch the wave with costs go around them:

1. a 7 x 7 board from a file, node 1 at (1, 4) and node 2 at (7, 4) to be joined, the wave with
   costs chosen and the wave view on (the user's settings); the drawing mode is turned on with a
   right click on the board and "Рисовать препятствия и стоимость", and the title says so;
2. a drag of the mouse down column 4 from row 2 to row 6 draws an unbroken wall, though the
   pointer skips rows 3 and 5; a click on (4, 7) and the key 9 make that crossing cost 9, so
   the cheapest way round the wall is over the top, through (4, 1);
3. F5 routes, Space pauses the show and Right steps it on until the trace, drawn back from
   node 2, has come to (4, 1); the main window is photographed then: the wall is hatched, the
   cost's shade and digit are in its cell, the trace is red through (4, 1) and not through
   (4, 7), and the wave's plates are on the crossings it reached; F11 shows the same moment full
   screen in the presentation view, photographed too, and F11 closes it. Space lets the show go on to
   its end; the stop snapshot has the same trace;
4. Ctrl+S saves the board to its file as version 2, with the wall and the cost drawn, and the
   window closes with exit code 0.

usage: walls_costs_e2e.py PROGRAM SOURCE_DIR ARTIFACT_DIR

Kept in ARTIFACT_DIR: walls_costs.png (the main window paused mid-trace, the README's picture) and
walls_costs_full.png (the presentation view at that moment, full screen)."""
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"
DRAWING_TITLE = "рисование препятствий"
WHITE = (255, 255, 255)
RED = (255, 0, 0)
SIDE = 7
PITCH = 400 // (SIDE + 1)  # 50
SCREEN = (1280, 1024)
WALL = [(4, y) for y in range(2, 7)]
COSTLY = (4, 7)
OVER_THE_TOP = (4, 1)
BOARD = {"format": "wavetrace-board", "version": 1, "board": {"width": SIDE, "height": SIDE},
         "nodes": [[1, 4], [7, 4]], "connections": [[1, 2]], "placementFinished": True}


def title_of(window):
    return xwin.xdotool("getwindowname", window, check=False)


def main():
    program, source_dir, artifacts = sys.argv[1:4]
    os.makedirs(artifacts, exist_ok=True)
    desktop = xwin.Desktop()
    home = tempfile.mkdtemp(prefix="wavetrace-e2e-walls-")
    work = os.path.join(home, "work")
    config = os.path.join(home, "config")
    os.makedirs(os.path.join(config, "wavetrace"))
    os.makedirs(work)
    process = None
    try:
        os.environ["XDG_CONFIG_HOME"] = config
        desktop.start_window_manager()
        with open(os.path.join(config, "wavetrace", "wavetrace.conf"), "w") as f:
            f.write("[routing]\nmethod=cost\n\n[waveView]\nshown=true\n\n"
                    "[showing]\npauseMs=20\n")
        with open(os.path.join(work, "board.wtboard"), "w") as f:
            json.dump(BOARD, f)
        process, splash, window = xwin.start_program(program, ["board.wtboard"], work,
                                                     source_dir, TITLE)
        x, y, w, h = xwin.geometry(window)
        print(f"main window at ({x}, {y}), {w}x{h}")

        def crossing(cx, cy):
            return xwin.crossing(x, y, PITCH, cx, cy)

        # The board's menu, from its last entry up: "Справка", the language's submenu, then the
        # drawing mode.
        px, py = crossing(2, 2)
        xwin.xdotool("mousemove", px + 10, py + 10)
        xwin.xdotool("click", "3")
        time.sleep(0.5)
        for _ in range(3):
            xwin.xdotool("key", "Up")
            time.sleep(0.1)
        xwin.xdotool("key", "Return")
        xwin.wait_for(lambda: DRAWING_TITLE in title_of(window), 5, "the drawing mode's title")
        print(f"drawing mode on: {title_of(window)!r}")

        # A drag down column 4, the pointer reported at rows 2, 4 and 6 only.
        px, py = crossing(*WALL[0])
        xwin.xdotool("mousemove", px, py)
        time.sleep(0.1)
        xwin.xdotool("mousedown", "1")
        for cell in (WALL[2], WALL[4]):
            time.sleep(0.1)
            xwin.xdotool("mousemove", *crossing(*cell))
        time.sleep(0.1)
        xwin.xdotool("mouseup", "1")
        time.sleep(0.2)
        # A click puts a wall on (4, 7), and 9 makes it a crossing that costs 9.
        xwin.xdotool("mousemove", *crossing(*COSTLY))
        time.sleep(0.1)
        xwin.xdotool("click", "1")
        time.sleep(0.2)
        xwin.xdotool("key", "9")
        time.sleep(0.3)

        # F5 routes; Space pauses the show at once, and Right steps it on, unit by unit, until
        # the trace, drawn back from node 2, has come over the top of the wall to (4, 1).
        xwin.xdotool("key", "F5")
        xwin.xdotool("key", "space")
        time.sleep(0.3)
        shot_path = os.path.join(artifacts, "walls_costs.xwd")
        shot = None
        for _ in range(120):
            xwin.xdotool("key", "Right")
            time.sleep(0.15)
            shot = xwin.screen_with_windows(shot_path, [window])[2]
            if red_in_cell(shot, crossing, OVER_THE_TOP):
                break
        assert shot is not None and red_in_cell(shot, crossing, OVER_THE_TOP), \
            "the trace never came to (4, 1)"
        xwin.write_png(os.path.join(artifacts, "walls_costs.png"), w, h, shot, x, y)
        print(f"paused with the trace at (4, 1): {title_of(window)!r}")
        check_board(shot, crossing)

        # F11: the same moment full screen, in the presentation view; F11 again closes it.
        xwin.xdotool("key", "F11")
        view = xwin.wait_for(lambda: [v for v in xwin.visible_windows(TITLE)
                                      if v not in (splash, window)] or None, 10,
                             "the presentation view")[0]
        xwin.wait_for(lambda: xwin.geometry(view)[2:] == SCREEN, 10, "the view full screen")
        time.sleep(0.5)
        full = xwin.screen_with_windows(os.path.join(artifacts, "walls_costs_full.xwd"), [view])
        xwin.write_png(os.path.join(artifacts, "walls_costs_full.png"), *SCREEN, full[2])
        check_full_screen(full[2])
        xwin.xdotool("key", "F11")
        xwin.wait_for(lambda: view not in xwin.visible_windows(TITLE), 5, "F11 to close the view")
        xwin.xdotool("windowactivate", window, check=False)
        time.sleep(0.3)
        xwin.xdotool("key", "space")
        # The run ends with its completion message and the two time reports.
        xwin.close_message_boxes(TITLE, (splash, window), 3)

        # The stop snapshot: the scheme layer with the trace, over the top of the wall.
        _, _, snapshot = xwin.read_bmp(os.path.join(work, "Img", "Image_Stop.bmp"))

        def layer_crossing(cx, cy):
            return cx * PITCH, cy * PITCH

        assert snapshot(*layer_crossing(*OVER_THE_TOP)) == RED, "no trace through (4, 1)"
        assert snapshot(*layer_crossing(*COSTLY)) != RED, "the trace went through the costly (4, 7)"
        print("the stop snapshot's trace goes over the top of the wall")
        # Ctrl+S saves the board to its file, as version 2 with the wall and the cost.
        xwin.xdotool("windowactivate", window, check=False)
        time.sleep(0.2)
        xwin.xdotool("key", "ctrl+s")
        xwin.wait_for(lambda: "*" not in title_of(window), 5, "the board to be saved")
        with open(os.path.join(work, "board.wtboard")) as f:
            saved = json.load(f)
        assert saved["version"] == 2, saved
        rows = saved["costs"][0]
        drawn = {(cx + 1, cy + 1): rows[cy][cx] for cy in range(SIDE) for cx in range(SIDE)
                 if rows[cy][cx] != "1"}
        assert drawn == {**{cell: "#" for cell in WALL}, COSTLY: "9"}, drawn
        print("Ctrl+S saved the board as version 2 with the wall and the cost")
        xwin.close_and_expect_clean_exit(window, process)
        process = None
        print("1 passed, 0 failed")
        return 0
    finally:
        if process is not None:
            xwin.stop_program(process)
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)


def red_in_cell(pixel, crossing, at):
    """Whether the trace's red is drawn in the crossing's cell: on the line, or around the wave's
    plate where the plate covers the crossing itself."""
    px, py = crossing(*at)
    return sum(1 for dx in range(-PITCH // 2 + 2, PITCH // 2 - 1)
               for dy in range(-PITCH // 2 + 2, PITCH // 2 - 1)
               if pixel(px + dx, py + dy) == RED) >= 20


def check_full_screen(pixel):
    """The presentation view at the same moment: the trace's red, the cost's orange shade and
    the wave's tints, each over a large area of the screen."""
    red = shade = tint = 0
    for py in range(0, SCREEN[1], 4):
        for px in range(0, SCREEN[0], 4):
            r, g, b = pixel(px, py)
            red += (r, g, b) == RED
            shade += r > 200 and 140 <= g <= 200 and b < 120
            tint += (r, g, b) != WHITE and min(r, g, b) >= 150 and max(r, g, b) - min(r, g, b) >= 20
    assert red >= 100, f"little of the trace full screen ({red})"
    assert shade >= 100, f"little of the cost's shade full screen ({shade})"
    assert tint >= 2000, f"little of the wave's tint full screen ({tint})"
    print(f"full screen: the trace ({red}), the cost's shade ({shade}) and the wave ({tint}), "
          "in samples of every fourth pixel")


def check_board(pixel, crossing):
    """The wall hatched, the costly crossing shaded with its digit, the trace red through (4, 1)
    and not (4, 7), plates of the wave on the crossings left of the wall."""

    def cell(cx, cy):
        px, py = crossing(cx, cy)
        return [pixel(px + dx, py + dy) for dx in range(-PITCH // 2 + 3, PITCH // 2 - 2)
                for dy in range(-PITCH // 2 + 3, PITCH // 2 - 2)]

    for wall in WALL:
        colours = set(cell(*wall))
        assert len(colours) >= 2 and WHITE in colours, f"no hatching at {wall}: {colours}"
    shaded = [c for c in cell(*COSTLY) if c != WHITE and c != RED]
    assert len(shaded) > PITCH * PITCH // 3, f"the costly crossing is not shaded ({len(shaded)})"
    assert red_in_cell(pixel, crossing, OVER_THE_TOP), "no trace through (4, 1) on the screen"
    assert not red_in_cell(pixel, crossing, COSTLY), "a trace through (4, 7) on the screen"
    # The wave's tint and plates on crossings it reached and the trace has not taken.
    for reached in ((2, 2), (3, 5), (5, 5)):
        colours = set(cell(*reached))
        assert len(colours) >= 3, f"no plate of the wave at {reached}: {colours}"
    print("on the screen: the wall hatched, (4, 7) shaded, the trace over the top, the plates")


if __name__ == "__main__":
    sys.exit(main())

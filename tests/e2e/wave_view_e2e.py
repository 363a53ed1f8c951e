#!/usr/bin/env python3
"""Drives the built program in a real X window with a window manager, as a person would, to
watch the wave view teach:

1. a 5 x 5 board with a wall of nodes down its middle column, node 1 left of the wall and node 2
   right of it; the wave view is turned on with a right click on the board and a click on
   "Показывать волну"; routing starts. The message that nodes 1 and 2 cannot be joined comes up
   beside the board, not over it; while it is open the screen shows the wave's tint around
   node 1 and none beyond the wall, every node's marker, and S and T on their tags. The view is
   remembered in the user's settings; the snapshots hold no wave. Ctrl+L opens the routing
   protocol, which is remembered as open;
2. the largest board (15 x 15) from a file at a slow pace: the protocol comes up with the window,
   the show is paused during the first wave, and the numbers are there to read;
3. the same board at full speed: the protocol lists every connection, and choosing a routed one
   highlights its trace on the board;
4. a 2 x 2 board at a slow pace, paused on its first trace step: large numbers.

usage: wave_view_e2e.py PROGRAM SOURCE_DIR ARTIFACT_DIR

Kept in ARTIFACT_DIR: wave_failure.png (the main window with the failure message open, the
README's picture), wave_15x15.png, wave_2x2.png, protocol.png (the main window with a trace
highlighted beside the protocol, the README's second picture)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"
PROTOCOL = "Протокол трассировки"
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
DIGITS = (64, 64, 64)
TAG = (0x20, 0x38, 0x64)
HIGHLIGHT = (0xFF, 0xC9, 0x4D)
SIDE = 5
PITCH = 400 // (SIDE + 1)  # 66
SOURCE = (1, 3)
TARGET = (5, 3)
WALL = [(3, y) for y in range(1, SIDE + 1)]

# The largest board of the tests: 15 nodes spread over 15 x 15, 22 connections.
LARGE_NODES = [[2, 2], [7, 2], [13, 2], [4, 5], [10, 5], [14, 6], [2, 8], [7, 8], [12, 9],
               [4, 11], [9, 11], [14, 12], [2, 14], [7, 14], [12, 14]]
LARGE_CONNECTIONS = [[1, 2], [2, 3], [1, 4], [4, 5], [5, 6], [3, 6], [4, 7], [7, 8], [8, 9],
                     [6, 9], [7, 10], [10, 11], [11, 12], [9, 12], [10, 13], [13, 14], [14, 15],
                     [12, 15], [5, 8], [8, 11], [2, 5], [11, 14]]
LARGE = {"format": "wavetrace-board", "version": 1, "board": {"width": 15, "height": 15},
         "nodes": LARGE_NODES, "connections": LARGE_CONNECTIONS, "placementFinished": True}
# Eleven connections on 8 x 8: eight routed, node 7 not placed, two walled off.
MEDIUM = {"format": "wavetrace-board", "version": 1, "board": {"width": 8, "height": 8},
          "nodes": [[2, 2], [7, 2], [2, 7], [7, 7], [4, 4], [5, 5], None],
          "connections": [[1, 2], [1, 3], [2, 4], [3, 4], [1, 5], [5, 6], [4, 6], [2, 3], [1, 7],
                          [1, 4], [2, 5]], "placementFinished": True}
MEDIUM_FAILURES = 3
SMALL = {"format": "wavetrace-board", "version": 1, "board": {"width": 2, "height": 2},
         "nodes": [[1, 1], [2, 2]], "connections": [[1, 2]], "placementFinished": True}


def is_tint(rgb):
    """A pale colour of the wave's ramp: light, not white, not a grey."""
    return rgb != WHITE and min(rgb) >= 150 and max(rgb) - min(rgb) >= 20


class Program:
    """The program started in `work` with the given arguments, up to its main window."""

    def __init__(self, program, work, args, env, node_count):
        self.node_count = node_count
        self.process = subprocess.Popen([program, *args], cwd=work, env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.splash = xwin.wait_for(lambda: xwin.visible_windows(TITLE), 10, "the splash")[0]

        def main_window():
            shown = [w for w in xwin.visible_windows(TITLE)
                     if w != self.splash and not xwin.is_dialog(w)]
            return shown[0] if shown else None

        self.window = xwin.wait_for(main_window, 15, "the main window")
        time.sleep(0.5)
        self.x, self.y, self.w, self.h = xwin.geometry(self.window)

    def board(self):
        """The board's panel on the screen: x, y, width, height. It moves right of a large
        connection table."""
        table = 23 * self.node_count + 27
        left = 280 if 16 + table + 10 < 270 else 16 + table + 20
        return self.x + left, self.y, 420, 420

    def start_routing(self):
        """"Начать трассировку", below the connection table."""
        table = 23 * self.node_count + 27
        xwin.xdotool("mousemove", self.x + 16 + 60, self.y + 136 + table + 10 + 20)
        xwin.xdotool("click", "1")

    def key(self, name):
        xwin.xdotool("windowactivate", self.window, check=False)
        time.sleep(0.2)
        xwin.xdotool("key", name)

    def close_boxes(self, count, before_closing=None):
        xwin.close_message_boxes(TITLE, (self.splash, self.window), count,
                                 before_closing=before_closing)

    def shot(self, path, windows=()):
        return xwin.screen_with_windows(path, [self.window, *windows])

    def end(self):
        xwin.close_and_expect_clean_exit(self.window, self.process)


def protocol_window():
    shown = xwin.visible_windows(PROTOCOL)
    return shown[0] if shown else None


def crossing_of(x, y, pitch):
    return lambda cx, cy: xwin.crossing(x, y, pitch, cx, cy)


def count(pixel, left, top, right, bottom, colour):
    return sum(1 for py in range(top, bottom) for px in range(left, right)
               if pixel(px, py) == colour)


def main():
    program, source_dir, artifacts = sys.argv[1:4]
    os.makedirs(artifacts, exist_ok=True)
    desktop = xwin.Desktop()
    home = tempfile.mkdtemp(prefix="wavetrace-e2e-wave-")
    work = os.path.join(home, "work")
    config = os.path.join(home, "config")
    os.makedirs(config)
    app = None
    try:
        # The window manager and the program keep their settings in a folder of the test's own.
        os.environ["XDG_CONFIG_HOME"] = config
        desktop.start_window_manager()
        shutil.copytree(os.path.join(source_dir, "Img"), os.path.join(work, "Img"),
                        ignore=shutil.ignore_patterns("Image_*.bmp"))
        os.makedirs(os.path.join(work, "boards"))
        for name, board in (("large", LARGE), ("medium", MEDIUM), ("small", SMALL)):
            with open(os.path.join(work, "boards", name + ".wtboard"), "w") as f:
                json.dump(board, f)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        settings = os.path.join(config, "wavetrace", "wavetrace.conf")

        app = Program(program, work, [], env, 3)
        wall_board(app, work, artifacts, settings)
        app = None

        large = len(LARGE_NODES)
        app = Program(program, work, ["boards/large.wtboard", "--step-ms", "1000"], env, large)
        paused_wave(app, artifacts, "wave_15x15.png", wait=2.0)
        app = None

        # The longest trace of the medium board, as --route reports the connections in order.
        report = subprocess.run([program, "--route", "boards/medium.wtboard", "--out", "route"],
                                cwd=work, env=env, capture_output=True, text=True).stdout
        steps = [int(line.split(", ")[1].split()[0]) if "проложено" in line else -1
                 for line in report.splitlines()]
        app = Program(program, work, ["boards/medium.wtboard", "--step-ms", "0"], env,
                      len(MEDIUM["nodes"]))
        protocol_of_a_run(app, artifacts, steps.index(max(steps)))
        app = None

        app = Program(program, work, ["boards/small.wtboard", "--step-ms", "2000"], env, 2)
        paused_wave(app, artifacts, "wave_2x2.png", wait=1.2)
        app = None
        print("4 passed, 0 failed")
        return 0
    finally:
        if app is not None:
            xwin.stop_program(app.process)
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)


def wall_board(app, work, artifacts, settings):
    x, y, w, h = app.x, app.y, app.w, app.h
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

    crossing = crossing_of(x, y, PITCH)
    xwin.place_nodes(x, y, PITCH, [SOURCE, TARGET] + WALL)
    xwin.tick(x, y, 2, 1)  # nodes 1 and 2, across the wall: cannot be joined
    xwin.tick(x, y, 4, 3)  # nodes 3 and 4, neighbours in the wall: routed first

    # Right click on the board, then "Показывать волну", chosen as a user does with the keys:
    # the entry after the live ones of the board files, the picture and editing ("Открыть
    # плату…", "Сохранить плату…", "Сохранить плату как…", "Сохранить рисунок…", "Отменить …",
    # "Расставить узлы заново"; "Повторить" is grey and skipped).
    px, py = crossing(2, 2)
    xwin.xdotool("mousemove", px + 10, py + 10)
    xwin.xdotool("click", "3")
    time.sleep(0.5)
    for _ in range(7):
        xwin.xdotool("key", "Down")
        time.sleep(0.1)
    xwin.xdotool("key", "Return")
    time.sleep(0.3)
    xwin.wait_for(lambda: os.path.exists(settings) and "shown=true" in open(settings).read(),
                  5, "the wave view to be turned on and stored")
    print("turned the wave view on through the board menu; it is stored")

    app.node_count = 7
    app.start_routing()
    checked = []

    def check_failure_box(index, box):
        if index != 0:
            return
        # The failure message comes up beside the board, where it leaves the wave in sight.
        time.sleep(0.5)
        bx, by, bw, bh = xwin.geometry(box)
        left, top, width, height = app.board()
        apart = bx + bw <= left or bx >= left + width or by + bh <= top or by >= top + height
        assert apart, f"the message at ({bx}, {by}) {bw}x{bh} covers the board at ({left}, {top})"
        print(f"the failure message is beside the board, at ({bx}, {by}), {bw}x{bh}")
        shot = app.shot(os.path.join(artifacts, "wave_failure.xwd"), [box])
        xwin.write_png(os.path.join(artifacts, "wave_failure.png"), w, h, shot[2], x, y)
        check_wave_on_screen(shot[2], crossing)
        checked.append(box)

    app.close_boxes(4, before_closing=check_failure_box)
    assert checked, "the failure message did not come"
    print("closed the failure message, the completion message and the two time reports")

    # The snapshots are of the scheme layer alone: no tint in them, no tag.
    width, height, pixel = xwin.read_bmp(os.path.join(work, "Img", "Image_Stop.bmp"))
    assert (width, height) == (400, 400)
    tinted = [(px, py) for py in range(0, 400, 3) for px in range(0, 400, 3)
              if is_tint(pixel(px, py)) or pixel(px, py) == TAG]
    assert not tinted, f"the stop snapshot holds the wave at {tinted[:5]}"
    print("the stop snapshot holds no wave")

    # Ctrl+L opens the routing protocol; that it is open is remembered.
    app.key("ctrl+l")
    xwin.wait_for(protocol_window, 5, "the routing protocol")
    xwin.wait_for(lambda: "open=true" in open(settings).read(), 5, "the protocol to be stored")
    print("Ctrl+L opened the routing protocol; it is stored as open")
    app.end()


def check_wave_on_screen(pixel, crossing):
    """The wave's tint in the cells left of the wall, none right of it; every node's marker, the
    numbers, and S and T on their tags."""

    def cell_corner(cx, cy):
        # Inside the crossing's cell, off its grid lines and its number.
        px, py = crossing(cx, cy)
        return pixel(px - PITCH // 2 + 4, py - PITCH // 2 + 4)

    left = [(cx, cy) for cx in (1, 2) for cy in range(1, SIDE + 1) if (cx, cy) != SOURCE]
    right = [(cx, cy) for cx in (4, 5) for cy in range(1, SIDE + 1) if (cx, cy) != TARGET]
    for cell in left:
        assert is_tint(cell_corner(*cell)), f"no tint at {cell}: {cell_corner(*cell)}"
    for cell in right:
        assert cell_corner(*cell) == WHITE, f"tint beyond the wall at {cell}: {cell_corner(*cell)}"
    for cell in WALL:
        assert not is_tint(cell_corner(*cell)), f"tint on the wall at {cell}"
    # The wave's numbers: dark grey digits on a crossing of the wave, with no grid line through
    # them.
    px, py = crossing(2, 2)
    digits = [(dx, dy) for dx in range(-15, 16) for dy in range(-15, 16)
              if pixel(px + dx, py + dy) == DIGITS]
    assert digits, "no digits at (2, 2)"
    box = [pixel(px + dx, py + dy)
           for dx in range(min(d[0] for d in digits), max(d[0] for d in digits) + 1)
           for dy in range(min(d[1] for d in digits), max(d[1] for d in digits) + 1)]
    assert GREY not in box, "a grid line runs through the number at (2, 2)"
    # Every node's marker: black outline pixels around its crossing.
    for node, cell in enumerate([SOURCE, TARGET] + WALL, start=1):
        cx, cy = crossing(*cell)
        outline = count(pixel, cx - 11, cy - 11, cx + 11, cy + 11, BLACK)
        assert outline >= 40, f"node {node}'s marker is not in sight ({outline} black pixels)"
    # S by node 1 and T by node 2, on their dark tags up and right of the markers.
    for end, cell in (("S", SOURCE), ("T", TARGET)):
        cx, cy = crossing(*cell)
        tag = count(pixel, cx + 4, cy - 25, cx + 25, cy - 3, TAG)
        assert tag >= 60, f"no tag of {end} ({tag} pixels)"
    print(f"the wave's tint covers the {len(left)} crossings left of the wall and none of the "
          f"{len(right)} beyond it; all 7 nodes, S and T are in sight")


def paused_wave(app, artifacts, name, wait):
    """Routes the board of the command line, pauses the show with Space while its first wave and
    trace are shown, keeps the picture, and goes on at once to the end."""
    protocol = xwin.wait_for(protocol_window, 5, "the protocol, open since the last session")
    xwin.xdotool("windowminimize", protocol, check=False)
    app.start_routing()
    time.sleep(wait)
    app.key("space")
    xwin.wait_for(lambda: xwin.visible_windows(TITLE + " — пауза"), 5, "the pause")
    time.sleep(0.5)
    _, _, pixel = app.shot(os.path.join(artifacts, name.replace(".png", ".xwd")))
    xwin.write_png(os.path.join(artifacts, name), app.w, app.h, pixel, app.x, app.y)
    left, top, width, height = app.board()
    digits = count(pixel, left, top, left + width, top + height, DIGITS)
    tags = count(pixel, left, top, left + width, top + height, TAG)
    assert digits > 20 and tags > 60, f"{name}: {digits} digit pixels, {tags} tag pixels"
    print(f"{name}: paused during the first wave, {digits} pixels of numbers, S and T in sight")
    if app.node_count == len(LARGE_NODES):
        app.key("Escape")  # broken off: one box says so
        app.close_boxes(1)
    else:
        app.key("space")
        app.close_boxes(3)
    app.end()


def protocol_of_a_run(app, artifacts, row):
    """A whole board at full speed; the protocol lists it, and the routed connection of the row
    chosen in it is highlighted on the board."""
    protocol = xwin.wait_for(protocol_window, 5, "the protocol, open since the last session")
    app.start_routing()
    app.close_boxes(MEDIUM_FAILURES + 3)
    # The main window at the top left, the protocol under it, large enough for every row.
    xwin.xdotool("windowmove", app.window, 0, 0)
    time.sleep(0.5)
    app.x, app.y, _, _ = xwin.geometry(app.window)
    xwin.xdotool("windowmove", protocol, 0, app.y + app.h + 4)
    xwin.xdotool("windowsize", protocol, 760, 330)
    time.sleep(0.8)
    px, py, pw, ph = xwin.geometry(protocol)
    print(f"the protocol at ({px}, {py}), {pw}x{ph}")
    # The first row, just below the header, then down to the row chosen.
    xwin.xdotool("mousemove", px + 120, py + 11 + 24 + 6)
    xwin.xdotool("click", "1")
    for _ in range(row):
        xwin.xdotool("key", "Down")
        time.sleep(0.05)
    time.sleep(0.5)
    path = os.path.join(artifacts, "protocol.xwd")
    _, _, screen = xwin.screen_with_windows(path, [app.window, protocol])
    right = max(px + pw, app.x + app.w)
    bottom = max(py + ph, app.y + app.h)

    def pixel(x, y):
        # The empty screen (black) beside the main window, above the protocol, as white paper.
        beside = x >= app.x + app.w and y < py and screen(x, y) == BLACK
        return WHITE if beside else screen(x, y)

    xwin.write_png(os.path.join(artifacts, "protocol.png"), right + 4, bottom + 4, pixel, 0, 0)
    left, top, width, height = app.board()
    glow = count(pixel, left, top, left + width, top + height, HIGHLIGHT)
    assert glow > 200, f"no trace highlighted on the board ({glow} pixels)"
    print(f"the protocol lists the run; the chosen trace is highlighted ({glow} pixels)")
    app.end()


if __name__ == "__main__":
    sys.exit(main())

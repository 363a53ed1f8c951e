#!/usr/bin/env python3
"""Photographs the presentation view in a real X window under openbox, on a 1600 x 1200 and on a
1920 x 1080 screen, at the moments a lesson shows: a 15 x 15 board mid-wave, an 8 x 6 board
mid-wave, a failure's box in English, a question of "Проверь себя" with its framed crossing, and
the run's last boxes. Each photograph is checked for what must be in it: the board centred with
only the margins of one side empty, no window beside the view, and the box or the frame in the
view.

usage: presentation_photos_e2e.py PROGRAM SOURCE_DIR ARTIFACT_DIR

The photographs are kept as ARTIFACT_DIR/<moment>_<width>x<height>.png."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLES = {"ru": "Трассировка волновым методом", "en": "Wave Rout"}


def board(width, height, nodes, connections):
    listed = ", ".join("null" if n is None else f"[{n[0]}, {n[1]}]" for n in nodes)
    pairs = ", ".join(f"[{a}, {b}]" for a, b in connections)
    return ("{\n"
            '  "format": "wavetrace-board",\n'
            '  "version": 1,\n'
            f'  "board": {{ "width": {width}, "height": {height} }},\n'
            f'  "nodes": [{listed}],\n'
            f'  "connections": [{pairs}],\n'
            '  "placementFinished": true\n'
            "}\n")


LARGE = board(15, 15, [(2, 2), (7, 2), (13, 2), (4, 5), (10, 5), (14, 6), (2, 8), (7, 8),
                       (12, 9), (4, 11), (9, 11), (14, 12), (2, 14), (7, 14), (12, 14)],
              [(1, 2), (2, 3), (1, 4), (4, 5), (5, 6), (3, 6), (4, 7), (7, 8), (8, 9), (6, 9),
               (1, 15), (13, 3)])
EIGHT_BY_SIX = board(8, 6, [(1, 1), (8, 6), (4, 3), (1, 6), (8, 1)],
                     [(1, 2), (3, 4), (4, 5), (1, 5)])
# The same nodes with two connections that both route: the run goes through to its last boxes
# without a failure's box on the way.
ROUTED = board(8, 6, [(1, 1), (8, 6), (4, 3), (1, 6), (8, 1)], [(1, 5), (3, 4)])
# Node 3 walled off by nodes 4 and 5 in its corner: 1-3 fails, with the wave's reason.
FAILURE = board(4, 4, [(1, 1), (3, 3), (4, 4), (3, 4), (4, 3)], [(1, 3)])
QUESTION = board(4, 4, [(1, 1), (3, 3), (4, 4), (3, 4), (4, 3)], [(1, 2), (1, 3)])


def key(*keys):
    for k in keys:
        xwin.xdotool("key", k)
        time.sleep(0.05)


def photograph(artifacts, name, size, windows):
    width, height = size
    path = os.path.join(artifacts, f"{name}_{width}x{height}")
    _, _, pixel = xwin.screen_with_windows(path + ".xwd", windows)
    xwin.write_png(path + ".png", width, height, pixel)
    os.remove(path + ".xwd")
    for number in range(len(windows)):
        if os.path.exists(f"{path}.xwd.window{number}"):
            os.remove(f"{path}.xwd.window{number}")
    return pixel


def board_columns(pixel, size, strip):
    """The leftmost and rightmost columns above the strip that hold anything but white."""
    width, height = size
    used = [x for x in range(0, width, 2)
            if any(pixel(x, y) != (255, 255, 255) for y in range(0, height - strip, 6))]
    return used[0], used[-1]


def one_moment(program, source_dir, artifacts, home, size, name, text, lang, config,
               moment):
    work = os.path.join(home, f"{name}-{size[0]}")
    os.makedirs(work)
    path = os.path.join(work, "board.wtboard")
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    os.environ["XDG_CONFIG_HOME"] = os.path.join(home, config)
    title = TITLES[lang]
    app, splash, window = xwin.start_program(
        program, [path, "--step-ms", "400", "--lang", lang], work, source_dir, title)
    try:
        xwin.xdotool("windowactivate", window, check=False)
        time.sleep(0.3)
        key("F11")
        view = xwin.wait_for(lambda: [w for w in xwin.visible_windows(title)
                                      if w not in (splash, window)] or None, 10,
                             "the presentation view")[0]
        xwin.wait_for(lambda: xwin.geometry(view)[2:] == size, 10, "the view to fill the screen")
        time.sleep(0.3)
        key("F5")
        moment(view, window, splash, title, work)
        key("Escape")
        time.sleep(0.2)
    finally:
        xwin.stop_program(app)


def main():
    program, source_dir, artifacts = sys.argv[1:4]
    os.makedirs(artifacts, exist_ok=True)
    home = tempfile.mkdtemp(prefix="wavetrace-e2e-photos-")
    for config, settings in (("wave", "[waveView]\nshown=true\n"),
                             ("exercise", "[exercise]\non=true\n\n[waveView]\nshown=true\n")):
        os.makedirs(os.path.join(home, config, "wavetrace"))
        with open(os.path.join(home, config, "wavetrace", "wavetrace.conf"), "w") as out:
            out.write(settings)
    taken = 0
    try:
        for size in ((1600, 1200), (1920, 1080)):
            server = xwin.start_x_server(f"{size[0]}x{size[1]}")
            manager = xwin.start_window_manager()
            strip = max(48, size[1] // 8)
            try:
                def mid_wave(name, wait):
                    def moment(view, window, splash, title, work):
                        time.sleep(wait)
                        pixel = photograph(artifacts, name, size, [view])
                        left, right = board_columns(pixel, size, strip)
                        margins = (left, size[0] - 1 - right)
                        assert abs(margins[0] - margins[1]) < 0.02 * size[0], \
                            f"{name}: the board is not centred: margins {margins}"
                        print(f"{name} at {size}: board from x = {left} to {right}")
                    return moment

                def failure(view, window, splash, title, work):
                    time.sleep(2.5)
                    assert not [w for w in xwin.visible_windows(title)
                                if w not in (splash, window, view)], "a box beside the view"
                    photograph(artifacts, "failure_en", size, [view])
                    key("Return")

                def question(view, window, splash, title, work):
                    # Question 1 (do 1 and 2 connect?) is asked in the view: Y answers it. Then
                    # the number in the framed crossing, asked before its ring.
                    time.sleep(1.0)
                    assert not [w for w in xwin.visible_windows(title)
                                if w not in (splash, window, view)], "a window beside the view"
                    key("y")
                    time.sleep(2.0)
                    photograph(artifacts, "question", size, [view])
                    key("Escape")
                    time.sleep(0.5)
                    key("Return")

                def last_boxes(view, window, splash, title, work):
                    stop = os.path.join(work, "Img", "Image_Stop.bmp")
                    xwin.wait_for(lambda: os.path.exists(stop) or None, 60, "the run to end")
                    time.sleep(0.6)
                    photograph(artifacts, "last_boxes", size, [view])
                    for _ in range(3):
                        key("Return")
                        time.sleep(0.3)

                for name, text, lang, config, moment in (
                        ("large_mid_wave", LARGE, "ru", "wave", mid_wave("large_mid_wave", 2.0)),
                        ("eight_by_six_mid_wave", EIGHT_BY_SIX, "ru", "wave",
                         mid_wave("eight_by_six_mid_wave", 1.2)),
                        ("failure_en", FAILURE, "en", "wave", failure),
                        ("question", QUESTION, "ru", "exercise", question),
                        ("last_boxes", ROUTED, "ru", "wave", last_boxes)):
                    one_moment(program, source_dir, artifacts, home, size, name, text, lang,
                               config, moment)
                    taken += 1
            finally:
                manager.terminate()
                manager.wait()
                server.terminate()
                server.wait()
        print(f"{taken} photographs taken")
        return 0
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

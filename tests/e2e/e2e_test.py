#!/usr/bin/env python3
"""Drives the built program in a real X window as a person would: it starts, shows the splash,
hands over to the main window; three nodes are placed with the pointer, two connections ticked
with the keyboard, routing started with the button, every message box closed with Enter; the
stop snapshot must show the red traces; closing the window ends the program with exit code 0.

usage: e2e_test.py PROGRAM SOURCE_DIR ARTIFACT_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"
RED = (255, 0, 0)


def main():
    program, source_dir, artifacts = sys.argv[1:4]
    os.makedirs(artifacts, exist_ok=True)
    desktop = xwin.Desktop()
    work = tempfile.mkdtemp(prefix="wavetrace-e2e-")
    app = None
    try:
        shutil.copytree(os.path.join(source_dir, "Img"), os.path.join(work, "Img"),
                        ignore=shutil.ignore_patterns("Image_*.bmp"))
        # The program's settings: a folder of the test's own, never the user's.
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=os.path.join(work, "config"))
        started = time.monotonic()
        app = subprocess.Popen([program], cwd=work, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)

        splash = xwin.wait_for(lambda: xwin.visible_windows(TITLE), 30, "the splash")[0]
        _, _, w, h = xwin.geometry(splash)
        assert (w, h) == (750, 300), f"splash client area {w}x{h}"
        print(f"splash shown after {time.monotonic() - started:.2f} s, {w}x{h}")

        def main_window():
            shown = [win for win in xwin.visible_windows(TITLE) if win != splash]
            return shown[0] if shown else None

        window = xwin.wait_for(main_window, 30, "the main window")
        handover = time.monotonic() - started
        assert 4.0 < handover < 12.0, f"hand-over after {handover:.2f} s"
        assert splash not in xwin.visible_windows(TITLE), "the splash is still shown"
        x, y, w, h = xwin.geometry(window)
        assert (w, h) == (700, 420), f"main window client area {w}x{h}"
        print(f"main window after {handover:.2f} s at ({x}, {y}), {w}x{h}")
        time.sleep(0.5)
        xwin.screenshot(os.path.join(artifacts, "main_window.xwd"))

        # Pitch 100 on 3 x 3.
        xwin.place_nodes(x, y, 100, ((1, 1), (3, 3), (3, 1)))
        xwin.tick(x, y, 3, 1)  # nodes 1 and 3
        xwin.tick(x, y, 3, 2)  # nodes 2 and 3
        time.sleep(0.3)
        xwin.screenshot(os.path.join(artifacts, "before_routing.xwd"))

        xwin.xdotool("mousemove", x + 16 + 60, y + 242 + 20)
        xwin.xdotool("click", "1")

        def first_box_shot(index, _):
            if index == 0:
                time.sleep(0.3)
                xwin.screenshot(os.path.join(artifacts, "finished.xwd"))

        xwin.close_message_boxes(TITLE, (splash, window), 3, before_closing=first_box_shot)
        print("closed the completion message and the two time reports")

        width, height, pixel = xwin.read_bmp(os.path.join(work, "Img", "Image_Stop.bmp"))
        assert (width, height) == (400, 400)
        for px, py in ((150, 100), (250, 100), (300, 150), (300, 250)):
            assert pixel(px, py) == RED, f"no red trace at ({px}, {py}): {pixel(px, py)}"
        for px, py in ((200, 200), (100, 200), (200, 300)):
            assert pixel(px, py) != RED, f"unexpected red at ({px}, {py})"
        assert os.path.exists(os.path.join(work, "Img", "Image_Start.bmp"))
        print("the stop snapshot shows both traces")

        xwin.close_and_expect_clean_exit(window, app)
        print("closing the window ended the program with exit code 0")
        print("1 passed, 0 failed")
        return 0
    finally:
        if app is not None:
            xwin.stop_program(app)
        desktop.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Drives the built program in a real X window under openbox, as a student would: with "Проверь
себя" and the wave view remembered in the settings, a 4 x 4 board (1-2 routed from (3, 3) left,
left, up, up; 1-3 walled off) is routed with F5 and every question is answered in turn, with the
keyboard in the question's window, typed numbers and clicks on the board's crossings; some
answers right, one on the other shortest path, some wrong. The last box of the run is copied with
Ctrl+C, as a user copies a message box's text, and must give the score.

usage: exercise_e2e.py PROGRAM SOURCE_DIR ARTIFACT_DIR

The screen during the first trace question is kept as ARTIFACT_DIR/exercise.png."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"
PANEL = "Проверь себя — вопрос "
BOARD = """{
  "format": "wavetrace-board",
  "version": 1,
  "board": { "width": 4, "height": 4 },
  "nodes": [[1, 1], [3, 3], [4, 4], [3, 4], [4, 3]],
  "connections": [[1, 2], [1, 3]],
  "placementFinished": true
}
"""
PITCH = 400 // (4 + 1)


def panel_at(question):
    """The question's window once it asks question number `question`."""
    def asking():
        for window in xwin.visible_windows(PANEL):
            if xwin.xdotool("getwindowname", window, check=False) == PANEL + str(question):
                return window
        return None
    return xwin.wait_for(asking, 20, f"question {question}")


def keys_in(window, *keys):
    xwin.xdotool("windowactivate", window, check=False)
    time.sleep(0.3)
    for key in keys:
        xwin.xdotool("key", key)
        time.sleep(0.05)


def type_in(window, text):
    xwin.xdotool("windowactivate", window, check=False)
    time.sleep(0.3)
    xwin.xdotool("type", "--delay", "50", text)
    xwin.xdotool("key", "Return")


def click_crossing(x, y, cx, cy):
    px, py = xwin.crossing(x, y, PITCH, cx, cy)
    xwin.xdotool("mousemove", px, py)
    time.sleep(0.1)
    xwin.xdotool("click", "1")


def main():
    program, source_dir, artifacts = sys.argv[1:4]
    os.makedirs(artifacts, exist_ok=True)
    desktop = xwin.Desktop()
    home = tempfile.mkdtemp(prefix="wavetrace-e2e-exercise-")
    work = os.path.join(home, "work")
    config = os.path.join(home, "config")
    os.makedirs(os.path.join(config, "wavetrace"))
    with open(os.path.join(config, "wavetrace", "wavetrace.conf"), "w") as out:
        out.write("[exercise]\non=true\n\n[waveView]\nshown=true\n")
    app = None
    try:
        os.environ["XDG_CONFIG_HOME"] = config
        desktop.start_window_manager()
        os.makedirs(work)
        board = os.path.join(work, "board.wtboard")
        with open(board, "w", encoding="utf-8") as out:
            out.write(BOARD)
        app, splash, window = xwin.start_program(program, [board, "--step-ms", "100"], work,
                                                 source_dir, TITLE)
        x, y, w, h = xwin.geometry(window)
        xwin.xdotool("windowactivate", window, check=False)
        time.sleep(0.3)
        xwin.xdotool("key", "F5")

        # The question's window stands clear of the main window: its controls, the table and
        # the labels under it, and the board stay in sight.
        first = panel_at(1)
        time.sleep(0.3)
        px, py, pw, ph = xwin.geometry(first)
        assert px >= x + w or px + pw <= x or py >= y + h or py + ph <= y, \
            f"the question's window {(px, py, pw, ph)} covers the main window {(x, y, w, h)}"
        print(f"the question's window at {(px, py, pw, ph)}, clear of the main window")
        # 1-2: "Да" has the focus; Space presses it.
        keys_in(first, "space")
        # The framed crossing's number: a wrong one.
        type_in(panel_at(2), "99")
        # The first trace step: up from (3, 3) is as short as the rule's left.
        panel = panel_at(3)
        time.sleep(0.3)
        width, height, pixel = xwin.screen_with_windows(os.path.join(artifacts, "exercise.xwd"),
                                                        [window, panel])
        xwin.write_png(os.path.join(artifacts, "exercise.png"), width, height, pixel)
        click_crossing(x, y, 3, 2)
        # Then left, right; then (2, 3), wrong.
        panel_at(4)
        click_crossing(x, y, 1, 3)
        panel_at(5)
        click_crossing(x, y, 2, 3)
        # 1-3 does not connect: Tab to "Нет"; its ring's number, wrong.
        keys_in(panel_at(6), "Tab", "space")
        type_in(panel_at(7), "99")
        print("seven questions answered: buttons by keyboard, typed numbers, clicked crossings")

        # The failure's box, then the run's four: finished, the two times and the score.
        copied = []

        def copy_last(index, box):
            if index != 4:
                return
            # As with Return, a key pressed while the window manager is busy with the newly
            # mapped box can go astray: pressed again, a few times at most.
            for _ in range(5):
                xwin.xdotool("windowactivate", box, check=False)
                xwin.xdotool("windowfocus", box, check=False)
                time.sleep(0.5)
                xwin.xdotool("key", "ctrl+c")
                time.sleep(0.3)
                read = subprocess.run(
                    ["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                    capture_output=True, text=True, timeout=10)
                if read.stdout:
                    copied.append(read.stdout)
                    return

        xwin.close_message_boxes(TITLE, (splash, window), 5, before_closing=copy_last)
        assert copied and "Ответы: верно 4 из 7" in copied[0], f"the score box said {copied}"
        assert not xwin.visible_windows(PANEL), "the question's window stayed after the run"
        print("the last box gives the score: 4 of 7 (two wrong numbers, one wrong step)")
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

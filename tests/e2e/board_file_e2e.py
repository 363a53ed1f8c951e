#!/usr/bin/env python3
"""Board files in a real X window, driven as a person would (openbox as window manager):

1. the program starts empty; a right click on the board opens its context menu, a click on
   "Открыть плату…" opens the file dialog, the board's path is typed into it; routing is started
   with the button and every message box closed with Enter; the two pictures written are
   byte-identical to those of `--route` for the same file;
2. the program started with a board file and --step-ms opens that board once the window is up,
   and its run pauses as long as asked after each step;
3. started with a bad board file it shows the error box naming the file once the window is up,
   as a dialog of that window;
4. editing a board of a file: the title names the file; after a run "Расставить узлы заново" from
   the context menu lets clicks place the nodes again, the title marks the unsaved change, Ctrl+Z
   undoes the last placement; closing the window asks whether to save the changes: "Отмена"
   (Escape) keeps the window and the file as they were, "Сохранить" (Enter) writes the board to
   its file and the program ends.

usage: board_file_e2e.py PROGRAM SOURCE_DIR ARTIFACT_DIR"""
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
RED = (255, 0, 0)

# Node 4 is not placed and 1 — 2 is cut off by the others: two failure boxes, then three more.
EXAMPLE = {
    "format": "wavetrace-board", "version": 1, "board": {"width": 6, "height": 5},
    "nodes": [[1, 1], [6, 5], [1, 5], None, [3, 3]],
    "connections": [[1, 2], [3, 5], [2, 5], [1, 4]], "placementFinished": False,
}
# One connection of four steps, nothing fails.
SIMPLE = {
    "format": "wavetrace-board", "version": 1, "board": {"width": 3, "height": 3},
    "nodes": [[1, 1], [3, 3]], "connections": [[1, 2]], "placementFinished": True,
}


class Program:
    def __init__(self, program, work, args, env):
        self.process = subprocess.Popen([program, *args], cwd=work, env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.splash = xwin.wait_for(lambda: self.windows(), 10, "the splash")[0]

        def main_window():
            # A message box about a board of the command line may come up with the window.
            shown = [w for w in self.windows() if w != self.splash and not xwin.is_dialog(w)]
            return shown[0] if shown else None

        self.window = xwin.wait_for(main_window, 15, "the main window")
        time.sleep(0.5)
        self.x, self.y = absolute_corner(self.window)

    def windows(self):
        return xwin.visible_windows(TITLE)

    def boxes(self):
        return [w for w in self.windows() if w not in (self.splash, self.window)]

    def click(self, dx, dy, button=1):
        xwin.xdotool("mousemove", self.x + dx, self.y + dy)
        time.sleep(0.2)
        xwin.xdotool("click", button)

    def close_boxes(self, count, on_first=None):
        def before_closing(index, _box):
            if index == 0 and on_first:
                on_first()

        xwin.close_message_boxes(TITLE, (self.splash, self.window), count,
                                 before_closing=before_closing)

    def route_button(self, node_count):
        # "Начать трассировку" lies 10 pixels under the table (23 per node, 27 more, at 136).
        return 16 + 40, 136 + 23 * node_count + 27 + 10 + 20

    def end(self):
        xwin.close_and_expect_clean_exit(self.window, self.process)

    def title(self):
        return xwin.xdotool("getwindowname", self.window, check=False)

    def open_menu(self):
        """A right click on the board; returns the context menu's window."""
        self.click(280 + 10 + 200, 10 + 200, button=3)

        def menu():
            menus = [w for w in xwin.xdotool("search", "--onlyvisible", "--pid",
                                             self.process.pid, check=False).split()
                     if int(w) not in (self.splash, self.window)]
            return int(menus[0]) if menus else None

        popup = xwin.wait_for(menu, 5, "the context menu")
        time.sleep(0.3)
        return popup

    def answer_box(self, key):
        """Waits for one box over the window and answers it with the key."""
        box = xwin.wait_for(lambda: self.boxes(), 10, "the box")[0]
        time.sleep(0.3)
        for _ in range(4):
            xwin.xdotool("windowactivate", box, check=False)
            xwin.xdotool("windowfocus", box, check=False)
            xwin.xdotool("key", key)
            try:
                xwin.wait_for(lambda: box not in self.windows(), 3, "the box to close")
                return box
            except AssertionError:
                continue
        raise AssertionError(f"the box did not close with {key}")


def absolute_corner(window):
    out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True).stdout
    values = {}
    for line in out.splitlines():
        line = line.strip()
        for key in ("Absolute upper-left X", "Absolute upper-left Y"):
            if line.startswith(key + ":"):
                values[key] = int(line.split(":")[1])
    return values["Absolute upper-left X"], values["Absolute upper-left Y"]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def snapshot(artifacts, name):
    path = os.path.join(artifacts, name + ".xwd")
    xwin.screenshot(path)
    return path


def route_reference(program, board, out, env):
    result = subprocess.run([program, "--route", board, "--out", out], env=env,
                            capture_output=True, text=True, timeout=60)
    assert result.returncode in (0, 1), result.stderr
    return read(os.path.join(out, "Image_Start.bmp")), read(os.path.join(out, "Image_Stop.bmp"))


def expect_same_pictures(work, reference, what):
    start, stop = reference
    assert read(os.path.join(work, "Img", "Image_Start.bmp")) == start, f"{what}: start picture"
    assert read(os.path.join(work, "Img", "Image_Stop.bmp")) == stop, f"{what}: stop picture"
    print(f"{what}: both pictures are byte for byte those of --route")


def main():
    program, source_dir, artifacts = sys.argv[1:4]
    program = os.path.abspath(program)
    os.makedirs(artifacts, exist_ok=True)
    desktop = xwin.Desktop()
    desktop.start_window_manager()
    work = tempfile.mkdtemp(prefix="wavetrace-files-e2e-")
    running = []
    try:
        time.sleep(0.5)
        shutil.copytree(os.path.join(source_dir, "Img"), os.path.join(work, "Img"),
                        ignore=shutil.ignore_patterns("Image_*.bmp"))
        boards = os.path.join(work, "boards")
        os.makedirs(boards)
        for name, board in (("example", EXAMPLE), ("simple", SIMPLE)):
            with open(os.path.join(boards, name + ".wtboard"), "w") as f:
                json.dump(board, f)
        with open(os.path.join(boards, "bad.wtboard"), "w") as f:
            f.write('{"format": "wavetrace-board", "version": 1, "board": {"width": 3, '
                    '"height": 3}, "nodes": [[1, 1], [16, 3]], "connections": []}')
        # The user's settings (the dialogs' last folder) go to a home of the test's own.
        home = os.path.join(work, "home")
        os.makedirs(home)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"))
        reference_example = route_reference(program, os.path.join(boards, "example.wtboard"),
                                            os.path.join(work, "ref-example"), env)
        reference_simple = route_reference(program, os.path.join(boards, "simple.wtboard"),
                                           os.path.join(work, "ref-simple"), env)

        # 1. Through the context menu and the file dialog.
        app = Program(program, work, [], env)
        running.append(app)
        assert app.title() == TITLE, app.title()
        popup = app.open_menu()
        snapshot(artifacts, "board_menu")
        mx, my = absolute_corner(popup)
        xwin.xdotool("mousemove", mx + 40, my + 12)  # the first entry, "Открыть плату…"
        time.sleep(0.2)
        xwin.xdotool("click", 1)
        dialog = xwin.wait_for(lambda: xwin.visible_windows("Открыть плату"), 10, "the dialog")[0]
        time.sleep(0.5)
        snapshot(artifacts, "open_dialog")
        xwin.xdotool("windowactivate", dialog, check=False)
        xwin.xdotool("type", "--delay", "20", os.path.join(boards, "example.wtboard"))
        xwin.xdotool("key", "Return")
        xwin.wait_for(lambda: not xwin.visible_windows("Открыть плату"), 10, "the dialog to close")
        time.sleep(0.5)
        snapshot(artifacts, "opened_board")
        assert not app.boxes(), "an error box after opening a good board"
        print("opened a board through the context menu and the file dialog")
        app.click(*app.route_button(5))
        app.close_boxes(2 + 3)
        expect_same_pictures(work, reference_example, "opened through the menu")
        width, height, pixel = xwin.read_bmp(os.path.join(work, "Img", "Image_Stop.bmp"))
        assert (width, height) == (400, 400)
        assert pixel(57, 250) == RED, f"no red trace of 3 — 5 at (57, 250): {pixel(57, 250)}"
        app.end()
        running.remove(app)

        # 2. With a board file and a longer pause on the command line, relative to the folder
        # the program was started in.
        os.remove(os.path.join(work, "Img", "Image_Stop.bmp"))
        app = Program(program, work, ["boards/simple.wtboard", "--step-ms", "600"], env)
        running.append(app)
        time.sleep(0.5)
        assert not app.boxes(), "an error box after opening the board of the command line"
        snapshot(artifacts, "board_from_command_line")
        started = time.monotonic()
        app.click(*app.route_button(2))
        shown = []
        app.close_boxes(3, on_first=lambda: shown.append(time.monotonic() - started))
        # Four steps of 600 ms each before "Трассировка завершена!".
        assert shown and shown[0] >= 4 * 0.6, f"the run took {shown} s"
        print(f"board of the command line opened; four steps with --step-ms 600 took "
              f"{shown[0]:.2f} s")
        expect_same_pictures(work, reference_simple, "opened from the command line")
        app.end()
        running.remove(app)

        # 3. A bad board file: its error box, once the window is up.
        app = Program(program, work, [os.path.join(boards, "bad.wtboard")], env)
        running.append(app)
        box = xwin.wait_for(lambda: app.boxes(), 10, "the error box")[0]
        time.sleep(0.3)
        snapshot(artifacts, "bad_board_error")
        assert app.window in app.windows(), "the main window is not up"
        assert xwin.is_dialog(box), "the error box is no dialog"
        assert xwin.transient_for(box) == app.window, "the error box does not belong to the window"
        app.close_boxes(1)
        assert box not in app.windows()
        app.end()
        running.remove(app)
        print("a bad board file on the command line gives its error box over the main window")

        # 4. Place again, undo and the question on closing, in the real window.
        simple = os.path.join(boards, "simple.wtboard")
        app = Program(program, work, [simple], env)
        running.append(app)
        xwin.wait_for(lambda: app.title() == "simple.wtboard — " + TITLE, 10,
                      "the file's name in the title")
        app.click(*app.route_button(2))
        app.close_boxes(3)
        popup = app.open_menu()
        # The pointer on the first entry, "Открыть плату…", then down by the keys over the entries
        # that are live now: "Сохранить плату…", "Сохранить плату как…", "Сохранить рисунок…",
        # "Отменить открытие платы «…»" (the opening of the command line's board), then
        # "Расставить узлы заново" ("Повторить" is grey and skipped).
        mx, my = absolute_corner(popup)
        xwin.xdotool("mousemove", mx + 40, my + 12)
        time.sleep(0.2)
        for _ in range(5):
            xwin.xdotool("key", "Down")
            time.sleep(0.1)
        xwin.xdotool("key", "Return")
        time.sleep(0.5)
        pitch = 100  # a 3 x 3 board
        xwin.place_nodes(app.x, app.y, pitch, [(2, 1), (2, 3)])
        xwin.wait_for(lambda: app.title() == "simple.wtboard* — " + TITLE, 5,
                      f"the mark of unsaved changes (title {app.title()!r})")
        snapshot(artifacts, "placed_again")
        # Ctrl+Z takes node 2's new place back.
        xwin.xdotool("windowactivate", app.window, check=False)
        xwin.xdotool("key", "ctrl+z")
        time.sleep(0.5)
        snapshot(artifacts, "undone")
        xwin.close_window(app.window)
        box = xwin.wait_for(lambda: app.boxes(), 10, "the question about unsaved changes")[0]
        time.sleep(1)
        snapshot(artifacts, "save_question")
        assert xwin.transient_for(box) == app.window, "the question does not belong to the window"
        app.answer_box("Escape")
        time.sleep(0.5)
        assert app.process.poll() is None, "the program ended after \"Отмена\""
        assert app.window in app.windows(), "the window went after \"Отмена\""
        with open(simple) as f:
            assert json.load(f) == SIMPLE, "the file changed after \"Отмена\""
        xwin.close_window(app.window)
        app.answer_box("Return")
        code = app.process.wait(timeout=10)
        running.remove(app)
        assert code == 0, f"exit code {code}"
        with open(simple) as f:
            written = json.load(f)
        assert written["nodes"] == [[2, 1], [3, 3]], written
        assert written["placementFinished"] is False, written
        assert written["connections"] == [[1, 2]], written
        print("placed again after a run with the mouse, undid a placement with Ctrl+Z; closing "
              "asked, \"Отмена\" kept everything, \"Сохранить\" wrote the board and ended")
        print("1 passed, 0 failed")
        return 0
    finally:
        for app in running:
            xwin.stop_program(app.process)
        desktop.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Installs the built program into a fresh prefix and starts it with the menu entry's own Exec
line, for a user with an empty home: the program makes a folder of the user's own with the
pictures, and a routing run's snapshots land there. Then once more for a user whose folder cannot
be made: an error box names it and the program ends.

usage: install_test.py BUILD_DIR"""
import configparser
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"
APP_ID = "io.github.wavetrace.WaveTrace"
DESKTOP_ID = APP_ID + ".desktop"


def main():
    build = sys.argv[1]
    root = tempfile.mkdtemp(prefix="wavetrace-install-")
    desktop = None
    app = None
    try:
        prefix = os.path.join(root, "prefix")
        home = os.path.join(root, "home")
        os.makedirs(home)
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)

        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        # The menu entry is named after the program's AppStream id, as its metadata says.
        entry.read(os.path.join(prefix, "share", "applications", DESKTOP_ID))
        desktop = entry["Desktop Entry"]
        assert desktop["Type"] == "Application"
        assert desktop["Name[ru]"] == TITLE, desktop["Name[ru]"]
        assert desktop["Icon"] == "wavetrace"
        for size in (16, 32, 48, 64, 128, 256):
            icon = os.path.join(prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                                "wavetrace.png")
            assert os.path.isfile(icon), icon
        assert desktop["MimeType"] == "application/x-wavetrace-board;", desktop["MimeType"]
        mime = os.path.join(prefix, "share", "mime", "packages", "wavetrace.xml")
        with open(mime, encoding="utf-8") as f:
            assert 'type="application/x-wavetrace-board"' in f.read()
        assert os.access(os.path.join(prefix, "bin", "wavetrace"), os.X_OK)
        with open(os.path.join(prefix, "share", "metainfo", APP_ID + ".metainfo.xml"),
                  encoding="utf-8") as f:
            assert f"<launchable type=\"desktop-id\">{DESKTOP_ID}</launchable>" in f.read()
        for manual in (("man1",), ("ru", "man1")):
            page = os.path.join(prefix, "share", "man", *manual, "wavetrace.1")
            assert os.path.isfile(page), page

        # The entry's command as a menu runs it: the program found on PATH, field codes
        # dropped when no file is given.
        command = [word for word in shlex.split(desktop["Exec"]) if not word.startswith("%")]
        assert command == ["wavetrace"], command
        # A file manager gives the board for %f; here as a path relative to where it starts.
        with_file = [word if word != "%f" else "board.wtboard"
                     for word in shlex.split(desktop["Exec"])]
        assert with_file == ["wavetrace", "board.wtboard"], with_file
        boards = os.path.join(root, "boards")
        os.makedirs(boards)
        with open(os.path.join(boards, "board.wtboard"), "w", encoding="utf-8") as f:
            f.write('{"format": "wavetrace-board", "version": 1, '
                    '"board": {"width": 4, "height": 3}, "nodes": [[1, 1], [4, 3], [2, 2]], '
                    '"connections": [[1, 2]], "placementFinished": true}')

        desktop = xwin.Desktop()
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=home, QT_QPA_PLATFORM="xcb",
                   PATH=os.path.join(prefix, "bin") + os.pathsep + os.environ["PATH"])
        # The pictures --route draws for the board, to compare with the window's run.
        expected = os.path.join(root, "expected")
        subprocess.run(["wavetrace", "--route", "board.wtboard", "--out", expected], cwd=boards,
                       env=env, check=True, stdout=subprocess.DEVNULL)
        # Started from the board's folder with the board, as a file manager does.
        app = subprocess.Popen(with_file, cwd=boards, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
        work = os.path.join(home, ".local", "share", "wavetrace")
        splash = xwin.wait_for(lambda: xwin.visible_windows(TITLE), 15, "the splash")[0]
        for picture in ("Logo.bmp", "Ico.ico", "Apply.bmp"):
            assert os.path.isfile(os.path.join(work, "Img", picture)), picture

        def main_window():
            shown = [w for w in xwin.visible_windows(TITLE) if w != splash]
            return shown[0] if shown else None

        window = xwin.wait_for(main_window, 15, "the main window")
        x, y, _, _ = xwin.geometry(window)
        xwin.xdotool("mousemove", x + 16 + 60, y + 242 + 20)
        xwin.xdotool("click", "1")
        for _ in range(3):
            box = xwin.wait_for(
                lambda: [w for w in xwin.visible_windows(TITLE) if w not in (splash, window)],
                20, "a message box")[0]
            time.sleep(0.2)
            xwin.xdotool("windowfocus", box, check=False)
            xwin.xdotool("key", "Return")
            xwin.wait_for(lambda: box not in xwin.visible_windows(TITLE), 10, "the box to close")
        for snapshot in ("Image_Start.bmp", "Image_Stop.bmp"):
            path = os.path.join(work, "Img", snapshot)
            assert os.path.isfile(path), path
            width, height, _ = xwin.read_bmp(path)
            assert (width, height) == (400, 400)
            with open(path, "rb") as got, open(os.path.join(expected, snapshot), "rb") as want:
                assert got.read() == want.read(), f"{snapshot} is not the opened board's"
        xwin.close_and_expect_clean_exit(window, app)
        print("installed, started from the menu's command with a board, snapshots in", work)

        # A user whose data folder holds a file where the program's folder should be.
        blocked_home = os.path.join(root, "blocked")
        os.makedirs(os.path.join(blocked_home, ".local", "share"))
        with open(os.path.join(blocked_home, ".local", "share", "wavetrace"), "w") as f:
            f.write("not a folder")
        env.update(HOME=blocked_home)
        app = subprocess.Popen(command, cwd="/", env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
        box = xwin.wait_for(lambda: xwin.visible_windows(TITLE), 15, "the error box")[0]
        _, _, width, _ = xwin.geometry(box)
        assert width < 700, "the splash or the main window came instead of an error box"
        time.sleep(0.2)
        xwin.xdotool("windowfocus", box, check=False)
        xwin.xdotool("key", "Return")
        code = app.wait(timeout=10)
        assert code == 1, f"exit code {code}"
        print("a folder that cannot be made is reported and ends the program")
        print("2 passed, 0 failed")
        return 0
    finally:
        if app is not None:
            xwin.stop_program(app)
        if desktop is not None:
            desktop.close()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

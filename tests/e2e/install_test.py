#!/usr/bin/env python3
"""Installs the built program into a fresh prefix and starts it the way the menu entry does,
for a user with an empty home: the launcher gives the program a folder of the user's own with
the pictures, and a routing run's snapshots land there.

usage: install_test.py BUILD_DIR"""
import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"


def main():
    build = sys.argv[1]
    root = tempfile.mkdtemp(prefix="wavetrace-install-")
    server = None
    app = None
    try:
        prefix = os.path.join(root, "prefix")
        home = os.path.join(root, "home")
        os.makedirs(home)
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)

        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(prefix, "share", "applications", "wavetrace.desktop"))
        desktop = entry["Desktop Entry"]
        assert desktop["Type"] == "Application"
        assert desktop["Name[ru]"] == TITLE, desktop["Name[ru]"]
        assert desktop["Icon"] == "wavetrace"
        for size in (16, 32, 48, 64, 128, 256):
            icon = os.path.join(prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                                "wavetrace.png")
            assert os.path.isfile(icon), icon
        launcher = os.path.join(prefix, "bin", "wavetrace")
        assert os.access(launcher, os.X_OK)

        server = xwin.start_x_server()
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=home, QT_QPA_PLATFORM="xcb")
        # Started from somewhere else, as a menu does.
        app = subprocess.Popen([launcher], cwd="/", env=env, stdout=subprocess.PIPE,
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
        xwin.close_window(window)
        code = app.wait(timeout=10)
        assert code == 0, f"exit code {code}"
        print("installed, started from the menu's command, snapshots in", work)
        print("1 passed, 0 failed")
        return 0
    finally:
        if app is not None and app.poll() is None:
            app.kill()
        if server is not None:
            server.terminate()
            server.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

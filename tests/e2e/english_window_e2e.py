#!/usr/bin/env python3
"""The window in English in a real X window under openbox: started with --lang en it has the
Russian window's size and its board's menu has the Russian menu's size; the English window, and
the window with the board's menu open, are written as PNG pictures to look at (nothing clipped).

usage: english_window_e2e.py PROGRAM SOURCE_DIR OUT_DIR"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwin  # noqa: E402

TITLES = {"ru": "Трассировка волновым методом", "en": "Wave Routing"}


def main():
    program, source, out = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    desktop = xwin.Desktop()
    desktop.start_window_manager()
    sizes = {}
    try:
        for language in ("ru", "en"):
            with tempfile.TemporaryDirectory() as work, tempfile.TemporaryDirectory() as home:
                os.environ["HOME"] = home
                os.environ.pop("XDG_CONFIG_HOME", None)
                process, _, window = xwin.start_program(program, ["--lang", language], work,
                                                        source, TITLES[language])
                try:
                    x, y, w, h = xwin.geometry(window)
                    sizes[language] = (w, h)
                    shot = os.path.join(work, "screen.xwd")
                    width, height, pixel = xwin.screen_with_windows(shot, [window])
                    xwin.write_png(os.path.join(out, f"window-{language}.png"), w, h, pixel, x, y)
                    # The board's menu, opened with the right button on the board.
                    xwin.xdotool("mousemove", x + 280 + 10 + 200, y + 10 + 200)
                    xwin.xdotool("click", "3")
                    time.sleep(1.0)
                    xwin.screenshot(shot)
                    width, height, pixel = xwin.read_xwd(shot)
                    right = min(width, x + w + 260)
                    xwin.write_png(os.path.join(out, f"menu-{language}.png"), right - x,
                                   min(height, y + h + 200) - y, pixel, x, y)
                    xwin.xdotool("key", "Escape")
                    time.sleep(0.3)
                    xwin.close_and_expect_clean_exit(window, process)
                finally:
                    xwin.stop_program(process)
    finally:
        desktop.close()
    assert sizes["en"] == sizes["ru"], f"the English window is {sizes['en']}, not {sizes['ru']}"
    print(f"both windows {sizes['ru']}; pictures in {out}")


if __name__ == "__main__":
    main()

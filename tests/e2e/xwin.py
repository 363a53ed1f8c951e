"""Small helpers for driving a program in a real X window: xdotool for the pointer and keys,
libX11 through ctypes for asking a window to close as a window manager would."""
import ctypes
import ctypes.util
import os
import shutil
import struct
import subprocess
import sys
import time
import zlib


def _start_xvfb_once(size="1280x1024"):
    # -noreset: without it the server resets when its last client leaves (the check below is
    # one), and a program that connects just then is refused.
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    display = ":" + number.decode().strip()
    # The server must answer a client before the program is started on it.
    deadline = time.monotonic() + 10
    while number and server.poll() is None and time.monotonic() < deadline:
        if subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return server, display
        time.sleep(0.1)
    if server.poll() is None:
        server.terminate()
        server.wait()
    return None, display


def start_x_server(size="1280x1024"):
    """Starts Xvfb on a free display with a screen of `size`, waits until it answers, and points
    DISPLAY at it; returns the server's process. A server that dies or does not answer is
    replaced, twice at most."""
    for _ in range(3):
        server, display = _start_xvfb_once(size)
        if server is not None:
            os.environ["DISPLAY"] = display
            return server
        print(f"Xvfb on {display} did not answer; starting another", file=sys.stderr)
    raise RuntimeError("Xvfb did not start")


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    if check and result.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
    return result.stdout.strip()


def visible_windows(name):
    out = xdotool("search", "--onlyvisible", "--name", name, check=False)
    return [int(w) for w in out.split()] if out else []


def close_message_boxes(title, known, count, timeout=60, before_closing=None):
    """Waits for `count` message boxes (windows named `title` that are not among `known`), one
    after another, and closes each with Return as a user does. `before_closing(index, box)` is
    called as each box comes up. Fails unless exactly `count` came within `timeout` seconds."""
    closed = 0
    deadline = time.monotonic() + timeout
    while closed < count and time.monotonic() < deadline:
        shown = [w for w in visible_windows(title) if w not in known]
        if not shown:
            time.sleep(0.05)
            continue
        box = shown[0]
        if before_closing:
            before_closing(closed, box)
        # A key pressed while the window manager is still busy with a newly mapped window can go
        # astray; a user presses again, and so does the test, a few times at most.
        for attempt in range(4):
            time.sleep(0.3)
            xdotool("windowactivate", box, check=False)  # through a window manager
            xdotool("windowfocus", box, check=False)  # and without one
            xdotool("key", "Return")
            try:
                wait_for(lambda: box not in visible_windows(title), 3 if attempt < 3 else 10,
                         "the box to close")
                break
            except AssertionError:
                if attempt == 3:
                    raise
        closed += 1
    assert closed == count, f"{closed} message boxes instead of {count}"


def close_and_expect_clean_exit(window, process):
    """Closes the program's main window as a window manager's close button does; the program
    must end with exit code 0 and no report of a sanitizer or a crash."""
    close_window(window)
    code = process.wait(timeout=10)
    _, errors = process.communicate()
    assert code == 0, f"exit code {code}"
    assert not any(word in errors for word in ("Sanitizer", "runtime error", "Segmentation")), \
        errors


def stop_program(process):
    """Ends a program under test that is still running. When the test is failing (called from a
    `finally` block while an exception propagates), says what became of the program and what was
    on screen, so that a failure on a machine far away can be told apart."""
    running = process.poll() is None
    failing = sys.exc_info()[0] is not None
    if running and failing and shutil.which("gdb"):
        # Where a program that hangs stands, before it is ended.
        try:
            stacks = subprocess.run(["gdb", "-p", str(process.pid), "-batch", "-ex",
                                     "thread apply all bt 30"], capture_output=True, text=True,
                                    timeout=120).stdout
        except subprocess.TimeoutExpired:
            stacks = "(gdb did not answer)"
        print(f"the program's threads:\n{stacks[-20000:]}", file=sys.stderr)
    if running:
        process.kill()
    if not failing:
        return
    try:
        _, errors = process.communicate(timeout=10)
    except (subprocess.TimeoutExpired, ValueError):
        errors = "(not readable)"
    state = "was still running" if running else f"had ended with exit code {process.returncode}"
    print(f"the program {state}; its standard error:\n{errors or '(empty)'}", file=sys.stderr)
    shown = xdotool("search", "--onlyvisible", "--name", ".", check=False).split()
    names = [xdotool("getwindowname", w, check=False) for w in shown]
    print(f"visible windows: {names}", file=sys.stderr)


def is_dialog(window):
    """Whether the window is a dialog (a message box, a file dialog) by its window type."""
    out = subprocess.run(["xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE"], capture_output=True,
                         text=True).stdout
    return "_NET_WM_WINDOW_TYPE_DIALOG" in out


def transient_for(window):
    """The window the given one belongs to (a dialog's main window), or None."""
    out = subprocess.run(["xprop", "-id", str(window), "WM_TRANSIENT_FOR"], capture_output=True,
                         text=True).stdout
    return int(out.split("#")[1], 16) if "#" in out else None


def geometry(window):
    """The window's client area on the screen: x, y, width, height. (xdotool's own report counts
    the frame of a window manager twice.)"""
    out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True,
                         check=True).stdout
    values = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


class _ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def close_window(window):
    """Sends WM_DELETE_WINDOW, as a window manager's close button does."""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(os.environ["DISPLAY"].encode())
    if not display:
        raise RuntimeError("cannot open the display")
    event = _Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def read_bmp(path):
    """Reads an uncompressed 24- or 32-bit BMP; returns (width, height, pixel(x, y) -> rgb)."""
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise AssertionError(f"{path} is no BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bpp = struct.unpack_from("<H", data, 28)[0]
    if bpp not in (24, 32):
        raise AssertionError(f"{path}: {bpp} bits per pixel")
    step = bpp // 8
    stride = (width * step + 3) & ~3
    bottom_up = height > 0
    height = abs(height)

    def pixel(x, y):
        row = height - 1 - y if bottom_up else y
        i = offset + row * stride + x * step
        b, g, r = data[i], data[i + 1], data[i + 2]
        return r, g, b

    return width, height, pixel


def screenshot(path):
    """The whole screen as an XWD file (convert it to PNG to look at it)."""
    subprocess.run(["xwd", "-root", "-silent", "-out", path], check=True)


def start_window_manager():
    """Starts openbox on the display of DISPLAY and waits until it manages windows; returns its
    process."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)

    def running():
        if manager.poll() is not None:
            raise RuntimeError("openbox did not start")
        # A window manager that supports the standard hints names itself on the root window.
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                             text=True).stdout
        return "window id" in out

    wait_for(running, 10, "the window manager")
    return manager


def read_xwd(path):
    """Reads a screenshot written by xwd (ZPixmap, 24 or 32 bits a pixel); returns
    (width, height, pixel(x, y) -> rgb)."""
    data = open(path, "rb").read()
    fields = struct.unpack_from(">25I", data, 0)
    header_size, version, pixmap_format = fields[0], fields[1], fields[2]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    colours = fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise AssertionError(f"{path}: no 24- or 32-bit ZPixmap screenshot")
    offset = header_size + 12 * colours
    step = bits_per_pixel // 8
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [(mask, shift(mask)) for mask in (red_mask, green_mask, blue_mask)]

    def pixel(x, y):
        i = offset + y * bytes_per_line + x * step
        raw = data[i:i + step] + (b"\0" if step == 3 else b"")
        value = struct.unpack(order + "I", raw)[0]
        return tuple((value & mask) >> s for mask, s in shifts)

    return width, height, pixel


def write_png(path, width, height, pixel, left=0, top=0):
    """Writes the rectangle of the given size at (left, top) of a picture as an RGB PNG file."""
    rows = bytearray()
    for y in range(top, top + height):
        rows.append(0)  # no filter
        for x in range(left, left + width):
            rows.extend(pixel(x, y))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(chunk(b"IEND", b""))


def screen_with_windows(path, windows):
    """Takes a screenshot of the whole screen into `path` (an XWD file) and returns
    (width, height, pixel(x, y) -> rgb) of it with the given windows' own contents laid over it
    at their places, later ones on top: the root's picture leaves some windows (message boxes
    opened from a running handler) black."""
    screenshot(path)
    width, height, root = read_xwd(path)
    layers = []
    for number, window in enumerate(windows):
        own = f"{path}.window{number}"
        subprocess.run(["xwd", "-id", str(window), "-silent", "-out", own], check=True)
        x, y, w, h = geometry(window)
        layers.append((x, y, w, h, read_xwd(own)[2]))

    def pixel(px, py):
        for x, y, w, h, own in reversed(layers):
            if x <= px < x + w and y <= py < y + h:
                return own(px - x, py - y)
        return root(px, py)

    return width, height, pixel


def start_program(program, args, work, source_dir, title):
    """Copies the program's pictures from SOURCE_DIR/Img into WORK/Img (no snapshots), starts the
    program there on the xcb platform with the arguments, and waits for its splash and then its
    main window; returns (process, splash, main window)."""
    shutil.copytree(os.path.join(source_dir, "Img"), os.path.join(work, "Img"),
                    ignore=shutil.ignore_patterns("Image_*.bmp"), dirs_exist_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([program, *args], cwd=work, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    splash = wait_for(lambda: visible_windows(title), 10, "the splash")[0]

    def main_window():
        shown = [win for win in visible_windows(title) if win != splash]
        return shown[0] if shown else None

    window = wait_for(main_window, 15, "the main window")
    time.sleep(0.5)
    return process, splash, window


# Where things are in the main window, relative to its client area's top-left corner (x, y).
def crossing(x, y, pitch, cx, cy):
    """The screen point of board crossing (cx, cy): boardPanel at 280, the layers 10 pixels in."""
    return x + 280 + 10 + cx * pitch, y + 10 + cy * pitch


def place_nodes(x, y, pitch, cells):
    """Clicks the crossings in turn, as a user places the nodes one after another."""
    for cx, cy in cells:
        px, py = crossing(x, y, pitch, cx, cy)
        xdotool("mousemove", px - 3, py - 3)
        xdotool("mousemove", px, py)
        time.sleep(0.1)
        xdotool("click", "1")
        time.sleep(0.2)


def tick(x, y, column, row):
    """Types 1 into a cell of the connection table: 23-pixel cells in a 2-pixel frame at
    (16, 136)."""
    xdotool("mousemove", x + 16 + 2 + column * 23 + 11, y + 136 + 2 + row * 23 + 11)
    xdotool("click", "1")
    time.sleep(0.2)
    xdotool("key", "1")
    time.sleep(0.1)
    xdotool("key", "Return")
    time.sleep(0.2)


class Desktop:
    """An X display of the test's own: Xvfb with a screen of `size`, DISPLAY pointed at it, and
    openbox on it once start_window_manager() is called. close() takes down what was started."""

    def __init__(self, size="1280x1024"):
        self.server = start_x_server(size)
        self.manager = None

    def start_window_manager(self):
        self.manager = start_window_manager()

    def close(self):
        if self.manager is not None:
            self.manager.terminate()
            self.manager.wait()
            self.manager = None
        if self.server is not None:
            self.server.terminate()
            self.server.wait()
            self.server = None

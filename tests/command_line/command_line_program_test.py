#!/usr/bin/env python3
"""Runs the built program from the command line, with no display at all: --help, --version, a
command line that makes no sense, the window asked for with no display, and --route over good and
bad boards with the text and the JSON report, relative paths taken against the folder it was
started in, boards of one name, a board through a pipe and pictures that cannot be written.

usage: command_line_program_test.py PROGRAM"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading

BOARD = {
    "format": "wavetrace-board", "version": 1, "board": {"width": 6, "height": 5},
    "nodes": [[1, 1], [6, 5], [1, 5], None, [3, 3]],
    "connections": [[1, 2], [3, 5], [2, 5]], "placementFinished": False,
}
ROUTED = {
    "format": "wavetrace-board", "version": 1, "board": {"width": 3, "height": 3},
    "nodes": [[1, 1], [3, 3]], "connections": [[2, 1]],
}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAILED: {what}")


def run(program, args, cwd):
    # No display, and a platform asked for that would need one: --route must not care.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["QT_QPA_PLATFORM"] = "xcb"
    return subprocess.run([program, *args], cwd=cwd, env=env, capture_output=True, timeout=60)


def run_without_display(program, args, cwd):
    # As a terminal with no graphical session has it: no display and no platform asked for.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([program, *args], cwd=cwd, env=env, capture_output=True, timeout=60)


def feed_pipe(path, data):
    """Writes data into the named pipe from a thread, as another program would; the reader may
    stop early."""
    def write():
        try:
            with open(path, "wb") as pipe:
                pipe.write(data)
        except BrokenPipeError:
            pass
    thread = threading.Thread(target=write, daemon=True)
    thread.start()
    return thread


def bmp_size(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        return None
    return struct.unpack_from("<ii", data, 18)


def main():
    program = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="wavetrace-cli-")
    try:
        os.makedirs(os.path.join(work, "boards"))
        for name, board in (("a", BOARD), ("b", ROUTED)):
            with open(os.path.join(work, "boards", name + ".wtboard"), "w") as f:
                json.dump(board, f)
        with open(os.path.join(work, "boards", "bad.wtboard"), "w") as f:
            f.write('{"format": "wavetrace-board", "version": 3}')

        r = run(program, ["--help"], work)
        out = r.stdout.decode()
        check(r.returncode == 0, "--help exits with 0")
        check(out.startswith("Использование: wavetrace [параметры] [ФАЙЛ.wtboard…]"), "help usage")
        for option in ("--route", "--out <ПАПКА>", "--json", "--step-ms <МС>", "--version"):
            check(option in out, f"help names {option}")
        check("правая кнопка мыши на плате открывает её меню" in out and "F1 — справка" in out,
              "help names the board's menu and the help key of the window")
        check(r.stderr == b"", "--help writes nothing on stderr")

        r = run(program, ["--version"], work)
        check(r.returncode == 0 and r.stdout.decode() == "wavetrace 1.0\n", "--version")

        for args, text in ((["--bogus"], "Неизвестный параметр «--bogus»."),
                           (["-q", "--frobnicate=1"],
                            "Неизвестные параметры: «-q», «--frobnicate»."),
                           (["--step-ms", "5000"], "«5000»"),
                           (["--route", "boards/b.wtboard", "--step-ms", "10"], "--step-ms"),
                           (["--json", "a.wtboard"], "только с --route")):
            r = run(program, args, work)
            err = r.stderr.decode()
            check(r.returncode == 2, f"{args} exits with 2")
            check(err.startswith("wavetrace: ") and text in err, f"{args} says why: {err!r}")
            check(r.stdout == b"", f"{args} writes nothing on stdout")

        # The window with no display: one Russian line and exit code 2, not Qt's abort.
        for args in ([], ["boards/b.wtboard"], ["--step-ms", "10"]):
            r = run_without_display(program, args, work)
            err = r.stderr.decode()
            check(r.returncode == 2, f"no display {args}: exit 2, got {r.returncode}: {err!r}")
            check(err.count("\n") == 1 and err.startswith("wavetrace: ") and "дисплей" in err
                  and "--route" in err, f"no display {args}: one Russian line: {err!r}")
            check(r.stdout == b"", f"no display {args}: nothing on stdout")

        # One board, the current folder by default; the file named relative to it.
        r = run(program, ["--route", "boards/b.wtboard"], work)
        check(r.returncode == 0, f"all routed: exit 0, got {r.returncode}: {r.stderr!r}")
        check(r.stdout.decode() == "1 — 2: проложено, 4 шага, 1 изгиб, охват волны 7\n",
              f"report {r.stdout!r}")
        check(r.stderr == b"", f"no errors: {r.stderr!r}")
        for name in ("Image_Start.bmp", "Image_Stop.bmp"):
            check(bmp_size(os.path.join(work, name)) == (400, 400), f"{name} 400 x 400")

        # Several boards, one of them bad: its error names it, the others are routed into
        # folders of their own, relative to where the program was started.
        sub = os.path.join(work, "boards")
        r = run(program, ["--route", "a.wtboard", "bad.wtboard", "b.wtboard", "--out", "../pics",
                          "--json"], sub)
        check(r.returncode == 2, f"a bad file: exit 2, got {r.returncode}")
        err = r.stderr.decode()
        unsupported = 'Версия формата 3 не поддерживается, программа читает версии 1 и 2'
        check(err == f'wavetrace: bad.wtboard: {unsupported}\n', f"error names the file: {err!r}")
        documents = [json.loads(line) for line in r.stdout.decode().splitlines()]
        check([d["file"] for d in documents] == ["a.wtboard", "bad.wtboard", "b.wtboard"],
              "one JSON document per file given")
        check(documents[1] == {"file": "bad.wtboard", "error": unsupported},
              f"the bad file's document says why: {documents[1]}")
        check([d.get("folder") for d in documents] == ["a", None, "b"], "folders named")
        a = documents[0]["connections"]
        check([(c["from"], c["to"], c["routed"]) for c in a] ==
              [(3, 5, True), (2, 5, True), (1, 2, False)], f"routing order and outcomes: {a}")
        check(a[0]["path"] == [[1, 5], [1, 4], [1, 3], [2, 3], [3, 3]], f"path {a[0]['path']}")
        check(a[2]["path"] == [] and "stoppedAt" in a[2], "a failed connection")
        check(a[2]["reason"] == "walledOff" and a[2]["reached"] == 11 and a[0]["bends"] == 1,
              f"the reason and the figures {a}")
        for name in ("a", "b"):
            for picture in ("Image_Start.bmp", "Image_Stop.bmp"):
                path = os.path.join(work, "pics", name, picture)
                check(bmp_size(path) == (400, 400), f"{name}/{picture}")
        check(not os.path.exists(os.path.join(work, "pics", "bad")), "no folder for a bad file")
        same = open(os.path.join(work, "pics", "b", "Image_Stop.bmp"), "rb").read()
        check(same == open(os.path.join(work, "Image_Stop.bmp"), "rb").read(),
              "the same board gives the same picture alone and among others")

        r = run(program, ["--route", "boards/a.wtboard", "--out", "one"], work)
        check(r.returncode == 1, f"a connection not routed: exit 1, got {r.returncode}")
        a_report = ("3 — 5: проложено, 4 шага, 1 изгиб, охват волны 9\n"
                    "2 — 5: проложено, 5 шагов, 1 изгиб, охват волны 14\n"
                    "1 — 2: не соединяются, волна не дошла до узла 2, охват волны 11\n")
        check(r.stdout.decode() == a_report, f"text report {r.stdout!r}")

        # A file that cannot be read outweighs a connection that was not routed after it.
        r = run(program, ["--route", "boards/bad.wtboard", "boards/a.wtboard", "--out", "two"],
                work)
        check(r.returncode == 2, f"a bad file, then a failed connection: exit 2, got {r.returncode}")

        # Boards of one name, the same file twice, and names that differ only before the last
        # extension: a folder each, in the order given, and the report says whose it is.
        os.makedirs(os.path.join(work, "other"))
        shutil.copy(os.path.join(work, "boards", "a.wtboard"), os.path.join(work, "other", "b.wtboard"))
        for name in ("x.v1", "x.v2"):
            shutil.copy(os.path.join(work, "boards", "b.wtboard"),
                        os.path.join(work, "boards", name + ".wtboard"))
        r = run(program, ["--route", "boards/b.wtboard", "other/b.wtboard", "boards/b.wtboard",
                          "boards/x.v1.wtboard", "boards/x.v2.wtboard", "--out", "same"], work)
        check(r.returncode == 1, f"boards of one name: exit 1, got {r.returncode}: {r.stderr!r}")
        b_report = "1 — 2: проложено, 4 шага, 1 изгиб, охват волны 7\n"
        check(r.stdout.decode() ==
              "boards/b.wtboard (папка b):\n" + b_report +
              "other/b.wtboard (папка b-2):\n" + a_report +
              "boards/b.wtboard (папка b-3):\n" + b_report +
              "boards/x.v1.wtboard (папка x.v1):\n" + b_report +
              "boards/x.v2.wtboard (папка x.v2):\n" + b_report,
              f"report of boards of one name: {r.stdout.decode()!r}")
        check(sorted(os.listdir(os.path.join(work, "same"))) == ["b", "b-2", "b-3", "x.v1", "x.v2"],
              f"folders {sorted(os.listdir(os.path.join(work, 'same')))}")
        pictures = {name: open(os.path.join(work, "same", name, "Image_Stop.bmp"), "rb").read()
                    for name in ("b", "b-2", "b-3")}
        check(pictures["b"] == pictures["b-3"] != pictures["b-2"], "each folder its board's picture")

        # A picture that cannot be written: the report all the same, the error on stderr, exit 2.
        os.makedirs(os.path.join(work, "blocked", "Image_Stop.bmp"))
        r = run(program, ["--route", "boards/b.wtboard", "--out", "blocked"], work)
        err = r.stderr.decode()
        check(r.returncode == 2, f"a picture not written: exit 2, got {r.returncode}")
        check(r.stdout.decode() == b_report, f"a picture not written: the report {r.stdout!r}")
        check(err.startswith("wavetrace: boards/b.wtboard: ") and "Image_Stop.bmp" in err
              and err.count("\n") == 1, f"a picture not written: the error {err!r}")

        # A board through a pipe, which tells no size: more than 1 MiB is refused all the same.
        fifo = os.path.join(work, "board.wtboard")
        os.mkfifo(fifo)
        big = json.dumps(ROUTED).encode() + b" " * (1024 * 1024)
        writer = feed_pipe(fifo, big)
        r = run(program, ["--route", fifo, "--out", "piped"], work)
        writer.join(10)
        err = r.stderr.decode()
        check(r.returncode == 2 and err == f"wavetrace: {fifo}: Файл больше 1 МиБ\n",
              f"a large board through a pipe: exit {r.returncode}, {err!r}")
        writer = feed_pipe(fifo, json.dumps(ROUTED).encode() + b" " * 200000)
        r = run(program, ["--route", fifo, "--out", "piped"], work)
        writer.join(10)
        check(r.returncode == 0 and r.stdout.decode() == b_report,
              f"a small board through a pipe: exit {r.returncode}, {r.stdout!r} {r.stderr!r}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The built program on course problems, with no display: --route GRID --nets NETS writes its
routing output, a picture per layer and a report, and its output passes --check as optimal;
--check finds an illegal net (exit 1), names a bad file with its line (exit 2) and then writes
nothing; several outputs get a last table and --csv.

usage: course_program_test.py PROGRAM"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

# The README's worked example.
GRID = "4 3 2 5\n1 1 1 1\n1 -1 1 1\n1 1 1 3\n-1 1 1 1\n1 1 1 1\n1 1 1 1\n"
NETS = "2\n1 1 0 0 1 3 0\n2 1 0 2 2 3 2\n"
# Net 2 crosses net 1's path at (2, 0) on layer 1, line 13.
CROSSING = ("2\n1\n1 0 0\n1 1 0\n1 2 0\n1 3 0\n0\n"
            "2\n1 0 2\n1 1 2\n1 2 2\n1 2 1\n1 2 0\n2 2 0\n2 3 0\n2 3 1\n2 3 2\n0\n")

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAILED: {what}")


def run(program, args, cwd):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    return subprocess.run([program, *args], cwd=cwd, env=env, capture_output=True, timeout=120)


def png_size(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack_from(">II", data, 16)


def write(folder, name, text):
    with open(os.path.join(folder, name), "w") as f:
        f.write(text)


def main():
    program = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="wavetrace-course-")
    try:
        write(work, "grid.txt", GRID)
        write(work, "nets.txt", NETS)
        write(work, "crossing.txt", CROSSING)
        write(work, "bad_output.txt", "1\n1\n4 0 0\n0\n")
        write(work, "bad_nets.txt", "2\n1 1 0 0 1 3 0\n2 1 0 2 2 0 0\n")

        r = run(program, ["--route", "grid.txt", "--nets", "nets.txt", "--out", "out"], work)
        check(r.returncode == 0, f"--route: exit 0, got {r.returncode}: {r.stderr!r}")
        report = r.stdout.decode()
        check(report.startswith("цепь 1: стоимость 4\nцепь 2: стоимость 10\n"
                                "Общая стоимость: 14\nНе проложены: нет\nВремя: "),
              f"--route report: {report!r}")
        routing = os.path.join(work, "out", "routing.txt")
        check(os.path.isfile(routing), "routing.txt written")
        # The grid is 4 × 3: each crossing a square of 2048 div 4 pixels.
        for layer in (1, 2):
            size = png_size(os.path.join(work, "out", f"layer{layer}.png"))
            check(size == (2048, 1536), f"layer{layer}.png 2048 x 1536, got {size}")

        r = run(program, ["--route", "grid.txt", "--nets", "nets.txt", "--out", "out2",
                          "--method", "astar", "--json"], work)
        document = json.loads(r.stdout.decode())
        check(r.returncode == 0 and document["totalCost"] == 14 and document["unrouted"] == []
              and [n["cost"] for n in document["nets"]] == [4, 10],
              f"--route --json with A*: {r.returncode} {document}")

        r = run(program, ["--check", "grid.txt", "nets.txt", "out/routing.txt", "--json"], work)
        document = json.loads(r.stdout.decode())
        check(r.returncode == 0 and document["legal"] == 2 and document["optimal"] == 2
              and document["totalCost"] == 14 and document["cheapestTotal"] == 14,
              f"the program's own output is legal and optimal: {r.returncode} {document}")

        r = run(program, ["--check", "grid.txt", "nets.txt", "crossing.txt"], work)
        out = r.stdout.decode()
        check(r.returncode == 1, f"an illegal net: exit 1, got {r.returncode}")
        check("цепь 2: недопустима — слой 1 (2, 0) уже занят цепью 1, строка 13" in out,
              f"the fault named with its net, crossing and line: {out!r}")

        r = run(program, ["--check", "grid.txt", "nets.txt", "out/routing.txt", "crossing.txt",
                          "--csv", "table.csv"], work)
        check(r.returncode == 1, f"two outputs, one illegal: exit 1, got {r.returncode}")
        with open(os.path.join(work, "table.csv")) as f:
            csv = f.read()
        check(csv == "file,nets,legal,routed,optimal,totalCost,cheapestTotal\n"
                     '"out/routing.txt",2,2,2,2,14,14\n"crossing.txt",2,1,1,1,4,4\n',
              f"the CSV table: {csv!r}")

        # Bad input: exit 2, the file and line named, nothing written.
        r = run(program, ["--route", "grid.txt", "--nets", "bad_nets.txt", "--out", "none"], work)
        err = r.stderr.decode()
        check(r.returncode == 2 and err == "wavetrace: bad_nets.txt: строка 3: цепь 2: вывод на "
              "закрытом перекрёстке\n", f"a pin on a blocked crossing: {r.returncode} {err!r}")
        check(not os.path.exists(os.path.join(work, "none")), "a bad problem writes nothing")
        r = run(program, ["--check", "grid.txt", "nets.txt", "crossing.txt", "bad_output.txt",
                          "--csv", "bad.csv"], work)
        check(r.returncode == 2 and r.stderr.decode() == "wavetrace: bad_output.txt: строка 3: "
              "цепь 1: слой 4 — не 1, не 2 и не 3 (переход)\n"
              and r.stdout == b"" and not os.path.exists(os.path.join(work, "bad.csv")),
              f"a bad output: exit 2 and nothing written: {r.returncode} {r.stderr!r}")
        r = run(program, ["--check", "grid.txt", "nets.txt", "missing.txt"], work)
        check(r.returncode == 2, f"a missing output: exit 2, got {r.returncode}")
        r = run(program, ["--route", "grid.txt", "--nets", "nets.txt", "--method", "lee"], work)
        check(r.returncode == 2 and "cost или astar" in r.stderr.decode(),
              f"a method the course problem lacks: {r.returncode} {r.stderr!r}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The built program's command line in both languages: --help, an error, a --route report and a
--compare table in Russian unless --lang en asks for English; the pictures of --route are the same
bytes in both; --route never reads the language the window remembers.

usage: command_line_language_test.py PROGRAM"""
import json
import os
import subprocess
import sys
import tempfile

# Node 2 walled into the corner by nodes 3 and 4: 1-3 is routed, 1-2 is not.
BOARD = {
    "format": "wavetrace-board", "version": 1, "board": {"width": 4, "height": 4},
    "nodes": [[1, 1], [4, 4], [3, 4], [4, 3]], "connections": [[1, 2], [1, 3]],
}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAILED: {what}")


def run(program, args, cwd, home):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME")}
    env["HOME"] = home
    result = subprocess.run([program, *args], cwd=cwd, env=env, capture_output=True, timeout=60)
    return result.returncode, result.stdout.decode(), result.stderr.decode()


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as work, tempfile.TemporaryDirectory() as home:
        with open(os.path.join(work, "walled.wtboard"), "w", encoding="utf-8") as f:
            json.dump(BOARD, f)
        # The window's remembered choice is English: the command line must not read it.
        config = os.path.join(home, ".config", "wavetrace")
        os.makedirs(config)
        with open(os.path.join(config, "wavetrace.conf"), "w", encoding="utf-8") as f:
            f.write("[interface]\nlanguage=en\n")

        code, out, _ = run(program, ["--help"], work, home)
        check(code == 0 and "Показать эту справку." in out and "--lang" in out,
              f"--help in Russian: {out}")
        code, out, _ = run(program, ["--help", "--lang", "en"], work, home)
        check(code == 0 and "Show this help." in out and "Показать" not in out,
              f"--help --lang en in English: {out}")

        code, _, err = run(program, ["--lang", "de"], work, home)
        check(code == 2 and "Параметр --lang: «de» — не язык (ru, en)." in err,
              f"--lang de refused: {code} {err}")
        code, _, err = run(program, ["--lang=en", "--route", "--method", "nope", "x.wtboard"],
                           work, home)
        check(code == 2 and "Option --method: “nope” is not a method" in err
              and "Help: wavetrace --help" in err, f"an error in English: {code} {err}")

        reports = {}
        pictures = {}
        for language in ("ru", "en"):
            out_dir = os.path.join(work, language)
            args = ["--route", "walled.wtboard", "--out", out_dir]
            if language == "en":
                args += ["--lang", "en"]
            code, out, err = run(program, args, work, home)
            check(code == 1, f"--route {language}: exit code {code}, {err}")
            reports[language] = out
            pictures[language] = [open(os.path.join(out_dir, name), "rb").read()
                                  for name in ("Image_Start.bmp", "Image_Stop.bmp")]
        check("1 — 2: не соединяются, волна не дошла до узла 2" in reports["ru"]
              and "проложено, 5 шагов, 1 изгиб" in reports["ru"],
              f"--route report in Russian (the remembered English not read): {reports['ru']}")
        check("1 — 2: cannot be connected, the wave did not reach node 2" in reports["en"]
              and "routed, 5 steps, 1 bend, wave reach" in reports["en"],
              f"--route report in English: {reports['en']}")
        check(pictures["ru"] == pictures["en"], "the pictures of --route differ by language")

        code, out, _ = run(program, ["--compare", "walled.wtboard", "--lang", "en"], work, home)
        check(code == 0 and "Method" in out and "Lee's wave" in out and "Метод" not in out,
              f"--compare in English: {code} {out}")
        code, out, _ = run(program, ["--compare", "walled.wtboard"], work, home)
        check(code == 0 and "Метод" in out and "Волна Ли" in out,
              f"--compare in Russian: {code} {out}")

    if failures:
        sys.exit(f"{len(failures)} check(s) failed")
    print("the command line speaks both languages")


if __name__ == "__main__":
    main()

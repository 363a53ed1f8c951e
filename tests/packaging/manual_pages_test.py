#!/usr/bin/env python3
"""The manual pages, English and Russian, against the program: each option the program's --help
prints and each key of its settings file must be described in both, and groff must render both
with no warning (every warning turned on).

usage: manual_pages_test.py PROGRAM SOURCE_DIR"""
import os
import re
import subprocess
import sys

PAGES = ("docs/man/wavetrace.1", "docs/man/wavetrace.ru.1")


def help_options(program):
    """The option names of --help's option list: "-h", "--help", "--out", and so on."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    result = subprocess.run([program, "--help"], capture_output=True, text=True, env=env,
                            check=True)
    options = []
    for line in result.stdout.splitlines():
        # "  -h, --help         Показать эту справку." and "  --out <ПАПКА>      Папка ...":
        # the names stand before the description's column.
        match = re.match(r"  (-\S.*?)(?:\s{2,}|$)", line)
        if match:
            options += re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", match.group(1))
    assert "--help" in options and "--route" in options, result.stdout
    return options


def settings_keys(source):
    """The keys of the settings file as the program names them ("waveView/shown")."""
    with open(os.path.join(source, "src", "app", "user_settings.h"), encoding="utf-8") as f:
        header = f.read()
    block = header[header.index("namespace settings_keys"):]
    block = block[:block.index("}")]
    keys = re.findall(r'QStringLiteral\("([^"]+)"\)', block)
    assert keys, "no settings keys found in src/app/user_settings.h"
    return keys


def render(page):
    """The page as plain text, and groff's warnings."""
    result = subprocess.run(["groff", "-k", "-man", "-Tutf8", "-ww", "-P-cbou", page],
                            capture_output=True, text=True,
                            env=dict(os.environ, LC_ALL="C.UTF-8"))
    assert result.returncode == 0, f"groff failed on {page}: {result.stderr}"
    # groff may print a minus sign or a hyphen for "\-": either reads as "-".
    text = result.stdout.replace("\u2212", "-").replace("\u2010", "-")
    # Words broken at the end of a line are joined again.
    text = re.sub(r"-\n\s+", "-", text)
    return text, result.stderr.strip()


def main():
    program, source = sys.argv[1], sys.argv[2]
    options = help_options(program)
    keys = settings_keys(source)
    failures = []
    for page in PAGES:
        text, warnings = render(os.path.join(source, page))
        if warnings:
            failures.append(f"{page}: groff warns:\n{warnings}")
        for option in options:
            if not re.search(r"(?<![\w-])" + re.escape(option) + r"(?![\w-])", text):
                failures.append(f"{page}: the option {option} is not described")
        for key in keys:
            if not re.search(r"(?<![\w/])" + re.escape(key) + r"(?![\w/])", text):
                failures.append(f"{page}: the settings key {key} is not described")
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print(f"{len(options)} options and {len(keys)} settings keys in both pages, "
              "no groff warning")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Every text of the program has its English translation, and every Russian text in the code goes
through the translation system.

  1. translations/wavetrace_en.ts holds no unfinished, empty, obsolete or vanished translation;
  2. the texts lupdate finds in the sources now are exactly those of the .ts (a new text must be
     translated, a text gone from the sources must leave the .ts);
  3. no string literal with Cyrillic letters stands in the program's sources outside tr(),
     QCoreApplication::translate() or a QT_TR_NOOP / QT_TRANSLATE_NOOP table (comments may be in
     Russian).

Each failure names its file and line.

usage: translations_check.py LUPDATE SOURCE_DIR
       translations_check.py --self-test"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The folders of the program, as scripts/update-translations.sh lists them.
FOLDERS = ("app", "routing_run", "run_animation", "command_line", "board_file", "board_picture", "safe_file",
           "toolkit", "drawing", "editor", "board_view", "core")
TS = os.path.join("translations", "wavetrace_en.ts")
CYRILLIC = re.compile("[\u0400-\u04FF]")
# What may stand right before a literal that is translated: the call and, for the calls that take
# a context first, the context and its comma.
TRANSLATING = re.compile(
    r"(?:\btr|\bQT_TR_NOOP|\bQT_TR_N_NOOP)\(\s*$"
    r"|(?:\btranslate|\bQT_TRANSLATE_NOOP|\bQT_TRANSLATE_N_NOOP)\(\s*\"[^\"]*\"\s*,\s*$")


def string_literals(text):
    """The string literals of C++ source `text` outside comments: (offset, line, body) for each
    run of adjacent literals, joined ("a" "b" is one run)."""
    runs = []
    i, n = 0, len(text)
    current = None  # [offset, line, body, end]
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        if c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            body = text[i + raw.end():end - len(close)]
            current = _extend(runs, current, text, i, end, body)
            i = end
            continue
        prefix = re.match(r'(?:u8|u|U|L)?"', text[i:i + 3])
        if prefix and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            j = i + prefix.end()
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            body = text[i + prefix.end():j]
            current = _extend(runs, current, text, i, j + 1, body)
            i = j + 1
            continue
        i += 1
    return [(offset, line, body) for offset, line, body, _ in runs]


def _extend(runs, current, text, start, end, body):
    if current is not None and text[current[3]:start].strip() == "":
        current[2] += body
        current[3] = end
        return current
    current = [start, text.count("\n", 0, start) + 1, body, end]
    runs.append(current)
    return current


def untranslated_literals(text):
    """(line, body) of each Cyrillic literal run of `text` that no translation call takes."""
    found = []
    for offset, line, body in string_literals(text):
        if CYRILLIC.search(body) and not TRANSLATING.search(text[max(0, offset - 200):offset]):
            found.append((line, body))
    return found


def check_sources(source):
    failures = []
    for folder in FOLDERS:
        for root, _, files in os.walk(os.path.join(source, "src", folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for line, body in untranslated_literals(text):
                    failures.append(f"{os.path.relpath(path, source)}:{line}: Russian text not "
                                    f"marked for translation: \"{body}\"")
    return failures


def messages(ts_path):
    """{(context, source): (line in the file, message element)} of a .ts file."""
    with open(ts_path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    # Line numbers: the n-th <source> element is on the n-th line holding "<source>".
    source_lines = [k + 1 for k, text in enumerate(lines) if "<source>" in text]
    found = {}
    k = 0
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, message.findtext("source"))] = (source_lines[k], message)
            k += 1
    return found


def check_ts(ts_path, shown):
    failures = []
    for (context, source), (line, message) in messages(ts_path).items():
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else "missing"
        forms = [translation.text] if translation is not None else [None]
        if translation is not None and message.get("numerus") == "yes":
            forms = [form.text for form in translation.iter("numerusform")] or [None]
        if kind in ("unfinished", "obsolete", "vanished", "missing"):
            failures.append(f"{shown}:{line}: {kind} translation of {context} \"{source}\"")
        elif any(not form for form in forms):
            failures.append(f"{shown}:{line}: empty translation of {context} \"{source}\"")
    return failures


def check_ts_against_sources(lupdate, source):
    """Runs lupdate over the sources into a new file and compares its texts with the .ts's."""
    with tempfile.TemporaryDirectory() as folder:
        fresh = os.path.join(folder, "fresh_en.ts")
        subprocess.run([lupdate, *(os.path.join("src", f) for f in FOLDERS), "-I", "src",
                        "-extensions", "cpp,h", "-locations",
                        "absolute", "-source-language", "ru", "-target-language", "en", "-ts",
                        fresh], cwd=source, check=True, capture_output=True)
        now = messages(fresh)
    kept = messages(os.path.join(source, TS))
    failures = []
    for key in sorted(set(now) - set(kept)):
        # lupdate writes the place of each text before its <source>.
        _, message = now[key]
        location = message.find("location")
        where = (f"{os.path.relpath(location.get('filename'), source)}:{location.get('line')}"
                 if location is not None else TS)
        failures.append(f"{where}: text not in {TS}: {key[0]} \"{key[1]}\"")
    for key in sorted(set(kept) - set(now)):
        failures.append(f"{TS}:{kept[key][0]}: text no longer in the sources: {key[0]} "
                        f"\"{key[1]}\"")
    return failures


def self_test():
    """The source check on made-up code: what it must flag and what it must let pass."""
    flagged = untranslated_literals(
        'auto a = QStringLiteral("Плата");\n'
        'const char* b = "узел";\n'
        'f(tr("x"), "Плата");\n'
        'auto c = QCoreApplication::translate("Ctx", "a" + QString("б"));\n')
    assert [line for line, _ in flagged] == [1, 2, 3, 4], flagged
    passed = untranslated_literals(
        '// "Плата" in a comment\n'
        '/* "узел" */ auto a = tr("Плата");\n'
        'auto b = QCoreApplication::translate("Ctx", "Плата %1 "\n    "и %2");\n'
        'const Shortcut s[] = {{"F1", QT_TRANSLATE_NOOP("Shortcuts", "Справка"), false}};\n'
        'auto c = QT_TRANSLATE_N_NOOP("Report", "%n шаг");\n'
        "char q = '\"'; auto d = tr(\"ок\");\n"
        'auto e = QStringLiteral("English only");\n')
    assert passed == [], passed
    print("self-test passed")


def main():
    if sys.argv[1:] == ["--self-test"]:
        self_test()
        return
    lupdate, source = sys.argv[1], sys.argv[2]
    failures = (check_ts(os.path.join(source, TS), TS) + check_ts_against_sources(lupdate, source)
                + check_sources(source))
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(f"{len(failures)} untranslated or unmarked text(s)")
    print(f"every text translated: {len(messages(os.path.join(source, TS)))} in {TS}")


if __name__ == "__main__":
    main()

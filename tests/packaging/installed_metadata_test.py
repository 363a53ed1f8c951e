#!/usr/bin/env python3
"""The menu entry and the AppStream metadata as `cmake --install` puts them in a fresh prefix: both
pass their validators (appstreamcli with no network, desktop-file-validate with nothing to say),
and they agree with each other and with the board file type on the id, the program and the MIME
type.

usage: installed_metadata_test.py BUILD_DIR"""
import configparser
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

MIME_NAMESPACE = "{http://www.freedesktop.org/standards/shared-mime-info}"


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    return result.returncode, (result.stdout + result.stderr).strip()


def main():
    build = sys.argv[1]
    root = tempfile.mkdtemp(prefix="wavetrace-metadata-")
    failures = []
    try:
        prefix = os.path.join(root, "prefix")
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        share = os.path.join(prefix, "share")
        metainfo_dir = os.path.join(share, "metainfo")
        found = os.listdir(metainfo_dir)
        assert len(found) == 1 and found[0].endswith(".metainfo.xml"), found
        metainfo_path = os.path.join(metainfo_dir, found[0])
        component = ElementTree.parse(metainfo_path).getroot()
        app_id = component.findtext("id")
        if found[0] != app_id + ".metainfo.xml":
            failures.append(f"the metainfo file {found[0]} is not named after its id {app_id}")

        code, report = run(["appstreamcli", "validate", "--no-net", "--strict", metainfo_path])
        if code != 0:
            failures.append(f"appstreamcli validate:\n{report}")
        # The tree as installed: the entry the metadata launches must be there.
        code, report = run(["appstreamcli", "validate-tree", "--no-net", "--strict", prefix])
        if code != 0:
            failures.append(f"appstreamcli validate-tree:\n{report}")

        launchable = component.findtext("launchable[@type='desktop-id']")
        desktop_path = os.path.join(share, "applications", app_id + ".desktop")
        if launchable != app_id + ".desktop":
            failures.append(f"the metainfo launches {launchable}, not {app_id}.desktop")
        code, report = run(["desktop-file-validate", desktop_path])
        if code != 0 or report:
            failures.append(f"desktop-file-validate (exit code {code}):\n{report}")

        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(desktop_path, encoding="utf-8")
        desktop = entry["Desktop Entry"]
        mime = ElementTree.parse(os.path.join(share, "mime", "packages", "wavetrace.xml"))
        board_types = [t.get("type") for t in mime.getroot().iter(MIME_NAMESPACE + "mime-type")]
        entry_types = [t for t in desktop["MimeType"].split(";") if t]
        provided_types = [t.text for t in component.findall("provides/mediatype")]
        if not (board_types == entry_types == provided_types):
            failures.append(f"board file type {board_types}, the menu entry opens "
                            f"{entry_types}, the metainfo provides {provided_types}")
        program = shlex.split(desktop["Exec"])[0]
        provided_binaries = [b.text for b in component.findall("provides/binary")]
        if provided_binaries != [program] or not os.access(os.path.join(prefix, "bin", program),
                                                           os.X_OK):
            failures.append(f"the menu entry runs {program}, the metainfo provides "
                            f"{provided_binaries}")
        names = {n.get("{http://www.w3.org/XML/1998/namespace}lang"): n.text
                 for n in component.findall("name")}
        if names.get("ru") != desktop.get("Name[ru]") or names.get(None) != desktop.get("Name"):
            failures.append(f"the metainfo's names {names} are not the menu entry's")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print(f"{app_id}: metainfo and menu entry valid and in agreement")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The program has one version number, CMake's project version: the Debian changelog's newest
entry and the AppStream metadata's newest release must carry it, and both must date that release
alike.

usage: versions_agree_test.py PROJECT_VERSION SOURCE_DIR"""
import email.utils
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

APP_ID = "io.github.wavetrace.WaveTrace"


def changelog_top(path):
    """The version (epoch and Debian revision dropped) and the date of the newest entry."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    heading = re.fullmatch(r"wavetrace \(([^)\s]+)\) [a-z-]+; urgency=[a-z]+", lines[0])
    assert heading, f"{path}: the first line is no entry of the package wavetrace: {lines[0]!r}"
    version = heading.group(1).split(":", 1)[-1].rsplit("-", 1)[0]
    trailer = next(line for line in lines if line.startswith(" -- "))
    when = email.utils.parsedate_to_datetime(trailer.split("  ", 1)[1])
    return version, when.date().isoformat()


def newest_release(path):
    releases = ElementTree.parse(path).getroot().findall("./releases/release")
    assert releases, f"{path}: no release"
    # AppStream lists releases newest first.
    return releases[0].get("version"), releases[0].get("date")


def main():
    project_version, source = sys.argv[1], sys.argv[2]
    failures = []
    debian_version, debian_date = changelog_top(os.path.join(source, "debian", "changelog"))
    if debian_version != project_version:
        failures.append(f"debian/changelog says {debian_version}, CMake {project_version}")
    metainfo = os.path.join(source, "src", "app", APP_ID + ".metainfo.xml")
    release_version, release_date = newest_release(metainfo)
    if release_version != project_version:
        failures.append(f"the metainfo's newest release is {release_version}, "
                        f"CMake's version {project_version}")
    if release_date != debian_date:
        failures.append(f"the metainfo dates the release {release_date}, "
                        f"debian/changelog {debian_date}")
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print(f"version {project_version} in CMake, debian/changelog and the metainfo "
              f"({release_date})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

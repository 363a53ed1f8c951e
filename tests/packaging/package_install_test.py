#!/usr/bin/env python3
"""The Debian package as a user gets it: built with scripts/package.sh (or the .deb named by
WAVETRACE_DEB), installed with apt-get when run as root (else unpacked with dpkg-deb into a folder
of its own), started from its menu entry's Exec line for a user with an empty home until its main
window is up and closed, a board routed with --route and no display, the installed metadata and
manual pages checked; then purged, and no file of the package may be left.

A system that has the package installed already keeps it: the test then unpacks instead.

usage: package_install_test.py SOURCE_DIR"""
import configparser
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import xwin  # noqa: E402

TITLE = "Трассировка волновым методом"
APP_ID = "io.github.wavetrace.WaveTrace"
PACKAGE = "wavetrace"
APT = ["env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "-o", "DPkg::Lock::Timeout=300"]
BOARD = ('{"format": "wavetrace-board", "version": 1, "board": {"width": 4, "height": 3}, '
         '"nodes": [[1, 1], [4, 3], [2, 2]], "connections": [[1, 2]], '
         '"placementFinished": true}')


def project_version(source):
    with open(os.path.join(source, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(WaveTrace VERSION ([^\s)]+)", f.read()).group(1)


def package_installed():
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE], capture_output=True,
                            text=True).stdout
    return status == "install ok installed"


def build_package(source, root):
    deb = os.environ.get("WAVETRACE_DEB")
    if deb:
        return os.path.abspath(deb)
    dist = os.path.join(root, "dist")
    subprocess.run([os.path.join(source, "scripts", "package.sh"), dist], check=True)
    built = glob.glob(os.path.join(dist, f"{PACKAGE}_*.deb"))
    assert len(built) == 1, built
    return built[0]


def check_fields(deb, version):
    fields = {}
    for name in ("Package", "Version", "Architecture", "Section", "Priority", "Maintainer",
                 "Description"):
        fields[name] = subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True,
                                      text=True, check=True).stdout.strip()
    assert fields["Package"] == PACKAGE, fields
    assert fields["Version"] == version, f"package {fields['Version']}, project {version}"
    arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                          check=True).stdout.strip()
    assert fields["Architecture"] == arch, fields
    if "WAVETRACE_DEB" not in os.environ:
        assert os.path.basename(deb) == f"{PACKAGE}_{version}_{arch}.deb", deb
    assert fields["Priority"] == "optional", fields
    assert fields["Section"] and fields["Maintainer"], fields
    # The synopsis, then two paragraphs parted by " .".
    assert fields["Description"].count("\n .\n") == 1, fields["Description"]


def package_paths(deb):
    """The package's files and links as absolute paths (folders left out)."""
    listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True,
                             check=True).stdout
    paths = []
    for line in listing.splitlines():
        name = line.split(None, 5)[5].split(" -> ")[0]
        if not line.startswith("d"):
            paths.append(name[1:])  # "./usr/bin/wavetrace" -> "/usr/bin/wavetrace"
    return paths


def check_contents(paths):
    wanted = [
        "/usr/bin/wavetrace",
        f"/usr/share/applications/{APP_ID}.desktop",
        f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
        "/usr/share/mime/packages/wavetrace.xml",
        "/usr/share/man/man1/wavetrace.1.gz",
        "/usr/share/man/ru/man1/wavetrace.1.gz",
        "/usr/share/doc/wavetrace/copyright",
        "/usr/share/doc/wavetrace/changelog.gz",
    ] + [f"/usr/share/wavetrace/Img/{p}" for p in ("Logo.bmp", "Ico.ico", "Apply.bmp")] + [
        f"/usr/share/icons/hicolor/{s}x{s}/apps/wavetrace.png" for s in (16, 32, 48, 64, 128, 256)
    ]
    missing = [p for p in wanted if p not in paths]
    assert not missing, f"not in the package: {missing}"


def install(deb, root):
    """Installs or unpacks the package; returns the folder its paths are under and whether it was
    installed."""
    if os.geteuid() == 0 and not package_installed():
        subprocess.run(APT + ["install", "-y", "-q", "--no-install-recommends", deb], check=True,
                       stdout=subprocess.DEVNULL)
        assert package_installed()
        return "/", True
    unpacked = os.path.join(root, "unpacked")
    subprocess.run(["dpkg-deb", "-x", deb, unpacked], check=True)
    print("not root, or the package is installed already: unpacked into", unpacked)
    return unpacked, False


def under(base, path):
    return os.path.join(base, path.lstrip("/"))


def start_from_menu(base, root):
    """Starts the program with its menu entry's command, as a menu does, for a user with an empty
    home; waits for its main window and closes it."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(under(base, f"/usr/share/applications/{APP_ID}.desktop"), encoding="utf-8")
    desktop = entry["Desktop Entry"]
    assert desktop["Name[ru]"] == TITLE, desktop["Name[ru]"]
    command = [word for word in shlex.split(desktop["Exec"]) if not word.startswith("%")]
    home = os.path.join(root, "home")
    os.makedirs(home)
    server = xwin.start_x_server()
    app = None
    try:
        # On the new server (DISPLAY), with the package's program first on PATH, ahead of any
        # other installation (/usr/local/bin).
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=home, QT_QPA_PLATFORM="xcb",
                   PATH=under(base, "/usr/bin") + os.pathsep + os.environ["PATH"])
        app = subprocess.Popen(command, cwd=home, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
        splash = xwin.wait_for(lambda: xwin.visible_windows(TITLE), 20, "the splash")[0]

        def main_window():
            shown = [w for w in xwin.visible_windows(TITLE) if w != splash]
            return shown[0] if shown else None

        window = xwin.wait_for(main_window, 20, "the main window")
        # The installed program works in a folder of the user's own, with its pictures.
        work = os.path.join(home, ".local", "share", "wavetrace", "Img")
        for picture in ("Logo.bmp", "Ico.ico", "Apply.bmp"):
            with open(os.path.join(work, picture), "rb") as got, \
                    open(under(base, f"/usr/share/wavetrace/Img/{picture}"), "rb") as want:
                assert got.read() == want.read(), picture
        xwin.close_and_expect_clean_exit(window, app)
        app = None
    finally:
        if app is not None:
            xwin.stop_program(app)
        server.terminate()
        server.wait()
    print("started from the menu entry's command; the main window came up and closed")


def route_board(base, root):
    """Routes a board with --route and no display."""
    boards = os.path.join(root, "boards")
    os.makedirs(boards)
    with open(os.path.join(boards, "board.wtboard"), "w", encoding="utf-8") as f:
        f.write(BOARD)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    result = subprocess.run([under(base, "/usr/bin/wavetrace"), "--route", "board.wtboard",
                             "--out", "pictures"], cwd=boards, env=env, capture_output=True,
                            text=True, timeout=60)
    assert result.returncode == 0, f"exit code {result.returncode}: {result.stderr}"
    assert result.stdout.startswith("1 — 2: проложено, "), result.stdout
    for snapshot in ("Image_Start.bmp", "Image_Stop.bmp"):
        width, height, _ = xwin.read_bmp(os.path.join(boards, "pictures", snapshot))
        assert (width, height) == (400, 400), (snapshot, width, height)
    print("--route with no display:", result.stdout.strip())


def check_metadata_and_manual(base, installed):
    metainfo = under(base, f"/usr/share/metainfo/{APP_ID}.metainfo.xml")
    result = subprocess.run(["appstreamcli", "validate", "--no-net", "--strict", metainfo],
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stdout + result.stderr
    result = subprocess.run(["desktop-file-validate",
                             under(base, f"/usr/share/applications/{APP_ID}.desktop")],
                            capture_output=True, text=True)
    assert result.returncode == 0 and not (result.stdout + result.stderr).strip(), \
        result.stdout + result.stderr
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    for pages, language, heading in (("man1", "C", "OPTIONS"), ("ru/man1", "ru", "ПАРАМЕТРЫ")):
        page = under(base, f"/usr/share/man/{pages}/wavetrace.1.gz")
        if installed:
            # `man wavetrace` finds it by name (among others, when /usr/local has one too).
            found = subprocess.run(["man", "-L", language, "-aw", "wavetrace"],
                                   capture_output=True, text=True, env=env).stdout.split()
            assert page in found, f"man -L {language} finds {found}, not {page}"
        result = subprocess.run(["man", "--warnings", "-l", page], capture_output=True,
                                text=True, env=env)
        assert result.returncode == 0, result.stderr
        assert not result.stderr.strip(), f"man --warnings -l {page}:\n{result.stderr}"
        text = re.sub(r".\x08", "", result.stdout).replace("\u2010", "-").replace("\u2212", "-")
        assert heading in text and "--route" in text, text[:2000]
    print("metadata valid; man wavetrace renders in English and Russian")


def purge_and_check(paths):
    subprocess.run(APT + ["purge", "-y", "-q", PACKAGE], check=True, stdout=subprocess.DEVNULL)
    assert not package_installed()
    left = [p for p in paths if os.path.lexists(p)]
    for folder in ("/usr/share/wavetrace", "/usr/share/doc/wavetrace"):
        if os.path.lexists(folder):
            left.append(folder)
    assert not left, f"left after purge: {left}"
    print(f"purged; none of its {len(paths)} files left")


def main():
    source = os.path.abspath(sys.argv[1])
    version = project_version(source)
    root = tempfile.mkdtemp(prefix="wavetrace-package-test-")
    installed = False
    try:
        deb = build_package(source, root)
        check_fields(deb, version)
        check_contents(package_paths(deb))
        base, installed = install(deb, root)
        if installed:
            listed = subprocess.run(["dpkg", "-L", PACKAGE], capture_output=True, text=True,
                                    check=True).stdout.split("\n")
            # The files and links only: folders such as /usr/share/man are shared.
            paths = [p for p in listed if p and (os.path.islink(p) or not os.path.isdir(p))]
            check_contents(paths)
        start_from_menu(base, root)
        route_board(base, root)
        check_metadata_and_manual(base, installed)
        if installed:
            purge_and_check(paths)
            installed = False
        print("passed")
        return 0
    finally:
        if installed:
            subprocess.run(APT + ["purge", "-y", "-q", PACKAGE], stdout=subprocess.DEVNULL)
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

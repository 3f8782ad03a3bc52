#!/usr/bin/python3
"""Fails when scripts/deps.sh does not name, directly or through a package's
Depends/Pre-Depends, a Debian package the build tree or the scripts use.

What is "used": every system header in the compiler's depfiles, every library
on the link lines, the programs and data files the scripts and tests run with.
Each file is mapped to its package with dpkg; the packages deps.sh lists, plus
Priority: required and Essential packages, are expanded over their
dependencies as installed here. A needed package outside that set means a
fresh machine that ran deps.sh would fail to build or to run the tests.

Usage: check_deps.py --build BUILD_DIR --deps scripts/deps.sh
"""
import argparse
import glob
import os
import re
import shlex
import subprocess
import sys

SYSTEM_BIN_DIRS = ["/usr/bin", "/bin", "/usr/sbin", "/sbin"]

# Programs the scripts, the end-to-end tests and the asset tools run, with the
# package that ships each: the name is only used to say what to install when
# the program is absent; when present, dpkg says who owns it.
PROGRAMS = {
    "cmake": "cmake", "ctest": "cmake", "make": "make", "pkg-config": "pkg-config",
    "Xvfb": "xvfb", "xvfb-run": "xvfb", "xauth": "xauth",
    "xdotool": "xdotool", "xdpyinfo": "x11-utils", "xwininfo": "x11-utils",
    "xsetroot": "x11-xserver-utils", "xwd": "x11-apps",
    "/usr/bin/convert": "imagemagick", "/usr/bin/compare": "imagemagick", "display": "imagemagick",
    "sox": "sox", "lame": "lame", "bc": "bc", "awk": "mawk", "timeout": "coreutils",
    "/usr/bin/python3": "python3",
}


def multiarch():
    try:
        out = subprocess.run(["gcc", "-print-multiarch"], capture_output=True, text=True).stdout.strip()
    except OSError:
        out = ""
    return out or "x86_64-linux-gnu"


# Files loaded at run time rather than compiled or linked against.
def runtime_files():
    arch = multiarch()
    return {
        "/usr/share/fonts/truetype/terminus/TerminusTTF-*.ttf": "fonts-terminus",  # the game's text font, the art scripts
        f"/usr/lib/{arch}/sox/libsox_fmt_mp3.so": "libsox-fmt-mp3",  # sox writing the sound effects
        f"/usr/lib/{arch}/dri/swrast_dri.so": "libgl1-mesa-dri",  # OpenGL under Xvfb
    }


def fail(msg):
    print(f"deps check: {msg}", file=sys.stderr)
    sys.exit(1)


def listed_packages(deps_sh):
    text = open(deps_sh).read()
    m = re.search(r"^PACKAGES=\((.*?)^\)", text, re.S | re.M)
    if not m:
        fail(f"no PACKAGES=( ... ) list in {deps_sh}")
    names = []
    for line in m.group(1).splitlines():
        names += line.split("#", 1)[0].split()
    if not names:
        fail(f"the PACKAGES list in {deps_sh} is empty")
    return names


def inside(path, roots):
    return any(path == r or path.startswith(r + os.sep) for r in roots)


def depfile_paths(text):
    """Prerequisites of a make-style depfile (target: a b \\ c)."""
    text = text.replace("\\\n", " ")
    paths = []
    for line in text.splitlines():
        if ":" not in line:
            continue
        # The target ends at the first ": " (a bare drive-less path has no other).
        _, _, rest = line.partition(": ")
        for tok in re.split(r"(?<!\\)\s+", rest.strip()):
            if tok:
                paths.append(tok.replace("\\ ", " "))
    return paths


def headers(build, roots):
    found = {}
    depfiles = [p for p in glob.glob(os.path.join(build, "**", "CMakeFiles", "**", "*.d"), recursive=True)
                if p.endswith((".o.d", ".obj.d"))]
    if not depfiles:
        fail(f"no compiler depfiles (*.o.d) under {build}/**/CMakeFiles: build the tree first")
    for d in sorted(depfiles):
        # Relative names are relative to where make ran: the folder holding CMakeFiles/.
        cwd = d[:d.rindex(os.sep + "CMakeFiles" + os.sep)]
        for p in depfile_paths(open(d, errors="replace").read()):
            p = os.path.normpath(p if os.path.isabs(p) else os.path.join(cwd, p))
            if not inside(p, roots):
                found.setdefault(p, os.path.relpath(d, build)[:-2])  # the object, not its depfile
    return found, len(depfiles)


def cache_value(build, key):
    try:
        for line in open(os.path.join(build, "CMakeCache.txt")):
            if line.startswith(key + ":"):
                return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return ""


def libraries(build, roots, compiler):
    found = {}
    unresolved = []
    links = glob.glob(os.path.join(build, "**", "CMakeFiles", "*", "link.txt"), recursive=True)
    if not links:
        fail(f"no link lines (link.txt) under {build}/**/CMakeFiles: build the tree first")
    for link in sorted(links):
        where = os.path.relpath(link, build)
        args = shlex.split(open(link).read())
        if args and os.path.isabs(args[0]) and not inside(args[0], roots):
            found.setdefault(args[0], where)  # the compiler driver or ar
        search = [a[2:] for a in args if a.startswith("-L") and len(a) > 2]
        for a in args:
            if a.startswith("-l") and len(a) > 2:
                path = resolve_lib(a[2:], search, compiler)
                if path:
                    found.setdefault(path, where)
                else:
                    unresolved.append((a, where))
            elif a.startswith("/") and re.search(r"\.(so(\.\d+)*|a)$", a) and not inside(a, roots):
                found.setdefault(os.path.normpath(a), where)
    return found, unresolved, len(links)


def resolve_lib(name, search, compiler):
    for suffix in (".so", ".a"):
        for d in search:
            p = os.path.join(d, f"lib{name}{suffix}")
            if os.path.exists(p):
                return os.path.normpath(p)
        out = subprocess.run([compiler, f"-print-file-name=lib{name}{suffix}"],
                             capture_output=True, text=True).stdout.strip()
        if os.path.isabs(out) and os.path.exists(out):
            return os.path.normpath(out)
    return None


def programs():
    found, absent = {}, []
    for prog, pkg in PROGRAMS.items():
        cands = [prog] if os.path.isabs(prog) else [os.path.join(d, prog) for d in SYSTEM_BIN_DIRS]
        path = next((c for c in cands if os.access(c, os.X_OK)), None)
        if path:
            found[path] = f"program {prog}"
        else:
            absent.append((f"program {prog}", pkg))
    return found, absent


def data_files():
    found, absent = {}, []
    for pattern, pkg in runtime_files().items():
        hits = sorted(glob.glob(pattern))
        if hits:
            found[hits[0]] = f"runtime file {pattern}"
        else:
            absent.append((f"runtime file {pattern}", pkg))
    pil = subprocess.run(["/usr/bin/python3", "-c", "import PIL; print(PIL.__file__)"],
                         capture_output=True, text=True)
    if pil.returncode == 0 and pil.stdout.strip():
        found[pil.stdout.strip()] = "PIL for /usr/bin/python3 (asset scripts, tests)"
    else:
        absent.append(("PIL for /usr/bin/python3", "python3-pil"))
    return found, absent


def usrmerge_twin(p):
    for a, b in (("/usr/lib/", "/lib/"), ("/usr/bin/", "/bin/"), ("/usr/sbin/", "/sbin/")):
        if p.startswith(a):
            return b + p[len(a):]
        if p.startswith(b):
            return a + p[len(b):]
    return None


def candidates(p):
    """Names dpkg may know a file by: as written (a -dev symlink is owned by
    the -dev package), its real path, and the /lib vs /usr/lib twin of each."""
    out = [p]
    real = os.path.realpath(p)
    if real != p:
        out.append(real)
    for c in list(out):
        t = usrmerge_twin(c)
        if t:
            out.append(t)
    return out


def owners(paths):
    """One dpkg -S run for every name: file -> set of packages."""
    owned = {}
    paths = sorted(set(paths))
    for i in range(0, len(paths), 400):
        res = subprocess.run(["dpkg-query", "-S"] + paths[i:i + 400], capture_output=True, text=True)
        for line in res.stdout.splitlines():
            if line.startswith("diversion "):
                continue
            pkgs, sep, path = line.partition(": ")
            if not sep:
                continue
            owned.setdefault(path, set()).update(p.strip().split(":")[0] for p in pkgs.split(","))
    return owned


def package_db():
    fmt = "${Package}\\t${db:Status-Abbrev}\\t${Priority}\\t${Essential}\\t${Depends}\\t${Pre-Depends}\\t${Provides}\\n"
    res = subprocess.run(["dpkg-query", "-W", "-f=" + fmt], capture_output=True, text=True)
    db, provides = {}, {}
    for line in res.stdout.splitlines():
        f = line.split("\t")
        if len(f) < 7 or not f[1].startswith("ii"):
            continue
        deps = ", ".join(x for x in (f[4], f[5]) if x.strip())
        db[f[0]] = {"base": f[2] == "required" or f[3] == "yes", "deps": deps}
        for prov in f[6].split(","):
            name = prov.strip().split(" ")[0].split(":")[0]
            if name:
                provides.setdefault(name, set()).add(f[0])
    return db, provides


def closure(roots, db, provides):
    def installed(name):
        if name in db:
            return [name]
        return sorted(provides.get(name, ()))

    seen = set()
    todo = list(roots)
    while todo:
        pkg = todo.pop()
        if pkg in seen or pkg not in db:
            continue
        seen.add(pkg)
        for group in db[pkg]["deps"].split(","):
            # Of "a | b", whichever satisfies it here: the first one installed.
            for alt in group.split("|"):
                name = alt.strip().split(" ")[0].split(":")[0]
                hit = installed(name) if name else []
                if hit:
                    todo += hit
                    break
    return seen


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--deps", required=True)
    ap.add_argument("--source", help="source tree (default: the folder above the deps script's folder)")
    ap.add_argument("--verbose", action="store_true", help="print each package used and one file from it")
    args = ap.parse_args()
    build = os.path.realpath(args.build)
    source = os.path.realpath(args.source or os.path.join(os.path.dirname(args.deps), ".."))
    roots = [build, source]

    listed = listed_packages(args.deps)
    compiler = cache_value(build, "CMAKE_CXX_COMPILER") or "c++"

    needs = {}  # file -> who uses it
    hdrs, n_depfiles = headers(build, roots)
    libs, unresolved, n_links = libraries(build, roots, compiler)
    progs, absent = programs()
    data, absent_data = data_files()
    absent += absent_data
    for group in (hdrs, libs, progs, data):
        for path, why in group.items():
            needs.setdefault(path, why)
    needs.setdefault(compiler if os.path.isabs(compiler) else "/usr/bin/c++", "the C++ compiler")

    names = {p: candidates(p) for p in needs}
    owned = owners([c for cs in names.values() for c in cs])
    db, provides = package_db()

    problems = []
    unknown = [p for p in listed if p not in db]
    for p in unknown:
        problems.append(f"{p}: listed in deps.sh but not installed (run bash scripts/deps.sh)")

    base = [p for p, info in db.items() if info["base"]]
    have = closure(list(listed) + base, db, provides)

    missing = {}  # package -> (file, who)
    used = {}
    for path in sorted(needs):
        pkgs = next((owned[c] for c in names[path] if c in owned), None)
        if pkgs is None:
            problems.append(f"{path} (used by {needs[path]}) belongs to no Debian package")
            continue
        for pkg in pkgs:
            used.setdefault(pkg, path)
        if pkgs & have:
            continue
        pkg = sorted(pkgs)[0]
        missing.setdefault(pkg, (path, needs[path]))
    for pkg, (path, who) in sorted(missing.items()):
        problems.append(f"missing package {pkg}: add it to deps.sh (it ships {path}, used by {who})")
    for what, pkg in absent:
        hint = "add it to deps.sh" if pkg not in listed else "run bash scripts/deps.sh"
        problems.append(f"missing package {pkg}: {what} is not installed ({hint})")
    for flag, where in unresolved:
        problems.append(f"cannot find the library for {flag} ({where})")

    if args.verbose:
        for pkg, path in sorted(used.items()):
            print(f"{pkg}: {path}")
    if problems:
        for line in problems:
            print(f"deps check: {line}", file=sys.stderr)
        sys.exit(1)
    print(f"deps check: {len(needs)} files ({len(hdrs)} headers from {n_depfiles} depfiles, {len(libs)} "
          f"libraries from {n_links} link lines, {len(progs)} programs, {len(data)} data files) all come "
          f"from the {len(listed)} packages of deps.sh or what they pull in")


if __name__ == "__main__":
    main()

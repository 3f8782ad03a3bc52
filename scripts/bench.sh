#!/usr/bin/env bash
# Builds the Release tree, runs the benchmarks under a private Xvfb at
# 1920x1080 and prints one table: every performance goal with its figure, the
# floor measured in the same run, the ratio and whether the goal is met.
# BUILD_DIR chooses the tree (default build/); BENCH_SECONDS the length of
# each throughput measurement (default 2). Frame figures are taken with
# "frameRate": "unlimited", so they stay comparable from run to run; the main
# menu's processor time is measured on the game itself at both paces.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${BUILD_DIR:-build}"
seconds="${BENCH_SECONDS:-2}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target throughput_bench frame_bench level_bench ghost_bench \
  collision_bench font_bench desktop_source_bench gloomcatcher launch_probe >/dev/null

source scripts/xvfb_lib.sh
xvfb_start 1920 1080
# A font cache, log, settings and sound device of the run's own; the settings
# let every frame go as fast as the machine does.
export XDG_CACHE_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME="$(mktemp -d)"
mkdir -p "$XDG_CONFIG_HOME/Quillmere/Gloomcatcher"
echo '{"frameRate": "unlimited"}' >"$XDG_CONFIG_HOME/Quillmere/Gloomcatcher/settings.json"
export ALSOFT_DRIVERS=null
out="$(mktemp -d)"
cleanup() { xvfb_stop; rm -rf "$out" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"; }
trap cleanup EXIT

cd "$build"
run() { # name command...
  local name="$1"; shift
  echo "running $name" >&2
  "$@" >"$out/$name.txt" 2>"$out/$name.err" || { echo "$name failed:" >&2; tail -5 "$out/$name.err" >&2; }
}
json() { echo "--benchmark_out=$out/$1.json --benchmark_out_format=json"; }

run throughput bench/throughput_bench --seconds="$seconds"
# The launch as a player sees it: exec to the main menu's pixels on the screen,
# watched from outside the game, intro skipped; a first start (empty font and
# shader caches), then the median of later ones.
run launch_probe bench/launch_probe --runs=7 ./gloomcatcher --skip-intro
# In-process, for reference: main() to the first main-menu frame. The first
# fills the font cache as a player's first start does; the second is every later start.
run launch_first bench/throughput_bench --launch
run launch bench/throughput_bench --launch
run frame bench/frame_bench --benchmark_filter='BM_FloorFrame|BM_MainMenuFrame' $(json frame)
# Alone in its process, so the peak resident memory is module 3's (with the floor frame's targets).
run level bench/level_bench --benchmark_filter='BM_FloorFrame|Module3' $(json level)
run ghost bench/ghost_bench --benchmark_filter='BM_Module3EngineFrame/' $(json ghost)
run collision bench/collision_bench --benchmark_filter='UpdateCollisions' $(json collision)
run font bench/font_bench --benchmark_filter='^LoadFont/|FreeType' $(json font)
# The programs that draw text compiled in a fresh process with an empty GL
# shader cache, then in another with that cache filled.
shader_cache="$(mktemp -d)"
MESA_SHADER_CACHE_DIR="$shader_cache" run text_programs_cold bench/font_bench --text-programs
MESA_SHADER_CACHE_DIR="$shader_cache" run text_programs_warm bench/font_bench --text-programs
rm -rf "$shader_cache"
run desktop bench/desktop_source_bench $(json desktop)

# utime + stime of a process, in clock ticks (fields 14 and 15; the name in
# brackets may hold spaces, so count from after it).
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# The main menu's processor time per wall second, in cores, of the game itself
# (intro skipped, settled for 2 s, then 5 s measured), with these settings.
menu_cpu() { # name settings-json
  local name="$1" dir="$out/$1"
  local keep_config="$XDG_CONFIG_HOME" keep_data="$XDG_DATA_HOME"
  mkdir -p "$dir/config/Quillmere/Gloomcatcher" "$dir/data"
  echo "$2" >"$dir/config/Quillmere/Gloomcatcher/settings.json"
  export XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data"
  echo "running $name" >&2
  game_start ./gloomcatcher "$dir"
  if skip_intro 60; then
    sleep 2
    local t0 t1 c0 c1
    t0=$(date +%s.%N); c0=$(cpu_ticks "$GAME_PID")
    sleep 5
    t1=$(date +%s.%N); c1=$(cpu_ticks "$GAME_PID")
    echo "cpu_per_s $(python3 -c "print(($c1 - $c0) / $(getconf CLK_TCK) / ($t1 - $t0))")" >"$out/$name.txt"
  else
    echo "$name: the game did not reach its main menu" >&2
  fi
  game_quit
  export XDG_CONFIG_HOME="$keep_config" XDG_DATA_HOME="$keep_data"
}
menu_cpu menu_cpu_display '{}'
menu_cpu menu_cpu_unlimited '{"frameRate": "unlimited"}'

cd "$root"
python3 - "$out" <<'EOF'
import json, math, os, sys

out = sys.argv[1]

def pairs(name):
    values = {}
    try:
        for line in open(os.path.join(out, name + ".txt")):
            parts = line.split()
            if len(parts) == 2:
                values[parts[0]] = float(parts[1])
    except (OSError, ValueError):
        pass
    return values

def bench(name):
    try:
        return json.load(open(os.path.join(out, name + ".json")))["benchmarks"]
    except (OSError, ValueError, KeyError):
        return []

def pick(runs, prefix, field="real_time", aggregate="median"):
    """The median of a repeated case, else its single run, in ms (µs for µs units)."""
    chosen = None
    for run in runs:
        if not run["name"].startswith(prefix):
            continue
        if run.get("aggregate_name") == aggregate or (chosen is None and run.get("run_type") == "iteration"):
            chosen = run
    return chosen.get(field) if chosen else None

rows = []

def row(goal, figure, floor, ratio, target, met, unit=""):
    fmt = lambda v: "-" if v is None else (f"{v:.3g}{unit}" if isinstance(v, float) else str(v))
    rows.append((goal, fmt(figure), "-" if floor is None else f"{floor:.3g}{unit}",
                 "-" if ratio is None else f"{ratio:.3f}x", target,
                 "n/a" if met is None else ("met" if met else "NOT met")))

def ratio_row(goal, figure, floor, limit, unit):
    ratio = figure / floor if figure and floor else None
    row(goal, figure, floor, ratio, f"<= {limit}x", None if ratio is None else ratio <= limit, unit)

t = pairs("throughput")
for key, goal, limit in (("main_menu", "throughput, main menu, nothing changing (frame time vs floor, frames per wall s)", 0.3),
                         ("module3_walking", "throughput, module 3, hunter walking back and forth, ghosts, tool windows", 0.8),
                         ("module1_walking", "throughput, module 1, hunter walking back and forth", 0.5),
                         ("module3", "throughput, module 3 standing, tool windows and ghosts", 1.2),
                         ("intro_console", "throughput, intro console at its fullest", 1.2)):
    fps, floor = t.get(key + "_fps"), t.get(key + "_floor_fps")
    # Per-frame times, so that a lower ratio is better as in the goals.
    ratio_row(goal, 1000 / fps if fps else None, 1000 / floor if floor else None, limit, " ms")
    # The same frames' processor time (the renderer's threads included),
    # which other work on a busy machine disturbs less than wall time.
    cpu, floor_cpu = t.get(key + "_cpu_ms"), t.get(key + "_floor_cpu_ms")
    row("  the same, processor time per frame", cpu, floor_cpu, cpu / floor_cpu if cpu and floor_cpu else None,
        "(reference)", None, " ms")

frame, level = bench("frame"), bench("level")
ratio_row("frame_bench, main menu frame (median)", pick(frame, "BM_MainMenuFrame"), pick(frame, "BM_FloorFrame"),
          1.2, " ms")
ratio_row("level_bench, module 3 frame with tool windows (median)", pick(level, "BM_Module3FrameWithToolWindows"),
          pick(level, "BM_FloorFrame"), 1.5, " ms")

probe = pairs("launch_probe")
launch, first = probe.get("launch_s"), probe.get("launch_first_s")
row("launch to the main menu on screen, intro skipped, exec to pixels seen from outside (first start %s)"
    % ("-" if first is None else f"{first:.2f} s"), launch, None, None, "<= 0.6 s",
    None if launch is None else launch <= 0.6, " s")
launch, first = pairs("launch").get("launch_s"), pairs("launch_first").get("launch_s")
row("launch in-process, main() to the first main-menu frame finished (first start %s)"
    % ("-" if first is None else f"{first:.2f} s"), launch, None, None, "(reference)", None, " s")

cpu, cpu_unlimited = pairs("menu_cpu_display").get("cpu_per_s"), pairs("menu_cpu_unlimited").get("cpu_per_s")
row("main menu, processor time per wall second at the default pace, in cores (unlimited %s)"
    % ("-" if cpu_unlimited is None else f"{cpu_unlimited:.2f}"), cpu, None, None, "<= 0.1",
    None if cpu is None else cpu <= 0.1)

rss = pick(level, "BM_Module3FrameWithToolWindows", "peakRssMB")
row("peak resident memory, module 3 (process incl. floor targets)", rss, None, None, "<= 150 MB",
    None if rss is None else rss <= 150, " MB")

font = bench("font")
# font_bench counts whether its timed loads were cache reads, as they should be.
missed = pick(font, "LoadFont/", "cache_missed")
freetype = pick(font, "FreeTypeSdfSpread16")
ratio_row("LoadFont vs FreeType's SDF renderer, GL shader cache warm"
          + (" (its timed loads were NOT cache reads)" if missed else ""),
          pick(font, "LoadFont/"), freetype, 0.01, " ms")
cold = pairs("text_programs_cold").get("text_programs_first_ms")
warm = pairs("text_programs_warm").get("text_programs_first_ms")
row("text programs' cold shader compile vs FreeType's SDF renderer (warm %s)"
    % ("-" if warm is None else f"{warm:.3g} ms"), cold, freetype,
    cold / freetype if cold and freetype else None, "(reference)", None, " ms")

engine = pick(bench("ghost"), "BM_Module3EngineFrame", "cpu_time")
row("engine CPU per frame, module 3, no GL (median)", None if engine is None else engine / 1000.0, None, None,
    "<= 0.5 ms", None if engine is None else engine / 1000.0 <= 0.5, " ms")

collision = bench("collision")
grid = {n: pick(collision, f"BM_UpdateCollisions/{n}", "cpu_time") for n in (256, 1024)}
pair = {n: pick(collision, f"BM_UpdateCollisionsPairLoop/{n}", "cpu_time") for n in (256, 1024)}
# The exponent k of time ~ n^k between 256 and 1024 colliders: 1 linear, 2 quadratic.
exponent = lambda t: math.log(t[1024] / t[256]) / math.log(4) if t[256] and t[1024] else None
grows, pair_grows = exponent(grid), exponent(pair)
row("collision pass, exponent of its growth 256 -> 1024 colliders (every-pair loop %s)"
    % ("-" if pair_grows is None else f"{pair_grows:.2f}"), grows, None, None, "<= 1.25 (about linear)",
    None if grows is None else grows <= 1.25)
row("collision pass at 1024 colliders vs the every-pair loop", None if grid[1024] is None else grid[1024] / 1000,
    None if pair[1024] is None else pair[1024] / 1000,
    grid[1024] / pair[1024] if grid[1024] and pair[1024] else None, "(reference)", None, " ms")

desktop = bench("desktop")
# What the game pays before its window opens, by where the background comes from.
for prefix, goal in (("BM_DesktopFromX11Root", "desktop picture at start-up, X11 root window (1920x1080)"),
                     ("BM_DesktopFromPortal", "desktop picture at start-up, screenshot portal (mock; round trip, PNG, crop)"),
                     ("BM_DesktopDrawn", "desktop picture at start-up, drawn desktop")):
    row(goal, pick(desktop, prefix), None, None, "(reference)", None, " ms")

header = ("goal", "figure", "floor (same run)", "ratio", "target", "met")
widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
print(line(header))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
EOF

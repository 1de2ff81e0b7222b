#!/usr/bin/env bash
# Builds the optimised game and its benchmarks and runs them, writing their figures to build/bench/: report.txt, headed
# by the machine they ran on and its load, and one NAME.json for each benchmark. A game can be loaded only once in a
# process, so each benchmark runs in a process of its own. Name benchmarks to run only those: scripts/bench.sh
# StepOfTwelveCars ServerQuery. A name that is not a benchmark's own stands for every benchmark that begins with it:
# scripts/bench.sh RasterisedFrame runs the race's frame and the base's.
#
# StartUp, which runs last when no benchmark is named, times whole processes against a peer, by turns: Torvane
# starting, continuing a saved team to its base and quitting, with a display and without rasterising, and OpenTTD
# starting a new game, running one tick and quitting. It installs OpenTTD for that when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

install_packages
build default torvane torvane_bench

out=build/bench
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out"
mapfile -t benchmarks < <(build/torvane_bench --benchmark_list_tests | cut -d/ -f1 | uniq)
if [ $# -eq 0 ]; then
    set -- "${benchmarks[@]}" StartUp
else
    named=()
    for name in "$@"; do
        if [ "$name" = StartUp ] || printf '%s\n' "${benchmarks[@]}" | grep -qx -- "$name"; then
            named+=("$name")
        else
            mapfile -t -O "${#named[@]}" named < <(printf '%s\n' "${benchmarks[@]}" | grep -- "^$name")
        fi
    done
    set -- "${named[@]}"
fi

# The runs of each kind, by turns; their median is reported.
start_up_runs=${START_UP_RUNS:-11}

milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

start_up() {
    install_named openttd openttd-opengfx >&2
    local folder
    folder=$(mktemp -d)
    # shellcheck disable=SC2064
    trap "rm -rf '$folder'" RETURN
    torvane() {
        build/torvane "$1" --data-dir "$folder/save" --language en --now 2026-06-01T10:00:00Z --script "$folder/$2"
    }
    # OpenTTD keeps its settings and saves in a folder of its own here.
    openttd() {
        HOME="$folder" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" \
            /usr/games/openttd -v null:ticks=1 -s null -m null -x -g
    }
    printf 'include %s\ntap "Menu"\ntap "Save"\nuntil "Game saved."\ntap "OK"\nuntil "Menu"\n' \
        "$PWD/tests/journeys/steps/new_team.txt" >"$folder/found.txt"
    printf 'until "Quit"\nkey enter\nuntil "Menu"\nquit\n' >"$folder/continue.txt"
    torvane --no-raster found.txt >/dev/null
    # The first runs warm the disk cache.
    torvane --headless continue.txt >/dev/null
    openttd >/dev/null 2>&1

    local run display none anchor
    for ((run = 0; run < start_up_runs; run++)); do
        milliseconds torvane --headless continue.txt >>"$folder/display"
        milliseconds torvane --no-raster continue.txt >>"$folder/none"
        milliseconds openttd >>"$folder/anchor"
    done
    display=$(median <"$folder/display")
    none=$(median <"$folder/none")
    anchor=$(median <"$folder/anchor")
    echo "StartUp, medians of $start_up_runs runs by turns: Torvane ${display} ms, with --no-raster ${none} ms;" \
        "OpenTTD ${anchor} ms"
    awk -v d="$display" -v n="$none" -v a="$anchor" 'BEGIN {
        printf "StartUp against OpenTTD: %.2fx, with --no-raster %.2fx (goals: at most 1x and 0.6x)\n", d / a, n / a
    }'
}

{
    echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores ($(grep -m 1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs))"
    echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$report"
for name in "$@"; do
    if [ "$name" = StartUp ]; then
        start_up | tee -a "$report"
        continue
    fi
    build/torvane_bench --benchmark_filter="^$name(/|\$)" --benchmark_out="$out/$name.json" \
        --benchmark_out_format=json 2>/dev/null | grep -v '^-\|^Benchmark ' | tee -a "$report"
done
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$report"
echo "Figures in $report" >&2

#!/usr/bin/env bash
# Builds the optimised game and its benchmarks and runs them, writing their figures to build/bench/: report.txt, headed
# by the machine they ran on and its load, and one NAME.json for each benchmark. A game can be loaded only once in a
# process, so each benchmark runs in a process of its own. Name benchmarks to run only those: scripts/bench.sh
# StepOfTwelveCars ServerQuery.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

install_packages
build default torvane torvane_bench

out=build/bench
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out"
if [ $# -eq 0 ]; then
    mapfile -t names < <(build/torvane_bench --benchmark_list_tests | cut -d/ -f1 | uniq)
    set -- "${names[@]}"
fi

{
    echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores ($(grep -m 1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs))"
    echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$report"
for name in "$@"; do
    build/torvane_bench --benchmark_filter="^$name(/|\$)" --benchmark_out="$out/$name.json" \
        --benchmark_out_format=json 2>/dev/null | grep -v '^-\|^Benchmark ' | tee -a "$report"
done
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$report"
echo "Figures in $report" >&2

#!/usr/bin/env bash
# `make bench` on a machine without Qt's development packages: the benchmarks configure with
# Qt out of reach, the core's benchmark builds and runs.
#   bench_without_qt_test.sh SOURCE-DIR
set -eu
source_dir=$1
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRODIDA_BENCH=ON \
  -DRODIDA_TESTS=OFF -DRODIDA_GUI=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON > "$build/configure.txt"
cmake --build "$build" -j 4 --target rodida_bench_core write-programs > "$build/build.txt" ||
  { tail -n 30 "$build/build.txt"; exit 1; }
"$build/bench/rodida_bench_core" --benchmark_filter=BM_BareDrawArcs5000 --benchmark_min_time=0.01

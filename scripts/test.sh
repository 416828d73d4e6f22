#!/usr/bin/env bash
# Installs what is missing, builds every test program and runs every test: the whole suite under
# AddressSanitizer and UBSan, then the threaded tests again under ThreadSanitizer; last, the
# optimised game (as scripts/play.sh builds it) and the benchmarks, which only the optimiser's
# warnings can break.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
# The word lists the dictionary generator's check reads (a cache outside the repository).
tools/dictionary/fetch_inputs.sh
jobs=${TOVEX_JOBS:-$(nproc)}

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" --timeout 300

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target engine_tests framework_tests sdk_tests
ctest --preset tsan -j "$jobs" --timeout 300 -R 'Threaded'

cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs" --target tovex-games tovex_bench

#!/usr/bin/env bash
# What a launch costs a player, measured from the X server's side the same way for the game and for
# a peer program (sgt-mines, from Debian's sgt-puzzles, when it is installed): exec to the first
# picture on screen, exec to the picture that stays (home, on a second launch), CPU and wake-ups
# at rest, peak resident memory and threads. Each program runs in a window of a private Xvfb
# screen of 1080x1920; every figure is min / median / max over the runs. The game runs twice per
# round: as it starts by itself (SDL's software renderer on a machine without a graphics device,
# as under Xvfb) and on the GL driver (SDL_RENDER_DRIVER=opengl; a software rasteriser here too);
# when heaptrack is installed, one more run of each gives the game's own peak heap.
#
#   bench/launch/measure.sh [--runs N] [--idle SECONDS] [--build DIR] [--window WxH]
#
# Needs Xvfb, the bench build (cmake --preset bench; the script builds the game and the probe) and
# the packages of scripts/install-deps.sh's test list (scripts/install-deps.sh --tests).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=7
idle=10
build=build/bench
window=540x960
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --idle) idle=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--idle SECONDS] [--build DIR] [--window WxH]" >&2; exit 2 ;;
  esac
done
if [ "$build" = build/bench ]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target tovex-games tovex_launch_probe >/dev/null
fi
game=$build/app/tovex-games
probe=$build/bench/tovex_launch_probe
peer=$(command -v sgt-mines || true)
[ -z "$peer" ] && [ -x /usr/games/sgt-mines ] && peer=/usr/games/sgt-mines
for f in "$game" "$probe"; do
  [ -x "$f" ] || { echo "missing $f (bench build)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }

work=$(mktemp -d /tmp/tovex-launch.XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(head -n1 "$work/display")"

# One launch: the probe's key=value line, with the program's home and data under the run's folder.
launch() {
  local home=$1; shift
  mkdir -p "$home"
  HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
    "$probe" --idle-s "$idle" --timeout-s 30 --log "$home/output.log" -- "$@" || true
}
value() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$2"; }

# A round: a first launch on a fresh data folder, then a second launch on the same folder; for the
# game a third one that opens a tic-tac-toe board between friends and rests there.
cat >"$work/board.script" <<'SCRIPT'
at 2.4 drag 540 1700 540 200 1.0
at 4.4 tap 280 880
at 5.6 tap UIRoot/PanelRoot/GameInfoPanel/+Bottom/+Content/+Friend
SCRIPT
round() {
  local name=$1 run=$2; shift 2
  local home=$work/$name-$run
  local first second board=""
  first=$(launch "$home" "$@")
  second=$(launch "$home" "$@")
  [ "$name" != peer ] && board=$(launch "$home" "$@" --script "$work/board.script")
  printf '%s first %s\n%s second %s\n%s board %s\n' "$name" "$first" "$name" "$second" "$name" "$board" >>"$work/results"
}

: >"$work/results"
for run in $(seq "$runs"); do
  round default "$run" "$game" --window "$window"
  round gl "$run" env SDL_RENDER_DRIVER=opengl "$game" --window "$window"
  [ -n "$peer" ] && round peer "$run" "$peer"
done

# min / median / max of one figure of one program and launch.
stats() {
  local name=$1 launch=$2 key=$3 scale=${4:-1}
  grep "^$name $launch " "$work/results" | sed -n "s/.* $key=\([^ ]*\).*/\1/p" | awk -v s="$scale" '$1 >= 0 { print $1 / s }' |
    sort -g | awk '{ v[NR] = $1 } END {
      if (NR == 0) { print "-"; exit }
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.4g / %.4g / %.4g\n", v[1], m, v[NR] }'
}

heap() {
  local mode=$1; shift
  command -v heaptrack >/dev/null || { echo "-"; return; }
  local home=$work/heap-$mode
  mkdir -p "$home"
  HOME=$home XDG_DATA_HOME=$home/data env "$@" heaptrack -o "$home/trace" "$game" --window "$window" --seconds 1 >/dev/null 2>&1 || true
  HOME=$home XDG_DATA_HOME=$home/data env "$@" heaptrack -o "$home/trace" "$game" --window "$window" --seconds 4 >/dev/null 2>&1 || true
  heaptrack_print "$home"/trace*.zst 2>/dev/null | sed -n 's/^peak heap memory consumption: *//p' | tail -n1
}

programs=(default gl)
[ -n "$peer" ] && programs+=(peer)
echo "Launch costs under Xvfb 1080x1920, game window $window, $runs runs, $idle s at rest; load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s' "figure (min / median / max)"
for p in "${programs[@]}"; do
  case $p in default) printf '%-26s' "game" ;; gl) printf '%-26s' "game, GL driver" ;; peer) printf '%-26s' "sgt-mines" ;; esac
done
echo
row() {
  local label=$1 launch=$2 key=$3 scale=${4:-1}
  printf '%-34s' "$label"
  for p in "${programs[@]}"; do printf '%-26s' "$(stats "$p" "$launch" "$key" "$scale")"; done
  echo
}
row "first launch: window shown (ms)" first mapped_ms
row "first launch: first picture (ms)" first first_frame_ms
row "second launch: first picture (ms)" second first_frame_ms
row "second launch: settled/home (ms)" second settled_ms
row "at home: CPU (% of a core)" second idle_cpu_pct
row "at home: wake-ups per second" second wakeups_per_s
row "at home: frames drawn at rest" second idle_frames
row "idle board: CPU (% of a core)" board idle_cpu_pct
row "idle board: wake-ups per second" board wakeups_per_s
row "peak RSS (MiB)" second peak_rss_kib 1024
row "threads" second threads
printf '%-34s%-26s%-26s\n' "own peak heap (heaptrack)" "$(heap default)" "$(heap gl SDL_RENDER_DRIVER=opengl)"

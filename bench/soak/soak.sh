#!/usr/bin/env bash
# A long scripted session in a window under a private Xvfb: the first launch's survey skipped, then
# rounds of a tic-tac-toe game between friends (home tile, info page, six marks, the result
# dialog's way home) each followed by a rest at home, for MINUTES minutes (20 by default). The
# game's resident memory is sampled every ten seconds; the script prints the curve (one line a
# minute) and the growth after the warm-up (the first quarter of the session, at least a minute).
#
#   bench/soak/soak.sh [--minutes N] [--build DIR] [-- GAME FLAGS...]
#
# Runs in real time, so it is a benchmark script, not a test; the bench build is made if missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
minutes=20
build=build/bench
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: $0 [--minutes N] [--build DIR] [-- GAME FLAGS...]" >&2; exit 2 ;;
  esac
done
if [ "$build" = build/bench ]; then
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target tovex-games >/dev/null
fi
game=$build/app/tovex-games
[ -x "$game" ] || { echo "missing $game (bench build)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }

work=$(mktemp -d /tmp/tovex-soak.XXXXXX)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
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

# The session's script: the survey skipped and the list scrolled to the tic-tac-toe tile, then
# rounds of 30 seconds until the end.
seconds=$((minutes * 60))
board=UIRoot/PanelRoot/TicTacToePanel/SafeArea/Content/+Board
{
  echo "at 1.7 tap UIRoot/PanelRoot/LogoPanel/+Survey/Cards/Card1/Item1"
  echo "at 2.2 tap UIRoot/PanelRoot/LogoPanel/+Survey/Continue"
  echo "at 2.8 tap UIRoot/PanelRoot/LogoPanel/+Survey/Cards/Card2/Skip"
  echo "at 4.0 drag 540 1700 540 200 1.0"
  for ((t = 6; t + 30 <= seconds; t += 30)); do
    echo "at $t tap 280 880"
    echo "at $((t + 1)).2 tap UIRoot/PanelRoot/GameInfoPanel/+Bottom/+Content/+Friend"
    step=0
    for tile in 0 3 8 4 2 5; do
      printf 'at %s tap %s/Tile%s\n' "$(awk -v t="$t" -v s="$step" 'BEGIN { printf "%.1f", t + 2.8 + 0.7 * s }')" "$board" "$tile"
      step=$((step + 1))
    done
    echo "at $((t + 9)).0 tap UIRoot/PanelRoot/EffectPanel/+GameFinished/Home"
  done
} >"$work/session.script"

HOME=$work/home XDG_DATA_HOME=$work/home/data "$game" --seed 1 --script "$work/session.script" --seconds "$seconds" "$@" \
  >"$work/game.log" 2>&1 &
game_pid=$!
start=$(date +%s)
: >"$work/rss"
while kill -0 "$game_pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(($(date +%s) - start)) $rss" >>"$work/rss"
  sleep 10
done
wait "$game_pid" || { echo "the game failed; its log:" >&2; tail -n 20 "$work/game.log" >&2; exit 1; }
game_pid=""
rounds=$(grep -c "TICTACTOE_Blue_Suc_Show" "$work/game.log" || true)

echo "Soak: $minutes min in a window under Xvfb ($*), $rounds games between friends; load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "minute  RSS (MiB)"
awk '{ m = int($1 / 60); last[m] = $2 } END { for (k = 0; k in last; ++k) printf "%6d  %.1f\n", k, last[k] / 1024 }' "$work/rss"
warm=$((seconds / 4 > 60 ? seconds / 4 : 60))
awk -v w="$warm" '$1 >= w { if (!n++) { first = $2; lo = $2; hi = $2 } if ($2 < lo) lo = $2; if ($2 > hi) hi = $2; last = $2 }
  END { if (n) printf "after %d s of warm-up: %.2f MiB growth (first to last), range %.1f..%.1f MiB over %d samples\n", w, (last - first) / 1024, lo / 1024, hi / 1024, n }' "$work/rss"
grep -E "Exception|error" "$work/game.log" | sort | uniq -c | sort -rn | head -n 5 || true

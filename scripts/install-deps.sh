#!/usr/bin/env bash
# Installs the Debian packages that are missing, in two lists: what building and playing the game
# needs, and what only the tests and benchmarks need. scripts/play.sh installs the first list;
# scripts/test.sh passes --tests and installs both.
#   scripts/install-deps.sh           the game's list
#   scripts/install-deps.sh --tests   the game's list and the test list
set -euo pipefail

# Building and running the game.
game_packages=(
  build-essential cmake ninja-build ccache mold pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpng-dev fonts-dejavu-core
  libbox2d-dev nlohmann-json3-dev libssl-dev zlib1g-dev libzip-dev libpcre2-dev
  libcurl4-openssl-dev libsqlite3-dev libfmt-dev libcli11-dev
)
# Only the tests and benchmarks: the test frameworks, the outside referee programs that the
# games' rules are checked against (found on PATH or in /usr/games, tests/support/referee.h), and
# SCOWL, one of the word lists the dictionary generator's check reads, and hunspell with the
# dictionaries that the word-search levels' words are spelt against, and the Spanish and
# Portuguese word lists that the answer-list generator's check reads (with SCOWL).
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev zip
  stockfish qqwing
  scowl wspanish wportuguese
  # The launch and soak scripts of bench/: a private X server, the launch probe's DAMAGE
  # extension, the peer program and the heap measure.
  xvfb libxdamage-dev sgt-puzzles heaptrack
  hunspell hunspell-en-us hunspell-es hunspell-pt-pt hunspell-pt-br
  # The outside path parser that the draw-in-one-line figures are checked against.
  python3-svgelements
  # The geometry library two dots' crossing test is checked against (python3 with shapely).
  python3-shapely
  # The graph library that judges the draw-in-one-line shapes, and the renderer of their contact sheet.
  python3-networkx
  librsvg2-bin
  # The SAT solver that the colour-connect levels' one solution is checked with.
  picosat
)

packages=("${game_packages[@]}")
case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"

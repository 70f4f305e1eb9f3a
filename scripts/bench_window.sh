#!/usr/bin/env bash
# The window's cost, in a 1280 x 800 window on a virtual X display (xvfb-run; Mesa's llvmpipe
# for OpenGL): for each renderer that can be made, the main menu, mission select and a
# mission 1 fight, each over a span of game time after the screen is reached. Each figure is
# the difference of two runs of the game, one to the screen and one on through the span:
# process CPU per wall second (cores), pictures drawn per wall second, game seconds per wall
# second (1.00 = real time), and the longer run's peak RSS.
# A renderer written NAME:WxH runs full screen (--fullscreen) on a W x H virtual display of
# its own under a window manager (openbox), as a player's desktop has one; NAME:fullscreen is
# NAME:1920x1080. "auto" is the game's own choice (on llvmpipe, the software renderer).
# "starfighter" measures Debian's Starfighter (another
# game, a yardstick only) at its title screen over the same span, beside ours: its process CPU
# per wall second between the span's ends and its peak RSS (it reports no pictures).
# Usage: [NV_GAME=EXE] scripts/bench_window.sh [SPAN_SECONDS] [RENDERER...]
#   (default 30, auto software opengl opengles2 software:1920x1080 software:3840x2160
#    opengl:1920x1080 starfighter)
set -euo pipefail
cd "$(dirname "$0")/.."
# Internal: the rest of the line run under a window manager on this display.
if [ "${1:-}" = --under-wm ]; then
  shift
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  set +e
  "$@"
  rc=$?
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  exit $rc
fi
# What the bench needs beyond the build: a window manager for the full-screen rows, and the
# yardstick game. Installed when missing, as scripts/deps.sh does for the build.
bench_pkgs=()
command -v openbox >/dev/null 2>&1 || bench_pkgs+=(openbox)
[ -x /usr/games/starfighter ] || bench_pkgs+=(starfighter)
if [ ${#bench_pkgs[@]} -gt 0 ]; then
  echo "bench_window: installing ${bench_pkgs[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${bench_pkgs[@]}" >/dev/null
fi
span=${1:-30}
shift || true
renderers=("$@")
[ ${#renderers[@]} -gt 0 ] || renderers=(auto software opengl opengles2 software:1920x1080
                                         software:3840x2160 opengl:1920x1080 starfighter)
game=${NV_GAME:-build/nova-vanguard}  # NV_GAME: another build of the game, to compare
export NV_DATA_DIR=${NV_DATA_DIR:-build/data} SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 NV_NO_MESSAGE_BOX=1
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$span" "${renderers[@]}"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# screen name, script, game second at which the screen is reached
screens=("main_menu bench/window/menu.txt 3" "mission_select bench/window/mission_select.txt 6"
         "mission1_fight bench/window/fight.txt 12")
stat() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }
# Starfighter at its title screen: CPU ticks of the process at the span's two ends.
starfighter_row() {
  local sf=/usr/games/starfighter
  if [ ! -x "$sf" ]; then
    echo "starfighter: not installed (apt-get install starfighter)"
    return
  fi
  local at=3 hz pid t0 t1 c0 c1
  hz=$(getconf CLK_TCK)
  (cd "$tmp" && HOME="$tmp" exec "$sf" -noaudio >/dev/null 2>&1) &
  pid=$!
  ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0; }
  sleep "$at"
  t0=$(date +%s.%N) c0=$(ticks)
  sleep "$span"
  t1=$(date +%s.%N) c1=$(ticks)
  local rss
  rss=$(awk '/VmHWM/ { print $2 / 1024 }' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$hz" -v rss="$rss" 'BEGIN {
    printf "%-20s %-15s %7.2f %9s %10s %8.0f\n", "starfighter", "title_screen", (c1 - c0) / hz / (t1 - t0), "-", "-", rss }'
}
printf '%-20s %-15s %7s %9s %10s %8s\n' renderer screen cores pictures/s game_speed rss_mb
for r in "${renderers[@]}"; do
  if [ "$r" = starfighter ]; then
    starfighter_row
    continue
  fi
  renderer=${r%%:*}
  run=("$game")
  if [ "$r" != "$renderer" ]; then  # NAME:WxH, full screen on a display of its own
    size=${r#*:}
    [ "$size" = fullscreen ] && size=1920x1080
    if ! command -v openbox >/dev/null; then
      echo "$r: openbox is not installed (apt-get install openbox)"
      continue
    fi
    run=(xvfb-run -a -s "-screen 0 ${size}x24" "$0" --under-wm "$game" --fullscreen)
  fi
  for s in "${screens[@]}"; do
    read -r name script at <<<"$s"
    for leg in to on; do
      secs=$at
      [ $leg = on ] && secs=$((at + span))
      rm -rf "$tmp/rec"
      if ! "${run[@]}" --renderer "$renderer" --seconds "$secs" --seed 7 --data-dir "$tmp/rec" \
           --input "$script" --stats >"$tmp/$leg" 2>"$tmp/err"; then
        echo "$r: cannot run: $(grep -m1 'nova-vanguard:' "$tmp/err" || tail -1 "$tmp/err")"
        continue 3
      fi
    done
    awk -v r="$r" -v n="$name" '
      FNR == 1 { f++ } { v[f, $1] = $2 }
      END {
        wall = v[2, "wall_s"] - v[1, "wall_s"]; cpu = v[2, "cpu_s"] - v[1, "cpu_s"]
        pics = v[2, "frames_drawn"] - v[1, "frames_drawn"]; game = (v[2, "game_ms"] - v[1, "game_ms"]) / 1000
        printf "%-20s %-15s %7.2f %9.1f %10.2f %8.0f\n", r, n, cpu / wall, pics / wall, game / wall, v[2, "peak_rss_mb"]
      }' "$tmp/to" "$tmp/on"
  done
done

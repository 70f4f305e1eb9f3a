#!/usr/bin/env bash
# The window's cost, in a 1280 x 800 window on a virtual X display (xvfb-run; Mesa's llvmpipe
# for OpenGL): for each renderer that can be made, the main menu, mission select and a
# mission 1 fight, each over a span of game time after the screen is reached. Each figure is
# the difference of two runs of the game, one to the screen and one on through the span:
# process CPU per wall second (cores), pictures drawn per wall second, game seconds per wall
# second (1.00 = real time), and the longer run's peak RSS.
# Usage: scripts/bench_window.sh [SPAN_SECONDS] [RENDERER...]   (default 30, software opengl opengles2)
set -euo pipefail
cd "$(dirname "$0")/.."
span=${1:-30}
shift || true
renderers=("$@")
[ ${#renderers[@]} -gt 0 ] || renderers=(software opengl opengles2)
game=build/nova-vanguard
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
printf '%-10s %-15s %7s %9s %10s %8s\n' renderer screen cores pictures/s game_speed rss_mb
for r in "${renderers[@]}"; do
  for s in "${screens[@]}"; do
    read -r name script at <<<"$s"
    for leg in to on; do
      secs=$at
      [ $leg = on ] && secs=$((at + span))
      rm -rf "$tmp/rec"
      if ! "$game" --renderer "$r" --seconds "$secs" --seed 7 --data-dir "$tmp/rec" --input "$script" \
           --stats >"$tmp/$leg" 2>"$tmp/err"; then
        echo "$r: cannot run: $(grep -m1 'nova-vanguard:' "$tmp/err" || tail -1 "$tmp/err")"
        continue 3
      fi
    done
    awk -v r="$r" -v n="$name" '
      FNR == 1 { f++ } { v[f, $1] = $2 }
      END {
        wall = v[2, "wall_s"] - v[1, "wall_s"]; cpu = v[2, "cpu_s"] - v[1, "cpu_s"]
        pics = v[2, "frames_drawn"] - v[1, "frames_drawn"]; game = (v[2, "game_ms"] - v[1, "game_ms"]) / 1000
        printf "%-10s %-15s %7.2f %9.1f %10.2f %8.0f\n", r, n, cpu / wall, pics / wall, game / wall, v[2, "peak_rss_mb"]
      }' "$tmp/to" "$tmp/on"
  done
done

#!/usr/bin/env bash
# Times Runs from the key press to the screen on a virtual X display with a window manager:
# the median of 16 Runs with 0 to 3 data sets stored and of 16 with 20 to 23 stored.
#   scripts/keytoscreen.sh        100 %, the main window at its design size (1920 x 1080 screen)
#   scripts/keytoscreen.sh 200    200 %, the main window filling a 3840 x 2160 screen
# Needs xvfb, openbox, xdotool and the X libraries' headers (libxdamage-dev, libxtst-dev); it
# names what is missing and installs nothing. Run `make program` first.
set -euo pipefail
cd "$(dirname "$0")/.."
program="$PWD/${BUILD:-build-run}/app/carrywise"
[ -x "$program" ] || { echo "No program at $program: run make program first" >&2; exit 1; }
tool="$PWD/${BUILD:-build-run}/keytoscreen"
if [ "${1:-}" != --session ]; then
    mapfile -t missing < <(scripts/install-deps.sh --missing keytoscreen)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Timing Runs needs what is not installed: ${missing[*]}" >&2
        echo "Install them with:  scripts/install-deps.sh keytoscreen" >&2
        exit 1
    fi
fi

if [ "${1:-}" = --session ]; then
    openbox >/dev/null 2>&1 &
    sleep 1
    "$program" >/dev/null 2>&1 &
    app=$!
    sleep 2.5
    xdotool key space # closes the splash
    sleep 1.5
    main=$(xdotool search --name "^Carrywise - " | head -1)
    xdotool windowactivate --sync "$main"
    if [ "$2" = 200 ]; then
        xdotool windowmove --sync "$main" 0 0
        xdotool windowsize --sync "$main" 100% 100%
        sleep 1.5
    fi
    "$tool" "$main" 4
    kill "$app"
    exit 0
fi

cc -O2 -o "$tool" scripts/keytoscreen.c -lX11 -lXdamage -lXtst
scale=${1:-100}
screen=1920x1080
[ "$scale" = 200 ] && screen=3840x2160
export HOME="$(mktemp -d)" # a settings store of its own
QT_SCALE_FACTOR=$((scale / 100)) xvfb-run -a -s "-screen 0 ${screen}x24" "$0" --session "$scale" |
    awk '{ if ($1 <= 3) few[n1++] = $2; else if ($1 >= 20) many[n2++] = $2 }
         function median(a, n,   i, j, t) {
             for (i = 0; i < n; ++i) for (j = i + 1; j < n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
             return (a[int((n - 1) / 2)] + a[int(n / 2)]) / 2 }
         END { a = median(few, n1); b = median(many, n2)
               printf "0 to 3 stored: %.1f ms   20 to 23 stored: %.1f ms   ratio %.2f\n", a, b, b / a }'

#!/usr/bin/env bash
# Looks at the real program on the displays users have: runs it under xvfb-run with a window
# manager and takes screenshots of the main window after three Runs, the print preview, the
# About box, the help window and the clubs editor with a cell editor open, once for each
# setting:
#   scale125  a screen scaled to 125 % (1366 x 768, QT_SCALE_FACTOR=1.25)
#   scale200  a screen scaled to 200 % (QT_SCALE_FACTOR=2)
#   dark      the GTK theme's dark scheme (Adwaita:dark)
#   comma     the German language settings, numbers written with a decimal comma
# Where the print system has a default queue (a cups-pdf queue, say), the dark setting also
# prints the report to it.
# Usage: scripts/screenshots.sh [folder]   (default build/screenshots; run `make build` first)
set -euo pipefail
cd "$(dirname "$0")/.."
program="$PWD/${BUILD:-build}/app/carrywise"
[ -x "$program" ] || { echo "No program at $program: run make build first" >&2; exit 1; }
if [ "${1:-}" != --session ]; then
    out="${1:-${BUILD:-build}/screenshots}"
    mkdir -p "$out"
    export SCREENSHOTS="$(cd "$out" && pwd)"
fi
out="$SCREENSHOTS"

# One session on its own X display: the window manager, the program, the keys a user presses.
session() {
    local tag=$1 print=$2
    openbox >/dev/null 2>&1 &
    sleep 1
    "$program" >"$out/$tag.log" 2>&1 &
    local app=$!
    sleep 2
    xdotool key space # closes the splash
    sleep 1.5
    local main
    main=$(xdotool search --name "^Carrywise - " | head -1)
    xdotool windowactivate --sync "$main"
    for _ in 1 2 3; do xdotool key alt+r; sleep 0.5; done
    import -window root "$out/$tag-main.png"

    xdotool key alt+f; sleep 0.5; xdotool key p; sleep 1.5
    xdotool key alt+v; sleep 1.5
    import -window root "$out/$tag-preview.png"
    if [ "$print" = yes ]; then xdotool key alt+p; sleep 3; fi
    xdotool key alt+c; sleep 1

    xdotool windowactivate --sync "$main"
    xdotool key alt+h; sleep 0.5; xdotool key a; sleep 1
    import -window root "$out/$tag-about.png"
    xdotool key space; sleep 1

    xdotool windowactivate --sync "$main"
    xdotool key alt+h; sleep 0.5; xdotool key h; sleep 2
    import -window root "$out/$tag-help.png"
    xdotool key alt+F4; sleep 1

    xdotool windowactivate --sync "$main"
    xdotool key alt+d; sleep 1.5
    xdotool key Tab Tab; sleep 0.3; xdotool type 27; sleep 0.5
    import -window root "$out/$tag-clubs.png"
    kill "$app" 2>/dev/null || true
}
# The script runs itself inside each X display for the session.
if [ "${1:-}" = --session ]; then
    session "$2" "$3"
    exit 0
fi

queue=no
lpstat -d 2>/dev/null | grep -q 'system default destination' && queue=yes

run() {
    local tag=$1 screen=$2 print=$3
    shift 3
    env "$@" xvfb-run -a -s "-screen 0 ${screen}x24" "$0" --session "$tag" "$print"
    echo "$tag: $out/$tag-*.png"
}

run scale125 1366x768 no QT_SCALE_FACTOR=1.25
run scale200 1920x1200 no QT_SCALE_FACTOR=2
run dark 1366x768 "$queue" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark NO_AT_BRIDGE=1
run comma 1366x768 no LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8

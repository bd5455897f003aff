#!/usr/bin/env bash
# Looks at the real program on the displays users have: runs it under xvfb-run with a window
# manager and takes screenshots of the main window after three Runs, the print preview, the
# About box, the help window and the clubs editor with a cell editor open, once for each
# setting:
#   scale125  a screen scaled to 125 % (1366 x 768, QT_SCALE_FACTOR=1.25)
#   scale200  a screen scaled to 200 % (QT_SCALE_FACTOR=2)
#   dark      a dark KDE colour scheme (Breeze Dark's colours); the report is printed too
#   comma     the German language settings, numbers written with a decimal comma
# It changes nothing outside its folder and a scratch folder it removes at the end: every
# session gets a home and settings of its own (the dark scheme is a kdeglobals there, which
# Qt reads on a KDE desktop without any theme package), and the program's printer is a queue
# of a CUPS scheduler of the script's own; the report the dark setting prints is copied from
# its spool to dark-report.pdf in the screenshot folder. The system's printers and print
# system are never asked.
# The tools it needs beyond `make test` (an X server of its own, a window manager, xdotool,
# ImageMagick) are not installed: the script names the missing ones and the command that
# installs them.
# Usage: scripts/screenshots.sh [folder]   (default build-run/screenshots; run `make program`
# first, or set BUILD to another build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
program="$PWD/${BUILD:-build-run}/app/carrywise"

# The script runs itself inside each X display for the session.
if [ "${1:-}" = --session ]; then
    tag=$2 out=$3
    openbox >/dev/null 2>&1 &
    sleep 1
    "$program" >"$out/$tag.log" 2>&1 &
    app=$!
    sleep 2
    xdotool key space # closes the splash
    sleep 1.5
    main=$(xdotool search --name "^Carrywise - " | head -1)
    xdotool windowactivate --sync "$main"
    for _ in 1 2 3; do xdotool key alt+r; sleep 0.5; done
    import -window root "$out/$tag-main.png"

    xdotool key alt+f; sleep 0.5; xdotool key p; sleep 1.5
    xdotool key alt+v; sleep 1.5
    import -window root "$out/$tag-preview.png"
    if [ "${SCREENSHOTS_PRINT:-}" = yes ]; then xdotool key alt+p; sleep 3; fi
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
    exit 0
fi

[ -x "$program" ] || {
    echo "No program at $program: run make program first" >&2
    exit 1
}
mapfile -t missing < <(scripts/install-deps.sh --missing screenshots)
if [ ${#missing[@]} -gt 0 ]; then
    {
        echo "The screenshots need what is not installed: ${missing[*]}"
        echo "(xvfb and xauth: an X server of its own; openbox: a window manager, which adds an"
        echo "\"Openbox\" session to the login screen; xdotool: types and clicks; imagemagick: takes"
        echo "the screenshots; cups-daemon and cups-client: a print system of the script's own.)"
        echo "Install them with:  scripts/install-deps.sh screenshots"
    } >&2
    exit 1
fi

out="${1:-${BUILD:-build-run}/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
scratch="$(mktemp -d)"
cupsd_pid=""
cleanup() {
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# A dark colour scheme as KDE Plasma writes it; Qt takes the palette from it when the desktop
# says it is KDE.
dark_settings() {
    local c=$1/kdeglobals
    mkdir -p "$1"
    cat >"$c" <<'EOF'
[General]
ColorScheme=BreezeDark

[Colors:Button]
BackgroundAlternate=30,87,116
BackgroundNormal=49,54,59
ForegroundActive=61,174,233
ForegroundInactive=161,169,177
ForegroundLink=29,153,243
ForegroundNegative=218,68,83
ForegroundNeutral=246,116,0
ForegroundNormal=239,240,241
ForegroundPositive=39,174,96
ForegroundVisited=155,89,182

[Colors:Selection]
BackgroundAlternate=30,87,116
BackgroundNormal=61,174,233
ForegroundActive=252,252,252
ForegroundInactive=161,169,177
ForegroundLink=253,188,75
ForegroundNegative=176,55,69
ForegroundNeutral=198,92,0
ForegroundNormal=252,252,252
ForegroundPositive=23,104,57
ForegroundVisited=189,195,199

[Colors:Tooltip]
BackgroundAlternate=42,46,50
BackgroundNormal=49,54,59
ForegroundActive=61,174,233
ForegroundInactive=161,169,177
ForegroundLink=29,153,243
ForegroundNegative=218,68,83
ForegroundNeutral=246,116,0
ForegroundNormal=252,252,252
ForegroundPositive=39,174,96
ForegroundVisited=155,89,182

[Colors:View]
BackgroundAlternate=35,38,41
BackgroundNormal=27,30,32
ForegroundActive=61,174,233
ForegroundInactive=161,169,177
ForegroundLink=29,153,243
ForegroundNegative=218,68,83
ForegroundNeutral=246,116,0
ForegroundNormal=252,252,252
ForegroundPositive=39,174,96
ForegroundVisited=155,89,182

[Colors:Window]
BackgroundAlternate=49,54,59
BackgroundNormal=42,46,50
ForegroundActive=61,174,233
ForegroundInactive=161,169,177
ForegroundLink=29,153,243
ForegroundNegative=218,68,83
ForegroundNeutral=246,116,0
ForegroundNormal=252,252,252
ForegroundPositive=39,174,96
ForegroundVisited=155,89,182

[WM]
activeBackground=49,54,59
activeForeground=252,252,252
inactiveBackground=42,46,50
inactiveForeground=161,169,177
EOF
}

# A CUPS scheduler of the script's own, listening only on a socket in the scratch folder, with
# one queue, the default; the documents it is sent stay in its spool folder.
start_print_system() {
    local d=$scratch/cups
    mkdir -p "$d/etc" "$d/spool/tmp" "$d/cache" "$d/state" "$d/log"
    cat >"$d/etc/cupsd.conf" <<EOF
Listen $d/cups.sock
LogLevel warn
Browsing Off
WebInterface No
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$d/etc/cups-files.conf" <<EOF
FileDevice Yes
ServerRoot $d/etc
RequestRoot $d/spool
TempDir $d/spool/tmp
CacheDir $d/cache
StateDir $d/state
AccessLog $d/log/access_log
ErrorLog $d/log/error_log
PageLog $d/log/page_log
Printcap $d/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
Sandboxing Relaxed
EOF
    local sbin=$PATH:/usr/sbin:/sbin
    LC_ALL=C PATH=$sbin cupsd -f -c "$d/etc/cupsd.conf" -s "$d/etc/cups-files.conf" \
        >"$d/log/cupsd.out" 2>&1 &
    cupsd_pid=$!
    export CUPS_SERVER="$d/cups.sock"
    for _ in $(seq 100); do
        [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ] && break
        sleep 0.1
    done
    PATH=$sbin lpadmin -p Screenshots -v file:///dev/null -E
    PATH=$sbin lpadmin -d Screenshots
}

# The report the dark session printed: the document the queue was sent, kept in its spool.
keep_report() {
    local doc
    doc=$(ls "$scratch"/cups/spool/d*-001 2>/dev/null | head -1)
    if [ -n "$doc" ]; then
        cat "$doc" >"$out/dark-report.pdf"
        echo "dark: the printed report in $out/dark-report.pdf"
    else
        echo "dark: no report reached the print system" >&2
    fi
}

session() {
    local tag=$1 screen=$2
    shift 2
    local home=$scratch/$tag
    mkdir -p "$home/config"
    [ "$tag" = dark ] && dark_settings "$home/config"
    env -u LPDEST -u PRINTER HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" "$@" \
        xvfb-run -a -s "-screen 0 ${screen}x24" "$0" --session "$tag" "$out"
    echo "$tag: $out/$tag-*.png"
}

# Every session has the private print system (the print preview needs a printer); only the
# dark one prints.
start_print_system
rm -f "$out/dark-report.pdf"
session scale125 1366x768 QT_SCALE_FACTOR=1.25
session scale200 1920x1200 QT_SCALE_FACTOR=2
session dark 1366x768 SCREENSHOTS_PRINT=yes XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true \
    KDE_SESSION_VERSION=5 NO_AT_BRIDGE=1
keep_report
session comma 1366x768 LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8

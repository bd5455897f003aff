#!/usr/bin/env bash
# The Debian 12 packages Carrywise needs, one list per purpose, and their installation.
#
#   scripts/install-deps.sh PURPOSE             installs that purpose's missing packages
#   scripts/install-deps.sh --missing PURPOSE   only names them, one a line
#
# PURPOSE is one of:
#   run          building the program and its help file, and running it
#   test         run, plus what the tests use (`make test`, `make test-sanitize`)
#   bench        run, plus Google Benchmark (`make bench`)
#   fuzz         run, plus clang and its fuzzer runtime (`make fuzz`)
#   format       clang-format (`make format-check`)
#   ci           everything .ci/run does: test, bench, fuzz and format
#   screenshots  what scripts/screenshots.sh uses to look at the real windows: run, the print
#                system and locales of test, and the tools below
#   keytoscreen  what scripts/keytoscreen.sh uses to time Runs from the key press to the screen
#
# Missing packages are installed as root or through sudo, with what is installed said first;
# nothing happens when all are present. No list holds a package that changes the desktop for
# other programs: no printer queue, no platform theme, no window manager, except the
# screenshots list, which names a window manager and is installed only when asked for by name.
set -euo pipefail

# Compiler, CMake, Qt's development files (Qt Test is among them) and its platform headers (the
# program's gate to screen readers hands events to Qt's accessibility bridge through them), the
# CUPS library, chmlib (reads the help file), chmcmd (compiles it) and the fonts the program
# draws with.
run=(build-essential cmake qt6-base-dev qt6-base-private-dev libcups2-dev libchm-dev fp-utils
    fonts-liberation)
# GoogleTest (the screen-reader tests switch Qt's accessibility on through Qt's platform headers,
# and a test plays the window manager placing a window); pdftotext, pdfinfo and pdftoppm read the
# printed reports; the printing tests start a CUPS scheduler of their own (cupsd, lpadmin, lpstat) that prints only to files and
# leaves the system's print system alone; `locales` holds the sources of the decimal-comma
# locales below.
test=("${run[@]}" libgtest-dev poppler-utils cups-daemon cups-client locales)
bench=("${run[@]}" libbenchmark-dev)
fuzz=("${run[@]}" clang libclang-rt-14-dev)
format=(clang-format)
ci=("${test[@]}" libbenchmark-dev clang libclang-rt-14-dev clang-format)
# An X server of its own (xvfb-run), a window manager to frame the windows, xdotool to type and
# click, ImageMagick's `import` to take the screenshots.
screenshots=("${run[@]}" cups-daemon cups-client locales xvfb xauth openbox xdotool imagemagick)
# The same X server, window manager and xdotool, and the X libraries' DAMAGE and XTest headers
# that its timer is built against.
keytoscreen=("${run[@]}" xvfb xauth openbox xdotool libxdamage-dev libxtst-dev)

# The tests run the program under locales that write numbers with a decimal comma (German,
# French, Turkish); localedef makes those that are missing.
comma_locales=(de_DE fr_FR tr_TR)

usage() {
    echo "Usage: $0 [--missing] run|test|bench|fuzz|format|ci|screenshots|keytoscreen" >&2
    exit 2
}

only_name=no
if [ "${1:-}" = --missing ]; then
    only_name=yes
    shift
fi
[ $# -eq 1 ] || usage
case "$1" in
run | test | bench | fuzz | format | ci | screenshots | keytoscreen) ;;
*) usage ;;
esac
purpose=$1
declare -n pkgs="$purpose"

missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
locales_wanted=no
case "$purpose" in test | ci | screenshots) locales_wanted=yes ;; esac
missing_locales=()
if [ "$locales_wanted" = yes ]; then
    for l in "${comma_locales[@]}"; do
        locale -a 2>/dev/null | grep -qix "$l.utf8" || missing_locales+=("$l")
    done
fi

if [ "$only_name" = yes ]; then
    for p in "${missing[@]}"; do echo "$p"; done
    for l in "${missing_locales[@]}"; do echo "locale:$l.UTF-8"; done
    exit 0
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing the packages for '$purpose' that are missing: ${missing[*]}"
    echo "(with what apt-get names as their dependencies)"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

for l in "${missing_locales[@]}"; do
    echo "Making the locale $l.UTF-8"
    $SUDO localedef -i "$l" -f UTF-8 "$l.UTF-8"
done

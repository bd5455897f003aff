#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Carrywise need, and those
# with which scripts/screenshots.sh looks at the real windows under xvfb-run: ImageMagick,
# whose `import` takes the screenshots, a window manager (openbox), xdotool to type and click,
# xrdb (x11-xserver-utils) for the X resources of a scaled desktop, Qt's GTK platform theme for
# a dark desktop scheme, and a PDF printer queue (cups-pdf) to print the report to. CUPS's library
# asks the print system whether a printer takes jobs; the printing tests start a cupsd of their
# own (cups, cups-client). scripts/keytoscreen.sh builds its timer of Runs against the X
# libraries' DAMAGE and XTest headers (libxdamage-dev, libxtst-dev).
# The tests also run the program under locales that write numbers with a decimal comma
# (German, French, Turkish); `locales` brings localedef, which makes them.
# Does nothing when they are all present; otherwise installs the missing ones as root or
# through sudo.
set -euo pipefail
pkgs=(build-essential cmake clang libclang-rt-14-dev qt6-base-dev libgl1-mesa-dev
      libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation xvfb xauth poppler-utils
      fp-utils libchm-dev imagemagick libcups2-dev cups cups-client locales
      openbox xdotool x11-xserver-utils qt6-gtk-platformtheme cups-pdf libxdamage-dev libxtst-dev)
comma_locales=(de_DE fr_FR tr_TR)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

for l in "${comma_locales[@]}"; do
    if ! locale -a | grep -qix "$l.utf8"; then
        echo "Making the locale $l.UTF-8"
        $SUDO localedef -i "$l" -f UTF-8 "$l.UTF-8"
    fi
done

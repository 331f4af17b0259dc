#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package and proves it: lintian must find no error and no
# warning in it; then it installs the .deb with apt, starts the installed
# program on a virtual X screen, saves a screenshot, and removes the package
# again. Everything happens in build-package/.
# Usage: scripts/package.sh        (as root, or with sudo rights)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-package
# The package's directories take their modes from the build's umask; 0700
# folders under /usr would lock users out of the installed files.
umask 022

# dpkg-dev brings dpkg-shlibdeps, which CPack asks for the library packages;
# x11-utils brings xwininfo; the desktop-file tests want their validators.
scripts/install-deps.sh dpkg-dev lintian appstream desktop-file-utils xvfb xauth imagemagick \
  xdotool x11-utils

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
installed() { dpkg-query -W -f='${Status}' vornak 2>/dev/null | grep -q "install ok installed"; }

# A package of the same version already installed would make apt keep it and
# skip the new one, so start from none.
if installed; then
  echo "Removing the vornak package installed before"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq vornak
fi

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNAK_BENCHMARKS=OFF
cmake --build "$dir"
ctest --test-dir "$dir" -R '^desktop_' --output-on-failure

rm -f "$dir"/vornak_*.deb
(cd "$dir" && cpack -G DEB)
debs=("$dir"/vornak_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one vornak_*.deb in $dir, found: ${debs[*]}"; exit 1
fi
deb="$PWD/${debs[0]}"
echo "built $deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
# Any error or warning fails; info and pedantic tags are shown only.
lintian --fail-on error,warning --display-info --pedantic "$deb" ||
  { echo "FAIL: lintian found errors or warnings in $deb"; exit 1; }

app="" xvfb="" we_installed=""
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  if [ -n "$we_installed" ] && installed; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq vornak || true
  fi
}
trap cleanup EXIT

# apt, not dpkg -i: it must be able to pull in every dependency by itself.
we_installed=1
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "$deb"
installed || { echo "FAIL: dpkg does not list vornak as installed"; exit 1; }
dpkg -s vornak
depends=$(dpkg-query -W -f='${Depends}' vornak)
echo "Depends: $depends"
for need in libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" ||
    { echo "FAIL: Depends lacks $need"; exit 1; }
done
for f in /usr/bin/vornak /usr/share/man/man6/vornak.6.gz \
         /usr/share/doc/vornak/copyright /usr/share/doc/vornak/changelog.gz \
         /usr/share/applications/io.github.vornak.vornak.desktop \
         /usr/share/metainfo/io.github.vornak.vornak.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/io.github.vornak.vornak.svg \
         /usr/share/icons/hicolor/256x256/apps/io.github.vornak.vornak.png; do
  [ -e "$f" ] || { echo "FAIL: $f was not installed"; exit 1; }
done

# A display number nobody holds: no lock file and no socket.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
display=:$n
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp & xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$n" ] || { echo "FAIL: Xvfb did not start on $display"; exit 1; }

# The installed program, on the real X platform, whatever the caller exported.
env -u QT_QPA_PLATFORM DISPLAY="$display" /usr/bin/vornak & app=$!
if ! window=$(DISPLAY="$display" timeout 30 xdotool search --sync --onlyvisible --name '^VORNAK$'); then
  echo "FAIL: no visible VORNAK window within 30 s"; exit 1
fi
echo "window $window is mapped:"
DISPLAY="$display" xwininfo -root -tree | grep VORNAK
sleep 1
kill -0 "$app" 2>/dev/null || { echo "FAIL: /usr/bin/vornak exited on its own"; exit 1; }
DISPLAY="$display" import -window root "$dir/installed.png"
echo "saved $dir/installed.png"
kill "$app"; wait "$app" 2>/dev/null || true; app=""
kill "$xvfb"; wait "$xvfb" 2>/dev/null || true; xvfb=""

DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y vornak
we_installed=""
installed && { echo "FAIL: vornak is still installed"; exit 1; }
[ ! -e /usr/bin/vornak ] || { echo "FAIL: /usr/bin/vornak is still there"; exit 1; }
[ ! -e /usr/share/applications/io.github.vornak.vornak.desktop ] ||
  { echo "FAIL: the desktop entry is still there"; exit 1; }
echo "package OK: $deb"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the program on Qt's Wayland platform under a headless Weston with its
# desktop shell, screenshots the screen, and checks that the window came up
# and drew: the pale yellow plot as one square, the diagram's green ground to
# its left, and the window, maximized, covering the screen below Weston's
# panel down to its bottom edge. Then closes the program and stops Weston.
# Exits 77 (skipped) when a tool it needs is not installed.
# Usage: wayland_start.sh PROGRAM SCREENSHOT_COPY
set -uo pipefail
program=$1; keep=$2
width=1280; height=1024

missing=()
for tool in weston:weston weston-screenshooter:weston convert:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool%%:*} (${tool#*:})")
done
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 || missing+=("Qt's Wayland platform (qt6-wayland)")
if [ ${#missing[@]} -gt 0 ]; then
  printf -v list '%s, ' "${missing[@]}"
  echo "not installed: ${list%, }"
  exit 77
fi

# Wayland wants its runtime folder private to the user: mktemp makes it 0700.
work=$(mktemp -d)
runtime=$work/runtime
mkdir -m 0700 "$runtime"
socket=vornak-e2e-$$-$RANDOM
weston_pid="" app=""
stop() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; fi
  if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; fi
  app="" weston_pid=""
}
trap 'stop; rm -rf "$work"' EXIT

# --debug lets weston-screenshooter take the screen; --use-pixman makes the
# headless output render at all; --no-config keeps the user's weston.ini out.
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --no-config \
  --width=$width --height=$height --socket="$socket" --debug --idle-time=0 \
  >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$runtime/$socket" ] && break; sleep 0.1; done
if [ ! -S "$runtime/$socket" ]; then
  cat "$work/weston.log"; echo "FAIL: Weston made no socket $socket"; exit 1
fi

# No X display to fall back on: Wayland or nothing.
# WAYLAND_DEBUG logs what the program asks of the compositor, its window's
# size among it.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  WAYLAND_DEBUG=1 "$program" >"$work/program.log" 2>&1 &
app=$!

# Colours and the mask of one of them: white where the screenshot has it.
plot='#FFFFC8'    # the plot's background, red 255 green 255 blue 200
ground='#00FF80'  # the green ground strip at the foot of the diagram
mask() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" "${@:3}"; }
# "W H X Y" of the box round every pixel of a colour. The black border makes
# -trim cut black whatever the corners hold; its pixel is taken off again.
box() {
  mask "$1" "$2" -bordercolor black -border 1 -trim -format '%w %h %X %Y' info: 2>/dev/null |
    tr -d '+' | awk '{ print $1, $2, $3 - 1, $4 - 1 }'
}
pixels() { mask "$1" "$2" -format '%[fx:int(mean*w*h+0.5)]' info:; }

# weston-screenshooter names its file after the time; only one is kept.
screenshot() {
  rm -f wayland-screenshot-*.png
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket weston-screenshooter >/dev/null 2>&1
  local shots=(wayland-screenshot-*.png)
  [ -f "${shots[0]}" ] && echo "${shots[0]}"
}

# Screenshots until the plot is on the screen; the window takes a moment to
# come up, longer on a busy machine.
shot=""
cd "$work" || exit 1
for _ in $(seq 60); do
  kill -0 "$app" 2>/dev/null || break
  shot=$(screenshot)
  if [ -n "$shot" ] && [ "$(pixels "$shot" "$plot")" -gt 100000 ]; then
    # One more, once whatever was still being drawn is done.
    sleep 1
    shot=$(screenshot)
    break
  fi
  sleep 0.5
done
if ! kill -0 "$app" 2>/dev/null; then
  cat "$work/program.log"; echo "FAIL: the program ended on its own"; exit 1
fi
if [ -z "$shot" ]; then
  cat "$work/weston.log"; echo "FAIL: weston-screenshooter saved no screenshot"; exit 1
fi
cp "$shot" "$keep"
echo "screenshot: $keep"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
read -r size_w size_h < <(convert "$shot" -format '%w %h' info:)
[ "$size_w $size_h" = "$width $height" ] || fail "the screenshot is ${size_w}x$size_h, the screen ${width}x$height"

# The plot: one pale yellow square (8000 twips, about 530 pixels a side
# inside its border), filled but for the empty label near its foot.
read -r pw ph px py < <(box "$shot" "$plot")
echo "plot: ${pw}x$ph at $px,$py"
if [ "$pw" -lt 500 ] || [ "$ph" -lt 500 ] || [ $((pw - ph)) -gt 2 ] || [ $((ph - pw)) -gt 2 ]; then
  fail "no pale yellow square of 500 pixels or more: the yellow spans ${pw}x$ph"
else
  filled=$(pixels "$shot" "$plot")
  [ $((filled * 100)) -ge $((pw * ph * 98)) ] ||
    fail "only $filled of the ${pw}x$ph pixels round the plot are its yellow"
fi

# The panel: the diagram's ground runs along the left of the plot, in the
# plot's upper half.
read -r gw gh gx gy < <(box "$shot" "$ground")
echo "diagram's ground: ${gw}x$gh at $gx,$gy"
if [ "$gw" -lt 200 ]; then
  fail "no green ground strip of the diagram (${gw}x$gh)"
elif [ $((gx + gw)) -gt "$px" ] || [ "$gy" -lt "$py" ] || [ "$gy" -gt $((py + ph / 2)) ]; then
  fail "the diagram's ground at $gx,$gy is not left of the plot's upper half"
fi

# The window covers the screen below the panel: at the left and right edges
# halfway down and along the bottom edge near both corners the screen shows
# one plain grey, the window's face, where Weston's wallpaper would be a
# textured brown-grey. The corners themselves are left out: Qt's title bar
# and border round them off by a few pixels.
faces=()
for at in 0,$((height / 2)) $((width - 16)),$((height / 2)) 16,$((height - 16)) $((width - 32)),$((height - 16)); do
  faces+=("$(convert "$shot" -crop "16x16+${at/,/+}" +repage -unique-colors -format '%w %[pixel:p{0,0}]' info:)")
done
echo "screen edges: ${faces[*]}"
for f in "${faces[@]}"; do
  read -r colours colour <<<"$f"
  if [ "$colours" != 1 ] || [ "$f" != "${faces[0]}" ] ||
     ! [[ $colour =~ ^s?rgb\(([0-9]+),([0-9]+),([0-9]+)\)$ ]] ||
     [ "${BASH_REMATCH[1]}" != "${BASH_REMATCH[2]}" ] || [ "${BASH_REMATCH[2]}" != "${BASH_REMATCH[3]}" ]; then
    fail "the window does not cover the screen's edges (colours, first colour: ${faces[*]})"
    break
  fi
done

# The window's outside, Qt's title bar and border included, is what the
# compositor offers as the maximized window, never more than the screen.
maximized=$(grep -c 'xdg_toplevel@[0-9]*\.set_maximized()' "$work/program.log")
offered=$(grep -o 'xdg_toplevel@[0-9]*\.configure([0-9]*, [0-9]*' "$work/program.log" | tail -n 1 | sed 's/.*(//')
geometry=$(grep -o 'set_window_geometry([^)]*)' "$work/program.log" | tail -n 1)
echo "maximized asked for: $maximized time(s); last size offered: $offered; window geometry: $geometry"
[ "$maximized" -ge 1 ] || fail "the program never asked for the maximized state"
[[ $offered =~ ^([0-9]+),\ ([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -le $width ] &&
  [ "${BASH_REMATCH[2]}" -le $height ] && [ "${BASH_REMATCH[1]}" -gt 0 ] ||
  fail "Weston offered no size within the ${width}x$height screen: '$offered'"
[ "$geometry" = "set_window_geometry(0, 0, $offered)" ] ||
  fail "the window's outside is not the size Weston offered ($offered): $geometry"

# Closed from outside, as the session would; it must still have been running.
kill -0 "$app" 2>/dev/null || fail "the program ended before it was closed"
stop
[ $failures -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "the window came up and drew on Wayland"

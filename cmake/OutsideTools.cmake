# SPDX-License-Identifier: MIT
# The programs outside the build that tests look for when they run, each with
# the Debian package that brings it. A test whose tool is missing reports
# itself skipped (exit code 77). Only the PATH is searched, as the tests do.
# Read by the configure, for its summary, and by ctest, when it starts
# (tests/skip_policy).
set(vornak_outside_tools
  Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils xprop:x11-utils xmodmap:x11-xserver-utils
  xset:x11-xserver-utils numlockx:numlockx dbus-daemon:dbus openbox:openbox fluxbox:fluxbox
  weston:weston weston-screenshooter:weston convert:imagemagick valgrind:valgrind
  lintian:lintian appstreamcli:appstream desktop-file-validate:desktop-file-utils
  python3:python3 wmctrl:wmctrl gdbus:libglib2.0-bin kwin_x11:kwin-x11
  kwin_wayland:kwin-wayland mutter:mutter gnome-shell:gnome-shell Xwayland:xwayland)

# Sets `out` to "program (package)" for every tool not on the PATH now.
function(vornak_absent_tools out)
  set(absent)
  foreach(tool IN LISTS vornak_outside_tools)
    string(REPLACE ":" ";" tool "${tool}")
    list(GET tool 0 program)
    list(GET tool 1 package)
    # find_program() does not look again while the variable holds a find.
    unset(found)
    find_program(found ${program} NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
    if(NOT found)
      list(APPEND absent "${program} (${package})")
    endif()
  endforeach()
  list(JOIN absent ", " absent)
  set(${out} "${absent}" PARENT_SCOPE)
endfunction()

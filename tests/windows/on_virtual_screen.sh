#!/bin/sh
# Runs a Windows program of the build under Wine on a virtual screen of its own:
#   on_virtual_screen.sh WINE-RUN PROGRAM.exe ARGUMENT...
# where WINE-RUN is the build's wine-run.
#
# Every program of the prefix's Wine session shares one desktop, drawn by Wine's explorer.exe on
# the screen of the program that started it. The session outlives a test (wine-run keeps its
# server a minute), so a desktop left from an earlier test can still be bound to that test's
# screen, which is gone: a window made on it is never shown to a new program. So the desktop
# ends with its screen, and a test starts only when no desktop of the prefix is left.
set -e
if [ "$1" = --on-screen ]; then
  shift
  on_screen=yes
fi
wine_run=$1
shift
prefix=$(sed -n "s/^export WINEPREFIX='\(.*\)'\$/\1/p" "$wine_run")

desktops() {
  for pid in $(pgrep -f 'explorer\.exe /desktop' || true); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"; then
      echo "$pid"
    fi
  done
}

# Waits up to 10 s for the prefix's desktop to end by itself, as it does once the session's last
# window program has ended, then ends it.
end_desktop() {
  for _ in $(seq 100); do
    [ -z "$(desktops)" ] && return 0
    sleep 0.1
  done
  for pid in $(desktops); do kill -KILL "$pid" 2>/dev/null || true; done
  for _ in $(seq 100); do
    [ -z "$(desktops)" ] && return 0
    sleep 0.1
  done
  echo "on_virtual_screen.sh: Wine's desktop of $prefix does not end" >&2
  return 1
}

if [ -n "${on_screen:-}" ]; then
  status=0
  "$wine_run" "$@" || status=$?
  end_desktop
  exit "$status"
fi

end_desktop
# Wine draws the windows' frames itself instead of leaving them to an X window manager, which
# this screen has not: a window is then ready at once, not after seconds of waiting for one.
"$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" "$0" --on-screen "$wine_run" "$@"

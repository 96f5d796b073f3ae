#!/bin/sh
# Runs a Windows program of the build under Wine on a virtual screen of its own:
#   on_virtual_screen.sh WINE-RUN PROGRAM.exe ARGUMENT...
# where WINE-RUN is the build's wine-run.
set -e
wine_run=$1
shift
# Wine draws the windows' frames itself instead of leaving them to an X window manager, which
# this screen has not: a window is then ready at once, not after seconds of waiting for one.
"$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" "$wine_run" "$@"

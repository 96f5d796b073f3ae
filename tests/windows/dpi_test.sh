#!/bin/sh
# Runs dpi_test at one screen density, set in the window prefix's registry as Windows' display
# settings keep it, and sets the prefix back to 96 pixels per inch afterwards, whatever happened:
#   dpi_test.sh WINE-RUN DPI_TEST.exe DPI
set -eu
wine_run=$1 program=$2 dpi=$3
here=$(dirname "$0")
set_dpi() {
  "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1
}
trap 'set_dpi 96' EXIT
trap 'exit 1' INT TERM
set_dpi "$dpi"
"$here/on_virtual_screen.sh" "$wine_run" "$program" "$dpi"

#!/bin/sh
# Installs Newton Root silently under Wine in one of the installer's two modes, checks what the
# installation holds and that its window runs, uninstalls it silently, and checks that nothing of
# it is left:
#   installer_test.sh WINE-RUN INSTALLER AllUsers|CurrentUser DRIVER
# DRIVER is the window driver, run on a virtual screen against the installed program.
set -eu
wine_run=$1 installer=$2 mode=$3 driver=$4
here=$(dirname "$0")
failures=0
check() {  # check DESCRIPTION COMMAND...
  description=$1
  shift
  if "$@"; then
    printf 'ok   %s\n' "$description"
  else
    printf 'FAIL %s\n' "$description"
    failures=$((failures + 1))
  fi
}
# A registry value of the uninstall entry, in the 64-bit view; empty when missing.
value() {
  "$wine_run" reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Newtonroot" \
    /v "$1" /reg:64 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
entry_exists() {
  "$wine_run" reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Newtonroot" \
    /reg:64 >/dev/null 2>&1
}
unix_path() { "$wine_run" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_variable() { "$wine_run" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }

case $mode in
  AllUsers) hive=HKLM other=HKCU folder="$(windows_variable ProgramW6432)\\Newtonroot"
            menu="$(windows_variable ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs" ;;
  CurrentUser) hive=HKCU other=HKLM folder="$(windows_variable LOCALAPPDATA)\\Programs\\Newtonroot"
               menu="$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs" ;;
  *) echo "mode: AllUsers or CurrentUser" >&2; exit 2 ;;
esac
folder_unix=$(unix_path "$folder")
shortcut_unix="$(unix_path "$menu")/Newton Root.lnk"
printf -- '-- install for %s into %s\n' "$mode" "$folder"
"$wine_run" "$installer" /S "/$mode"

check "the programs are in $folder" test -f "$folder_unix/newtonroot.exe"
check "the uninstaller is there" test -f "$folder_unix/uninstall.exe"
check "the Start menu entry is there" test -f "$shortcut_unix"
check "the Apps entry is in $hive" entry_exists "$hive"
check "no Apps entry in $other" eval "! entry_exists $other"
check "its name" test "$(value DisplayName)" = "Newton Root"
check "its version" test "$(value DisplayVersion)" = "$NEWTONROOT_VERSION"
check "its publisher" test -n "$(value Publisher)"
check "its icon is the program's" test "$(value DisplayIcon)" = "$folder\\newtonroot.exe,0"
check "its size is given" test "$(($(value EstimatedSize)))" -gt 0
check "it uninstalls in the same mode" \
  test "$(value QuietUninstallString)" = "\"$folder\\uninstall.exe\" /$mode /S"

printf -- '-- the installed window\n'
check "the installed window runs and computes" \
  "$here/on_virtual_screen.sh" "$wine_run" "$driver" "$folder\\newtonroot.exe" . 0

if [ -f "$folder_unix/newtonroot-cli.exe" ]; then
  printf -- '-- the installed command line\n'
  check "the installed command line computes" \
    sh -c '"$1" "$2" 3 27 2>/dev/null | tr -d "\r" | grep -q "^Velk3_mu ( X ) *3$"' - \
    "$wine_run" "$folder\\newtonroot-cli.exe"
  check "the installed command line hands its batch to its helper" \
    sh -c 'printf "27\t3\n" | "$1" "$2" --separator . --batch 2>/dev/null | tr -d "\r" |
           grep -q "^3	9	3	"' - "$wine_run" "$folder\\newtonroot-cli.exe"
fi

printf -- '-- uninstall\n'
# The uninstaller copies itself to the temporary folder and runs from there, so that it can delete
# itself; the folder is gone when it has finished.
"$wine_run" "$folder\\uninstall.exe" /S "/$mode"
for _ in $(seq 600); do
  [ -e "$folder_unix" ] || break
  sleep 0.1
done
check "the installation folder is gone" test ! -e "$folder_unix"
check "the Start menu entry is gone" test ! -e "$shortcut_unix"
check "the Apps entry is gone" eval "! entry_exists $hive"
printf '%s failed\n' "$failures"
exit $((failures != 0))

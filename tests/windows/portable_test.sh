#!/bin/sh
# Unpacks the portable zip into a folder of its own, whose name has a blank and Russian letters,
# runs its window there, and checks that it wrote nothing to the registry:
#   portable_test.sh WINE-RUN ZIP DRIVER
set -eu
wine_run=$1 zip=$2 driver=$3
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/Корень N-й степени"
mkdir "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
program=$(find "$folder" -name newtonroot.exe)
# Any key or value of the program's name, in either hive.
registry_mentions() {
  for hive in HKCU HKLM; do
    "$wine_run" reg query "$hive\\Software" /s /f Newtonroot /reg:64 2>/dev/null | tr -d '\r' |
      grep -ic 'newtonroot' || true
  done | awk '{ sum += $1 } END { print sum + 0 }'
}
before=$(registry_mentions)
"$here/on_virtual_screen.sh" "$wine_run" "$driver" "Z:$program" . 0
after=$(registry_mentions)
printf 'registry entries naming the program: %s before, %s after\n' "$before" "$after"
test "$before" = "$after"

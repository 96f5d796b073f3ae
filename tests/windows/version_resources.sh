#!/bin/sh
# Every program Windows users get carries the product's version: each .exe in the portable zip,
# which holds the same programs as the installer, and the installer itself.
#   version_resources.sh WINE-RUN CHECKER VERSION ZIP INSTALLER
set -eu
wine_run=$1 checker=$2 version=$3 zip=$4 installer=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
programs=$(find "$work" -name '*.exe' | sort)
if [ -z "$programs" ]; then
  echo "the zip holds no program"
  exit 1
fi
set --
for program in $programs "$installer"; do
  set -- "$@" "Z:$program"
done
"$wine_run" "$checker" "$version" "$@"

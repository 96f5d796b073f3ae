#!/bin/sh
# Makes the installer with makensis from the lists of files the build writes (windows/), at a
# version of the caller's choice, signed when a signing command is given:
#   make_installer.sh VERSION OUTPUT FILES UNFILES PROGRAMS [SIGN]
# The build makes the installer of its own version through this script; the upgrade test makes
# an earlier one, and the signing test a signed one.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
version=$1 output=$2 files=$3 unfiles=$4 programs=$5 sign=${6:-}
set -- -V2 -DVERSION="$version" -DOUTPUT="$output" -DFILES="$files" -DUNFILES="$unfiles" \
  -DPROGRAMS="$programs"
# A test's installer may be packed faster (NEWTONROOT_INSTALLER_COMPRESSOR=zlib) than the
# users' one.
if [ -n "${NEWTONROOT_INSTALLER_COMPRESSOR:-}" ]; then
  set -- "-XSetCompressor /FINAL $NEWTONROOT_INSTALLER_COMPRESSOR" "$@"
fi
if [ -n "$sign" ]; then
  set -- "$@" -DSIGN="$sign"
fi
exec "${MAKENSIS:-makensis}" "$@" "$here/installer.nsi"

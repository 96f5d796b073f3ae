#!/usr/bin/env bash
# Runs a command on a virtual screen of its own (Xvfb) inside a D-Bus session of its own, so
# that tests run side by side never share a display or a bus. Xvfb picks a free display number
# and tells it through -displayfd, which xvfb-run's guess of a free number cannot race with;
# -noreset keeps it from resetting, and refusing connections meanwhile, when a client leaves.
# Usage: tests/ui/on_virtual_screen.sh COMMAND [ARGUMENT...]
set -euo pipefail

work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
  3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 2; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(head -n 1 "$work/display")"
export XDG_RUNTIME_DIR="$work"
dbus-run-session -- "$@"

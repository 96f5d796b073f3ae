#!/usr/bin/env bash
# How fast the program's window appears, and how much memory the program takes at its peak,
# beside a minimal Qt Widgets program that shows an empty window of the same size.
#
# Both are built in Release (the program exactly as scripts/run builds it) and started in turn,
# RUNS times each after one start of each that is not counted (it fills the disk and font
# caches), on a virtual screen without a window manager. The minimal program runs twice over:
# with its empty window, and with one line of text in it (--label), which is what it costs any
# program to load its fonts. bench/window_timer starts a program and
# reports the milliseconds until its window is mapped and until the program first draws into
# it, then closes the window as a window manager would, and reports the processor time the
# program used from start to end; /usr/bin/time -v reports the program's maximum resident set
# size. The medians, with the lowest and highest, are printed, and the medians of the program's
# figures divided by those of the program with a label started in the same round.
#
# Usage: bench/startup.sh [RUNS]    (RUNS defaults to 21)
# Installs the Debian packages it needs when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
build_dir=build-startup

if [ "${2:-}" != --on-virtual-screen ]; then
  source scripts/build-packages
  scripts/ensure-packages "${build_packages[@]}" "${startup_packages[@]}"
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DNEWTONROOT_BUILD_TESTS=OFF -DNEWTONROOT_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build "$build_dir" --target newtonroot minimal_window window_timer
  exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
    "$0" "$runs" --on-virtual-screen
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work"

# Starts a program once and appends "mapped_ms drawn_ms cpu_ms peak_kB" to the file NAME in $work.
# Usage: start_once NAME TITLE PROGRAM [ARGUMENT...]
start_once() {
  local name=$1 title=$2 times memory
  shift 2
  times=$("$build_dir/bench/window_timer" "$title" /usr/bin/time -v -o "$work/rusage" "$@")
  memory=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$work/rusage")
  echo "$times $memory" >>"$work/$name"
}

# The programs timed, by name; start_program knows the window title and command of each.
programs=(newtonroot minimal_window "minimal_window --label")
start_program() {
  case $1 in
    newtonroot) start_once "$1" "Иттерационное вычисление" "$build_dir/ui/newtonroot" ;;
    minimal_window) start_once "$1" "Minimal window" "$build_dir/bench/minimal_window" ;;
    "minimal_window --label")
      start_once "$1" "Minimal window" "$build_dir/bench/minimal_window" --label ;;
  esac
}

for name in "${programs[@]}"; do
  start_program "$name"
  : >"$work/$name"  # the first start is not counted
done
for _ in $(seq "$runs"); do
  for name in "${programs[@]}"; do
    start_program "$name"
  done
done

# The median (lowest-highest) of column COLUMN of FILE, divided by DIVISOR, with DIGITS
# decimals (1 unless given).
summary() {
  sort -g -k "$2" "$1" | awk -v c="$2" -v d="$3" -v digits="${4:-1}" '
    { v[NR] = $c / d }
    END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      f = "%." digits "f"
      printf f " (" f "-" f ")", m, v[1], v[NR]
    }'
}

echo "Runs: $runs of each, taken in turn; $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-24s %-22s %-22s %-22s %s\n' program "window mapped, ms" "window drawn, ms" \
  "processor time, ms" "peak memory, MiB"
for name in "${programs[@]}"; do
  printf '%-24s %-22s %-22s %-22s %s\n' "$name" "$(summary "$work/$name" 1 1)" \
    "$(summary "$work/$name" 2 1)" "$(summary "$work/$name" 3 1)" "$(summary "$work/$name" 4 1024)"
done

# The program's figures divided by those of the label program started in the same round: a
# change in the machine's load moves both alike, so these wander less than the medians above.
paste -d' ' "$work/newtonroot" "$work/minimal_window --label" |
  awk '{ print $2 / $6, $3 / $7, $4 / $8 }' >"$work/ratios"
echo
echo "newtonroot / minimal_window --label, per round: median (lowest-highest)"
printf 'window drawn %s, processor time %s, peak memory %s\n' "$(summary "$work/ratios" 1 1 3)" \
  "$(summary "$work/ratios" 2 1 3)" "$(summary "$work/ratios" 3 1 3)"

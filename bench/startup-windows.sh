#!/usr/bin/env bash
# How fast the Windows program's window appears under Wine, and how much memory it takes at its
# peak, beside a minimal Win32 program that shows a window of the same size with one label
# (bench/minimal_window_win32). Both are built in Release for Windows and started in turn under
# Wine, RUNS times each after one start of each that is not counted, on a virtual screen without
# a window manager, Wine drawing the frames itself; bench/window_timer (built for Linux, see
# bench/startup.sh) times each to its window's first drawing, and /usr/bin/time -v gives the
# peak resident set size of the Wine process that runs the program. Medians, with the lowest and
# highest, and the medians of the per-round ratios are printed.
#
# Usage: bench/startup-windows.sh [RUNS]    (RUNS defaults to 21)
# Needs the libraries for Windows (scripts/windows builds them); installs the Debian packages it
# needs when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
windows_dir=build-windows-startup
linux_dir=build-startup

if [ "${2:-}" != --on-virtual-screen ]; then
  source scripts/build-packages
  scripts/ensure-packages "${build_packages[@]}" "${startup_packages[@]}" "${windows_packages[@]}"
  scripts/windows-libraries
  cmake --preset windows -B "$windows_dir" -DCMAKE_BUILD_TYPE=Release -DNEWTONROOT_BUILD_TESTS=OFF \
    -DNEWTONROOT_BUILD_CLI=OFF -DNEWTONROOT_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build "$windows_dir" --target newtonroot minimal_window_win32
  cmake -S . -B "$linux_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DNEWTONROOT_BUILD_TESTS=OFF -DNEWTONROOT_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build "$linux_dir" --target window_timer
  "$windows_dir/wine-run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
    "$0" "$runs" --on-virtual-screen
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wine_run=$windows_dir/wine-run

# Starts a program once and appends "mapped_ms drawn_ms cpu_ms peak_kB" to the file NAME in $work.
start_once() {
  local name=$1 title=$2 times memory
  shift 2
  times=$("$linux_dir/bench/window_timer" "$title" /usr/bin/time -v -o "$work/rusage" \
    "$wine_run" "$@")
  memory=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$work/rusage")
  echo "$times $memory" >>"$work/$name"
}
programs=(newtonroot minimal_window_win32)
start_program() {
  case $1 in
    newtonroot) start_once "$1" "Иттерационное вычисление" "$windows_dir/ui/newtonroot.exe" ;;
    minimal_window_win32)
      start_once "$1" "Minimal window" "$windows_dir/bench/minimal_window_win32.exe" ;;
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

summary() {
  sort -g -k "$2" "$1" | awk -v c="$2" -v d="$3" -v digits="${4:-1}" '
    { v[NR] = $c / d }
    END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      f = "%." digits "f"
      printf f " (" f "-" f ")", m, v[1], v[NR]
    }'
}

echo "Runs: $runs of each under $(wine --version), taken in turn; $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-24s %-22s %-22s %-22s %s\n' program "window mapped, ms" "window drawn, ms" \
  "processor time, ms" "peak memory, MiB"
for name in "${programs[@]}"; do
  printf '%-24s %-22s %-22s %-22s %s\n' "$name" "$(summary "$work/$name" 1 1)" \
    "$(summary "$work/$name" 2 1)" "$(summary "$work/$name" 3 1)" "$(summary "$work/$name" 4 1024)"
done
paste -d' ' "$work/newtonroot" "$work/minimal_window_win32" |
  awk '{ print $2 / $6, $4 / $8 }' >"$work/ratios"
echo
echo "newtonroot.exe / minimal_window_win32.exe, per round: median (lowest-highest)"
printf 'window drawn %s, peak memory %s\n' "$(summary "$work/ratios" 1 1 3)" \
  "$(summary "$work/ratios" 2 1 3)"

# What the start-up benchmarks share, sourced by bench/startup.sh and bench/startup-windows.sh:
# one timed start, the rounds, and the report. The caller sets `work` to a folder of its own,
# `window_timer` to bench/window_timer of a Linux build, the array `programs` to the names of the
# programs timed, and defines `start_program NAME`, which calls start_once with the window title
# and command of that program.

# Starts a program once and appends "mapped_ms drawn_ms cpu_ms peak_kB" to the file NAME in $work.
# Usage: start_once NAME TITLE COMMAND [ARGUMENT...]
start_once() {
  local name=$1 title=$2 times memory
  shift 2
  times=$("$window_timer" "$title" /usr/bin/time -v -o "$work/rusage" "$@")
  memory=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$work/rusage")
  echo "$times $memory" >>"$work/$name"
}

# Starts every program in turn, RUNS times after one start of each that is not counted (it
# fills the disk and font caches): a change in the machine's load hits all of them alike.
# Usage: start_rounds RUNS
start_rounds() {
  local name
  for name in "${programs[@]}"; do
    start_program "$name"
    : >"$work/$name"
  done
  for _ in $(seq "$1"); do
    for name in "${programs[@]}"; do
      start_program "$name"
    done
  done
}

# The median (lowest-highest) of column COLUMN of FILE, divided by DIVISOR, with DIGITS
# decimals (1 unless given).
# Usage: summary FILE COLUMN DIVISOR [DIGITS]
summary() {
  sort -g -k "$2" "$1" | awk -v c="$2" -v d="$3" -v digits="${4:-1}" '
    { v[NR] = $c / d }
    END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      f = "%." digits "f"
      printf f " (" f "-" f ")", m, v[1], v[NR]
    }'
}

# Prints each program's medians, then the figures of PROGRAM divided by those of BASELINE
# started in the same round: these wander less than the medians.
# Usage: report PROGRAM BASELINE
report() {
  local name
  printf '%-24s %-22s %-22s %-22s %s\n' program "window mapped, ms" "window drawn, ms" \
    "processor time, ms" "peak memory, MiB"
  for name in "${programs[@]}"; do
    printf '%-24s %-22s %-22s %-22s %s\n' "$name" "$(summary "$work/$name" 1 1)" \
      "$(summary "$work/$name" 2 1)" "$(summary "$work/$name" 3 1)" \
      "$(summary "$work/$name" 4 1024)"
  done
  paste -d' ' "$work/$1" "$work/$2" | awk '{ print $2 / $6, $3 / $7, $4 / $8 }' >"$work/ratios"
  echo
  echo "$1 / $2, per round: median (lowest-highest)"
  printf 'window drawn %s, processor time %s, peak memory %s\n' \
    "$(summary "$work/ratios" 1 1 3)" "$(summary "$work/ratios" 2 1 3)" \
    "$(summary "$work/ratios" 3 1 3)"
}

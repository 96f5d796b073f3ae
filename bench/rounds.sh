# What the timing scripts of bench/ share, sourced by them: the typical batch input, the rounds
# in which every timed command runs once, and the report of medians and ratios. The caller sets
# `work` to a folder of its own, where the times are kept.

# Writes LINES typical lines to FILE: X = ±10^u with u uniform in [-6, 6], ten significant
# digits; N uniform in 2..21. The seed is fixed, so every run times the same input.
# Usage: typical_lines LINES FILE
typical_lines() {
  awk -v lines="$1" 'BEGIN {
    srand(20261215)
    for (i = 0; i < lines; i++) {
      x = exp((rand() * 12 - 6) * log(10))
      if (rand() < 0.5) x = -x
      printf "%.10g\t%d\n", x, 2 + int(rand() * 20)
    }
  }' >"$2"
}

# Runs the named commands in turn, ROUNDS + 1 times, and appends the seconds of each counted run
# (all but the first) to $work/NAME. In each round every command runs once, so that a change in
# the machine's load hits all of them alike.
# Usage: time_rounds ROUNDS NAME...
time_rounds() {
  local rounds=$1 round name start end
  shift
  for round in $(seq 0 "$rounds"); do
    for name in "$@"; do
      start=$EPOCHREALTIME
      "$name" >/dev/null
      end=$EPOCHREALTIME
      [ "$round" -eq 0 ] || echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }' >>"$work/$name"
    done
  done
}

# The median of a file of numbers.
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# "median time; median ratio (lowest-highest)" of NAME against the yardstick BASE, round by
# round, under the caption TEXT in a column REPORT_WIDTH characters wide (default 40).
# Usage: report NAME BASE TEXT
report() {
  local name=$1 base=$2
  paste "$work/$name" "$work/$base" | awk '{ print $1 / $2 }' >"$work/$name.ratio"
  printf "%-${REPORT_WIDTH:-40}s %9.4f s   %6.3f (%.3f-%.3f)\n" "$3" "$(median "$work/$name")" \
    "$(median "$work/$name.ratio")" "$(sort -g "$work/$name.ratio" | head -n 1)" \
    "$(sort -g "$work/$name.ratio" | tail -n 1)"
}

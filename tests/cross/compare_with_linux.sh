#!/usr/bin/env bash
# A cross build's newtonroot-cli, run by its emulator (Wine for Windows, qemu-user for arm64
# Linux), against the x86-64 Linux build's newtonroot-cli, on the same arguments and the same
# batch input: the same bytes on standard output and standard error (line ends aside) and the
# same exit status, every field of every batch row included: the reference is correctly rounded
# on every platform, so the reference and the difference are the same bits too.
# Usage: compare_with_linux.sh EMULATOR CLI LINUX_CLI WORK_DIR PLATFORM [RUNS]
# PLATFORM names the other build in the messages (Windows, aarch64). RUNS, the batch's runs
# separated by slashes, each "INPUT SEPARATOR JOBS" (INPUT: point, comma or point-crlf), is by
# default every input with 1 and 2 jobs; an emulator that makes each run long (qemu-user) may
# take fewer, as long as both separators and both job counts stay among them.
# NEWTONROOT_COMPARISON_LINES and NEWTONROOT_COMPARISON_SEED (3000 and 19 in the test) choose the
# batch's generated lines, for a longer comparison by hand:
#   NEWTONROOT_COMPARISON_LINES=100000 NEWTONROOT_COMPARISON_SEED=2026 \
#     tests/cross/compare_with_linux.sh build-arm64/qemu-run build-arm64/cli/newtonroot-cli \
#     build/cli/newtonroot-cli /tmp/against-linux aarch64 "point . 2/comma , 2"
set -euo pipefail
emulator=$1 other_cli=$2 linux_cli=$3 work=$4 platform=$5
runs_list=${6:-point . 1/point . 2/comma , 1/comma , 2/point-crlf . 2}
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Windows programs write CRLF where Linux's write LF only in text they make themselves; both
# sides are compared with their line ends made alike.
lf() { tr -d '\r' <"$1"; }

# --- One computation, the views of it, and bad arguments --------------------------------------
commands=(
  "3 27" "2 2" "21 -5" "2 -4" "4 -16" "1 7.25" "2 0" "3 1e-4950" "2 1.18973149535723176e4932"
  "5 123456789012345678901234567890" "3 -0.001" "--separator , 3 2,5" "--separator . 3 2,5"
  "3 abc" "0 5" "22 5" "2 1e5000" "3" "" "--bogus 3 27" "--" "-- 3 -27" "--help"
  "--trace 3 27" "--trace 2 -4" "--trace 1 5" "--trace 21 1e-4900" "--accuracy 3 27"
  "--accuracy 2 2" "--accuracy 2 -4" "--trace 3 abc" "--accuracy 0 5" "--jobs 2 3 27"
  "--batch --jobs 0" "--batch --jobs x" "2 абв" "--separator ٫ 2 2٫25" "--separator ٫ 2 2.25"
)
single=0
for command in "${commands[@]}"; do
  read -r -a arguments <<<"$command"
  linux_status=0 other_status=0
  "$linux_cli" "${arguments[@]}" >"$work/l.out" 2>"$work/l.err" </dev/null || linux_status=$?
  "$emulator" "$other_cli" "${arguments[@]}" >"$work/w.out" 2>"$work/w.err" </dev/null ||
    other_status=$?
  single=$((single + 1))
  [ "$linux_status" = "$other_status" ] ||
    fail "newtonroot-cli $command: status $linux_status on x86-64 Linux, $other_status on $platform"
  cmp -s <(lf "$work/l.out") <(lf "$work/w.out") ||
    fail "newtonroot-cli $command: standard output differs:$(diff <(lf "$work/l.out") <(lf "$work/w.out") | head -n 6)"
  cmp -s <(lf "$work/l.err") <(lf "$work/w.err") ||
    fail "newtonroot-cli $command: standard error differs:$(diff <(lf "$work/l.err") <(lf "$work/w.err") | head -n 6)"
done
echo "$single commands: same output, messages and status"

# --- The batch ------------------------------------------------------------------------------
# Lines over the whole range: random signs, 1 to 21 significant digits and exponents from the
# subnormals to the largest values, half of them close to 1; every degree; some malformed lines.
awk -v seed="${NEWTONROOT_COMPARISON_SEED:-19}" -v count="${NEWTONROOT_COMPARISON_LINES:-3000}" 'BEGIN {
  srand(seed)
  for (i = 0; i < count; i++) {
    digits = 1 + int(rand() * 21)
    mantissa = int(rand() * 9) + 1
    for (d = 1; d < digits; d++) mantissa = mantissa (d == 1 ? "." : "") int(rand() * 10)
    exponent = (i % 2 == 0) ? int(rand() * 9883) - 4950 : int(rand() * 25) - 6
    sign = (rand() < 0.2) ? "-" : ""
    printf "%s%se%d\t%d\n", sign, mantissa, exponent, 1 + i % 21
    if (i % 500 == 0) printf "0\t%d\nabc\t3\n2.5\t0\n2.5\n-8\t3\n1e-4951\t2\n", 2 + i % 19
  }
}' >"$work/point.in"
tr '.' ',' <"$work/point.in" >"$work/comma.in"
sed 's/$/\r/' "$work/point.in" >"$work/point-crlf.in"
lines=$(wc -l <"$work/point.in")

runs=0
IFS=/ read -r -a batch_runs <<<"$runs_list"
for run in "${batch_runs[@]}"; do
  read -r input separator jobs <<<"$run"
  if [ ! -f "$work/$input.in" ] || [ -z "$separator" ] || [ -z "$jobs" ]; then
    fail "no such run of the batch: \"$run\""
    continue
  fi
  linux_input=${input%-crlf}
  linux_status=0 other_status=0
  "$linux_cli" --batch --jobs "$jobs" --separator "$separator" <"$work/$linux_input.in" \
    >"$work/l.out" 2>"$work/l.err" || linux_status=$?
  "$emulator" "$other_cli" --batch --jobs "$jobs" --separator "$separator" \
    <"$work/$input.in" >"$work/w.out" 2>"$work/w.err" || other_status=$?
  runs=$((runs + 1))
  what="--batch --jobs $jobs, separator \"$separator\", $input input"
  [ "$linux_status" = "$other_status" ] ||
    fail "$what: status $linux_status on x86-64 Linux, $other_status on $platform"
  cmp -s <(lf "$work/l.err") <(lf "$work/w.err") ||
    fail "$what: messages differ:$(diff <(lf "$work/l.err") <(lf "$work/w.err") | head -n 6)"
  # Field by field, every one the same; the first differing rows go into the message.
  bad=$(paste <(lf "$work/l.out") <(lf "$work/w.out") | awk -F'\t' -v out="$work/rows" '
    NF != 10 || $1 != $6 || $2 != $7 || $3 != $8 || $4 != $9 || $5 != $10 {
      bad++
      if (bad <= 3) print NR ": " $0 > out
    }
    END { print bad + 0 }')
  [ "$(lf "$work/l.out" | wc -l)" = "$(lf "$work/w.out" | wc -l)" ] ||
    fail "$what: $(lf "$work/l.out" | wc -l) lines on Linux, $(lf "$work/w.out" | wc -l) on $platform"
  [ "$bad" = 0 ] || fail "$what: $bad rows differ (Linux's fields, then $platform's):
$(cat "$work/rows")"
  [ "$(lf "$work/l.out" | wc -l)" -gt 0 ] || fail "$what: no rows"
  [ "$bad" = 0 ] && echo "$what: $(lf "$work/l.out" | wc -l) rows, every field the same"
  rm -f "$work/rows"
done

echo "Batch: $lines input lines, $runs runs"
[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }

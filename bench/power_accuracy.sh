#!/usr/bin/env bash
# The power function's reference against the real root on Linux (glibc's powl) and on Windows
# (MPFR's mpfr_pow, newtonroot-cli.exe under Wine), by `newtonroot-cli --accuracy N X` over a
# sweep: COUNT inputs per degree 2..21, X = m * 10^e with m uniform in [1, 10) and e uniform
# from -4900 to 4899, most of the format's range. Prints the largest distance of each in ulps of the real root, and how many results of
# each lie more than half an ulp away (not correctly rounded as roots). Then the C libraries'
# powl against MPFR's correctly rounded power (bench/c_library_powl.cpp), glibc's and
# MinGW-w64's (under Wine), which is why Windows takes MPFR's.
# Usage: bench/power_accuracy.sh [COUNT]   (default 10). Needs the builds of scripts/windows and
# of the preset "default".
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10}
linux_cli=build/cli/newtonroot-cli
windows_cli=build-windows/cli/newtonroot-cli.exe
wine_run=build-windows/wine-run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v count="$count" 'BEGIN {
  srand(1912)
  for (N = 2; N <= 21; N++) for (i = 0; i < count; i++)
    printf "%d %.15fe%d\n", N, 1 + rand() * 9, int(rand() * 9800) - 4900
}' >"$work/inputs"

# The ulps column of the "power function" row, for every input.
while read -r N X; do
  "$linux_cli" --accuracy "$N" "$X" | awk '/^power function/ { print $4 }' >>"$work/linux"
  "$wine_run" "$windows_cli" --accuracy "$N" "$X" | tr -d '\r' |
    awk '/^power function/ { print $4 }' >>"$work/windows"
done <"$work/inputs"

summary() {
  awk -v what="$2" '{ a = $1 < 0 ? -$1 : $1; if (a > m) m = a; if (a > 0.5) n++ }
    END { printf "%-44s largest %.2f ulp; %d of %d beyond 0.5 ulp\n", what, m, n, NR }' "$1"
}
echo "$(wc -l <"$work/inputs") inputs, $count per degree 2..21, X from 1e-4900 to 1e4900"
summary "$work/linux" "Linux, glibc's powl:"
summary "$work/windows" "Windows under Wine, MPFR's mpfr_pow:"

prefix=build-windows/libraries/prefix
g++ -std=c++20 -O2 bench/c_library_powl.cpp -lmpfr -lgmp -o "$work/powl"
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -static -I"$prefix/include" bench/c_library_powl.cpp \
  -L"$prefix/lib" -lmpfr -lgmp -o "$work/powl.exe"
echo "glibc's powl:"
"$work/powl"
echo "MinGW-w64's powl under Wine:"
"$wine_run" "$work/powl.exe" | tr -d '\r'

/* The yardstick of bench/batch.sh: what a plain C program does for the N-th root of X, with the
 * C library's strtold, a plain loop of Newton's steps, powl and printf("%.15Lg"). No exact
 * decimal texts, no reading rule, no regional separator, one core.
 *
 *   naive_root N X     one computation: root, count, power and difference, one per line
 *   naive_root         lines "X<TAB>N" from standard input, five tab-separated fields each
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Newton's iteration from 1 until the relative residual is at most 1e-18, or an estimate repeats
 * one of the two before it (a cycle that never reaches the threshold). */
static long double Root(long n, long double x, int* count) {
    const long double magnitude = fabsl(x);
    long double g = 1, e = magnitude, previous = 1, beforePrevious = 1;
    *count = 0;
    if (magnitude == 0 || n < 2) return 0;
    while (fabsl(1 - e / g) > 1e-18L) {
        g = ((n - 1) * g + e) / n;
        e = magnitude;
        for (long i = 0; i < n - 1; ++i) e /= g;
        ++*count;
        if (g == previous || g == beforePrevious) break;
        beforePrevious = previous;
        previous = g;
    }
    const long double root = ((n - 1) * g + e) / n;
    return x < 0 ? -root : root;
}

int main(int argc, char** argv) {
    if (argc == 3) {
        const long n = strtol(argv[1], NULL, 10);
        const long double x = strtold(argv[2], NULL);
        int count = 0;
        const long double root = Root(n, x, &count);
        const long double power = powl(x, 1.0L / n);
        printf("%.15Lg\n%d\n%.15Lg\n%.15Lg\n", root, count, power, root - power);
        return 0;
    }
    char line[4096];
    while (fgets(line, sizeof line, stdin) != NULL) {
        char* tab = strrchr(line, '\t');
        if (tab == NULL) {
            fputs("no tab\n", stderr);
            continue;
        }
        *tab = '\0';
        const long n = strtol(tab + 1, NULL, 10);
        const long double x = strtold(line, NULL);
        int count = 0;
        const long double root = Root(n, x, &count);
        const long double power = powl(x, 1.0L / n);
        if (isnan(power)) {
            printf("%.15Lg\t%d\t\t\tfailed\n", root, count);
        } else {
            printf("%.15Lg\t%d\t%.15Lg\t%.15Lg\t\n", root, count, power, root - power);
        }
    }
    return 0;
}

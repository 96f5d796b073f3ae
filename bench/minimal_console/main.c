/* The least a console program does: start, write one line, end. Under Wine, its run time is
   what Wine itself costs a program, beside which newtonroot-cli.exe's own is measured. */
#include <stdio.h>

int main(void) {
    puts("3");
    return 0;
}

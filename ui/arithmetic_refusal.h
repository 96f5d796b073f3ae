// The window's side of the check of arithmetic_check.h, made before the form is shown.
#pragma once

// Where this processor's arithmetic is not the 80-bit format, says so in an error box and gives
// false: the program then ends without showing the form, whose results would be wrong. True
// where it is, and nothing is shown.
bool ArithmeticAllowsComputing();

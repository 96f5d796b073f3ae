#include "arithmetic_refusal.h"

#include "arithmetic_check.h"
#include "message_box.h"

bool ArithmeticAllowsComputing() {
    if (newtonroot::ExtendedArithmeticIsExact()) return true;
    ShowErrorMessage(newtonroot::kInexactArithmeticMessage);
    return false;
}

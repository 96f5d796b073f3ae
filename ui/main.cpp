#include "Unit1.h"
#include "application.h"
#include "arithmetic_refusal.h"

int main(int argc, char* argv[]) {
    TApplication Application(argc, argv);
    Application.Initialize();
    if (!ArithmeticAllowsComputing()) return 1;
    Application.CreateForm(Form1);
    return Application.Run();
}

// The program's window: X and the degree of the root go in; the iterative root, its number of
// steps, the power function's value and the difference of the two come out. Written once for
// every platform layer (Qt, Win32): the layer gives TForm, the controls and ShowMessage.
#pragma once

#include "controls.h"
#include "form.h"
#include "ui_Unit1.h"

// The controls, laid out in Unit1.ui (for Win32 through the Unit1_layout.h written from it), are
// members inherited from Ui::TForm1.
class TForm1 : public TForm, public Ui::TForm1 {
public:
    TForm1();

    void Button1Click(TObject* Sender);

private:
    void ClearResults();
};

extern TForm1* Form1;

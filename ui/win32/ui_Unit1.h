// Form1's controls as members, made from its layout in code; on Qt, uic makes the same class
// from Unit1.ui.
#pragma once

#include "Unit1_layout.h"
#include "controls.h"
#include "form.h"

namespace Ui {

// The pointers are borrowed: the form owns the controls, so each is null until setupUi has run and
// must not be used after the form is destroyed.
class TForm1 {
public:
    TEdit* EdX = nullptr;
    TEdit* EdSqrt = nullptr;
    TEdit* EdAE = nullptr;
    TButton* Button1 = nullptr;
    TEdit* EdCT = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* EdMath = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TComboBox* CbBox1 = nullptr;
    TLabel* Label6 = nullptr;

    // Call it once per form: a second Load would append another set of controls, while Find keeps
    // returning the first of each name.
    void setupUi(TForm* Form1) {
        Form1->Load(unit1::kForm1);
        // Find searches the controls that Load has just made, so Load comes first. Name and class
        // must both match the layout: asking for a TEdit where the layout has a Label leaves null
        // here, with no error.
        EdX = Form1->Find<TEdit>("EdX");
        EdSqrt = Form1->Find<TEdit>("EdSqrt");
        EdAE = Form1->Find<TEdit>("EdAE");
        Button1 = Form1->Find<TButton>("Button1");
        EdCT = Form1->Find<TEdit>("EdCT");
        Label1 = Form1->Find<TLabel>("Label1");
        Label2 = Form1->Find<TLabel>("Label2");
        Label3 = Form1->Find<TLabel>("Label3");
        EdMath = Form1->Find<TEdit>("EdMath");
        Label4 = Form1->Find<TLabel>("Label4");
        Label5 = Form1->Find<TLabel>("Label5");
        CbBox1 = Form1->Find<TComboBox>("CbBox1");
        Label6 = Form1->Find<TLabel>("Label6");
    }
};

}  // namespace Ui

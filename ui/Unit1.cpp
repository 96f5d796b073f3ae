#include "Unit1.h"

#include <cstdint>
#include <optional>

#include "decimal_separator.h"
#include "evaluation.h"
#include "message_box.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    setupUi(this);
    connect(Button1, &TButton::OnClick, this, &TForm1::Button1Click);
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    ClearResults();
    Repaint();  // the emptied boxes show while the computation runs

    // The position of the selected degree, "2" at 0; with none selected N is 1.
    const auto N = static_cast<std::uint16_t>(CbBox1->ItemIndex() + 2);
    const std::optional<newtonroot::ResultTexts> texts =
        newtonroot::Evaluate(EdX->Text(), N, newtonroot::SystemDecimalSeparator());
    if (!texts) return;  // X is no number: the boxes stay empty, and nothing is said

    if (texts->referenceFailed) {
        ShowMessage(newtonroot::kPowerFailureMessage);
    } else {
        EdMath->SetText(texts->reference);
        EdAE->SetText(texts->difference);
    }
    EdCT->SetText(texts->count);
    EdSqrt->SetText(texts->root);
}

void TForm1::ClearResults() {
    EdCT->Clear();
    EdSqrt->Clear();
    EdMath->Clear();
    EdAE->Clear();
}

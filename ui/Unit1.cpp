#include "Unit1.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "decimal_separator.h"
#include "evaluation.h"
#include "message_box.h"

TForm1* Form1 = nullptr;

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    setupUi(this);
    connect(Button1, &TButton::OnClick, this, &TForm1::Button1Click);
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    ClearResults();
    Repaint();  // the emptied boxes show while the computation runs

    // The position of the selected degree, "2" at 0; with none selected N is 1.
    const auto N = static_cast<std::uint16_t>(CbBox1->ItemIndex() + 2);
    const std::optional<newtonroot::ResultTexts> texts =
        newtonroot::Evaluate(EdX->text().toStdString(), N, newtonroot::SystemDecimalSeparator());
    if (!texts) return;  // X is no number: the boxes stay empty, and nothing is said

    if (texts->referenceFailed) {
        ShowMessage(FromUtf8(newtonroot::kPowerFailureMessage));
    } else {
        EdMath->setText(FromUtf8(texts->reference));
        EdAE->setText(FromUtf8(texts->difference));
    }
    EdCT->setText(FromUtf8(texts->count));
    EdSqrt->setText(FromUtf8(texts->root));
}

void TForm1::ClearResults() {
    EdCT->clear();
    EdSqrt->clear();
    EdMath->clear();
    EdAE->clear();
}

#include "controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>
#include <limits>

qsizetype FirstLineEnd(QStringView text) {
    const auto found =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return found - text.cbegin();
}

namespace {

// Qt's line edit keeps the line breaks of a text that arrives in it, and shows them as blanks:
// the box looks like "27" and holds "27\n". Every change of the text passes here, the box's
// own included. The box holds no line break before the change, so the first one came with what
// arrived, which ends at the cursor.
class FirstLineOfArrivingText : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        const qsizetype lineBreak = FirstLineEnd(input);
        if (lineBreak == input.size()) return Acceptable;
        const qsizetype arrivalEnd = pos >= lineBreak ? pos : input.size();
        input.remove(lineBreak, arrivalEnd - lineBreak);
        pos = static_cast<int>(lineBreak);
        return Acceptable;
    }
};

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());  // Qt's default stops at 32767 characters
    setValidator(new FirstLineOfArrivingText(this));
}

void TEdit::SetText(std::string_view text) {
    setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

bool TLabel::event(QEvent* event) {
    // The caption is final by the time the label is polished, just before it is first shown.
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) adjustSize();
    return handled;
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [this] { emit OnClick(this); });
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setLineEdit(new TEdit(this));
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // typed text stays as typed
    // Qt's combo box picks the item matching the typed text once editing ends, and adds or
    // picks one on Enter; here the text selects its item at once, so that connection goes.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        const int item = findText(text);
        if (item >= 0 && item != currentIndex()) setCurrentIndex(item);
    });
}

// The current index stays where it was when the text names no item.
int TComboBox::ItemIndex() const {
    const int item = currentIndex();
    return item >= 0 && itemText(item) == currentText() ? item : -1;
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();  // left to the form, which has no use for it
        return;
    }
    QComboBox::keyPressEvent(event);
}

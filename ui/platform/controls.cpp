#include "controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <limits>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());  // Qt's default stops at 32767 characters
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
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // typed text stays as typed
    // Qt's combo box picks the item matching the typed text once editing ends; here typed text
    // never selects an item, so that connection goes.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { editedByHand_ = true; });
    connect(this, &QComboBox::activated, this, [this] { editedByHand_ = false; });
}

int TComboBox::ItemIndex() const { return editedByHand_ ? -1 : currentIndex(); }

void TComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();  // left to the form, which has no use for it
        return;
    }
    QComboBox::keyPressEvent(event);
}

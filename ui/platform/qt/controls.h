// The standard controls of a form, with the behaviour users of this program expect of them.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <string_view>

// The sender of an event: the control it happened to.
using TObject = QObject;

// Where a text's first line ends: at its first line break, CR or LF, or else at its end.
qsizetype FirstLineEnd(QStringView text);

// A single-line edit box. It holds a text of any length, typed or pasted: cutting a pasted number
// short at some limit would silently change it. It holds no line break: text that arrives with
// one (pasted, dropped, or put in by a screen reader) is kept up to its first line break, CR or
// LF, and the rest of what arrived is dropped.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    // The text in UTF-8, as the form reads and writes it on every platform.
    std::string Text() const { return text().toStdString(); }
    void SetText(std::string_view text);
    void Clear() { clear(); }
};

// A caption that sizes itself to its text.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

// A push button. With the focus it is pressed by Space and by Enter alike.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

signals:
    void OnClick(TObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A drop-down list with an editable text part, an edit box of its own. The item the text part
// shows is the selected one, however the text came there: chosen from the list (by mouse or by
// the arrow keys), typed, pasted, or set by a screen reader. A text that names no item leaves
// none selected. Enter neither adds nor picks an item.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);

    // The position of the selected item, -1 when none is selected.
    int ItemIndex() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

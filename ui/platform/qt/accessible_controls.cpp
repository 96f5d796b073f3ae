#include "accessible_controls.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <iterator>

#include "controls.h"

namespace {

// Where the pieces of a text start, closed by its length: its characters, words (a run of
// letters and digits, of blanks, or a punctuation mark, by Unicode's rules), sentences, or its
// one line. An empty text has no pieces.
QList<qsizetype> PieceBounds(const QString& text, QAccessible::TextBoundaryType type) {
    QList<qsizetype> bounds{0};
    if (text.isEmpty()) return bounds;
    QTextBoundaryFinder::BoundaryType unit;
    switch (type) {
        case QAccessible::CharBoundary:
            unit = QTextBoundaryFinder::Grapheme;
            break;
        case QAccessible::WordBoundary:
            unit = QTextBoundaryFinder::Word;
            break;
        case QAccessible::SentenceBoundary:
            unit = QTextBoundaryFinder::Sentence;
            break;
        default:  // a line, a paragraph or the whole: the box holds one line
            bounds.append(text.size());
            return bounds;
    }
    QTextBoundaryFinder finder(unit, text);
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        bounds.append(next);
    }
    return bounds;
}

enum class Side { Before = -1, At = 0, After = 1 };

// The piece at an offset holds the character there. Past the last character there is no
// character, but the last word, sentence and line end there, so they are the pieces at the
// end. Before and after are the pieces next to that one. Where there is none, the answer is
// the empty text at the offset asked.
QString PieceNear(const QString& text, QAccessible::TextBoundaryType type, Side side, int offset,
                  int* start, int* end) {
    if (offset < 0 || offset > text.size()) {
        *start = *end = -1;
        return {};
    }
    *start = *end = offset;
    const QList<qsizetype> bounds = PieceBounds(text, type);
    const auto pieces = bounds.size() - 1;
    qsizetype piece = 0;
    if (offset < text.size()) {
        piece = std::distance(bounds.begin(),
                              std::upper_bound(bounds.begin(), bounds.end(), qsizetype{offset})) -
                1;
    } else {
        piece = type == QAccessible::CharBoundary ? pieces : pieces - 1;
    }
    piece += static_cast<int>(side);
    if (piece < 0 || piece >= pieces) return {};
    *start = static_cast<int>(bounds[piece]);
    *end = static_cast<int>(bounds[piece + 1]);
    return text.mid(*start, *end - *start);
}

// A single-line edit box. Qt's own interface for it (Qt 6.4) never returns when asked for the
// word or sentence at the end of the text, the place the caret is after typing: looking for the
// piece's end, it steps to the next boundary past the end of the text and, finding none, tries
// again forever, and the window freezes. This one cuts the text into its pieces once and
// answers from them.
class AccessibleEdit : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(type);
    }
    void setText(QAccessible::Text type, const QString& text) override {
        if (type == QAccessible::Value) {
            replaceText(0, characterCount(), text);
        } else {
            QAccessibleWidget::setText(type, text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Text.
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) return {};
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) edit()->setSelection(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        return PieceNear(edit()->text(), type, Side::Before, Offset(offset), startOffset,
                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        return PieceNear(edit()->text(), type, Side::At, Offset(offset), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        return PieceNear(edit()->text(), type, Side::After, Offset(offset), startOffset, endOffset);
    }
    // The box draws its text in one font and one colour: one run of attributes covers the whole
    // text. (Qt's own interface answers an empty run at the offset asked; Orca, which reads a
    // line run by run, then read "27" as "2" and "12345" as "1234".)
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    QRect characterRect(int offset) const override {
        // From the caret, the one place whose position the box tells, by the advance of the
        // characters between the two.
        const QString shown = edit()->text();
        if (offset < 0 || offset >= shown.size()) return {};
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics = edit()->fontMetrics();
        const int cursor = edit()->cursorPosition();
        const int left =
            offset >= cursor
                ? caret.center().x() + metrics.horizontalAdvance(shown.mid(cursor, offset - cursor))
                : caret.center().x() -
                      metrics.horizontalAdvance(shown.mid(offset, cursor - offset));
        const QRect local(left, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                          caret.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    // Editable text. What arrives is kept up to its first line break, as in a paste. The box
    // takes the new text whole: inserted as though typed, a text of a million characters would
    // cost a million steps of the box's undo history.
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const QString shown = edit()->text();
        if (startOffset < 0 || startOffset > endOffset || endOffset > shown.size()) return;
        const QString arriving = text.left(FirstLineEnd(text));
        edit()->setText(shown.left(startOffset) + arriving + shown.mid(endOffset));
        edit()->setCursorPosition(startOffset + static_cast<int>(arriving.size()));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // Qt's conventions: -2 asks at the caret, -1 at the end of the text.
    int Offset(int offset) const {
        if (offset == -2) return cursorPosition();
        if (offset == -1) return characterCount();
        return offset;
    }
};

// A drop-down list with an editable text part, named by its caption. (Qt's own interface names
// a combo box on Linux by its current text, so a screen reader announced the value twice and
// the caption never.) Its children are the list and the text part, as in Qt's.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    int childCount() const override { return box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit()) {
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == box()->view()) return 0;
        if (box()->lineEdit() && child->object() == box()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* text = box()->lineEdit();
        if (text && text->rect().contains(text->mapFromGlobal(QPoint(x, y)))) return child(1);
        return nullptr;
    }
    // The text part takes the keys while the box has the focus.
    QAccessibleInterface* focusChild() const override {
        return box()->hasFocus() && box()->lineEdit() ? child(1) : nullptr;
    }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Value ? box()->currentText() : QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        state.collapsed = !state.expanded;
        state.editable = box()->isEditable();
        return state;
    }

    // Showing the list, or hiding it when it is open.
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName != showMenuAction() && actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
        } else if (box()->view()->isVisible()) {
            box()->hidePopup();
        } else {
            box()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// The program's own controls, by class name; Qt's interfaces serve every other widget.
QAccessibleInterface* AccessibleControl(const QString& className, QObject* object) {
    if (className == QLatin1String("TEdit")) {
        return new AccessibleEdit(static_cast<QLineEdit*>(object));
    }
    if (className == QLatin1String("TComboBox")) {
        return new AccessibleComboBox(static_cast<QComboBox*>(object));
    }
    // A form is a top-level window: a frame, on which screen readers announce its title.
    if (className == QLatin1String("TForm")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleControls() { QAccessible::installFactory(AccessibleControl); }

// A single-line edit box. It holds a text of any length, typed or pasted: cutting a pasted number
// short at some limit would silently change it. It lays out and paints only the stretch of text
// that shows, so a text of a million characters is taken, edited and painted without a pause.
#pragma once

#include <QBasicTimer>
#include <QString>
#include <QWidget>
#include <memory>

#include "edit_text.h"

class QMenu;
class QStyleOptionFrame;
class QTextLayout;

class TEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)

public:
    explicit TEdit(QWidget* parent = nullptr);
    ~TEdit() override;

    QString text() const { return text_.Text(); }
    bool isReadOnly() const { return false; }  // every box of the window takes typing
    QString selectedText() const { return text_.Selected(); }
    bool hasSelectedText() const { return text_.HasSelection(); }
    qsizetype cursorPosition() const { return text_.Caret(); }
    void setCursorPosition(qsizetype position);
    // Selects length characters from start, backwards where length is negative; the caret goes
    // to the far end.
    void setSelection(qsizetype start, qsizetype length);
    qsizetype selectionStart() const { return text_.SelectionStart(); }
    qsizetype selectionLength() const { return text_.SelectionEnd() - text_.SelectionStart(); }
    bool isUndoAvailable() const { return text_.CanUndo(); }
    bool isRedoAvailable() const { return text_.CanRedo(); }

    // The position of the first character that shows, at least in part, at the box's left.
    qsizetype firstVisiblePosition() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    // A new text with the caret at its end; the undo history starts afresh.
    void setText(const QString& text);
    void clear();
    void selectAll();
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();
    void deleteSelected();

signals:
    void textChanged(const QString& text);  // on every change, by the user or by the program
    void textEdited(const QString& text);   // on changes by the user only

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The stretch of text laid out for painting and for finding positions under the mouse.
    struct View;
    // What a key asks of the box: an edit, a move of the caret, or nothing.
    struct KeyCommand;

    void initStyleOption(QStyleOptionFrame* option) const;
    QRect LineRect() const;
    View LayOutView() const;
    qsizetype PositionAt(int x) const;
    static KeyCommand CommandFor(const QKeyEvent* event);
    void Run(const KeyCommand& command);
    void Changed();
    void Edited(bool changed, bool byUser);
    void CaretMoved();
    void RestartBlink();
    QMenu* CreateContextMenu();

    EditText text_;
    // The horizontal scroll: the character whose left edge anchors the view, and how many pixels
    // the box's text area starts right of that edge. Kept near the caret, never measured from
    // the start of a long text.
    mutable qsizetype viewStart_ = 0;
    mutable int viewShift_ = 0;
    QBasicTimer blinkTimer_;
    bool caretShown_ = false;
    bool selectingWithMouse_ = false;
};

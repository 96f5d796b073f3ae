#include "edit_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>

namespace {

// The gaps between the text area and the laid-out line, as in Qt's line edit, so that text
// stands where it always stood in these boxes.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

using Key = QKeySequence;

// Control characters and line breaks show as blanks: a pasted line break stays in the text
// (and reaches whoever reads it) but does not break the line.
QString Displayed(QStringView text) {
    QString shown = text.toString();
    for (QChar& c : shown) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter) {
            c = QChar(u' ');
        }
    }
    return shown;
}

std::unique_ptr<QTextLayout> LaidOutLine(const QString& text, const QFont& font,
                                         Qt::LayoutDirection direction) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option = layout->textOption();
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// Typed text that goes into the box: printable characters, not shortcuts made with Ctrl.
bool IsTyping(const QKeyEvent* event) {
    const QString typed = event->text();
    if (typed.isEmpty()) return false;
    const QChar first = typed.front();
    if (first.category() == QChar::Other_Format) return true;  // joiners, direction marks
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Ctrl with Alt is AltGr on many keyboards, which types characters.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && typed.size() > 1 && typed[1].isLowSurrogate());
}

bool Is(const QKeyEvent* event, Qt::KeyboardModifiers modifiers, int key) {
    return (event->modifiers() & ~Qt::KeypadModifier) == modifiers && event->key() == key;
}

// What screen readers are told of a box: an editable text, with its text as the value.
class AccessibleEditBox : public QAccessibleWidget {
public:
    explicit AccessibleEditBox(QWidget* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return static_cast<const TEdit*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String("TEdit") && object && object->isWidgetType()) {
        return new AccessibleEditBox(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

struct TEdit::View {
    std::unique_ptr<QTextLayout> layout;
    qsizetype start = 0;  // the text position of the layout's first character
    int scroll = 0;       // the layout's x at the left edge of the line
    QRect line;           // where the line goes in the box

    QTextLine Line() const { return layout->lineAt(0); }
    qsizetype End() const { return start + layout->text().size(); }
};

struct TEdit::KeyCommand {
    enum Kind {
        None,
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        SelectAll,
        EraseWordBack,
        EraseWordOn,
        EraseBack,  // Backspace
        EraseOn,    // Delete
        CharBack,
        CharOn,
        WordBack,
        WordOn,
        Start,
        End,
    };
    Kind kind = None;
    bool extend = false;  // a move with Shift: the selection runs from the anchor to the caret
};

TEdit::TEdit(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    static const bool accessible = (QAccessible::installFactory(&AccessibleFor), true);
    Q_UNUSED(accessible)

    // Text that needs no shaping to be legible (digits, Latin, Cyrillic) is set glyph by glyph,
    // as the classic edit control does. The rest of the font comes from the form.
    QFont unshaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    setFont(unshaped);
}

TEdit::~TEdit() = default;

void TEdit::setText(const QString& text) {
    const bool changed = text_.Reset(text);
    viewStart_ = 0;
    viewShift_ = 0;
    CaretMoved();
    if (changed) Changed();
}

void TEdit::setCursorPosition(qsizetype position) {
    text_.MoveTo(position, false);
    CaretMoved();
}

void TEdit::setSelection(qsizetype start, qsizetype length) {
    text_.Select(start, start + length);
    CaretMoved();
}

void TEdit::clear() {
    text_.SelectAll();
    Edited(text_.Replace(QString(), EditText::Kind::Other), false);
}

void TEdit::selectAll() {
    text_.SelectAll();
    CaretMoved();
}

void TEdit::undo() { Edited(text_.Undo(), true); }

void TEdit::redo() { Edited(text_.Redo(), true); }

void TEdit::cut() {
    if (!text_.HasSelection()) return;
    copy();
    deleteSelected();
}

void TEdit::copy() const {
    if (text_.HasSelection()) QApplication::clipboard()->setText(text_.Selected());
}

void TEdit::paste() {
    // Taken whole, however long, line breaks included.
    Edited(text_.Replace(QApplication::clipboard()->text(), EditText::Kind::Other), true);
}

void TEdit::deleteSelected() {
    if (text_.HasSelection()) Edited(text_.Replace(QString(), EditText::Kind::Other), true);
}

qsizetype TEdit::firstVisiblePosition() const {
    LayOutView();
    return viewStart_;
}

void TEdit::initStyleOption(QStyleOptionFrame* option) const {
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QSize TEdit::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int height = std::max({metrics.height(), 14, iconSize - 2}) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize TEdit::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QRect TEdit::LineRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const int height = fontMetrics().height();
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    return {contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin,
            height};
}

TEdit::View TEdit::LayOutView() const {
    View view;
    view.line = LineRect();
    const int width = std::max(1, view.line.width());
    const QString& text = text_.Text();
    const qsizetype size = text.size();
    const qsizetype caret = text_.Caret();

    // A character that shows is at least a pixel wide, so this many characters fill the line;
    // the stretch laid out starts with that many and grows where zero-width marks leave it short.
    const qsizetype reach = width + 16;
    viewStart_ = std::min(viewStart_, size);
    if (caret < viewStart_ || caret - viewStart_ > 2 * reach) {
        // The caret went out of sight: the view starts again from it.
        viewStart_ = caret < viewStart_ ? caret : caret - reach;
        viewShift_ = 0;
    }
    viewStart_ = CharacterStartAtOrBefore(text, viewStart_);

    qsizetype left = reach;
    qsizetype right = reach;
    qreal startX = 0;
    qreal caretX = 0;
    for (;;) {
        view.start = CharacterStartAtOrBefore(text, viewStart_ - left);
        const qsizetype end = CharacterStartAtOrBefore(text, std::max(caret, viewStart_) + right);
        view.layout = LaidOutLine(Displayed(QStringView(text).mid(view.start, end - view.start)),
                                  font(), layoutDirection());
        const QTextLine line = view.Line();
        startX = line.cursorToX(static_cast<int>(viewStart_ - view.start));
        caretX = line.cursorToX(static_cast<int>(caret - view.start));
        const bool shortLeft = view.start > 0 && startX < width;
        const bool shortRight =
            end < size && line.naturalTextWidth() < std::max(startX + viewShift_, caretX) + width;
        if (!shortLeft && !shortRight) break;
        if (shortLeft) left *= 4;
        if (shortRight) right *= 4;
    }

    // Scrolled the way Qt's line edit scrolls: the caret kept in sight, text that fits shown
    // from its start, a text end never left short of the right edge.
    const QTextLine line = view.Line();
    const bool whole = view.start == 0 && view.End() == size;
    const int used = qRound(line.naturalTextWidth()) + 1;
    const int caretAt = qRound(caretX);
    int scroll = qRound(startX) + viewShift_;
    if (whole && used <= width) {
        scroll = 0;
    } else if (caretAt - scroll >= width) {
        scroll = caretAt - width + 1;
    } else if (caretAt - scroll < 0) {
        scroll = caretAt;
    } else if (view.End() == size && used - scroll < width) {
        scroll = used - width + 1;
    }
    if (view.start == 0) scroll = std::max(0, scroll);
    view.scroll = scroll;

    // Anchor the view on the character at the left edge, so that the next stretch is laid out
    // around what shows now.
    viewStart_ = view.start + line.xToCursor(scroll, QTextLine::CursorOnCharacter);
    viewStart_ = CharacterStartAtOrBefore(text, viewStart_);
    viewShift_ = scroll - qRound(line.cursorToX(static_cast<int>(viewStart_ - view.start)));
    return view;
}

qsizetype TEdit::PositionAt(int x) const {
    const View view = LayOutView();
    const int cursor = view.Line().xToCursor(x - view.line.x() + view.scroll);
    return view.start + cursor;
}

void TEdit::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);

    const View view = LayOutView();
    const QTextLine line = view.Line();
    // The baseline stays where the font puts it, whatever script the stretch holds.
    const QPoint topLeft =
        view.line.topLeft() - QPoint(view.scroll, qRound(line.ascent()) - fontMetrics().ascent());
    const QPalette& colours = palette();
    painter.setPen(colours.text().color());

    QList<QTextLayout::FormatRange> selections;
    const qsizetype from = std::max(text_.SelectionStart(), view.start);
    const qsizetype to = std::min(text_.SelectionEnd(), view.End());
    if (from < to) {
        QTextLayout::FormatRange selection;
        selection.start = static_cast<int>(from - view.start);
        selection.length = static_cast<int>(to - from);
        selection.format.setBackground(colours.brush(QPalette::Highlight));
        selection.format.setForeground(colours.brush(QPalette::HighlightedText));
        selections << selection;
    }
    view.layout->draw(&painter, topLeft, selections, contents);
    if (caretShown_ && hasFocus()) {
        view.layout->drawCursor(&painter, topLeft, static_cast<int>(text_.Caret() - view.start),
                                style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

bool TEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the box uses itself are not taken as shortcuts of the window.
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsTyping(key) || CommandFor(key).kind != KeyCommand::None) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();  // left to the form
        return;
    }
    const KeyCommand command = CommandFor(event);
    if (command.kind != KeyCommand::None) {
        Run(command);
        return;
    }
    if (IsTyping(event)) {
        Edited(text_.Replace(event->text(), EditText::Kind::Typing), true);
        return;
    }
    event->ignore();
}

// The one list of the keys the box uses, read both when a key comes and when the window asks
// whether the box keeps a key for itself rather than let it act as a shortcut.
TEdit::KeyCommand TEdit::CommandFor(const QKeyEvent* event) {
    using C = KeyCommand;
    if (event->matches(Key::Undo)) return {C::Undo};
    if (event->matches(Key::Redo) || Is(event, Qt::ControlModifier, Qt::Key_Y) ||
        Is(event, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
        return {C::Redo};
    }
    if (event->matches(Key::Cut) || Is(event, Qt::ShiftModifier, Qt::Key_Delete)) return {C::Cut};
    if (event->matches(Key::Copy) || Is(event, Qt::ControlModifier, Qt::Key_Insert)) {
        return {C::Copy};
    }
    if (event->matches(Key::Paste) || Is(event, Qt::ShiftModifier, Qt::Key_Insert)) {
        return {C::Paste};
    }
    if (event->matches(Key::SelectAll)) return {C::SelectAll};
    if (event->matches(Key::DeleteStartOfWord)) return {C::EraseWordBack};
    if (event->matches(Key::DeleteEndOfWord)) return {C::EraseWordOn};
    if (event->key() == Qt::Key_Backspace &&
        !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        return {C::EraseBack};
    }
    if (event->matches(Key::Delete) || Is(event, Qt::NoModifier, Qt::Key_Delete)) {
        return {C::EraseOn};
    }

    struct Move {
        Key::StandardKey move;
        Key::StandardKey select;
        C::Kind kind;
    };
    static constexpr Move kMoves[] = {
        {Key::MoveToPreviousChar, Key::SelectPreviousChar, C::CharBack},
        {Key::MoveToNextChar, Key::SelectNextChar, C::CharOn},
        {Key::MoveToPreviousWord, Key::SelectPreviousWord, C::WordBack},
        {Key::MoveToNextWord, Key::SelectNextWord, C::WordOn},
        {Key::MoveToStartOfLine, Key::SelectStartOfLine, C::Start},
        {Key::MoveToStartOfBlock, Key::SelectStartOfBlock, C::Start},
        {Key::MoveToStartOfDocument, Key::SelectStartOfDocument, C::Start},
        {Key::MoveToEndOfLine, Key::SelectEndOfLine, C::End},
        {Key::MoveToEndOfBlock, Key::SelectEndOfBlock, C::End},
        {Key::MoveToEndOfDocument, Key::SelectEndOfDocument, C::End},
    };
    for (const Move& m : kMoves) {
        if (event->matches(m.select)) return {m.kind, true};
        if (event->matches(m.move)) return {m.kind, false};
    }
    return {};
}

void TEdit::Run(const KeyCommand& command) {
    using Kind = EditText::Kind;
    const qsizetype caret = text_.Caret();
    // A move by a character without Shift ends a selection at its side.
    const bool endsSelection = text_.HasSelection() && !command.extend;
    qsizetype target = 0;
    switch (command.kind) {
        case KeyCommand::None:
            return;
        case KeyCommand::Undo:
            return undo();
        case KeyCommand::Redo:
            return redo();
        case KeyCommand::Cut:
            return cut();
        case KeyCommand::Copy:
            return copy();
        case KeyCommand::Paste:
            return paste();
        case KeyCommand::SelectAll:
            return selectAll();
        case KeyCommand::EraseWordBack:
            return Edited(text_.DeleteTo(text_.PreviousWord(caret), Kind::DeletingBackward), true);
        case KeyCommand::EraseWordOn:
            return Edited(text_.DeleteTo(text_.NextWord(caret), Kind::DeletingForward), true);
        case KeyCommand::EraseBack:
            // Back over the last code point, so that a mark typed last goes alone.
            return Edited(text_.DeleteTo(text_.PreviousCodePoint(caret), Kind::DeletingBackward),
                          true);
        case KeyCommand::EraseOn:
            return Edited(text_.DeleteTo(text_.NextCharacter(caret), Kind::DeletingForward), true);
        case KeyCommand::CharBack:
            target = endsSelection ? text_.SelectionStart() : text_.PreviousCharacter(caret);
            break;
        case KeyCommand::CharOn:
            target = endsSelection ? text_.SelectionEnd() : text_.NextCharacter(caret);
            break;
        case KeyCommand::WordBack:
            target = text_.PreviousWord(caret);
            break;
        case KeyCommand::WordOn:
            target = text_.NextWord(caret);
            break;
        case KeyCommand::Start:
            target = 0;
            break;
        case KeyCommand::End:
            target = text_.Text().size();
            break;
    }
    text_.MoveTo(target, command.extend);
    CaretMoved();
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    text_.MoveTo(PositionAt(event->position().toPoint().x()), extend);
    selectingWithMouse_ = true;
    CaretMoved();
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!selectingWithMouse_ || !(event->buttons() & Qt::LeftButton)) return;
    text_.MoveTo(PositionAt(event->position().toPoint().x()), true);
    CaretMoved();
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) selectingWithMouse_ = false;
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const auto [start, end] = text_.WordAt(PositionAt(event->position().toPoint().x()));
    text_.Select(start, end);
    selectingWithMouse_ = false;
    CaretMoved();
}

void TEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Reached from the keyboard, the box offers its whole text to be typed over.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        text_.SelectAll();
    }
    CaretMoved();
    QWidget::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        text_.MoveTo(text_.Caret(), false);
    }
    blinkTimer_.stop();
    caretShown_ = false;
    update();
    QWidget::focusOutEvent(event);
}

QMenu* TEdit::CreateContextMenu() {
    auto* menu = new QMenu(this);
    const auto add = [this, menu](const QString& caption, Key::StandardKey key, bool enabled,
                                  auto slot) {
        QString text = caption;
        if (key != Key::UnknownKey) {
            text += '\t' + QKeySequence(key).toString(QKeySequence::NativeText);
        }
        QAction* action = menu->addAction(text, this, slot);
        action->setEnabled(enabled);
    };
    const bool selected = text_.HasSelection();
    add(QStringLiteral("Отменить"), Key::Undo, text_.CanUndo(), &TEdit::undo);
    add(QStringLiteral("Повторить"), Key::Redo, text_.CanRedo(), &TEdit::redo);
    menu->addSeparator();
    add(QStringLiteral("Вырезать"), Key::Cut, selected, &TEdit::cut);
    add(QStringLiteral("Копировать"), Key::Copy, selected, &TEdit::copy);
    add(QStringLiteral("Вставить"), Key::Paste, !QApplication::clipboard()->text().isEmpty(),
        &TEdit::paste);
    add(QStringLiteral("Удалить"), Key::UnknownKey, selected, &TEdit::deleteSelected);
    menu->addSeparator();
    add(QStringLiteral("Выделить все"), Key::SelectAll,
        text_.SelectionEnd() - text_.SelectionStart() < text_.Text().size(), &TEdit::selectAll);
    return menu;
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.isEmpty() && event->replacementLength() == 0) {
        event->accept();
        return;
    }
    if (event->replacementLength() > 0) {
        const qsizetype from = text_.Caret() + event->replacementStart();
        text_.Select(from, from + event->replacementLength());
    }
    Edited(text_.Replace(committed, EditText::Kind::Typing), true);
    event->accept();
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImCursorRectangle: {
            const View view = LayOutView();
            const qreal x = view.Line().cursorToX(static_cast<int>(text_.Caret() - view.start));
            return QRect(view.line.x() - view.scroll + qRound(x), view.line.y(), 1,
                         view.line.height());
        }
        case Qt::ImFont:
            return font();
        case Qt::ImEnabled:
            return isEnabled();
        default:
            return QWidget::inputMethodQuery(query);
    }
}

void TEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blinkTimer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    caretShown_ = !caretShown_;
    update();
}

void TEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void TEdit::Changed() {
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, text_.Text());
        QAccessible::updateAccessibility(&event);
    }
    emit textChanged(text_.Text());
}

void TEdit::Edited(bool changed, bool byUser) {
    CaretMoved();
    if (!changed) return;
    Changed();
    if (byUser) emit textEdited(text_.Text());
}

void TEdit::CaretMoved() {
    RestartBlink();
    update();
    updateMicroFocus();
}

void TEdit::RestartBlink() {
    caretShown_ = hasFocus();
    const int flashTime = QApplication::cursorFlashTime();
    if (caretShown_ && flashTime > 0) {
        blinkTimer_.start(flashTime / 2, this);
    } else {
        blinkTimer_.stop();
    }
}

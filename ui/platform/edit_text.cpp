#include "edit_text.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstdlib>

namespace {

// Character boundaries are first looked for this many code units either side of a position:
// grapheme clusters of real text are a few units long, and a slice keeps the cost of a step
// independent of the length of the text.
constexpr qsizetype kReach = 64;

// Undo keeps this many edits; older ones are dropped.
constexpr std::size_t kHistoryLength = 100;

enum class CharClass { Blank, Separator, Word };

CharClass ClassOf(QChar c) {
    if (c.isSpace()) return CharClass::Blank;
    if (c.isPunct() || c.isSymbol()) return CharClass::Separator;
    return CharClass::Word;
}

// One code point back from the position, never into the middle of a surrogate pair.
qsizetype CodePointBefore(const QString& text, qsizetype position) {
    if (position <= 0) return 0;
    --position;
    if (position > 0 && text[position].isLowSurrogate() && text[position - 1].isHighSurrogate()) {
        --position;
    }
    return position;
}

// Grapheme boundaries are looked for in a slice of the text around the position, since a
// boundary depends only on the characters near it. The slice grows where a cluster is longer
// than it; its own edges count as boundaries only where they are the text's.
QTextBoundaryFinder SliceFinder(const QString& text, qsizetype from, qsizetype to,
                                qsizetype position) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
    finder.setPosition(position - from);
    return finder;
}

bool AtBoundary(const QString& text, qsizetype position) {
    if (position <= 0 || position >= text.size()) return true;
    const qsizetype from = std::max<qsizetype>(0, position - kReach);
    const qsizetype to = std::min(text.size(), position + kReach);
    return SliceFinder(text, from, to, position).isAtBoundary();
}

// The first boundary after the position, which lies before the text's end.
qsizetype BoundaryAfter(const QString& text, qsizetype position) {
    const qsizetype from = std::max<qsizetype>(0, position - kReach);
    for (qsizetype reach = kReach;; reach *= 8) {
        const qsizetype to = std::min(text.size(), position + reach);
        const qsizetype next = from + SliceFinder(text, from, to, position).toNextBoundary();
        if (next < to || to == text.size()) return next;
    }
}

// The last boundary before the position, which lies after the text's start.
qsizetype BoundaryBefore(const QString& text, qsizetype position) {
    const qsizetype to = std::min(text.size(), position + kReach);
    for (qsizetype reach = kReach;; reach *= 8) {
        const qsizetype from = std::max<qsizetype>(0, position - reach);
        const qsizetype previous =
            from + SliceFinder(text, from, to, position).toPreviousBoundary();
        if (previous > from || from == 0) return previous;
    }
}

}  // namespace

qsizetype CharacterStartAtOrBefore(const QString& text, qsizetype position) {
    position = std::clamp<qsizetype>(position, 0, text.size());
    return AtBoundary(text, position) ? position : BoundaryBefore(text, position);
}

QString EditText::Selected() const {
    return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

bool EditText::Reset(const QString& text) {
    const bool changed = text != text_;
    text_ = text;
    caret_ = anchor_ = text_.size();
    history_.clear();
    done_ = 0;
    mayMerge_ = false;
    return changed;
}

void EditText::MoveTo(qsizetype position, bool extend) {
    caret_ = CharacterStartAtOrBefore(text_, position);
    if (!extend) anchor_ = caret_;
    mayMerge_ = false;
}

void EditText::SelectAll() { Select(0, text_.size()); }

void EditText::Select(qsizetype anchor, qsizetype caret) {
    anchor_ = CharacterStartAtOrBefore(text_, anchor);
    caret_ = CharacterStartAtOrBefore(text_, caret);
    mayMerge_ = false;
}

qsizetype EditText::NextCharacter(qsizetype position) const {
    if (position >= text_.size()) return text_.size();
    return BoundaryAfter(text_, position);
}

qsizetype EditText::PreviousCharacter(qsizetype position) const {
    if (position <= 0) return 0;
    return BoundaryBefore(text_, position);
}

qsizetype EditText::PreviousCodePoint(qsizetype position) const {
    return CodePointBefore(text_, position);
}

qsizetype EditText::NextWord(qsizetype position) const {
    // Over the rest of the word (or of the run of separators), then over the blanks after it:
    // the caret lands on the start of the next word, as in the classic edit control.
    const qsizetype size = text_.size();
    if (position >= size) return size;
    const CharClass first = ClassOf(text_[position]);
    if (first != CharClass::Blank) {
        while (position < size && ClassOf(text_[position]) == first) ++position;
    }
    while (position < size && ClassOf(text_[position]) == CharClass::Blank) ++position;
    if (position < size && !AtBoundary(text_, position)) {
        position = NextCharacter(position);
    }
    return position;
}

qsizetype EditText::PreviousWord(qsizetype position) const {
    while (position > 0 && ClassOf(text_[position - 1]) == CharClass::Blank) --position;
    if (position > 0) {
        const CharClass last = ClassOf(text_[position - 1]);
        while (position > 0 && ClassOf(text_[position - 1]) == last) --position;
    }
    return CharacterStartAtOrBefore(text_, position);
}

std::pair<qsizetype, qsizetype> EditText::WordAt(qsizetype position) const {
    const qsizetype size = text_.size();
    if (size == 0) return {0, 0};
    position = std::clamp<qsizetype>(position, 0, size - 1);
    const CharClass kind = ClassOf(text_[position]);
    qsizetype start = position;
    qsizetype end = position;
    while (start > 0 && ClassOf(text_[start - 1]) == kind) --start;
    while (end < size && ClassOf(text_[end]) == kind) ++end;
    start = CharacterStartAtOrBefore(text_, start);
    if (end < size && !AtBoundary(text_, end)) end = NextCharacter(end);
    return {start, end};
}

bool EditText::Replace(const QString& inserted, Kind kind) {
    return ReplaceRange(SelectionStart(), SelectionEnd() - SelectionStart(), inserted, kind);
}

bool EditText::DeleteTo(qsizetype position, Kind kind) {
    if (HasSelection()) return Replace(QString(), kind);
    position = std::clamp<qsizetype>(position, 0, text_.size());
    return ReplaceRange(std::min(position, caret_), std::abs(position - caret_), QString(), kind);
}

bool EditText::ReplaceRange(qsizetype at, qsizetype length, const QString& inserted, Kind kind) {
    if (length == 0 && inserted.isEmpty()) return false;
    Edit edit{at, text_.mid(at, length), inserted, caret_, anchor_, kind};
    text_.replace(at, length, inserted);
    caret_ = anchor_ = at + inserted.size();
    Record(std::move(edit));
    return true;
}

void EditText::Record(Edit edit) {
    history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(done_), history_.end());
    if (mayMerge_ && !history_.empty() && history_.back().kind == edit.kind) {
        Edit& last = history_.back();
        const bool typedOn = edit.kind == Kind::Typing && edit.removed.isEmpty() &&
                             edit.at == last.at + last.inserted.size();
        const bool erasedBack = edit.kind == Kind::DeletingBackward && edit.inserted.isEmpty() &&
                                edit.at + edit.removed.size() == last.at && last.inserted.isEmpty();
        const bool erasedOn = edit.kind == Kind::DeletingForward && edit.inserted.isEmpty() &&
                              edit.at == last.at && last.inserted.isEmpty();
        if (typedOn) {
            last.inserted += edit.inserted;
        } else if (erasedBack) {
            last.at = edit.at;
            last.removed.prepend(edit.removed);
        } else if (erasedOn) {
            last.removed += edit.removed;
        }
        if (typedOn || erasedBack || erasedOn) {
            done_ = history_.size();
            mayMerge_ = true;
            return;
        }
    }
    mayMerge_ = edit.kind != Kind::Other;
    history_.push_back(std::move(edit));
    if (history_.size() > kHistoryLength) history_.pop_front();
    done_ = history_.size();
}

bool EditText::Undo() {
    if (!CanUndo()) return false;
    const Edit& edit = history_[--done_];
    text_.replace(edit.at, edit.inserted.size(), edit.removed);
    caret_ = edit.caretBefore;
    anchor_ = edit.anchorBefore;
    mayMerge_ = false;
    return true;
}

bool EditText::Redo() {
    if (!CanRedo()) return false;
    const Edit& edit = history_[done_++];
    text_.replace(edit.at, edit.removed.size(), edit.inserted);
    caret_ = anchor_ = edit.at + edit.inserted.size();
    mayMerge_ = false;
    return true;
}

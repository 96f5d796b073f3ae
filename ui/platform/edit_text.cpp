#include "edit_text.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// Character boundaries are found in a slice of this many code units either side of the
// position: grapheme clusters of real text are a few units long, and a slice keeps the cost of
// a step independent of the length of the text.
constexpr qsizetype kReach = 64;

// Undo keeps this many edits; older ones are dropped.
constexpr std::size_t kHistoryLength = 100;

enum class CharClass { Blank, Separator, Word };

CharClass ClassOf(QChar c) {
    if (c.isSpace()) return CharClass::Blank;
    if (c.isPunct() || c.isSymbol()) return CharClass::Separator;
    return CharClass::Word;
}

// One code point on from the position, never into the middle of a surrogate pair.
qsizetype CodePointAfter(const QString& text, qsizetype position) {
    if (position >= text.size()) return text.size();
    ++position;
    if (position < text.size() && text[position].isLowSurrogate() &&
        text[position - 1].isHighSurrogate()) {
        ++position;
    }
    return position;
}

qsizetype CodePointBefore(const QString& text, qsizetype position) {
    if (position <= 0) return 0;
    --position;
    if (position > 0 && text[position].isLowSurrogate() && text[position - 1].isHighSurrogate()) {
        --position;
    }
    return position;
}

// The grapheme boundaries of a slice around a position, in the text's positions.
class LocalBoundaries {
public:
    LocalBoundaries(const QString& text, qsizetype position)
        : from_(std::max<qsizetype>(0, position - kReach)),
          to_(std::min(text.size(), position + kReach)),
          finder_(QTextBoundaryFinder::Grapheme, text.constData() + from_, to_ - from_) {
        finder_.setPosition(position - from_);
    }

    bool AtBoundary() const { return finder_.isAtBoundary(); }
    // -1 where the slice holds no boundary that direction other than its own edge.
    qsizetype Next() { return Inside(finder_.toNextBoundary()); }
    qsizetype Previous() { return Inside(finder_.toPreviousBoundary()); }

    qsizetype from() const { return from_; }
    qsizetype to() const { return to_; }

private:
    qsizetype Inside(qsizetype local) const {
        if (local < 0) return -1;
        return from_ + local;
    }

    qsizetype from_;
    qsizetype to_;
    QTextBoundaryFinder finder_;
};

}  // namespace

qsizetype CharacterStartAtOrBefore(const QString& text, qsizetype position) {
    position = std::clamp<qsizetype>(position, 0, text.size());
    if (position == 0 || position == text.size()) return position;
    LocalBoundaries boundaries(text, position);
    if (boundaries.AtBoundary()) return position;
    const qsizetype previous = boundaries.Previous();
    // A slice's own start counts as a boundary only when it is the text's.
    if (previous >= 0 && (previous != boundaries.from() || previous == 0)) return previous;
    // A cluster longer than the slice: at least never split a surrogate pair.
    const bool insidePair = text[position].isLowSurrogate() && text[position - 1].isHighSurrogate();
    return insidePair ? position - 1 : position;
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
    LocalBoundaries boundaries(text_, position);
    const qsizetype next = boundaries.Next();
    if (next > position && (next != boundaries.to() || next == text_.size())) return next;
    return CodePointAfter(text_, position);  // a cluster longer than the slice
}

qsizetype EditText::PreviousCharacter(qsizetype position) const {
    if (position <= 0) return 0;
    LocalBoundaries boundaries(text_, position);
    const qsizetype previous = boundaries.Previous();
    if (previous >= 0 && previous < position && (previous != boundaries.from() || previous == 0)) {
        return previous;
    }
    return CodePointBefore(text_, position);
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
    if (position < size && !LocalBoundaries(text_, position).AtBoundary()) {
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
    if (end < size && !LocalBoundaries(text_, end).AtBoundary()) end = NextCharacter(end);
    return {start, end};
}

bool EditText::Replace(const QString& inserted, Kind kind) {
    const qsizetype at = SelectionStart();
    const qsizetype length = SelectionEnd() - at;
    if (length == 0 && inserted.isEmpty()) return false;
    Edit edit{at, text_.mid(at, length), inserted, caret_, anchor_, kind};
    text_.replace(at, length, inserted);
    caret_ = anchor_ = at + inserted.size();
    Record(std::move(edit));
    return true;
}

bool EditText::DeleteTo(qsizetype position, Kind kind) {
    if (!HasSelection()) {
        const qsizetype caret = caret_;
        anchor_ = std::clamp<qsizetype>(position, 0, text_.size());
        caret_ = caret;
    }
    return Replace(QString(), kind);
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

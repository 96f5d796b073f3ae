// The text of a single-line edit box with its caret, its selection and its undo history. No
// operation here lays out or measures text: each costs at most a copy or a scan of the text, and
// most look only at a few characters around the caret.
#pragma once

#include <QString>
#include <algorithm>
#include <deque>
#include <utility>

class EditText {
public:
    // What an edit was, so that runs of typing or of deleting undo as one.
    enum class Kind { Typing, DeletingBackward, DeletingForward, Other };

    const QString& Text() const { return text_; }
    qsizetype Caret() const { return caret_; }
    qsizetype Anchor() const { return anchor_; }
    qsizetype SelectionStart() const { return std::min(caret_, anchor_); }
    qsizetype SelectionEnd() const { return std::max(caret_, anchor_); }
    bool HasSelection() const { return caret_ != anchor_; }
    QString Selected() const;

    // A new text with the caret at its end, nothing selected and no history; false when the
    // text is the same.
    bool Reset(const QString& text);

    // Puts the caret at the position, on a character's start at or before it; with extend the
    // anchor stays where it is, so the selection runs from the anchor to the caret.
    void MoveTo(qsizetype position, bool extend);
    void SelectAll();
    void Select(qsizetype anchor, qsizetype caret);

    // Where the caret goes by one character (a letter with its combining marks, a surrogate
    // pair) or one word; at the ends of the text they stay put.
    qsizetype NextCharacter(qsizetype position) const;
    qsizetype PreviousCharacter(qsizetype position) const;
    qsizetype PreviousCodePoint(qsizetype position) const;  // what Backspace erases back to
    qsizetype NextWord(qsizetype position) const;
    qsizetype PreviousWord(qsizetype position) const;
    // The run of word characters, separators or blanks the character at the position belongs to.
    std::pair<qsizetype, qsizetype> WordAt(qsizetype position) const;

    // Replaces the selection, or inserts at the caret, leaving the caret after the new text.
    // False when nothing changed.
    bool Replace(const QString& inserted, Kind kind);
    // Deletes the selection or else the text between the caret and the position.
    bool DeleteTo(qsizetype position, Kind kind);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < history_.size(); }
    bool Undo();
    bool Redo();

private:
    struct Edit {
        qsizetype at = 0;
        QString removed;
        QString inserted;
        qsizetype caretBefore = 0;
        qsizetype anchorBefore = 0;
        Kind kind = Kind::Other;
    };

    bool ReplaceRange(qsizetype at, qsizetype length, const QString& inserted, Kind kind);
    void Record(Edit edit);

    QString text_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    std::deque<Edit> history_;
    std::size_t done_ = 0;   // the edits before this one in history_ are in the text
    bool mayMerge_ = false;  // the caret has not moved since the last edit
};

// The start of the character (as the caret steps over them) at or before the position.
qsizetype CharacterStartAtOrBefore(const QString& text, qsizetype position);

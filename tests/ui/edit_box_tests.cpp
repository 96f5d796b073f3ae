// The single-line edit box: keys, mouse, clipboard and undo as users of the classic edit control
// expect them, text of a million characters kept in sight where the caret goes, and numbers drawn
// where Qt's line edit drew them.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <random>

#include "controls.h"
#include "form.h"
#include "long_texts.h"
#include "test_main.h"

namespace {

// A box's state written out: the text with '|' at the caret and, when something is selected,
// '^' at the other end of the selection.
QString Marked(const QString& text, qsizetype caret, qsizetype anchor) {
    QString marked = text;
    if (anchor != caret && anchor > caret) marked.insert(anchor, u'^');
    marked.insert(caret, u'|');
    if (anchor != caret && anchor < caret) marked.insert(anchor, u'^');
    return marked;
}

QString Marked(const TEdit& box) {
    const qsizetype start = box.selectionStart();
    const qsizetype end = start + box.selectionLength();
    const qsizetype caret = box.cursorPosition();
    return Marked(box.text(), caret, caret == start ? end : start);
}

// Sets a box to a state written as Marked writes it.
void SetMarked(TEdit& box, QString marked) {
    const qsizetype caretMark = marked.indexOf(u'|');
    qsizetype anchorMark = marked.indexOf(u'^');
    if (anchorMark < 0) anchorMark = caretMark;
    const qsizetype caret = caretMark - (anchorMark >= 0 && anchorMark < caretMark ? 1 : 0);
    const qsizetype anchor = anchorMark - (anchorMark > caretMark ? 1 : 0);
    marked.remove(u'|').remove(u'^');
    box.setText(marked);
    box.setSelection(anchor, caret - anchor);
}

// One box in a form of the window's font, shown and with the focus.
struct OneBox {
    TForm form;
    TEdit* box = new TEdit(&form);

    OneBox() {
        form.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        form.resize(220, 60);
        box->setGeometry(10, 10, 137, 21);
        form.show();
        form.activateWindow();
        box->setFocus();
    }
    bool Ready() { return QTest::qWaitForWindowActive(&form); }
};

// Types a text a code point a key, as a keyboard sends it (QTest::keyClicks passes only Latin-1).
void Type(TEdit* box, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
        QApplication::sendEvent(box, &press);
        i += length - 1;
    }
}

// Plays steps on a box: "=text" types the text, anything else is a key sequence.
void Play(TEdit* box, const QStringList& steps) {
    for (const QString& step : steps) {
        if (step.startsWith(u'=')) {
            Type(box, step.mid(1));
        } else {
            QTest::keySequence(box, QKeySequence(step));
        }
    }
}

// How many pixels of a picture's columns from `from` on differ from another picture's.
int DifferingPixels(const QImage& a, const QImage& b, int from) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = from; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

const QString kEmoji = QStringLiteral("\U0001F600");  // a surrogate pair
const QString kAcute = QStringLiteral("e\u0301");     // e and a combining acute accent
const QString kFamily = QStringLiteral("\U0001F468\u200D\U0001F469");  // joined by ZWJ

}  // namespace

class EditBoxTests : public QObject {
    Q_OBJECT

private slots:
    void keysEditAndMoveAsInTheClassicEditControl_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("after");

        const QString none;
        QTest::newRow("typing goes in at the caret")
            << "12|3" << none << QStringList{"=ab"} << "12ab|3";
        QTest::newRow("typing Cyrillic and a surrogate pair")
            << "1|" << none << QStringList{"=я" + kEmoji} << "1я" + kEmoji + "|";
        QTest::newRow("typing replaces the selection")
            << "^12|3" << none << QStringList{"=9"} << "9|3";
        QTest::newRow("Backspace erases before the caret")
            << "12|3" << none << QStringList{"Backspace"} << "1|3";
        QTest::newRow("Delete erases after the caret")
            << "1|23" << none << QStringList{"Del"} << "1|3";
        QTest::newRow("Backspace erases the selection only")
            << "1^23|4" << none << QStringList{"Backspace"} << "1|4";
        QTest::newRow("Backspace at the start erases nothing")
            << "|12" << none << QStringList{"Backspace"} << "|12";
        QTest::newRow("Left and Right step one character")
            << "12|3" << none << QStringList{"Left", "Left", "Right"} << "1|23";
        QTest::newRow("Left ends a selection at its start")
            << "1^23|4" << none << QStringList{"Left"} << "1|234";
        QTest::newRow("Right ends a selection at its end")
            << "1|23^4" << none << QStringList{"Right"} << "123|4";
        QTest::newRow("Shift with Left selects backwards")
            << "123|" << none << QStringList{"Shift+Left", "Shift+Left"} << "1|23^";
        QTest::newRow("Home and End") << "1|23" << none << QStringList{"End"} << "123|";
        QTest::newRow("Shift+Home selects to the start")
            << "12|3" << none << QStringList{"Shift+Home"} << "|12^3";
        QTest::newRow("Shift+End selects to the end")
            << "1|23" << none << QStringList{"Shift+End"} << "1^23|";
        QTest::newRow("Ctrl+A selects everything")
            << "1|23" << none << QStringList{"Ctrl+A"} << "^123|";
        QTest::newRow("Ctrl+Right: to the separator after the digits")
            << "|27.5 abc" << none << QStringList{"Ctrl+Right"} << "27|.5 abc";
        QTest::newRow("Ctrl+Right: over the blanks to the next word")
            << "27.|5  abc" << none << QStringList{"Ctrl+Right"} << "27.5  |abc";
        QTest::newRow("Ctrl+Right at the last word goes to the end")
            << "27.5 a|bc" << none << QStringList{"Ctrl+Right"} << "27.5 abc|";
        QTest::newRow("Ctrl+Left: back over blanks to the word's start")
            << "27.5  abc|" << none << QStringList{"Ctrl+Left", "Ctrl+Left"} << "27.|5  abc";
        QTest::newRow("Ctrl+Shift+Right selects a word")
            << "x |123 y" << none << QStringList{"Ctrl+Shift+Right"} << "x ^123 |y";
        QTest::newRow("Ctrl+Backspace erases the word before")
            << "12 34|" << none << QStringList{"Ctrl+Backspace"} << "12 |";
        QTest::newRow("Enter changes nothing") << "1|2" << none << QStringList{"Return"} << "1|2";
        // Characters made of more than one code unit are stepped over whole.
        QTest::newRow("Left steps over a surrogate pair")
            << "a" + kEmoji + "|b" << none << QStringList{"Left"} << "a|" + kEmoji + "b";
        QTest::newRow("Right steps over a surrogate pair")
            << "a|" + kEmoji + "b" << none << QStringList{"Right"} << "a" + kEmoji + "|b";
        QTest::newRow("Shift+Left selects a whole surrogate pair")
            << kEmoji + "|" << none << QStringList{"Shift+Left"} << "|" + kEmoji + "^";
        QTest::newRow("Backspace erases a surrogate pair whole")
            << "a" + kEmoji + "|" << none << QStringList{"Backspace"} << "a|";
        QTest::newRow("Left steps over a letter with its accent")
            << "x" + kAcute + "|" << none << QStringList{"Left"} << "x|" + kAcute;
        QTest::newRow("Delete erases a letter with its accent")
            << "x|" + kAcute + "y" << none << QStringList{"Del"} << "x|y";
        // As in Qt's line edit and most editors: an accent typed last can be taken back alone.
        QTest::newRow("Backspace erases the accent alone")
            << "x" + kAcute + "|" << none << QStringList{"Backspace"} << "xe|";
        QTest::newRow("Right steps over a joined emoji sequence")
            << "|" + kFamily + "!" << none << QStringList{"Right"} << kFamily + "|!";
        QTest::newRow("a caret set inside a surrogate pair goes to its start")
            << "a" + kEmoji.left(1) + "|" + kEmoji.mid(1) << none << QStringList{} << "a|" + kEmoji;
        // Undo takes back whole edits.
        QTest::newRow("undo takes back a whole run of typing")
            << "7|" << none << QStringList{"=123", "Ctrl+Z"} << "7|";
        QTest::newRow("undo, then redo with Ctrl+Y")
            << "7|" << none << QStringList{"=123", "Ctrl+Z", "Ctrl+Y"} << "7123|";
        QTest::newRow("redo with Ctrl+Shift+Z")
            << "7|" << none << QStringList{"=12", "Ctrl+Z", "Ctrl+Shift+Z"} << "712|";
        QTest::newRow("a caret move ends a run of typing")
            << "|" << none << QStringList{"=12", "Left", "=3", "Ctrl+Z"} << "1|2";
        QTest::newRow("two undos take back both runs")
            << "|" << none << QStringList{"=12", "Left", "=3", "Ctrl+Z", "Ctrl+Z"} << "|";
        QTest::newRow("undo of typing over a selection brings the selection back")
            << "^27|" << none << QStringList{"=45", "Ctrl+Z"} << "^27|";
        QTest::newRow("undo takes back a run of Backspaces")
            << "1234|" << none << QStringList{"Backspace", "Backspace", "Backspace", "Ctrl+Z"}
            << "1234|";
        QTest::newRow("a new edit drops what could be redone")
            << "|" << none << QStringList{"=1", "Ctrl+Z", "=2", "Ctrl+Y"} << "2|";
        // The clipboard.
        QTest::newRow("Ctrl+V pastes over the selection")
            << "^27|"
            << "3.5" << QStringList{"Ctrl+V"} << "3.5|";
        QTest::newRow("Shift+Insert pastes") << "1|2"
                                             << "ab" << QStringList{"Shift+Ins"} << "1ab|2";
        QTest::newRow("undo takes back a paste whole, selection and all")
            << "^27|"
            << "3.5" << QStringList{"Ctrl+V", "Ctrl+Z"} << "^27|";
        QTest::newRow("redo puts a paste back")
            << "^27|"
            << "3.5" << QStringList{"Ctrl+V", "Ctrl+Z", "Ctrl+Y"} << "3.5|";
        QTest::newRow("Ctrl+X takes the selection out") << "1^23|4"
                                                        << "" << QStringList{"Ctrl+X"} << "1|4";
        QTest::newRow("Shift+Delete takes the selection out")
            << "1^23|4"
            << "" << QStringList{"Shift+Del"} << "1|4";
        QTest::newRow("cut and paste elsewhere moves text")
            << "^12|34"
            << "" << QStringList{"Ctrl+X", "End", "Ctrl+V"} << "3412|";
        QTest::newRow("a line break pasted stays in the text, as in Qt's line edit")
            << "|"
            << "4\n5" << QStringList{"Ctrl+V"} << "4\n5|";
    }
    void keysEditAndMoveAsInTheClassicEditControl() {
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, steps);
        QFETCH(QString, after);
        OneBox one;
        QVERIFY(one.Ready());
        SetMarked(*one.box, before);
        QApplication::clipboard()->setText(clipboard);
        Play(one.box, steps);
        QCOMPARE(Marked(*one.box), after);
    }

    void keysTheBoxUsesAreNotTakenByTheWindowsShortcuts_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("shortcutFires");
        QTest::newRow("undo") << "Ctrl+Z" << 0;
        QTest::newRow("redo by Ctrl+Y, beside the standard key") << "Ctrl+Y" << 0;
        QTest::newRow("redo by Ctrl+Shift+Z") << "Ctrl+Shift+Z" << 0;
        QTest::newRow("paste by Shift+Insert") << "Shift+Ins" << 0;
        QTest::newRow("copy by Ctrl+Insert") << "Ctrl+Ins" << 0;
        QTest::newRow("cut by Shift+Delete") << "Shift+Del" << 0;
        QTest::newRow("Backspace") << "Backspace" << 0;
        QTest::newRow("Home") << "Home" << 0;
        QTest::newRow("select to the end") << "Shift+End" << 0;
        QTest::newRow("a letter") << "A" << 0;
        QTest::newRow("a key the box has no use for reaches the window") << "Ctrl+N" << 1;
    }
    void keysTheBoxUsesAreNotTakenByTheWindowsShortcuts() {
        QFETCH(QString, key);
        QFETCH(int, shortcutFires);
        OneBox one;
        QVERIFY(one.Ready());
        SetMarked(*one.box, QStringLiteral("12|34"));
        QShortcut shortcut(QKeySequence(key), &one.form);
        QSignalSpy fired(&shortcut, &QShortcut::activated);
        QTest::keySequence(one.box, QKeySequence(key));
        QCOMPARE(fired.size(), shortcutFires);
    }

    void randomKeysNeverSplitACharacterAndUndoRedoRoundTrips() {
        // Any mix of moves and edits over text with pairs, accents and joiners: the caret and
        // the selection's other end stay on character starts, and undo followed by redo always
        // gives back the text as it was.
        OneBox one;
        QVERIFY(one.Ready());
        one.box->setText("ab " + kEmoji + kAcute + " 12.5 " + kFamily + " xyz");
        const QStringList keys{"Left",      "Right",      "Shift+Left",     "Shift+Right",
                               "Ctrl+Left", "Ctrl+Right", "Home",           "Shift+End",
                               "Backspace", "Del",        "Ctrl+Backspace", "Ctrl+Del",
                               "Ctrl+X",    "Ctrl+V",     "Ctrl+Z",         "Ctrl+Y"};
        const QStringList typed{"7", kEmoji, QStringLiteral("\u0301"), " ", kFamily};
        std::mt19937 engine(7u);
        std::uniform_int_distribution<qsizetype> choice(0, keys.size() + typed.size() - 1);
        for (int step = 0; step < 600; ++step) {
            const qsizetype pick = choice(engine);
            const QString before = one.box->text();
            QString done;
            if (pick < keys.size()) {
                done = keys[pick];
                QTest::keySequence(one.box, QKeySequence(done));
            } else {
                done = "=" + typed[pick - keys.size()];
                Type(one.box, done.mid(1));
            }
            const QString text = one.box->text();
            const qsizetype start = one.box->selectionStart();
            for (const qsizetype end :
                 {one.box->cursorPosition(), start, start + one.box->selectionLength()}) {
                QVERIFY(end >= 0 && end <= text.size());
                QVERIFY2(end == 0 || end == text.size() || !text[end].isLowSurrogate() ||
                             !text[end - 1].isHighSurrogate(),
                         qPrintable(QStringLiteral("step %1 (%2)").arg(step).arg(done)));
            }
            if (text != before && done != "Ctrl+Z" && done != "Ctrl+Y") {
                QTest::keySequence(one.box, QKeySequence(QStringLiteral("Ctrl+Z")));
                QTest::keySequence(one.box, QKeySequence(QStringLiteral("Ctrl+Y")));
                QVERIFY2(one.box->text() == text,
                         qPrintable(QStringLiteral("step %1 (%2)").arg(step).arg(done)));
            }
        }
    }

    void copyPutsTheSelectionOnTheClipboard_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::newRow("Ctrl+C") << "Ctrl+C"
                                << "1^23|4";
        QTest::newRow("Ctrl+Insert") << "Ctrl+Ins"
                                     << "1^23|4";
        QTest::newRow("Ctrl+X") << "Ctrl+X"
                                << "1|4";
    }
    void copyPutsTheSelectionOnTheClipboard() {
        QFETCH(QString, keys);
        QFETCH(QString, after);
        OneBox one;
        QVERIFY(one.Ready());
        QApplication::clipboard()->setText(QStringLiteral("old"));
        SetMarked(*one.box, QStringLiteral("1^23|4"));
        QTest::keySequence(one.box, QKeySequence(keys));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("23"));
        QCOMPARE(Marked(*one.box), after);
    }

    void signalsTellChangesAndEditsApart() {
        OneBox one;
        QVERIFY(one.Ready());
        QSignalSpy changed(one.box, &TEdit::textChanged);
        QSignalSpy edited(one.box, &TEdit::textEdited);
        one.box->setText(QStringLiteral("27"));
        one.box->setText(QStringLiteral("27"));  // the same text: no change
        QCOMPARE(changed.size(), 1);
        QCOMPARE(edited.size(), 0);
        QTest::keyClicks(one.box, QStringLiteral("1"));
        QTest::keyClick(one.box, Qt::Key_Left);  // no change
        QCOMPARE(changed.size(), 2);
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited.last().front().toString(), QStringLiteral("271"));
        one.box->clear();
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed.last().front().toString(), QString());
        QCOMPARE(edited.size(), 1);
    }

    void setTextStartsTheUndoHistoryAfresh() {
        OneBox one;
        QVERIFY(one.Ready());
        QTest::keyClicks(one.box, QStringLiteral("12"));
        one.box->setText(QStringLiteral("5"));
        QTest::keySequence(one.box, QKeySequence::Undo);
        QCOMPARE(Marked(*one.box), QStringLiteral("5|"));
    }

    void tabIntoTheBoxSelectsItsWholeText() {
        TForm form;
        auto* first = new TEdit(&form);
        auto* second = new TEdit(&form);
        first->setGeometry(10, 10, 100, 21);
        second->setGeometry(10, 40, 100, 21);
        second->setText(QStringLiteral("27"));
        second->setCursorPosition(1);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(Marked(*second), QStringLiteral("^27|"));
        QTest::keyClicks(second, QStringLiteral("3"));
        QCOMPARE(second->text(), QStringLiteral("3"));
    }

    void screenReadersMeetAnEditableTextWithItsValue() {
        OneBox one;
        QVERIFY(one.Ready());
        one.box->setText(QStringLiteral("5.19615242270663"));
        one.box->setAccessibleName(QStringLiteral("X"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(one.box);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("X"));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("5.19615242270663"));
        QVERIFY(accessible->state().editable);
        QVERIFY(accessible->state().focused);
    }

    void inputMethodCommitIsInserted() {
        OneBox one;
        QVERIFY(one.Ready());
        SetMarked(*one.box, QStringLiteral("1^2|3"));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("я"));
        QApplication::sendEvent(one.box, &commit);
        QCOMPARE(Marked(*one.box), QStringLiteral("1я|3"));
        QInputMethodEvent preedit(QStringLiteral("x"), {});  // still being composed: not text
        QApplication::sendEvent(one.box, &preedit);
        QCOMPARE(one.box->text(), QStringLiteral("1я3"));
    }

    // The mouse finds the same positions in the text as it did in Qt's line edit.
    void clickAndDragPlaceTheCaretWhereQtsLineEditDid_data() {
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("releaseX");  // where a drag ends; the press point for a click
        QTest::addColumn<bool>("shift");
        QTest::newRow("click on the first digit's left half") << 5 << 5 << false;
        QTest::newRow("click on a digit's right half") << 22 << 22 << false;
        QTest::newRow("click in the middle") << 60 << 60 << false;
        QTest::newRow("click right of the text: the end") << 130 << 130 << false;
        QTest::newRow("click left of the text: the start") << 1 << 1 << false;
        QTest::newRow("drag to the right selects") << 14 << 70 << false;
        QTest::newRow("drag to the left selects backwards") << 90 << 20 << false;
        QTest::newRow("Shift+click extends from the caret") << 40 << 40 << true;
    }
    void clickAndDragPlaceTheCaretWhereQtsLineEditDid() {
        QFETCH(int, pressX);
        QFETCH(int, releaseX);
        QFETCH(bool, shift);
        TForm form;
        form.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        auto* box = new TEdit(&form);
        auto* reference = new QLineEdit(&form);
        reference->setFont(box->font());
        box->setGeometry(10, 10, 137, 21);
        reference->setGeometry(10, 40, 137, 21);
        for (QWidget* edit : {static_cast<QWidget*>(box), static_cast<QWidget*>(reference)}) {
            edit->setProperty("text", QStringLiteral("3.14159 26535"));
        }
        box->setCursorPosition(2);
        reference->setCursorPosition(2);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // One box after the other: a box loses its selection with the focus.
        const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
        const auto gesture = [&](QWidget* edit) {
            const int y = edit->height() / 2;
            QTest::mousePress(edit, Qt::LeftButton, modifiers, QPoint(pressX, y));
            QTest::mouseMove(edit, QPoint(releaseX, y));
            QTest::mouseRelease(edit, Qt::LeftButton, modifiers, QPoint(releaseX, y));
        };
        gesture(box);
        const qsizetype caret = box->cursorPosition();
        const QString selected = box->selectedText();
        gesture(reference);
        QCOMPARE(caret, qsizetype(reference->cursorPosition()));
        QCOMPARE(selected, reference->selectedText());
    }

    void doubleClickSelectsTheWordUnderTheMouse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("selected");
        QTest::newRow("digits before a separator") << "2718 28" << 8 << "2718";
        QTest::newRow("the second word") << "2718 28" << 36 << "28";
        QTest::newRow("a million digits, whole")
            << "1" + QString(kMillion, u'0') << 20 << "1" + QString(kMillion, u'0');
    }
    void doubleClickSelectsTheWordUnderTheMouse() {
        QFETCH(QString, text);
        QFETCH(int, x);
        QFETCH(QString, selected);
        OneBox one;
        QVERIFY(one.Ready());
        one.box->setText(text);
        one.box->setCursorPosition(0);
        QTest::mouseDClick(one.box, Qt::LeftButton, {}, QPoint(x, one.box->height() / 2));
        QVERIFY(one.box->selectedText() == selected);  // not QCOMPARE: a million digits
        QCOMPARE(one.box->cursorPosition(), one.box->selectionStart() + selected.size());
    }

    void caretKeptInSightAcrossAMillionCharacters() {
        OneBox one;
        QVERIFY(one.Ready());
        const QImage empty = one.box->grab().toImage();
        const QString digits = RandomDigits(kMillion);
        one.box->setText(digits);
        QTest::keyClick(one.box, Qt::Key_Home);
        QCOMPARE(one.box->firstVisiblePosition(), qsizetype(0));

        QTest::keyClick(one.box, Qt::Key_End);
        QCOMPARE(one.box->cursorPosition(), kMillion);
        // Some twenty digits fit: the view ends at the text's end...
        QVERIFY2(one.box->firstVisiblePosition() > kMillion - 40,
                 qPrintable(QString::number(one.box->firstVisiblePosition())));
        // ...and they are painted up to the right edge.
        const QImage shown = one.box->grab().toImage();
        QVERIFY(DifferingPixels(shown, empty, shown.width() * 3 / 4) > 20);

        // Typing at the end keeps the caret in sight, and Home goes back to the start.
        QTest::keyClicks(one.box, QStringLiteral("12"));
        QVERIFY(one.box->firstVisiblePosition() > kMillion - 40);
        QTest::keyClick(one.box, Qt::Key_Home);
        QCOMPARE(one.box->firstVisiblePosition(), qsizetype(0));
        QCOMPARE(one.box->text().size(), kMillion + 2);

        // A click near the right edge after End lands among the last digits.
        QTest::keyClick(one.box, Qt::Key_End);
        QTest::mouseClick(one.box, Qt::LeftButton, {},
                          QPoint(one.box->width() - 8, one.box->height() / 2));
        QVERIFY(one.box->cursorPosition() > kMillion - 3);
    }

    void zeroWidthMarksStillFillTheBox() {
        // A long run of combining marks has no width: the stretch laid out must reach past it to
        // the digits that show.
        OneBox one;
        QVERIFY(one.Ready());
        const QImage empty = one.box->grab().toImage();
        one.box->setText("1" + QString(5000, QChar(0x0301)) + "234567890123456789012345");
        QTest::keyClick(one.box, Qt::Key_Home);
        const QImage shown = one.box->grab().toImage();
        QVERIFY(DifferingPixels(shown, empty, shown.width() / 2) > 20);
        QTest::keyClick(one.box, Qt::Key_Right);
        QCOMPARE(one.box->cursorPosition(), qsizetype(5001));  // one character, marks and all
    }

    void contextMenuOffersTheEditCommands() {
        OneBox one;
        QVERIFY(one.Ready());
        SetMarked(*one.box, QStringLiteral("1^2|3"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                one.box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(one.box, &event);
        auto* menu = one.box->findChild<QMenu*>();
        QVERIFY(menu);
        QStringList captions;
        QStringList enabled;
        QAction* selectAll = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            const QString caption = action->text().section(u'\t', 0, 0);
            captions << caption;
            if (action->isEnabled()) enabled << caption;
            if (caption == QStringLiteral("Выделить все")) selectAll = action;
        }
        QCOMPARE(captions, (QStringList{"Отменить", "Повторить", "Вырезать", "Копировать",
                                        "Вставить", "Удалить", "Выделить все"}));
        QVERIFY(enabled.contains(QStringLiteral("Удалить")));
        QVERIFY(!enabled.contains(QStringLiteral("Отменить")));  // nothing done yet
        QVERIFY(selectAll);
        selectAll->trigger();
        QCOMPARE(Marked(*one.box), QStringLiteral("^123|"));
        menu->close();
    }

    // The box draws a text pixel for pixel as Qt's line edit did with the same font.
    void drawnAsQtsLineEditDrewIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allSelected");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("a number") << "3.000000000000000" << false << true;
        QTest::newRow("a number, selected") << "3.000000000000000" << true << true;
        QTest::newRow("disabled") << "5.19615242270663" << false << false;
        QTest::newRow("longer than the box: its end shows")
            << "-2.16840434497101E-19 " + QString(60, u'7') + "123" << false << true;
        QTest::newRow("Cyrillic and Latin") << "Степень корня Math.Power" << false << true;
        QTest::newRow("a line break shows as a blank") << "4\n5" << false << true;
    }
    void drawnAsQtsLineEditDrewIt() {
        QFETCH(QString, text);
        QFETCH(bool, allSelected);
        QFETCH(bool, enabled);
        TForm form;
        form.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        auto* box = new TEdit(&form);
        auto* reference = new QLineEdit(&form);
        reference->setFont(box->font());  // the same font, unshaped
        box->setGeometry(10, 10, 193, 21);
        reference->setGeometry(10, 40, 193, 21);
        reference->setMaxLength(1000);
        box->setText(text);
        reference->setText(text);
        if (allSelected) {
            box->selectAll();
            reference->selectAll();
        }
        for (QWidget* edit : {static_cast<QWidget*>(box), static_cast<QWidget*>(reference)}) {
            edit->setFocusPolicy(Qt::NoFocus);  // no blinking caret in either picture
            edit->setEnabled(enabled);
        }
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(box->grab().toImage() == reference->grab().toImage());
        QCOMPARE(box->sizeHint(), reference->sizeHint());
    }
};

NEWTONROOT_WINDOW_TEST_MAIN(EditBoxTests)
#include "edit_box_tests.moc"

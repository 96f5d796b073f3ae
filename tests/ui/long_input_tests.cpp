// Texts of a million characters pasted into X, the way a user pastes them: the box takes them
// whole, and a press shows what the same number gives when written short, or empty boxes when
// the text is no number.
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QTest>
#include <optional>

#include "decimal_separator.h"
#include "evaluation.h"
#include "long_texts.h"
#include "message_watcher.h"
#include "sized_down.h"
#include "test_main.h"
#include "window_fixture.h"

using newtonroot::testing::kSizedDown;

namespace {

// What the window shows for X after a press, from top to bottom, and whether the power failed:
// the core's results for the text.
struct Shown {
    QStringList boxes;
    bool message = false;
    bool operator==(const Shown&) const = default;
};

Shown CoreResults(const QString& x, int degreeItem) {
    const auto N = static_cast<std::uint16_t>(degreeItem + 2);
    const std::optional<newtonroot::ResultTexts> texts =
        newtonroot::Evaluate(x.toStdString(), N, newtonroot::SystemDecimalSeparator());
    if (!texts) return {{"", "", "", ""}, false};
    return {{QString::fromStdString(texts->root), QString::fromStdString(texts->count),
             QString::fromStdString(texts->reference), QString::fromStdString(texts->difference)},
            texts->referenceFailed};
}

// Puts the text on the clipboard and pastes it over the whole content of the box.
void Paste(TEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keySequence(box, QKeySequence::Paste);
}

// 27 lies between 16 and 32, where neighbouring values are 2^-59 apart: halfway to the next one
// up is 27 + 2^-60, and that next one is 27 + 2^-59.
const QString kHalfwayAbove27 =
    QStringLiteral("27.000000000000000000867361737988403547205962240695953369140625");
const QString kNextAbove27 =
    QStringLiteral("27.00000000000000000173472347597680709441192448139190673828125");

}  // namespace

class LongInputTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_DECIMAL_SEPARATOR(".", "LC_ALL=C.UTF-8"); }

    void pastedTextIsReadWhole_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("degreeItem");  // "2" is item 0
        // A text the core reads as the same number (or rejects alike), whose results the window
        // must show.
        QTest::addColumn<QString>("sameAs");
        // Where not empty: a text whose results differ, namely what the pasted one would read as
        // if cut short, so that the row tells a whole text from a cut one.
        QTest::addColumn<QString>("cutShortAs");

        const QString zeros(kMillion, u'0');
        QTest::newRow("999998 zeros, then 27: 27, not the 0 of its first 32767 characters")
            << zeros.left(kMillion - 2) + "27" << 1 << "27"
            << "0";
        QTest::newRow("1 and a million zeros: 10^1000000, beyond the range")
            << "1" + zeros << 0 << "1E4999"
            << "";
        QTest::newRow("-1 and a million zeros") << "-1" + zeros << 0 << "-1E4999"
                                                << "";
        QTest::newRow("a million digits, the separator in the middle: beyond the range")
            << RandomDigits(kMillion / 2).replace(0, 1, "7") + "." + RandomDigits(kMillion / 2) << 0
            << "1E4999"
            << "";
        QTest::newRow("2, the separator, a million zeros and a 1: 2")
            << "2." + zeros + "1" << 0 << "2"
            << "";
        QTest::newRow("27 halfway up, a 1 a million digits out: the upper neighbour")
            << kHalfwayAbove27 + zeros + "1" << 1 << kNextAbove27 << "27";
        QTest::newRow("27 halfway up, then a million zeros: the tie goes to the even 27")
            << kHalfwayAbove27 + zeros << 1 << "27" << kNextAbove27;
        QTest::newRow("just below 27 halfway up, a million nines: 27")
            << kHalfwayAbove27.chopped(1) + "4" + QString(kMillion, u'9') << 1 << "27"
            << kNextAbove27;
        QTest::newRow("-27 halfway up, a 1 a million digits out: the power fails")
            << "-" + kHalfwayAbove27 + zeros + "1" << 1 << "-" + kNextAbove27 << "";
        QTest::newRow("a million digits, the separator after the first")
            << "1." + RandomDigits(kMillion) << 0 << "1." + RandomDigits(kMillion) << "";
        QTest::newRow("a million zeros after the separator, then a 5: below the range, 0")
            << "0." + zeros + "5" << 0 << "0"
            << "";
        QTest::newRow("an exponent of a million zeros and a 5: 1E5")
            << "1E" + zeros + "5" << 0 << "1E5"
            << "1";
        QTest::newRow("an exponent of a million nines: digits left over")
            << "1E" + QString(kMillion, u'9') << 0 << "1E5000"
            << "";
        QTest::newRow("a million blanks, then 4") << QString(kMillion, u' ') + "4" << 0 << "4"
                                                  << "";
        QTest::newRow("4, then a million blanks") << "4" + QString(kMillion, u' ') << 0 << "4"
                                                  << "";
        QTest::newRow("a million letters") << QString(kMillion, u'x') << 0 << "x"
                                           << "";
        QTest::newRow("a million Cyrillic letters, two bytes each")
            << QString(kMillion, u'я') << 0 << "x"
            << "";
        QTest::newRow("4 and a million letters") << "4" + QString(kMillion, u'x') << 0 << "x"
                                                 << "";
        QTest::newRow("a million digits and a letter") << RandomDigits(kMillion) + "x" << 0 << "x"
                                                       << "";
        QTest::newRow("a million digits, a blank and a digit")
            << RandomDigits(kMillion) + " 1" << 0 << "x"
            << "";
        QTest::newRow("a million minus signs") << QString(kMillion, u'-') << 0 << "x"
                                               << "";
    }
    void pastedTextIsReadWhole() {
        QFETCH(QString, pasted);
        QFETCH(int, degreeItem);
        QFETCH(QString, sameAs);
        QFETCH(QString, cutShortAs);
        // Each row takes some 20 s under qemu-user: where the tests are sized down, every fifth
        // row runs, the first and the last among them.
        static int row = 0;
        if (kSizedDown && row++ % 5 != 0) QSKIP("the tests are sized down: every fifth row runs");
        const Shown expected = CoreResults(sameAs, degreeItem);
        if (!cutShortAs.isEmpty()) {
            QVERIFY2(CoreResults(cutShortAs, degreeItem) != expected,
                     "this row cannot tell a text read whole from one cut short");
        }

        Window window;
        QVERIFY(window.Ready());
        window.ChooseDegree(degreeItem);
        Paste(window->EdX, pasted);
        QCOMPARE(window->EdX->text().size(), pasted.size());
        QVERIFY(window->EdX->text() == pasted);  // not QCOMPARE: it would print a million digits

        MessageWatcher watcher;
        window.Press();
        QCOMPARE(window.Results(), expected.boxes);
        QCOMPARE(watcher.Messages().size(), expected.message ? 1u : 0u);
        QCOMPARE(window->EdX->text().size(), pasted.size());
    }
};

NEWTONROOT_WINDOW_TEST_MAIN(LongInputTests)
#include "long_input_tests.moc"

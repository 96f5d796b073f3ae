// Fuzzes a text entering the window's boxes, in the real form on Qt's offscreen platform. The
// first byte picks the box (EdX or the text part of CbBox1) and the way the text arrives: pasted
// from the clipboard, dropped, set whole by a screen reader, or inserted by one at the cursor.
// The second byte places the cursor in EdX's text "27" before a paste or an insertion; the rest
// of the input is the text, as UTF-8. The rules, written here:
// - what arrives is kept up to its first line break (CR or LF) and the rest of it is dropped;
//   it lands where the cursor was, or replaces the whole text when set whole or dropped into an
//   empty box;
// - the degree box then selects the item whose text is exactly its own ("2" to "21"), or none.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Unit1.h"
#include "application.h"
#include "drop_text.h"

namespace {

enum class Arrival { Pasted, Dropped, SetWhole, Inserted };

TApplication* g_application = nullptr;

[[noreturn]] void Fail(const QString& what, const QString& arriving) {
    std::fprintf(stderr, "FINDING: %s\n  arriving text (UTF-16):", what.toUtf8().constData());
    for (const QChar c : arriving) std::fprintf(stderr, " %04x", c.unicode());
    std::fprintf(stderr, "\n");
    std::abort();
}

QString FirstLine(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    return text.left(end);
}

void Arrive(QLineEdit* box, Arrival how, const QString& arriving) {
    switch (how) {
        case Arrival::Pasted:
            QGuiApplication::clipboard()->setText(arriving);
            box->paste();
            break;
        case Arrival::Dropped:
            DropText(box, arriving);
            break;
        case Arrival::SetWhole:
        case Arrival::Inserted: {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
            if (!accessible || !accessible->editableTextInterface()) {
                Fail("the box offers screen readers no editable text", arriving);
            }
            if (how == Arrival::SetWhole) {
                accessible->setText(QAccessible::Value, arriving);
            } else {
                accessible->editableTextInterface()->insertText(box->cursorPosition(), arriving);
            }
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_application = new TApplication(*argc, *argv);
    g_application->Initialize();
    g_application->CreateForm(Form1);
    Form1->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto how = static_cast<Arrival>(data[0] % 4);
    const bool degreeBox = (data[0] & 4) != 0;
    const int cursor = data[1] % 3;
    const QString arriving = QString::fromUtf8(reinterpret_cast<const char*>(data) + 2,
                                               static_cast<qsizetype>(size - 2));

    QLineEdit* box = degreeBox ? Form1->CbBox1->lineEdit() : Form1->EdX;
    QString expected;
    if (how == Arrival::Dropped || (degreeBox && how != Arrival::Inserted)) {
        // Dropped into an empty box; the degree box's text is replaced whole.
        Form1->CbBox1->setCurrentIndex(19);
        box->clear();
        if (degreeBox && how == Arrival::Pasted) box->selectAll();
        expected = FirstLine(arriving);
    } else if (how == Arrival::SetWhole) {
        box->setText(QStringLiteral("27"));
        expected = FirstLine(arriving);
    } else {
        box->setText(QStringLiteral("27"));
        box->setCursorPosition(cursor);
        expected = QStringLiteral("27").left(cursor) + FirstLine(arriving) +
                   QStringLiteral("27").mid(cursor);
    }
    Arrive(box, how, arriving);
    QCoreApplication::processEvents();

    if (box->text() != expected) {
        Fail("the box holds \"" + box->text() + "\", expected \"" + expected + "\"", arriving);
    }
    if (degreeBox) {
        int item = -1;
        for (int n = 2; n <= 21; ++n) {
            if (expected == QString::number(n)) item = n - 2;
        }
        if (Form1->CbBox1->ItemIndex() != item) {
            Fail("the degree box selects item " + QString::number(Form1->CbBox1->ItemIndex()) +
                     " for \"" + expected + "\", expected " + QString::number(item),
                 arriving);
        }
    }
    return 0;
}

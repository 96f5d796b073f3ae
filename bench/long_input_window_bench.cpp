// The window with a text of a million characters in X: how long it stands still when the text
// is pasted (until it is painted), and when "Выполнить" is then pressed (until the results are
// painted). Runs headless: QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QTest>
#include <memory>
#include <string>

#include "Unit1.h"
#include "application.h"
#include "long_texts.h"

namespace {

// The window, shown, with everything it had to paint painted.
std::unique_ptr<TForm1> ShownWindow() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowExposed(form.get())) return nullptr;
    QApplication::processEvents();
    return form;
}

void Paste(TForm1& form, const QString& text) {
    QApplication::clipboard()->setText(text);
    form.EdX->setFocus();
    form.EdX->selectAll();
    QTest::keySequence(form.EdX, QKeySequence::Paste);
}

// From the paste key to the box painted with its new text.
void PasteIntoX(benchmark::State& state, const QString& text) {
    const std::unique_ptr<TForm1> form = ShownWindow();
    if (!form) {
        state.SkipWithError("the window was never shown");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        form->EdX->setText(QStringLiteral("27"));
        QApplication::processEvents();
        QApplication::clipboard()->setText(text);
        state.ResumeTiming();

        form->EdX->setFocus();
        form->EdX->selectAll();
        QTest::keySequence(form->EdX, QKeySequence::Paste);
        QApplication::processEvents();
    }
}

// The window, shown, with the text pasted into X and painted; none (and the benchmark marked as
// failed) when the window never shows.
std::unique_ptr<TForm1> WindowWithX(benchmark::State& state, const QString& text) {
    std::unique_ptr<TForm1> form = ShownWindow();
    if (!form) {
        state.SkipWithError("the window was never shown");
        return nullptr;
    }
    Paste(*form, text);
    QApplication::processEvents();
    return form;
}

// From the click on the button to the results painted, with the text already in X.
void PressWithLongX(benchmark::State& state, const QString& text) {
    const std::unique_ptr<TForm1> form = WindowWithX(state, text);
    if (!form) return;
    for (auto _ : state) {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          form->Button1->geometry().center());
        QApplication::processEvents();
    }
}

const QString kHalfwayAbove27 =
    QStringLiteral("27.000000000000000000867361737988403547205962240695953369140625");

void RegisterAll() {
    const std::pair<const char*, QString> texts[] = {
        {"27", QStringLiteral("27")},
        {"999998_zeros_then_27", QString(kMillion - 2, '0') + "27"},
        {"1_and_a_million_zeros", "1" + QString(kMillion, '0')},
        {"million_digits_separator_after_the_first", "1." + RandomDigits(kMillion)},
        {"27_halfway_tie_broken_a_million_digits_out",
         kHalfwayAbove27 + QString(kMillion, '0') + "1"},
        {"a_million_blanks_then_4", QString(kMillion, ' ') + "4"},
        {"a_million_letters", QString(kMillion, 'x')},
        {"a_million_cyrillic_letters", QString(kMillion, QChar(0x044F))},
    };
    for (const auto& [name, text] : texts) {
        benchmark::RegisterBenchmark((std::string("PasteIntoX/") + name).c_str(), PasteIntoX, text)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("PressWithLongX/") + name).c_str(),
                                     PressWithLongX, text)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    application.Initialize();
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

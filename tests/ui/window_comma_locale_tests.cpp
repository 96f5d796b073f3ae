// The window under a Russian locale: X is read with a comma, the results are written with one,
// a point is not accepted, and Qt's own texts are Russian too.
#include <QTest>

#include "decimal_separator.h"
#include "press_cases.h"
#include "test_main.h"
#include "window_fixture.h"

class WindowCommaLocaleTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_DECIMAL_SEPARATOR(",", "LC_ALL=ru_RU.UTF-8"); }

    void pressShowsTheCasesOfTheTable_data() { press_cases::AddRows(","); }
    void pressShowsTheCasesOfTheTable() { press_cases::Run(); }

    void contextMenusSpeakTheUsersLanguage_data() { Window::AddBoxRows(); }
    void contextMenusSpeakTheUsersLanguage() {
        QFETCH(QString, name);
        Window window;
        QVERIFY(window.Ready());
        QCOMPARE(window.ContextMenuOf(name),
                 (QStringList{"Отменить действие", "Повторить действие", "Вырезать", "Копировать",
                              "Вставить", "Удалить", "Выделить всё"}));
    }
};

NEWTONROOT_WINDOW_TEST_MAIN(WindowCommaLocaleTests)
#include "window_comma_locale_tests.moc"

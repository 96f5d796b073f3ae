// The window under a Russian locale: X is read with a comma, the results are written with one,
// a point is not accepted, and Qt's own texts are Russian too.
#include <QTest>

#include "decimal_separator.h"
#include "message_watcher.h"
#include "test_main.h"
#include "window_fixture.h"

class WindowCommaLocaleTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_DECIMAL_SEPARATOR(",", "LC_ALL=ru_RU.UTF-8"); }

    void pressReadsAndWritesTheComma_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<int>("degreeItem");       // -1: a degree text that names no item
        QTest::addColumn<QStringList>("results");  // EdSqrt, EdCT, EdMath, EdAE
        QTest::newRow("27, degree 2: root with a comma")
            << "27" << 0 << QStringList{"5,19615242270663", "7", "5,19615242270663"};
        QTest::newRow("2,5 read; N = 1 shows it back with a comma")
            << "2,5" << -1 << QStringList{"0", "0", "2,5", "-2,5"};
        QTest::newRow("2,5 read, degree 2") << "2,5" << 0 << QStringList{"1,58113883008419"};
        QTest::newRow("0,25 read, degree 2") << "0,25" << 0 << QStringList{"0,5"};
        QTest::newRow("1,5E-3 read, N = 1")
            << " 1,5E-3 " << -1 << QStringList{"0", "0", "0,0015", "-0,0015"};
        QTest::newRow("2.5 with a point is no number") << "2.5" << 0 << QStringList{"", "", "", ""};
        QTest::newRow("2.5 with a point is no number, N = 1")
            << "2.5" << -1 << QStringList{"", "", "", ""};
    }
    void pressReadsAndWritesTheComma() {
        QFETCH(QString, x);
        QFETCH(int, degreeItem);
        QFETCH(QStringList, results);
        Window window;
        QVERIFY(window.Ready());
        window.EnterXAndDegree(x, degreeItem, QStringLiteral("1"));
        MessageWatcher watcher;
        window.Press();
        QCOMPARE(window.Results().mid(0, results.size()), results);
        QCOMPARE(watcher.Messages().size(), 0u);
    }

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

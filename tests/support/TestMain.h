// The main() of every test executable: a widget application with the locale pinned, so that
// formats are the same on every machine.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QTest>

#define TESVOR_TEST_MAIN(TestClass)                                                                          \
    int main(int argc, char** argv) {                                                                        \
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));                                      \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

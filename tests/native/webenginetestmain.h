// A test main for tests that create web views: the web engine needs shared OpenGL contexts before
// the application object exists, and the resource collections the page is served from.
#pragma once

#include "resourcecollections.h"

#include <QApplication>
#include <QtTest>

#define WEBENGINE_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        registerResourceCollections();                                                             \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

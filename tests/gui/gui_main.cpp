/*
 * Runs the Google Test GUI suite inside one QApplication, with update checks turned off.
 */
#include "app/main_window.h"
#include "window_parts.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Keeps any platform the caller set, otherwise uses offscreen so tests need no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    tw::HelpAndUpdates::setUpdateCheckEnabled(false);  // no network from here
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

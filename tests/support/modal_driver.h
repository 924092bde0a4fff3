#pragma once
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Runs the action on the modal window of type T as soon as it is shown, so a
// test can drive a window whose exec() blocks.
template <typename T = QWidget> void whenShown(std::function<void(T *)> action)
{
    QTimer::singleShot(0, [action] {
        if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget()))
            action(window);
        else
            whenShown<T>(action);
    });
}

// A named child of a window; a test failure when it is missing.
template <typename T> T *child(QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

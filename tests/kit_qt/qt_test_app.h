#pragma once
// The view's tests run inside one QApplication per test program (made
// before the first test); modal dialogs are answered from inside their own
// event loop.
#include <QString>
#include <QWidget>

#include <functional>
#include <ostream>

// Test failures name texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace qt_test {

// Calls act with the modal dialog as soon as one is on the screen (from a
// zero-time timer, inside the dialog's exec).
void when_modal(std::function<void(QWidget*)> act);

}  // namespace qt_test

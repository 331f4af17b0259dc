// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace vornak::window_test {

// What every QTest class of the windows derives from. It sets the program's
// style before the first test function, and after each one closes every
// window still open and deletes what waits for deletion, so that a failed
// check cannot leave a report window behind for the next function. A test
// class adds no cleanup() of its own.
class WindowTest : public QObject {
  Q_OBJECT

 public:
  WindowTest();

 private slots:
  void cleanup();
};

}  // namespace vornak::window_test

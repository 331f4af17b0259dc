// SPDX-License-Identifier: MIT
// The programs flight_bench spawns to time a start-up. Each builds its window
// and shows it; once the window is exposed and the event loop has come round
// with nothing left from the show, it prints
// "@ready <monotonic ns> <peak KiB> <cpu us>" and leaves. One source for all,
// so that every start is measured the same way.
//
//   main_window           the program's main window, built as app/main.cpp
//                         builds it
//   bare_window           the least a Qt Widgets program does to show a
//                         window: one empty QWidget covering the screen, as
//                         the main window does
//   bare_window --label   the same with one line of text in it: the first
//                         text anywhere makes Qt read every installed font
//                         and load a face, a cost any window with words pays

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#ifdef VORNAK_MAIN_WINDOW
#include <QStyleFactory>

#include "ui/form1.h"
#include "ui/toolkit/program.h"
#endif

// This process's own peak resident memory. Not getrusage's ru_maxrss: Linux
// carries into it the peak of the process that spawned this one, which may
// be the larger.
long PeakResidentKiB() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  std::fclose(status);
  return kib;
}

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
#ifdef VORNAK_MAIN_WINDOW
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  vornak::Form1 window(vornak::toolkit::EndProgram);
#else
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.resize(QGuiApplication::primaryScreen()->size());
  if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
    auto* label = new QLabel(QStringLiteral("Velocity Arm  Va [m/s]"), &window);
    label->move(20, 20);
  }
#endif
  window.show();
  QElapsedTimer timer;
  timer.start();
  while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
    if (timer.elapsed() > 5000) return 2;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(200);
  }
  QTimer::singleShot(0, [] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long cpuUs = usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec +
                       usage.ru_stime.tv_sec * 1000000L + usage.ru_stime.tv_usec;
    std::printf("@ready %lld %ld %ld\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, PeakResidentKiB(),
                cpuUs);
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  return QApplication::exec();
}

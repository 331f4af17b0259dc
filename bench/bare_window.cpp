// The least a Qt Widgets program does to show a window: a QApplication and
// one empty QWidget covering the screen, as the main window does. Like
// flight_bench's start-up child it prints "@ready <monotonic ns> <peak KiB>
// <cpu us>" once the window is exposed and the event loop has come round,
// then leaves, so the two starts are measured the same way.
//
//   bare_window           the empty window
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

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.resize(QGuiApplication::primaryScreen()->size());
  if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
    auto* label = new QLabel(QStringLiteral("Velocity Arm  Va [m/s]"), &window);
    label->move(20, 20);
  }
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
    std::printf("@ready %lld %ld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                usage.ru_maxrss, cpuUs);
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  return QApplication::exec();
}

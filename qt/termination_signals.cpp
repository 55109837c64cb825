#include "qt/termination_signals.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalSockets[2] = {-1, -1}; // the handler writes to [0], the event loop reads [1]

void onTerminationSignal(int signalNumber)
{
    const char byte = char(signalNumber);
    const int savedErrno = errno;
    (void)!write(signalSockets[0], &byte, 1);
    errno = savedErrno;
}

// Ends every open box first: a box runs an event loop of its own inside the
// handler that opened it, and keeps the program alive while it is on screen.
void closeBoxesAndWindow(QWidget* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QDialog*>(widget); box && box->isVisible())
            box->reject();
    }
    if (window)
        window->close();
}

} // namespace

void CloseOnTerminationSignals(QWidget* window)
{
    if (signalSockets[0] < 0 &&
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window,
                     [window = QPointer<QWidget>(window)] {
                         char bytes[16];
                         while (read(signalSockets[1], bytes, sizeof bytes) > 0) { }
                         closeBoxesAndWindow(window);
                     });
    struct sigaction action
    { };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

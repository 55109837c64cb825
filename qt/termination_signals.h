// SIGTERM (what a session manager sends at logout) and SIGINT as a close
// request of the main window.
#pragma once

class QWidget;

// From now on SIGTERM and SIGINT dismiss every open box and close `window` as
// its close button does, so that the event loop ends and the program exits
// normally. The signal handler only writes to a socket; the boxes and the
// window are closed from the event loop.
void CloseOnTerminationSignals(QWidget* window);

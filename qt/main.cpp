/*
 * Builds the application before the form, so that it also outlives it, then shows the form and
 * runs the event loop.
 */
#include "qt/message_boxes.h"
#include "qt/tapplication.h"
#include "qt/termination_signals.h"
#include "qt/zhongbiaofei.h"

int main(int, char* argv[])
{
    TApplication application(argv[0], ReportUnhandledError);
    TForm1 Form1({ShowNotice, ReportUnhandledError});
    CloseOnTerminationSignals(&Form1);
    Form1.show();
    Form1.activateWindow();
    return application.exec();
}

/*
 * Creates the application before the form, as Qt widgets require, then shows the form and runs
 * events.
 */
#include "app/message_boxes.h"
#include "app/tapplication.h"
#include "app/termination_signals.h"
#include "ui/zhongbiaofei.h"

int main(int, char* argv[])
{
    TApplication application(argv[0]);
    TForm1 Form1({ShowNotice});
    CloseOnTerminationSignals(&Form1);
    Form1.show();
    Form1.activateWindow();
    return application.exec();
}

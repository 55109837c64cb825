#include "app/message_boxes.h"
#include "app/tapplication.h"
#include "ui/zhongbiaofei.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    TForm1 Form1({ShowNotice, ReportUnhandledError});
    Form1.show();
    Form1.activateWindow();
    return application.exec();
}

// The reference for start-up time and memory: a bare Qt Widgets window with
// one label, which sizes itself to its Chinese text as Qt does by default (so
// that, like the calculator, it lays out Chinese text before it is mapped).
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("中标服务费计算"));
    label.show();
    return application.exec();
}

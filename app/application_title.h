// The application's title: the caption of every notice and error box. The
// main window has a caption of its own.
#pragma once

#include <QString>

inline QString ApplicationTitle()
{
    return QStringLiteral("中标服务费计算");
}

// Readable GoogleTest output for the Qt values that the GUI tests compare.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so each overload must stand in its type's
// own namespace, here the global one.
inline void PrintTo(const QString& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}
inline void PrintTo(const QSize& value, std::ostream* out)
{
    *out << value.width() << 'x' << value.height();
}
inline void PrintTo(const QPoint& value, std::ostream* out)
{
    *out << '(' << value.x() << ", " << value.y() << ')';
}
// QRect(12, 297, 113, 25) prints as (12, 297, 113x25).
inline void PrintTo(const QRect& value, std::ostream* out)
{
    *out << '(' << value.x() << ", " << value.y() << ", " << value.width() << 'x' << value.height()
         << ')';
}

/*
 * Picks an installed face to stand in for the Song typeface and registers it with Qt, unless the
 * system already has that typeface.
 */
#include "qt/chinese_font.h"

#include <QFont>
#include <QFontDatabase>

QString SongSubstitute(const QStringList& chineseFamilies)
{
    // Song faces go by these names in the common Linux font packages.
    static const QStringList songMarks = {QStringLiteral("宋"),       QStringLiteral("Song"),
                                          QStringLiteral("Ming"),     QStringLiteral("Serif CJK"),
                                          QStringLiteral("Serif SC"), QStringLiteral("明")};
    // Marks outside, families inside: an earlier mark wins whatever the order of the families, so
    // {"A Ming", "B Song"} gives "B Song".
    for (const QString& mark : songMarks) {
        for (const QString& family : chineseFamilies) {
            if (family.contains(mark, Qt::CaseInsensitive))
                return family;
        }
    }
    // With no families, value(0) gives an empty string, which MapSongTypeface takes as nothing to
    // map.
    return chineseFamilies.value(0);
}

void MapSongTypeface()
{
    if (QFontDatabase::families(QFontDatabase::Any).contains(QStringLiteral("宋体")))
        return;
    const QString substitute =
        SongSubstitute(QFontDatabase::families(QFontDatabase::SimplifiedChinese));
    if (substitute.isEmpty())
        return;
    QFont::insertSubstitution(QStringLiteral("宋体"), substitute);
    QFont::insertSubstitution(QStringLiteral("SimSun"), substitute);
}

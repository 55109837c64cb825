// The window's font face "宋体" on a system that does not have it.
#pragma once

#include <QString>
#include <QStringList>

// Chooses the face that stands for "宋体" among installed families: a Chinese
// Song (Ming, serif) face if there is one, else any face that covers Simplified
// Chinese; empty when there is none.
QString SongSubstitute(const QStringList& chineseFamilies);

// Maps "宋体" (and "SimSun") to SongSubstitute() of the installed faces, so that
// the window's Chinese text never renders as boxes. Call it right after the
// application object is created, before any font of that family is resolved.
void MapSongTypeface();

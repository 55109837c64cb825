// The modal boxes of the program: their caption, and how they run.
#pragma once

#include <QString>

class QDialog;

// The caption of every box: the application title.
QString BoxCaption();

// Runs `box` modally and returns once it is closed: it takes the keyboard at
// once, also where no window manager activates new windows, and hands it back
// to the window it stands over (its parent's), or else to the one that had it.
void ExecModalBox(QDialog& box);

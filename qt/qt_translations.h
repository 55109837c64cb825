// Qt's own texts (the edits' context menus, ...) in the user's language.
#pragma once

#include <QLocale>

class QCoreApplication;

// Loads Qt's translation for the first of `locale`'s UI languages that has
// one (qtbase_zh_CN, qtbase_zh_TW, ...) from Qt's translations folder and
// installs it on `application`; false when there is none, and Qt's texts stay
// English. The program's own texts are Chinese already.
bool InstallQtTranslations(QCoreApplication& application, const QLocale& locale);

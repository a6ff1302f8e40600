#include "app/common/ceviri.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool TurkceCevirileriKur(QCoreApplication &uygulama)
{
    // Every text of the program is Turkish whatever the desktop's locale, so
    // the toolkit's dialogs speak Turkish too rather than follow the system.
    auto *ceviri = new QTranslator(&uygulama);
    if (!ceviri->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete ceviri;
        return false;
    }
    return QCoreApplication::installTranslator(ceviri);
}

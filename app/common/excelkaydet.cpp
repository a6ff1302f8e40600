/*
 * Drives the spreadsheet save: a proposal in the documents folder, a path from a replaceable asker
 * or else the save dialog, the extension forced to .xls, then the caller's writer, whose
 * exceptions go to the general error report.
 */
#include "app/common/excelkaydet.h"

#include "app/common/async.h"
#include "app/common/makine.h"

#include <QDir>

namespace {

std::function<QString(QWidget *, const QString &, const QString &)> &kayitYoluSor()
{
    static std::function<QString(QWidget *, const QString &, const QString &)> sor;
    return sor;
}

} // namespace

QString XlsUzantisi(const QString &dosyaAdi)
{
    if (dosyaAdi.isEmpty() || dosyaAdi.endsWith(QLatin1Char('/')))
        return dosyaAdi;
    // Worked example: for "a.b/rapor" adBasi is 4 and the last dot is at 1, not past adBasi, so
    // the whole name is kept and ".xls" appended; for "x/r.csv" the dot at 3 is past adBasi 2,
    // giving "x/r.xls".
    const qsizetype adBasi = dosyaAdi.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype nokta = dosyaAdi.lastIndexOf(QLatin1Char('.'));
    const QString govde = nokta > adBasi ? dosyaAdi.left(nokta) : dosyaAdi;
    return govde + QStringLiteral(".xls");
}

QString KayitOnerisi(const QString &ad)
{
    // A bare folder path would be proposed as the file name itself.
    const QString klasor = BelgelerKlasoru();
    const QString dosya = XlsUzantisi(ad);
    return klasor.isEmpty() ? dosya : QDir(klasor).filePath(dosya);
}

QString KayitYoluSorDiyalogla(QWidget *ebeveyn, const QString &filtre, const QString &oneri,
                              QFileDialog::Options secenekler)
{
    return QFileDialog::getSaveFileName(ebeveyn, QStringLiteral("Excel Kaydet"), oneri, filtre, nullptr, secenekler);
}

void setKayitYoluSor(std::function<QString(QWidget *, const QString &, const QString &)> sor)
{
    kayitYoluSor() = std::move(sor);
}

void ExcelKaydet(QWidget *ebeveyn, const QString &ad, const std::function<void(const QString &)> &yaz)
{
    // "Excel|*.xls*": one filter, every extension that begins with xls.
    const QString filtre = QStringLiteral("Excel (*.xls*)");
    const auto &sor = kayitYoluSor();
    const QString oneri = KayitOnerisi(ad);
    const QString secilen = sor ? sor(ebeveyn, filtre, oneri) : KayitYoluSorDiyalogla(ebeveyn, filtre, oneri);
    if (secilen.isEmpty())
        return;
    try {
        // The chosen path is normalised again, so a typed "rapor.csv" is written as "rapor.xls".
        yaz(XlsUzantisi(secilen));
    } catch (...) {
        // Only exceptions from the writer are caught here; the dialog itself runs outside the try.
        GenelHataRaporu(std::current_exception());
    }
}

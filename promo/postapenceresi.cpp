/*
 * Helpers shared by the mail and request dialogs. They split a multi-line text into lines and join
 * the lines into one comma-separated text. They also take a private copy of the connection and
 * session record, build the row of send and close buttons, and check that a required field is
 * filled in.
 */
#include "promo/postapenceresi.h"

#include "app/common/makine.h"
#include "app/common/mesajgoster.h"
#include "server/connection.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

QString VirgulluMetin(const QStringList &satirlar)
{
    QStringList parcalar;
    for (const QString &s : satirlar) {
        // Every character up to the space counts, so blanks and control characters force quoting.
        // For example, a"b becomes "a""b", while abc stays abc.
        const bool tirnakli
            = std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= u' ' || c == u',' || c == u'"'; });
        if (tirnakli) {
            QString ic = s;
            ic.replace(u'"', QStringLiteral("\"\""));
            parcalar << QLatin1Char('"') + ic + QLatin1Char('"');
        } else {
            parcalar << s;
        }
    }
    return parcalar.join(u',');
}

QStringList MetinSatirlari(const QString &metin)
{
    QString m = metin;
    // CRLF breaks are folded first so no line keeps a carriage return. For example, "a\r\nb\r\n"
    // gives "a" and "b". An empty text gives no lines, not one empty line.
    m.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (m.isEmpty())
        return {};
    if (m.endsWith(u'\n'))
        m.chop(1);
    return m.split(u'\n');
}

PostaPenceresi::PostaPenceresi(QWidget *parent)
    : QDialog(parent)
    , m_idsi(BilgisayarIdAl())
{ }

PostaPenceresi::~PostaPenceresi() = default;

void PostaPenceresi::baglantiAl(const TSonucBilgisi &bilgi, const Connection &baglanti)
{
    // A clone held through a shared pointer, so a send still running can keep its connection after
    // the window replaces or drops this one.
    con = std::shared_ptr<Connection>(baglanti.clone());
    Bilgim.Kopyala(bilgi);
}

QHBoxLayout *PostaPenceresi::dugmeSatiri()
{
    auto *satir = new QHBoxLayout;
    satir->addStretch(1);
    gonder = new QPushButton(QStringLiteral("Gönder"), this);
    gonder->setObjectName(QStringLiteral("gonder"));
    kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    for (QPushButton *d : { gonder, kapat }) {
        d->setAutoDefault(false);
        satir->addWidget(d);
    }
    return satir;
}

// Because of the trim, a field holding only blanks counts as empty. The field is selected and
// focused before the warning, so the user lands on it.
bool PostaPenceresi::bos(QLineEdit *alan, const QString &mesaj)
{
    if (!alan->text().trimmed().isEmpty())
        return false;
    alan->selectAll();
    alan->setFocus();
    UyariGoster(mesaj, this);
    return true;
}

bool PostaPenceresi::bos(QPlainTextEdit *alan, const QString &mesaj)
{
    if (!alan->toPlainText().trimmed().isEmpty())
        return false;
    alan->selectAll();
    alan->setFocus();
    UyariGoster(mesaj, this);
    return true;
}

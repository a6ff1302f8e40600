#pragma once
// What the mail and request windows share: their own copy of the connection
// and of the session record, the workstation's identifier, the field check
// that points at the empty field, and the comma form of a message's lines.

#include "server/records/baglantiu.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class Connection;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QHBoxLayout;

// The lines joined with commas; a line holding a blank, a control character,
// a comma or a double quote is put in double quotes, its quotes doubled.
QString VirgulluMetin(const QStringList &satirlar);
// The lines of a multi-line text as an edit shows them: a final line break
// opens no line of its own.
QStringList MetinSatirlari(const QString &metin);

class PostaPenceresi : public QDialog
{
    Q_OBJECT
public:
    explicit PostaPenceresi(QWidget *parent = nullptr);
    ~PostaPenceresi() override;

    std::shared_ptr<Connection> con; // shared with a send in flight
    TSonucBilgisi Bilgim;
    QPushButton *gonder = nullptr; // "Gönder"
    QPushButton *kapat = nullptr; // "Kapat"

protected:
    void baglantiAl(const TSonucBilgisi &bilgi, const Connection &baglanti);
    // The row of "Gönder" and "Kapat" at the right, for the window's layout.
    QHBoxLayout *dugmeSatiri();
    // True when the field, trimmed, is empty: then selected, focused and the warning shown.
    bool bos(QLineEdit *alan, const QString &mesaj);
    bool bos(QPlainTextEdit *alan, const QString &mesaj);

    QString m_idsi; // the workstation's identifier
};

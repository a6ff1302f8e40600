#pragma once
// A document the server sends as a stream (a report, a card-payment receipt):
// downloaded over a plain open of the connection, written into its file and
// opened with the desktop's viewer.

#include <QString>

#include <functional>

class Connection;
class QIODevice;
class QWidget;
class TServerMethods1Client;

struct BelgeMetinleri
{
    QString alinamadi; // first line of every failure message
    QString gonderilmedi; // second line when the server sent nothing usable
    QString acilamadi; // "%1" is the path
};

// The stream and its announced size, from one remote call.
using BelgeIste = std::function<QIODevice *(TServerMethods1Client &proxy, qint64 &boy)>;

// Only a file written whole by this request is opened: when the server sends
// nothing, a size other than the announced one, or the file cannot be
// written, nothing is opened and the user is told so. A connection that
// cannot be opened goes to the general error report. Returns the path opened,
// or an empty text.
QString BelgeGetirVeAc(Connection &bag, const QString &yol, const BelgeIste &iste, const BelgeMetinleri &metinler,
                       QWidget *ebeveyn);

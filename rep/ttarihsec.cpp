/*
 * A modal dialog for one date or two. The caller may call tekTarih before exec, then reads tarih1
 * and tarih2 after an accepted exec.
 */
#include "rep/ttarihsec.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QDateEdit *tarihAlani(const char *ad, QWidget *ebeveyn)
{
    // Both fields open on today's date.
    auto *t = new QDateEdit(QDate::currentDate(), ebeveyn);
    t->setObjectName(QString::fromLatin1(ad));
    t->setCalendarPopup(true);
    t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    t->setMinimumWidth(140);
    return t;
}

} // namespace

Ttarihsec::Ttarihsec(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Ttarihsec"));
    setWindowTitle(QStringLiteral("Tarih Seç"));
    auto *izgara = new QGridLayout(this);
    // Both fields carry the same caption, as the wholesaler's users know the dialog.
    Label1 = new QLabel(QStringLiteral("Tarih 1:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cxDateEdit1 = tarihAlani("cxDateEdit1", this);
    Label2 = new QLabel(QStringLiteral("Tarih 1:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cxDateEdit2 = tarihAlani("cxDateEdit2", this);
    izgara->addWidget(Label1, 0, 0);
    izgara->addWidget(cxDateEdit1, 0, 1);
    izgara->addWidget(Label2, 1, 0);
    izgara->addWidget(cxDateEdit2, 1, 1);

    secDugmesi = new QPushButton(QStringLiteral("Seç"), this);
    secDugmesi->setObjectName(QStringLiteral("Button1"));
    // Seç is the default button, so Enter accepts. Nothing else accepts, and only Escape or the
    // title bar's close rejects.
    secDugmesi->setDefault(true);
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(secDugmesi);
    izgara->addLayout(alt, 2, 0, 1, 2);
    connect(secDugmesi, &QPushButton::clicked, this, &QDialog::accept);
}

void Ttarihsec::tekTarih()
{
    // Only hides the second row; tarih2 then falls back to the first field.
    Label2->hide();
    cxDateEdit2->hide();
}

QDate Ttarihsec::tarih1() const
{
    return cxDateEdit1->date();
}

QDate Ttarihsec::tarih2() const
{
    // With the second field hidden, both dates are the same, so a one-date report covers that
    // single day as its range.
    return cxDateEdit2->isHidden() ? cxDateEdit1->date() : cxDateEdit2->date();
}

#pragma once
// The opening slides: one slide at a time (title, picture, position), browsed
// with the arrow buttons or keys; a click on a picture with a keyword closes
// the dialog with OK, any other key with Cancel. Each slide is loaded on a
// worker over the dialog's own connection clone; loads never overlap there,
// and of the slides asked for during a load only the last is loaded next.

#include "server/records/baglantiu.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>

class Connection;
class MesgulGosterge;
class QLabel;
class QPushButton;
class QSlider;

// The slide picture: fitted into its area, enlarged by the zoom (100 % fits),
// centred; the wheel zooms too. A click is told, the picture is read-only.
class ResimAlani : public QWidget
{
    Q_OBJECT
public:
    explicit ResimAlani(QWidget *parent = nullptr);
    void setResim(const QImage &resim);
    const QImage &resim() const { return m_resim; }
    void setYakinlik(int yuzde); // 100 .. 400
    int yakinlik() const { return m_yakinlik; }

signals:
    void tiklandi();
    void yakinlikDegisti(int yuzde);

protected:
    void paintEvent(QPaintEvent *) override;
    void wheelEvent(QWheelEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QImage m_resim;
    int m_yakinlik = 100;
};

class Tacilisreklam : public QDialog
{
    Q_OBJECT
public:
    explicit Tacilisreklam(QWidget *parent = nullptr);
    ~Tacilisreklam() override;

    // Its own clone of the connection and copy of the session, then slide 1.
    void Ac(const TSonucBilgisi &bilgi, const Connection &baglanti);
    // Loads slide n (from 1), or after the load in progress.
    void REsimGoster(int n);

    QLabel *Label1 = nullptr;
    ResimAlani *cxImage1 = nullptr;
    QSlider *zoom = nullptr;
    QPushButton *Button1 = nullptr; // previous
    QPushButton *Button2 = nullptr; // next
    MesgulGosterge *gifstokara = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Button1xxx = nullptr; // "Kapat"

    int adet = 0;
    int sirasi = 1;
    QString arama;
    std::shared_ptr<Connection> con; // shared with the load in flight, which may outlive the dialog
    TSonucBilgisi Bilgim;

    bool yukleniyor() const { return m_yukleniyor; }
    int yuklenenSayisi() const { return m_yuklenen; } // loads finished so far

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void onceki();
    void sonraki();
    void konumYaz();
    void resimTiklandi();

    bool m_yukleniyor = false;
    int m_bekleyenSira = 0; // 0: none
    int m_yuklenen = 0;
};

// Shows the slides modally over `sahip`; the keyword of the slide clicked, or
// nothing when the dialog ended otherwise.
std::optional<QString> AcilisReklamlariniAc(QWidget *sahip, const TSonucBilgisi &bilgi, const Connection &baglanti);
// Replaces the dialog (tests of other windows leave the slides out); empty restores it.
using AcilisReklamAcici = std::function<std::optional<QString>(QWidget *, const TSonucBilgisi &, const Connection &)>;
void setAcilisReklamAcici(AcilisReklamAcici acici);

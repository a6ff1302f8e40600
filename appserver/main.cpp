// tarnevooto-server: the reference application server.
#include "appserver/komutsatiri.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    // Pictures and reports need fonts and image plugins, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1; // the options are the server's own, not Qt's
    QGuiApplication app(qtArgc, argv);
    return appserver::komutSatiri(argc, argv);
}

#pragma once
// What the detail windows of the account share: the caption-and-value rows of
// their header and totals, the buttons, the placement by screen size, and the
// load of one table over the main connection.

#include <QString>

#include <functional>

class Connection;
class Izgara;
class QDialog;
class QFormLayout;
class QLabel;
class QWidget;
class TServerMethods1Client;

namespace ayrinti {

// A value label under its caption, named `ad`, added to the form.
QLabel *degerSatiri(QFormLayout *form, const QString &baslik, const char *ad);

// left `sol`, width screen − 2 × sol, height screen − 150, on the screen of `sahip` (else the primary one).
void yerlestir(QDialog *pencere, QWidget *sahip, int sol);

// One load on the UI thread: the connection check with its message, the
// call, the connection closed. False when the connection could not be
// opened (the message was shown, nothing was loaded). An error of the call
// itself goes to the general error report, the window still opens.
bool yukle(Connection &bagc, const std::function<void(TServerMethods1Client &proxy)> &cagri);

// Widens the columns with a summary so their footers (and group footers) show
// whole: a column fitted to its cells is narrower than the sum under it.
void altBilgiyeSigdir(Izgara &izgara);

} // namespace ayrinti

#pragma once
// A one-line label that, when its text does not fit, ends it in "…" instead of
// cutting it anywhere, mid-word included, and offers the whole text as a tooltip.

#include <QLabel>

class KisaltanEtiket : public QLabel
{
public:
    using QLabel::QLabel;

    // The text as painted now: whole, or shortened with "…".
    QString gorunenMetin() const;

protected:
    void paintEvent(QPaintEvent *olay) override;
};

#pragma once
// A field whose text shows in upper case, typed or pasted or set ("i" becomes
// "I", as the catalogue folds it; QString::toUpper ignores the locale).

#include <QValidator>

class BuyukHarf : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &metin, int &) const override
    {
        metin = metin.toUpper();
        return Acceptable;
    }
};

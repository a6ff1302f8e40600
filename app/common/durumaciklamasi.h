#pragma once
// The status legend under the lists that show the stock status: "Durum
// Açıklaması:" and the six icons with what each means.

class QFrame;
class QWidget;

// The legend's strip: icons named "durumsimge" + code, their captions "durumyazi" + code.
QFrame *DurumAciklamasi(QWidget *parent);

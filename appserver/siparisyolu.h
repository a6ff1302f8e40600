#pragma once
// The handlers of the order road (login record, stock search and pictures,
// basket, delivery and cargo choices, order), of the representative's desk and
// of the promoted lists.

namespace appserver {

class YontemKatalogu;

void girisYontemleri(YontemKatalogu &k); // BuyukGetir, StokAraGetir, ResimVer5
void sepetYontemleri(YontemKatalogu &k); // basket, overdue warning, choices, SiparisKaydet
void temsilciYontemleri(YontemKatalogu &k); // CariAra, CariSepetVer, SepetSayisi, TusSonuclariVer, RaporGetir
// CariEkstreVer, OncekiSiparisler, SiparisAyrintisi2, SiparisAytintisiDip, FaturaGetir, FaturaAltGetir,
// Tahsilat, SanalposSiranoVer, SAnalPosPdfVer
void hesapYontemleri(YontemKatalogu &k);
// BakiyelerVer2, BakiyeDuzenle, BakiyeDegistir, BakiyeFiyatDegistir, TumSiparislerVer,
// RaporAlinanSiparisler, RaporEnCokSatilanStoklar
void bakiyeYontemleri(YontemKatalogu &k);
// YenilerVer2, KampanyaliVer2, AcilisEkranlarVer2, AcilisReklamAdet, AcilisREklamVer, KayanYaziGetir,
// BannerResimVer(2, 3), BalonGetir, MobilCariBilgisiGetir, MailGonserCari, MailGonserCariNormal
void tanitimYontemleri(YontemKatalogu &k);

// Every handler above: the server's whole method table.
inline void tumYontemleriKur(YontemKatalogu &k)
{
    girisYontemleri(k);
    sepetYontemleri(k);
    temsilciYontemleri(k);
    hesapYontemleri(k);
    bakiyeYontemleri(k);
    tanitimYontemleri(k);
}

} // namespace appserver

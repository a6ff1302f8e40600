/*
 * Encodes Qt pictures into one animated GIF held in memory. giflib writes through a callback that
 * appends to a string, and a fixed 256-colour table is the only colour map for every frame. A
 * looping extension comes first, then each frame as a graphics control block with its delay
 * followed by its rows as palette indices.
 */
#include "appserver/gifyazici.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>

namespace appserver {
namespace {

// The web-safe cube and 40 greys: flat drawings made of these colours stay exact.
QList<QRgb> renkTablosu()
{
    // Six levels per channel (0, 51, …, 255) give 216 colours and the greys 6, 12, …, 240 add 40,
    // exactly the 256 entries the map below reads.
    QList<QRgb> t;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                t.append(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; i < 40; ++i) {
        const int v = 6 + i * 6;
        t.append(qRgb(v, v, v));
    }
    return t;
}

// The output callback: appends the bytes to the string given to EGifOpen as user data and reports
// them all written.
int yaz(GifFileType *gif, const GifByteType *veri, int boy)
{
    static_cast<std::string *>(gif->UserData)->append(reinterpret_cast<const char *>(veri), size_t(boy));
    return boy;
}

// Turns a failed giflib step into an exception naming the stage, with giflib's message for the
// handle's error code.
void denetle(int sonuc, GifFileType *gif, const char *ne)
{
    if (sonuc != GIF_OK)
        throw std::runtime_error(std::string("GIF yazılamadı (") + ne + "): " + GifErrorString(gif->Error));
}

// Closes a handle that an exception leaves open; the close error is ignored on that path.
struct Kapat
{
    void operator()(GifFileType *g) const
    {
        int hata = 0;
        EGifCloseFile(g, &hata);
    }
};

} // namespace

std::string gifYaz(const std::vector<GifKaresi> &kareler)
{
    if (kareler.empty())
        throw std::runtime_error("GIF için kare yok");
    const QSize boy = kareler.front().resim.size();
    const QList<QRgb> tablo = renkTablosu();

    std::string cikti;
    int hata = 0;
    std::unique_ptr<GifFileType, Kapat> gif(EGifOpen(&cikti, yaz, &hata));
    if (!gif)
        throw std::runtime_error(std::string("GIF açılamadı: ") + GifErrorString(hata));
    EGifSetGifVersion(gif.get(), true);

    ColorMapObject *harita = GifMakeMapObject(256, nullptr);
    if (!harita)
        throw std::runtime_error("GIF renk tablosu ayrılamadı");
    for (int i = 0; i < 256; ++i) {
        harita->Colors[i].Red = GifByteType(qRed(tablo[i]));
        harita->Colors[i].Green = GifByteType(qGreen(tablo[i]));
        harita->Colors[i].Blue = GifByteType(qBlue(tablo[i]));
    }
    // Colour resolution 8 and background index 0; no frame has a local map, so this table indexes
    // every frame.
    const int ekranSonucu = EGifPutScreenDesc(gif.get(), boy.width(), boy.height(), 8, 0, harita);
    GifFreeMapObject(harita); // giflib keeps its own copy
    // Checked only after the map is freed, so a failure does not leak it.
    denetle(ekranSonucu, gif.get(), "ekran");

    // Loop for ever (the application extension browsers know).
    static const GifByteType netscape[] = { 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0' };
    static const GifByteType dongu[] = { 1, 0, 0 };
    denetle(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE), gif.get(), "uzantı");
    denetle(EGifPutExtensionBlock(gif.get(), sizeof netscape, netscape), gif.get(), "uzantı");
    denetle(EGifPutExtensionBlock(gif.get(), sizeof dongu, dongu), gif.get(), "uzantı");
    denetle(EGifPutExtensionTrailer(gif.get()), gif.get(), "uzantı");

    for (const GifKaresi &k : kareler) {
        if (k.resim.size() != boy)
            throw std::runtime_error("GIF kareleri aynı boyda değil");
        GraphicsControlBlock gcb {};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        gcb.DelayTime = k.bekleme;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType uzanti[4];
        const size_t uzantiBoyu = EGifGCBToExtension(&gcb, uzanti);
        denetle(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(uzantiBoyu), uzanti), gif.get(), "kare");
        denetle(EGifPutImageDesc(gif.get(), 0, 0, boy.width(), boy.height(), false, nullptr), gif.get(), "kare");
        // The index conversion maps onto the same fixed table, so index i means the colour the
        // global map holds at i.
        const QImage dizinli
            = k.resim.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, tablo);
        // An Indexed8 row is one byte per pixel, the layout EGifPutLine takes.
        for (int y = 0; y < boy.height(); ++y)
            denetle(EGifPutLine(gif.get(), const_cast<GifPixelType *>(dizinli.constScanLine(y)), boy.width()),
                    gif.get(), "satır");
    }
    int kapanis = 0;
    // release hands the handle to EGifCloseFile so the deleter cannot close it again; the close
    // writes the file's end into cikti, so the string is returned only after it.
    if (EGifCloseFile(gif.release(), &kapanis) != GIF_OK)
        throw std::runtime_error(std::string("GIF kapatılamadı: ") + GifErrorString(kapanis));
    return cikti;
}

} // namespace appserver

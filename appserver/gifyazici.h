#pragma once
// Writes an animated GIF (looping, one colour table for every frame) of
// pictures drawn with Qt. Qt reads GIF but cannot write it.

#include <QImage>

#include <string>
#include <vector>

namespace appserver {

struct GifKaresi
{
    QImage resim; // any format; every frame the size of the first
    int bekleme = 100; // hundredths of a second
};

// Throws std::runtime_error when giflib fails or the frames differ in size.
std::string gifYaz(const std::vector<GifKaresi> &kareler);

} // namespace appserver

#pragma once
// Opening a file with the desktop's default program (a PDF with its viewer).
// Tests replace the opener to see what would be opened without starting one.

#include <QString>

#include <functional>

// False when the desktop could not open it.
bool DosyaAc(const QString &yol);
// Replaces the opener; an empty function restores the desktop's.
void setDosyaAcici(std::function<bool(const QString &yol)> ac);

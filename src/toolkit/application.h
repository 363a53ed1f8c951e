#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <stdexcept>

namespace wt {

// Picture files. Each throws FileError (core/file_error.h) naming the file as it was given when the
// file cannot be opened or is no valid picture of the kind.
QImage LoadBitmapFile(const QString& path);
QIcon LoadIconFile(const QString& path);
// Writes a Windows BMP file, replacing a file of the same name; nothing is left behind when the
// write fails.
void SaveBitmapFile(const QImage& picture, const QString& path);

}  // namespace wt

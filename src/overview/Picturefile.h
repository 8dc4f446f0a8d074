#pragma once
// Pictures written to a file: PNG through an image, SVG through Qt SVG's generator.
// The picture is painted by a function given a painter and the picture's size, made
// in memory whole, then written through the safe save, so a failed write leaves no
// file and the old one whole. Only Qt Gui and Qt SVG: no widgets.
#include "Mobcodec.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace vz {

enum class TPictureFormat { Png, Svg };

// The format a file name's extension names (.png, .svg, any letter case); nothing for another.
std::optional<TPictureFormat> PictureFormatOf(const QString& path);

using TPaintPicture = std::function<void(QPainter& p, const QSize& size)>;

// The bytes of the picture of size painted by paint; title is the SVG's title.
// Empty when the picture cannot be made (an image too large for memory).
QByteArray RenderPicture(TPictureFormat format, const QSize& size, const TPaintPicture& paint,
                         const QString& title = {});

// Renders the picture in the format path's extension names and writes it to path.
// A failure names the path and the reason ("Unable to save <path>\n<reason>").
TFileResult SavePicture(const QString& path, const QSize& size, const TPaintPicture& paint, const QString& title = {});

} // namespace vz

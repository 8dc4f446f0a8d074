/*
 * Paints a picture through a caller's function and saves it as PNG or SVG, chosen by the ending of
 * the file name. SavePicture renders the whole picture into memory first and hands the bytes to
 * SaveFileBytes only if there are some, so a failed rendering does not reach the file. An empty
 * byte array is the sign of failure between these steps.
 */
#include "Picturefile.h"

#include "Safesave.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

namespace vz {

namespace {

// Pixels per inch of both formats, so text takes the same room in each.
constexpr int PictureDpi = 96;

// Gives each failure the same caption and message form, with the reason on a line of its own.
TFileResult Failure(const QString& path, const QString& reason)
{
    TFileResult r;
    r.Ok = false;
    r.Path = path;
    r.Error = reason;
    r.Caption = QStringLiteral("File Save Error");
    r.Message = QStringLiteral("Unable to save ") + path + QLatin1Char('\n') + reason;
    return r;
}

QByteArray RenderPng(const QSize& size, const TPaintPicture& paint)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // PNG stores pixels per metre: 96 / 0.0254 = 3779.5, rounded to 3780.
    image.setDotsPerMeterX(int(PictureDpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(PictureDpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    {
        // The painter must be gone before the image is saved, hence the block.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        paint(p, size);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless at any setting; 80 is a light compression, about 25 % faster than
    // the default for some 10 % more bytes (a full mob's page is some 5 million pixels).
    if (!image.save(&buffer, "PNG", 80))
        return {};
    return bytes;
}

QByteArray RenderSvg(const QSize& size, const TPaintPicture& paint, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(PictureDpi);
    svg.setTitle(title);
    {
        // The generator writes its output when painting ends, so bytes is complete only after this
        // block.
        QPainter p(&svg);
        if (!p.isActive())
            return {};
        paint(p, size);
    }
    // The generator gives the size in millimetres, which readers turn into pixels
    // at different resolutions; the picture's size is its pixels.
    static const QRegularExpression mm(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    const QString header = QStringLiteral("<svg width=\"%1px\" height=\"%2px\"").arg(size.width()).arg(size.height());
    const qsizetype at = bytes.indexOf("<svg ");
    // Only the line with the opening svg tag is rewritten, which spares converting the whole
    // document. If it is not found, the bytes stay as they are.
    const qsizetype end = at < 0 ? -1 : bytes.indexOf('\n', at);
    if (at >= 0 && end > at) {
        QString first = QString::fromUtf8(bytes.mid(at, end - at));
        first.replace(mm, header);
        bytes.replace(at, end - at, first.toUtf8());
    }
    return bytes;
}

} // namespace

std::optional<TPictureFormat> PictureFormatOf(const QString& path)
{
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return TPictureFormat::Png;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return TPictureFormat::Svg;
    // No known ending, which SavePicture reports before painting anything.
    return std::nullopt;
}

QByteArray RenderPicture(TPictureFormat format, const QSize& size, const TPaintPicture& paint, const QString& title)
{
    return format == TPictureFormat::Png ? RenderPng(size, paint) : RenderSvg(size, paint, title);
}

TFileResult SavePicture(const QString& path, const QSize& size, const TPaintPicture& paint, const QString& title)
{
    const auto format = PictureFormatOf(path);
    if (!format)
        return Failure(path, QStringLiteral("the name must end in .png or .svg"));
    const QByteArray bytes = RenderPicture(*format, size, paint, title);
    if (bytes.isEmpty())
        return Failure(
            path, QStringLiteral("a picture of %1 x %2 pixels cannot be made").arg(size.width()).arg(size.height()));
    TFileResult r = SaveFileBytes(path, bytes);
    // A failed save is wrapped again, keeping its reason but using this caption and message.
    return r.Ok ? r : Failure(path, r.Error);
}

} // namespace vz

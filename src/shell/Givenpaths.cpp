/*
 * Checks each given path against the file system and sorts it into a working directory, a mob to
 * open or an error message. Both functions keep the order given, and an item's number tells mobs
 * from messages.
 */
#include "Givenpaths.h"

#include <QDir>
#include <QFileInfo>

namespace vz {

TGivenPaths SortGivenPaths(const QStringList& paths)
{
    TGivenPaths out;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const QString shown = QDir::toNativeSeparators(path);
        // Folders are tested first, so one named like a mob file still counts as a folder. Folders
        // after the working directory is set are dropped without a message.
        if (info.isDir()) {
            if (out.WorkDir.isEmpty())
                out.WorkDir = QDir::toNativeSeparators(info.absoluteFilePath());
        } else if (!info.exists()) {
            out.Items.append({{}, -1, QStringLiteral("Cannot open %1: no such file or folder").arg(shown)});
        } else if (const int n = MobNumberOfName(info.fileName()); n >= 0 && info.isFile()) {
            const QString dir = QDir::toNativeSeparators(info.absolutePath());
            // Whichever comes first wins: a mob file in /a followed by the folder /b leaves /a.
            if (out.WorkDir.isEmpty())
                out.WorkDir = dir;
            out.Items.append({dir, n, {}});
        } else {
            out.Items.append({{}, -1, QStringLiteral("Cannot open %1: not a mob file (mob00 to mob50)").arg(shown)});
        }
    }
    return out;
}

QString GivenMessagesText(const TGivenPaths& given)
{
    QStringList lines;
    int more = 0;
    for (const TGivenItem& item : given.Items) {
        if (item.Number >= 0)
            continue;
        // Twelve bad paths give ten lines and then "and 2 more".
        if (lines.size() < NamedBadPaths)
            lines << item.Message;
        else
            ++more;
    }
    if (more > 0)
        lines << QStringLiteral("and %1 more").arg(more);
    return lines.join(QLatin1Char('\n'));
}

} // namespace vz

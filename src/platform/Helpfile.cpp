/*
 * Reads a text of numbered topics into a map and turns a topic's stored lines into HTML on
 * request. Parse sorts each line under the topic last opened and keeps the markup untouched;
 * TopicHtml later walks those lines, gathers them into blocks and passes running text through
 * HelpInlineHtml. Load wraps Parse with the reading of the file and the wording of failures.
 * TopicHtml falls back to the contents topic for an unknown number, whereas LinksOf looks up just
 * the number given.
 */
#include "Helpfile.h"

#include <QFile>
#include <QRegularExpression>

namespace vz {

namespace {

const QRegularExpression& TopicLine()
{
    // Static, so the pattern is compiled once and shared by later calls; the same holds for the
    // two below.
    static const QRegularExpression re(QStringLiteral("^@topic\\s+(\\d+)\\s+(\\S.*)$"));
    return re;
}

const QRegularExpression& LinkRe()
{
    // The label needs at least one character and ends at the first closing bracket, so a label
    // cannot hold one.
    static const QRegularExpression re(QStringLiteral("\\[\\[(\\d+)\\|([^\\]]+)\\]\\]"));
    return re;
}

const QRegularExpression& NumberedItem()
{
    static const QRegularExpression re(QStringLiteral("^\\d+\\.\\s+(.*)$"));
    return re;
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

} // namespace

QString HelpInlineHtml(const QString& text)
{
    // Links first (on the raw text, so their labels get the same escaping and bold).
    QString out;
    qsizetype at = 0;
    // Walks the links from left to right; at marks the end of the last one, and the text between
    // two links is converted on its own. "See [[3100|**Unit** editor]]" gives "See ", then a link
    // to topic:3100 whose label has Unit in bold.
    auto it = LinkRe().globalMatch(text);
    auto plain = [](const QString& s) {
        // Escaping comes before the bold tags are put in, or the tags would be escaped as well.
        // The asterisks pass through escaping unchanged.
        QString e = Escaped(s);
        static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"));
        e.replace(bold, QStringLiteral("<b>\\1</b>"));
        return e;
    };
    while (it.hasNext()) {
        const auto m = it.next();
        out += plain(text.mid(at, m.capturedStart() - at));
        // Both values go into one arg call, which fills the places in a single pass; with two
        // chained calls a "%2" inside the first value would be replaced too.
        out += QStringLiteral("<a href=\"topic:%1\">%2</a>").arg(m.captured(1), plain(m.captured(2)));
        at = m.capturedEnd();
    }
    out += plain(text.mid(at));
    return out;
}

THelpFile THelpFile::Parse(const QByteArray& text)
{
    THelpFile file;
    // Where body lines go: null before the first topic, then a topic in the map, or skipped after
    // a faulty topic line.
    THelpTopic* current = nullptr;
    THelpTopic skipped; // body of a repeated topic, dropped
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1String("@topic"))) {
            const auto m = TopicLine().match(line.trimmed());
            bool ok = false;
            // The pattern admits any run of digits, so toInt can still fail on a number too large
            // for an int; that is reported as a bad topic line as well.
            const int number = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
            if (!m.hasMatch() || !ok) {
                file.problems_ << QStringLiteral("line %1: bad topic line").arg(i + 1);
                // The lines that follow must not end up in the topic before, so they are collected
                // in skipped and dropped.
                current = &skipped;
                continue;
            }
            if (file.topics_.contains(number)) {
                file.problems_ << QStringLiteral("line %1: topic %2 repeated").arg(i + 1).arg(number);
                skipped = THelpTopic {};
                current = &skipped;
                continue;
            }
            // QMap does not move its values when others are inserted, so current stays good while
            // the topic's body is read.
            THelpTopic& t = file.topics_[number];
            t.Number = number;
            t.Title = m.captured(2).trimmed();
            current = &t;
            continue;
        }
        if (!current || line.startsWith(QLatin1String("##")))
            continue;
        current->Lines << line;
    }
    return file;
}

TFileResult THelpFile::Load(const QString& path)
{
    // When the file cannot be opened, the topics held so far stay. Once it has been read they are
    // replaced, even by a document without topics, which is then reported as a failure.
    TFileResult r;
    r.Path = path;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        *this = Parse(f.readAll());
        if (!IsEmpty())
            return r;
        r.Error = QStringLiteral("no help topics in this file");
    } else {
        r.Error = f.errorString();
    }
    r.Ok = false;
    r.Caption = QStringLiteral("Help Not Available");
    r.Message = QStringLiteral("Unable to read the help file %1: %2").arg(path, r.Error);
    return r;
}

// The pointer leads into the map, so it must not be kept across a Load or beyond the life of this
// object.
const THelpTopic* THelpFile::Find(int number) const
{
    auto it = topics_.constFind(number);
    return it == topics_.constEnd() ? nullptr : &it.value();
}

int THelpFile::Resolve(int number) const { return Has(number) ? number : HelpContentsTopic; }

QString THelpFile::TopicHtml(int number) const
{
    const THelpTopic* t = Find(Resolve(number));
    if (!t)
        return QStringLiteral("<h2>No help</h2><p>The help file holds no contents topic.</p>");

    QString html = QStringLiteral("<h2>%1</h2>\n").arg(Escaped(t->Title));
    QStringList para; // lines of the paragraph being gathered
    QString listTag; // "ul" or "ol" while inside a list
    QString item; // the list item being gathered
    QStringList code; // lines of a fixed-pitch block
    auto flushItem = [&] {
        if (!item.isEmpty())
            html += QStringLiteral("<li>%1</li>\n").arg(HelpInlineHtml(item));
        item.clear();
    };
    // Ends whatever is open. Code lines, a list and a paragraph are never pending together,
    // because each is flushed before another kind begins; the item goes first, since it belongs
    // inside the list's closing tag.
    auto flushBlock = [&] {
        flushItem();
        if (!code.isEmpty())
            html += QStringLiteral("<pre>%1</pre>\n").arg(Escaped(code.join(QLatin1Char('\n'))));
        code.clear();
        if (!listTag.isEmpty())
            html += QStringLiteral("</%1>\n").arg(listTag);
        listTag.clear();
        if (!para.isEmpty())
            html += QStringLiteral("<p>%1</p>\n").arg(HelpInlineHtml(para.join(QLatin1Char(' '))));
        para.clear();
    };
    // Carries on a list of the same kind and just ends its last item; a change from bullets to
    // numbers closes the old list first.
    auto openList = [&](const QString& tag) {
        if (listTag != tag) {
            flushBlock();
            listTag = tag;
            html += QStringLiteral("<%1>\n").arg(tag);
        }
        flushItem();
    };
    for (const QString& raw : t->Lines) {
        const QString line = raw.trimmed();
        // Tested on the raw line: the bar must stand in the first column, and indentation after "|
        // " is kept. A bare "|" gives an empty line in the block.
        if (raw.startsWith(QLatin1String("| ")) || raw == QLatin1String("|")) {
            if (code.isEmpty())
                flushBlock();
            code << raw.mid(2);
            continue;
        }
        if (!code.isEmpty())
            flushBlock();
        if (line.isEmpty()) {
            flushBlock();
        } else if (line.startsWith(QLatin1String("== "))) {
            flushBlock();
            html += QStringLiteral("<h3>%1</h3>\n").arg(HelpInlineHtml(line.mid(3).trimmed()));
        } else if (line.startsWith(QLatin1String("- "))) {
            openList(QStringLiteral("ul"));
            // Held back and not written yet, since indented lines may still add to it.
            item = line.mid(2).trimmed();
        } else if (const auto m = NumberedItem().match(line); m.hasMatch() && para.isEmpty()) {
            // A number starts a list just when no paragraph is open, so a wrapped sentence whose
            // next line begins "12. " stays in its paragraph.
            openList(QStringLiteral("ol"));
            item = m.captured(1);
        } else if (!listTag.isEmpty() && raw.startsWith(QLatin1Char(' '))) {
            item += QLatin1Char(' ') + line; // an indented line carries on the list item
        } else {
            if (!listTag.isEmpty())
                flushBlock();
            para << line;
        }
    }
    // The last block has no blank line after it to end it.
    flushBlock();
    return html;
}

QList<int> THelpFile::LinksOf(int number) const
{
    QList<int> links;
    if (const THelpTopic* t = Find(number)) {
        for (const QString& line : t->Lines) {
            auto it = LinkRe().globalMatch(line);
            while (it.hasNext())
                links << it.next().captured(1).toInt();
        }
    }
    return links;
}

} // namespace vz

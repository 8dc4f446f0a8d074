/*
 * Writes a mob table as an .ods or .xlsx file in memory, and reads such files back row by row. For
 * writing, XML is built from a TSheetTable with QXmlStreamWriter and packed member by member into
 * a zip. For reading, a zip reader finds the sheet's member, a bounded device unpacks it piece by
 * piece into an XML reader, and a row source turns the elements into rows, placing cells through
 * one shared row builder. Both formats keep characters that XML cannot hold as _xHHHH_ forms, so
 * the same escaping code serves writer and reader. Reading failures are thrown through FailTable,
 * while writing failures come back as an empty array and a message.
 */
#include "Sheetfile.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

namespace vz::mobtool {

namespace {

// A table of a mob unpacks to 1 or 2 MiB of XML, one of a folder of 51 mobs to 80 MiB.
// The sheet is read as it unpacks, the other members whole; a member that unpacks to
// more than its bound is no such table.
constexpr qint64 MaxMemberBytes = 16 * 1024 * 1024;
// This bound counts unpacked bytes, so it holds whatever the packed size of the file is. It is the
// default of TZipReader::Stream, as MaxMemberBytes is of TZipReader::Read.
constexpr qint64 MaxSheetBytes = 256 * 1024 * 1024;
// The XML reader holds a text, a name or an attribute whole: none may be longer than
// this, which a run of bytes without a "<" bounds.
constexpr qint64 MaxRunBytes = 1024 * 1024;
// Far longer than any name or number.
constexpr size_t MaxCellChars = 65536;
// A table of a mob has some 300 different texts.
constexpr size_t MaxSharedStrings = 200000;

// One constant serves the mimetype member, the manifest's root entry and the checks on reading.
// The first two have to name the same type in one file.
const char* const OdsMime = "application/vnd.oasis.opendocument.spreadsheet";

// OpenDocument elements and attributes are matched by these addresses and never by prefix, so a
// file that binds other prefixes to them reads the same. The Office Open XML readers below compare
// local names only and need their addresses for writing.
const QString NsOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString NsTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString NsText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString NsStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString NsNumber = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
const QString NsFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString NsManifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
const QString NsMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString NsRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString NsPackageRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// Both numbers are 1-based, as a spreadsheet shows them; callers that hold a 0-based column add 1
// first.
std::string At(long long row, uint64_t column)
{
    return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

bool IsHex(QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Office Open XML reads every _xHHHH_ as its character. In an .ods file the form is
// this program's own, and only the characters XML cannot hold (and the underscore
// that keeps such a form as text) are read from it, so that "_x0041_" typed in a
// spreadsheet stays as it is.
enum class TEscapes { All, Controls };

// The character of the form _xHHHH_ at i of s, when there is one that is read.
std::optional<char16_t> EscapeAt(const QString& s, qsizetype i, TEscapes which)
{
    // The form is seven characters long: with "_x000D_" at i, the "x" is at i + 1, the digits at i
    // + 2 to i + 5 and the closing underscore at i + 6. Checking the length first keeps these
    // indexes inside the string.
    if (i + 7 > s.size() || s[i] != u'_' || s[i + 1] != u'x' || s[i + 6] != u'_')
        return std::nullopt;
    for (qsizetype k = 2; k < 6; ++k)
        if (!IsHex(s[i + k]))
            return std::nullopt;
    // Four hex digits are at most FFFF, so the value fits one UTF-16 unit without loss.
    const auto c = char16_t(s.mid(i + 2, 4).toUInt(nullptr, 16));
    // With Controls, "_x000D_" gives 0x0D and "_x005F_" gives the underscore, but "_x0041_" gives
    // 0x41, which is neither, and stays text.
    if (which == TEscapes::Controls && c >= 0x20 && c != u'_')
        return std::nullopt;
    return c;
}

// The characters XML cannot hold as _xHHHH_ (tab and line feed stay), and an
// underscore that would be read as the start of such a form as _x005F_.
QString EscapeControls(const QString& s, TEscapes which)
{
    // The inverse of UnescapeControls for the same TEscapes. The text "_x000D_" is written as
    // "_x005F_x000D_": its first underscore would start a form and is escaped, the rest is copied.
    // Reading turns "_x005F_" back into an underscore and goes on behind it, at "x000D_", which
    // starts no form. An underscore that starts no form is left alone, so ordinary names do not
    // change.
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if ((c < 0x20 && c != u'\t' && c != u'\n') || (c == u'_' && EscapeAt(s, i, which)))
            out += QStringLiteral("_x") + QString::number(c, 16).toUpper().rightJustified(4, u'0') + u'_';
        else
            out += s[i];
    }
    return out;
}

QString UnescapeControls(const QString& s, TEscapes which)
{
    // Most texts hold no form at all and are returned without being copied character by character.
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (const auto c = EscapeAt(s, i, which)) {
            out += QChar(*c);
            // Six here and one from the loop step over the seven characters of the form. What
            // follows is looked at afresh, so a decoded underscore never joins the text after it
            // into a new form.
            i += 6;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string Utf8(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// ---------------------------------------------------------------- the container

// Writes a zip file in memory, member by member.
class TZipWriter {
public:
    TZipWriter() : buffer_(&bytes_), zip_(&buffer_)
    {
        // Without data descriptors the checksum and sizes of a member stand in its own header,
        // before its data. That asks for an output that can seek back to fill them in, which a
        // QBuffer can.
        zip_.setDataDescriptorWritingEnabled(false);
        ok_ = zip_.open(QuaZip::mdCreate);
    }

    // Packed for speed: the tables are small, and the time is a user's.
    void Add(const char* name, const QByteArray& data, bool compressed = true)
    {
        // After a first failure further members are dropped, so callers add all of them without
        // checking and learn the outcome from Finish.
        if (!ok_)
            return;
        QuaZipFile file(&zip_);
        // Method 0 stores the bytes as they are. A write that takes fewer bytes than given counts
        // as a failure, as the member would be cut short.
        ok_ = file.open(QIODevice::WriteOnly, QuaZipNewInfo(QLatin1String(name)), nullptr, 0,
                        compressed ? Z_DEFLATED : 0, compressed ? Z_BEST_SPEED : 0) &&
            file.write(data) == data.size();
        file.close();
        // Closing flushes what the compressor still holds and completes the member's header, so it
        // can fail after every write went well. The error is therefore asked for after the close.
        ok_ = ok_ && file.getZipError() == ZIP_OK;
    }

    QByteArray Finish(QString* error)
    {
        // The zip directory is written as the archive closes, so bytes_ is no complete zip file
        // before this line. On failure an empty array is returned, and error, which may be null,
        // gets the message.
        zip_.close();
        if (ok_ && zip_.getZipError() == ZIP_OK)
            return bytes_;
        if (error)
            *error = QStringLiteral("cannot make the zip container (error %1)").arg(zip_.getZipError());
        return {};
    }

private:
    // The order of these three matters: zip_ writes into buffer_ and buffer_ into bytes_, so each
    // is made after, and destroyed before, the one it uses.
    QByteArray bytes_;
    QBuffer buffer_;
    QuaZip zip_;
    bool ok_ = false;
};

// A buffer that refuses a seek past its end without a warning on standard error, as
// the zip reader asks for in a damaged file.
class TQuietBuffer final : public QBuffer {
public:
    explicit TQuietBuffer(QByteArray* bytes) : QBuffer(bytes) {}
    // A seek to exactly the end is allowed: with 100 bytes, 100 passes and 101 is refused before
    // QBuffer sees it.
    bool seek(qint64 pos) override { return pos >= 0 && pos <= size() && QBuffer::seek(pos); }
};

std::string TooLarge(const QString& name, qint64 limit)
{
    return Utf8(name) + " unpacks to more than " + std::to_string(limit / (1024 * 1024)) +
        " MiB, far more than a table of mobs";
}

// One member of a zip file as it unpacks, up to a bound: what the XML reader reads.
class TMemberDevice final : public QIODevice {
public:
    TMemberDevice(QuaZip* zip, QString name, qint64 limit) : file_(zip), name_(std::move(name)), limit_(limit)
    {
        // The file opened is the zip's current member, which TZipReader::Has must have selected
        // before. Two opens are needed, of the packed member and of this device itself. Either
        // failing throws, so a device that exists can be read.
        if (!file_.open(QIODevice::ReadOnly) || !open(QIODevice::ReadOnly))
            FailTable("cannot unpack " + Utf8(name_) + " (zip error " + std::to_string(file_.getZipError()) + ")");
    }
    // The unpacked data comes once and in order. A reader that needs the start again needs a new
    // device, as TOdsRows::Open makes.
    bool isSequential() const override { return true; }

    // Where the XML reader stopped early: throws when the member was too large or damaged.
    void Check() const
    {
        // readData can only answer -1, and the XML reader then takes the text for cut off. The
        // true reason is kept in the fields and becomes a message here; with none of them set, the
        // function returns and the caller reports the XML error.
        if (over_)
            FailTable(TooLarge(name_, limit_));
        if (run_ > MaxRunBytes)
            FailTable(Utf8(name_) + " holds more than " + std::to_string(MaxRunBytes / (1024 * 1024)) +
                      " MiB without markup, far more than any cell of a table of mobs");
        if (error_ != UNZ_OK)
            FailTable(Utf8(name_) + " is damaged (zip error " + std::to_string(error_) + ")");
    }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        // Once the end is reached and the checksum was good, every further read answers 0 and does
        // not touch the closed file.
        if (ended_ || max <= 0)
            return 0;
        // A failure is final: later reads fail too, so the XML reader cannot go on behind a gap.
        if (over_ || run_ > MaxRunBytes || error_ != UNZ_OK)
            return -1;
        // One byte more than the bound is asked for, to tell a member that just fits from one that
        // is too large. With a bound of 10 and 10 bytes read, 1 more is asked for: getting none
        // means the end, getting it means too large.
        const qint64 n = file_.read(data, std::min(max, limit_ + 1 - read_));
        if (n < 0) {
            // A failed read must leave an error other than UNZ_OK, or Check would find nothing to
            // report; UNZ_ERRNO stands in when the zip library gives none.
            error_ = file_.getZipError() != UNZ_OK ? file_.getZipError() : UNZ_ERRNO;
            return -1;
        }
        read_ += n;
        if (read_ > limit_) {
            over_ = true;
            return -1;
        }
        const void* lt = memrchr(data, '<', size_t(n));
        // Only the bytes after the last "<" count on. In a piece of 10 bytes with its last "<" at
        // index 3 the run becomes 10 - 3 - 1 = 6; a piece without one adds all its bytes, so a run
        // across several pieces is summed. An empty piece changes nothing.
        run_ = lt ? data + n - static_cast<const char*>(lt) - 1 : run_ + n;
        // The piece that breaks the bound is not handed on, so the XML reader never has to grow
        // its buffer for it.
        if (run_ > MaxRunBytes)
            return -1;
        if (n == 0) { // the end: the member's checksum is checked as it closes
            file_.close();
            error_ = file_.getZipError();
            ended_ = error_ == UNZ_OK;
            return ended_ ? 0 : -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // This keeps a pointer to the zip it was made with, so the TZipReader must outlive the device.
    // The row sources declare their members in that order.
    QuaZipFile file_;
    QString name_;
    qint64 limit_;
    qint64 read_ = 0;
    qint64 run_ = 0; // bytes since the last "<"
    bool over_ = false, ended_ = false;
    int error_ = UNZ_OK;
};

// Reads members of a zip file in memory.
class TZipReader {
public:
    // Throws, with what in the message ("an OpenDocument spreadsheet"), when the bytes
    // are no zip file.
    TZipReader(const QByteArray& bytes, const char* what) : bytes_(bytes), buffer_(&bytes_), zip_(&buffer_)
    {
        if (!zip_.open(QuaZip::mdUnzip))
            FailTable(std::string("not ") + what + ": not a zip file, or a damaged one");
    }

    // More than a question: it also makes the member the current one of the zip, and the next
    // QuaZipFile opened on the zip reads that one. Read and Stream rely on this, and so do not
    // need the name again to open it.
    bool Has(const QString& name) { return zip_.setCurrentFile(name, QuaZip::csSensitive); }

    // The member's bytes; nothing when it is not there.
    std::optional<QByteArray> Read(const QString& name, qint64 limit = MaxMemberBytes)
    {
        if (!Has(name))
            return std::nullopt;
        QuaZipFile file(&zip_);
        if (!file.open(QIODevice::ReadOnly))
            FailTable("cannot unpack " + Utf8(name) + " (zip error " + std::to_string(file.getZipError()) + ")");
        QByteArray data;
        char chunk[65536];
        for (;;) {
            const qint64 n = file.read(chunk, qint64(sizeof chunk));
            if (n < 0)
                FailTable("cannot unpack " + Utf8(name) + " (zip error " + std::to_string(file.getZipError()) + ")");
            if (n == 0)
                break;
            // The bound is checked after each piece, so no more than one piece of 64 KiB is ever
            // held beyond it, whatever size the zip directory claims.
            data.append(chunk, qsizetype(n));
            if (data.size() > limit)
                FailTable(TooLarge(name, limit));
        }
        // The checksum of a fully read member is compared as it closes, so damage that still
        // unpacks shows only now. The data must not be returned before this check.
        file.close();
        if (file.getZipError() != UNZ_OK)
            FailTable(Utf8(name) + " is damaged (zip error " + std::to_string(file.getZipError()) + ")");
        return data;
    }

    // The member as it unpacks (one at a time); null when it is not there.
    std::unique_ptr<TMemberDevice> Stream(const QString& name, qint64 limit = MaxSheetBytes)
    {
        // OdsRows and XlsxRows ask Has before they make a row source, so the null answer does not
        // reach an XML reader there.
        return Has(name) ? std::make_unique<TMemberDevice>(&zip_, name, limit) : nullptr;
    }

private:
    // The array is held here so that the buffer's pointer stays good after the caller's own array
    // is gone. The zip reads the buffer and the buffer reads the array, hence the order of the
    // members.
    QByteArray bytes_;
    TQuietBuffer buffer_;
    QuaZip zip_;
};

void CheckXml(const QXmlStreamReader& r, const std::string& member, const TMemberDevice* device = nullptr)
{
    // The device is asked first, because a member that is too large or damaged looks like badly
    // formed XML to the reader, and that message would mislead. XML read from memory has no
    // device. Without an XML error nothing is thrown, even when the device has failed.
    if (r.hasError() && device)
        device->Check();
    if (r.hasError())
        FailTable(member + " is not well-formed XML (line " + std::to_string(r.lineNumber()) +
                  "): " + Utf8(r.errorString()));
}

// A whole number attribute of 1 or more, as repeat counts are; 1 for anything else.
uint64_t Count(QStringView text)
{
    // A missing attribute, "0", "-3" and "abc" all give 1, so an element always counts at least
    // once. Huge counts are cut to 2^40, which leaves room for adding to them in 64 bits.
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok);
    return ok && v >= 1 ? std::min<uint64_t>(v, uint64_t(1) << 40) : 1;
}

// ---------------------------------------------------------------- rows

// Puts the cells of one row in place: empty cells are counted, not kept, until a
// cell with content follows them; cells past the width are not kept, but the first
// of them with content is.
class TRowBuilder {
public:
    TRowBuilder(TRow& row, size_t width) : row_(row), width_(width)
    {
        // The caller's row is used again from row to row, so what the previous one left is dropped
        // first. The row number is not touched; the row sources set it.
        row_.Cells.clear();
        row_.Extra.reset();
    }

    // Includes the empty cells that are only counted so far. The next cell therefore has the
    // 1-based column Column() + 1.
    uint64_t Column() const { return Saturated(column_, empties_); } // cells placed so far

    void Add(const TCell& cell, uint64_t repeat)
    {
        if (repeat == 0)
            return;
        // A run of thousands of empty cells at the end of a row costs one addition. Cells then
        // ends at the last cell with content, so a row may hold fewer cells than the width.
        if (cell.Empty()) {
            empties_ = Saturated(empties_, repeat);
            return;
        }
        const uint64_t start = Column(); // 0-based
        // Now that content follows, the empty cells before it become real. With one cell placed
        // and two empty ones counted, start is 3: Cells grows from 1 to 3 and the new cell lands
        // at index 3. Beyond the width nothing is filled in.
        while (row_.Cells.size() < width_ && row_.Cells.size() < start)
            row_.Cells.emplace_back();
        for (uint64_t k = 0; k < repeat; ++k) {
            // With a width of 5, a cell repeated 3 times from start 4 is kept once at index 4. The
            // next copy would be at index 5, so it goes to Extra with the 1-based column 6, and
            // the loop ends. A large repeat count thus costs at most the width.
            if (start + k < width_) {
                row_.Cells.push_back(cell);
            } else {
                if (!row_.Extra)
                    row_.Extra.emplace(size_t(std::min<uint64_t>(start + k + 1, SIZE_MAX)), cell);
                break;
            }
        }
        // All repeats count, also those not kept, so that the columns of later cells stay right.
        column_ = Saturated(start, repeat);
        empties_ = 0;
    }

private:
    static uint64_t Saturated(uint64_t a, uint64_t b)
    {
        // The cap is half the range and the test is made by subtraction, so the sum cannot wrap
        // round to a small column however many repeats a row piles up.
        constexpr uint64_t cap = std::numeric_limits<uint64_t>::max() / 2;
        return a >= cap || b >= cap - a ? cap : a + b;
    }

    TRow& row_;
    size_t width_;
    uint64_t column_ = 0; // cells placed before the empty ones counted
    uint64_t empties_ = 0;
};

// ---------------------------------------------------------------- OpenDocument

QByteArray OdsContent(const TSheetTable& t)
{
    // TextColumn must be less than the number of header cells, since the columns behind it are
    // counted by subtraction without a sign. Texts needs one entry for each row of Numbers. The
    // rows of Numbers are indexed by table column, so the text column has a place there that is
    // not read.
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    // Namespaces written before the first element are declared on it, so the whole document uses
    // these prefixes and no element declares its own.
    w.writeNamespace(NsOffice, QStringLiteral("office"));
    w.writeNamespace(NsStyle, QStringLiteral("style"));
    w.writeNamespace(NsText, QStringLiteral("text"));
    w.writeNamespace(NsTable, QStringLiteral("table"));
    w.writeNamespace(NsNumber, QStringLiteral("number"));
    w.writeNamespace(NsFo, QStringLiteral("fo"));
    w.writeStartElement(NsOffice, QStringLiteral("document-content"));
    w.writeAttribute(NsOffice, QStringLiteral("version"), QStringLiteral("1.2"));

    // The text column: cells formatted as text ("@"), so that what is typed there stays text.
    w.writeStartElement(NsOffice, QStringLiteral("automatic-styles"));
    // The styles are tied together by name: the cell style ce1 uses the format N100, and the text
    // column and its cells use ce1. A name changed in one place must change in the others.
    w.writeStartElement(NsNumber, QStringLiteral("text-style"));
    w.writeAttribute(NsStyle, QStringLiteral("name"), QStringLiteral("N100"));
    w.writeEmptyElement(NsNumber, QStringLiteral("text-content"));
    w.writeEndElement();
    w.writeStartElement(NsStyle, QStringLiteral("style"));
    w.writeAttribute(NsStyle, QStringLiteral("name"), QStringLiteral("co1"));
    w.writeAttribute(NsStyle, QStringLiteral("family"), QStringLiteral("table-column"));
    // The writer leaves an empty element open for attributes until the next element or text is
    // written, so the attribute below belongs to this one.
    w.writeEmptyElement(NsStyle, QStringLiteral("table-column-properties"));
    w.writeAttribute(NsStyle, QStringLiteral("column-width"), QStringLiteral("1.3in"));
    w.writeEndElement();
    w.writeEmptyElement(NsStyle, QStringLiteral("style"));
    w.writeAttribute(NsStyle, QStringLiteral("name"), QStringLiteral("ce1"));
    w.writeAttribute(NsStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
    w.writeAttribute(NsStyle, QStringLiteral("data-style-name"), QStringLiteral("N100"));
    w.writeEndElement(); // automatic-styles

    w.writeStartElement(NsOffice, QStringLiteral("body"));
    w.writeStartElement(NsOffice, QStringLiteral("spreadsheet"));
    w.writeStartElement(NsTable, QStringLiteral("table"));
    w.writeAttribute(NsTable, QStringLiteral("name"), FromUtf8(t.Name));
    const size_t width = t.Header.size();
    // A count of 0 writes nothing, as a column element stands for at least one column. With 10
    // columns and the text column at index 3, this gives 3 plain columns before it and 10 - 3 - 1
    // = 6 after it.
    const auto columns = [&](size_t n) {
        if (n == 0)
            return;
        w.writeEmptyElement(NsTable, QStringLiteral("table-column"));
        if (n > 1)
            w.writeAttribute(NsTable, QStringLiteral("number-columns-repeated"), QString::number(n));
    };
    columns(t.TextColumn);
    w.writeEmptyElement(NsTable, QStringLiteral("table-column"));
    w.writeAttribute(NsTable, QStringLiteral("style-name"), QStringLiteral("co1"));
    // The default style reaches cells that have none of their own, so rows a user adds below the
    // table are text in this column too.
    w.writeAttribute(NsTable, QStringLiteral("default-cell-style-name"), QStringLiteral("ce1"));
    columns(width - t.TextColumn - 1);

    const auto textCell = [&](const std::string& text, bool styled) {
        w.writeStartElement(NsTable, QStringLiteral("table-cell"));
        if (styled)
            w.writeAttribute(NsTable, QStringLiteral("style-name"), QStringLiteral("ce1"));
        // No string-value attribute is written, so the text is what the paragraphs say; ReadCell
        // reads it back from them.
        w.writeAttribute(NsOffice, QStringLiteral("value-type"), QStringLiteral("string"));
        // Each line a paragraph; spaces that XML readers would fold, and tabs, as elements.
        for (const QString& line : EscapeControls(FromUtf8(text), TEscapes::Controls).split(QLatin1Char('\n'))) {
            // An empty text still gives one empty paragraph, as split returns one empty part for
            // it. The escaping before the split leaves line feeds and tabs alone, so they can be
            // handled here.
            w.writeStartElement(NsText, QStringLiteral("p"));
            // Plain characters gather here and are written before each element, so that text and
            // elements keep their order.
            QString run;
            for (qsizetype i = 0; i < line.size();) {
                if (line[i] == u'\t') {
                    w.writeCharacters(run), run.clear();
                    w.writeEmptyElement(NsText, QStringLiteral("tab"));
                    ++i;
                    continue;
                }
                if (line[i] != u' ') {
                    run += line[i++];
                    continue;
                }
                qsizetype n = 0;
                while (i + n < line.size() && line[i + n] == u' ')
                    ++n;
                // A single space stays a character only between two characters that are no tabs.
                // In "a b" it does; in "a  b" the two become one element with a count of 2; a
                // space at the start or end of a line becomes an element, or a reader would drop
                // or fold it.
                const bool inside = i > 0 && i + n < line.size() && line[i - 1] != u'\t' && line[i + n] != u'\t';
                if (n == 1 && inside) {
                    run += u' ';
                } else {
                    w.writeCharacters(run), run.clear();
                    w.writeEmptyElement(NsText, QStringLiteral("s"));
                    if (n > 1)
                        w.writeAttribute(NsText, QStringLiteral("c"), QString::number(n));
                }
                i += n;
            }
            w.writeCharacters(run);
            w.writeEndElement();
        }
        w.writeEndElement();
    };

    // TOdsRows::Next goes into this group as into any other, so the header comes back as the first
    // row.
    w.writeStartElement(NsTable, QStringLiteral("table-header-rows"));
    w.writeStartElement(NsTable, QStringLiteral("table-row"));
    for (size_t c = 0; c < width; ++c)
        textCell(t.Header[c], c == t.TextColumn);
    w.writeEndElement();
    w.writeEndElement();
    for (size_t r = 0; r < t.Numbers.size(); ++r) {
        w.writeStartElement(NsTable, QStringLiteral("table-row"));
        for (size_t c = 0; c < width;) {
            if (c == t.TextColumn) {
                textCell(t.Texts[r], true);
                ++c;
                continue;
            }
            // Equal numbers side by side in one cell repeated, as spreadsheets write them.
            const unsigned value = t.Numbers[r][c];
            size_t n = 1;
            // The values 7, 7, 0 become a cell 7 repeated twice and a cell 0. The run also stops
            // at the text column, whose place in Numbers is no cell; going past it would swallow
            // the text and shift the rest of the row.
            while (c + n < width && c + n != t.TextColumn && t.Numbers[r][c + n] == value)
                ++n;
            const QString v = QString::number(value);
            w.writeStartElement(NsTable, QStringLiteral("table-cell"));
            w.writeAttribute(NsOffice, QStringLiteral("value-type"), QStringLiteral("float"));
            w.writeAttribute(NsOffice, QStringLiteral("value"), v);
            if (n > 1)
                w.writeAttribute(NsTable, QStringLiteral("number-columns-repeated"), QString::number(n));
            // The attribute holds the number and the paragraph what is shown. ReadCell takes the
            // number from the attribute first.
            w.writeTextElement(NsText, QStringLiteral("p"), v);
            w.writeEndElement();
            c += n;
        }
        w.writeEndElement();
    }
    // This closes the elements still open, from the table out to the document.
    w.writeEndDocument();
    return xml;
}

QByteArray OdsManifest()
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeNamespace(NsManifest, QStringLiteral("manifest"));
    w.writeStartElement(NsManifest, QStringLiteral("manifest"));
    w.writeAttribute(NsManifest, QStringLiteral("version"), QStringLiteral("1.2"));
    // The root entry "/" names the type of the whole document, and each further entry a member. A
    // member added in OdsFromTable needs an entry here as well.
    w.writeEmptyElement(NsManifest, QStringLiteral("file-entry"));
    w.writeAttribute(NsManifest, QStringLiteral("full-path"), QStringLiteral("/"));
    w.writeAttribute(NsManifest, QStringLiteral("version"), QStringLiteral("1.2"));
    w.writeAttribute(NsManifest, QStringLiteral("media-type"), QLatin1String(OdsMime));
    w.writeEmptyElement(NsManifest, QStringLiteral("file-entry"));
    w.writeAttribute(NsManifest, QStringLiteral("full-path"), QStringLiteral("content.xml"));
    w.writeAttribute(NsManifest, QStringLiteral("media-type"), QStringLiteral("text/xml"));
    w.writeEndDocument();
    return xml;
}

// The rows of one table of an OpenDocument spreadsheet's content, read as they are
// asked for.
class TOdsRows final : public TRowSource {
public:
    // Leaves the XML reader just inside the start of the chosen table, where Next goes on. Since
    // the member cannot be rewound, each pass unpacks it again: one pass when the first sheet has
    // the name, otherwise a second to find its index and a third to get there.
    TOdsRows(std::unique_ptr<TZipReader> zip, std::string_view sheetName) : zip_(std::move(zip))
    {
        // Find the sheet first, then read from its start.
        const auto isTable = [](const QXmlStreamReader& r) {
            return r.isStartElement() && r.namespaceUri() == NsTable && r.name() == u"table";
        };
        const QString wanted = FromUtf8(std::string(sheetName));
        const auto named = [&](const QXmlStreamReader& r) {
            // Sheet names are compared without regard to case.
            return r.attributes().value(NsTable, QStringLiteral("name")).compare(wanted, Qt::CaseInsensitive) == 0;
        };
        // Most often the first sheet is the one: then it is read at once.
        Open();
        // Only the first table is looked at. When it is not the one wanted, or there is none, the
        // loop ends and the next pass goes through all of them.
        while (!r_.atEnd()) {
            r_.readNext();
            if (isTable(r_)) {
                if (named(r_))
                    return;
                break;
            }
        }
        Check();
        int index = -1, count = 0;
        Open();
        while (!r_.atEnd()) {
            r_.readNext();
            if (!isTable(r_))
                continue;
            // The first sheet with the name wins; index stays -1 while none has it.
            if (index < 0 && named(r_))
                index = count;
            ++count;
            // Skipping the whole table keeps tables nested in its cells out of the count, so the
            // index means the same in the pass below.
            r_.skipCurrentElement();
        }
        Check();
        if (count == 0)
            FailTable("the spreadsheet holds no sheet");
        // When no sheet has the name, the first one is read instead.
        index = std::max(index, 0);
        Open();
        // For index 2, seen goes from -1 to 0 and 1, skipping those tables, and then to 2, which
        // is not skipped and ends the loop with the reader at its start.
        for (int seen = -1; seen < index && !r_.atEnd();) {
            r_.readNext();
            if (isTable(r_) && ++seen < index)
                r_.skipCurrentElement();
        }
        Check();
    }

    bool Padded() const override { return true; }

    bool Next(TRow& row, size_t width) override
    {
        // A repeated row is handed out one copy at a time, each with its own number, so even a
        // huge repeat count needs room for one row only.
        if (copies_ > 0) {
            --copies_;
            row = copy_;
            row.Number = next_++;
            return true;
        }
        if (done_)
            return false;
        // To the next row of this table, through groups of rows.
        while (!r_.atEnd()) {
            const auto token = r_.readNext();
            if (token == QXmlStreamReader::EndElement) {
                // ReadRow and skipCurrentElement consume the end tags of what they read, so an end
                // tag seen here closes a group of rows or the table itself. depth_ starts at 1 for
                // the table and rises with each group; reaching 0 means the table is done.
                if (--depth_ == 0) {
                    done_ = true;
                    return false;
                }
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            // Elements of other namespaces are skipped whole, so their end tags do not lower
            // depth_.
            if (r_.namespaceUri() != NsTable) {
                r_.skipCurrentElement();
                continue;
            }
            const auto name = r_.name();
            if (name == u"table-header-rows" || name == u"table-row-group" || name == u"table-rows") {
                ++depth_;
                continue;
            }
            if (name != u"table-row") {
                r_.skipCurrentElement();
                continue;
            }
            // The count is taken before ReadRow, which moves the reader on and loses the
            // attributes of the row.
            const uint64_t repeat = Count(r_.attributes().value(NsTable, QStringLiteral("number-rows-repeated")));
            ReadRow(row, width);
            row.Number = next_;
            // Spreadsheets often end a sheet with one blank row repeated up to their last line. It
            // is given once while the numbering moves on by the full count: a blank row 5 repeated
            // 10 times is followed by row 15.
            if (row.Blank()) {
                next_ += (long long)std::min<uint64_t>(repeat, 1u << 30);
            } else {
                ++next_;
                // A row 5 with content and a count of 3 is returned now, and copies_ becomes 2 for
                // the rows 6 and 7.
                copies_ = repeat - 1;
                copy_ = row;
            }
            return true;
        }
        // Coming here means the input stopped before the end of the table. Check throws when the
        // XML or the member gives a reason, and the message below covers the rest, so a cut sheet
        // is not taken for a short one.
        Check();
        FailTable("content.xml ends inside its sheet");
    }

private:
    void ReadRow(TRow& row, size_t width)
    {
        TRowBuilder cells(row, width);
        while (!r_.atEnd()) {
            const auto token = r_.readNext();
            // Cells and other elements are consumed together with their end tags, so the first one
            // seen here is the row's own.
            if (token == QXmlStreamReader::EndElement)
                return; // the row's end
            if (token != QXmlStreamReader::StartElement)
                continue;
            // Covered cells lie under a merged cell and are not shown, but they take up columns.
            // Without counting them the cells behind a merge would move to the left.
            if (r_.namespaceUri() == NsTable && (r_.name() == u"table-cell" || r_.name() == u"covered-table-cell")) {
                const uint64_t repeat =
                    Count(r_.attributes().value(NsTable, QStringLiteral("number-columns-repeated")));
                // The column passed on is used for messages only. Add then places the cell and its
                // repeats and moves Column() forward.
                cells.Add(ReadCell(cells.Column() + 1), repeat);
            } else {
                r_.skipCurrentElement();
            }
        }
        Check();
    }

    // Called with the reader on the start tag of a cell, and leaves it on the end tag. Elements
    // inside are consumed whole, so the first end tag the loop meets is the cell's.
    TCell ReadCell(uint64_t column)
    {
        TCell cell;
        const QXmlStreamAttributes a = r_.attributes();
        const auto type = a.value(NsOffice, QStringLiteral("value-type"));
        const bool typed = !type.isEmpty();
        if (type == u"float" || type == u"percentage" || type == u"currency") {
            cell.Kind = TCellKind::Number;
            // The attribute is the number itself, independent of how it is displayed: a percentage
            // of 0.5 may be shown as "50%". Text gets the shown form below.
            cell.Value = Utf8(a.value(NsOffice, QStringLiteral("value")).toString());
        } else if (type == u"string" || !typed) {
            cell.Kind = TCellKind::Text;
        } else {
            // Dates, times and truth values come here. They are kept apart from text, since what
            // is shown is the spreadsheet's own rendering.
            cell.Kind = TCellKind::Other;
        }
        const bool hasStringValue = a.hasAttribute(NsOffice, QStringLiteral("string-value"));
        // When this attribute is present it is the whole text, and the paragraphs, which show the
        // same cell, are skipped so that the text is not doubled.
        QString text = a.value(NsOffice, QStringLiteral("string-value")).toString();

        // The paragraphs, one line each; inside them white space is folded as ODF
        // says, and spaces, tabs and line breaks given as elements are kept.
        int paragraphs = 0;
        while (!r_.atEnd()) {
            const auto token = r_.readNext();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (r_.namespaceUri() != NsText || r_.name() != u"p" || hasStringValue) {
                r_.skipCurrentElement(); // annotations, pictures and the like
                continue;
            }
            // The line feed goes between paragraphs and not after the last, so "a" and "b" give
            // "a\nb", the reverse of the split done on writing.
            if (paragraphs++ > 0)
                text += u'\n';
            ReadParagraph(text, column);
        }
        Check();
        // Forms are decoded after the paragraphs are joined and the white space is folded, so a
        // decoded control character is not folded away. A cell of another kind keeps its text as
        // shown.
        cell.Text = Utf8(cell.Kind == TCellKind::Other ? text : UnescapeControls(text, TEscapes::Controls));
        // Each of the two stands in for the other when it is missing, so a number cell has both
        // unless the file gives neither.
        if (cell.Kind == TCellKind::Number && cell.Value.empty())
            cell.Value = cell.Text;
        if (cell.Kind == TCellKind::Number && cell.Text.empty())
            cell.Text = cell.Value;
        // A cell that has no type but does have text stays a text cell; only one without both is
        // plain.
        if (!typed && cell.Text.empty())
            cell.Kind = TCellKind::Plain; // an empty cell
        return cell;
    }

    void ReadParagraph(QString& text, uint64_t column)
    {
        bool folded = true; // at the start, white space is dropped
        int depth = 1;
        // The limit is for the whole cell, since text already holds its earlier paragraphs, and it
        // is checked before the text grows. The row in the message is right because Next raises
        // next_ only after the row is read.
        const auto grow = [&](qsizetype n, QChar c) {
            if (size_t(text.size()) + size_t(n) > MaxCellChars)
                FailTable(At(next_, column) + ": a cell of more than " + std::to_string(MaxCellChars) + " characters");
            text += QString(n, c);
            folded = false;
        };
        while (depth > 0 && !r_.atEnd()) {
            const auto token = r_.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::Characters) {
                for (const QChar c : r_.text()) {
                    const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
                    // Runs of white space become one space, also across line breaks in the XML and
                    // across spans: "a", a line feed, two spaces and "b" give "a b". A single
                    // space at the end of the paragraph stays.
                    if (space && folded)
                        continue;
                    grow(1, space ? QChar(u' ') : c);
                    // This has to follow grow, which clears the flag; set before it, the next
                    // space would not be folded.
                    folded = space;
                }
            } else if (token == QXmlStreamReader::StartElement) {
                const auto name = r_.name();
                const bool textNs = r_.namespaceUri() == NsText;
                if (textNs && name == u"s") {
                    const uint64_t n = Count(r_.attributes().value(NsText, QStringLiteral("c")));
                    // The count may be as large as 2^40. Cut to one more than the limit it is
                    // still refused by grow, but without first making a string of that size. A
                    // missing count means one space.
                    grow(qsizetype(std::min<uint64_t>(n, MaxCellChars + 1)), u' ');
                    r_.skipCurrentElement();
                } else if (textNs && name == u"tab") {
                    // grow clears the folding flag, so a space typed after a tab or another space
                    // element is kept.
                    grow(1, u'\t');
                    r_.skipCurrentElement();
                } else if (textNs && name == u"line-break") {
                    grow(1, u'\n');
                    r_.skipCurrentElement();
                } else if ((textNs && (name == u"note" || name == u"ruby-text")) || r_.namespaceUri() == NsOffice) {
                    // Footnotes, the reading aid of ruby text and annotations are not part of what
                    // the cell says, so their text is left out.
                    r_.skipCurrentElement();
                } else {
                    ++depth; // a span, a link: its text counts
                }
            }
        }
    }

    // The content from its start, in a new reader.
    void Open()
    {
        // The order is needed: the reader lets go of the old device before that is destroyed, and
        // the old one is closed before the next is made, as the zip gives one open member at a
        // time.
        r_.clear();
        device_.reset();
        device_ = zip_->Stream(QStringLiteral("content.xml"));
        r_.setDevice(device_.get());
    }
    void Check() const { CheckXml(r_, "content.xml", device_.get()); }

    // Destroyed in reverse order: the reader, then the device it reads, then the zip the device
    // unpacks from. Moving zip_ below device_ would leave the device with a zip that is gone.
    std::unique_ptr<TZipReader> zip_;
    std::unique_ptr<TMemberDevice> device_;
    QXmlStreamReader r_;
    int depth_ = 1; // inside the table element
    bool done_ = false;
    long long next_ = 1; // the number of the next row
    uint64_t copies_ = 0; // repeats of copy_ still to give
    TRow copy_;
};

// ---------------------------------------------------------------- Office Open XML

QString ColumnLetters(size_t column) // 0-based
{
    QString s;
    // The letters count 1 to 26 and have no zero, hence the n - 1. Column 27 starts with n = 28:
    // 27 % 26 = 1 gives "B", then n = 27 / 26 = 1 gives "A", so the name is "AB". Column 25 gives
    // "Z" and stops.
    for (size_t n = column + 1; n > 0; n = (n - 1) / 26)
        s.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
    return s;
}

QByteArray XmlOf(const std::function<void(QXmlStreamWriter&)>& body)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    // The body writes everything from the root element on. An element it leaves open is closed by
    // the line below.
    body(w);
    w.writeEndDocument();
    return xml;
}

void Relationship(QXmlStreamWriter& w, const char* id, const char* type, const char* target)
{
    // Written without a namespace, so it falls under the default one, which the caller must have
    // declared.
    w.writeEmptyElement(QStringLiteral("Relationship"));
    w.writeAttribute(QStringLiteral("Id"), QLatin1String(id));
    w.writeAttribute(QStringLiteral("Type"), QLatin1String(type));
    w.writeAttribute(QStringLiteral("Target"), QLatin1String(target));
}

QByteArray XlsxSheet(const TSheetTable& t)
{
    return XmlOf([&](QXmlStreamWriter& w) {
        w.writeDefaultNamespace(NsMain);
        w.writeStartElement(NsMain, QStringLiteral("worksheet"));
        // The format wants the column settings before sheetData.
        w.writeStartElement(NsMain, QStringLiteral("cols"));
        w.writeEmptyElement(NsMain, QStringLiteral("col"));
        // Columns count from 1 here, and min and max name a range, in this case of one column.
        const QString text = QString::number(t.TextColumn + 1);
        w.writeAttribute(QStringLiteral("min"), text);
        w.writeAttribute(QStringLiteral("max"), text);
        w.writeAttribute(QStringLiteral("width"), QStringLiteral("18"));
        // An index into cellXfs of XlsxStyles: 0 is the default style and 1 the text format. The
        // text cells use the same index, so the order of the entries there must not change.
        w.writeAttribute(QStringLiteral("style"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
        w.writeEndElement();
        w.writeStartElement(NsMain, QStringLiteral("sheetData"));
        const auto textCell = [&](const QString& ref, const std::string& s, bool styled) {
            w.writeStartElement(NsMain, QStringLiteral("c"));
            w.writeAttribute(QStringLiteral("r"), ref);
            if (styled)
                w.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
            // The text stands in the cell itself, so the workbook needs no member of shared texts.
            w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            w.writeStartElement(NsMain, QStringLiteral("is"));
            w.writeStartElement(NsMain, QStringLiteral("t"));
            // Without this a spreadsheet may drop spaces at the start and end of the text.
            w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            // Spreadsheets decode every form in this format, so all of them are protected: a name
            // "_x0041_" is written as "_x005F_x0041_" and not opened as "A".
            w.writeCharacters(EscapeControls(FromUtf8(s), TEscapes::All));
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        };
        const size_t width = t.Header.size();
        // One round more than there are data rows, as r = 0 is the header. Data row r - 1
        // therefore goes to sheet row r + 1: the first one to row 2.
        for (size_t r = 0; r <= t.Numbers.size(); ++r) {
            const QString rowNumber = QString::number(r + 1);
            w.writeStartElement(NsMain, QStringLiteral("row"));
            w.writeAttribute(QStringLiteral("r"), rowNumber);
            for (size_t c = 0; c < width; ++c) {
                const QString ref = ColumnLetters(c) + rowNumber;
                if (r == 0) {
                    textCell(ref, t.Header[c], c == t.TextColumn);
                } else if (c == t.TextColumn) {
                    textCell(ref, t.Texts[r - 1], true);
                } else {
                    // A cell without a type attribute is a number, which is also how
                    // TXlsxRows::ReadCell takes it.
                    w.writeStartElement(NsMain, QStringLiteral("c"));
                    w.writeAttribute(QStringLiteral("r"), ref);
                    w.writeTextElement(NsMain, QStringLiteral("v"), QString::number(t.Numbers[r - 1][c]));
                    w.writeEndElement();
                }
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    });
}

// A cell style that formats as text (number format 49, "@") beside the default one.
const char* const XlsxStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>\n";

// The text of a string item (<si>, <is>): its <t>, or the <t> of each run, without
// the phonetic runs.
QString ReadStringItem(QXmlStreamReader& r)
{
    // Called with the reader on the item's start tag and returns with it on the end tag. depth
    // counts the item and the runs gone into; the other elements are consumed with their end tags
    // and do not change it.
    QString text;
    int depth = 1;
    while (depth > 0 && !r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            if (r.name() == u"t") {
                text += r.readElementText(QXmlStreamReader::SkipChildElements);
                if (size_t(text.size()) > MaxCellChars)
                    FailTable("a text of more than " + std::to_string(MaxCellChars) + " characters");
            } else if (r.name() == u"r") {
                ++depth;
            } else {
                r.skipCurrentElement(); // phonetic runs, run properties
            }
        }
    }
    // Decoding waits until the runs are joined, as the formatting may split a form between two of
    // them.
    return UnescapeControls(text, TEscapes::All);
}

// A cell reference's column ("C7": 3); 0 for none or a bad one.
uint64_t RefColumn(QStringView ref)
{
    uint64_t c = 0;
    qsizetype i = 0;
    // "AB12" gives 1, then 1 * 26 + 2 = 28. Lower case counts as upper case.
    for (; i < ref.size() && i < 4 && ref[i].isLetter() && ref[i].unicode() < 128; ++i)
        c = c * 26 + uint64_t(ref[i].toUpper().unicode() - u'A' + 1);
    // Up to three letters are a column, which covers the widest sheets, up to XFD. A fourth
    // letter, no letter, or something other than a digit after the letters gives 0. Of the row
    // part no more than the first character is looked at, as the row element gives the number.
    return i > 0 && i < 4 && (i == ref.size() || ref[i].isDigit()) ? c : 0;
}

class TXlsxRows final : public TRowSource {
public:
    TXlsxRows(std::unique_ptr<TZipReader> zip, const QString& sheet, std::vector<std::string> strings)
        : zip_(std::move(zip)), strings_(std::move(strings))
    {
        device_ = zip_->Stream(sheet);
        r_.setDevice(device_.get());
        // Goes into the worksheet element, skips what comes before the rows, and returns just
        // inside sheetData, where Next goes on. A well-formed sheet without sheetData reads as one
        // with no rows.
        while (r_.readNextStartElement()) {
            if (r_.name() == u"sheetData")
                return;
            if (r_.name() != u"worksheet")
                r_.skipCurrentElement();
        }
        CheckXml(r_, "the sheet", device_.get());
        done_ = true;
    }

    bool Padded() const override { return true; }

    bool Next(TRow& row, size_t width) override
    {
        // Each row is consumed with its end tag, so the call answers false at the end of
        // sheetData, and also on an error.
        while (!done_ && r_.readNextStartElement()) {
            if (r_.name() != u"row") {
                r_.skipCurrentElement();
                continue;
            }
            bool ok = false;
            const long long n = r_.attributes().value(QStringLiteral("r")).toLongLong(&ok);
            // Blank rows may be left out of the file, so the numbers can jump, for instance from 2
            // to 7. A row whose number is missing, not a number or out of range follows the one
            // before it.
            row.Number = ok && n > 0 && n < (1LL << 40) ? n : last_ + 1;
            last_ = row.Number;
            ReadRow(row, width);
            return true;
        }
        // Tells the proper end of the rows from a broken file, which would otherwise look like a
        // shorter table.
        CheckXml(r_, "the sheet", device_.get());
        done_ = true;
        return false;
    }

private:
    void ReadRow(TRow& row, size_t width)
    {
        TRowBuilder cells(row, width);
        while (r_.readNextStartElement()) {
            if (r_.name() != u"c") {
                r_.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = r_.attributes();
            const auto ref = a.value(QStringLiteral("r"));
            // A cell may leave out its reference and then follows the one before it.
            const uint64_t column = ref.isEmpty() ? cells.Column() + 1 : RefColumn(ref);
            if (column == 0)
                FailTable("row " + std::to_string(row.Number) + ": a cell reference \"" +
                          Utf8(ref.left(12).toString()) + "\" that names no column");
            // Columns must rise within a row. After C7, a cell B7 has column 2 while 3 are placed,
            // and is refused. The subtraction below relies on this check, as it has no sign.
            if (column <= cells.Column())
                FailTable(At(row.Number, column) + ": a cell given twice or out of order");
            // Empty cells are often left out of the file, so the gap is counted here. C7 straight
            // after A7 gives 3 - 1 - 1 = 1 empty cell; a neighbour gives 0, which Add ignores.
            cells.Add(TCell {}, column - 1 - cells.Column());
            cells.Add(ReadCell(a.value(QStringLiteral("t")).toString(), row.Number, column), 1);
        }
        CheckXml(r_, "the sheet", device_.get());
    }

    TCell ReadCell(const QString& type, long long row, uint64_t column)
    {
        QString value, inlineText;
        bool hasInline = false;
        while (r_.readNextStartElement()) {
            if (r_.name() == u"v") {
                // The stored value; what it means depends on the cell's type and is settled after
                // all children are read.
                value = r_.readElementText(QXmlStreamReader::SkipChildElements);
            } else if (r_.name() == u"is") {
                inlineText = ReadStringItem(r_);
                hasInline = true;
            } else {
                r_.skipCurrentElement(); // the formula, extensions
            }
        }
        TCell cell;
        // The value is a 0-based index into the shared texts: "2" is the third. One that is no
        // number or lies past the end is refused, since the cell's text cannot be known.
        if (type == u"s") {
            bool ok = false;
            const qulonglong i = value.toULongLong(&ok);
            if (!ok || i >= strings_.size())
                FailTable(At(row, column) + ": the shared text " + Utf8(value.left(12)) + " is not in the file");
            cell.Kind = TCellKind::Text;
            cell.Text = strings_[size_t(i)];
        } else if (type == u"inlineStr") {
            cell.Kind = TCellKind::Text;
            cell.Text = Utf8(hasInline ? inlineText : value);
        } else if ((type.isEmpty() || type == u"n") && !value.isEmpty()) {
            cell.Kind = TCellKind::Number;
            // The file holds the number as stored and not as displayed, so both fields get the
            // same text.
            cell.Value = cell.Text = Utf8(value.trimmed());
        } else if (!value.isEmpty()) {
            cell.Kind = TCellKind::Other; // a formula's text, a truth value, an error, a date
            cell.Text = Utf8(value);
        }
        // A cell that has a style but no value matches no case above and is returned as the
        // default cell.
        return cell;
    }

    // The device unpacks from the zip and the reader reads the device, so these are declared in
    // that order and destroyed in reverse.
    std::unique_ptr<TZipReader> zip_;
    std::unique_ptr<TMemberDevice> device_;
    std::vector<std::string> strings_;
    QXmlStreamReader r_;
    long long last_ = 0;
    bool done_ = false;
};

// Relationship targets by id, from a .rels member.
std::vector<std::pair<QString, QString>> Relationships(const QByteArray& xml, const char* member)
{
    // Each relationship goes in twice with the same target, once under its id and once under its
    // type, so one search can answer for either.
    std::vector<std::pair<QString, QString>> out; // id or type, target
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship") {
            const auto a = r.attributes();
            out.emplace_back(a.value(QStringLiteral("Id")).toString(), a.value(QStringLiteral("Target")).toString());
            out.emplace_back(a.value(QStringLiteral("Type")).toString(), out.back().second);
        }
    }
    CheckXml(r, member);
    return out;
}

// A relationship's target as a member name, against the folder of the part it is of.
QString MemberOf(const QString& folder, QString target)
{
    // A target with a leading slash counts from the root of the package, while zip members are
    // named without the slash.
    if (target.startsWith(u'/'))
        return target.mid(1);
    // Splitting an empty folder would give one empty part and so a leading slash in the result.
    // From the folder "xl", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml" and
    // "../a.xml" becomes "a.xml".
    QStringList parts = folder.isEmpty() ? QStringList() : folder.split(u'/');
    for (const QString& p : target.split(u'/')) {
        // A step up from the root is ignored.
        if (p == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (p != QLatin1String("."))
            parts << p;
    }
    return parts.join(u'/');
}

} // namespace

// Returns an empty array on failure, with the reason in error when that is not null. XlsxFromTable
// does the same.
QByteArray OdsFromTable(const TSheetTable& table, QString* error)
{
    TZipWriter zip;
    zip.Add("mimetype", QByteArray(OdsMime), false); // first and stored, as the format asks
    zip.Add("META-INF/manifest.xml", OdsManifest());
    zip.Add("content.xml", OdsContent(table));
    return zip.Finish(error);
}

QByteArray XlsxFromTable(const TSheetTable& table, QString* error)
{
    // The common start of the three content types below; the workbook's, for instance, ends in
    // "sheet.main+xml".
    const QString main = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.");
    TZipWriter zip;
    zip.Add("[Content_Types].xml", XmlOf([&](QXmlStreamWriter& w) {
                const QString ns = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
                w.writeDefaultNamespace(ns);
                w.writeStartElement(ns, QStringLiteral("Types"));
                w.writeEmptyElement(ns, QStringLiteral("Default"));
                w.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
                w.writeAttribute(QStringLiteral("ContentType"),
                                 QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
                w.writeEmptyElement(ns, QStringLiteral("Default"));
                w.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
                w.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
                // The extension xml has a general type above, so each part with a meaning of its
                // own needs an override. These names begin with a slash, unlike the names of the
                // zip members.
                for (const auto& [part, type] : {std::pair {"/xl/workbook.xml", "sheet.main+xml"},
                                                 {"/xl/worksheets/sheet1.xml", "worksheet+xml"},
                                                 {"/xl/styles.xml", "styles+xml"}}) {
                    w.writeEmptyElement(ns, QStringLiteral("Override"));
                    w.writeAttribute(QStringLiteral("PartName"), QLatin1String(part));
                    w.writeAttribute(QStringLiteral("ContentType"), main + QLatin1String(type));
                }
                w.writeEndElement();
            }));
    const char* const docRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    zip.Add("_rels/.rels", XmlOf([&](QXmlStreamWriter& w) {
                w.writeDefaultNamespace(NsPackageRel);
                w.writeStartElement(NsPackageRel, QStringLiteral("Relationships"));
                // This is where a reader starts: the package's relationships lead to the workbook,
                // and the workbook's lead to the sheet and the styles. The names must match the
                // members added below.
                Relationship(w, "rId1", (std::string(docRel) + "officeDocument").c_str(), "xl/workbook.xml");
                w.writeEndElement();
            }));
    zip.Add("xl/workbook.xml", XmlOf([&](QXmlStreamWriter& w) {
                w.writeDefaultNamespace(NsMain);
                w.writeNamespace(NsRel, QStringLiteral("r"));
                w.writeStartElement(NsMain, QStringLiteral("workbook"));
                w.writeStartElement(NsMain, QStringLiteral("sheets"));
                w.writeEmptyElement(NsMain, QStringLiteral("sheet"));
                w.writeAttribute(QStringLiteral("name"), FromUtf8(table.Name));
                w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
                // Looked up in the workbook's own relationships, where rId1 is the sheet. The rId1
                // of the package above belongs to another list.
                w.writeAttribute(NsRel, QStringLiteral("id"), QStringLiteral("rId1"));
                w.writeEndElement();
                w.writeEndElement();
            }));
    zip.Add("xl/_rels/workbook.xml.rels", XmlOf([&](QXmlStreamWriter& w) {
                w.writeDefaultNamespace(NsPackageRel);
                w.writeStartElement(NsPackageRel, QStringLiteral("Relationships"));
                Relationship(w, "rId1", (std::string(docRel) + "worksheet").c_str(), "worksheets/sheet1.xml");
                // No element refers to this id: the styles are found by the type of the
                // relationship.
                Relationship(w, "rId2", (std::string(docRel) + "styles").c_str(), "styles.xml");
                w.writeEndElement();
            }));
    zip.Add("xl/styles.xml", QByteArray(XlsxStyles));
    zip.Add("xl/worksheets/sheet1.xml", XlsxSheet(table));
    return zip.Finish(error);
}

TSheetKind SheetKindOf(const QByteArray& file)
{
    // The mark that begins the first member of a zip file. Other files, such as text tables, leave
    // here without a zip being opened.
    if (!file.startsWith("PK\x03\x04"))
        return TSheetKind::None;
    try {
        TZipReader zip(file, "a spreadsheet");
        // A mimetype member settles the matter: any other type gives None, even when a content.xml
        // is there. A real one is short, so 256 bytes are enough, and a longer one ends in the
        // catch below.
        if (const auto mime = zip.Read(QStringLiteral("mimetype"), 256))
            return mime->trimmed() == OdsMime ? TSheetKind::Ods : TSheetKind::None;
        if (zip.Has(QStringLiteral("[Content_Types].xml")) || zip.Has(QStringLiteral("xl/workbook.xml")))
            return TSheetKind::Xlsx;
        // An OpenDocument file packed again by hand may have lost its mimetype; its content.xml is
        // then taken as the sign.
        if (zip.Has(QStringLiteral("content.xml")))
            return TSheetKind::Ods;
    } catch (const TTableError&) {}
    // A damaged zip or an unreadable member comes here too, so the caller gets None and no
    // TTableError.
    return TSheetKind::None;
}

std::unique_ptr<TRowSource> OdsRows(const QByteArray& file, std::string_view sheetName)
{
    auto zip = std::make_unique<TZipReader>(file, "an OpenDocument spreadsheet");
    // A missing mimetype is let through, as SheetKindOf does. One that names another type, such as
    // a text document, is refused by name, with at most 80 characters of it in the message.
    if (const auto mime = zip->Read(QStringLiteral("mimetype"), 256); mime && mime->trimmed() != OdsMime)
        FailTable("an OpenDocument file, but not a spreadsheet (" +
                  Utf8(QString::fromLatin1(mime->trimmed().left(80))) + ")");
    if (!zip->Has(QStringLiteral("content.xml")))
        FailTable("not an OpenDocument spreadsheet: it has no content.xml");
    // The row source takes over the zip, since it unpacks the sheet while rows are asked for.
    return std::make_unique<TOdsRows>(std::move(zip), sheetName);
}

std::unique_ptr<TRowSource> XlsxRows(const QByteArray& file, std::string_view sheetName)
{
    auto owned = std::make_unique<TZipReader>(file, "an Office Open XML workbook");
    TZipReader& zip = *owned;
    // The workbook: through the package's relationships, or where it usually is.
    QString workbook = QStringLiteral("xl/workbook.xml");
    // The type is matched by its last part, so files whose relationship types begin with another
    // address are read too. Without this member, or without such an entry, the usual place stays
    // in use.
    if (const auto rels = zip.Read(QStringLiteral("_rels/.rels")))
        for (const auto& [key, target] : Relationships(*rels, "_rels/.rels"))
            if (key.endsWith(QLatin1String("/officeDocument")))
                workbook = MemberOf(QString(), target);
    const auto book = zip.Read(workbook);
    if (!book)
        FailTable("not an Office Open XML workbook: it has no " + Utf8(workbook));
    const QString folder = workbook.contains(u'/') ? workbook.left(workbook.lastIndexOf(u'/')) : QString();
    // The relationships of a part lie in a _rels folder beside it: for "xl/workbook.xml" that is
    // "xl/_rels/workbook.xml.rels". For a workbook at the root lastIndexOf gives -1, so the name
    // is taken from 0, whole.
    const QString relsName = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
        workbook.mid(workbook.lastIndexOf(u'/') + 1) + QStringLiteral(".rels");
    std::vector<std::pair<QString, QString>> rels;
    if (const auto r = zip.Read(relsName))
        rels = Relationships(*r, Utf8(relsName).c_str());
    // A key is an id, compared whole, or the end of a type, which begins with a slash. An empty
    // answer tells the caller to use the usual name.
    const auto targetOf = [&](const QString& key) -> QString {
        if (key.isEmpty())
            return {};
        for (const auto& [k, target] : rels)
            if (k == key || (key.startsWith(u'/') && k.endsWith(key)))
                return MemberOf(folder, target);
        return {};
    };

    // The sheet asked for, else the first.
    QString sheetId;
    {
        QXmlStreamReader r(*book);
        const QString wanted = FromUtf8(std::string(sheetName));
        bool any = false, named = false;
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement || r.name() != u"sheet")
                continue;
            QString id;
            // The sheet's relationship id is an attribute named id in a namespace; the prefix is
            // up to the file, so it is not compared.
            for (const QXmlStreamAttribute& at : r.attributes())
                if (at.name() == u"id" && !at.namespaceUri().isEmpty())
                    id = at.value().toString();
            const bool match = r.attributes().value(QStringLiteral("name")).compare(wanted, Qt::CaseInsensitive) == 0;
            // The first sheet is taken at once as the fallback, and the first one with the wanted
            // name replaces it. With A, B and C and "b" wanted, A is taken, B replaces it, and C
            // changes nothing.
            if (!any || (match && !named))
                sheetId = id;
            named = named || match;
            any = true;
        }
        CheckXml(r, Utf8(workbook));
        if (!any)
            FailTable("the workbook holds no sheet");
    }
    QString sheetMember = targetOf(sheetId);
    if (sheetMember.isEmpty())
        sheetMember = QStringLiteral("xl/worksheets/sheet1.xml");
    // TXlsxRows needs a member that exists, so a broken link is reported here, by name.
    if (!zip.Has(sheetMember))
        FailTable("the workbook's sheet " + Utf8(sheetMember) + " is not in the file");

    std::vector<std::string> strings;
    QString stringsMember = targetOf(QStringLiteral("/sharedStrings"));
    if (stringsMember.isEmpty())
        stringsMember = QStringLiteral("xl/sharedStrings.xml");
    // The member may be missing: a workbook whose texts stand in the cells, as XlsxFromTable
    // writes them, has none.
    if (const auto xml = zip.Read(stringsMember)) {
        QXmlStreamReader r(*xml);
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement || r.name() != u"si")
                continue;
            if (strings.size() >= MaxSharedStrings)
                FailTable("more than " + std::to_string(MaxSharedStrings) +
                          " shared texts, far more than a table "
                          "of a mob holds");
            // Cells refer to these texts by position, so each item adds exactly one entry, also
            // when it is empty or repeats another.
            strings.push_back(Utf8(ReadStringItem(r)));
        }
        CheckXml(r, Utf8(stringsMember));
    }
    // The row source owns the zip and the texts from here on. The sheet itself has not been
    // unpacked yet; that begins in its constructor.
    return std::make_unique<TXlsxRows>(std::move(owned), sheetMember, std::move(strings));
}

} // namespace vz::mobtool

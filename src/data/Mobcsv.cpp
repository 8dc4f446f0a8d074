/*
 * Turns a mob's weapons, units and formations into three comma-separated texts and saves them in
 * the folder of the mob file. Weapons and units are driven by column tables: WriteTable looks up
 * the field of each column once, then prints one line per non-empty record. Formations are laid
 * out by hand, each as a block of lines. All of them build lines with TLine, which writes the line
 * break when it is destroyed, so the lifetime of a TLine decides where a line ends.
 */
#include "Mobcsv.h"

#include "Codecui.h"
#include "Mobfields.h"
#include "Mobpaths.h"
#include "Reftables.h"

#include "Safesave.h"
#include <QFile>

#include <span>
#include <vector>

namespace vz {

namespace {

const char* const Crlf = "\r\n";

// One CSV line under construction: every field is followed by a comma.
class TLine {
public:
    explicit TLine(QByteArray& out) : out_(out) {}
    TLine& Field(const QByteArray& text)
    {
        out_ += text;
        out_ += ',';
        return *this;
    }
    // The bytes go out as they are stored, with no change of encoding; the QString form below
    // converts to Latin-1 first.
    TLine& Field(std::string_view bytes)
    {
        out_.append(bytes.data(), qsizetype(bytes.size()));
        out_ += ',';
        return *this;
    }
    TLine& Field(const QString& text) { return Field(text.toLatin1()); }
    TLine& Num(int v) { return Field(QByteArray::number(v)); }
    // A stored 70 is written as 1970.
    TLine& Year(int stored) { return Num(stored + 1900); }
    // Raw adds no comma, so its callers put the separators into the text themselves.
    TLine& Raw(const char* text)
    {
        out_ += text;
        return *this;
    }
    TLine& Raw(const QByteArray& text)
    {
        out_ += text;
        return *this;
    }
    TLine& Raw(std::string_view bytes)
    {
        out_.append(bytes.data(), qsizetype(bytes.size()));
        return *this;
    }
    // Ends the line. Two lines on one buffer must not be alive together, or the break of the first
    // would land after text of the second.
    ~TLine() { out_ += Crlf; }

private:
    QByteArray& out_;
};

QByteArray Opening(int number, const QString& mobPath, const char* title)
{
    QByteArray out;
    // The temporary dies at the semicolon, so each of these statements writes one whole line.
    TLine(out).Raw("File,").Field(QFile::encodeName(mobPath));
    TLine(out).Raw("Nation,").Field(NationName(number));
    TLine(out).Raw(title);
    return out;
}

// Names of referenced records; a reference to no record names nothing.
std::string_view WeaponName(const TMobData& doc, int w)
{
    // A number outside the table gives an empty view, which leaves the column empty and keeps the
    // later columns in place.
    return w >= 1 && w <= MaxWeapons ? doc.Weapons[w].Name.View() : std::string_view();
}
std::string_view UnitName(const TMobData& doc, int u)
{
    return u >= 1 && u <= MaxUnits ? doc.Units[u].Name.View() : std::string_view();
}
std::string_view FormationName(const TMobData& doc, int f)
{
    return f >= 1 && f <= MaxFormations ? doc.Formations[f].Name.View() : std::string_view();
}

// What a column of the weapons or units file shows.
enum class TCsvValue {
    RecordNumber,
    Value, // the field's element: the name, or the number (a year with 1900 added)
    CodeText, // the table text of a code field
    WeaponName, // the name of the weapon referred to; a single space for none
};

// Element counts from 1 and picks one value of a field that holds several: "SteelArmour" with 7 is
// the "Top" column. Field stays null only for the record number, which comes from the loop and not
// from the record.
struct TCsvColumn {
    const char* Heading;
    TCsvValue What;
    const char* Field = nullptr; // in the record kind's field table
    int Element = 1;
};

using V = TCsvValue;

// The order of the rows is the order of the columns in the file. Each Field text must be a name
// that FindField knows for this record kind, because WriteTable uses the result without a test.
const TCsvColumn WeaponColumns[] = {
    {"Number", V::RecordNumber},         {"Name", V::Value, "Name"},          {"Class", V::Value, "WpnClass"},
    {"Size", V::Value, "Size"},          {"Proj Size", V::Value, "ProjSize"}, {"HE Pen", V::Value, "HEPen"},
    {"AP Pen", V::Value, "APPen"},       {"HE Kill", V::Value, "HEKill"},     {"AP Kill", V::Value, "APKill"},
    {"Accuracy", V::Value, "Accuracy"},  {"Range", V::Value, "Range"},        {"Sabot Range", V::Value, "SabotRange"},
    {"Sabot Pen", V::Value, "SabotPen"}, {"HEAT Pen", V::Value, "HEATPen"},
};

// The AP headings of weapon slots 1 to 3 begin with a lower-case "wpn".
const TCsvColumn UnitColumns[] = {
    {"Number", V::RecordNumber},
    {"Name", V::Value, "Name"},
    {"Cost", V::Value, "Cost"},
    {"Class ID", V::Value, "ClassId"},
    {"Class Description", V::CodeText, "ClassId"},
    {"Size", V::Value, "Size"},
    {"Men", V::Value, "Men"},
    {"Available From", V::Value, "AvailFrom"},
    {"Available Until", V::Value, "AvailUntil"},
    {"Fire Control", V::Value, "FireControl"},
    {"Rangefinder", V::Value, "Rangefinder"},
    {"Stabiliser", V::Value, "Stabiliser"},
    {"Vision", V::Value, "Vision"},
    {"Speed", V::Value, "Speed"},
    {"Swim Speed", V::Value, "SwimSpeed"},
    {"Move Class", V::Value, "MoveClass"},
    {" ", V::CodeText, "MoveClass"},
    {"Rate Of Fire", V::Value, "RateOfFire"},
    {"Wpn 1", V::Value, "Wpn", 1},
    {"Wpn 1 Name", V::WeaponName, "Wpn", 1},
    {"Wpn 1 HE", V::Value, "WpnHE", 1},
    {"wpn 1 AP", V::Value, "WpnAP", 1},
    {"Wpn 2", V::Value, "Wpn", 2},
    {"Wpn 2 Name", V::WeaponName, "Wpn", 2},
    {"Wpn 2 HE", V::Value, "WpnHE", 2},
    {"wpn 2 AP", V::Value, "WpnAP", 2},
    {"Wpn 3", V::Value, "Wpn", 3},
    {"Wpn 3 Name", V::WeaponName, "Wpn", 3},
    {"Wpn 3 HE", V::Value, "WpnHE", 3},
    {"wpn 3 AP", V::Value, "WpnAP", 3},
    {"Wpn 4", V::Value, "Wpn", 4},
    {"Wpn 4 Name", V::WeaponName, "Wpn", 4},
    {"Wpn 4 HE", V::Value, "WpnHE", 4},
    {"Wpn 4 AP", V::Value, "WpnAP", 4},
    {"Steel Armour H/F", V::Value, "SteelArmour", 1},
    {"H/S", V::Value, "SteelArmour", 2},
    {"H/R", V::Value, "SteelArmour", 3},
    {"T/F", V::Value, "SteelArmour", 4},
    {"T/S", V::Value, "SteelArmour", 5},
    {"T/R", V::Value, "SteelArmour", 6},
    {"Top", V::Value, "SteelArmour", 7},
    {"Anti-HEAT Armour H/F", V::Value, "HeatArmour", 1},
    {"H/S", V::Value, "HeatArmour", 2},
    {"H/R", V::Value, "HeatArmour", 3},
    {"T/F", V::Value, "HeatArmour", 4},
    {"T/S", V::Value, "HeatArmour", 5},
    {"T/R", V::Value, "HeatArmour", 6},
    {"Top", V::Value, "HeatArmour", 7},
    {"Reactive Armour H/F", V::Value, "ReactiveArmour", 1},
    {"H/S", V::Value, "ReactiveArmour", 2},
    {"H/R", V::Value, "ReactiveArmour", 3},
    {"T/F", V::Value, "ReactiveArmour", 4},
    {"T/S", V::Value, "ReactiveArmour", 5},
    {"T/R", V::Value, "ReactiveArmour", 6},
    {"Top", V::Value, "ReactiveArmour", 7},
    {"Sabot Ammo", V::Value, "SabotAmmo"},
    {"HEAT Ammo", V::Value, "HeatAmmo"},
    {"Survive", V::Value, "Survive"},
    {"Radio %", V::Value, "Radio"},
    {"Smoke Dischargers", V::Value, "SmokeDischargers"},
    {"E/W", V::Value, "EW"},
    {"Lift", V::Value, "Lift"},
    {"Load Cost", V::Value, "LoadCost"},
    {"Graphic", V::Value, "Graphic"},
    {"Picture", V::Value, "Picture"},
    {"Nation", V::Value, "Nation"},
    {" ", V::CodeText, "Nation"},
};

// The heading line, then one line per named record, each column followed by a comma.
template<typename Rec, int N>
void WriteTable(QByteArray& out, const TMobData& doc, const TOneBased<Rec, N>& recs,
                std::span<const TCsvColumn> columns)
{
    // Runs parallel to columns: fields[n] belongs to columns[n]. Looking the names up here saves a
    // search for every record.
    std::vector<const TFieldDef<Rec>*> fields;
    {
        // The inner block ends the heading's life, so its line break is written before the first
        // record begins.
        TLine heading(out);
        for (const TCsvColumn& c : columns) {
            fields.push_back(c.Field ? FindField<Rec>(c.Field) : nullptr);
            heading.Field(std::string_view(c.Heading));
        }
    }
    for (int i = 1; i <= N; ++i) {
        const Rec& r = recs[i];
        // This must come before the TLine is made: even a line without fields would write its line
        // break.
        if (r.IsEmpty())
            continue;
        TLine line(out);
        for (size_t n = 0; n < columns.size(); ++n) {
            const TCsvColumn& c = columns[n];
            const TFieldDef<Rec>* f = fields[n];
            // Handled first because f is null for this column and the code below uses it.
            if (c.What == V::RecordNumber) {
                line.Num(i);
                continue;
            }
            // A name is text and is taken from the record itself, so it must not reach the numeric
            // Get below.
            if (f->IsName()) {
                line.Field(r.Name.View());
                continue;
            }
            const int v = int(f->Get(r, c.Element));
            switch (c.What) {
            case V::Value:
                if (f->IsYear())
                    line.Year(v);
                else
                    line.Num(v);
                break;
            case V::CodeText: line.Field(CodeText(f->Code, unsigned(v))); break;
            case V::WeaponName: line.Field(v == 0 ? std::string_view(" ") : WeaponName(doc, v)); break;
            // Already dealt with above; the case is here so that the switch covers the whole enum.
            case V::RecordNumber: break;
            }
        }
    }
}

TFileResult WriteText(const QString& path, const QByteArray& bytes) { return SaveFileBytes(path, bytes); }

} // namespace

QByteArray WeaponsCsv(const TMobData& doc, int number, const QString& mobPath)
{
    // The title goes through Raw, so it brings its own comma.
    QByteArray out = Opening(number, mobPath, "Weapons Data,");
    WriteTable(out, doc, doc.Weapons, WeaponColumns);
    return out;
}

QByteArray UnitsCsv(const TMobData& doc, int number, const QString& mobPath)
{
    QByteArray out = Opening(number, mobPath, "Units Data,");
    WriteTable(out, doc, doc.Units, UnitColumns);
    return out;
}

QByteArray FormationsCsv(const TMobData& doc, int number, const QString& mobPath)
{
    QByteArray out = Opening(number, mobPath, " Formations Data,");
    // A line with a space and a comma serves as the blank line, here after the title and below
    // after each formation.
    TLine(out).Raw(" ,");
    for (int i = 1; i <= MaxFormations; ++i) {
        const TFormationRec& f = doc.Formations[i];
        if (f.IsEmpty())
            continue;
        // Formation 17 named Tank Coy gives "ID,17,Name,Tank Coy,".
        TLine(out).Raw("ID,").Num(i).Raw("Name,").Field(f.Name.View());
        // Raw is used here to get a space before the comma, which Field and Num would not write.
        TLine(out)
            .Raw("Country,")
            .Raw(QByteArray::number(f.Nation))
            .Raw(" ,")
            .Raw(NationName(f.Nation).toLatin1())
            .Raw(" ,");
        TLine(out).Raw("Available From,").Year(f.AvailFrom);
        TLine(out).Raw("Available Until,").Year(f.AvailUntil);
        TLine(out).Raw("Category,").Raw(QByteArray::number(f.Category)).Raw(" ,").Field(FormationPageName(f.Category));
        TLine(out).Raw("Type,").Raw(QByteArray::number(f.FormType)).Raw(" ,").Field(FormationTypeName(f.FormType));
        for (int j = 1; j <= FormationSlotCount; ++j) {
            const int v = f.Slots[j];
            // Empty slots are left out but j still counts them, so the slot numbers printed may
            // have holes.
            if (v == 0)
                continue;
            // A named line stays open over both statements and the branch; it ends with this pass
            // of the loop.
            TLine line(out);
            line.Raw(QByteArray::number(j)).Raw(" ,").Raw(QByteArray::number(v)).Raw(" ,");
            // Slot 2 holding 1017 gives "2 ,1017 ,Tank Coy,  Formation,". A value that names
            // nothing is still printed, with an empty name: 500 is labelled Unit, 1200 Formation.
            if (v < SubFormationBase)
                line.Raw(UnitName(doc, v)).Raw(", Unit,");
            else
                line.Raw(FormationName(doc, v - SubFormationBase)).Raw(",  Formation,");
        }
        TLine(out).Raw(" ,");
    }
    return out;
}

TFileResult WriteMobCsv(const TMobData& doc, int number, const QString& dir)
{
    const QString base = MobFileName(number);
    const QString mobPath = JoinPath(dir, base);
    using TMaker = QByteArray (*)(const TMobData&, int, const QString&);
    // The three makers share one signature, so the loop can treat them alike; mob05 becomes
    // mob05w.csv, mob05u.csv and mob05f.csv, in that order.
    const std::pair<const char*, TMaker> files[] = {
        {"w.csv", &WeaponsCsv}, {"u.csv", &UnitsCsv}, {"f.csv", &FormationsCsv}};
    TFileResult r;
    for (const auto& [suffix, make] : files) {
        r = WriteText(JoinPath(dir, base + QLatin1String(suffix)), make(doc, number, mobPath));
        // The first failure ends the run: files saved before it stay on disk, and later ones are
        // not tried. The user is told here, and the caller gets the failed result as well.
        if (!r.Ok) {
            CodecUi().Warning(QStringLiteral("Unable to open csv output file ") + r.Path);
            return r;
        }
    }
    // After full success this is the result of the last file, the formations one.
    return r;
}

} // namespace vz

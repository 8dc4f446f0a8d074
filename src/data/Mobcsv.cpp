#include "Mobcsv.h"

#include "Mobpaths.h"
#include "Reftables.h"

#include "Safesave.h"
#include <QFile>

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
    TLine& Field(std::string_view bytes)
    {
        out_.append(bytes.data(), qsizetype(bytes.size()));
        out_ += ',';
        return *this;
    }
    TLine& Field(const QString& text) { return Field(text.toLatin1()); }
    TLine& Num(int v) { return Field(QByteArray::number(v)); }
    TLine& Year(int stored) { return Num(stored + 1900); }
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
    ~TLine() { out_ += Crlf; }

private:
    QByteArray& out_;
};

QByteArray Opening(int number, const QString& mobPath, const char* title)
{
    QByteArray out;
    TLine(out).Raw("File,").Field(QFile::encodeName(mobPath));
    TLine(out).Raw("Nation,").Field(NationName(number));
    TLine(out).Raw(title);
    return out;
}

// Names of referenced records; a reference to no record names nothing.
std::string_view WeaponName(const TMobData& doc, int w)
{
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

const char* const UnitHeading = "Number,Name,Cost,Class ID,Class Description,Size,Men,Available From,Available Until,"
                                "Fire Control,Rangefinder,Stabiliser,Vision,Speed,Swim Speed,Move Class, ,Rate Of Fire,"
                                "Wpn 1,Wpn 1 Name,Wpn 1 HE,wpn 1 AP,Wpn 2,Wpn 2 Name,Wpn 2 HE,wpn 2 AP,"
                                "Wpn 3,Wpn 3 Name,Wpn 3 HE,wpn 3 AP,Wpn 4,Wpn 4 Name,Wpn 4 HE,Wpn 4 AP,"
                                "Steel Armour H/F,H/S,H/R,T/F,T/S,T/R,Top,Anti-HEAT Armour H/F,H/S,H/R,T/F,T/S,T/R,Top,"
                                "Reactive Armour H/F,H/S,H/R,T/F,T/S,T/R,Top,Sabot Ammo,HEAT Ammo,Survive,Radio %,"
                                "Smoke Dischargers,E/W,Lift,Load Cost,Graphic,Picture,Nation, ,";

const char* const WeaponHeading = "Number,Name,Class,Size,Proj Size,HE Pen,AP Pen,HE Kill,AP Kill,Accuracy,Range,"
                                  "Sabot Range,Sabot Pen,HEAT Pen,";

TFileResult WriteText(const QString& path, const QByteArray& bytes) { return SaveFileBytes(path, bytes); }

} // namespace

QByteArray WeaponsCsv(const TMobData& doc, int number, const QString& mobPath)
{
    QByteArray out = Opening(number, mobPath, "Weapons Data,");
    TLine(out).Raw(WeaponHeading);
    for (int i = 1; i <= MaxWeapons; ++i) {
        const TWeaponRec& w = doc.Weapons[i];
        if (w.IsEmpty())
            continue;
        TLine(out)
            .Num(i)
            .Field(w.Name.View())
            .Num(w.WpnClass)
            .Num(w.Size)
            .Num(w.ProjSize)
            .Num(w.HEPen)
            .Num(w.APPen)
            .Num(w.HEKill)
            .Num(w.APKill)
            .Num(w.Accuracy)
            .Num(w.Range)
            .Num(w.SabotRange)
            .Num(w.SabotPen)
            .Num(w.HEATPen);
    }
    return out;
}

QByteArray UnitsCsv(const TMobData& doc, int number, const QString& mobPath)
{
    QByteArray out = Opening(number, mobPath, "Units Data,");
    TLine(out).Raw(UnitHeading);
    for (int i = 1; i <= MaxUnits; ++i) {
        const TUnitRec& u = doc.Units[i];
        if (u.IsEmpty())
            continue;
        TLine line(out);
        line.Num(i)
            .Field(u.Name.View())
            .Num(u.Cost)
            .Num(u.ClassId)
            .Field(UnitClassName(u.ClassId))
            .Num(u.Size)
            .Num(u.Men)
            .Year(u.AvailFrom)
            .Year(u.AvailUntil)
            .Num(u.FireControl)
            .Num(u.Rangefinder)
            .Num(u.Stabiliser)
            .Num(u.Vision)
            .Num(u.Speed)
            .Num(u.SwimSpeed)
            .Num(u.MoveClass)
            .Field(MoveClassName(u.MoveClass))
            .Num(u.RateOfFire);
        for (int n = 1; n <= 4; ++n) {
            line.Num(u.Wpn[n]);
            if (u.Wpn[n] == 0)
                line.Field(std::string_view(" "));
            else
                line.Field(WeaponName(doc, u.Wpn[n]));
            line.Num(u.WpnHE[n]).Num(u.WpnAP[n]);
        }
        for (uint8_t a : u.SteelArmour)
            line.Num(a);
        for (uint8_t a : u.HeatArmour)
            line.Num(a);
        for (uint8_t a : u.ReactiveArmour)
            line.Num(a);
        line.Num(u.SabotAmmo)
            .Num(u.HeatAmmo)
            .Num(u.Survive)
            .Num(u.Radio)
            .Num(u.SmokeDischargers)
            .Num(u.EW)
            .Num(u.Lift)
            .Num(u.LoadCost)
            .Num(u.Graphic)
            .Num(u.Picture)
            .Num(u.Nation)
            .Field(NationName(u.Nation));
    }
    return out;
}

QByteArray FormationsCsv(const TMobData& doc, int number, const QString& mobPath)
{
    QByteArray out = Opening(number, mobPath, " Formations Data,");
    TLine(out).Raw(" ,");
    for (int i = 1; i <= MaxFormations; ++i) {
        const TFormationRec& f = doc.Formations[i];
        if (f.IsEmpty())
            continue;
        TLine(out).Raw("ID,").Num(i).Raw("Name,").Field(f.Name.View());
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
            if (v == 0)
                continue;
            TLine line(out);
            line.Raw(QByteArray::number(j)).Raw(" ,").Raw(QByteArray::number(v)).Raw(" ,");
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
    const std::pair<const char*, TMaker> files[] = {
        {"w.csv", &WeaponsCsv}, {"u.csv", &UnitsCsv}, {"f.csv", &FormationsCsv}};
    TFileResult r;
    for (const auto& [suffix, make] : files) {
        r = WriteText(JoinPath(dir, base + QLatin1String(suffix)), make(doc, number, mobPath));
        if (!r.Ok) {
            r.Caption = QStringLiteral("Warning");
            r.Message = QStringLiteral("Unable to open csv output file ") + r.Path;
            return r;
        }
    }
    return r;
}

} // namespace vz

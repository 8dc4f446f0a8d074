/*
 * Derives the formation editor's slot texts, unit count and preview from the document and the slot
 * values passed in, with no state of its own. SlotKind classes a value first, and only one classed
 * as a unit or a formation is used as an index. SummarizeSlots gathers count, times and preview in
 * one go. The values may be uncommitted, while sub-formations are read from the document.
 */
#include "Formslots.h"

namespace vz {

namespace {

const QString PreviewSeparator = QStringLiteral(">  ");
const QString NotAUnitText = QStringLiteral("ERROR!");
const QString SlotOneText = QStringLiteral("ERROR - slot 1 not a unit!");

QString UnitName(const TMobData& doc, unsigned v) { return doc.Units[int(v)].Name.ToQString(); }

// One preview line: letter, counter, separator, what the entry names.
QString EntryLine(QChar letter, int counter, const QString& what)
{
    return letter + QString::number(counter) + PreviewSeparator + what;
}

} // namespace

unsigned SlotMax(int slot) { return slot == 1 ? FirstSlotMax : OtherSlotMax; }

QString SlotNameText(const TMobData& doc, unsigned v)
{
    switch (SlotKind(v)) {
    case TSlotKind::Empty: return {};
    case TSlotKind::Unit: return UnitName(doc, v);
    case TSlotKind::Formation: return doc.Formations[int(v) - SubFormationBase].Name.ToQString();
    case TSlotKind::Nothing: break;
    }
    return QStringLiteral("?");
}

bool SlotLampOn(unsigned v) { return SlotKind(v) == TSlotKind::Formation; }

QString SlotTimeText(const TMobData& doc, unsigned v)
{
    if (SlotKind(v) != TSlotKind::Formation)
        return {};
    return FormationTimeText(doc, int(v) - SubFormationBase);
}

bool UnitCountOverLimit(int count) { return count > FormationUnitLimit; }

QString UnitCountErrorText(int count)
{
    return UnitCountOverLimit(count) ? QStringLiteral(" ERROR! > 40 Units ") : QString();
}

QStringList PreviewLines(const TMobData& doc, const TSlotValues& values)
{
    QStringList lines;
    QChar letter = QLatin1Char('A');
    int counter = 0;
    // Lines past the grid's last row are dropped here: ten sub-formations of ten entries would
    // give 110 with their separators.
    auto add = [&lines](const QString& line) {
        if (lines.size() < PreviewRowCount)
            lines << line;
    };
    for (unsigned v : values) {
        switch (SlotKind(v)) {
        case TSlotKind::Empty: break;
        case TSlotKind::Unit: add(EntryLine(letter, counter++, UnitName(doc, v))); break;
        case TSlotKind::Nothing: add(EntryLine(letter, counter++, NotAUnitText)); break;
        case TSlotKind::Formation: {
            // Letter A with counter 0 means that nothing has been listed yet. Values 5, 7, 1003
            // give A0, A1, an empty line, then B0 onward; a later unit carries on under B.
            add(letter == QLatin1Char('A') && counter == 0 ? SlotOneText : QString());
            letter = QChar(letter.unicode() + 1);
            counter = 0;
            for (uint16_t s : doc.Formations[int(v) - SubFormationBase].Slots) {
                if (s == 0)
                    continue;
                // Expansion goes one level deep, so a sub-formation inside this one becomes an
                // error line, not another list.
                add(EntryLine(letter, counter++, SlotKind(s) == TSlotKind::Unit ? UnitName(doc, s) : NotAUnitText));
            }
            break;
        }
        }
    }
    return lines;
}

TSlotSummary SummarizeSlots(const TMobData& doc, const TSlotValues& values)
{
    TSlotSummary out;
    out.Count = CountFormationUnits(doc, values);
    out.CountText = QString::number(out.Count);
    out.ErrorText = UnitCountErrorText(out.Count);
    for (size_t i = 0; i < values.size(); ++i)
        out.Times[i] = SlotTimeText(doc, values[i]);
    out.Preview = PreviewLines(doc, values);
    return out;
}

} // namespace vz

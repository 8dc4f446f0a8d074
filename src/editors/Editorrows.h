#pragma once
// One row of an editor: an edit field over one element of a record field. The same
// description serves the unit, weapon and formation editors; the record field (its
// range, accessor and code table) comes from the field table, the rest is the
// editor's own: control name, mask, caption, hint, exit maximum, commit limit, and
// the editor's own step on leaving the field.
#include "Fieldrules.h"
#include "Mobfields.h"

#include <QString>
#include <cassert>
#include <span>
#include <vector>

namespace vz {

constexpr int NoExitMax = -1; // no exit rule
constexpr unsigned StorageLimit = 0; // a commit limit of the field's storage range

// An editor without steps of its own on leaving a field.
enum class TNoExtra { None };

template<typename Rec, typename TExtra = TNoExtra>
struct TEditorRow {
    const char* Name; // objectName of the edit field
    const char* Field; // the record field's name in the field table ("Wpn")
    int Element; // its element, 1-based
    TMaskKind Kind;
    const char* Hint; // pop-up hint, "" for none
    const char* Caption; // accessible name (the label's text, with the row where needed)
    int ExitMax; // maximum of the exit rule, NoExitMax for none
    TExtra Extra = {}; // the editor's own step after the exit rule
    unsigned Limit = StorageLimit; // limit when Commit, Cut or Copy read the field
    bool DirtyOnExit = true;
    const TFieldDef<Rec>* Def = nullptr; // the table entry of Field, set by BindRows

    unsigned CommitMax() const { return Limit != StorageLimit ? Limit : Def->Max; }
    unsigned Get(const Rec& r) const { return Def->Get(r, Element); }
    void Set(Rec& r, unsigned v) const { Def->Set(r, Element, v); }
    // The code table whose name the row's value label shows (None: no such label).
    TCodeTable Code() const { return Def->Code; }
};

// Finds each row's record field in the field table; call once on a row table.
template<typename Rec, typename TExtra>
std::vector<TEditorRow<Rec, TExtra>> BindRows(std::vector<TEditorRow<Rec, TExtra>> rows)
{
    for (auto& row : rows) {
        row.Def = FindField<Rec>(row.Field);
        assert(row.Def && !row.Def->IsName());
    }
    return rows;
}

template<typename Row>
const Row* FindRow(std::span<const Row> rows, const QString& name)
{
    for (const Row& row : rows)
        if (name == QLatin1String(row.Name))
            return &row;
    return nullptr;
}

// The text a row shows for a record: decimal, the five-digit picture field with
// its leading zeros.
template<typename Rec, typename TExtra>
QString RowText(const TEditorRow<Rec, TExtra>& row, const Rec& rec)
{
    const unsigned v = row.Get(rec);
    return row.Kind == TMaskKind::Fixed5 ? QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')) : QString::number(v);
}

// Stores a row's text into a record: the value of its digits, limited to CommitMax.
template<typename Rec, typename TExtra>
void StoreRow(const TEditorRow<Rec, TExtra>& row, const QString& text, Rec& rec)
{
    row.Set(rec, FieldValue(text, row.CommitMax()));
}

} // namespace vz

#pragma once
// A mob document over records built in code, as if just read from its file, for
// the editor tests.
#include "Mobdoc.h"

namespace vztest {

struct TTestDoc {
    vz::TMobDocument Document;
    explicit TTestDoc(const vz::TMobData& data, int number = 5) : Document(number, QStringLiteral("/data"))
    {
        Document.SetLoaded(data, {});
    }
    const vz::TMobData& Data() const { return Document.Data(); }
    bool Dirty() const { return Document.Dirty(); }
    void Clean() { Document.MarkSaved({}); }
    // Changes records behind the editor's back, as another editor's commit would;
    // Dirty stays as it was.
    template<typename F>
    void Change(F change)
    {
        vz::TMobData data = Document.Data();
        change(data);
        const bool dirty = Dirty();
        Document.SetLoaded(data, {});
        if (dirty)
            Document.MarkChanged();
    }
};

} // namespace vztest

#pragma once
// The raised top panel of the main window and the save-as dialog ("Panel1"): a
// caption label and the directory it names, shown as plain text.
class QFrame;
class QLabel;
class QString;
class QWidget;

namespace vz {
class TValueLabel;
}

namespace vz {

struct TPathPanel {
    QFrame* Panel = nullptr;
    QLabel* Caption = nullptr; // "Label1"
    TValueLabel* Path = nullptr; // the directory; a screen reader hears it as shown
};

TPathPanel MakePathPanel(QWidget* parent, const QString& caption, const char* pathName);

} // namespace vz

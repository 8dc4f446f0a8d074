#pragma once
// The review window "Reviewing Paste Buffers": the three buffers on three pages
// (Units, Weapons, Formations), rebuilt at every showing; the page last shown is
// kept between openings. "Empty Entry" frees the selected entry of the page shown.
#include "Pastebuf.h"

#include <QDialog>

class QLayout;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace vz {

constexpr int PasteReviewHelpTopic = 22;

class TPasteBufferShowDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasteBufferShowDlg(QWidget* parent = nullptr);

    // Checks window resources, then runs the window.
    int exec() override;

    // Rebuilds the three lists from the buffers, selecting the first line of each.
    void RefreshLists();
    // Frees the selected entry of the page on display (Used false, SourceMob 99)
    // and rebuilds the lists, keeping each list's selected line.
    void EmptyEntry();

    void TabSetClick(int index);
    void OKBtnClick();
    void HelpBtnClick();

    QListWidget* ListBox1 = nullptr; // units
    QListWidget* ListBox2 = nullptr; // weapons
    QListWidget* ListBox3 = nullptr; // formations
    QTabBar* TabSet = nullptr;
    QStackedWidget* Notebook = nullptr;
    QPushButton* OKBtn = nullptr; // "Done"
    QPushButton* HelpBtn = nullptr;
    QPushButton* SaveBtn = nullptr; // "Save", always disabled
    QPushButton* BitBtn2 = nullptr; // "Load", always disabled
    QPushButton* EmptyBtn = nullptr; // "Empty Entry"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MakePages();
    QLayout* MakeButtons();
    void ConnectControls();
    void FormCreate();
    QListWidget* ListOf(int page) const;
};

// The one instance for the whole run.
TPasteBufferShowDlg& PasteBufferShowDlg();

} // namespace vz

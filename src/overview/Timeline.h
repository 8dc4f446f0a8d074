#pragma once
// TTimelineDlg: a mob's order of battle over the years, one window per open mob,
// owned by its mob window as its editors are. A page each for Units and Formations:
// one row per named record under its class or page, with a bar over the year axis
// (1950 to the latest year of the mob), a formation's years with missing members in
// another fill, wrong years in a style of their own. A year cursor (the axis, the
// "Year" box) says how many units and formations that year has. Double click or
// Return on a row asks for the record in its editor. Save Picture writes the page
// as PNG or SVG. The rows follow the document at once (TTimelineModel).
#include "Mobcodec.h"
#include "Timelinedraw.h"

#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace vz {

class TMobDocument;
class TTimelineModel;
class TTimelineAxisBar;

class TTimelineDlg : public QWidget {
    Q_OBJECT
public:
    // owner: the mob window, whose caption the title follows (SetCaption).
    TTimelineDlg(TMobDocument& doc, QWidget* owner, bool hintsOn);

    // "Timeline: " and the mob window's caption, " *" as it has it.
    void SetCaption(const QString& mobCaption);

    // The page shown: 0 units, 1 formations.
    int CurrentPage() const;
    void SetCurrentPage(int page);
    TTimelineModel* Model(int page) const;
    QListView* View(int page) const;

    int Year() const;
    void SetYear(int year);
    // "1985: 120 units and 80 formations available"
    QString CountText() const;

    // Writes the page shown, all its rows, as a PNG or SVG picture (by the name's
    // extension) with the mob's title and the year axis.
    TFileResult SavePictureTo(const QString& path) const;

    void SavePictureBtnClick();
    void HelpBtnClick();

signals:
    // Record `record` of the mob window's page `page` (0 units, 2 formations) is to
    // be shown in its editor.
    void ShowRecordOf(int page, int record);

private:
    QWidget* MakePage(int page);
    void OpenRow(int page, const QModelIndex& index);
    void ShowCount();
    void AxisMoved();

    TMobDocument& doc_;
    int year_ = 0;
    TTimelineModel* models_[2];
    TTimelineAxisBar* axes_[2];

    QLabel* YearLabel;
    QSpinBox* YearEdit;
    QLabel* CountLabel;
    QTabWidget* TimelineTabs;
    QListView* UnitsTimeline;
    QListView* FormationsTimeline;
    QPushButton* SavePictureBtn;
    QPushButton* HelpBtn;
    QPushButton* CloseBtn;
};

} // namespace vz

#pragma once
// The Plot window: a scatter plot of two numeric columns of a Nations page over its
// rows as filtered, one marker and colour per mob. Hovering a point names it, a click
// selects its row in the table, and Save Picture writes it as PNG or SVG.
#include "Mobdoc.h"
#include "Plotdraw.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace vz {

class TNationsModel;

constexpr int PlotHelpTopic = 4020;

// The plot itself, painted by PaintPlot.
class TPlotView : public QWidget {
    Q_OBJECT
public:
    explicit TPlotView(QWidget* parent = nullptr);
    void SetData(TPlotData data);
    const TPlotData& Data() const { return data_; }
    TPlotGeometry Geometry() const;
    // The point under the mouse (-1: none), and its text as the hint shows it.
    int Hovered() const { return hovered_; }
    QString HoverText() const { return PlotPointText(data_, hovered_); }

signals:
    // Point of data was clicked.
    void PointClicked(int point);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    TPlotData data_;
    int hovered_ = -1;
};

class TPlotDlg : public QWidget {
    Q_OBJECT
public:
    explicit TPlotDlg(QWidget* parent = nullptr);

    // The page plotted; its rows as filtered now and from now on.
    void SetModel(TNationsModel* model);
    TNationsModel* Model() const { return model_; }
    // Picks the columns by title.
    void SetColumns(const QString& x, const QString& y);
    // Writes the picture to path (PNG or SVG by its extension); a failure is shown.
    bool SavePictureTo(const QString& path);

    void SaveBtnClick();
    void HelpBtnClick();

    QComboBox* XCombo = nullptr;
    QComboBox* YCombo = nullptr;
    TPlotView* View = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

signals:
    // Table row of the model was chosen by a click on its point.
    void RowChosen(int row);

private:
    void Rebuild();
    void FillColumns();

    TNationsModel* model_ = nullptr;
    QMetaObject::Connection conns_[4];
};

} // namespace vz

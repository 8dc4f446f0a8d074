#pragma once
// The window "Nations Side by Side": every named unit, weapon and formation of every
// mob of the working folder on three pages, sortable by any column and filtered by a
// name part or number, a year, a class or page and a mob. It follows the folder index
// at once, and looks at the folder's files once a second while it is shown, so a
// file another program writes in place (which a folder watcher does not see) shows
// too. A double click or Return shows the record in its mob's editor; Compare
// puts 2 to 8 chosen records side by side; Plot draws two columns of the page.
#include "Folderindex.h"
#include "Mobdoc.h"
#include "Nationsmodel.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace vz {

class TPlotDlg;

constexpr int NationsHelpTopic = 4000;

class TNationsDlg : public QWidget {
    Q_OBJECT
public:
    // index null: the program's index (NationsIndex()).
    explicit TNationsDlg(TFolderIndex* index = nullptr, QWidget* parent = nullptr);
    ~TNationsDlg() override;

    TFolderIndex& Index() const { return index_; }
    // The working folder: read at once when the window shows, else at its next showing.
    void SetFolder(const QString& dir);
    // The folder watcher saw path change.
    void FolderChanged(const QString& path);

    // Shows a record in its mob's editor: the main window's part.
    using TOpener = std::function<void(const QString& dir, int mob, TRecordKind kind, int record)>;
    void SetOpener(TOpener opener) { opener_ = std::move(opener); }

    int Page() const;
    void SetPage(int page);
    TNationsModel* Model(int page) const { return models_[page]; }
    QTableView* Table(int page) const { return tables_[page]; }
    TPlotDlg* PlotWindow() const { return plot_; }
    QString StatusText() const;
    // Selects and shows row of the page shown.
    void SelectRow(int row);

    // Event handlers, public so that the program and tests can drive them.
    void OpenCurrent();
    void CompareBtnClick();
    void PlotBtnClick();
    void HelpBtnClick();
    void FiltersChanged();

    QTabWidget* Pages = nullptr;
    QLineEdit* FindEdit = nullptr;
    QLineEdit* YearEdit = nullptr;
    QComboBox* ClassCombo = nullptr;
    QComboBox* MobCombo = nullptr;
    QPushButton* CompareBtn = nullptr;
    QPushButton* PlotBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QLabel* StatusLine = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void MakeTables();
    void FillClasses();
    void FillMobs();
    void ShowStatus();
    void PageChanged();
    void KeepSelection(int page);
    void RestoreSelection(int page);

    TFolderIndex& index_;
    QString folder_;
    TOpener opener_;
    TNationsModel* models_[3] = {};
    QTableView* tables_[3] = {};
    TPlotDlg* plot_ = nullptr;
    QTimer* poll_ = nullptr; // looks at the folder's files once a second while shown
    // The chosen records of a page while its rows are taken again.
    struct TKept {
        std::vector<TRecordKey> Selected;
        std::optional<TRecordKey> Current;
        int Column = 0;
    };
    TKept kept_[3];
    int classPage_ = -1; // the page the class list was filled for
    bool mobsQueued_ = false; // the mob list is filled again once events are handled
};

// The program's folder index (the main window registers its mob documents with it)
// and its one Nations window, made on first use.
TFolderIndex& NationsIndex();
TNationsDlg& NationsDlg();
TNationsDlg* NationsDlgIfMade();

} // namespace vz

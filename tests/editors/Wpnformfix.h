#pragma once
// Helpers shared by the weapon and formation editor tests: showing an editor
// active, typing into a field and leaving it, answering pick lists and the chooser.
#include "Boxrecorder.h"
#include "Modalanswer.h"
#include "Msgbox.h"
#include "Pastedlg.h"
#include "Picklist.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace wftest {

inline void ShowActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// Replaces the field's text by typing, as a user would.
inline void TypeInto(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Types into field, then moves the focus to other (the field's exit runs).
inline void TypeAndLeave(QLineEdit* field, const QString& text, QWidget* other)
{
    TypeInto(field, text);
    other->setFocus(Qt::TabFocusReason);
}

// Answers the next pick list by choosing row (OK), or cancels it when row < 0.
// The seen caption and rows are kept for the test.
struct PickAnswer {
    QString Caption;
    QStringList Rows;
    bool Seen = false;
};
inline std::shared_ptr<PickAnswer> AnswerPick(int row)
{
    auto out = std::make_shared<PickAnswer>();
    vztest::AnswerNextModal([out, row](QWidget* w) {
        auto* dlg = qobject_cast<vz::TPickListDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        out->Seen = true;
        out->Caption = dlg->windowTitle();
        for (int r = 0; r < dlg->RowCount(); ++r)
            out->Rows << dlg->RowText(r);
        if (row < 0) {
            dlg->CancelBtnClick();
            return;
        }
        dlg->SelectRow(row);
        dlg->OKBtnClick();
    });
    return out;
}

// Answers the next buffer chooser with OK on entry n (1..24).
inline std::shared_ptr<vztest::ModalAnswer> AnswerChooser(int n)
{
    return vztest::AnswerNextModal([n](QWidget* w) {
        auto* dlg = qobject_cast<vz::TPasterDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->ListBox1->setCurrentRow(n - 1);
        dlg->OKBtnClick();
    });
}

using BoxRecorder = vztest::TBoxRecorder;

} // namespace wftest

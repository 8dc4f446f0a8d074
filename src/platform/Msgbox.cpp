/*
 * Each box function asks Hook() first: when a hook is set, it gets a record of the box and its
 * return value stands in for the user's answer. Otherwise Run() builds a modal QMessageBox and
 * blocks until it is closed. ShowFileResult() has no hook check because it goes through the other
 * box functions.
 */
#include "Msgbox.h"
#include "Msgboxseam.h"

#include "Titlefit.h"

#include <QGridLayout>
#include <QMessageBox>

namespace vz {

namespace {
TBoxHook& Hook()
{
    // Built on the first call, so SetBoxHook() may run at any point of start-up.
    static TBoxHook hook;
    return hook;
}

int Run(QMessageBox::Icon icon, const QString& text, const QString& caption, QMessageBox::StandardButtons buttons,
        QWidget* owner, QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(icon, caption, text, buttons, owner);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    box.setObjectName(QStringLiteral("MessageBox"));
    // A short text makes a narrow box: keep it wide enough to show its caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(CaptionFitWidth(caption), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // Only standard buttons are added, so exec() returns the pressed button's StandardButton
    // value, which callers compare directly.
    return box.exec();
}
} // namespace

void SetBoxHook(TBoxHook hook) { Hook() = std::move(hook); }

void ShowMessageBox(const QString& text, const QString& caption, QWidget* owner)
{
    if (Hook()) {
        // The record's fields go in declaration order; of the owner, only its presence is
        // recorded.
        Hook()({TBoxRecord::Message, text, caption, owner != nullptr});
        return;
    }
    Run(QMessageBox::NoIcon, text, caption, QMessageBox::Ok, owner);
}

void ShowInformationBox(const QString& text, const QString& caption, QWidget* owner)
{
    if (Hook()) {
        Hook()({TBoxRecord::Information, text, caption, owner != nullptr});
        return;
    }
    Run(QMessageBox::Information, text, caption, QMessageBox::Ok, owner);
}

void ShowWarningBox(const QString& text, QWidget* owner)
{
    const QString caption = QStringLiteral("Warning");
    if (Hook()) {
        Hook()({TBoxRecord::Warning, text, caption, owner != nullptr});
        return;
    }
    Run(QMessageBox::Warning, text, caption, QMessageBox::Ok, owner);
}

bool AskWarningYesNo(const QString& text, QWidget* owner, bool noByDefault)
{
    const QString caption = QStringLiteral("Warning");
    if (Hook())
        return Hook()({TBoxRecord::Question, text, caption, owner != nullptr}) != 0;
    // Escape counts as No here, so closing the box without a choice gives false.
    return Run(QMessageBox::Warning, text, caption, QMessageBox::Yes | QMessageBox::No, owner,
               noByDefault ? QMessageBox::No : QMessageBox::NoButton) == QMessageBox::Yes;
}

TSaveAnswer AskSaveChanges(const QString& text, QWidget* owner)
{
    const QString caption = QStringLiteral("Vizuzor");
    if (Hook()) {
        const int a = Hook()({TBoxRecord::SaveQuestion, text, caption, owner != nullptr});
        // A hook value other than 1 (Save) or 2 (Discard), such as 0 or 7, becomes Cancel, so a
        // stray number never discards changes.
        return a == int(TSaveAnswer::Save)   ? TSaveAnswer::Save
            : a == int(TSaveAnswer::Discard) ? TSaveAnswer::Discard
                                             : TSaveAnswer::Cancel;
    }
    switch (Run(QMessageBox::Question, text, caption, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                owner)) {
    case QMessageBox::Save: return TSaveAnswer::Save;
    case QMessageBox::Discard: return TSaveAnswer::Discard;
    // Escape also ends here, as Cancel.
    default: return TSaveAnswer::Cancel;
    }
}

void ShowFileResult(const TFileResult& r, QWidget* owner)
{
    // The message alone decides: with an empty one, a caption still shows no box.
    if (r.Message.isEmpty())
        return;
    if (r.Caption == QLatin1String("Warning"))
        ShowWarningBox(r.Message, owner);
    else
        ShowMessageBox(r.Message, r.Caption, owner);
}

} // namespace vz

#include "Msgbox.h"

#include "Titlefit.h"

#include <QGridLayout>
#include <QMessageBox>

namespace vz {

namespace {
TBoxHook& Hook()
{
    static TBoxHook hook;
    return hook;
}

int Run(QMessageBox::Icon icon, const QString& text, const QString& caption, QMessageBox::StandardButtons buttons,
        QWidget* owner)
{
    QMessageBox box(icon, caption, text, buttons, owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    // A short text makes a narrow box: keep it wide enough to show its caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(CaptionFitWidth(caption), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box.exec();
}
} // namespace

void SetBoxHook(TBoxHook hook) { Hook() = std::move(hook); }

void ShowMessageBox(const QString& text, const QString& caption, QWidget* owner)
{
    if (Hook()) {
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

bool AskWarningYesNo(const QString& text, QWidget* owner)
{
    const QString caption = QStringLiteral("Warning");
    if (Hook())
        return Hook()({TBoxRecord::Question, text, caption, owner != nullptr});
    return Run(QMessageBox::Warning, text, caption, QMessageBox::Yes | QMessageBox::No, owner) == QMessageBox::Yes;
}

} // namespace vz

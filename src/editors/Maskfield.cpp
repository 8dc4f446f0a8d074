#include "Maskfield.h"

#include "Msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QValidator>

namespace vz {

// Lets through digits only, at most `room` of them. Pasted text loses its other
// characters instead of being refused whole; typing past the room is refused.
// A text the program sets (the field is not modified then) is taken whole, so a
// stored value longer than the mask is shown as it is.
class TDigitValidator final : public QValidator {
public:
    TDigitValidator(int room, QLineEdit* field) : QValidator(field), field_(field), room_(room) {}
    void SetRoom(int room) { room_ = room; }
    int Room() const { return room_; }

    State validate(QString& input, int& pos) const override
    {
        const QString digits = StripNonDigits(input);
        if (digits.size() > room_ && field_->isModified())
            return Invalid;
        if (digits.size() != input.size()) {
            pos = static_cast<int>(StripNonDigits(input.left(pos)).size());
            input = digits;
        }
        return Acceptable;
    }

private:
    QLineEdit* field_;
    int room_;
};

// Eats one mouse click (press to release) on a button, so a button pressed to leave
// a field that refuses to be left does not act.
class TClickEater final : public QObject {
public:
    explicit TClickEater(QWidget* target) : QObject(target) { target->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return true;
        case QEvent::MouseButtonRelease: deleteLater(); return true;
        default: return false;
        }
    }
};

// The name field drops what does not fit in one Latin-1 byte, and NUL.
class TLatin1Validator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        const QString kept = StripNonLatin1(input);
        if (kept.size() != input.size()) {
            pos = static_cast<int>(StripNonLatin1(input.left(pos)).size());
            input = kept;
        }
        return Acceptable;
    }
};

// ---------------------------------------------------------------------------

TFieldEdit::TFieldEdit(QWidget* parent) : QLineEdit(parent)
{
    // Typing marks the field modified. A validator that rewrites the typed text
    // (dropping characters) makes QLineEdit clear that state again; set it back.
    // textEdited comes before textChanged, so the text below is not taken for the
    // program's.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!isModified())
            setModified(true);
    });
    // A text that arrives while the field is not modified was put there by the
    // program (setText clears the modified state before textChanged is sent).
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!isModified()) {
            programText_ = text;
            ProgramTextSet(text);
        }
    });
}

void TFieldEdit::focusInEvent(QFocusEvent* event)
{
    // An unmodified field holds what the program put there, even when the program
    // set the text it already had (setText sends no change then).
    if (!isModified() && text() != programText_) {
        programText_ = text();
        ProgramTextSet(programText_);
    }
    QLineEdit::focusInEvent(event);
}

void TFieldEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (!LeaveAllowed()) {
        RefuseLeave();
        return;
    }
    if (!isModified())
        return;
    setModified(false);
    emit Exited();
}

bool TFieldEdit::FinishTyping()
{
    if (!LeaveAllowed()) {
        RefuseLeave();
        return false;
    }
    if (isModified()) {
        setModified(false);
        emit Exited();
    }
    return true;
}

void TFieldEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (clickSelects_)
        selectAll();
    emit Clicked();
}

void TFieldEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (doubleClickSelects_ && event->button() == Qt::LeftButton)
        selectAll();
}

// ---------------------------------------------------------------------------

TMaskField::TMaskField(TMaskKind kind, QWidget* parent)
    : TFieldEdit(parent), kind_(kind), validator_(new TDigitValidator(MaskDigits(kind), this))
{
    setValidator(validator_);
    // As wide as its digits, whatever room the layout offers.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAlignment(MaskRightAligned(kind) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

int TMaskField::DigitRoom() const { return validator_->Room(); }

void TMaskField::ProgramTextSet(const QString& text) { validator_->SetRoom(vz::DigitRoom(kind_, text)); }

QSize TMaskField::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    // Room for two digits more than the mask: a stored value longer than the mask
    // (a byte in a two-digit field, a 16-bit number in a three- or four-digit one)
    // still shows whole.
    const int digits = MaskDigits(kind_) + 2;
    s.setWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * digits + 12);
    return s;
}

QSize TMaskField::minimumSizeHint() const { return sizeHint(); }

QString TMaskField::InvalidInputText()
{
    return QStringLiteral("Invalid input value.  Use escape key to abandon changes");
}

bool TMaskField::LeaveAllowed() const { return FieldComplete(kind_, text()); }

void TMaskField::RefuseLeave()
{
    if (refusing_)
        return;
    refusing_ = true;
    // The focus has already moved; take it back once the focus change is done.
    // A button clicked to leave the field must not act: its click is eaten. The
    // focus has already moved when this runs (the press comes next).
    QPointer<TClickEater> eater;
    if (auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        eater = new TClickEater(b);
    // Take the focus back once the focus change is done.
    QPointer<TMaskField> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, eater] {
            if (!self)
                return;
            self->refusing_ = false;
            if (self->isVisible() && !FieldComplete(self->kind_, self->text())) {
                self->setFocus(Qt::OtherFocusReason);
                ShowMessageBox(InvalidInputText(), QStringLiteral("Vizuzor"), self->window());
            }
            // A modal box swallows the release the eater waits for.
            if (eater && !(QApplication::mouseButtons() & Qt::LeftButton))
                delete eater.data();
        },
        Qt::QueuedConnection);
}

void TMaskField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && MaskNeedsAllDigits(kind_) && text() != ProgramText()) {
        setText(ProgramText());
        event->accept();
        emit Abandoned();
        return;
    }
    TFieldEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------------------

TNameField::TNameField(QWidget* parent) : TFieldEdit(parent)
{
    setMaxLength(15);
    setValidator(new TLatin1Validator(this));
}

} // namespace vz

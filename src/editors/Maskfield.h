#pragma once
// The edit fields of the record editors.
//
// TFieldEdit is a QLineEdit with the editors' field behaviour:
//  - its modified state is set only by typing (or pasting); setText() clears it;
//  - Exited() is emitted when the focus leaves the field after the user modified
//    it, and the modified state is cleared then. Focus lost because another window
//    became active or a popup/menu opened is not an exit;
//  - a click selects the whole text (and, where asked for, a double click too);
//  - ProgramText() is the text the program last put into the field.
//
// TMaskField takes digits only (typed or pasted; other characters are dropped),
// in the number of digits of its mask kind, right-aligned for the right-aligned
// kinds. A stored value with more digits than the mask holds is shown whole: the
// room follows the text the program put in. The five-digit kind cannot be left
// with a digit missing: it shows "Invalid input value.  Use escape key to abandon
// changes" and takes the focus back; Esc in it restores its ProgramText().
//
// TNameField is the record name field: at most 15 characters, each one byte in
// Latin-1 (characters beyond it and NUL are dropped).
#include "Fieldrules.h"

#include <QLineEdit>

class QValidator;

namespace vz {

class TFieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFieldEdit(QWidget* parent = nullptr);

    QString ProgramText() const { return programText_; }
    // Whether the field may be left with the text it holds now.
    bool CanLeave() const { return LeaveAllowed(); }
    // Runs what leaving the field runs, without leaving it: Exited when it was
    // modified. A field that refuses to be left says so and returns false.
    bool FinishTyping();

    void SetClickSelects(bool on) { clickSelects_ = on; }
    void SetDoubleClickSelects(bool on) { doubleClickSelects_ = on; }

signals:
    // The focus left the field after the user modified it (modified state now clear).
    void Exited();
    // A left click in the field (after the text was selected).
    void Clicked();
    // Esc gave the field back the text the program put there: its typing is gone.
    void Abandoned();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Whether the field may be left as it stands; a refusal keeps the focus here.
    virtual bool LeaveAllowed() const { return true; }
    virtual void RefuseLeave() {}
    // Called whenever the program has put a text into the field.
    virtual void ProgramTextSet(const QString&) {}

private:
    QString programText_;
    bool clickSelects_ = true;
    bool doubleClickSelects_ = false;
};

class TMaskField : public TFieldEdit {
    Q_OBJECT
public:
    explicit TMaskField(TMaskKind kind, QWidget* parent = nullptr);

    TMaskKind Kind() const { return kind_; }
    // Digits the field takes now: the mask's count, or the length of a longer stored value.
    int DigitRoom() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QString InvalidInputText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool LeaveAllowed() const override;
    void RefuseLeave() override;
    void ProgramTextSet(const QString& text) override;

private:
    TMaskKind kind_;
    class TDigitValidator* validator_;
    bool refusing_ = false;
};

class TNameField : public TFieldEdit {
    Q_OBJECT
public:
    explicit TNameField(QWidget* parent = nullptr);
};

} // namespace vz

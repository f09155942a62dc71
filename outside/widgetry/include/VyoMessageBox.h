#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

class QLabel;
class QPushButton;

// A small frameless question box with up to two buttons, shown without
// blocking (open); the answer comes as buttonClicked with the button's
// value, or Close when the box is closed otherwise (Escape, the close button).
class VyoMessageBox : public QDialog
{
    Q_OBJECT
public:
    enum Button
    {
        NoButton = 0,
        Confirm = 0x4000,
        Cancel = 0x10000,
        Close = 0x400000,
    };

    // buttons: Confirm and/or Cancel. theme: 0 the dark look, 1 the light one.
    VyoMessageBox(QWidget *parent, const QString &title, const QString &text, int buttons, int defaultButton);

    void setTheme(int theme);
    int theme() const;
    void setButtonText(int button, const QString &text);
    // The button of that value; null when the box has none.
    QPushButton *button(int button) const;

signals:
    void buttonClicked(int button);

protected:
    void reject() override;

private:
    void answer(int button);

    QHash<int, QPushButton *> m_buttons;
    int m_theme = 1;
    bool m_answered = false;
};

/*
 * Builds a frameless message box with a title, a text and a chosen set of buttons, in a dark or
 * light style. The buttons, the close sign and reject() meet in answer(), which emits
 * buttonClicked() once and then ends the dialog. m_buttons maps a button value to its widget for
 * the later lookups.
 */
#include "VyoMessageBox.h"

#include "platform/DialogStacking.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kDarkSheet = QStringLiteral(
    "VyoMessageBox{background:#2B2C30;} QLabel{color:#E6E6E6;} QPushButton{background:#3A3B40;color:#E6E6E6;"
    "border:none;border-radius:4px;padding:6px 18px;} QPushButton:default{background:#30BA78;color:white;}");
const QString kLightSheet = QStringLiteral(
    "VyoMessageBox{background:white;} QLabel{color:#232323;} QPushButton{background:#F0F0F0;color:#232323;"
    "border:none;border-radius:4px;padding:6px 18px;} QPushButton:default{background:#30BA78;color:white;}");

} // namespace

VyoMessageBox::VyoMessageBox(QWidget *parent, const QString &title, const QString &text, int buttons,
                             int defaultButton)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    DialogStacking::keepAbove(this);
    auto *titleLabel = new QLabel(title);
    titleLabel->setTextFormat(Qt::PlainText);
    auto *close = new QToolButton;
    close->setText(QStringLiteral("\u00d7"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { answer(Close); });
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(titleLabel, 1);
    titleRow->addWidget(close);

    auto *textLabel = new QLabel(text);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setWordWrap(true);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    // The order of this list is the order from left to right. buttons is read as a bit mask; a
    // value left out gets no entry in m_buttons.
    for (const int value : {int(Cancel), int(Confirm)}) {
        if (!(buttons & value))
            continue;
        auto *push = new QPushButton(value == Confirm ? tr("OK") : tr("Cancel"));
        push->setDefault(value == defaultButton);
        connect(push, &QPushButton::clicked, this, [this, value] { answer(value); });
        m_buttons.insert(value, push);
        buttonRow->addWidget(push);
    }

    // Widgets made above without a parent are adopted by the box as this layout takes in their
    // rows.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 16);
    layout->addLayout(titleRow);
    layout->addWidget(textLabel, 1);
    layout->addLayout(buttonRow);
    setMinimumWidth(320);
    setTheme(1);
}

void VyoMessageBox::setTheme(int theme)
{
    m_theme = theme;
    // 0 selects the dark sheet and other values the light one, while theme() returns the number as
    // passed.
    setStyleSheet(theme == 0 ? kDarkSheet : kLightSheet);
}

int VyoMessageBox::theme() const
{
    return m_theme;
}

void VyoMessageBox::setButtonText(int button, const QString &text)
{
    // value() gives null for a button the box was built without, so the call then does nothing.
    if (QPushButton *push = m_buttons.value(button))
        push->setText(text);
}

QPushButton *VyoMessageBox::button(int button) const
{
    return m_buttons.value(button);
}

void VyoMessageBox::reject()
{
    answer(Close);
}

// One answer per box, then it closes.
void VyoMessageBox::answer(int button)
{
    if (m_answered)
        return;
    // Set before the signal, so a slot that closes the box and so re-enters through reject() does
    // not cause a second answer.
    m_answered = true;
    emit buttonClicked(button);
    // Cancel and Close both end as Rejected; only the signal tells them apart.
    done(button == Confirm ? QDialog::Accepted : QDialog::Rejected);
}

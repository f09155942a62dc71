/*
 * Builds a fixed-size row from a text label and a check label, and changes both with the
 * selection. A click never selects the row by itself: it only sends the row's text to whoever
 * listens, who then has to call setSelected on the row that loses the mark and on the one that
 * gains it.
 */
#include "ResolutionItemBtn.h"

#include "studiodesk/StudioWidgetLook.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const char kRowStyle[] =
    "QPushButton{border:none; border-radius:3px; background:#FFFFFF;}\n"
    "QPushButton:hover{border:none; border-radius:3px; background:#F4F4F4; } \n"
    "QPushButton:pressed{border:none; border-radius:3px; background:#F4F4F4;} \n"
    "QPushButton:disabled:hover{border:none; border-radius:3px; background:#FFFFFF;}";
const char kSelectedText[] = "color:#4B66EB; font-size:12px; font-weight:medium;";
const char kPlainText[] = "color:#333333; font-size:12px; font-weight:normal;";

} // namespace

ResolutionItemBtn::ResolutionItemBtn(int index, const QString &text, QWidget *parent)
    : QPushButton(parent)
    , m_iIndex(index)
    , m_strText(text)
{
    setFixedSize(144, 36);
    setStyleSheet(QLatin1String(kRowStyle));
    auto *layout = new QHBoxLayout(this);
    // The vertical margins leave 36 - 9 - 9 = 18 px, exactly the text label's height. Across, 144
    // - 8 - 10 = 126 px hold the 78 px text and the 16 px mark, and the stretch takes what is
    // left.
    layout->setContentsMargins(8, 9, 10, 9);
    layout->setSpacing(6);

    m_pTextLabel = new QLabel(text, this);
    m_pTextLabel->setFixedSize(78, 18);
    m_pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTextLabel->setStyleSheet(QLatin1String(kPlainText));
    m_pCheckLabel = new QLabel(this);
    m_pCheckLabel->setFixedSize(16, 16);
    m_pCheckLabel->setStyleSheet(
        QStringLiteral("border-image:url(:/newtoolbar/resources/newui/newtoolbar/itemcheck.png);"));
    layout->addWidget(m_pTextLabel);
    layout->addStretch();
    layout->addWidget(m_pCheckLabel);

    // m_bSelected is read at the time of the click, so one connection serves both states.
    connect(this, &QPushButton::clicked, this, [this] {
        if (!m_bSelected)
            emit sig_clicked(m_strText);
    });
}

void ResolutionItemBtn::setSelected(bool selected)
{
    m_bSelected = selected;
    m_pTextLabel->setStyleSheet(QLatin1String(selected ? kSelectedText : kPlainText));
    m_pCheckLabel->setVisible(selected);
}

void ResolutionItemBtn::paintEvent(QPaintEvent *event)
{
    StudioWidgetLook::drawStyledBackground(this);
    QPushButton::paintEvent(event);
}

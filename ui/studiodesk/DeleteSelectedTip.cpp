/*
 * Builds a frameless floating bubble whose whole area is one button. A click or the pointer
 * leaving hides it without destroying it, so the owner can show the same object again.
 */
#include "DeleteSelectedTip.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QSize kTipSize(82, 47);
const char kBubbleStyle[] =
    "QPushButton{\n  background:transparent; \n border-image:url(:/surface/resources/surface/recordpreview/toastbk.png);"
    "\t\n font-size:13px; \n color:#1F1F22; \n text-align:top; \n padding-top:10px; \n}QPushButton:hover{\n"
    " border-image:url(:/surface/resources/surface/recordpreview/toastbk_hover.png);\t\n}";
} // namespace

DeleteSelectedTip::DeleteSelectedTip(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::ToolTip | Qt::BypassGraphicsProxyWidget | Qt::FramelessWindowHint
                   | Qt::NoDropShadowWindowHint);
    // Lets the transparent parts of the bubble picture show what lies behind instead of a filled
    // rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setFixedSize(kTipSize);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pButton = new QPushButton(tr("Delete"), this);
    m_pButton->setFixedSize(kTipSize);
    m_pButton->setStyleSheet(QLatin1String(kBubbleStyle));
    layout->addWidget(m_pButton);
    connect(m_pButton, &QPushButton::clicked, this, [this] {
        // Hidden before the signal, so a slot that opens a dialog right away does not run with the
        // bubble still showing.
        hide();
        emit sig_toShowConfirmDeleteDlg();
    });
}

void DeleteSelectedTip::leaveEvent(QEvent *event)
{
    hide();
    QWidget::leaveEvent(event);
}

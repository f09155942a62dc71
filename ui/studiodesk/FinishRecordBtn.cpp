/*
 * Builds a fixed-size button whose spinner and caption are child labels in a centred row, not the
 * button's own icon and text. setBtnEnabled() switches between busy and ready and keeps the
 * spinner, caption colour, enabled state and m_bReady in step. Painting goes in two passes, the
 * style sheet's widget background and then the normal push button.
 */
#include "FinishRecordBtn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QStyleOption>

namespace {

const char kSpinnerPath[] = ":/surface/resources/surface/recordpreview/finishloading.gif";
const char kBusyCaptionStyle[] = "QLabel\n{\n  color: #8F9093; \n  font-size:14px ; \n}";
const char kReadyCaptionStyle[] = "QLabel\n{\n  color: #FFFFFF; \n  font-size:14px ; \n}";

} // namespace

FinishRecordBtn::FinishRecordBtn(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(182, 36);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addStretch();
    m_pSpinnerLabel = new QLabel(this);
    m_pSpinnerLabel->setFixedSize(18, 18);
    m_pSpinner = new QMovie(QString::fromLatin1(kSpinnerPath), QByteArray(), this);
    m_pSpinner->setScaledSize(m_pSpinnerLabel->size());
    m_pSpinnerLabel->setMovie(m_pSpinner);
    m_pSpinnerLabel->hide();
    layout->addWidget(m_pSpinnerLabel);
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setObjectName(QStringLiteral("captionLabel"));
    m_pTextLabel->setFixedHeight(20);
    layout->addWidget(m_pTextLabel);
    layout->addStretch();
    // False means ready, so a new button starts clickable, with no spinner.
    setBtnEnabled(false);
}

void FinishRecordBtn::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // Two painters may not be active on one widget, so this one ends before the base class opens
    // its own.
    painter.end();
    QPushButton::paintEvent(event);
}

void FinishRecordBtn::setText(const QString &text)
{
    m_pTextLabel->setText(text);
}

bool FinishRecordBtn::isSpinning() const
{
    // isVisibleTo() ignores hidden ancestors of the button, so the answer also holds while its
    // page is not on screen.
    return m_pSpinnerLabel->isVisibleTo(this)
        && m_pSpinner->state() == QMovie::Running;
}

void FinishRecordBtn::setBtnEnabled(bool processing)
{
    if (processing) {
        m_bReady = false;
        m_pSpinnerLabel->show();
        m_pSpinner->start();
        m_pTextLabel->setStyleSheet(QString::fromLatin1(kBusyCaptionStyle));
        setEnabled(false);
        return;
    }
    setEnabled(true);
    m_pSpinnerLabel->hide();
    m_pSpinner->stop();
    m_pTextLabel->setAlignment(Qt::AlignCenter);
    m_pTextLabel->setStyleSheet(QString::fromLatin1(kReadyCaptionStyle));
    m_bReady = true;
}

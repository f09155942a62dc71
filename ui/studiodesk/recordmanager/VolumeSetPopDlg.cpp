/*
 * Shows a slider in a frameless translucent window and passes its value changes on as a signal.
 * One flag records whether the pointer is over the pop-up or the owner's button, and both ways of
 * closing, the delay timer and the deactivation of the window, test it first.
 */
#include "VolumeSetPopDlg.h"

#include "studiodesk/StudioWidgetLook.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSlider>
#include <QTimer>

namespace {

const int kCloseDelayMs = 200;

const char kSliderStyle[] =
    "QSlider::groove:vertical{width:4px; height:88px; border-radius:2px; background:#5281F6;}"
    "QSlider::handle:vertical{width:10px; height:10px; margin:-4px -3px -4px -3px;"
    " border-image:url(:/surface/resources/surface/recordpreview/volumesliderhandler.png);}"
    "QSlider::sub-page:vertical{height:6px; border-top-left-radius:2px; border-top-right-radius:2px;"
    " border-bottom-left-radius:0px; border-bottom-right-radius:0px; background:#DCDCDC;}";

} // namespace

VolumeSetPopDlg::VolumeSetPopDlg(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Dialog);
    setAttribute(Qt::WA_TranslucentBackground);
    // The widget filters its own events, so eventFilter sees a deactivation before the widget
    // handles it.
    installEventFilter(this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_pSlider = new QSlider(Qt::Vertical, this);
    m_pSlider->setRange(0, 100);
    m_pSlider->setStyleSheet(QLatin1String(kSliderStyle));
    layout->addWidget(m_pSlider);
    connect(m_pSlider, &QSlider::valueChanged, this, &VolumeSetPopDlg::sig_volumeValueChanged);

    m_closeDelay = new QTimer(this);
    m_closeDelay->setObjectName(QStringLiteral("volumeCloseDelay"));
    m_closeDelay->setSingleShot(true);
    m_closeDelay->setInterval(kCloseDelayMs);
    // The flag is read when the delay ends, so coming back within 200 ms keeps the pop-up open
    // although the timer is still running.
    connect(m_closeDelay, &QTimer::timeout, this, [this] {
        if (!m_bMouseIn)
            close();
    });
}

// Setting a different value also emits sig_volumeValueChanged, since the slider does not tell code
// from user; an unchanged value emits nothing, and 120 is clamped to 100.
void VolumeSetPopDlg::setValue(int value)
{
    m_pSlider->setValue(value);
}

void VolumeSetPopDlg::setMouseIn(bool in)
{
    m_bMouseIn = in;
    if (!in)
        closeLater();
}

bool VolumeSetPopDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate && !m_bMouseIn) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VolumeSetPopDlg::enterEvent(QEvent *event)
{
    m_bMouseIn = true;
    QWidget::enterEvent(event);
}

void VolumeSetPopDlg::leaveEvent(QEvent *event)
{
    setMouseIn(false);
    QWidget::leaveEvent(event);
}

void VolumeSetPopDlg::paintEvent(QPaintEvent *)
{
    StudioWidgetLook::drawStyledBackground(this);
}

void VolumeSetPopDlg::closeLater()
{
    m_closeDelay->start();
}

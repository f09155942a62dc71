#include "CameraToolBtn.h"

#include "studiodesk/BridgeConnector.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "studiodesk/toolbar/voiceDisplayBtn.h"
#include "studiodesk/VideoSourceManager.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace {

const char kCameraWarningIcon[] = ":/surface/resources/surface/camerasetting/warningtip.png";

} // namespace

CameraToolBtn::CameraToolBtn(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(62, 40);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignVCenter);

    m_pSwitchBtn = new QPushButton(this);
    m_pSwitchBtn->setFixedSize(18, 24);
    m_pSwitchBtn->setObjectName(QStringLiteral("cameraswitchbtn"));
    m_pSwitchBtn->setCheckable(true);
    m_pSwitchBtn->setChecked(false);
    m_pSwitchBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    const QString off = QStringLiteral(":/surface/resources/surface/camerasetting/cameratoolbtn.png");
    const QString on = QStringLiteral(":/surface/resources/surface/camerasetting/cameratoolbtn_checked.png");
    m_pSwitchBtn->setStyleSheet(QStringLiteral("QPushButton#%1{border-image:url(%2); background-color:transparent;"
                                               " border:0px solid;}"
                                               "QPushButton#%1:checked{border-image:url(%3);"
                                               " background-color:transparent; border:0px solid;}")
                                    .arg(m_pSwitchBtn->objectName(), off, on));
    connect(m_pSwitchBtn, &QPushButton::clicked, this, &CameraToolBtn::slot_switchBtnClicked);
    m_pSwitchBtn->installEventFilter(this);

    m_pSetBtn = new voiceDisplayBtn(this);
    m_pSetBtn->setFixedSize(30, 40);
    m_pSetBtn->setObjectName(QStringLiteral("camerasetbtn"));
    m_pSetBtn->setAttribute(Qt::WA_MacSmallSize);
    m_pSetBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_pSetBtn->setFocusPolicy(Qt::NoFocus);
    m_pSetBtn->setCursor(Qt::PointingHandCursor);
    m_pSetBtn->setStyleSheet(QStringLiteral("background:transparent;"));
    connect(m_pSetBtn, &QPushButton::released, this, &CameraToolBtn::slot_setBtnClicked);

    layout->addStretch();
    layout->addWidget(m_pSwitchBtn, 0, Qt::AlignVCenter);
    layout->addWidget(m_pSetBtn, 0);

    BridgeConnector *hub = BridgeConnector::getInstance();
    // The main camera's visibility from elsewhere shows silently.
    connect(hub, &BridgeConnector::signalMainCameraRestoreVisibleState, this,
            [this](bool bVisible) { setSwitchBtnChecked(!bVisible); });
    connect(hub, &BridgeConnector::signalMainCameraSetByHotKey, this, &CameraToolBtn::slotMainCameraSetByHotKey);
    connect(hub, &BridgeConnector::signalToShowCameraLostTip, this, &CameraToolBtn::slotCameraLostShowtip);
}

void CameraToolBtn::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

QPoint CameraToolBtn::tipAnchor() const
{
    return m_pSwitchBtn->mapToGlobal(QPoint(m_pSwitchBtn->width() / 2 - 17, -50));
}

bool CameraToolBtn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pSwitchBtn && event->type() == QEvent::Enter) {
        const QPoint anchor = tipAnchor();
        const QString text = (m_pSwitchBtn->isChecked() ? tr("Turn on camera") : tr("Turn off camera"))
                             + QLatin1Char(' ') + SettingsDataManager::Instance()->getMainCameraHotKey();
        QCustomToolTip::showWidgetToolTip(anchor, text, m_pSwitchBtn, 60000, 4, true, 8, 4, 8, 4,
                                          QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")), 0.9,
                                          13, 6);
        QCustomToolTip *tip = QCustomToolTip::instance();
        tip->move(anchor.x() - tip->width() / 2 + 16, anchor.y());
    } else if (watched == m_pSwitchBtn && event->type() == QEvent::Leave) {
        QCustomToolTip::hideText();
    }
    return QWidget::eventFilter(watched, event);
}

void CameraToolBtn::showWarningTip(const QString &text)
{
    const QPoint anchor = tipAnchor();
    QCustomToolTip::showTipTextWithIcon(anchor, text, QString::fromLatin1(kCameraWarningIcon), m_pSwitchBtn, 3000, 6, true,
                                        70, 40, 6, 16, 6, QColor(QStringLiteral("#1F1F22")),
                                        QColor(QStringLiteral("#FFFFFF")), 0.9, 13, 6);
    QCustomToolTip::instance()->move(anchor.x() - 60, anchor.y());
}

void CameraToolBtn::slotCameraLostShowtip()
{
    showWarningTip(tr("The camera may be unplugged，please check"));
}

// The click has already toggled the switch.
void CameraToolBtn::slot_switchBtnClicked()
{
    QList<QMap<QString, QString>> cameras;
    VideoSourceManager::getInstance()->getLocalCameraList(cameras);
    if (cameras.isEmpty()) {
        setSwitchBtnChecked(true);
        showWarningTip(tr("No available camera"));
        return;
    }
    emit BridgeConnector::getInstance()->signalSwitchMainCameraState(!m_pSwitchBtn->isChecked());
}

void CameraToolBtn::slotMainCameraSetByHotKey()
{
    qInfo() << "AAAAA--slotMainCameraSetByHotKey";
    if (!m_pSwitchBtn)
        return;
    m_pSwitchBtn->setChecked(!m_pSwitchBtn->isChecked());
    slot_switchBtnClicked();
}

void CameraToolBtn::slot_setBtnClicked()
{
    emit BridgeConnector::getInstance()->signalShowMainCameraSettngsWid();
}

void CameraToolBtn::setSwitchBtnChecked(bool checked)
{
    if (m_pSwitchBtn)
        m_pSwitchBtn->setChecked(checked);
}

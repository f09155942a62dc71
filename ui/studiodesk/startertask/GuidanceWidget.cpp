#include "GuidanceWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/startertask/HelpCenterLinks.h"
#include "studiodesk/startertask/HelpCenterWidget.h"
#include "studiodesk/startertask/StarterTaskManager.h"
#include "studiodesk/startertask/TaskWidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kStatusAfterHideMs = 200;

} // namespace

GuidanceWidget::GuidanceWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/surface/resources/surface/common/dialog_bg.png"), 17, 14, 19, 22,
                                  false, true, parent)
{
    setFixedSize(kWidth, kHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 6, 11, 14);
    layout->setSpacing(0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(4);
    m_pTaskWidget = new TaskWidget(this);
    m_pTaskWidget->setObjectName(QStringLiteral("taskWidget"));
    m_pHelpCenterWidget = new HelpCenterWidget(this);
    column->addWidget(m_pTaskWidget);
    column->addWidget(m_pHelpCenterWidget);
    layout->addLayout(column);
    connect(m_pTaskWidget, &TaskWidget::signalOpenUrl, this, &GuidanceWidget::signalOpenUrl);
    connect(m_pTaskWidget, &TaskWidget::signalClose, this, &QWidget::hide);
    connect(m_pTaskWidget, &TaskWidget::signalNoTaskForUsers, this, [this] {
        m_pTaskWidget->hide();
        setFixedSize(kWidth, kShortHeight);
        emit signalRelocatePos();
    });
    connect(m_pHelpCenterWidget, &HelpCenterWidget::signalClose, this, &QWidget::hide);
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalHidePopupDialog, this, &QWidget::close);
    qApp->installEventFilter(this);
}

GuidanceWidget::~GuidanceWidget()
{
    qApp->removeEventFilter(this);
}

bool GuidanceWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched == this && m_pHelpCenterWidget)
            HelpCenterLinks::track(QStringLiteral("click_icon"));
        break;
    case QEvent::Hide:
        if (watched == this)
            QTimer::singleShot(kStatusAfterHideMs, this, [] { StarterTaskManager::instance()->requestTasksStatus(); });
        break;
    case QEvent::MouseButtonPress:
        if (isVisible()
            && !QRect(mapToGlobal(QPoint(0, 0)), size()).contains(static_cast<QMouseEvent *>(event)->globalPos()))
            hide();
        break;
    case QEvent::KeyPress:
        if (isVisible())
            hide();
        break;
    default:
        break;
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

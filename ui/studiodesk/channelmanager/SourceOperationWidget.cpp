#include "SourceOperationWidget.h"

#include "studiodesk/BridgeConnector.h"

#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int kBarNameWidth = 56;

struct BarKindIcon
{
    int code;
    const char *icon;
};
// By file kind, for the sources the kind alone does not name.
const BarKindIcon kBarFileIcons[] = {
    {6, "audio"}, {13, "audio"}, {7, "video"}, {14, "video"}, {3, "epub"}, {10, "epub"},
    {4, "pdf"},   {11, "pdf"},   {1, "ppt"},   {8, "ppt"},    {2, "word"}, {9, "word"},
};

} // namespace

SourceOperationWidget::SourceOperationWidget(QWidget *parent)
    : QWidget(parent)
{
    initUI();
    setNoSourceState();
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalTargetSourceChanged, this, &SourceOperationWidget::slotCurrentSourceChanged);
    connect(hub, &BridgeConnector::signalClearTargetSource, this, &SourceOperationWidget::slotClearCurrentSource);
    connect(hub, &BridgeConnector::signalUpdateTargetAVSourceState, this,
            &SourceOperationWidget::slotUpdateAvSourceState);
    connect(hub, &BridgeConnector::signalUpdateTargetSourceName, this, &SourceOperationWidget::slotUpdateSourceName);
    connect(hub, &BridgeConnector::signalHideSourceContainer, this, &SourceOperationWidget::slotHideSourceContainer);
}

QPushButton *SourceOperationWidget::makeButton(const QString &styleSheet)
{
    auto *button = new QPushButton(m_pPill);
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(styleSheet.arg(m_strIconFolder));
    button->hide();
    return button;
}

void SourceOperationWidget::initUI()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pSeparatorHost = new QWidget(this);
    m_pSeparatorHost->setFixedSize(17, 20);
    auto *separatorLayout = new QHBoxLayout(m_pSeparatorHost);
    separatorLayout->setContentsMargins(0, 0, 0, 0);
    separatorLayout->setSpacing(0);
    separatorLayout->addSpacing(4);
    auto *line = new QFrame(m_pSeparatorHost);
    line->setFixedSize(1, 20);
    line->setStyleSheet(QStringLiteral("QFrame{ max-height:20px; border:none; border-left:1px solid #E3E5E7;}"));
    separatorLayout->addWidget(line, 0, Qt::AlignVCenter);
    separatorLayout->addSpacing(12);
    layout->addWidget(m_pSeparatorHost, 0, Qt::AlignVCenter);

    auto *container = new QWidget(this);
    auto *containerLayout = new QHBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(4);
    layout->addWidget(container, 0, Qt::AlignVCenter);

    m_pPill = new QWidget(container);
    m_pPill->setObjectName(QStringLiteral("SourceWidget"));
    m_pPill->setStyleSheet(
        QStringLiteral("QWidget#%1{border:none; border-radius:20px; background:#E4EBF1;}").arg(m_pPill->objectName()));
    m_pPill->setFixedHeight(40);
    m_pPill->setAttribute(Qt::WA_StyledBackground);
    containerLayout->addWidget(m_pPill);
    containerLayout->addStretch();
    auto *pillLayout = new QHBoxLayout(m_pPill);
    pillLayout->setContentsMargins(4, 0, 4, 0);
    pillLayout->setSpacing(8);

    m_pNameWidget = new QWidget(m_pPill);
    m_pNameWidget->setFixedHeight(32);
    m_pNameWidget->setObjectName(QStringLiteral("SourceNameWidget"));
    m_pNameWidget->setStyleSheet(QStringLiteral("QWidget#%1{background:transparent; border-radius:0px;} "
                                                "QWidget#%1:hover{background:#F5F6F7; border-radius:16px;}")
                                     .arg(m_pNameWidget->objectName()));
    m_pNameWidget->setAttribute(Qt::WA_StyledBackground);
    m_pNameWidget->setAttribute(Qt::WA_Hover);
    m_pNameWidget->setCursor(Qt::PointingHandCursor);
    m_pNameWidget->installEventFilter(this);
    auto *nameLayout = new QHBoxLayout(m_pNameWidget);
    nameLayout->setContentsMargins(8, 0, 8, 0);
    nameLayout->setSpacing(4);
    m_pIconLabel = new QLabel(m_pNameWidget);
    m_pIconLabel->setFixedSize(20, 20);
    nameLayout->addWidget(m_pIconLabel);
    m_pNameLabel = new QLabel(m_pNameWidget);
    m_pNameLabel->setObjectName(QStringLiteral("sourceNameLabel"));
    m_pNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pNameLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent; font-size:14px; color:#1F1F22;}"));
    m_pNameLabel->installEventFilter(this);
    nameLayout->addWidget(m_pNameLabel);
    pillLayout->addWidget(m_pNameWidget);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    m_pPreviousBtn = makeButton(QStringLiteral("QPushButton{background:transparent; image:url(%1/left.svg);} \n"
                                               "QPushButton:hover{background:transparent; image:url(%1/left_hover.svg);}"));
    m_pNextBtn = makeButton(QStringLiteral("QPushButton{background:transparent; image:url(%1/right.svg);} \n"
                                           "QPushButton:hover{background:transparent; image:url(%1/right_hover.svg);}"));
    m_pPlayBtn = makeButton(QStringLiteral(
        "QPushButton{background:transparent; image:url(%1/play.svg);} \n"
        "QPushButton:hover{background:transparent; image:url(%1/play_hover.svg);} \n"
        "QPushButton:checked{background:transparent; image:url(%1/pause.svg);} \n"
        "QPushButton:checked:hover{background:transparent; image:url(%1/pause_hover.svg);} \n"));
    m_pPlayBtn->setObjectName(QStringLiteral("sourcePlayButton"));
    m_pPlayBtn->setCheckable(true);
    m_pSettingsBtn = makeButton(
        QStringLiteral("QPushButton{background:transparent; image:url(%1/settings.svg);} \n"
                       "QPushButton:hover{background:transparent; image:url(%1/settings_hover.svg);}"));
    m_pPreviousBtn->setObjectName(QStringLiteral("sourcePreviousButton"));
    m_pNextBtn->setObjectName(QStringLiteral("sourceNextButton"));
    m_pSettingsBtn->setObjectName(QStringLiteral("sourceSettingsButton"));
    for (QPushButton *button : {m_pPreviousBtn, m_pNextBtn, m_pPlayBtn, m_pSettingsBtn})
        buttons->addWidget(button);
    pillLayout->addLayout(buttons);

    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(m_pPreviousBtn, &QPushButton::clicked, this,
            [this, hub]() { emit hub->signalTargetSourcePreOperation(m_strSourceId); });
    connect(m_pNextBtn, &QPushButton::clicked, this,
            [this, hub]() { emit hub->signalTargetSourceNextOperation(m_strSourceId); });
    connect(m_pPlayBtn, &QPushButton::clicked, this,
            [this, hub]() { emit hub->signalTargetSourcePlayOrPause(m_strSourceId, m_pPlayBtn->isChecked()); });
    connect(m_pSettingsBtn, &QPushButton::clicked, this,
            [this, hub]() { emit hub->signalTargetSourceOpenSettings(m_strSourceId); });
}

void SourceOperationWidget::setNoSourceState()
{
    m_strSourceId.clear();
    m_strSourceName = tr("Select");
    updateOperationUI(true);
}

void SourceOperationWidget::slotCurrentSourceChanged(QString sourceId, QString sourceName, int sourceType,
                                                     int fileType, bool bPlaying)
{
    m_strSourceId = std::move(sourceId);
    m_strSourceName = std::move(sourceName);
    m_iSourceType = sourceType;
    m_iFileType = fileType;
    if (sourceType == 3 || sourceType == 4)
        m_pPlayBtn->setChecked(bPlaying);
    m_pPill->show();
    updateOperationUI(false);
}

void SourceOperationWidget::slotClearCurrentSource()
{
    qInfo() << "the target source is removed";
    setNoSourceState();
}

void SourceOperationWidget::slotUpdateAvSourceState(QString sourceId, bool bPlay)
{
    if (sourceId == m_strSourceId && m_pPlayBtn)
        m_pPlayBtn->setChecked(bPlay);
}

void SourceOperationWidget::slotUpdateSourceName(QString sourceId, QString name)
{
    if (sourceId != m_strSourceId || name == m_strSourceName)
        return;
    m_strSourceName = std::move(name);
    updateNameWidgetUI(false);
}

QString SourceOperationWidget::iconName(int sourceType, int fileType)
{
    if (sourceType >= 7 && sourceType <= 10)
        return QStringLiteral("share");
    if (sourceType == 1 || sourceType == 2)
        return QStringLiteral("camera");
    if (sourceType == 0 || sourceType == 11)
        return QStringLiteral("image");
    for (const BarKindIcon &entry : kBarFileIcons) {
        if (entry.code == fileType)
            return QLatin1String(entry.icon);
    }
    return QString();
}

void SourceOperationWidget::updateNameWidgetUI(bool bNone)
{
    const QString icon = bNone ? QStringLiteral("select_none") : iconName(m_iSourceType, m_iFileType);
    if (icon.isEmpty())
        qInfo().noquote() << "m_filetype may be wrong : " << m_iFileType;
    else
        m_pIconLabel->setStyleSheet(
            QStringLiteral("QLabel{background:transparent; image:url(%1/%2.svg);}").arg(m_strIconFolder, icon));

    // The style sheet's font size counts, also before the bar is first shown.
    m_pNameLabel->ensurePolished();
    const QFontMetrics metrics(m_pNameLabel->font());
    const int width = metrics.boundingRect(m_strSourceName).width();
    if (width > kBarNameWidth) {
        m_pNameLabel->setFixedWidth(kBarNameWidth);
        m_pNameLabel->setText(metrics.elidedText(m_strSourceName, Qt::ElideRight, kBarNameWidth));
    } else {
        m_pNameLabel->setFixedWidth(width);
        m_pNameLabel->setText(m_strSourceName);
    }
    m_pNameWidget->setFixedWidth(m_pNameLabel->width() + 40);
}

void SourceOperationWidget::updateOperationUI(bool bNone)
{
    updateNameWidgetUI(bNone);
    bool pages = false;
    bool play = false;
    bool settings = false;
    int extra = 8;
    if (bNone) {
    } else if (m_iSourceType == 1 || m_iSourceType == 2) {
        settings = true;
        extra = 48;
    } else if (m_iSourceType == 3 || m_iSourceType == 4) {
        play = true;
        extra = 48;
    } else if (m_iSourceType == 6 || m_iFileType == 1 || m_iFileType == 8) {
        pages = true;
        extra = 80;
    }
    m_pPreviousBtn->setVisible(pages);
    m_pNextBtn->setVisible(pages);
    m_pPlayBtn->setVisible(play);
    m_pSettingsBtn->setVisible(settings);
    m_pPill->setFixedWidth(m_pNameWidget->width() + extra);
    setFixedSize(m_pPill->width() + 17, 56);
}

void SourceOperationWidget::showEvent(QShowEvent *event)
{
    if (m_strSourceId.isEmpty())
        setNoSourceState();
    else
        updateOperationUI(false);
    QWidget::showEvent(event);
}

bool SourceOperationWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_pNameWidget)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            m_bPressed = true;
            m_pressPos = press->globalPos();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_bPressed) {
            m_bPressed = false;
            const QPoint moved = static_cast<QMouseEvent *>(event)->globalPos() - m_pressPos;
            if (moved.manhattanLength() < QApplication::startDragDistance()) {
                m_bCollapsed = !m_bCollapsed;
                emit signalShowFloatSourceContainer(m_bCollapsed);
            }
        }
        break;
    case QEvent::Enter:
        if (m_bCollapsed) {
            m_bCollapsed = false;
            emit signalShowFloatSourceContainer(false);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SourceOperationWidget::slotHideSourceContainer()
{
    if (!isVisible() || m_bCollapsed)
        return;
    m_bCollapsed = true;
    emit signalShowFloatSourceContainer(true);
}

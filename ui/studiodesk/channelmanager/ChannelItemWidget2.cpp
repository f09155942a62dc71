#include "ChannelItemWidget2.h"

#include "studiodesk/channelmanager/dialogparts/ChannelNameEditor.h"
#include "studiodesk/channelmanager/dialogparts/ChannelSettingFields.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVariant>

namespace {

const QString kRowPictures = QStringLiteral(":/surface/resources/surface/channel/");

QString borderImageStyle(const QString &path)
{
    return QStringLiteral("QPushButton{border:none; background:transparent; border-image:url(%1);}").arg(path);
}

} // namespace

ChannelItemWidget2::ChannelItemWidget2(int sceneIndex, int channelIndex, QWidget *parent)
    : QWidget(parent)
    , m_iChannelIndex(channelIndex)
    , m_iSceneIndex(sceneIndex)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setProperty("state", QStringLiteral("normal"));
    initUI();
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalChannelRenameOver, this,
            &ChannelItemWidget2::slotRenameChannel);
    qApp->installEventFilter(this);
}

ChannelItemWidget2::~ChannelItemWidget2()
{
    qApp->removeEventFilter(this);
}

void ChannelItemWidget2::initUI()
{
    setObjectName(QStringLiteral("ChannelItemWidget2"));
    setFixedSize(260, 48);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(14, 0, 16, 0);
    outer->setSpacing(16);
    auto *inner = new QHBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(6);
    outer->addLayout(inner);

    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setObjectName(QStringLiteral("LabelIcon"));
    m_pIconLabel->setFixedSize(20, 20);
    m_pIconLabel->setCursor(Qt::OpenHandCursor);
    inner->addWidget(m_pIconLabel);

    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setObjectName(QStringLiteral("EditName"));
    m_pName.reset(new ChannelNameEditor(m_pNameEdit));
    m_pName->setLook(QStringLiteral("normal"), getNameEditStyle(QStringLiteral("normal")));
    m_pNameEdit->installEventFilter(this);
    inner->addWidget(m_pNameEdit);
    updateChannelName();

    m_pEyeButton = new QPushButton(this);
    m_pEyeButton->setObjectName(QStringLiteral("visibleButton"));
    m_pEyeButton->setFixedSize(20, 20);
    m_pEyeButton->setCheckable(true);
    m_pEyeButton->setCursor(Qt::PointingHandCursor);
    m_pEyeButton->setFocusPolicy(Qt::NoFocus);
    m_pEyeButton->installEventFilter(this);
    initVisibleState();
    connect(m_pEyeButton, &QPushButton::clicked, this, &ChannelItemWidget2::slotChangeVisibility);
    outer->addWidget(m_pEyeButton);

    m_pMoreButton = new QPushButton(this);
    m_pMoreButton->setObjectName(QStringLiteral("moreButton"));
    m_pMoreButton->setFixedSize(20, 20);
    m_pMoreButton->setCursor(Qt::PointingHandCursor);
    m_pMoreButton->setFocusPolicy(Qt::NoFocus);
    connect(m_pMoreButton, &QPushButton::clicked, this, &ChannelItemWidget2::slotShowMore);
    outer->addWidget(m_pMoreButton);

    setItemState(QStringLiteral("normal"));
}

// Setting the eye from the store writes and announces nothing.
void ChannelItemWidget2::initVisibleState()
{
    ChannelData channel;
    if (!EpisodeInfoManager::getInstance()->getChannelDataByIndex(m_iSceneIndex, m_iChannelIndex, channel))
        return;
    m_iChannelType = channel.type;
    if (m_iChannelType == 0)
        m_pIconLabel->setCursor(Qt::ArrowCursor);
    m_pEyeButton->setChecked(channel.visible);
}

void ChannelItemWidget2::getIndex(int &sceneIndex, int &channelIndex) const
{
    sceneIndex = m_iSceneIndex;
    channelIndex = m_iChannelIndex;
}

void ChannelItemWidget2::setIndex(int sceneIndex, int channelIndex)
{
    m_iSceneIndex = sceneIndex;
    m_iChannelIndex = channelIndex;
}

void ChannelItemWidget2::setSelectedStyle(bool selected)
{
    setItemState(selected ? QStringLiteral("selected") : QStringLiteral("normal"));
    m_bSelected = selected;
}

void ChannelItemWidget2::setOpenHandCursor(bool on)
{
    if (on)
        m_pIconLabel->setCursor(Qt::OpenHandCursor);
    else
        m_pIconLabel->unsetCursor();
}

void ChannelItemWidget2::clickItem(const QPoint &)
{
    emit signalItemClicked(m_iChannelIndex);
}

// The one place the look is rebuilt; an open editor stays open.
void ChannelItemWidget2::setItemState(const QString &state)
{
    setProperty("state", state);
    setStyleSheet(getItemStyle());
    m_pIconLabel->setStyleSheet(QStringLiteral("QLabel{border:none; border-image:url(%1);}").arg(iconPath()));
    const QString editLook = state == QLatin1String("hover") ? QStringLiteral("normal") : state;
    m_pName->setLook(editLook, getNameEditStyle(editLook));
    m_pEyeButton->setStyleSheet(getVisibleButtonStyle());
    m_pMoreButton->setStyleSheet(getMoreButtonStyle());
    updateChannelName();
}

QString ChannelItemWidget2::iconPath() const
{
    QString state = property("state").toString();
    if (state == QLatin1String("hover"))
        state = QStringLiteral("normal");
    const QString kind = m_iChannelType == 0 ? QStringLiteral("lock_") : QStringLiteral("icon_");
    return kRowPictures + kind + state + QStringLiteral(".png");
}

QString ChannelItemWidget2::getItemStyle() const
{
    const QString state = property("state").toString();
    QString background = QStringLiteral("transparent");
    if (state == QLatin1String("hover"))
        background = QStringLiteral("#EBECED");
    else if (state == QLatin1String("selected"))
        background = QStringLiteral("#E4EAF2");
    return QStringLiteral("QWidget#ChannelItemWidget2{border:none; border-radius:8px; background:%1;}").arg(background);
}

QString ChannelItemWidget2::getNameEditStyle(const QString &state) const
{
    QString background = QStringLiteral("transparent");
    QString color = QStringLiteral("#1F1F22");
    if (state == QLatin1String("selected"))
        color = QStringLiteral("#4257FF");
    else if (state == QLatin1String("editing"))
        background = QStringLiteral("#FFFFFF");
    return QStringLiteral("QLineEdit#EditName{border:none; border-radius:2px; background:%1; color:%2;"
                          " font-size:16px; font-weight:Medium;}")
        .arg(background, color);
}

QString ChannelItemWidget2::getVisibleButtonStyle() const
{
    const QString shown = m_pEyeButton->isChecked() ? QStringLiteral("visible") : QStringLiteral("unvisible");
    const QString look = m_bSelected || property("state").toString() == QLatin1String("selected")
                             ? QStringLiteral("selected")
                             : QStringLiteral("hover");
    return borderImageStyle(kRowPictures + shown + QLatin1Char('_') + look + QStringLiteral(".png"));
}

QString ChannelItemWidget2::getMoreButtonStyle() const
{
    const QString look = property("state").toString() == QLatin1String("selected") ? QStringLiteral("selected")
                                                                                   : QStringLiteral("hover");
    return borderImageStyle(kRowPictures + QStringLiteral("more_") + look + QStringLiteral(".png"));
}

QPixmap ChannelItemWidget2::getChannelIcon() const
{
    const QImage image(iconPath());
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(
        image.scaled(image.width() / 2, image.height() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Once the row holds a name only a rename changes it.
void ChannelItemWidget2::updateChannelName()
{
    if (m_strName.isEmpty()) {
        ChannelData channel;
        if (!EpisodeInfoManager::getInstance()->getChannelDataByIndex(m_iSceneIndex, m_iChannelIndex, channel))
            return;
        if (m_strChannelId.isEmpty())
            m_strChannelId = channel.channelId;
        m_iChannelType = channel.type;
        m_strName = channel.name;
    }
    m_pName->showElided(m_strName);
}

bool ChannelItemWidget2::isEditing() const
{
    return m_pName->isOpen();
}

void ChannelItemWidget2::startEditName()
{
    m_pName->setLook(QStringLiteral("editing"), getNameEditStyle(QStringLiteral("editing")));
    m_pName->open(m_strName);
}

// Blank names are not stored; the rename is tracked all the same, unless the
// store has no such channel.
void ChannelItemWidget2::slotRenameOver()
{
    qInfo() << "rename over";
    const QString trimmed = m_pName->trimmedText();
    bool known = true;
    if (!trimmed.isEmpty()) {
        known = EpisodeInfoManager::getInstance()->setChannelName(m_iSceneIndex, m_iChannelIndex, trimmed);
        if (known)
            m_strName = trimmed;
    }
    m_pName->close();
    updateChannelName();
    const QString look = m_bSelected ? QStringLiteral("selected") : QStringLiteral("normal");
    m_pName->setLook(look, getNameEditStyle(look));
    if (known)
        trackOperation(QStringLiteral("Rename Channel"));
}

void ChannelItemWidget2::slotRenameChannel(int sceneIndex, int channelIndex, QString name)
{
    if (sceneIndex != m_iSceneIndex || channelIndex != m_iChannelIndex)
        return;
    m_strName = name;
    updateChannelName();
}

void ChannelItemWidget2::toggleVisibility()
{
    QCustomToolTip::hideText();
    m_pEyeButton->setChecked(!m_pEyeButton->isChecked());
    slotChangeVisibility();
}

// A channel the store does not have keeps its eye and announces nothing.
void ChannelItemWidget2::slotChangeVisibility()
{
    const bool visible = m_pEyeButton->isChecked();
    if (!EpisodeInfoManager::getInstance()->setChannelVisible(m_iSceneIndex, m_iChannelIndex, visible)) {
        m_pEyeButton->setChecked(!visible);
        return;
    }
    m_pEyeButton->setStyleSheet(getVisibleButtonStyle());
    emit BridgeConnector::getInstance()->signalChannelVisibility(m_iSceneIndex, m_iChannelIndex, visible);
    trackOperation(visible ? QStringLiteral("Unhide Channel") : QStringLiteral("Hide Channel"));
}

void ChannelItemWidget2::slotShowMore()
{
    emit signalShowChannelSettingWidget(m_iChannelIndex);
    trackOperation(QStringLiteral("Show Settings"));
}

void ChannelItemWidget2::trackOperation(const QString &operationType)
{
    emit BridgeConnector::getInstance()->signalTrackChannelOperation(m_iSceneIndex, m_iChannelIndex, m_iChannelType,
                                                                     operationType);
}

void ChannelItemWidget2::showEyeToolTip()
{
    const QString action = m_pEyeButton->isChecked() ? tr("Hide Channel") : tr("Show Channel");
    const QString text =
        QStringLiteral("%1 %2").arg(action, SettingsDataManager::Instance()->getChannelVisibleHotKey());
    QCustomToolTip::showText(m_pEyeButton->mapToGlobal(QPoint(0, -45)), text, this, 60000, 1, true, 8, 4, 8, 4,
                             QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")));
}

void ChannelItemWidget2::enterEvent(QEvent *event)
{
    if (property("state").toString() != QLatin1String("selected")) {
        if (!m_pNameEdit->isReadOnly())
            slotRenameOver();
        setItemState(QStringLiteral("hover"));
    }
    BridgeConnector *hub = BridgeConnector::getInstance();
    if (!m_strChannelId.isEmpty())
        emit hub->signalHighlightChannel(m_strChannelId, true);
    emit hub->signalShowStarterUsherWidget();
    QWidget::enterEvent(event);
}

void ChannelItemWidget2::leaveEvent(QEvent *event)
{
    if (property("state").toString() != QLatin1String("selected"))
        setItemState(QStringLiteral("normal"));
    if (!m_strChannelId.isEmpty())
        emit BridgeConnector::getInstance()->signalHighlightChannel(m_strChannelId, false);
    QWidget::leaveEvent(event);
}

void ChannelItemWidget2::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

bool ChannelItemWidget2::filterNameEdit(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton || !m_pNameEdit->isReadOnly())
            return false;
        startEditName();
        return true;
    case QEvent::FocusOut:
        if (!m_pName->isOpen())
            return false;
        slotRenameOver();
        return true;
    case QEvent::Resize:
        updateChannelName();
        return false;
    case QEvent::FocusIn:
        if (!m_pNameEdit->isReadOnly())
            return false;
        event->ignore();
        return true;
    case QEvent::KeyPress:
        if (!m_pName->isOpen() || !ChannelSettingFields::isCommitKey(static_cast<QKeyEvent *>(event)))
            return false;
        qInfo() << "enter key pressed";
        event->accept();
        // The focus loss commits; an editor of an inactive window has none to lose.
        m_pNameEdit->clearFocus();
        if (m_pName->isOpen())
            slotRenameOver();
        return true;
    default:
        return false;
    }
}

// A press outside the open editor commits it and still reaches its target;
// the row's own eye is the exception, so a rename survives a visibility flip.
bool ChannelItemWidget2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pNameEdit)
        return filterNameEdit(event) || QWidget::eventFilter(watched, event);
    if (watched == m_pEyeButton && event->type() == QEvent::Enter) {
        showEyeToolTip();
        return true;
    }
    if (watched == m_pEyeButton && event->type() == QEvent::Leave) {
        QCustomToolTip::hideText();
        return true;
    }
    if (watched != m_pEyeButton && m_pName->isOpen() && event->type() == QEvent::MouseButtonPress) {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPos();
        if (!QRect(m_pNameEdit->mapToGlobal(QPoint(0, 0)), m_pNameEdit->size()).contains(global)) {
            slotRenameOver();
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "ChannelItemWidget.h"

#include "studiodesk/channelmanager/dialogparts/ChannelNameEditor.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/ScenarioInfoManager.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QVariant>

namespace {

const QString kOlderRowPictures = QStringLiteral(":/resources/channels/");

QString olderButtonStyle(const QString &picture)
{
    return QStringLiteral("QPushButton{border:none; background:transparent; border-image:url(%1%2);}")
        .arg(kOlderRowPictures, picture);
}

} // namespace

ChannelItemWidget::ChannelItemWidget(int sceneIndex, int channelIndex, QWidget *parent)
    : QWidget(parent)
    , m_iChannelIndex(channelIndex)
    , m_iSceneIndex(sceneIndex)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    setProperty("state", QStringLiteral("normal"));
    initUI();
}

ChannelItemWidget::~ChannelItemWidget()
{
    qInfo() << "destruct channel list";
}

void ChannelItemWidget::initUI()
{
    setObjectName(QStringLiteral("ChannelItemWidget"));
    setFixedSize(252, 66);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(14, 12, 15, 14);
    outer->setSpacing(15);
    auto *inner = new QHBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(9);
    outer->addLayout(inner);
    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setObjectName(QStringLiteral("LabelIcon"));
    m_pIconLabel->setFixedSize(43, 43);
    inner->addWidget(m_pIconLabel);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(8);
    inner->addLayout(texts);

    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setObjectName(QStringLiteral("EditName"));
    m_pNameEdit->setFixedHeight(20);
    m_pName.reset(new ChannelNameEditor(m_pNameEdit));
    m_pName->setLook(QStringLiteral("normal"), getNameEditStyle(QStringLiteral("normal")));
    m_pNameEdit->installEventFilter(this);
    connect(m_pNameEdit, &QLineEdit::returnPressed, this, &ChannelItemWidget::slotRenameOver);
    texts->addWidget(m_pNameEdit);
    updateChannelName();

    m_pCountLine = new QLineEdit(this);
    m_pCountLine->setObjectName(QStringLiteral("LowerText"));
    m_pCountLine->setReadOnly(true);
    m_pCountLine->setEnabled(false);
    m_pCountLine->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pCountLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pCountLine->setContextMenuPolicy(Qt::NoContextMenu);
    m_pCountLine->setProperty("state", QStringLiteral("normal"));
    m_pCountLine->setStyleSheet(getLowerTextStyle());
    m_pCountLine->installEventFilter(this);
    texts->addWidget(m_pCountLine);
    updateFileCount();

    m_pEyeButton = new QPushButton(this);
    m_pEyeButton->setObjectName(QStringLiteral("visibleButton"));
    m_pEyeButton->setFixedSize(21, 21);
    m_pEyeButton->setCheckable(true);
    initVisibleState();
    connect(m_pEyeButton, &QPushButton::clicked, this, &ChannelItemWidget::slotChangeVisibility);
    outer->addWidget(m_pEyeButton);
    m_pMoreButton = new QPushButton(this);
    m_pMoreButton->setObjectName(QStringLiteral("moreButton"));
    m_pMoreButton->setFixedSize(21, 21);
    m_pMoreButton->hide();
    connect(m_pMoreButton, &QPushButton::clicked, this, &ChannelItemWidget::slotShowMore);
    outer->addWidget(m_pMoreButton);
    m_pSpacerButton = new QPushButton(this);
    m_pSpacerButton->setFixedSize(21, 21);
    m_pSpacerButton->setStyleSheet(QStringLiteral("border:none; background:transparent;"));
    m_pSpacerButton->setEnabled(false);
    m_pSpacerButton->hide();
    outer->addWidget(m_pSpacerButton);
    setItemState(QStringLiteral("normal"));
}

void ChannelItemWidget::initVisibleState()
{
    ChannelInfo channel;
    if (!ScenarioInfoManager::getInstance()->getChannelInfo(m_iSceneIndex, m_iChannelIndex, channel))
        return;
    m_pEyeButton->setChecked(channel.visible);
    m_pEyeButton->setVisible(!channel.visible);
}

void ChannelItemWidget::getIndex(int &sceneIndex, int &channelIndex) const
{
    sceneIndex = m_iSceneIndex;
    channelIndex = m_iChannelIndex;
}

void ChannelItemWidget::setIndex(int sceneIndex, int channelIndex)
{
    m_iSceneIndex = sceneIndex;
    m_iChannelIndex = channelIndex;
}

void ChannelItemWidget::setSelectedStyle(bool selected)
{
    setItemState(selected ? QStringLiteral("selected") : QStringLiteral("normal"));
    m_bSelected = selected;
}

void ChannelItemWidget::clickItem(const QPoint &)
{
    emit signalItemClicked(m_iChannelIndex);
}

// The one place the look is rebuilt; the buttons follow the kind and state.
void ChannelItemWidget::setItemState(const QString &state)
{
    setProperty("state", state);
    setStyleSheet(getItemStyle());
    m_pIconLabel->setPixmap(getChannelIcon());
    const QString shown = state == QLatin1String("hover") ? QStringLiteral("normal") : state;
    m_pName->setLook(shown, getNameEditStyle(shown));
    m_pCountLine->setProperty("state", shown);
    m_pCountLine->setStyleSheet(getLowerTextStyle());
    m_pEyeButton->setStyleSheet(getVisibleButtonStyle());
    m_pMoreButton->setStyleSheet(getMoreButtonStyle());
    m_pSpacerButton->hide();
    const bool background = m_iChannelType == ChannelType::Background;
    if (state == QLatin1String("normal") || background) {
        const bool eyeHidden = background || m_pEyeButton->isChecked();
        m_pEyeButton->setVisible(!eyeHidden);
        m_pSpacerButton->setVisible(!eyeHidden);
        m_pMoreButton->hide();
    } else {
        m_pEyeButton->show();
        m_pMoreButton->show();
    }
    updateChannelName();
    updateFileCount();
}

QString ChannelItemWidget::getItemStyle() const
{
    const QString state = property("state").toString();
    if (state == QLatin1String("hover"))
        return QStringLiteral("QWidget#ChannelItemWidget{border-radius:16px; background:#EDEDED;}");
    if (state == QLatin1String("selected"))
        return QStringLiteral("QWidget#ChannelItemWidget{border-radius:16px; background:#4257FF;}");
    return QStringLiteral("QWidget#ChannelItemWidget{border:1px solid #EDEDED; border-radius:16px; background:#FFFFFF;}");
}

QString ChannelItemWidget::getNameEditStyle(const QString &state) const
{
    QString background = QStringLiteral("rgba(255,255,255,0)");
    QString color = QStringLiteral("#454A6C");
    if (state == QLatin1String("selected"))
        color = QStringLiteral("#FFFFFF");
    else if (state == QLatin1String("editing"))
        background = QStringLiteral("#FFFFFF");
    return QStringLiteral("QLineEdit#EditName{border:none; border-radius:6px; background:%1; color:%2;"
                          " font-size:14px; font-weight:Medium;}")
        .arg(background, color);
}

QString ChannelItemWidget::getLowerTextStyle() const
{
    return QStringLiteral(
        "QLineEdit#LowerText[state='normal']{border:none; border-radius:6px; background:transparent;"
        " color:#8E8F90; font-size:12px;}"
        " QLineEdit#LowerText[state='selected']{border:none; border-radius:6px; background:transparent;"
        " color:#A0ABFF; font-size:12px;}");
}

QString ChannelItemWidget::getVisibleButtonStyle() const
{
    const QString shown = m_pEyeButton->isChecked() ? QStringLiteral("visible") : QStringLiteral("unvisible");
    const QString look = property("state").toString() == QLatin1String("selected") ? QStringLiteral("selected")
                                                                                   : QStringLiteral("hover");
    return olderButtonStyle(shown + QLatin1Char('-') + look + QStringLiteral(".png"));
}

QString ChannelItemWidget::getMoreButtonStyle() const
{
    const QString look = property("state").toString() == QLatin1String("selected") ? QStringLiteral("selected")
                                                                                   : QStringLiteral("hover");
    return olderButtonStyle(QStringLiteral("more-") + look + QStringLiteral(".png"));
}

// A channel the store lacks shows no icon and keeps its last kind.
QPixmap ChannelItemWidget::getChannelIcon()
{
    ChannelInfo channel;
    if (!ScenarioInfoManager::getInstance()->getChannelInfo(m_iSceneIndex, m_iChannelIndex, channel))
        return QPixmap();
    m_iChannelType = channel.type;
    QString state = property("state").toString();
    if (state == QLatin1String("hover"))
        state = QStringLiteral("normal");
    QString kind;
    switch (m_iChannelType) {
    case ChannelType::Background:
        kind = QStringLiteral("background-");
        break;
    case ChannelType::Camera:
        kind = QStringLiteral("camera-");
        break;
    case ChannelType::Document:
        kind = QStringLiteral("doc-");
        break;
    default:
        return QPixmap();
    }
    const QImage image(kOlderRowPictures + kind + state + QStringLiteral(".png"));
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(
        image.scaled(image.width() / 2, image.height() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ChannelItemWidget::updateChannelName()
{
    if (m_strName.isEmpty()) {
        ChannelInfo channel;
        if (!ScenarioInfoManager::getInstance()->getChannelInfo(m_iSceneIndex, m_iChannelIndex, channel))
            return;
        m_strName = channel.name;
    }
    m_pName->showElided(m_strName);
}

void ChannelItemWidget::updateFileCount()
{
    ChannelInfo channel;
    if (!ScenarioInfoManager::getInstance()->getChannelInfo(m_iSceneIndex, m_iChannelIndex, channel))
        return;
    const QString text = tr("%1 files").arg(channel.sources.size());
    m_pCountLine->setText(m_pCountLine->fontMetrics().elidedText(text, Qt::ElideRight, m_pCountLine->width()));
}

bool ChannelItemWidget::isEditing() const
{
    return m_pName->isOpen();
}

// A double-click while editing puts the whole name back; what was typed goes.
void ChannelItemWidget::startEditName()
{
    m_pName->setLook(QStringLiteral("editing"), getNameEditStyle(QStringLiteral("editing")));
    m_pName->open(m_strName);
}

// Blank names are dropped without a signal; the owner stores the rest.
void ChannelItemWidget::slotRenameOver()
{
    const QString trimmed = m_pName->trimmedText();
    if (!trimmed.isEmpty()) {
        m_strName = trimmed;
        emit signalChannelRenameOver(m_iChannelIndex, trimmed);
    }
    m_pName->close();
    updateChannelName();
    const QString look = property("state").toString() == QLatin1String("selected") ? QStringLiteral("selected")
                                                                                   : QStringLiteral("normal");
    m_pName->setLook(look, getNameEditStyle(look));
}

void ChannelItemWidget::slotChangeVisibility()
{
    m_pEyeButton->setStyleSheet(getVisibleButtonStyle());
    emit signalChangeChannelVisiblity(m_iChannelIndex, m_pEyeButton->isChecked());
}

void ChannelItemWidget::slotShowMore()
{
    emit signalShowMore(m_pMoreButton->mapToGlobal(QPoint(0, m_pMoreButton->height())), m_iChannelIndex);
}

void ChannelItemWidget::enterEvent(QEvent *event)
{
    if (property("state").toString() != QLatin1String("selected")) {
        if (!m_pNameEdit->isReadOnly())
            slotRenameOver();
        setItemState(QStringLiteral("hover"));
    }
    QWidget::enterEvent(event);
}

void ChannelItemWidget::leaveEvent(QEvent *event)
{
    if (property("state").toString() != QLatin1String("selected"))
        setItemState(QStringLiteral("normal"));
    QWidget::leaveEvent(event);
}

// Presses and releases stay unaccepted, so the owning list sees them too.
void ChannelItemWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPoint = event->localPos();
    QWidget::mousePressEvent(event);
    event->ignore();
}

void ChannelItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_releasePoint = event->localPos();
        if ((m_releasePoint - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            emit signalItemClicked(m_iChannelIndex);
    }
    QWidget::mouseReleaseEvent(event);
    event->ignore();
}

void ChannelItemWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

bool ChannelItemWidget::filterNameEdit(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        startEditName();
        return true;
    case QEvent::MouseButtonRelease:
        if (m_pName->isOpen() || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton
            || !m_pNameEdit->isReadOnly())
            return false;
        emit signalItemClicked(m_iChannelIndex);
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
    default:
        return false;
    }
}

bool ChannelItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pNameEdit && filterNameEdit(event))
        return true;
    if (watched == m_pCountLine && event->type() == QEvent::Resize)
        updateFileCount();
    return QWidget::eventFilter(watched, event);
}

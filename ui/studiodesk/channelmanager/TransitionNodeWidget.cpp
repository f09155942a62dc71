#include "TransitionNodeWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kCardStyle[] = "QWidget#TransitionCard{background:#FFFFFF; border:1px solid #E6E8EE; border-radius:4px;}";
const char kStateStyle[] = "QLabel{background:transparent; color:#1F1F22; font-size:13px;}";
const char kFailedStyle[] = "QLabel{background:transparent; color:#C25555; font-size:13px;}";
const char kNameStyle[] = "QLabel{background:transparent; color:#222222; font-size:12px;}";
const char kDeleteStyle[] =
    "QPushButton{border:none; background:transparent; image:url(:/res/resources/newui/channel/delete14.svg);}"
    "QPushButton:hover{image:url(:/res/resources/newui/channel/delete14_hover.svg);}";

QLabel *stateLabel(const QString &text, const char *style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QLatin1String(style));
    return label;
}

} // namespace

TransitionNodeWidget::TransitionNodeWidget(QString md5, int fileType, QString filePath, QString name,
                                           QString suffix, QWidget *parent)
    : QWidget(parent)
    , m_strMd5(std::move(md5))
    , m_iFileType(fileType)
    , m_strFilePath(std::move(filePath))
    , m_strName(std::move(name))
    , m_strSuffix(std::move(suffix))
{
    setFixedSize(168, 125);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);

    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("TransitionCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QLatin1String(kCardStyle));
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    m_pStack = new QStackedWidget(card);
    m_pStack->addWidget(stateLabel(tr("Loading..."), kStateStyle, m_pStack));
    m_pStack->addWidget(stateLabel(tr("Upload failed"), kFailedStyle, m_pStack));
    cardLayout->addWidget(m_pStack);
    layout->addWidget(card, 1);

    auto *tag = new QWidget(this);
    tag->setFixedSize(156, 22);
    auto *tagLayout = new QHBoxLayout(tag);
    tagLayout->setContentsMargins(0, 0, 0, 0);
    tagLayout->setSpacing(6);
    const QString text = m_strSuffix.isEmpty() ? m_strName : QStringLiteral("%1.%2").arg(m_strName, m_strSuffix);
    auto *nameLabel = new QLabel(tag);
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setStyleSheet(QLatin1String(kNameStyle));
    nameLabel->setText(nameLabel->fontMetrics().elidedText(text, Qt::ElideMiddle, 134));
    m_pDeleteButton = new QPushButton(tag);
    m_pDeleteButton->setFixedSize(14, 14);
    m_pDeleteButton->setCursor(Qt::PointingHandCursor);
    m_pDeleteButton->setFocusPolicy(Qt::NoFocus);
    m_pDeleteButton->setStyleSheet(QLatin1String(kDeleteStyle));
    connect(m_pDeleteButton, &QPushButton::clicked, this, &TransitionNodeWidget::requestDelete);
    tagLayout->addWidget(nameLabel, 1, Qt::AlignVCenter);
    tagLayout->addWidget(m_pDeleteButton, 0, Qt::AlignVCenter);
    layout->addWidget(tag, 0, Qt::AlignHCenter);
}

void TransitionNodeWidget::setSceneChannel(const QString &sceneId, const QString &channelId)
{
    m_strSceneId = sceneId;
    m_strChannelId = channelId;
}

void TransitionNodeWidget::getSceneChannel(QString &sceneId, QString &channelId) const
{
    sceneId = m_strSceneId;
    channelId = m_strChannelId;
}

void TransitionNodeWidget::startTransfer()
{
    qInfo() << "transfer card waits for its file processor, fileType" << m_iFileType;
    slotSynStateUI(Uploading);
}

void TransitionNodeWidget::requestDelete()
{
    if (m_iState != Failed)
        emit signalNodeAbort();
    emit signalRemoveTransitionNode();
}

void TransitionNodeWidget::notifyAddFileSource()
{
    emit signalAddFileSource(m_strMd5);
}

void TransitionNodeWidget::slotSynStateUI(int transitionState)
{
    m_iState = transitionState;
    m_pStack->setCurrentIndex(transitionState == Failed ? 1 : 0);
}

/*
 * Builds a fixed-size card with two stacked pages, loading and failed, above a tag that carries
 * the file's name and delete button. An outside sender drives it through slotSynStateUI, which
 * picks the page and decides whether the delete button shows, and slotSynProgress, which turns a
 * percentage into the ring's arc. Deleting, adding the source and destruction go out as signals
 * only: the card neither stops a transfer nor removes itself.
 */
#include "TransitionNodeWidget.h"

#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/channelmanager/TransitionTagWidget.h"
#include "studiodesk/CircularProgressWidget.h"
#include "studiodesk/FileTransferInfo.h"
#include "studiodesk/SupportedFileType.h"

#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

const char kTransitionTextStyle[] = "QLabel{background:transparent; font-size:11px; color:#4B66EB;}";

QLabel *transitionTextLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedHeight(15);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QLatin1String(kTransitionTextStyle));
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
    // The side margins of 6 leave 168 - 12 = 156 pixels, the fixed width of both the container and
    // the tag.
    setFixedSize(168, 125);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 5, 6, 7);
    layout->setSpacing(4);

    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("container"));
    container->setFixedSize(156, 88);
    // The selector names the container, so its background and radius do not spread to the labels
    // inside it.
    container->setStyleSheet(QStringLiteral("QWidget#%1{border:none; border-radius:2px; background:#E4E9FC;}")
                                 .arg(container->objectName()));
    m_pStack = new QStackedLayout(container);
    // slotSynStateUI picks the pages by number, so the loading page must be added first (0) and
    // the failed page second (1).
    m_pStack->addWidget(buildLoadingPage());
    m_pStack->addWidget(buildFailedPage());
    layout->addWidget(container);

    m_pTag = new TransitionTagWidget(m_iFileType, m_strName, m_strSuffix, this);
    m_pTag->setObjectName(QStringLiteral("transitionTag"));
    connect(m_pTag, &TransitionTagWidget::signalDeleteTransitionNode, this, &TransitionNodeWidget::deleteFromTag);
    layout->addWidget(m_pTag);
    // Comes last because the slot uses both the stack and the tag. It also hides the delete button
    // from the start, except for a PDF.
    slotSynStateUI(TransitionState::NotStarted);
}

TransitionNodeWidget::~TransitionNodeWidget()
{
    // Sent while the members still exist, but a receiver should treat the pointer as an identity
    // only, since the card is already being destroyed.
    emit signalNodeDestructed();
}

QWidget *TransitionNodeWidget::buildLoadingPage()
{
    // Made without a parent; adding it to the stack gives it to the container, which deletes it
    // along with the card.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 21, 20, 20);
    layout->setSpacing(8);
    m_pRing = new CircularProgressWidget(QSize(24, 24), 4, QColor(0xFFFFFF), QColor(0x4B66EB), page, 1.0);
    m_pRing->setObjectName(QStringLiteral("transitionRing"));
    layout->addWidget(m_pRing, 0, Qt::AlignHCenter);
    layout->addWidget(transitionTextLabel(tr("Loading..."), page));
    return page;
}

QWidget *TransitionNodeWidget::buildFailedPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 25, 20, 20);
    layout->setSpacing(8);
    auto *icon = new QLabel(page);
    icon->setFixedSize(20, 20);
    icon->setStyleSheet(
        QStringLiteral("QLabel{background:transparent; image:url(:/res/resources/newui/channel/transition_fail.svg);}"));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    m_pFailureLabel = transitionTextLabel(tr("Upload failed"), page);
    layout->addWidget(m_pFailureLabel);
    return page;
}

void TransitionNodeWidget::setFailureText(const QString &text)
{
    m_pFailureLabel->setText(text.isEmpty() ? tr("Upload failed") : text);
}

QString TransitionNodeWidget::failureText() const
{
    return m_pFailureLabel->text();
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

FileTransferInfo TransitionNodeWidget::transferInfo() const
{
    return FileTransferInfo::of(m_iFileType, m_strName, m_strFilePath, m_strSuffix, m_strMd5);
}

bool TransitionNodeWidget::isInTransfer() const
{
    return TransitionState::isInTransfer(m_iState);
}

void TransitionNodeWidget::requestDelete()
{
    // The abort goes out before the removal request, so a directly connected receiver can stop the
    // transfer while the card is still there. Unlike deleteFromTag, this sends it in the failed
    // state too.
    emit signalNodeAbort();
    emit signalRemoveTransitionNode();
}

void TransitionNodeWidget::deleteFromTag()
{
    // After a failure only the removal request is sent.
    if (m_iState != TransitionState::Failed)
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
    if (transitionState == TransitionState::Failed) {
        m_pTag->setDeleteVisible(true);
        m_pStack->setCurrentIndex(1);
        return;
    }
    m_pStack->setCurrentIndex(0);
    // A card that is converting, for example, has no delete button unless its file is a PDF; the
    // failed state has returned above with the button shown.
    const bool running = transitionState == TransitionState::Uploading || transitionState == TransitionState::Registering;
    m_pTag->setDeleteVisible(running || m_iFileType == SupportedFileType::Pdf);
}

// The arc grows clockwise from twelve o'clock: a negative span.
void TransitionNodeWidget::slotSynProgress(int value)
{
    // Multiplied before the integer division, which would otherwise give 0 for every value below
    // 100: 50 becomes -180, and 33 becomes -118 with the fraction dropped.
    m_pRing->setValue(-(value * 360 / 100));
}

void TransitionNodeWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass does not draw a style sheet background by itself; this call makes one set
    // on the card visible.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

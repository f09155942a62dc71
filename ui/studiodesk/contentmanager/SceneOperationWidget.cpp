/*
 * Builds the hover popup of a scene tab and paints its thumbnail. The buttons' clicks are
 * connected straight to this class's own signals, so no scene logic runs here. The thumbnail has
 * no widget class of its own: an event filter catches the paint event of a plain child widget and
 * draws the pixmap there. setSceneCount decides which operations are offered and does not touch
 * the rename button.
 */
#include "SceneOperationWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int kMaxScenesToCopy = 5;

}

SceneOperationWidget::SceneOperationWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/scene/scenethumb_bg.png"), 10, 10, 10, 10,
                                  false, true, parent)
{
    // Closing the popup also deletes it, so whoever opened it must not keep using the pointer
    // after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Tool);
    setFixedSize(104, 92);
    initUI();
}

void SceneOperationWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    m_thumbArea = new QWidget(this);
    m_thumbArea->setFixedSize(96, 54);
    m_thumbArea->installEventFilter(this);
    layout->addWidget(m_thumbArea);
    m_buttonBar = new QWidget(this);
    layout->addWidget(m_buttonBar);
    auto *bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(12, 4, 12, 4);
    bar->setSpacing(3);

    connect(addButton(QStringLiteral("edit"), 22), &QPushButton::clicked, this,
            &SceneOperationWidget::signalRenameScene);
    m_copyButton = addButton(QStringLiteral("copy"), 24);
    connect(m_copyButton, &QPushButton::clicked, this, &SceneOperationWidget::signalCopyScene);
    m_deleteButton = addButton(QStringLiteral("delete"), 24);
    connect(m_deleteButton, &QPushButton::clicked, this, &SceneOperationWidget::signalDeleteScene);
}

// Adds to the layout of m_buttonBar, so initUI must create the bar and its layout before the first
// call.
QPushButton *SceneOperationWidget::addButton(const QString &iconName, int size)
{
    auto *button = new QPushButton(this);
    button->setObjectName(iconName);
    button->setFixedSize(size, size);
    button->setStyleSheet(buttonStyleSheet(iconName));
    m_buttonBar->layout()->addWidget(button);
    return button;
}

QString SceneOperationWidget::buttonStyleSheet(const QString &iconName) const
{
    // Both arguments go into one arg() call: %1 is the icon directory and %2 the icon name, so
    // "copy" yields copy.svg, copy_hover.svg and copy_disable.svg.
    return QStringLiteral("QPushButton{background:transparent; image:url(%1%2.svg);} \n"
                          "QPushButton:hover{background:transparent; image:url(%1%2_hover.svg);} \n"
                          "QPushButton:disabled{background:transparent; image:url(%1%2_disable.svg);} ")
        .arg(m_iconDir, iconName);
}

void SceneOperationWidget::setSceneCount(int sceneCount)
{
    // With four scenes copying is still possible, with five it is not; the last remaining scene
    // cannot be deleted.
    m_copyButton->setEnabled(sceneCount < kMaxScenesToCopy);
    m_deleteButton->setEnabled(sceneCount > 1);
}

void SceneOperationWidget::setThumbnail(const QImage &image)
{
    m_thumbnail = QPixmap::fromImage(image);
    update();
}

bool SceneOperationWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Painting on another widget works here because its paint event is being delivered. Returning
    // true keeps the widget's own painting from running afterwards.
    if (watched == m_thumbArea && event->type() == QEvent::Paint) {
        paintThumbnail();
        return true;
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void SceneOperationWidget::leaveEvent(QEvent *event)
{
    // A receiver may close the popup here. WA_DeleteOnClose deletes through deleteLater, so the
    // object still exists for the base call.
    emit signalLeaveOperationArea();
    BaseMoveDialogWithBackImage::leaveEvent(event);
}

void SceneOperationWidget::paintThumbnail()
{
    if (!m_thumbArea || m_thumbnail.isNull())
        return;
    QPainter painter(m_thumbArea);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect area = m_thumbArea->rect();
    // Centred across, aligned to the top: a pixmap 80 wide in the 96 wide area starts at x = 8. A
    // wider one gets a negative offset and is cut equally on both sides.
    painter.drawPixmap(area.left() + (area.width() - m_thumbnail.width()) / 2, area.top(), m_thumbnail);
}

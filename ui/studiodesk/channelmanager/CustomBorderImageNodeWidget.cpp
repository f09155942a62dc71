#include "CustomBorderImageNodeWidget.h"

#include "studiodesk/CircularProgressWidget.h"

#include <QLabel>

namespace {

const char kBorderLabelStyle[] = "QLabel\n{\n  border-image: url(%1); \n  background-color: transparent; \n}";
const char kSelectionMask[] = ":/res/resources/newui/cameraset/cameraset_selected_mask.png";
const char kDynamicBadge[] = ":/medialib/resources/newui/medialib/dynamicvflag.png";
const char kDownloadFlag[] = ":/medialib/resources/newui/medialib/undownloadflag.png";
const QSize kBadgeSize(15, 14);

QString labelStyle(const QString &picture)
{
    return QString::fromLatin1(kBorderLabelStyle).arg(picture);
}

QLabel *styledLabel(QWidget *parent, const QRect &geometry, const QString &picture, bool shown)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(geometry.size());
    label->setGeometry(geometry);
    label->setStyleSheet(labelStyle(picture));
    label->setVisible(shown);
    return label;
}

} // namespace

CustomBorderImageNodeWidget::CustomBorderImageNodeWidget(QWidget *parent)
    : CustomImageNodeWidget(parent)
{
    setFixedSize(m_nodeSize);
    setCursor(Qt::PointingHandCursor);
}

CustomBorderImageNodeWidget::CustomBorderImageNodeWidget(const QString &imagePath, const QSize &nodeSize,
                                                         const QSize &pictureSize, int nodeKind, QWidget *parent)
    : CustomImageNodeWidget(parent)
    , m_nodeSize(nodeSize)
    , m_pictureSize(pictureSize)
{
    keepPathAndKind(imagePath, nodeKind);
    setFixedSize(nodeSize);
    setCursor(Qt::PointingHandCursor);
    if (nodeKind == MediaLibraryItem || nodeKind == VirtualBackground)
        buildLabels(nodeKind == MediaLibraryItem);
}

// Later labels lie above earlier ones.
void CustomBorderImageNodeWidget::buildLabels(bool withBadges)
{
    m_pSelectionLabel = styledLabel(this, QRect(QPoint(0, 0), m_nodeSize), QLatin1String(kSelectionMask), false);
    const QPoint corner((m_nodeSize.width() - m_pictureSize.width()) / 2,
                        (m_nodeSize.height() - m_pictureSize.height()) / 2);
    m_pPictureLabel = styledLabel(this, QRect(corner, m_pictureSize), imagePath(), true);
    if (!withBadges)
        return;
    m_pDynamicLabel = styledLabel(this, QRect(QPoint(6, 6), kBadgeSize), QLatin1String(kDynamicBadge), false);
    m_pDownloadLabel = styledLabel(this, QRect(QPoint(69, 6), kBadgeSize), QLatin1String(kDownloadFlag), false);
    m_pProgressRing = new CircularProgressWidget(QSize(15, 15), 4, QColor(0, 0, 0), QColor(0xffffff), this, 0.1);
    m_pProgressRing->setGeometry(69, 6, 15, 15);
    m_pProgressRing->setValue(0);
    m_pProgressRing->hide();
}

void CustomBorderImageNodeWidget::setSelected(bool selected)
{
    CustomImageNodeWidget::setSelected(selected);
    if (m_pSelectionLabel)
        m_pSelectionLabel->setVisible(selected);
}

void CustomBorderImageNodeWidget::setImagePath(const QString &path)
{
    keepPathAndKind(path, nodeKind());
    if (m_pPictureLabel)
        m_pPictureLabel->setStyleSheet(labelStyle(path));
}

void CustomBorderImageNodeWidget::setDownloadState(bool downloaded)
{
    CustomImageNodeWidget::setDownloadState(downloaded);
    showRing(false, progressRingValue());
    showDownloadLabel(!downloaded);
}

void CustomBorderImageNodeWidget::setDownloadProgress(int percent)
{
    CustomImageNodeWidget::setDownloadProgress(percent);
    if (percent == 100)
        showRing(false, progressRingValue());
    else if (percent < 100)
        showRing(true, -(percent * 360 / 100));
    showDownloadLabel(false);
}

void CustomBorderImageNodeWidget::resetDownloadState()
{
    CustomImageNodeWidget::resetDownloadState();
    showDownloadLabel(true);
    showRing(false, 0);
}

void CustomBorderImageNodeWidget::setDynamicFlagVisible(bool visible)
{
    CustomImageNodeWidget::setDynamicFlagVisible(visible);
    if (m_pDynamicLabel)
        m_pDynamicLabel->setVisible(visible);
}

int CustomBorderImageNodeWidget::progressRingValue() const
{
    return m_pProgressRing ? m_pProgressRing->value() : 0;
}

void CustomBorderImageNodeWidget::showDownloadLabel(bool shown)
{
    if (m_pDownloadLabel)
        m_pDownloadLabel->setVisible(shown);
}

void CustomBorderImageNodeWidget::showRing(bool shown, int value)
{
    if (!m_pProgressRing)
        return;
    m_pProgressRing->setValue(value);
    m_pProgressRing->setVisible(shown);
}

void CustomBorderImageNodeWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

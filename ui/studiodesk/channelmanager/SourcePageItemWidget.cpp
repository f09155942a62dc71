/*
 * Shows one page picture of a source and reports clicks on it. thumbnailPath picks the picture
 * from what is on disk at that moment, both at construction and on each refresh. Clicks come from
 * the image node and leave with the source index added.
 */
#include "SourcePageItemWidget.h"

#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/SupportedFileType.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace {

const char kDefaultPage[] = ":/resources/channels/file_default.png";
const char kLostPage[] = ":/resources/channels/file_lost.png";

// Slide shows, local or on the cloud disk, get their page pictures later:
// a missing one is not yet made rather than lost.
bool waitsForPages(int fileType)
{
    return fileType == SupportedFileType::SlideShow || fileType == SupportedFileType::CloudSlideShow;
}

} // namespace

SourcePageItemWidget::SourcePageItemWidget(int sourceIndex, int pageIndex, int fileType, const QString &folder,
                                           bool placeholder, QWidget *parent)
    : QWidget(parent)
    , m_iSourceIndex(sourceIndex)
    , m_iPageIndex(pageIndex)
    , m_iFileType(fileType)
    , m_strFolder(folder)
    , m_bPlaceholder(placeholder)
{
    // Needs the members set above: thumbnailPath reads the folder, page index and file type while
    // the image node is being made.
    initUI();
}

void SourcePageItemWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFixedSize(136, 74);
    m_pImageNode = new CustomImageNodeWidget(thumbnailPath(), QSize(132, 70), CustomImageNodeWidget::DocumentPage,
                                             2, 14, 14, this);
    m_pImageNode->setIndex(m_iPageIndex);
    connect(m_pImageNode, &CustomImageNodeWidget::signalItemClicked, this, &SourcePageItemWidget::slotClickedImage);
}

QString SourcePageItemWidget::thumbnailPath() const
{
    // The index counts from 0 and the file names from 1, so index 0 looks for "Page1.png".
    const QString page = m_strFolder + QStringLiteral("/Page%1.png").arg(m_iPageIndex + 1);
    if (!QFileInfo(page).isFile())
        return QLatin1String(waitsForPages(m_iFileType) ? kDefaultPage : kLostPage);
    if (m_bPlaceholder)
        return QLatin1String(kDefaultPage);
    return page;
}

void SourcePageItemWidget::refreshThumbnail()
{
    // The disk is checked again, so a slide show page that began with the default picture gets its
    // own once the file exists.
    if (m_pImageNode && !m_bPlaceholder)
        m_pImageNode->setImagePath(thumbnailPath());
}

void SourcePageItemWidget::setSelected(bool selected)
{
    if (m_pImageNode)
        m_pImageNode->setSelected(selected);
}

void SourcePageItemWidget::slotClickedImage(int iPageIndex, bool bSelected)
{
    emit signalClickedPage(m_iSourceIndex, iPageIndex, bSelected);
}

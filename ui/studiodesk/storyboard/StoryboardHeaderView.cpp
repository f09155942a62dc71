/*
 * Paints the table's header sections itself and puts a clickable gear in the channel sections.
 * Painting, the click test and the tool tip share settingsIconRect and the text insets, so a
 * change to where something is drawn must reach the code that reacts to it. Channel sections are
 * one contiguous range of logical indexes, and until setChannelSections is called no section has a
 * gear.
 */
#include "StoryboardHeaderView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kGearSize = 24;
constexpr int kGearRightInset = 31;
constexpr int kTextLeftInset = 12;
constexpr int kTextRightInset = 10;
const QChar kGear(0x2699);

} // namespace

StoryboardHeaderView::StoryboardHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    QFont headerFont(QStringLiteral("Microsoft YaHei"));
    headerFont.setPixelSize(11);
    headerFont.setWeight(QFont::Normal);
    setFont(headerFont);
}

void StoryboardHeaderView::setChannelSections(int first, int count)
{
    m_firstChannelSection = first;
    m_channelSectionCount = count;
}

bool StoryboardHeaderView::isChannelSection(int logicalIndex) const
{
    // The range is half-open: first 1 and count 2 give sections 1 and 2, and count 0 gives none.
    return logicalIndex >= m_firstChannelSection && logicalIndex < m_firstChannelSection + m_channelSectionCount;
}

QRect StoryboardHeaderView::settingsIconRect(const QRect &sectionRect)
{
    // For a section 200 wide and 40 high at (0, 0), right() is 199 and the centre's y is 19, so
    // the gear starts at (168, 7).
    return QRect(sectionRect.right() - kGearRightInset, sectionRect.center().y() - kGearSize / 2, kGearSize, kGearSize);
}

QRect StoryboardHeaderView::sectionRect(int logicalIndex) const
{
    // The viewport position accounts for scrolling, so the result can be compared with mouse
    // positions.
    return QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height());
}

QString StoryboardHeaderView::sectionText(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
}

void StoryboardHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The painter is shared by the sections, so font, pen and render hint must not carry over.
    painter->save();
    painter->fillRect(rect, QColor("#F0F2F8"));
    painter->setPen(QPen(QColor("#E9ECF1"), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const bool channel = isChannelSection(logicalIndex);
    const bool last = model() && logicalIndex + 1 == model()->columnCount();
    // In a 200-wide channel section at 0 the text runs from 12 to 165, short of the gear at 168.
    QRect textRect = rect.adjusted(kTextLeftInset, 0, -kTextRightInset - (channel ? kGearSize : 0), 0);
    if (last)
        textRect = rect.adjusted(4, 0, -4, 0);
    const Qt::Alignment alignment =
        logicalIndex == 0 || last ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    QString text = sectionText(logicalIndex);
    // A section narrower than the insets and the gear would give a negative width.
    if (channel)
        text = fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, textRect.width()));
    painter->setPen(QColor("#737B88"));
    painter->setFont(font());
    painter->drawText(textRect, int(alignment), text);

    if (channel) {
        QFont gearFont(QStringLiteral("Segoe UI Symbol"));
        gearFont.setPixelSize(18);
        gearFont.setWeight(QFont::Normal);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setFont(gearFont);
        painter->setPen(QColor("#697386"));
        painter->drawText(settingsIconRect(rect), Qt::AlignCenter, QString(kGear));
    }
    painter->restore();
}

void StoryboardHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = logicalIndexAt(event->pos());
    if (index >= 0 && isChannelSection(index)) {
        const QRect gear = settingsIconRect(sectionRect(index));
        if (gear.contains(event->pos())) {
            // Without a handler the click is still taken here. The base class does not see it, so
            // no sectionClicked follows.
            if (m_settingsHandler)
                m_settingsHandler(index, QRect(viewport()->mapToGlobal(gear.topLeft()), gear.size()));
            event->accept();
            return;
        }
    }
    QHeaderView::mouseReleaseEvent(event);
}

bool StoryboardHeaderView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QHeaderView::viewportEvent(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int index = logicalIndexAt(help->pos());
    if (index >= 0 && isChannelSection(index)) {
        const QRect section = sectionRect(index);
        // The same insets that paintSection gives a channel name, so the width test matches its
        // eliding.
        const QRect textRect = section.adjusted(kTextLeftInset, 0, -(kTextRightInset + kGearSize), 0);
        const QString text = sectionText(index);
        if (fontMetrics().horizontalAdvance(text) > textRect.width()) {
            // Passing the section rectangle makes Qt hide the tip once the mouse leaves that
            // section.
            QToolTip::showText(help->globalPos(), text, viewport(), section);
            return true;
        }
    }
    // No cut-off name is under the mouse, so a tip left from another section is removed.
    QToolTip::hideText();
    event->ignore();
    return true;
}

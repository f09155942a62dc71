/*
 * Builds the table area once and then fits it to the space it is given. relayout sizes the table,
 * lets layoutColumns share out the viewport width, and copies the resulting narration width to the
 * narration widgets. placeAddRowButtonAndFrame works from the last row's current position, so it
 * has to run again once rows, scrolling or sizes have changed.
 */
#include "StoryboardTableLayout.h"

#include "studiodesk/storyboard/StoryboardHeaderView.h"
#include "studiodesk/storyboard/StoryboardTableFrameOverlay.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

const int kSegmentColumnWidth = 72;
const int kNarrationMinWidth = 192;
const int kPostPauseWidth = 90;
const int kChannelMinWidth = 96;

// The table's texts belong to the editor window's translations.
QString tableTr(const char *text)
{
    return QCoreApplication::translate("CurrentSceneStoryboardWindow", text);
}

}  // namespace

StoryboardTableLayout::StoryboardTableLayout(QWidget *panel, QObject *parent)
    : QObject(parent)
{
    m_tableArea = new QWidget(panel);
    m_tableArea->setObjectName(QStringLiteral("storyboardTableArea"));
    m_tableArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_table = new QTableWidget(m_tableArea);
    m_table->setObjectName(QStringLiteral("storyboardTable"));
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setShowGrid(true);
    m_table->setGridStyle(Qt::SolidLine);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_table->verticalHeader()->hide();
    auto *header = new StoryboardHeaderView(Qt::Horizontal, m_table);
    header->setSettingsHandler(
        [this](int section, const QRect &rect) { emit headerSettingsRequested(section, rect); });
    m_table->setHorizontalHeader(header);
    header->setFixedHeight(40);
    m_table->setGeometry(0, 0, 1216, 478);

    m_frameOverlay = new StoryboardTableFrameOverlay(m_tableArea);
    m_frameOverlay->setObjectName(QStringLiteral("storyboardTableFrameOverlay"));
    m_frameOverlay->setGeometry(m_tableArea->rect());
    m_frameOverlay->show();

    // A child of the viewport, so rowViewportPosition can be used unchanged as its y and the
    // button cannot cover the header.
    m_addRowButton = new QPushButton(QStringLiteral("%1 %2").arg(QChar(0xFF0B), tableTr("Add segment")), m_table->viewport());
    m_addRowButton->setObjectName(QStringLiteral("addStoryboardRow"));
    m_addRowButton->setCursor(Qt::PointingHandCursor);
    m_addRowButton->hide();
}

void StoryboardTableLayout::layoutColumns(const QList<CurrentSceneStoryboardChannel> &columns)
{
    QStringList labels{tableTr("Segment")};
    for (const CurrentSceneStoryboardChannel &channel : columns)
        labels.append(channel.name);
    labels << tableTr("Narration content") << tableTr("Post-pause (s)");
    const int n = columns.size();
    m_table->setColumnCount(labels.size());
    m_table->setHorizontalHeaderLabels(labels);
    // Holds because the constructor installed this header type; another header on the table would
    // make the cast invalid.
    auto *header = static_cast<StoryboardHeaderView *>(m_table->horizontalHeader());
    // With two content areas the sections are 0 segment, 1 and 2 content areas, 3 narration and 4
    // post-pause.
    header->setChannelSections(1, n);
    header->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setColumnWidth(0, kSegmentColumnWidth);

    const QFontMetrics metrics(header->font());
    const auto headerWidth = [&metrics](const QString &text) { return metrics.horizontalAdvance(text) + 46; };
    // Taking the maximum keeps the upper bound at or above 96, which std::clamp needs. If this
    // text is 70 px wide the bound is 116: a 200 px name gets 116 and a 30 px name gets 96.
    const int widest = std::max(kChannelMinWidth, headerWidth(QCoreApplication::translate("EpisodeInfoManager", "Doc area")));
    QVector<int> widths;
    int total = 0;
    for (const CurrentSceneStoryboardChannel &channel : columns) {
        widths.append(std::clamp(headerWidth(channel.name), kChannelMinWidth, widest));
        total += widths.last();
    }
    const int viewportWidth = m_table->viewport()->width();
    // A viewport of 1216 leaves 1216 - 354 = 862 for the content areas.
    const int available = std::max(0, viewportWidth - (kSegmentColumnWidth + kNarrationMinWidth + kPostPauseWidth));
    int excess = std::max(0, total - available);
    // Takes one pixel per pass from each column above 96, so the loss is spread evenly. An excess
    // of 5 over 116, 110 and 96 ends at 113, 108 and 96. Once all columns are at 96 nothing is
    // taken and the loop must stop, even with excess left.
    while (excess > 0) {
        bool took = false;
        for (int &width : widths) {
            if (excess == 0)
                break;
            if (width > kChannelMinWidth) {
                --width;
                --excess;
                --total;
                took = true;
            }
        }
        if (!took)
            break;
    }
    for (int i = 0; i < n; ++i)
        m_table->setColumnWidth(i + 1, widths.at(i));
    // Narration gets what is left, 842 when the content areas total 212 in 1216. If they do not
    // fit, it stays at 192 and the columns run past the viewport.
    m_table->setColumnWidth(n + 1, std::max(kNarrationMinWidth, viewportWidth - (total + kSegmentColumnWidth + kPostPauseWidth)));
    m_table->setColumnWidth(n + 2, kPostPauseWidth);
    for (int c = 0; c < labels.size(); ++c)
        m_table->setColumnHidden(c, false);
    m_table->setGeometry(0, 0, m_tableArea->width(), m_tableArea->height());
}

void StoryboardTableLayout::relayout(const QList<CurrentSceneStoryboardChannel> &columns)
{
    // Resized first, because layoutColumns measures the viewport.
    m_table->setGeometry(m_tableArea->rect());
    layoutColumns(columns);
    const int width = std::max(160, m_table->columnWidth(columns.size() + 1) - 16);
    for (QWidget *block : m_table->findChildren<QWidget *>(QStringLiteral("storyboardNarrationBlock")))
        block->setFixedWidth(width);
    for (QWidget *editor : m_table->findChildren<QWidget *>(QStringLiteral("narrationEditor")))
        editor->setFixedWidth(width);
}

bool StoryboardTableLayout::placeAddRowButtonAndFrame()
{
    if (m_table->rowCount() == 0)
        return false;
    const int last = m_table->rowCount() - 1;
    const int top = m_table->rowViewportPosition(last);
    const int height = m_table->rowHeight(last);
    const bool inView = top < m_table->viewport()->height() && top + height > 0;
    m_addRowButton->setGeometry(0, top, m_table->viewport()->width(), height);
    m_addRowButton->setVisible(inView);
    if (inView)
        m_addRowButton->raise();
    m_frameOverlay->setGeometry(m_tableArea->rect());
    const int areaHeight = m_tableArea->height();
    // The frame ends at the last row's lower edge, measured in the table area so that the header
    // height is included. With that row scrolled out of view, the frame takes the full height of
    // the area.
    const int content = inView ? m_addRowButton->mapTo(m_tableArea, QPoint(0, m_addRowButton->height())).y() : areaHeight;
    m_frameOverlay->setContentHeight(std::clamp(content, 0, areaHeight));
    m_frameOverlay->raise();
    return true;
}

/*
 * Presents platforms as a scrollable grid of tiles in an application-modal dialog. The constructor
 * builds the title row, the scroll area and an empty grid; initPlatformItems then fills the grid,
 * so it has to be called after construction. Choosing a tile closes the dialog and emits
 * signalWillAddChannel. Back and close report through signalBackFoward, the close button just when
 * the dialog was opened with a back step.
 */
#include "SelectLivePlatWidget.h"

#include "studiodesk/livestream/LivePlatformWidget.h"
#include "studiodesk/livestream/LiveWidgetLook.h"
#include "studiodesk/livestream/OverlayScrollBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const int kTilesPerRow = 4;
const char kOverlayBarLook[] =
    "QScrollBar:vertical{width:5px; background:transparent; border:none; margin:0px;}"
    "QScrollBar::handle:vertical{border-radius:2px; background:rgba(0, 0, 0, 0.15);}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px; background:none;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:none;}";

} // namespace

SelectLivePlatWidget::SelectLivePlatWidget(bool bHasBackward, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r8_bg.png"), 12, 12, 12, 12, true, true,
                                  parent),
      m_bHasBackward(bHasBackward)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(608, 415);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(initTitleWidget());
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea{ border:none; background:transparent;}"));
    scrollArea->setWidgetResizable(true);
    // Turning the bar off hides it, but it still keeps range and value, and the overlay bar
    // created below feeds on those.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->horizontalScrollBar()->setEnabled(false);
    // 6 pixels in from the area's right edge.
    new OverlayScrollBar(scrollArea, this, QLatin1String(kOverlayBarLook), [](const QRect &area) {
        // With margins of 4 the area is 600 wide and starts at x 4, so the bar starts at 4 + 600 -
        // 6 = 598. Being 5 wide, it leaves one pixel free at the right edge.
        return QRect(area.x() + area.width() - 6, area.y(), 5, area.height());
    });
    scrollArea->setWidget(initContentWidget());
    layout->addWidget(scrollArea);
}

QWidget *SelectLivePlatWidget::initTitleWidget()
{
    QHBoxLayout *layout = nullptr;
    QWidget *title = LiveWidgetLook::titleBar(this, &layout);
    QPushButton *backBtn = LiveWidgetLook::backButton(title);
    // A hidden widget takes no room in the row, so without a back step the title is centred over
    // the space that remains beside the close button.
    backBtn->setVisible(m_bHasBackward);
    connect(backBtn, &QPushButton::clicked, this, [this] {
        close();
        emit signalBackFoward();
    });
    layout->addWidget(backBtn, 0, Qt::AlignVCenter);
    QLabel *label = LiveWidgetLook::titleLabel(tr("Stream to"), title);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    QPushButton *closeBtn = LiveWidgetLook::closeButton(18, title);
    // With a back step, closing counts as going back, so the receiver can return to the step
    // before. Reading the member after close() works because the deletion waits for the event
    // loop.
    connect(closeBtn, &QPushButton::clicked, this, [this] {
        close();
        if (m_bHasBackward)
            emit signalBackFoward();
    });
    layout->addWidget(closeBtn, 0, Qt::AlignVCenter);
    return title;
}

// The widget is made without a parent because QScrollArea::setWidget takes ownership of it. The
// grid is kept in a member for initPlatformItems to fill.
QWidget *SelectLivePlatWidget::initContentWidget()
{
    auto *content = new QWidget;
    content->setStyleSheet(QStringLiteral("border:none; background: transparent;"));
    m_pGridLayout = new QGridLayout(content);
    m_pGridLayout->setContentsMargins(24, 18, 24, 42);
    m_pGridLayout->setSpacing(13);
    // The content is stretched to the scroll area's size; this alignment keeps a few tiles
    // together at the top left where they would otherwise spread out.
    m_pGridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return content;
}

// Tiles are placed from the first cell on and earlier ones are not removed, so call this once per
// dialog. An empty list leaves the grid empty.
void SelectLivePlatWidget::initPlatformItems(const QList<LivePlatInfo> &platforms)
{
    QWidget *content = m_pGridLayout->parentWidget();
    for (int i = 0; i < platforms.size(); ++i) {
        auto *tile = new LivePlatformWidget(platforms.at(i), content);
        connect(tile, &LivePlatformWidget::signalWillAddChannel, this, [this](qlonglong platId, int platType) {
            // The flag is copied before closing and travels with the signal, so the receiver knows
            // whether the next step may lead back to this choice.
            const bool backward = m_bHasBackward;
            close();
            emit signalWillAddChannel(platId, platType, backward);
        });
        // Index 5 lands in row 5 / 4 = 1 and column 5 % 4 = 1, the second tile of the second row.
        m_pGridLayout->addWidget(tile, i / kTilesPerRow, i % kTilesPerRow);
    }
}

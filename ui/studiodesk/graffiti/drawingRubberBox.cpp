/*
 * Reports an eraser choice through the inherited rubberChanged signal: the slider's selectFinish
 * is passed straight on with its position. getEraserSizeIndex lets a caller ask for the same
 * position later, reduced to 0, 1 or 2.
 */
#include "drawingRubberBox.h"

#include "studiodesk/graffiti/GraffitiPanelLook.h"
#include "vyocommonlib/widgets/CustomSliderBarWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

const int kEraserSteps = 3;
// One past the last slider position (0 to 2), so a receiver of rubberChanged can tell clearing
// from a size.
const int kClearAll = 3;

} // namespace

drawingRubberBox::drawingRubberBox(int rubberType, QWidget *parent)
    : RubberSelectWidget(rubberType, parent)
{
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(10, 14, 10, 14);
    m_pLayout->setSpacing(0);

    m_pSizeSlider = new CustomSliderBarWidget(this);
    m_pSizeSlider->setCount(kEraserSteps);
    // Count and position are set before the connection, so setting up the slider sends no
    // rubberChanged.
    m_pSizeSlider->setCurrenIndex(0);
    connect(m_pSizeSlider, &CustomSliderBarWidget::selectFinish, this, &RubberSelectWidget::rubberChanged);

    m_pClearButton = new QToolButton(this);
    m_pClearButton->setCheckable(true);
    m_pClearButton->setFixedSize(30, 30);
    m_pClearButton->setStyleSheet(QStringLiteral(
        "QToolButton{background:transparent; border:none; border-radius:4px; image:url(:/res/images/mainwidget/clear.png);}"
        "\nQToolButton:hover,QToolButton:pressed{image:url(:/res/images/mainwidget/clear_hover.png);}"));
    connect(m_pClearButton, &QToolButton::clicked, this, [this] { emit rubberChanged(kClearAll); });
    // Hidden explicitly, so showing the box does not bring it back. The layout gives hidden
    // widgets no room, which leaves the slider the full width; the same goes for the line below.
    m_pClearButton->hide();

    auto *line = new QFrame(this);
    line->setFixedSize(1, 24);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Raised);
    line->setStyleSheet(QStringLiteral("border:none;border-left:1px solid #EBEBEB;"));
    line->hide();

    m_pLayout->addWidget(m_pSizeSlider);
    m_pLayout->addWidget(line);
    m_pLayout->addWidget(m_pClearButton);
}

int drawingRubberBox::getEraserSizeIndex() const
{
    if (!m_pSizeSlider)
        return 0;
    const int position = m_pSizeSlider->getCurrentIndex();
    // Positions 1 and 2 pass; anything else, such as -1 or 3, becomes 0, so the result can be used
    // as an index into three sizes.
    return position == 1 || position == 2 ? position : 0;
}

void drawingRubberBox::paintEvent(QPaintEvent *event)
{
    GraffitiPanelLook::paintPanel(this);
    RubberSelectWidget::paintEvent(event);
}

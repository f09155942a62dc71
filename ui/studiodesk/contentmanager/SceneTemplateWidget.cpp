/*
 * Builds and paints one clickable tile of fixed size. The constructor turns the pattern number
 * into a translated name and a picture; the picture goes into a child label, while paintEvent
 * draws the name and, under the pointer, the hover background. Qt paints children after their
 * parent, so the picture lies on top of that background. A press stores its position for the
 * release to compare with before the pattern number is emitted.
 */
#include "SceneTemplateWidget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

SceneTemplateWidget::SceneTemplateWidget(int patternNo, QWidget *parent)
    : QWidget(parent)
    , m_patternNo(patternNo)
{
    setFixedSize(120, 96);
    initData();
    setCursor(Qt::PointingHandCursor);
}

// Must run once, from the constructor: it ends in initUI, which creates the layout and the label.
void SceneTemplateWidget::initData()
{
    QString picture;
    switch (m_patternNo) {
    case 0:
        m_templateName = tr("Blank");
        picture = QStringLiteral("custom");
        break;
    case 1:
        m_templateName = tr("Virtual Camera");
        picture = QStringLiteral("vcam");
        break;
    case 2:
        m_templateName = tr("Picture in Picture");
        picture = QStringLiteral("record");
        break;
    case 5:
        m_templateName = tr("Material Narration");
        picture = QStringLiteral("material_narration");
        break;
    // Any other number leaves the name and the picture name empty, yet the tile is still built and
    // still emits its number.
    default:
        break;
    }
    initUI(picture);
}

void SceneTemplateWidget::initUI(const QString &pictureName)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setFixedSize(112, 63);
    m_pictureLabel->setStyleSheet(QStringLiteral("QLabel\n{\n  border-image: url(%1); \n}")
                                      .arg(QStringLiteral("%1%2.png").arg(m_iconDir, pictureName)));
    layout->addWidget(m_pictureLabel);
    layout->addStretch();
    m_hoverBackground.load(QStringLiteral(":/res/resources/newui/mainui/s4r4_bg.png"));
}

void SceneTemplateWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = true;
        m_pressPos = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void SceneTemplateWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Movement is the sum of both axes: with a drag distance of 10, a shift of (4, 5) gives 9 and
    // is a click, (6, 4) gives 10 and is not.
    if (m_bPressed && (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
        emit signalAddSceneByPattern(m_patternNo);
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SceneTemplateWidget::enterEvent(QEvent *event)
{
    m_bHovered = true;
    update();
    QWidget::enterEvent(event);
}

void SceneTemplateWidget::leaveEvent(QEvent *event)
{
    m_bHovered = false;
    update();
    QWidget::leaveEvent(event);
}

void SceneTemplateWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect tile = rect();
    const QRect inner = tile.adjusted(4, 4, -4, -4);
    if (m_bHovered)
        painter.drawPixmap(tile, m_hoverBackground);
    // Repeats the label's place in the layout: 120 minus two margins of 4 is 112. Change the
    // margins, the label size and this together, or the name drifts from the picture.
    const QRect picture(inner.left(), inner.top(), 112, 63);
    // QRect::bottom() is top + height - 1, here 4 + 63 - 1 = 66, so the name is centred in rows 66
    // to 90.
    const QRect text(picture.left(), picture.bottom(), 112, 25);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(QPen(QColor(QStringLiteral("#1F1F22")), 1));
    painter.drawText(QRectF(text), Qt::AlignCenter | Qt::TextSingleLine, m_templateName);
    QWidget::paintEvent(event);
}

/*
 * Paints a ring of buttons over its background and turns a press and release on the same button
 * into one mouseInToolCircle signal. While the ring is visible, event passes everything but paint
 * events to stepProcessor; mouseReleaseEvent then compares the button under the release with
 * m_pressedButton. It and paintEvent both walk m_buttons, keyed by tool name, and skip entries
 * whose guarded pointer has become null.
 */
#include "ToolCircleWidget.h"

#include "HandupHandler.h"
#include "SectorPattern.h"
#include "ToolBarWidgets/ToolConfig.h"

#include <QDebug>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPainter>

ToolCircleWidget::ToolCircleWidget(double outerRadius, double innerRadius, double widgetRadius, double scale,
                                   QWidget *parent)
    : RingWidget({false, false, false, true}, parent)
    , m_outerRadius(outerRadius)
    , m_innerRadius(innerRadius)
    , m_widgetRadius(widgetRadius)
    , m_scale(scale)
{
    SectorPattern::setUpWidget(this, widgetRadius);
}

void ToolCircleWidget::updateSize(double outerRadius, double innerRadius, double widgetRadius, double scale)
{
    m_outerRadius = outerRadius;
    m_innerRadius = innerRadius;
    m_widgetRadius = widgetRadius;
    m_scale = scale;
    const int side = int(2 * widgetRadius + 8);
    resize(side, side);
}

void ToolCircleWidget::setButtons(const ButtonMap &buttons)
{
    m_buttons = buttons;
    update();
}

void ToolCircleWidget::setBackgroundImages(const QStringList &images)
{
    m_backgroundImages = images;
    update();
}

void ToolCircleWidget::setActiveImages(const QMap<QString, QString> &images)
{
    m_activeImages = images;
    update();
}

// The replacement is stored under its own name, so the key can change. A null button or an
// unlisted old one leaves the map untouched.
void ToolCircleWidget::switchButton(const QPointer<VyoSectorToolButton> &old,
                                    const QPointer<VyoSectorToolButton> &replacement)
{
    if (!old || !replacement || !m_buttons.contains(old->name()))
        return;
    m_buttons.remove(old->name());
    m_buttons.insert(replacement->name(), replacement);
}

void ToolCircleWidget::updateActiveSelectButton(const QString &name)
{
    m_activeSelectButton = name;
    update();
}

void ToolCircleWidget::setWidgetShow(bool show)
{
    m_widgetShow = show;
    setVisible(show);
}

bool ToolCircleWidget::event(QEvent *event)
{
    if (isVisible() && event->type() != QEvent::Paint) {
        qDebug() << "===event type==" << QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
        // Runs before QWidget::event dispatches to mouseReleaseEvent, so the release handler sees
        // the state this step leaves.
        stepProcessor(event);
    }
    return QWidget::event(event);
}

void ToolCircleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A release that ends a drag clicks nothing: the press is forgotten and listeners get an empty
    // name.
    if (m_moved) {
        m_pressedButton.clear();
        m_moved = false;
        emit mouseInToolCircle(QString());
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint p = SectorPattern::centred(this, event->pos());
    QString clicked;
    if (m_widgetShow) {
        for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it) {
            VyoSectorToolButton *button = it.value();
            if (!button || it.key() == ToolConfig::ButtonHandup)
                continue;
            const bool hit = button->releaseAt(p);
            // Pressing one button and letting go over another clicks neither, since the key has to
            // match the press.
            if (hit && button->isEnabled() && it.key() == m_pressedButton) {
                clicked = it.key();
                break;
            }
            // A pressed button that the release missed loses its pressed look, except one that
            // keeps its check and is checked.
            if (it.key() == m_pressedButton && !hit && (!button->isKeepChecked() || !button->isChecked()))
                button->setPressedLook(false);
        }
    }
    // The press is cleared before the signal, and the signal waits for the loop to end, so a slot
    // may change m_buttons without upsetting the iteration.
    m_pressedButton.clear();
    if (!clicked.isEmpty())
        emit mouseInToolCircle(clicked);
    update();
    QWidget::mouseReleaseEvent(event);
}

void ToolCircleWidget::paintEvent(QPaintEvent *)
{
    if (m_buttons.isEmpty() || !m_widgetShow)
        return;
    QPainter painter(this);
    SectorPattern::beginPaint(painter, this);
    SectorPattern::renderImages(painter, m_widgetRadius, m_backgroundImages);
    for (auto it = m_activeImages.begin(); it != m_activeImages.end(); ++it) {
        VyoSectorToolButton *button = m_buttons.value(it.key());
        if (!button)
            continue;
        // A highlight shows for the selected button while it is checked, for the button being
        // pressed, and for a momentary button while it is checked.
        const bool active = (button->isChecked() && it.key() == m_activeSelectButton) || it.key() == m_pressedButton
            || (button->isMomentary() && button->isChecked());
        if (active)
            SectorPattern::renderImages(painter, m_widgetRadius, {it.value()});
    }
    for (const QPointer<VyoSectorToolButton> &button : qAsConst(m_buttons)) {
        if (button)
            button->paint(&painter);
    }
}

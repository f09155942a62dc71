/*
 * Makes the circle menu's three pop-outs and picks which of the font sector and the eraser ring
 * shows in a model. rebuild() runs after the menu has made its buttons, because it hands the
 * rubber button to the eraser ring; follow() then works on the pointers rebuild() left. The file
 * ring takes no part in follow(), so the menu hides it itself.
 */
#include "CircleBarPopOuts.h"

#include "CircleBarConfig.h"
#include "CircleBarPlacement.h"
#include "FileCircleWidget.h"
#include "RubberCircleWidget.h"
#include "VyoFontSector.h"
#include "VyoSectorToolButton.h"

namespace {

void centreIn(const QWidget *menu, QWidget *child)
{
    child->move(menu->rect().center() - child->rect().center());
}

void settle(const QWidget *menu, QWidget *child, const QString &name, QObject *filter)
{
    child->setObjectName(name);
    centreIn(menu, child);
    child->installEventFilter(filter);
    // An explicit hide() keeps the child hidden when the menu is shown later; without it Qt would
    // show the child along with its parent.
    child->hide();
}

template <typename PopOut, typename ShowTab, typename ShowAll>
void followTool(PopOut *popOut, const VyoSectorToolButton *tool, int model, int expanded, ShowTab showTab,
                ShowAll showAll)
{
    // Null until the first rebuild(), so an earlier follow() does nothing.
    if (!popOut)
        return;
    if (!tool) {
        popOut->hide();
        return;
    }
    // With chalk checked, the Chalk model opens the sectors, Normal and Advance show the tab, and
    // Tool or Shrink hides the pop-out.
    if (model == expanded)
        showAll(popOut);
    else if ((model == CircleBarPlacement::Normal || model == CircleBarPlacement::Advance) && tool->isChecked())
        showTab(popOut);
    else
        popOut->hide();
}

} // namespace

void CircleBarPopOuts::rebuild(QWidget *menu, const CircleBarRadii &radii, int circleType, bool showText,
                               VyoSectorToolButton *rubberButton, QObject *filter)
{
    const double s = radii.scale;
    // The QPointer turns null when its widget dies, by this delete or with the menu, and deleting
    // null does nothing.
    delete m_fontSector.data();
    m_fontSector = new VyoFontSector(radii.toolCircle, radii.inCircle + 5 * s, radii.max, s, menu);
    settle(menu, m_fontSector, QStringLiteral("fontSector"), filter);

    delete m_rubberCircle.data();
    const bool classic = circleType == CIRCLE_FULL || circleType == CIRCLE_FULL_ALT;
    m_rubberCircle = new RubberCircleWidget(radii.toolCircle, radii.inCircle, radii.max, s, showText, classic, menu);
    settle(menu, m_rubberCircle, QStringLiteral("rubberCircle"), filter);
    if (rubberButton)
        m_rubberCircle->setRubberButton(rubberButton);

    delete m_fileCircle.data();
    m_fileCircle = new FileCircleWidget(radii.toolCircle, radii.inCircle, radii.max, s, showText, menu);
    m_fileCircle->setObjectName(QStringLiteral("fileCircle"));
    if (circleType == CIRCLE_FULL || circleType == CIRCLE_NOTE || circleType == CIRCLE_FULL_ALT)
        m_fileCircle->setLocalFileShow(true, true);
    else if (circleType == CIRCLE_HANDUP)
        m_fileCircle->setLocalImageShow(true, true);
    m_fileCircle->createButtons();
    m_fileCircle->setBackgroundImages({QStringLiteral(":/images/CircleBar/openfile/file_background.svg")});
    centreIn(menu, m_fileCircle);
    m_fileCircle->installEventFilter(filter);
    m_fileCircle->hide();
}

void CircleBarPopOuts::follow(int model, const VyoSectorToolButton *chalk, const VyoSectorToolButton *rubber)
{
    followTool(m_fontSector.data(), chalk, model, CircleBarPlacement::Chalk,
               [](VyoFontSector *font) { font->showExtendOnly(); }, [](VyoFontSector *font) { font->showSectors(); });
    followTool(m_rubberCircle.data(), rubber, model, CircleBarPlacement::Rubber,
               [](RubberCircleWidget *ring) { ring->showExtendOnly(); },
               [](RubberCircleWidget *ring) { ring->showExpanded(); });
}

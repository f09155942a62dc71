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
    child->hide();
}

template <typename PopOut, typename ShowTab, typename ShowAll>
void followTool(PopOut *popOut, const VyoSectorToolButton *tool, int model, int expanded, ShowTab showTab,
                ShowAll showAll)
{
    if (!popOut)
        return;
    if (!tool) {
        popOut->hide();
        return;
    }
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
    delete m_font.data();
    m_font = new VyoFontSector(radii.toolCircle, radii.inCircle + 5 * s, radii.max, s, menu);
    settle(menu, m_font, QStringLiteral("fontSector"), filter);

    delete m_rubber.data();
    const bool classic = circleType == CIRCLE_FULL || circleType == CIRCLE_FULL_ALT;
    m_rubber = new RubberCircleWidget(radii.toolCircle, radii.inCircle, radii.max, s, showText, classic, menu);
    settle(menu, m_rubber, QStringLiteral("rubberCircle"), filter);
    if (rubberButton)
        m_rubber->setRubberButton(rubberButton);

    delete m_files.data();
    m_files = new FileCircleWidget(radii.toolCircle, radii.inCircle, radii.max, s, showText, menu);
    m_files->setObjectName(QStringLiteral("fileCircle"));
    if (circleType == CIRCLE_FULL || circleType == CIRCLE_NOTE || circleType == CIRCLE_FULL_ALT)
        m_files->setLocalFileShow(true, true);
    else if (circleType == CIRCLE_HANDUP)
        m_files->setLocalImageShow(true, true);
    m_files->createButtons();
    m_files->setBackgroundImages({QStringLiteral(":/images/CircleBar/openfile/file_background.svg")});
    centreIn(menu, m_files);
    m_files->installEventFilter(filter);
    m_files->hide();
}

void CircleBarPopOuts::follow(int model, const VyoSectorToolButton *chalk, const VyoSectorToolButton *rubber)
{
    followTool(m_font.data(), chalk, model, CircleBarPlacement::Chalk,
               [](VyoFontSector *font) { font->showExtendOnly(); }, [](VyoFontSector *font) { font->showSectors(); });
    followTool(m_rubber.data(), rubber, model, CircleBarPlacement::Rubber,
               [](RubberCircleWidget *ring) { ring->showExtendOnly(); },
               [](RubberCircleWidget *ring) { ring->showExpanded(); });
}

/*
 * Keeps the page buttons and the page stack in step through one filtered table. buildTabs numbers
 * the buttons in the table's order, and the pages have to be added in that same order after
 * buildStack, because a button's id is used as a stack index. Scroll areas are filed by page kind
 * instead, which is a different number.
 */
#include "CameraSetPageStack.h"

#include "studiodesk/cameraset/CameraSetLayout.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>

#include <algorithm>

namespace {

// The row order sets the button and stack order; the third value is the kind. Green Screen, for
// instance, has stack index 1 but kind 4. The captions are just marked for translation here and
// translated in buildTabs.
const CameraSetPageStack::Page kPages[] = {
    {QT_TRANSLATE_NOOP("CameraSetWindow", "Backgrounds"), "virtual back", 0, false},
    {QT_TRANSLATE_NOOP("CameraSetWindow", "Green Screen"), "GreenScreen", 4, false},
    {QT_TRANSLATE_NOOP("CameraSetWindow", "Touch Up"), "Beauty", 2, false},
    {QT_TRANSLATE_NOOP("CameraSetWindow", "Stickers"), "HeadDress", 3, false},
    {QT_TRANSLATE_NOOP("CameraSetWindow", "Avatars"), "Virtual head picture", 1, true},
    {QT_TRANSLATE_NOOP("CameraSetWindow", "More"), "Advanced", 5, false},
};

} // namespace

// Leaving out the avatar page moves the later ones up: "Advanced" has index 5 with avatars and 4
// without.
QList<CameraSetPageStack::Page> CameraSetPageStack::pages(bool avatars)
{
    QList<Page> shown;
    for (const Page &page : kPages) {
        if (avatars || !page.avatarsOnly)
            shown.append(page);
    }
    return shown;
}

QButtonGroup *CameraSetPageStack::buildTabs(QWidget *row, bool avatars)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pTabGroup = new QButtonGroup(row);
    int id = 0;
    for (const Page &page : pages(avatars)) {
        QPushButton *button = CameraSetLayout::makeTabButton(
            row, QLatin1String(page.objectName), QCoreApplication::translate("CameraSetWindow", page.caption),
            avatars);
        layout->addWidget(button);
        m_pTabGroup->addButton(button, id++);
        // Only the first button finds this pointer null, so it alone starts checked and is the one
        // showFirst returns to.
        if (!m_pBackgroundsTab) {
            m_pBackgroundsTab = button;
            button->setChecked(true);
        }
    }
    return m_pTabGroup;
}

void CameraSetPageStack::buildStack(QWidget *area)
{
    m_pPageStack = new QStackedLayout(area);
    m_pPageStack->setContentsMargins(20, 20, 20, 0);
}

// Appends to the stack, so buildStack must have run before.
void CameraSetPageStack::addPage(QWidget *page)
{
    m_pPageStack->addWidget(page);
    if (!m_pBackgroundPage)
        m_pBackgroundPage = page;
}

// A kind outside 0 to 5 is ignored.
void CameraSetPageStack::setScrollArea(int kind, QScrollArea *area)
{
    if (kind >= 0 && kind < kKinds)
        m_pageScrollAreas[size_t(kind)] = area;
}

void CameraSetPageStack::showPage(int index) const
{
    if (m_pPageStack)
        m_pPageStack->setCurrentIndex(index);
}

void CameraSetPageStack::showFirst() const
{
    if (!m_pPageStack || !m_pBackgroundsTab)
        return;
    // Checking a button in code sends no click signal, so the page is switched explicitly on the
    // next line.
    m_pBackgroundsTab->setChecked(true);
    m_pPageStack->setCurrentIndex(0);
}

void CameraSetPageStack::hoverScrollBar(QObject *watched, QEvent::Type type) const
{
    const auto area = std::find(m_pageScrollAreas.begin(), m_pageScrollAreas.end(), watched);
    // The second test matters when watched is null, since it would then match an empty slot.
    if (area == m_pageScrollAreas.end() || !*area)
        return;
    if (type == QEvent::Enter)
        (*area)->verticalScrollBar()->show();
    else if (type == QEvent::Leave)
        (*area)->verticalScrollBar()->hide();
}

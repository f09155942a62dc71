/*
 * Holds the made buttons by name, with the two ring maps pointing at the same objects; of these
 * methods only clear deletes any.
 */
#include "CircleBarButtonSet.h"

#include "VyoSectorToolButton.h"

void CircleBarButtonSet::allow(const QMap<QString, bool> &base, const QStringList &painter)
{
    m_baseButtonsAllow = base;
    m_painterButtonsAllow = painter;
}

void CircleBarButtonSet::clear()
{
    Buttons old;
    // The swap empties m_buttons before the first delete, so a lookup made while a button is being
    // destroyed finds no entry there. QPointers to buttons already gone read as null, and deleting
    // null does nothing.
    old.swap(m_buttons);
    for (const QPointer<VyoSectorToolButton> &made : qAsConst(old))
        delete made.data();
    m_toolCircleButtons.clear();
    m_inCircleButtons.clear();
    m_baseButtonsAllow.clear();
    m_painterButtonsAllow.clear();
}

void CircleBarButtonSet::place(const QString &name, VyoSectorToolButton *button, bool toolRing, bool innerRing)
{
    m_buttons[name] = button;
    if (toolRing)
        m_toolCircleButtons[name] = button;
    else if (innerRing)
        m_inCircleButtons[name] = button;
}

QPointer<VyoSectorToolButton> CircleBarButtonSet::replace(const QString &name, const QString &newName,
                                                          VyoSectorToolButton *replacement)
{
    QPointer<VyoSectorToolButton> old = m_buttons.value(name);
    m_buttons.remove(name);
    m_buttons.insert(newName, replacement);
    return old;
}

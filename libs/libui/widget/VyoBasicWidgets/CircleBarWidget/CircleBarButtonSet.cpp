#include "CircleBarButtonSet.h"

#include "VyoSectorToolButton.h"

void CircleBarButtonSet::allow(const QMap<QString, bool> &base, const QStringList &painter)
{
    m_baseAllow = base;
    m_painterAllow = painter;
}

void CircleBarButtonSet::clear()
{
    Buttons old;
    old.swap(m_buttons);
    for (const QPointer<VyoSectorToolButton> &made : qAsConst(old))
        delete made.data();
    m_toolRing.clear();
    m_innerRing.clear();
    m_baseAllow.clear();
    m_painterAllow.clear();
}

void CircleBarButtonSet::place(const QString &name, VyoSectorToolButton *button, bool toolRing, bool innerRing)
{
    m_buttons[name] = button;
    if (toolRing)
        m_toolRing[name] = button;
    else if (innerRing)
        m_innerRing[name] = button;
}

QPointer<VyoSectorToolButton> CircleBarButtonSet::replace(const QString &name, const QString &newName,
                                                          VyoSectorToolButton *replacement)
{
    QPointer<VyoSectorToolButton> old = m_buttons.value(name);
    m_buttons.remove(name);
    m_buttons.insert(newName, replacement);
    return old;
}

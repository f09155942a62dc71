#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class VyoSectorToolButton;

// The circle menu's tool buttons by name: which tools the configuration
// allows (base tools with their enabled flag, drawing tools in order), and
// which made button sits on the tool ring or the inner ring. It stands
// alone because it only keeps and finds buttons; making them and what a
// click does is the menu's. GUI thread only.
class CircleBarButtonSet
{
public:
    using Buttons = QMap<QString, QPointer<VyoSectorToolButton>>;

    void allow(const QMap<QString, bool> &base, const QStringList &painter);
    // Deletes every button and forgets what was allowed.
    void clear();
    void place(const QString &name, VyoSectorToolButton *button, bool toolRing, bool innerRing);
    // The replacement goes under newName in name's place on no ring list;
    // the old button is handed back.
    QPointer<VyoSectorToolButton> replace(const QString &name, const QString &newName,
                                          VyoSectorToolButton *replacement);

    VyoSectorToolButton *button(const QString &name) const { return m_buttons.value(name).data(); }
    const Buttons &all() const { return m_buttons; }
    const Buttons &toolRing() const { return m_toolCircleButtons; }
    const Buttons &innerRing() const { return m_inCircleButtons; }
    const QMap<QString, bool> &baseAllowed() const { return m_baseButtonsAllow; }
    const QStringList &painterAllowed() const { return m_painterButtonsAllow; }
    bool isBase(const QString &name) const { return m_baseButtonsAllow.contains(name); }
    bool baseEnabled(const QString &name) const { return m_baseButtonsAllow.value(name, false); }
    bool isDrawingTool(const QString &name) const { return m_painterButtonsAllow.contains(name); }
    bool onToolRing(const QString &name) const { return m_toolCircleButtons.value(name); }
    bool onInnerRing(const QString &name) const { return m_inCircleButtons.value(name); }

private:
    Buttons m_buttons;
    Buttons m_toolCircleButtons;
    Buttons m_inCircleButtons;
    QMap<QString, bool> m_baseButtonsAllow;
    QStringList m_painterButtonsAllow;
};

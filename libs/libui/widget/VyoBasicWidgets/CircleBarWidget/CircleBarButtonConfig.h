#pragma once

#include <QString>
#include <QStringList>

// One row of the circle menu's button table: the tool name it is stored
// under, its images (normal, active, disabled), its translated label (a line
// feed splits it), its slot on its ring side, and how a click treats it:
// momentary buttons are checked only while pressed, keep-checked ones stay
// checked; with neither, each click toggles.
struct CircleBarButtonConfig
{
    CircleBarButtonConfig() = default;
    CircleBarButtonConfig(const QString &name, const QStringList &images, const QString &text, int index,
                          bool isMomentary, bool isKeepChecked)
        : name(name)
        , images(images)
        , text(text)
        , index(index)
        , isMomentary(isMomentary)
        , isKeepChecked(isKeepChecked)
    {
    }

    QString name;
    QStringList images;
    QString text;
    int index = 0;
    bool isMomentary = false;
    bool isKeepChecked = false;
};

#pragma once

#include <QString>
#include <QStringList>

// One row of the tool bar's button table: the tool key, its images (normal,
// checked, an optional third) and its tool-tip text with the shortcut.
struct ToolButtonConfig
{
    ToolButtonConfig() = default;
    ToolButtonConfig(const QString &name, const QStringList &images, const QString &text)
        : name(name)
        , images(images)
        , text(text)
    {
    }

    QString name;
    QStringList images;
    QString text;
};

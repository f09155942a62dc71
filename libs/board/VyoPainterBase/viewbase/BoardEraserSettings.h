#pragma once

#include <QPointer>
#include <QSizeF>

class QString;

namespace VyoPainterBase {

class VyoController;

// The eraser's size and icons, which the scene's controller keeps: without
// a controller the size is empty and changes go nowhere.
// Interface thread only.
class BoardEraserSettings
{
public:
    // Not owned.
    explicit BoardEraserSettings(VyoController *controller = nullptr);

    QSizeF size() const;
    // True when the controller took a size other than the one it had.
    bool setSize(const QSizeF &size) const;
    void setIcons(const QString &idleFile, const QString &activeFile) const;

private:
    QPointer<VyoController> controller() const { return m_controller; }

    QPointer<VyoController> m_controller;
};

} // namespace VyoPainterBase

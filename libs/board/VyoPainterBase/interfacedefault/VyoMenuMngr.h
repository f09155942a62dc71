#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>

class VyoFontWidget;

namespace VyoPainterBase {

class VyoMenuItem;
class VyoModifyLayerInterface;
class VyoPainter;

// What the board's item menus are made of: a factory for every picker and
// entry, and the bar's geometry and background. Every operation is virtual
// so that a host's manager can replace any of them; the menus skip an entry
// or picker a factory does not give. Entries come without parent (the menu's
// layout takes them); pickers get the view as parent. GUI thread.
class VyoMenuMngr : public QObject
{
public:
    explicit VyoMenuMngr(QObject *parent = nullptr) : QObject(parent) {}
    ~VyoMenuMngr() override = default;

    // Line colour, width and line style.
    virtual QPointer<VyoFontWidget> createFmModfiyColor(VyoPainter *view);
    virtual QPointer<VyoFontWidget> createFmModfiyFillColor(VyoPainter *view);
    virtual QPointer<VyoFontWidget> createFmModfiyText(VyoPainter *view);
    virtual QPointer<VyoModifyLayerInterface> createFmModfiyLayer(VyoPainter *view);

    virtual QPointer<VyoMenuItem> createMenuItemOpen();
    virtual QPointer<VyoMenuItem> createMenuItemClose();
    virtual QPointer<VyoMenuItem> createMenuItemChangeDrawColor();
    virtual QPointer<VyoMenuItem> creatMenuItemChangeMoreFillColor();
    virtual QPointer<VyoMenuItem> createMenuItemChangeMoreOnlyOneColor();
    virtual QPointer<VyoMenuItem> createMenuItemFontColor();
    virtual QPointer<VyoMenuItem> createMenuItemFontSize();
    virtual QPointer<VyoMenuItem> createMenuItemBorderColor();
    virtual QPointer<VyoMenuItem> createMenuItemFillColor();
    virtual QPointer<VyoMenuItem> createMenuItemText();
    virtual QPointer<VyoMenuItem> createMenuItemLockAll();
    virtual QPointer<VyoMenuItem> createMenuItemLockSize();
    virtual QPointer<VyoMenuItem> createMenuItemLayer();
    virtual QPointer<VyoMenuItem> createMenuItemCopy();
    virtual QPointer<VyoMenuItem> createMenuItemDelete();
    virtual QPointer<VyoMenuItem> createMenuItemMatting();
    virtual QPointer<VyoMenuItem> createMenuItemSpacer();

    virtual double getItemMarginLeft() { return 10; }
    virtual double getItemMarginTop() { return 6; }
    virtual double getItemMarginRight() { return 10; }
    virtual double getItemMarginBottom() { return 6; }
    virtual double getMenuHeight() { return 42; }
    virtual double getItemSpacing() { return 10; }
    virtual QPixmap getBackgroundImage();
    virtual double getXOffset() { return 0; }
    virtual double getYOffset() { return 0; }
};

} // namespace VyoPainterBase

#pragma once

#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QColor>
#include <QGraphicsWidget>
#include <QPixmap>
#include <QPointer>

class QGraphicsLinearLayout;
class VyoFontSizeSelector;
class VyoFontWidget;

class VyoViewMenuTextTestAccess;

namespace VyoPainterBase {

class BoardItemViewFace;
class VyoPainter;
class VyoMenuItem;

// The small bar under a text being typed: close, font size, font colour,
// lock, layer, copy and delete (the last four but delete shown disabled),
// with the colour picker and the size list as pop-ups on the view. It takes
// no pointer input of its own: the text editor forwards scene points. Every
// entry and pop-up comes from the board's menu manager; one it does not give
// is skipped. Picks go to the view's settings and out as clickFontChange.
// GUI thread.
class VyoViewMenuText : public QGraphicsWidget
{
    Q_OBJECT

public:
    explicit VyoViewMenuText(BoardItemViewFace *view);
    ~VyoViewMenuText() override;

    // Closes the pop-ups and places the bar under the anchor, inside the
    // visible part of the board, at its on-screen size whatever the zoom.
    void showAt(const QPointF &anchor, const QRectF &visibleSceneRect);
    // The colour and size of the text being edited; no signal.
    void setTextFont(const QColor &color, int size);
    void mousePressAt(const QPointF &scenePos);
    void mouseMoveAt(const QPointF &scenePos);
    void mouseReleaseAt(const QPointF &scenePos);
    bool isPointOnPopup(const QPointF &scenePos) const;
    void closePopups();
    void showColorPopup();
    void showSizePopup();

    QColor getTextColor() const { return m_textColor; }
    int getFontSize() const { return m_fontSize; }
    QList<VyoMenuItem *> getEntries() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void clickClose();
    void clickDelete();
    void clickFontChange(QColor color, int size);

public slots:
    void onClickFontColor();
    void onClickFontSizeValue(int size);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    friend class ::VyoViewMenuTextTestAccess;

    void buildMenu();
    void createPopups();
    void addEntry(QPointer<VyoMenuItem> &slot, QPointer<VyoMenuItem> made);
    VyoMenuItem *entryAt(const QPointF &scenePos) const;
    // Closes the pop-ups and opens this one at its entry.
    void placePopup(QWidget *popup, VyoMenuItem *entry);
    // The same, and marks the entry.
    void openPopup(QWidget *popup, VyoMenuItem *entry);
    int visibleBottom() const;
    // The board widget; null once it is gone.
    VyoPainter *widget() const;

    QGraphicsLinearLayout *m_layout = nullptr;
    BoardFaceLink<BoardItemViewFace> m_view;
    QPointer<VyoFontWidget> m_colorPicker;
    QPointer<VyoMenuItem> m_closeEntry;
    QPointer<VyoMenuItem> m_fontColorEntry;
    QPointer<VyoMenuItem> m_fontSizeEntry;
    QPointer<VyoMenuItem> m_lockEntry;
    QPointer<VyoMenuItem> m_layerEntry;
    QPointer<VyoMenuItem> m_copyEntry;
    QPointer<VyoMenuItem> m_deleteEntry;
    QPointer<VyoMenuItem> m_dividerEntry;
    QPointer<VyoFontSizeSelector> m_sizeSelector;
    QPointer<VyoMenuItem> m_current;
    QPointer<VyoMenuItem> m_last;
    QPixmap m_background;
    QColor m_textColor = Qt::red;
    int m_fontSize = 10;
};

} // namespace VyoPainterBase

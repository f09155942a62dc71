#pragma once

#include "VyoPainterBase/interface/TextParam.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/BoardTextEditor.h"
#include "VyoPainterBase/view/BoardTextFont.h"
#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QGraphicsTextItem>
#include <QPointer>

#include <memory>

class VyoTextEditTestAccess;

namespace VyoPainterBase {

class ItemDataText;
class ItemViewText;
class OperateDataBase;
class VyoController;
class VyoGraphicsScene;
class BoardWidgetFace;
class VyoViewMenuText;

// The box in which the user types on a board, placed over the scene while a
// text is written: a new text at a text-mode press (startEditing) or an
// existing text box that was double-clicked (attachItem). Every change goes
// to the controller as an operation record, so undo, storage and the other
// boards see the text grow: the first character of a new text creates the
// item (draw records), later changes re-send the record at stage 1, and
// terminateEdit sends it at stage 2; a text that ends empty is deleted.
// The input manager owns one per board; a scene destroyed while the editor
// sits in it deletes it too, so owners hold it in a QPointer. GUI thread only.
class VyoTextEdit : public QGraphicsTextItem, public BoardTextEditor
{
    Q_OBJECT

public:
    VyoTextEdit(QPointer<VyoController> controller, BoardWidgetFace *view);
    ~VyoTextEdit() override;

    // An empty box at the scene point, vertically centred on it; nothing
    // without a board scene. showMenu shows the text menu under the new box
    // until its first character.
    void startEditing(const QPointF &scenePoint, bool showMenu);
    // Edits the existing text in place; null does nothing.
    void attachItem(QPointer<ItemDataText> item);
    // Colour and size of what is typed next (and of the placeholder).
    void applyTextParam(const TextParam &param);
    // A change that arrived from elsewhere (a remote board, undo): what was
    // typed so far is committed first; the replacement itself sends nothing.
    void setText(const QString &text) override;
    void moveTo(const QPointF &scenePoint) override { setPos(scenePoint); }
    // Ends typing without committing or deleting anything; the pending
    // record is dropped.
    void stopEditing() override;
    bool isEditing() const { return m_editing; }
    QPointer<ItemDataText> getItemData() const { return m_item; }
    VyoXUuid getItemId() const;
    bool containsScenePoint(const QPointF &scenePoint) const;
    // Whether the point is on the text menu of a new box or its pop-ups.
    bool isEditingAt(const QPointF &scenePoint) const;
    // Pointer input on the text menu of a new box.
    void mousePressAt(const QPointF &scenePoint);
    void mouseMoveAt(const QPointF &scenePoint);
    void mouseReleaseAt(const QPointF &scenePoint);
    void setTextPrompt(const QString &prompt);
    // What the placeholder shows; for the board's own checks.
    QString getTextPrompt() const;
    bool isNewText() const { return m_newText; }
    const BoardTextFont &getTextFont() const { return m_font; }

    QRectF boundingRect() const override;
    // The whole box, prompt included: a press anywhere on it stays in the
    // box (QGraphicsTextItem's own shape is only the typed text's).
    QPainterPath shape() const override;
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Pasted text beyond this many characters is dropped.
    static constexpr int kPasteLimit = 10000;

public slots:
    // Ends editing and commits; an emptied text is deleted.
    void terminateEdit() override;
    // The text menu's pick: the board's next texts take it too, and the
    // new box opens again in it.
    void onClickFontChange(const QColor &color, int size);

signals:
    // Queued: places the input method's window again after its own handling
    // of an enabled query.
    void needCallImCursorRectangle();

protected:
    bool sceneEvent(QEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override { Q_UNUSED(event) }
    void focusOutEvent(QFocusEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override { Q_UNUSED(event) }
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private slots:
    void onContentsChanged();
    void updateImCursorRectangle();

private:
    // The board scene the editor and its menu sit in; none without a controller.
    QPointer<VyoGraphicsScene> hostScene() const;
    friend class ::VyoTextEditTestAccess;

    void applyFontFormat();
    // Lines as wide as the board leaves right of the box, at the most.
    void wrapAtTheEdge();
    void beginTyping();
    void endTyping();
    void createTextItem(const QPointF &position);
    void commitPendingOperate();
    // A packaged delete record: one undo step with the text's last change.
    void deleteEditedItem();
    void sendPending(int stage, const QString &text);
    // Takes the editor (and an idle placeholder) out of the scene and
    // repaints where they were.
    void leaveScene();
    bool placeholderWanted() const;
    void insertPlainText(const QString &text);
    QPointF caretPoint() const;
    void openTextMenu();
    void placeTextMenu();
    // Out of the scene once the new box has text or editing ends.
    void dropTextMenu();

    bool m_newText = true;
    QPointF m_startPoint;
    bool m_showMenu = false;
    QPointer<VyoViewMenuText> m_textMenu;
    ItemViewText *placeholder() const;

    // Owns the placeholder's view.
    std::unique_ptr<ItemDataText> m_placeholderData;
    BoardFaceLink<BoardWidgetFace> m_view;
    QPointer<ItemDataText> m_item;
    BoardTextFont m_font;
    QColor m_textColor;
    bool m_editing = false;
    QString m_sentText;
    QPointer<VyoController> m_controller;
    std::unique_ptr<OperateDataBase> m_pending;
};

} // namespace VyoPainterBase

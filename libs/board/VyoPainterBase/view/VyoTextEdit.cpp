/*
 * Edits board text in place: startEditing opens an empty box at a scene point, attachItem opens
 * the box over a stored text item. Document changes arrive in onContentsChanged, which turns them
 * into operations for the controller; m_sentText holds the last text sent and m_pending the
 * operation still open for more. The first text typed into an empty box creates its item.
 * terminateEdit sends the final stage, deletes an item left empty and takes the box out of the
 * scene, while stopEditing leaves without that stage. Code that loads text sets m_sentText before
 * the document, so that loading does not count as typing.
 */
#include "VyoTextEdit.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/operate/OperateDataChangeText.h"
#include "VyoPainterBase/model/operate/OperateDataDeleted.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"
#include "VyoPainterBase/view/VyoViewMenuText.h"
#include "VyoPainterBase/view/itemView/ItemViewText.h"
#include "VyoPainterBase/viewbase/BoardSelectionFace.h"
#include "VyoPainterBase/viewbase/BoardWidgetFace.h"

#include <QClipboard>
#include <QDebug>
#include <QDateTime>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace VyoPainterBase {

namespace {

const QString kPlaceholderText = QStringLiteral("please input text");
const QString kEditorTextTag = QStringLiteral("zh-tw");
const QColor kPlaceholderColor(0x8F, 0x8F, 0x91);
const QColor kOuterFrame(0xB0, 0xB0, 0xB2);
const QString kTabSpaces = QStringLiteral("    ");
// Above every item the board can hold.
const int kPlaceholderZ = 999999999;
const int kPlaceholderWidth = 24;
// A document narrower than this still counts as empty for the placeholder.
const qreal kEmptyIdealWidth = 10.0;
const qreal kFrameMargin = BoardTextFont::kFrameMargin;
const int kUsageEventTextDone = 37;

} // namespace

VyoTextEdit::VyoTextEdit(QPointer<VyoController> controller, BoardWidgetFace *view)
    : m_view(view)
    , m_controller(controller)
{
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
    // Without this flag itemChange gets no position changes and the placeholder would not follow
    // the box.
    setFlag(ItemSendsGeometryChanges, true);
    setFlag(ItemAcceptsInputMethod, true);
    // paint clips to option->exposedRect, which Qt fills in exactly only with this flag.
    setFlag(ItemUsesExtendedStyleOption, true);
    setFlag(ItemIsFocusable, true);
    if (view) {
        m_font.setFontFilePath(view->getFontFilePath());
        m_font.setFontType(view->getFontType());
    }
    connect(document(), &QTextDocument::contentsChanged, this, &VyoTextEdit::onContentsChanged);
    // Queued because the signal is emitted from inside inputMethodQuery: the update runs after
    // that query has returned instead of re-entering it.
    connect(this, &VyoTextEdit::needCallImCursorRectangle, this, &VyoTextEdit::updateImCursorRectangle,
            Qt::QueuedConnection);
    m_placeholderData = std::make_unique<ItemDataText>(ItemTypeText, VyoXUuid(), kPlaceholderZ, kPlaceholderWidth,
                                                       Qt::red, QVector<qreal>());
    if (ItemViewText *shown = placeholder()) {
        shown->setWrapsAtTheEdge(false);
        shown->setScreenOnly(true);
        shown->setGraphicsView(view);
        shown->setText(kPlaceholderText);
    }
}

VyoTextEdit::~VyoTextEdit()
{
    // Out of the scene the menu has no owner.
    if (m_textMenu && !m_textMenu->scene())
        delete m_textMenu.data();
}

ItemViewText *VyoTextEdit::placeholder() const
{
    return ItemViewText::of(m_placeholderData.get());
}

VyoXUuid VyoTextEdit::getItemId() const
{
    return m_item ? m_item->getId() : VyoXUuid();
}

void VyoTextEdit::setTextPrompt(const QString &prompt)
{
    if (ItemViewText *shown = placeholder())
        shown->setText(prompt);
}

QString VyoTextEdit::getTextPrompt() const
{
    const ItemViewText *shown = placeholder();
    return shown ? shown->toPlainText() : QString();
}

// ---- opening ----

QPointer<VyoGraphicsScene> VyoTextEdit::hostScene() const
{
    return m_controller && m_view ? m_view->getBoardScene() : nullptr;
}

void VyoTextEdit::startEditing(const QPointF &scenePoint, bool showMenu)
{
    const QPointer<VyoGraphicsScene> boardScene = hostScene();
    if (!boardScene)
        return;
    m_startPoint = scenePoint;
    m_newText = true;
    if (scene() != boardScene) {
        setZValue(m_controller->getMaxZValue() + 1);
        boardScene->addItem(this);
    }
    ItemViewText *shown = placeholder();
    if (shown && shown->scene() != boardScene)
        boardScene->addItem(shown);
    // Cleared before the document: onClickFontChange restarts the box with m_editing still on, and
    // onContentsChanged must then see equal texts and create no item.
    m_sentText.clear();
    document()->setPlainText(QString());
    setTextInteractionFlags(Qt::TextEditorInteraction);
    const QRectF board = m_view ? m_view->painter()->sceneRect() : QRectF();
    // From the box's position to its frame's right edge.
    const qreal promptWidth = shown ? shown->boundingRect().right() + kFrameMargin : 0.0;
    // The box is centred vertically on the click: with a height of 60, a click at y 300 puts its
    // top at 270. The prompt's width goes into boxLeft along with the board's rectangle.
    const QPointF position(BoardTextFont::boxLeft(board, scenePoint.x(), promptWidth),
                           scenePoint.y() - int(boundingRect().height() / 2));
    // Follows setPlainText, which drops the block formats and with them the fixed line height;
    // attachItem and setText keep the same order.
    applyFontFormat();
    setPos(position);
    if (m_view)
        m_view->painter()->viewport()->update();
    m_showMenu = showMenu;
    if (showMenu)
        openTextMenu();
    beginTyping();
    if (m_view) {
        m_view->painter()->activateWindow();
        m_view->painter()->setFocus(Qt::MouseFocusReason);
    }
    // An item gets keyboard focus only in an active scene, and the window may not be active yet.
    // The scene is therefore activated by hand, and the item's own setFocus comes last.
    if (!boardScene->isActive()) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(boardScene, &activate);
    }
    setFocus(Qt::MouseFocusReason);
}

// Puts the box exactly over the item and hides the item's own text, so the text is not drawn
// twice. The item stays in m_item until terminateEdit or stopEditing shows it again and lets go of
// it.
void VyoTextEdit::attachItem(QPointer<ItemDataText> item)
{
    if (!item)
        return;
    m_newText = false;
    setZValue(item->getZValue() + 0.1);
    item->setTextShown(false);
    m_item = item;
    const QPointer<VyoGraphicsScene> boardScene = hostScene();
    if (boardScene && scene() != boardScene)
        boardScene->addItem(this);
    applyTextParam(TextParam(item->getLineColor(), item->getLineWidth()));
    // Taken before the document is filled, so that loading the stored text compares as unchanged
    // and sends nothing.
    m_sentText = item->getPlainText();
    document()->setPlainText(m_sentText);
    applyFontFormat();
    setPos(item->pos());
    wrapAtTheEdge();
    beginTyping();
}

void VyoTextEdit::applyTextParam(const TextParam &param)
{
    if (m_view)
        m_font.setFontFilePath(m_view->getFontFilePath());
    m_font.setFontSize(param.textSize());
    m_textColor = param.textColor();
    if (ItemViewText *shown = placeholder()) {
        // The prompt takes the size of the text to come but keeps its own grey, so an empty box
        // already has the height of the chosen font.
        TextParam grey = param;
        grey.setTextColor(kPlaceholderColor);
        shown->setTextAndParam(grey, kEditorTextTag);
    }
    applyFontFormat();
    if (m_textMenu)
        m_textMenu->setTextFont(m_textColor, m_font.fontSize());
}

void VyoTextEdit::applyFontFormat()
{
    setFont(m_font.font());
    setDefaultTextColor(m_textColor);
    // Line height belongs to each block, so the whole document is selected. Merging changes the
    // height alone and leaves the blocks' other properties. caretPoint relies on this fixed
    // height.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(m_font.lineHeight(), QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(format);
    all.clearSelection();
}

void VyoTextEdit::beginTyping()
{
    m_editing = true;
    setTextInteractionFlags(Qt::TextEditorInteraction);
    QTextCursor caret = textCursor();
    caret.clearSelection();
    caret.movePosition(QTextCursor::EndOfLine);
    setTextCursor(caret);
}

void VyoTextEdit::endTyping()
{
    m_editing = false;
    setTextInteractionFlags(Qt::NoTextInteraction);
}

// ---- keeping the board in step ----

void VyoTextEdit::wrapAtTheEdge()
{
    if (m_view)
        BoardTextFont::wrapAtTheEdge(*this, m_view->painter()->sceneRect());
}

void VyoTextEdit::onContentsChanged()
{
    if (!m_editing)
        return;
    wrapAtTheEdge();
    updateImCursorRectangle();
    const QString text = document()->toPlainText();
    // First text in a new box. m_sentText is set beforehand because createTextItem sends it, and
    // the menu goes because it serves only a box without an item.
    if (m_newText && text != m_sentText) {
        m_sentText = text;
        createTextItem(pos());
        m_newText = false;
        dropTextMenu();
    } else if (!m_newText && text != m_sentText && m_item) {
        // An operation is already open, so the text goes out as its next stage 1. Typing "ab" into
        // a new box sends stage 0, stage 1 with "a", stage 1 with "ab", and stage 2 with "ab" on
        // commit.
        if (m_pending) {
            m_sentText = text;
            sendPending(1, text);
        } else {
            // First change to an attached item: the old text as stage 0 and the new one as stage 1
            // share one number, which makes them one operation. m_sentText may be overwritten only
            // after the old text is in the first record.
            const OperateParams number = m_controller->nextOperateId();
            OperateDataChangeText before(number);
            before.setTargetId(m_item->getId());
            before.setText(m_sentText);
            before.setOption(0);
            m_controller->executeOperate(before);
            m_sentText = text;
            auto after = std::make_unique<OperateDataChangeText>(number);
            after->setTargetId(m_item->getId());
            after->setText(text);
            after->setOption(1);
            m_controller->executeOperate(*after);
            m_pending = std::move(after);
        }
        if (m_view && m_view->selectionFace())
            m_view->selectionFace()->refreshSelection({QPointer<BaseItemData>(m_item.data())});
    }
    ItemViewText *shown = placeholder();
    const QPointer<VyoGraphicsScene> boardScene = hostScene();
    if (!boardScene || !shown)
        return;
    prepareGeometryChange();
    // placeholderWanted reads m_sentText, so this comes after the branches above: the first letter
    // removes the prompt and deleting the last one brings it back.
    if (placeholderWanted()) {
        if (shown->scene() != boardScene)
            boardScene->addItem(shown);
    } else if (shown->scene()) {
        shown->scene()->removeItem(shown);
    }
}

bool VyoTextEdit::placeholderWanted() const
{
    // Both tests are needed: text an input method is still composing is not yet in m_sentText, but
    // it already widens the layout.
    return m_sentText.isEmpty() && document()->idealWidth() < kEmptyIdealWidth && placeholder();
}

// Sends the new item as stage 0 and its text as stage 1 of one draw operation, then keeps that
// operation in m_pending for later typing. The item is found again by the id chosen here, and its
// own text stays hidden while the box shows it.
void VyoTextEdit::createTextItem(const QPointF &position)
{
    if (!m_controller)
        return;
    const VyoXUuid id = m_controller->createItemId();
    VyoPainter *view = m_view ? m_view->painter() : nullptr;
    auto draw = std::make_unique<OperateDataDraw>(view, m_controller->nextOperateId(), 0);
    draw->setSample(VyoXTabletPoint(position, int(QDateTime::currentMSecsSinceEpoch()), QPointF()));
    draw->setItem(ItemTypeText, id, m_controller->nextTopZValue(), m_font.fontSize(), m_textColor, {});
    m_controller->executeOperate(*draw);
    draw->setOption(1);
    draw->setText(m_sentText);
    m_controller->executeOperate(*draw);
    m_pending = std::move(draw);
    m_item = qobject_cast<ItemDataText *>(m_controller->getItemData(id).data());
    if (m_item)
        m_item->setTextShown(false);
}

// Resends the open operation with a new stage and the full text, not the difference. m_pending and
// m_controller must be set. A text change reads its target from m_item, so the item must not be
// cleared before the last stage is out.
void VyoTextEdit::sendPending(int stage, const QString &text)
{
    m_pending->setOption(stage);
    if (auto *draw = qobject_cast<OperateDataDraw *>(m_pending.get())) {
        draw->setText(text);
    } else if (auto *change = qobject_cast<OperateDataChangeText *>(m_pending.get())) {
        change->setTargetId(getItemId());
        change->setText(text);
    }
    m_controller->executeOperate(*m_pending);
}

// Sends stage 2 and closes the operation. An edit that changed nothing has none open, so it sends
// no stage and no usage event. If the item or the controller has gone, the operation is dropped
// unsent.
void VyoTextEdit::commitPendingOperate()
{
    if (!m_pending)
        return;
    if (m_item && m_controller) {
        sendPending(2, m_sentText);
        const QPointer<VyoInterfaceMngr> services = m_view ? m_view->getInterfaceMngr() : nullptr;
        if (VyoMix *mix = services ? services->getMixMngr() : nullptr)
            mix->trackEvent(VyoEventTrackType(kUsageEventTextDone),
                            {{QStringLiteral("type_size"), m_font.fontSize()}});
    }
    m_pending.reset();
}

// ---- closing ----

void VyoTextEdit::terminateEdit()
{
    if (m_newText)
        dropTextMenu();
    // Removing the focused box from the scene in leaveScene can bring a focusOutEvent and a second
    // call. endTyping has switched m_editing off by then, so that call stops here.
    if (!m_editing)
        return;
    endTyping();
    // Comes before the item is deleted or cleared, since the last stage is sent only while m_item
    // is set. Text typed and then erased is thus committed as empty first, and its item deleted by
    // a separate operation.
    commitPendingOperate();
    if (m_item) {
        if (m_sentText.isEmpty())
            deleteEditedItem();
        else
            m_item->setTextShown(true);
        m_item.clear();
    }
    leaveScene();
}

void VyoTextEdit::deleteEditedItem()
{
    if (!m_controller)
        return;
    OperateDataDeleted record(m_controller->nextOperateId());
    record.setItems({QPointer<BaseItemData>(m_item.data())});
    record.setPackaged(true);
    m_controller->executeOperate(record);
}

// Ends the edit without stage 2 and without deleting an emptied item: the board keeps what the
// stage 1 records have already delivered.
void VyoTextEdit::stopEditing()
{
    endTyping();
    // Kept, the record would go out under the next edited item.
    m_pending.reset();
    if (m_item)
        m_item->setTextShown(true);
    m_item.clear();
    leaveScene();
}

void VyoTextEdit::leaveScene()
{
    if (QInputMethod *method = QGuiApplication::inputMethod())
        method->reset();
    // Gathered while the box and its prompt are still in place, and reported to the controller
    // once both are out of the scene.
    QRectF dirty = sceneBoundingRect();
    if (hostScene()) {
        ItemViewText *shown = placeholder();
        if (shown && m_sentText.isEmpty()) {
            dirty |= shown->sceneBoundingRect();
            if (shown->scene())
                shown->scene()->removeItem(shown);
        }
        if (scene())
            scene()->removeItem(this);
    }
    if (m_controller) {
        m_controller->addDirtyRect(dirty);
        m_controller->flushDirtyRect();
    }
}

// Replaces the text from outside as if it had already been sent. The open operation is committed
// first, so it ends with the old text, and m_editing is off while the document changes. Afterwards
// m_editing is on, whatever it was before.
void VyoTextEdit::setText(const QString &text)
{
    commitPendingOperate();
    m_editing = false;
    m_sentText = text;
    document()->setPlainText(text);
    applyFontFormat();
    QTextCursor caret = textCursor();
    caret.movePosition(QTextCursor::End);
    setTextCursor(caret);
    m_editing = true;
}

// ---- the text menu ----

void VyoTextEdit::openTextMenu()
{
    const QPointer<VyoGraphicsScene> boardScene = hostScene();
    if (!m_textMenu && m_view) {
        m_textMenu = new VyoViewMenuText(m_view.get());
        connect(m_textMenu, &VyoViewMenuText::clickClose, this, &VyoTextEdit::terminateEdit);
        // Delete can simply end the edit: the menu is up only while the box has no item, so there
        // is nothing on the board to remove.
        connect(m_textMenu, &VyoViewMenuText::clickDelete, this, &VyoTextEdit::terminateEdit);
        connect(m_textMenu, &VyoViewMenuText::clickFontChange, this, &VyoTextEdit::onClickFontChange);
    }
    if (!m_textMenu || !boardScene)
        return;
    if (m_textMenu->scene() != boardScene) {
        boardScene->addItem(m_textMenu);
        // Focus given to the menu passes on to the box; otherwise a click on the menu would reach
        // focusOutEvent and end the edit.
        m_textMenu->setFocusProxy(this);
    }
    placeTextMenu();
}

void VyoTextEdit::placeTextMenu()
{
    if (!m_newText || !m_textMenu || !m_view)
        return;
    const QRectF box = sceneBoundingRect();
    m_textMenu->showAt(QPointF(box.center().x(), box.bottom()), m_view->getVisibleSceneRect());
    m_textMenu->setTextFont(m_textColor, m_font.fontSize());
}

// Takes the menu out of the scene without deleting it, so openTextMenu can use it again. Once
// removed it no longer belongs to the scene, which is why the destructor deletes it.
void VyoTextEdit::dropTextMenu()
{
    if (!m_textMenu || !m_textMenu->scene())
        return;
    m_textMenu->closePopups();
    m_textMenu->setFocusProxy(nullptr);
    m_textMenu->scene()->removeItem(m_textMenu);
}

void VyoTextEdit::onClickFontChange(const QColor &color, int size)
{
    if (!m_view)
        return;
    TextParam param = m_view->getTextParam();
    param.setTextSize(size);
    param.setTextColor(color);
    m_view->setTextParam(param);
    applyTextParam(param);
    // Opens the box anew at the original click, so that it is centred again for the new font
    // height. No text is lost, because the menu is there only until the first letter.
    startEditing(m_startPoint, m_showMenu);
}

bool VyoTextEdit::containsScenePoint(const QPointF &scenePoint) const
{
    return m_editing && isVisible() && scene() && sceneBoundingRect().contains(scenePoint);
}

// True for points on the text menu or its pop-ups, not on the box itself; containsScenePoint tests
// the box.
bool VyoTextEdit::isEditingAt(const QPointF &scenePoint) const
{
    if (!m_newText || !m_textMenu || !m_textMenu->scene() || !m_view)
        return false;
    if (m_textMenu->scene() != m_view->painter()->scene())
        return false;
    return m_textMenu->sceneBoundingRect().contains(scenePoint) || m_textMenu->isPointOnPopup(scenePoint);
}

void VyoTextEdit::mousePressAt(const QPointF &scenePoint)
{
    if (m_newText && m_textMenu)
        m_textMenu->mousePressAt(scenePoint);
}

void VyoTextEdit::mouseMoveAt(const QPointF &scenePoint)
{
    if (m_newText && m_textMenu)
        m_textMenu->mouseMoveAt(scenePoint);
}

void VyoTextEdit::mouseReleaseAt(const QPointF &scenePoint)
{
    if (m_newText && m_textMenu)
        m_textMenu->mouseReleaseAt(scenePoint);
}

// ---- painting and events ----

QRectF VyoTextEdit::boundingRect() const
{
    QRectF rect;
    if (placeholderWanted()) {
        ItemViewText *shown = placeholder();
        shown->setPos(pos());
        rect = shown->boundingRect();
    } else {
        rect = QGraphicsTextItem::boundingRect();
    }
    return rect.adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
}

QPainterPath VyoTextEdit::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

bool VyoTextEdit::contains(const QPointF &point) const
{
    return boundingRect().contains(point);
}

void VyoTextEdit::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // The frame and a box with nothing typed yet are the presenter's alone:
    // a picture rendered of the board (the outputs) carries only the text.
    // On screen the painter paints the view's viewport, which is the widget.
    const bool onScreen = painter->device() == widget;
    if (document()->isEmpty() && !onScreen)
        return;
    painter->setClipRect(option->exposedRect);
    QStyleOptionGraphicsItem plain(*option);
    // QGraphicsTextItem draws its own dashed outline for a selected or focused item; without these
    // states only the frame drawn here appears.
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (onScreen) {
        const QRectF frame = boundingRect();
        painter->setPen(QPen(kOuterFrame, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter->setPen(QPen(Qt::white, 1));
        painter->drawRoundedRect(frame.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    }
    QGraphicsTextItem::paint(painter, &plain, widget);
}

QVariant VyoTextEdit::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged && m_sentText.isEmpty()) {
        // The prompt is a separate item in the scene, not a child of the box, so it has to be
        // moved along.
        if (ItemViewText *shown = placeholder())
            shown->setPos(value.toPointF());
    }
    return QGraphicsTextItem::itemChange(change, value);
}

void VyoTextEdit::insertPlainText(const QString &text)
{
    QTextCursor caret = textCursor();
    caret.insertText(text);
    setTextCursor(caret);
}

bool VyoTextEdit::sceneEvent(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            // Only the clipboard's plain text is taken. It is cut to the limit before tabs are
            // replaced, so the inserted text can be longer: each tab counts once and becomes four
            // spaces.
            QString pasted = QGuiApplication::clipboard()->text();
            if (pasted.size() > kPasteLimit) {
                pasted.truncate(kPasteLimit);
                if (m_view)
                    m_view->painter()->showBlackBoardMessageTypeTips(1);
            }
            insertPlainText(pasted.replace(QLatin1Char('\t'), kTabSpaces));
            event->accept();
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            insertPlainText(kTabSpaces);
            event->accept();
            return true;
        }
    }
    return QGraphicsTextItem::sceneEvent(event);
}

void VyoTextEdit::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        terminateEdit();
        return;
    }
    QGraphicsTextItem::keyReleaseEvent(event);
}

void VyoTextEdit::focusOutEvent(QFocusEvent *event)
{
    terminateEdit();
    QGraphicsTextItem::focusOutEvent(event);
}

// The caret's place in item coordinates, for the input method's window. With a line height of 40,
// the third block and an application font of 12 pixels, y is 40 * 2 + 40 - 12 = 108.
QPointF VyoTextEdit::caretPoint() const
{
    const QTextCursor caret = textCursor();
    const int line = m_font.lineHeight();
    const qreal y = line * caret.blockNumber() + line - QFontInfo(QGuiApplication::font()).pixelSize();
    QTextCursor left = caret;
    QString before;
    // Extends the selection leftwards until it takes in the break before the caret's block or
    // reaches the start of the document. With the caret after "c" in "ab", break, "cd", it stops
    // at the break and "c"; the break is then measured as a space.
    while (left.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor)) {
        before = left.selectedText();
        if (before.startsWith(QChar::ParagraphSeparator))
            break;
    }
    if (before.startsWith(QChar::ParagraphSeparator))
        before[0] = QLatin1Char(' ');
    return QPointF(QFontMetricsF(font()).horizontalAdvance(before), y);
}

void VyoTextEdit::updateImCursorRectangle()
{
    if (QInputMethod *method = QGuiApplication::inputMethod())
        method->update(Qt::ImCursorRectangle);
}

QVariant VyoTextEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        // Qt's query is const; the signal only queues the second placement.
        if (m_editing)
            emit const_cast<VyoTextEdit *>(this)->needCallImCursorRectangle();
        return m_editing;
    case Qt::ImCursorRectangle:
        return QRectF(caretPoint(), QSizeF(1, 18));
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QGraphicsTextItem::inputMethodQuery(query);
    }
}

} // namespace VyoPainterBase

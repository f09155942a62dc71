#include "ItemDataText.h"

#include "VyoPainterBase/interface/TextParam.h"
#include "VyoPainterBase/view/itemView/ItemViewText.h"

#include <QDataStream>

namespace VyoPainterBase {

namespace {

// The language tag the board's text carries with its parameters.
const QString kTextTag = QStringLiteral("zh-tw");

} // namespace

ItemDataText::ItemDataText(int itemType, const VyoXUuid &id, int zValue, int fontSize, const QColor &color,
                           const QVector<qreal> &dashPattern)
    : BaseItemData(itemType, id, zValue, fontSize, color, dashPattern)
{
    setItemView(new ItemViewText(this));
}

ItemViewText *ItemDataText::textView() const
{
    return dynamic_cast<ItemViewText *>(getItemView());
}

void ItemDataText::applyToView()
{
    if (ItemViewText *view = textView())
        view->setTextAndParam(TextParam(getLineColor(), getLineWidth()), kTextTag);
}

void ItemDataText::setLineWidth(int width)
{
    BaseItemData::setLineWidth(width);
    applyToView();
}

void ItemDataText::applyTextParam(const QPointF &position)
{
    if (textView()) {
        setPos(position);
        applyToView();
    }
    setModified(true);
}

void ItemDataText::setText(const QString &text)
{
    const QRectF before = boundingRect();
    if (ItemViewText *view = textView())
        view->setText(text);
    setBoundingRect(before.united(boundingRect()));
}

QString ItemDataText::getPlainText() const
{
    const ItemViewText *view = textView();
    return view ? view->toPlainText() : QString();
}

void ItemDataText::setTextShown(bool shown)
{
    if (ItemViewText *view = textView())
        view->setShown(shown);
}

void ItemDataText::setUseCache(bool on)
{
    BaseItemData::setUseCache(on);
    setBoundingRect(boundingRect());
}

QList<QPointer<BaseItemData>> ItemDataText::eraseByPath(QPointer<VyoController> controller,
                                                        const QPainterPath &eraserPath, bool &erased)
{
    Q_UNUSED(controller)
    Q_UNUSED(eraserPath)
    erased = true;
    return {};
}

void ItemDataText::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    const ItemViewText *view = textView();
    const QString text = view ? view->toPlainText() : QString();
    if (text.isEmpty())
        return;
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    const QPointF place = pos() - getOrigin();
    const int size = getLineWidth() == 48 ? kStoredSizeLimit : getLineWidth();
    out << float(normalizeX(place.x(), pageWidth)) << float(normalizeY(place.y(), boardHeight))
        << quint8(qBound(0, size, 255)) << getLineColorValue()
        << float(normalizeX(view->boundingRect().width(), pageWidth)) << text.toUtf8();
}

} // namespace VyoPainterBase

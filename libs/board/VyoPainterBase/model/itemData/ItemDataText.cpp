#include "ItemDataText.h"

#include "VyoPainterBase/interface/TextParam.h"

#include <QDataStream>
#include <QDebug>
#include <QGraphicsItem>
#include <QTextBoundaryFinder>

namespace VyoPainterBase {

namespace {

// The language tag the board's text carries with its parameters.
const QString kTextTag = QStringLiteral("zh-tw");
constexpr QChar kZeroWidthSpace(0x200B);
// UTF-8 takes at most three bytes a UTF-16 unit, four for two.
constexpr int kUtf8BytesAUnit = 4;

// The text up to its length-th unit the presenter gave (the breaks this
// class added are not counted), never half a surrogate pair.
QString cutAt(const QString &text, int length)
{
    int given = 0;
    int end = 0;
    for (; end < text.size() && given < length; ++end)
        given += text.at(end) == kZeroWidthSpace ? 0 : 1;
    if (end == text.size())
        return text;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

// A zero-width space after every run - 1 units of a stretch between two
// places a line may break, so that no stretch, the space included, is
// longer than run; between the units of a pair none goes.
QString breakLongRuns(const QString &text, int run)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QString out;
    int copied = 0;
    int from = 0;
    for (int next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
        while (next - from > run) {
            int end = from + run - 1;
            if (text.at(end - 1).isHighSurrogate())
                --end;
            if (out.isNull())
                out.reserve(text.size() + text.size() / run + 1);
            out += text.midRef(copied, end - copied);
            out += kZeroWidthSpace;
            copied = end;
            from = end;
        }
        from = next;
    }
    if (out.isNull())
        return text;
    out += text.midRef(copied);
    return out;
}

} // namespace

ItemDataText::ItemDataText(int itemType, const VyoXUuid &id, int zValue, int fontSize, const QColor &color,
                           const QVector<qreal> &dashPattern)
    : BaseItemData(itemType, id, zValue, fontSize, color, dashPattern)
{
    makeView(ViewKind::Text);
}

ItemDataText::View *ItemDataText::textView() const
{
    return viewAs<View>();
}

void ItemDataText::applyToView()
{
    if (View *view = textView())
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

QString ItemDataText::bounded(const QString &text, bool *changed)
{
    // The breaks are added to what the presenter gave, never in its place.
    QString shown = breakLongRuns(cutAt(text, kMaxLength), kMaxUnbrokenRun);
    const bool differs = shown.size() != text.size() || shown != text;
    if (differs)
        qInfo() << "board text of" << text.size() << "characters shown as" << shown.size() << "(at most"
                << kMaxLength << "characters, runs without a break of at most" << kMaxUnbrokenRun << ")";
    if (changed)
        *changed = differs;
    return shown;
}

QString ItemDataText::boundedUtf8(const QByteArray &utf8, bool *changed)
{
    const int readable = kMaxLength * kUtf8BytesAUnit;
    if (utf8.size() <= readable)
        return bounded(QString::fromUtf8(utf8), changed);
    qInfo() << "board text of" << utf8.size() << "bytes: the first" << readable << "are read";
    // More units than the bound shows: the cut is reported as a change.
    return bounded(QString::fromUtf8(utf8.constData(), readable), changed);
}

void ItemDataText::setText(const QString &text)
{
    const QRectF before = boundingRect();
    if (View *view = textView())
        view->setText(bounded(text));
    setBoundingRect(before.united(boundingRect()));
}

QString ItemDataText::getPlainText() const
{
    const View *view = textView();
    return view ? view->toPlainText() : QString();
}

void ItemDataText::setTextShown(bool shown)
{
    if (View *view = textView())
        view->setShown(shown);
}

void ItemDataText::setUseCache(bool on)
{
    BaseItemData::setUseCache(on);
    setBoundingRect(boundingRect());
}

QList<QPointer<BaseItemData>> ItemDataText::eraseByPath(QPointer<BoardControl> controller,
                                                        const QPainterPath &eraserPath, bool &erased)
{
    Q_UNUSED(controller)
    Q_UNUSED(eraserPath)
    erased = true;
    return {};
}

void ItemDataText::writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight)
{
    const View *view = textView();
    const QGraphicsItem *graphics = getGraphicsItem();
    const QString text = view && graphics ? view->toPlainText() : QString();
    if (text.isEmpty())
        return;
    BaseItemData::writeData(out, shapeSaveFlag, pageWidth, boardHeight);
    const QPointF place = pos() - getOrigin();
    const int size = getLineWidth() == 48 ? kStoredSizeLimit : getLineWidth();
    out << float(normalizeX(place.x(), pageWidth)) << float(normalizeY(place.y(), boardHeight))
        << quint8(qBound(0, size, 255)) << getLineColorValue()
        << float(normalizeX(graphics->boundingRect().width(), pageWidth)) << text.toUtf8();
}

} // namespace VyoPainterBase

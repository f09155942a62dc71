#pragma once

#include "VyoPainterBase/model/itemData/BaseItemData.h"

namespace VyoPainterBase {

class TextParam;

// A text box (type 3): the font size is the item's line width, the text
// colour its line colour; the text itself lives in the view. An empty box
// writes no record. GUI thread only.
class ItemDataText : public BaseItemData
{
    Q_OBJECT

public:
    // What the text asks of its view, which holds the text itself.
    class View
    {
    public:
        virtual void setText(const QString &text) = 0;
        virtual void setTextAndParam(const TextParam &param, const QString &tag) = 0;
        virtual QString toPlainText() const = 0;
        virtual void setShown(bool shown) = 0;

    protected:
        ~View() = default;
    };

    // A size of 48 is stored as this one.
    static constexpr int kStoredSizeLimit = 36;
    // What a box shows at most, whoever sent the text: its layout costs
    // its length, and the square of its longest run without a place to
    // break, so both are bounded before any layout.
    static constexpr int kMaxLength = 10000;
    static constexpr int kMaxUnbrokenRun = 500;

    ItemDataText(int itemType, const VyoXUuid &id, int zValue, int fontSize, const QColor &color,
                 const QVector<qreal> &dashPattern);

    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void setUseCache(bool on) override;
    void updateGeometry() override { setModified(true); }
    // A text the eraser reaches goes whole.
    QList<QPointer<BaseItemData>> eraseByPath(QPointer<BoardControl> controller, const QPainterPath &eraserPath,
                                              bool &erased) override;
    void setLineWidth(int width) override;

    // Places the box and gives the view the item's colour and size.
    void applyTextParam(const QPointF &position);
    // Shows the text bounded.
    void setText(const QString &text);
    // The text cut after kMaxLength of the presenter's characters, with a
    // zero-width space added after every kMaxUnbrokenRun - 1 characters of a
    // run that has no place to break; changed (when given) says whether it differs. A change is
    // logged.
    static QString bounded(const QString &text, bool *changed = nullptr);
    // The same of stored UTF-8, of which no more is decoded than the bound
    // can show.
    static QString boundedUtf8(const QByteArray &utf8, bool *changed = nullptr);
    QString getPlainText() const;
    // False while the board's editor sits over the box.
    void setTextShown(bool shown);

protected:
    void lineColorChanged() override { applyToView(); }

private:
    View *textView() const;
    void applyToView();
};

} // namespace VyoPainterBase

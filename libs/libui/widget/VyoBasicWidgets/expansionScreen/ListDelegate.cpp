/*
 * Draws one row of the list from the roles of ListModel, without touching ListData objects. Each
 * row is 40 px high, and the parts sit at fixed offsets from its left edge: check mark at 8, kind
 * picture at 28, name at 56. The order of drawing matters, since the red dot comes last and lies
 * over what is already there. The selected state adds the check mark and turns the name from grey
 * to white.
 */
#include "ListDelegate.h"

#include "ListData.h"
#include "ListModel.h"

#include <QDebug>
#include <QPainter>
#include <QSvgRenderer>

const int ListDelegate::s_listitemHeight = 40;
const int ListDelegate::s_lineitemHeight = 9;
const int ListDelegate::s_typeImgHeight = 20;
const int ListDelegate::s_selectImgHeight = 12;
const int ListDelegate::s_radius = 6;

// SpliteLine has no entry, so typeImage returns an empty string for it and paint leaves the
// picture out.
const QMap<int, QString> ListDelegate::s_typeImages = {
    {ListData::PPT, QStringLiteral(":/images/expansionScreen/ppt.svg")},
    {ListData::EXCEL, QStringLiteral(":/images/expansionScreen/excel.svg")},
    {ListData::WORD, QStringLiteral(":/images/expansionScreen/word.svg")},
    {ListData::PDF, QStringLiteral(":/images/expansionScreen/pdf.svg")},
    {ListData::EXPANSION_BOARD, QStringLiteral(":/images/expansionScreen/expansionBoard.svg")},
    {ListData::MAIN_BOARD, QStringLiteral(":/images/expansionScreen/mainBoard.svg")},
};

ListDelegate::ListDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QString ListDelegate::typeImage(int type)
{
    return s_typeImages.value(type);
}

QSize ListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The width is taken over from the view; only the height is fixed here.
    return QSize(option.rect.width(), s_listitemHeight);
}

void ListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    // The view uses the same painter for other rows, so pen, brush, font and hints must be put
    // back by the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (selected) {
        // Centred in the row: (40 - 12) / 2 puts the mark 14 px below the top, and the 20 px
        // picture likewise starts at 10.
        QSvgRenderer(QStringLiteral(":/images/expansionScreen/select.svg"))
            .render(painter, QRectF(r.x() + 8, r.y() + (s_listitemHeight - s_selectImgHeight) / 2, s_selectImgHeight,
                                    s_selectImgHeight));
    }
    const QString image = typeImage(index.data(ListModel::TypeRole).toInt());
    if (!image.isEmpty()) {
        QSvgRenderer(image).render(painter, QRectF(r.x() + 28, r.y() + (s_listitemHeight - s_typeImgHeight) / 2,
                                                   s_typeImgHeight, s_typeImgHeight));
    }
    painter->setPen(QColor(selected ? QStringLiteral("#FFFFFF") : QStringLiteral("#C3C3C3")));
    QFont font;
    font.setPixelSize(12);
    painter->setFont(font);
    const QRect textRect = r.adjusted(56, 0, -16, 0);
    // The limit is 132 px whatever the row width; with 56 px before it and 16 after it, a full
    // name needs a row of 204 px.
    const QString text = QFontMetrics(font).elidedText(index.data(ListModel::ShowNameRole).toString(),
                                                       Qt::ElideMiddle, 132);
    qDebug() << "__FUNCTION__: " << r << textRect << text;
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    if (index.data(ListModel::DataEnableRole).toBool()) {
        // Without a pen the dot has no outline in the text colour.
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::red);
        painter->drawEllipse(QRect(44 + s_radius / 2, r.y() + 4, s_radius, s_radius));
    }
    painter->restore();
}

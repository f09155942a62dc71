#include "PopupLoadingDlgWithMask.h"

#include <QPainter>
#include <QPainterPath>

PopupLoadingDlgWithMask::PopupLoadingDlgWithMask(const QSize &dialogSize, const QSize &boxSize, const QString &text,
                                                 QWidget *parent)
    : BaseMoveDialog(parent, false, true, false)
    , m_boxSize(boxSize)
    , m_strText(text)
{
    setObjectName(QStringLiteral("popuploadingdlgwithmask"));
    setWindowFlags(windowFlags() | Qt::Tool);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(dialogSize);
}

QRect PopupLoadingDlgWithMask::boxRect() const
{
    QRect box(QPoint(0, 0), m_boxSize);
    box.moveCenter(rect().center());
    return box;
}

void PopupLoadingDlgWithMask::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 20));
    QPainterPath box;
    box.addRoundedRect(boxRect(), 8, 8);
    painter.fillPath(box, Qt::white);
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawText(boxRect(), Qt::AlignCenter, m_strText);
}

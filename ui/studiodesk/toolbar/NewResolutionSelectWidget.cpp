/*
 * Lists the recording formats as rows, marks the stored one and reports the row that is clicked.
 * Rows are matched by their text throughout, from storedChoice to sig_resolutionChanged. While
 * visible the picker also filters the whole application's events, so that a press outside it can
 * close it. The opener should pass the button's position to setButtonArea, since that area is
 * exempt from closing.
 */
#include "NewResolutionSelectWidget.h"

#include "studiodesk/RecordingFormat.h"
#include "studiodesk/toolbar/ResolutionItemBtn.h"

#include "SettingsDataManager.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

const QSize kButtonAreaSize(93, 24);

} // namespace

NewResolutionSelectWidget::NewResolutionSelectWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r6_bg.png"), 10, 10, 10, 10, false,
                                  true, parent)
{
    setFixedSize(160, 166);
    setAttribute(Qt::WA_DeleteOnClose);
    initUI();
    // Needs the rows that initUI creates.
    setCurrentItem(storedChoice());
    installEventFilter(this);
}

QString NewResolutionSelectWidget::storedChoice()
{
    return RecordingFormat::fromSettings(*SettingsDataManager::Instance()).pickerText();
}

void NewResolutionSelectWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(2);
    int index = 0;
    for (const RecordingFormat &choice : RecordingFormat::choices()) {
        auto *item = new ResolutionItemBtn(index++, choice.pickerText(), this);
        item->setCursor(Qt::PointingHandCursor);
        item->setFocusPolicy(Qt::NoFocus);
        item->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        connect(item, &ResolutionItemBtn::sig_clicked, this, &NewResolutionSelectWidget::slot_ClickItem);
        layout->addWidget(item);
        m_items << item;
    }
}

void NewResolutionSelectWidget::setButtonArea(const QPoint &pos)
{
    m_buttonArea = QRect(pos, kButtonAreaSize);
}

void NewResolutionSelectWidget::setCurrentItem(const QString &text)
{
    // An exact text match marks a row and unmarks the others. A text that fits no row leaves none
    // marked, and currentItem then returns an empty string.
    for (ResolutionItemBtn *item : qAsConst(m_items))
        item->setSelected(item->itemText() == text);
}

QString NewResolutionSelectWidget::currentItem() const
{
    for (ResolutionItemBtn *item : m_items) {
        if (item->isSelected())
            return item->itemText();
    }
    return QString();
}

void NewResolutionSelectWidget::slot_ClickItem(QString strText)
{
    qInfo() << "AAAAA----slot_ClickItem strText:" << strText;
    setCurrentItem(strText);
    // WA_DeleteOnClose deletes through the event loop, not inside close(), so the signal can still
    // be sent. strText is a copy and does not depend on the clicked row.
    close();
    emit sig_resolutionChanged(strText);
}

bool NewResolutionSelectWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate && !m_buttonArea.contains(QCursor::pos())) {
        close();
        return true;
    }
    // The press still goes where it was aimed; one on the button leaves the
    // closing to the button, as a deactivation over it does.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && isVisible()) {
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPos();
        // Both areas are in global coordinates, like the press. With the frame at (100, 100) and
        // 160 by 166 in size, a press at (300, 150) closes the picker and one at (200, 150) does
        // not.
        if (!frameGeometry().contains(at) && !m_buttonArea.contains(at))
            close();
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void NewResolutionSelectWidget::showEvent(QShowEvent *event)
{
    // Installed only while the picker is visible. A repeated show does no harm, since Qt keeps a
    // filter object once per target.
    qApp->installEventFilter(this);
    BaseMoveDialogWithBackImage::showEvent(event);
}

void NewResolutionSelectWidget::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    BaseMoveDialogWithBackImage::hideEvent(event);
}

/*
 * Shows the camera rows under an add button and passes clicks on as signals carrying the camera
 * id. A delete click changes nothing here by itself: the row goes when the receiver calls
 * removeWebCam. The item layout and m_listWebCamItems hold the same rows in the same order, and
 * the window has a fixed size that adjustWindowSize recomputes from the row count after a change.
 */
#include "WebCamListWidget.h"

#include "studiodesk/graffiti/DynamicTextWidget.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>

namespace {

// The window width is the row width plus the 8 pixel margins on both sides: 232 + 16 = 248.
const int kWebCamListWidth = 248;
const int kWebCamRowWidth = 232;
const int kWebCamRowHeight = 36;
const int kWebCamRowSpacing = 2;
// The add row and the margins above and below it.
const int kWebCamListEmptyHeight = 52;
// The separator and the spacing below it.
const int kWebCamSeparatorBlock = 5;
// The spacing between the add row and the body.
const int kWebCamBodySpacing = 4;

} // namespace

WebCamListWidget::WebCamListWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r6_bg.png"), 10, 10, 10, 10, false,
                                  true, parent)
    , m_strDeleteIcon(QStringLiteral(":/res/resources/newui/mainui/delete16.png"))
{
    setWindowFlags(windowFlags() | Qt::Tool);
    initUI();
    adjustWindowSize();
    // The widget filters its own events so that eventFilter sees the pointer leaving it.
    installEventFilter(this);
}

void WebCamListWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(kWebCamBodySpacing);
    m_pAddWebCamItem = new DynamicTextWidget(tr("Add an IP Camera"), QString(), this, true);
    m_pAddWebCamItem->setFixedSize(kWebCamRowWidth, kWebCamRowHeight);
    connect(m_pAddWebCamItem, &DynamicTextWidget::signalWidgetClicked, this, &WebCamListWidget::signalNewIPCamera);
    layout->addWidget(m_pAddWebCamItem);
    layout->addWidget(initContentArea());
    // With no camera there is nothing to separate; insertWebCam shows the body again with the
    // first row.
    m_pContentWidget->hide();
}

QWidget *WebCamListWidget::initContentArea()
{
    m_pContentWidget = new QWidget(this);
    auto *layout = new QVBoxLayout(m_pContentWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    // This spacing and the 1 pixel separator add up to kWebCamSeparatorBlock, so they must change
    // together.
    layout->setSpacing(4);
    m_pLineFrame = new QFrame(m_pContentWidget);
    m_pLineFrame->setObjectName(QStringLiteral("line"));
    m_pLineFrame->setFixedSize(kWebCamRowWidth, 1);
    m_pLineFrame->setStyleSheet(QStringLiteral("QFrame#line{border:none; border-bottom:1px solid #F4F4F4;}"));
    layout->addWidget(m_pLineFrame);
    m_pItemsWidget = new QWidget(m_pContentWidget);
    m_pItemsLayout = new QVBoxLayout(m_pItemsWidget);
    m_pItemsLayout->setContentsMargins(0, 0, 0, 0);
    m_pItemsLayout->setSpacing(kWebCamRowSpacing);
    layout->addWidget(m_pItemsWidget);
    return m_pContentWidget;
}

void WebCamListWidget::insertWebCam(int index, const WebCamInfo &info)
{
    if (!m_pItemsLayout) {
        qInfo() << "content layout is null";
        return;
    }
    auto *row = new DynamicTextWidget(info.name, m_strDeleteIcon, m_pItemsWidget, false);
    row->setFixedSize(kWebCamRowWidth, kWebCamRowHeight);
    row->setData(info.id);
    connect(row, &DynamicTextWidget::signalButtonClicked, this,
            [this](QString id) { emit signalRemoveWebCam(id); });
    connect(row, &DynamicTextWidget::signalWidgetClicked, this, &WebCamListWidget::signalSelectWebCam);
    // Layout and list take the same index, which keeps them in step. Callers fit the window
    // afterwards, once for a whole batch.
    m_pItemsLayout->insertWidget(index, row);
    m_listWebCamItems.insert(index, row);
    m_pContentWidget->show();
}

void WebCamListWidget::addWebCam(const WebCamInfo &info)
{
    insertWebCam(0, info);
    adjustWindowSize();
}

void WebCamListWidget::setWebCamList(const QList<WebCamInfo> &list)
{
    for (int i = 0; i < list.size(); ++i)
        insertWebCam(i, list.at(i));
    adjustWindowSize();
}

void WebCamListWidget::removeWebCam(const QString &id)
{
    // Searching from the end picks the lowest row when several share an id, the same one the
    // source manager drops from its own list.
    for (int i = m_listWebCamItems.size() - 1; i >= 0; --i) {
        DynamicTextWidget *row = m_listWebCamItems.at(i);
        if (row->data() != id)
            continue;
        m_listWebCamItems.removeAt(i);
        m_pItemsLayout->removeWidget(row);
        // The removal may come from the row's own delete button.
        row->hide();
        row->deleteLater();
        break;
    }
    if (m_listWebCamItems.isEmpty())
        m_pContentWidget->hide();
    adjustWindowSize();
}

// Derives all heights from the row count. For 3 rows the items take 3 * 38 - 2 = 112, the body 112
// + 5 = 117, and the window 117 + 52 + 4 = 173. The last row has no spacing below it, hence the
// subtraction.
void WebCamListWidget::adjustWindowSize()
{
    const int rows = m_listWebCamItems.size();
    if (rows == 0) {
        setFixedSize(kWebCamListWidth, kWebCamListEmptyHeight);
        return;
    }
    const int itemsHeight = rows * (kWebCamRowHeight + kWebCamRowSpacing) - kWebCamRowSpacing;
    const int bodyHeight = itemsHeight + kWebCamSeparatorBlock;
    m_pItemsWidget->setFixedHeight(itemsHeight);
    m_pContentWidget->setFixedHeight(bodyHeight);
    setFixedSize(kWebCamListWidth, bodyHeight + kWebCamListEmptyHeight + kWebCamBodySpacing);
}

bool WebCamListWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: it still goes to the base class, whose answer decides whether it
    // is consumed.
    if (watched == this && event->type() == QEvent::Leave)
        emit signalMouseLeave();
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

/*
 * Shows a small pop-up list that passes clicks on as signals and then closes itself. Rows live in
 * the model; two fixed ones, a split line and the main board, are put back when onReinitData
 * refills it. Delegates are assigned by row number and the size is computed from the rows, so both
 * are refreshed once the rows are in place. A click on the row held in m_lastIndex only closes the
 * list. Closing also deletes the widget.
 */
#include "ExpansionListWidget.h"

#include "BackgroundDecoration.h"
#include "ListData.h"
#include "ListDelegate.h"
#include "ListModel.h"
#include "ListView.h"
#include "SpliteLineDelegate.h"

#include <QDebug>
#include <QFontMetrics>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QVBoxLayout>

ExpansionListWidget::ExpansionListWidget(QWidget *parent)
    : QWidget(parent)
    , m_listView(new ListView(this))
    , m_listModel(new ListModel(m_listView))
    , m_listDelegate(new ListDelegate(m_listView))
    , m_lineDelegate(new SpliteLineDelegate(m_listView))
{
    m_listView->setObjectName(QStringLiteral("expansionListView"));
    m_listModel->setObjectName(QStringLiteral("expansionListModel"));
    // Lets eventFilter see mouse presses on the parent; Qt drops the filter when this object is
    // destroyed.
    if (parent)
        parent->installEventFilter(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(220, 265);
    setWindowFlags(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    m_listView->setFixedHeight(250);
    layout->addWidget(m_listView);
    m_listView->setModel(m_listModel);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_listView, &QListView::clicked, this, &ExpansionListWidget::onClicked);
    initPlaceholderItem();
    // Both calls read the rows, so the placeholders must be in the model first; updateSize also
    // replaces the fixed size set above.
    updateDelegate();
    updateSize();
    new BackgroundDecoration(this, BackgroundDecoration::RoundRectImage, QMargins(6, 6, 6, 6));
}

ExpansionListWidget::~ExpansionListWidget()
{
    qInfo() << "777777: " << "ExpansionListWidget::~ExpansionListWidget";
}

void ExpansionListWidget::appendItem(const std::shared_ptr<ListData> &item)
{
    m_listModel->appendItem(item);
}

void ExpansionListWidget::appendItem(const std::vector<std::shared_ptr<ListData>> &items)
{
    m_listModel->appendItem(items);
}

void ExpansionListWidget::insertItem(int row, const std::shared_ptr<ListData> &item)
{
    m_listModel->insertItem(row, item);
}

void ExpansionListWidget::clear()
{
    m_listModel->clear();
}

void ExpansionListWidget::initPlaceholderItem()
{
    m_listModel->appendItem(std::make_shared<ListData>(QStringLiteral("spliteline"), QStringLiteral("-1"),
                                                       ListData::SpliteLine, nullptr));
    m_listModel->appendItem(std::make_shared<ListData>(qtTrId("ID_Exten_Main_Classroom"), ListData::s_mainBoard,
                                                       ListData::MAIN_BOARD, nullptr));
}

void ExpansionListWidget::onReinitData(const QVector<std::shared_ptr<ListData>> &datas)
{
    // clear removes the fixed rows as well, so they are added again first; each data row then goes
    // in at row 0, above them, and [A, B] ends as B, A, split line, main board.
    clear();
    initPlaceholderItem();
    for (const auto &row : datas)
        insertItem(0, row);
    updateDelegate();
    updateSize();
}

void ExpansionListWidget::updateDelegate()
{
    // A row delegate belongs to the row number, not to the data, so this has to run again after
    // rows are inserted or removed.
    for (int i = 0; i < m_listModel->rowCount(); ++i) {
        const std::shared_ptr<ListData> row = m_listModel->getItem(i);
        const bool line = row && row->type() == ListData::SpliteLine;
        m_listView->setItemDelegateForRow(i, line ? static_cast<ListDelegate *>(m_lineDelegate) : m_listDelegate);
    }
}

void ExpansionListWidget::updateSize()
{
    // Starts from the layout's top and bottom margins, 8 each.
    int height = 16;
    int widest = 92;
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    for (int i = 0; i < m_listModel->rowCount(); ++i) {
        const std::shared_ptr<ListData> row = m_listModel->getItem(i);
        if (!row)
            continue;
        height += row->type() == ListData::SpliteLine ? ListDelegate::s_lineitemHeight
                                                      : ListDelegate::s_listitemHeight;
        widest = qMax(widest, metrics.horizontalAdvance(row->showName()));
    }
    // The name width is held between 92 and 140: a widest name of 100 gives 188, one of 60 gives
    // 180 and one of 200 gives 228.
    setFixedSize(qMin(widest, 140) + 88, height);
}

void ExpansionListWidget::select(int row)
{
    const QModelIndex index = m_listModel->index(row, 0, QModelIndex());
    m_listView->selectionModel()->select(index, QItemSelectionModel::Select);
    m_lastIndex = m_listView->currentIndex();
}

void ExpansionListWidget::select(const QString &fileId)
{
    // Stops at the first match; an unknown id leaves the selection alone.
    for (int i = 0; i < m_listModel->rowCount(); ++i) {
        const std::shared_ptr<ListData> row = m_listModel->getItem(i);
        if (row && row->fileId() == fileId) {
            select(i);
            return;
        }
    }
}

void ExpansionListWidget::onClicked(const QModelIndex &index)
{
    const std::shared_ptr<ListData> row = m_listModel->getItem(index.row());
    if (!row)
        return;
    if (m_lastIndex.isValid() && m_lastIndex.row() == index.row()) {
        close();
        return;
    }
    qInfo() << "777777: " << "ExpansionListWidget::onClicked"
            << QMetaEnum::fromType<ListData::Type>().valueToKey(row->type()) << row->showName();
    switch (row->type()) {
    case ListData::MAIN_BOARD: emit sigShowMainBoard(row->fileId()); break;
    // Returning here leaves the list open and m_lastIndex unchanged.
    case ListData::SpliteLine: return;
    // The QPointer lets a receiver notice that the owner widget has been deleted.
    default: emit sigShowExpansionWidget(QPointer<QWidget>(row->ownerWidget()), row->fileId()); break;
    }
    m_lastIndex = index;
    close();
}

bool ExpansionListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::MouseButtonPress && isVisible()) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->pos();
        if (!QRect(0, 0, width(), height()).contains(pos)) {
            qInfo() << "777777: " << "ExpansionListWidget::eventFilter";
            close();
        }
    }
    // The base returns false, so the parent still gets the press that closed the list.
    return QObject::eventFilter(watched, event);
}

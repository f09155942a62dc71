#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QModelIndex>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>
#include <vector>

class ListData;
class ListDelegate;
class ListModel;
class ListView;
class SpliteLineDelegate;

// The pop-up list of the screens a host can bring to the front: its rows,
// then a separator, then the main board. A click on a row reports it and
// closes the pop-up, which deletes itself on closing; so does a press on the
// parent outside it.
class VYOBASICWIDGETS_EXPORT ExpansionListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ExpansionListWidget(QWidget *parent = nullptr);
    ~ExpansionListWidget() override;

    // These leave delegates and size as they are: call updateDelegate and
    // updateSize after them.
    void appendItem(const std::shared_ptr<ListData> &item);
    void appendItem(const std::vector<std::shared_ptr<ListData>> &items);
    void insertItem(int row, const std::shared_ptr<ListData> &item);
    void clear();

    void initPlaceholderItem();
    void updateDelegate();
    void updateSize();
    void select(int row);
    void select(const QString &fileId);


public slots:
    // The rows in reverse order on top of the two placeholder rows.
    void onReinitData(const QVector<std::shared_ptr<ListData>> &datas);

signals:
    void sigShowMainBoard(const QString &uniqueId);
    void sigShowExpansionWidget(QPointer<QWidget> w, const QString &uniqueId);

protected slots:
    void onClicked(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ListView *m_listView;
    ListModel *m_listModel;
    ListDelegate *m_listDelegate;
    SpliteLineDelegate *m_lineDelegate;
    QModelIndex m_lastIndex;
};

#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QList>
#include <QVariant>

class CustomComboxItemForLive;
class QScrollArea;
class QVBoxLayout;

// The drop-down list of the stream service combo box: its rows in a scroll
// area of at most ten visible rows, one of them current. Rows are only
// appended and removed from a position to the end, so a row's number is its
// position. Where and when it shows is the combo box's business.
class LiveSetComboxPopupWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static constexpr int MaxVisibleRows = 10;

    LiveSetComboxPopupWidget(const QString &image, int left, int top, int right, int bottom, int extra,
                             QWidget *parent);
    // The compact form: corners, margins and rows of its own size.
    LiveSetComboxPopupWidget(const QString &image, int radius, int rowHeight, QWidget *parent);

    void addItem(CustomComboxItemForLive *row);
    void removeItemsFrom(int index);
    void clearItems();
    int count() const { return m_rows.size(); }
    bool hasItems() const { return !m_rows.isEmpty(); }
    int currentIndex() const { return m_iCurrentIndex; }
    void setCurrentIndex(int index);
    QString currentText() const;
    QVariant itemData(int index) const;
    void setItemEditing(int index, bool editing);
    void setItemData(int index, const QVariant &value);
    CustomComboxItemForLive *row(int index) const;

signals:
    void currentIndexChanged(int index);
    void signal_addOneLiveOption();
    void signal_deleteOneLiveOption(int index);
    void signal_currentItemTextChanged(int index, const QString &strText);

private slots:
    void slot_addBtnClicked();
    void slot_deleteBtnClicked(int index);
    void slot_itemTextChanged(int index, const QString &strText);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void build(const QString &scrollStyle, const QString &contentStyle);
    void updateHeight();

    const QMargins m_margins;
    const int m_iContentMargin;
    const int m_iRowHeight;
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pContent = nullptr;
    QVBoxLayout *m_pContentLayout = nullptr;
    QList<CustomComboxItemForLive *> m_rows;
    int m_iCurrentIndex = -1;
};

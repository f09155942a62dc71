#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QList>
#include <QVariant>

class CustomComboxItem;
class QScrollArea;
class QVBoxLayout;

// The drop-down window of CustomShadowCombox: a shadowed nine-patch frame
// around a scrollable column of rows, at most ten of them visible. It numbers
// its rows and re-emits a row's click; the combo decides the selection.
// Internal to the library.
class ShadowPopupWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    // Normal style: margins around the list and the picture's shadow width.
    ShadowPopupWidget(const QString &background, int left, int top, int right, int bottom, int shadow,
                      QWidget *parent);
    // Small style: one margin all round and the combo's row height.
    ShadowPopupWidget(const QString &background, int margin, int rowHeight, QWidget *parent);

    void addItem(CustomComboxItem *item);
    // Ignores an index outside the list.
    void setCurrentIndex(int index);
    int currentIndex() const { return m_iCurrentIndex; }
    QString currentText() const;
    // Destroys the rows; the remembered index stays until a row is selected.
    void clear();
    void setItemData(int index, const QVariant &data);
    QVariant itemData(int index) const;
    int count() const { return m_items.size(); }
    bool hasItems() const { return !m_items.isEmpty(); }

signals:
    void currentIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initUI();
    void initSmallStyleUI();
    void buildScrollArea(int contentMargin);
    void updateHeight();
    static QString scrollBarStyle();

    int m_iLeft = 0;
    int m_iTop = 0;
    int m_iRight = 0;
    int m_iBottom = 0;
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pContent = nullptr;
    QVBoxLayout *m_pContentLayout = nullptr;
    int m_iCurrentIndex = -1;
    QList<CustomComboxItem *> m_items;
    int m_iMaxVisibleRows = 10;
    int m_iRowHeight = 48;
    int m_iInnerMargin = 0;
    bool m_bSmallStyle = false;
};

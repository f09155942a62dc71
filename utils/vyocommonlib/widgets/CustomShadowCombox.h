#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QVariant>
#include <QWidget>

class CustomComboxHeader;
class ShadowPopupWidget;

// A drop-down list: a header with the current text and an arrow, and a
// separate shadowed popup of rows under (or, near the screen's bottom, over)
// it. The popup closes on a click or key press elsewhere in the application.
// Normal style: 48 px rows, 16 px text; small style: 28 px rows, 12 px text.
class VYOCOMMONLIB_EXPORT CustomShadowCombox : public QWidget
{
    Q_OBJECT

public:
    explicit CustomShadowCombox(QWidget *parent = nullptr);
    CustomShadowCombox(bool smallStyle, QWidget *parent = nullptr);
    CustomShadowCombox(bool smallStyle, int rowHeight, QWidget *parent = nullptr);
    ~CustomShadowCombox() override;

    void addItem(const QString &text);
    // A small-cornered row of that height, font size and check-mark size.
    void addItem(const QString &text, int rowHeight, int fontSize, int checkSize);
    void addItem(const QString &text, int fontSize);
    void addSmallStyleItem(const QString &text);
    void clear();
    int count() const;
    int currentIndex() const;
    // Selects a row without a signal; an index outside the list keeps the
    // selection.
    void setCurrentIndex(int index);
    void setItemData(int index, const QVariant &data);
    QVariant itemData(int index) const;
    QString currentText() const;
    void setHeaderStyle(const QString &styleSheet);
    void setHeaderTextStyle(const QString &styleSheet);
    bool isActive() const;
    void hidePopup();
    bool isPopupVisible() const;

signals:
    // The user chose another row.
    void currentIndexChanged(int index);
    void signalPopWidHideWhenClickOtherPos();
    void signalMouseMoveLeavePopup(QPoint gPos);
    void signalAddOneLiveOption();
    void signalDeleteOneLiveOption(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showPopup();

protected slots:
    void slotHeaderClicked();
    void slotCurrentIndexChanged(int index);
    void slotAddOneLiveOption();
    void slotDeleteOneLiveOption(int index);

private:
    void build();
    bool isOutside() const;

    CustomComboxHeader *m_pHeader = nullptr;
    ShadowPopupWidget *m_pPopup = nullptr;
    bool m_bSmallStyle = false;
    int m_iRowHeight = 48;
};

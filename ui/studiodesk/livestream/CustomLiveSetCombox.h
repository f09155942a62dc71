#pragma once

#include <QPoint>
#include <QVariant>
#include <QWidget>

class CustomComboxHeader;
class LiveSetComboxPopupWidget;

// The stream service list of the stream settings window: a closed face and
// a popup of rows that can be renamed in place, deleted and added to. It
// keeps no service data: the window owns the services and rebuilds the tail
// of the rows after an addition or deletion. A press anywhere else in the
// application hides the popup.
class CustomLiveSetCombox : public QWidget
{
    Q_OBJECT

public:
    explicit CustomLiveSetCombox(QWidget *parent = nullptr);
    ~CustomLiveSetCombox() override;

    void addItem(const QString &text, bool isAddItem);
    void setItemEditMode(int index, bool edit);
    void removeItemsFrom(int index);
    void clear();
    int count() const;
    int currentIndex() const;
    // Selects the row and shows its text in the face; emits nothing.
    void setCurrentIndex(int index);
    QVariant itemData(int index) const;
    void setItemData(int index, const QVariant &value);
    void setHeaderStyle(const QString &styleSheet);
    void setHeaderTextStyle(const QString &styleSheet);
    bool isActive() const;
    void showPopup();
    void hidePopup();

signals:
    void currentIndexChanged(int index);
    void currentGrayIndexChanged(int index);
    void signalPopWidHideWhenClickOtherPos();
    void signalMouseMoveLeavePopup(QPoint gPos);
    void signalAddOneLiveOption();
    void signalDeleteOneLiveOption(int index);
    void signalCurrentItemTextChanged(int index, const QString &strText);

public slots:
    void slotHeaderClicked();
    void slotCurrentIndexChanged(int index);
    void slotCurrentGrayIndexChanged(int index);
    void slotCurrentItemTextChanged(int index, const QString &strText);
    void slotAddOneLiveOption();
    void slotDeleteOneLiveOption(int index);

protected:
    // Sees every object's events; works only on presses, moves and the
    // popup's deactivation.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initUI();
    bool isCursorOutside() const;

    CustomComboxHeader *m_pHeader = nullptr;
    LiveSetComboxPopupWidget *m_pPopupWidget = nullptr;
};

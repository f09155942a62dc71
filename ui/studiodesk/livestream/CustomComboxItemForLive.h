#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class CustomComboxItemForLiveTestAccess;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

// One row of the stream service list: a service's name with rename and
// delete buttons shown on hover and an in-place name editor, or the add row
// ("New service"). The row reports the number the popup gave it.
class CustomComboxItemForLive : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxNameLength = 48;

    CustomComboxItemForLive(const QString &text, bool isAddItem, QWidget *parent = nullptr);

    void setIndex(int index) { m_iIndex = index; }
    int index() const { return m_iIndex; }
    QString text() const { return m_strText; }
    bool isEditing() const;
    void setEditMode(bool edit);
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    void setHovered(bool hovered);
    bool isHovered() const { return m_bHovered; }
    void setDeleteDisabled(bool disabled);
    // Ends a rename: a name trimmed to nothing restores the old one.
    void commitEdit();

signals:
    void sig_addBtnClicked();
    void sig_deleteBtnClicked(int index);
    void signalClickItem(int index);
    void signalItemTextChanged(int index, const QString &strText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slot_editValueChanged(const QString &text);

private:
    friend class ::CustomComboxItemForLiveTestAccess;

    void buildAddRow();
    void buildOptionRow();
    QPushButton *makeRowButton(const QString &style);
    void updateItemStyle();

    QLabel *m_pTextLabel = nullptr;
    QLineEdit *m_pEdit = nullptr;
    QPushButton *m_pEditBtn = nullptr;
    QPushButton *m_pDeleteBtn = nullptr;
    QStackedLayout *m_pStackedLayout = nullptr;
    QWidget *m_pShowWidget = nullptr;
    const bool m_bIsAddItem;
    QString m_strText;
    int m_iIndex = -1;
    bool m_bSelected = false;
    bool m_bHovered = false;
    QPoint m_pressPos;
    QPoint m_releasePos;
};

#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QCursor>
#include <QModelIndex>
#include <QObject>
#include <QRect>

class QPushButton;

// One clickable area of a list row, optionally drawn as a push button (which
// the item owns). The list delegate places it for the row it handles, draws
// it, hit-tests it and emits its signals; the item never emits them itself.
// A cursor of shape Qt::BlankCursor means the item has none of its own.
class VYOBASICWIDGETS_EXPORT DelegateClickItem : public QObject
{
    Q_OBJECT

public:
    DelegateClickItem(QPushButton *button, QObject *parent);
    explicit DelegateClickItem(QObject *parent = nullptr);
    ~DelegateClickItem() override;

    QPushButton *button() const { return m_button; }
    bool isButton() const { return m_button != nullptr; }
    // Only a button can be limited to the hovered row.
    bool isJustShowOnHover() const { return m_button && m_justShowOnHover; }
    void setJustShowOnHover(bool justShowOnHover);
    QRect rect() const { return m_rect; }
    void setRect(const QRect &rect) { m_rect = rect; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    QCursor cursor() const { return m_cursor; }
    void setCursor(const QCursor &cursor) { m_cursor = cursor; }
    void unsetCursor() { m_cursor = QCursor(Qt::BlankCursor); }
    bool getIsCheck() const { return m_isCheck; }
    void setIsCheck(bool check) { m_isCheck = check; }

signals:
    void clicked(const QModelIndex &index);
    void hovered(const QModelIndex &index);

private:
    QPushButton *m_button = nullptr;
    QRect m_rect;
    bool m_justShowOnHover = false;
    bool m_visible = true;
    QCursor m_cursor;
    bool m_isCheck = false;
};

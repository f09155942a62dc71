#pragma once

#include <QKeySequence>
#include <QMenu>
#include <QPoint>
#include <QRect>
#include <QSize>

// The capture library's pop-up menu: a white body inside a soft shadow on a
// frameless translucent window, styled from a resource style sheet, with an
// in-room look beside the normal one. popupAt keeps it on the screen.
class QLayout;

class VyoMenuEx : public QMenu
{
    Q_OBJECT
public:
    static constexpr int ItemHeight = 33;

    // A titled menu, kept when closed.
    VyoMenuEx(const QString &title, bool inRoom, QWidget *parent = nullptr);
    // A menu that deletes itself when closed.
    explicit VyoMenuEx(bool inRoom, QWidget *parent = nullptr);

    // Sizes the menu and runs it modally near the global point; returns when
    // it closes.
    void popupAt(const QPoint &point, QAction *defaultAction = nullptr);
    // Where popupAt opens a menu of this size for the point within the
    // available area of the screen under it.
    static QPoint placeInArea(const QPoint &point, const QSize &size, const QRect &available);
    // The available area of the screen under the point, of the primary
    // screen when there is none.
    static QRect availableAreaAt(const QPoint &point);

    QAction *addIconAction(const QString &iconPath, const QSize &iconSize, const QString &text,
                           const QObject *receiver, const char *member, bool redDot = false,
                           const QKeySequence &shortcut = QKeySequence());
    QAction *addTextAction(const QString &markPath, const QString &text, const QObject *receiver,
                           const char *member, bool textFirst = true, const QKeySequence &shortcut = QKeySequence());

    QAction *addMenu(QMenu *menu);
    QMenu *addMenu(const QIcon &icon, const QString &title);
    QMenu *addMenu(const QString &title);
    QAction *insertMenu(QAction *before, QMenu *menu);
    void markHasChild();

    // The common width of the widget items; it only grows.
    int itemWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initMenu(bool inRoom, bool deleteOnClose);
    QAction *addWidgetItem(QLayout *layout, int widthCandidate, const QString &shortcutText,
                           const QObject *receiver, const char *member, const QKeySequence &shortcut);

    int m_itemWidth = 0;
};

#pragma once

#include <QEvent>
#include <QList>

#include <array>

class QButtonGroup;
class QObject;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QWidget;

// The camera settings window's page buttons and the stack of its pages, both
// in the buttons' order, the avatar page only with 3D avatars: a button's id
// is its page's stack index. Page kinds are the window's: 0 backgrounds, 1
// avatars, 2 beauty, 3 stickers, 4 green screen, 5 advanced. Each page is a
// scroll frame whose vertical bar shows only while the mouse is over it.
class CameraSetPageStack
{
public:
    static constexpr int kKinds = 6;

    struct Page
    {
        const char *caption;   // in the window's translation context
        const char *objectName;
        int kind;
        bool avatarsOnly;
    };
    // The pages shown, in stack order.
    static QList<Page> pages(bool avatars);

    // The buttons on the row, the first checked; the window connects the
    // group's clicks to its page change.
    QButtonGroup *buildTabs(QWidget *row, bool avatars);
    // The stack on the pages area; the window frames each page before it
    // is added.
    void buildStack(QWidget *area);
    void addPage(QWidget *page);
    void setScrollArea(int kind, QScrollArea *area);

    void showPage(int index) const;
    // The first button checked and its page shown.
    void showFirst() const;
    // The page's bar shows while the mouse is over its frame.
    void hoverScrollBar(QObject *watched, QEvent::Type type) const;

private:
    QButtonGroup *m_pTabGroup = nullptr;
    QPushButton *m_pBackgroundsTab = nullptr;
    QStackedLayout *m_pPageStack = nullptr;
    QWidget *m_pBackgroundPage = nullptr;
    std::array<QScrollArea *, kKinds> m_pageScrollAreas {};
};

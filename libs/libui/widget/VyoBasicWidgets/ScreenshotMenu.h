#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QList>
#include <QMetaType>
#include <QWidget>

class QButtonGroup;
class VyoToolButton;

// Which fourth entry a screenshot menu has; the small blackboard's menu also
// hides when the pointer leaves it.
enum ScreenShotMenuType : int {
    ClassroomScreenshotMenu = 0,
    SmallBlackboardScreenshotMenu = 1,
};

// The entry types the menu reports; ShotNone until one is chosen.
enum ScreenshotType {
    ShotNone = -1,
    ShotScreen = 0,
    ShotHideClassroom = 1,
    ShotQrCodeUpload = 2,
    ShotOpenLocalImage = 3,
    ShotHideSmallBlackboard = 4,
};
Q_DECLARE_METATYPE(ScreenshotType)

// A pop-up of four screenshot and picture actions. A click on an entry hides
// the menu and reports the entry's type; write-pad navigation marks entries.
class VYOBASICWIDGETS_EXPORT ScreenshotMenu : public QWidget
{
    Q_OBJECT

public:
    ScreenshotMenu(ScreenShotMenuType menuType, QWidget *parent);

    // Chooses the last chosen type again; with none chosen it only hides.
    void performClick();
    ScreenshotType getScreenshotType() const { return m_lastType; }

    void nextWritePadSelect();
    void backWritePadSelect();
    void sureWritePadSelect();
    void resetWritePadSelect();

    const QList<VyoToolButton *> &buttons() const { return m_buttons; }

signals:
    void screenshot(int type);
    void widgetHide();

protected:
    bool event(QEvent *event) override;

private:
    void onMenuItemTriggered(int type);
    VyoToolButton *createButton(const QString &text, const QString &icon, const QString &checkedIcon);
    void setCurrentWritePadSelectState(bool marked);

    QButtonGroup *m_group = nullptr;
    QList<VyoToolButton *> m_buttons;
    int m_writePadSelect = -1;
    int m_entryWidth = 0;
    ScreenShotMenuType m_menuType;
    // The entries are not checkable, so the group never knows the last pick.
    ScreenshotType m_lastType = ShotNone;
};

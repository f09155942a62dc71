#pragma once

#include "studiodesk/startertask/NewcomerTaskInfo.h"

#include <QStringList>
#include <QWidget>

class QPushButton;

// One row of the newcomer task list: the title, the reward and one button by
// the task's state, fixed when the row is built: "Claim" while a reward
// waits, a disabled "Claimed" once done, else the task's action.
class TaskItemWidget : public QWidget
{
    Q_OBJECT

public:
    TaskItemWidget(const NewcomerTaskInfo &info, QWidget *parent);

    // "+ 3 Days": the reward's count and unit.
    QString rewardText() const;
    QString translateUnit() const;

signals:
    void signalOpenUrl(QString url);
    void signalClose();

public slots:
    void slotShowStrategy();
    void slotGetButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void trackStarterTask();

    NewcomerTaskInfo m_info;
    QStringList m_paramList;
    QPushButton *m_pActionBtn = nullptr;
    QPushButton *m_pClaimBtn = nullptr;
    QPushButton *m_pClaimedBtn = nullptr;
};

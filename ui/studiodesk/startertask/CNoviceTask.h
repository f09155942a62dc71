#pragma once

#include <QWidget>

class CCustomizeProgressBar;
class CNoviceTaskPage;
class NoviceTaskTestAccess;
class QLabel;

namespace VyoEngine {
class WebProxyEngine;
}

// The novice task entry: a package icon, a "free" badge and the progress of
// claimed newcomer rewards; a click opens the task page above it. It retires
// for good once every reward is claimed. A host places and drives it.
class CNoviceTask : public QWidget
{
    Q_OBJECT

public:
    explicit CNoviceTask(QWidget *parent = nullptr);
    ~CNoviceTask() override;

signals:
    void signalShow();
    void signalRefresh();

public slots:
    void slotChangeRange(int min, int max);
    void slotChangeRadius(int radius);
    void slotChangeValue(int value);
    void slotNoviceList(const QString &nlist);
    void slotHidden();
    void slotShow();
    void slotNoviceGuideClose();
    void slotAnimationClipWnd();
    void slotRestorePage();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class ::NoviceTaskTestAccess;

    void requestNoviceList();
    void showTaskPage();
    void hidePage();

    QLabel *m_pIcon = nullptr;
    QLabel *m_pBadge = nullptr;
    CCustomizeProgressBar *m_pProgressBar = nullptr;
    CNoviceTaskPage *m_pPage = nullptr;
    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
    int m_iBadgeWidth = 0;
    int m_iBarWidth = 0;
    int m_iClaimedCount = 0;
    bool m_bAllClaimed = false;
    bool m_bGuideClosed = false;
    bool m_bReopenOnShow = false;
};

#pragma once

#include "studiodesk/share/WebCamInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QList>
#include <QString>

class DynamicTextWidget;
class QFrame;
class QVBoxLayout;
class WebCamListWidgetTestAccess;

// The pop-up list of the saved IP cameras: "Add an IP Camera", then a
// separator and one row per camera whose delete button shows under the
// pointer. It only shows and reports; the camera store fills, places and
// answers it. It grows with the list and never scrolls.
class WebCamListWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit WebCamListWidget(QWidget *parent);

    // One row at an index from 0 to the number of rows, without fitting.
    void insertWebCam(int index, const WebCamInfo &info);
    void addWebCam(const WebCamInfo &info);
    // For an empty window: the whole list in order.
    void setWebCamList(const QList<WebCamInfo> &list);
    // The lowest row with this id, if any; the size is fitted either way.
    void removeWebCam(const QString &id);
    void adjustWindowSize();

signals:
    void signalNewIPCamera();
    void signalRemoveWebCam(QString id);
    void signalMouseLeave();
    void signalSelectWebCam(QString id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ::WebCamListWidgetTestAccess;

    void initUI();
    QWidget *initContentArea();

    DynamicTextWidget *m_pAddWebCamItem = nullptr;
    QWidget *m_pContentWidget = nullptr;
    QFrame *m_pLineFrame = nullptr;
    QWidget *m_pItemsWidget = nullptr;
    QVBoxLayout *m_pItemsLayout = nullptr;
    QList<DynamicTextWidget *> m_listWebCamItems;
    QString m_strDeleteIcon;
};

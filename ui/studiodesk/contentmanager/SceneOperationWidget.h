#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QPixmap>

class QPushButton;

// The popup under a scene tab: the scene's thumbnail and the rename, copy and
// delete buttons. It knows nothing of the scene; the tab that opened it turns
// the button signals into scene operations.
class SceneOperationWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit SceneOperationWidget(QWidget *parent = nullptr);

    void setSceneCount(int sceneCount);
    void setThumbnail(const QImage &image);

signals:
    void signalRenameScene();
    void signalCopyScene();
    void signalDeleteScene();
    void signalLeaveOperationArea();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void initUI();
    QPushButton *addButton(const QString &iconName, int size);
    QString buttonStyleSheet(const QString &iconName) const;
    void paintThumbnail();

    QWidget *m_thumbArea = nullptr;
    QWidget *m_buttonBar = nullptr;
    QPushButton *m_copyButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QString m_iconDir = QStringLiteral(":/res/resources/newui/scene/");
    QPixmap m_thumbnail;
};

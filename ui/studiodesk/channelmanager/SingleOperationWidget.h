#pragma once

#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWidget>

class QLabel;
class SingleOperationWidgetTestAccess;

// One row of a MoreOperationWindow. An operation row is built from an
// operation code, which chooses its caption and icon and is reported on a
// click; a content row shows a free text (a camera name) and reports the text
// and its data. A row with a sub-menu shows an arrow and asks for the
// sub-menu instead of reporting a click.
class SingleOperationWidget : public QWidget
{
    Q_OBJECT

public:
    // The operation codes every menu of the studio shares.
    enum OperationType {
        DocumentChannel = 1,
        CameraChannel = 2,
        Settings = 3,
        Rename = 4,
        Duplicate = 5,
        Delete = 6,
        DeleteScene = 7,
        EditCamera = 8,
        DeletePlain = 9,
        Camera = 10,
        CameraSettings = 11,
        CameraDelete = 12,
        FromComputer = 13,
        FromDrive = 14,
        Audio = 15,
        Video = 16,
        AvSettings = 17,
        AvDelete = 18,
        SourceDelete = 19,
        ShareScreen = 20,
        StopSharing = 21,
        ScriptDelete = 22,
        BringToFront = 23,
        SendToBack = 24,
        ContentRow = 25,
        ScreenMirroring = 26,
        MirrorSettings = 27,
        Media = 28,
        IpCamera = 29,
        BringForward = 30,
        SendBackward = 31,
    };
    Q_ENUM(OperationType)

    static constexpr int kRowHeight = 36;

    SingleOperationWidget(int operationType, QWidget *parent, bool hasSubMenu, int width);
    SingleOperationWidget(QString text, QVariant data, QWidget *parent);

    int operationType() const { return m_iOperationType; }
    bool hasSubMenu() const { return m_bHasSubMenu; }
    QString text() const { return m_strText; }
    QVariant data() const { return m_data; }
    QString caption() const;
    QString iconPath() const { return m_strIconPath; }

    void setItemDisabled(bool disabled);
    void setBackgroundStyle(const QString &state);
    static QString styleSheetForState(const QString &state);

signals:
    void signalClickOperation(int operationType);
    void signalSelectContent(QString text, QVariant var);
    void signalShowSubMenus(int operationType);
    void signalHideSubMenus(int OperationType);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ::SingleOperationWidgetTestAccess;

    void initUI();
    void updateOperationContent();
    void setIconPicture(const QString &path);
    void elideCaption();

    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pCaptionLabel = nullptr;
    QLabel *m_pArrowLabel = nullptr;
    int m_iOperationType = 0;
    bool m_bHasSubMenu = false;
    QString m_strText;
    QVariant m_data;
    bool m_bContentRow = false;
    QPoint m_pressPos;
    QPoint m_releasePos;
    bool m_bDisabled = false;
    int m_iFixedWidth = -1;
    QString m_strIconPath;
};

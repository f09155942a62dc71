#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The tool bar's current-source bar: the current source of the area on show
// with its kind icon, or "Select", and the buttons that fit its kind (pages,
// play and pause, camera settings), all answered through the hub. A click on
// the name, or the pointer entering it while folded, asks to fold or unfold
// the floating source container.
class SourceOperationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SourceOperationWidget(QWidget *parent);

    void setNoSourceState();
    void updateNameWidgetUI(bool bNone);
    void updateOperationUI(bool bNone);
    void setCollapse(bool collapsed) { m_bCollapsed = collapsed; }
    bool isCollapsed() const { return m_bCollapsed; }
    // The kind icon's name for a source kind and file kind; empty when the table has none.
    static QString iconName(int sourceType, int fileType);

    QString sourceId() const { return m_strSourceId; }
    QString sourceName() const { return m_strSourceName; }
    QLabel *iconLabel() const { return m_pIconLabel; }

signals:
    void signalShowFloatSourceContainer(bool bCollapse);

public slots:
    void slotCurrentSourceChanged(QString sourceId, QString sourceName, int sourceType, int fileType, bool bPlaying);
    void slotClearCurrentSource();
    void slotUpdateAvSourceState(QString sourceId, bool bPlay);
    void slotUpdateSourceName(QString sourceId, QString name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initUI();
    QPushButton *makeButton(const QString &styleSheet);
    void slotHideSourceContainer();

    QWidget *m_pSeparatorHost = nullptr;
    QWidget *m_pPill = nullptr;
    QWidget *m_pNameWidget = nullptr;
    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QPushButton *m_pPreviousBtn = nullptr;
    QPushButton *m_pNextBtn = nullptr;
    QPushButton *m_pPlayBtn = nullptr;
    QPushButton *m_pSettingsBtn = nullptr;
    QString m_strSourceId;
    QString m_strSourceName;
    int m_iSourceType = 0;
    int m_iFileType = 0;
    const QString m_strIconFolder = QStringLiteral(":/surface/resources/surface/zoomview");
    bool m_bPressed = false;
    QPoint m_pressPos;
    bool m_bCollapsed = true;
};

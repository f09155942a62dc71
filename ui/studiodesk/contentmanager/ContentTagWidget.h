#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

class EpisodeInfoManager;
class QLineEdit;
class QPushButton;

// The header of a content area: the fold button, the area's name (renamed in
// place after a double click) and the add, visibility and more buttons, which
// show while the pointer is over the area, while it is selected or renamed;
// a hidden area always shows its visibility button. Asks its area for the
// identifiers, writes a new name to the scenario itself.
class ContentTagWidget : public QWidget
{
    Q_OBJECT

public:
    // At most this many characters, any characters.
    static constexpr int kMaxNameLength = 20;

    ContentTagWidget(const int &channelType, const QString &name, EpisodeInfoManager *store, QWidget *parent);

    int channelType() const { return m_iChannelType; }
    QString name() const { return m_strName; }
    bool containsGlobalPos(const QPoint &globalPos) const;
    QPoint addButtonGlobalPos() const;
    QPoint moreButtonGlobalPos() const;

    void setName(const QString &name);
    void setAddEnabled(bool enabled);
    void setChannelVisible(bool visible);
    void setExpandChecked(bool expanded);
    void setSelected(bool selected);
    void setOperationButtonsVisible(bool show);
    // The visibility hot key: toggles the button and reports the new state.
    void switchChannelVisibility();
    void showCannotMoveTip();
    void nameEditOver(const QString &name);

signals:
    void signalGetChannelInfos(QString &sceneId, QString &channelId);
    void signalExpandSources(bool bExpand);
    void signalChannelVisibilityChanged(bool bCheckd);
    void signalAddButtonClicked();
    void signalMoreButtonClicked();
    void signalGetHoverStatus(bool &bHover);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initUI();
    void initFoldButton(QWidget *holder);
    void initOperationButtons();
    QPushButton *addOperationButton(const QString &name, const QString &style);
    QString getFoldButtonStyle(bool selected) const;
    QString getNameEditStyle(bool selected) const;
    void updateNameText();
    void startRename();
    void commitRename();
    void endRenameOnOutsidePress(const QPoint &globalPos);
    void trackOperation(const QString &operation);
    void showVisibilityTip();
    static void showTip(const QPoint &anchor, const QString &text, QWidget *owner, int displayMs, int direction);

    QWidget *m_pFoldHolder = nullptr;
    QPushButton *m_pFoldButton = nullptr;
    QLineEdit *m_pNameEdit = nullptr;
    QWidget *m_pButtonArea = nullptr;
    QPushButton *m_pVisibleButton = nullptr;
    QPushButton *m_pAddButton = nullptr;
    QPushButton *m_pMoreButton = nullptr;
    int m_iChannelType = 0;
    QString m_strName;
    QString m_strIconFolder;
    QFont m_nameFont;
    bool m_bRenaming = false;
    QPointer<QLineEdit> m_pRenameEdit;
    bool m_bSelected = false;
    EpisodeInfoManager *m_pStore = nullptr;
};

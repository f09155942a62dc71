#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;

// One row of the space tree, as the tree fills it.
struct ShowSpaceInfo
{
    QString logo;       // empty, an http(s) address, an emoji code ("e:..."), or a resource path
    QString name;
    QString spaceId;
    QString resourceId; // empty for a team row
    QString parentPath; // ancestors' names joined by "/"; empty for a team row
};

// A row of the space tree: logo, name and the check mark of the chosen row.
// It finds its logo itself (see SpaceLogoKind) and downloads a remote one
// once into the logo cache. Presses pass through to the tree view below.
class SpaceTreeItemWidget : public QWidget
{
    Q_OBJECT

public:
    enum class SpaceLogoKind { Default, Remote, Emoji, Resource, Refused };
    static const QString DefaultLogo; // ":/surface/resources/surface/spacetree/team.svg"

    explicit SpaceTreeItemWidget(const ShowSpaceInfo &info, QWidget *parent = nullptr);

    static SpaceLogoKind logoKind(const QString &logo);
    // "<program folder>/defaultimages": the emoji sprite and its index.
    static QString emojiFolder();

    void getItemInfo(QString &name, QString &spaceId, QString &resourceId) const;
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    QPixmap logo() const { return m_logo; }
    QString shownName() const;
    bool isDownloading() const { return m_bDownloading; }

public slots:
    void slot_iconFileDownloadFailed();
    void slot_iconFileDownloadFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void findLogo(const QString &logo);
    void startDownload(const QString &address);
    QPixmap getEmojiPic(const QString &logo) const;
    void showLogo(const QPixmap &logo);
    void updateNameText();
    void updateStyle();

    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QLabel *m_pCheckLabel = nullptr;
    QPixmap m_logo;
    QString m_strName;
    QString m_strSpaceId;
    QString m_strResourceId;
    QString m_strParentPath;
    bool m_bHovered = false;
    bool m_bSelected = false;
    QPoint m_pressPos;
    bool m_bPressed = false;
    bool m_bDownloading = false;
    QString m_strDownloadedLogoPath;
};

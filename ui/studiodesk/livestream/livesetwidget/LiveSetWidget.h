#pragma once

#include "studiodesk/livestream/livesetwidget/LiveOptionFile.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QList>
#include <memory>

class CustomLiveSetCombox;
class CustomPictureBtn;
class LiveEmbeddedBtn;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Stream settings": a short list of RTMP services the user names, each
// with a server address and a stream key, kept in "liveoptionsinfo.ini" of
// the user's cache folder, and one push to the chosen one. The owner starts
// and stops the push on the two signals and reports back through
// setStreamingState and showToolTip. Closing only hides the window. Stream
// keys are never logged and never written in the clear.
class LiveSetWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit LiveSetWidget(QWidget *parent = nullptr);
    // The file and the secret store of a test.
    LiveSetWidget(const QString &cacheDir, SecretStore *secrets, QWidget *parent = nullptr);
    ~LiveSetWidget() override;

    void setStreamingState(bool connecting, bool live);
    void showToolTip(const QString &text, bool error);

    QList<LiveOptionInfo> options() const { return m_options; }
    int currentIndex() const { return m_iCurrentIndex; }
    QString filePath() const { return m_file->path(); }

signals:
    void sig_toStartStream(const QString &strUrl);
    void sig_toStopStream();

private slots:
    void slotComboxVolueChanged(int index);
    void slotAddOneLiveOption();
    void slotDeleteOneLiveOption(int index);
    void slotCurrentItemTextChanged(int index, const QString &strText);
    void slot_addrEditTextChanged(const QString &text);
    void slot_keyEditTextChanged(const QString &text);
    void slot_switchKeyEditEcho();
    void slot_helpBtnClicked();
    void slot_liveBtnClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initLiveOptions();
    void initUi();
    QWidget *buildTitleRow();
    QWidget *buildArea(const QString &caption, QWidget *field, QWidget *below, int height);
    QWidget *buildBottomBar();
    QLineEdit *buildField(const QString &name, const QString &placeholder, int rightPadding);
    void fillServiceCombo();
    void addRowsFrom(int position);
    void showService(int index);
    void saveCurrentOption();
    void writeLiveOptionConfig();
    void setInputsDisabled(bool disabled);
    void showAddressMessage(const QString &text);
    static QString lineEditStyle(int rightPadding, bool error);
    static LiveOptionInfo addEntry();

    std::unique_ptr<LiveOptionFile> m_file;
    QList<LiveOptionInfo> m_options;
    bool m_bEndsWithAddEntry = false;
    int m_iCurrentIndex = -1;
    QString m_strServerAddr;
    QString m_strStreamKey;

    CustomLiveSetCombox *m_pServiceCombo = nullptr;
    QLineEdit *m_pAddressEdit = nullptr;
    QLabel *m_pAddressMessage = nullptr;
    QLineEdit *m_pKeyEdit = nullptr;
    QToolButton *m_pEyeBtn = nullptr;
    CustomPictureBtn *m_pHelpBtn = nullptr;
    LiveEmbeddedBtn *m_pLiveBtn = nullptr;
};

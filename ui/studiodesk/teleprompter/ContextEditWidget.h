#pragma once

#include "studiodesk/teleprompter/PrompterInfo.h"
#include "studiodesk/teleprompter/PrompterItem.h"

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QMap>
#include <QPointer>
#include <QString>

class CustomPictureBtn;
class CustomPlainTextEdit;
class PrompterEditorTestAccess;
class PrompterManager;
class QLabel;
class QLineEdit;
class QScrollArea;
class QScrollBar;
class QVBoxLayout;

// The teleprompter's script window: the user's scripts on the left (newest
// first, at most 20 made here), the current script's title and text on the
// right, every change saved at once through the store. Start hands the
// current script's file on and closes (hides) the window.
class ContextEditWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static constexpr int kTitleLimit = 48;
    static constexpr int kTextLimit = 20000;
    static constexpr int kBriefLength = 50;
    static constexpr int kScriptLimit = 20;

    // store: null for the process's store (PrompterManager::instance).
    explicit ContextEditWidget(QWidget *parent = nullptr, PrompterManager *store = nullptr);

    void setCurItem(PrompterItem *item);
    void createEmptyContextSaveFile(const QString &path);
    void writebackContextForSave(const QString &text);

    int currentIndex() const { return m_iCurIndex; }
    // The rows top to bottom.
    QList<PrompterItem *> rows() const;

signals:
    void sig_toStartTeleprompter(QString strFilePath);
    void sig_toCloseWid();

public slots:
    void slot_selectedItemChanged(QString strID);
    void slot_deleteOneItemByID(QString strID);
    void slot_queryDeletePrompterItem(int operationType, int index);

private slots:
    void slot_addBtnClicked();
    void slot_titleEditTextChanged(QString strText);
    void slot_contextEditTextChanged();
    void slot_startBtnClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ::PrompterEditorTestAccess;

    QWidget *buildTitleBar();
    QWidget *buildLeftPanel();
    QLayout *buildRightPanel();
    QLayout *buildBottomBar();
    void initPrompterList();
    void addNewPrompter();
    QString newScriptPath() const;
    void addPrompterItem(const PrompterInfo &info, bool atTop);
    int deletePrompterItem(const QString &id);
    void showDeleteMenu(const QString &id);
    int indexOfPrompterID(const QString &id) const;
    void updateAddBtnState();
    void writebackTitleForSave(const QString &title);
    void clearEditSelection();
    // Shows the script's text; a file that is missing, not ours or unreadable
    // shows an empty edit, and opening it writes nothing.
    void loadScriptText(const QString &path);
    void setScriptTextUnsaved(const QString &text);
    void trackEvent(const QString &property, const QVariant &value);

    PrompterManager *m_pStore = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    QScrollBar *m_pVScrollBar = nullptr;
    QWidget *m_pListWidget = nullptr;
    QVBoxLayout *m_pListLayout = nullptr;
    CustomPictureBtn *m_pAddBtn = nullptr;
    QLineEdit *m_pTitleEdit = nullptr;
    CustomPlainTextEdit *m_pContextEdit = nullptr;
    QWidget *m_pCounter = nullptr;
    QLabel *m_pCountLabel = nullptr;
    CustomPictureBtn *m_pStartBtn = nullptr;
    QString m_strTitle;
    QString m_strText;
    QPointer<PrompterItem> m_pCurItem;
    int m_iCurIndex = 0;
    PrompterList m_list;
    QMap<QString, PrompterItem *> m_items;
    QString m_strIdToDelete;
    // While set, a text change is shown but neither saved nor made the brief.
    bool m_bTextUnsaved = false;
};

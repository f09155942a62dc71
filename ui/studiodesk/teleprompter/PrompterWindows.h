#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ContextEditWidget;
class teleprompterPlayWidget;

// The page's two prompter windows: the script editor, built once and kept,
// and the play window, built again after each close. Both close when the
// application quits; the page's tool-bar button shows their state.
class PrompterWindows : public QObject
{
    Q_OBJECT

public:
    explicit PrompterWindows(QObject *parent = nullptr);
    ~PrompterWindows() override;

    // The tool-bar button: leaves a visible play window alone, else shows,
    // raises and activates the editor.
    void openEditor();
    // Loads the script into the play window (built when missing) and shows it.
    void startPlayer(const QString &filePath);

    ContextEditWidget *editor() const;
    teleprompterPlayWidget *player() const;

signals:
    void checkedState(bool checked);

private:
    void showEditor();

    QPointer<ContextEditWidget> m_pEditor;
    QPointer<teleprompterPlayWidget> m_pTeleprompterPlayer;
};

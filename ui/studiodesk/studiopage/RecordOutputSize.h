#pragma once

#include "studiodesk/RecordingFormat.h"

#include <QObject>
#include <QPointer>

class CSceneShowWidget;
class NewResolutionSelectWidget;
class QPoint;
class QString;
class QWidget;
class RecordSessionTestAccess;

// The output size of the page's recordings: the resolution picker over the
// tool bar, and a size chosen during a recording or push, held until it
// ends. It stands alone because it needs of the recording only whether one
// runs, which each call says.
class RecordOutputSize : public QObject
{
    Q_OBJECT

public:
    // page: the picker's parent; sceneArea: what takes a new size.
    RecordOutputSize(QWidget *page, CSceneShowWidget *sceneArea);

    // Shows the picker over the button at pos, or closes it when shown.
    void togglePicker(const QPoint &pos);
    void closePicker();
    // Now, or held while a recording or push runs (busy); the last held wins.
    void change(const RecordingFormat &format, bool busy);
    void apply(const RecordingFormat &format);
    // A size held back, once.
    void applyPending();

signals:
    // The picker's choice, as the text it shows.
    void picked(const QString &text);

private:
    friend class ::RecordSessionTestAccess;

    QWidget *m_page;
    CSceneShowWidget *m_sceneArea;
    QPointer<NewResolutionSelectWidget> m_pResolutionPicker;
    bool m_bResolutionPending = false;
    RecordingFormat m_pendingFormat;
};

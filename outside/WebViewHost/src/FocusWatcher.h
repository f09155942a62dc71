#pragma once

#include <QRect>
#include <QString>

// The focus watcher of one view: a script every frame of its pages runs in
// a script world of its own, which reports as console messages carrying a
// random token of this view. Pages neither see the token nor reach the
// watcher, so a message passes as a report only in the watcher's exact form.
class FocusWatcher
{
public:
    struct Report
    {
        bool editable = false;
        QRect bounds;
    };

    FocusWatcher();

    // The script, to be run at document creation in every frame.
    QString script() const;
    // True when message is a report, whatever it says; report is then set to
    // it when it changes what editable was last (the first one of a page
    // always does), and left unset when it repeats it.
    bool take(const QString &message, Report *report, bool *changed);
    // A page starts: its first report is reported again.
    void reset();

private:
    QString m_token;
    int m_lastEditable = -1;
};

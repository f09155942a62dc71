#pragma once

#include <QString>

// The texts the recording controller shows for its failures, as tables.
// They are translated in the controller's context.
class RecordErrorTexts
{
public:
    // Why the audio environment does not allow a recording (plug-in state).
    static QString unsupportReason(int code);
    // "Reason for unable to start recording: " and the reason of a failed
    // start result (1, 2, 3; nothing for others).
    static QString startFailure(int code);
    // The text of a recorder failure during a live push.
    static QString pushFailure(int code);
    // What happened and what to do, for the recorder failures of a recording
    // that have plain words (the recordings folder); empty for the others.
    static QString recordingFailure(int code);
    // Why saving a clip failed (a ClipFinisher::Failure) and what to do;
    // shortBytes is how much more room a full disk needs.
    static QString clipSaveFailure(int failure, qint64 shortBytes);
};

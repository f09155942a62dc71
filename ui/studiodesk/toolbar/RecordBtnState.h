#pragma once

// The record button's looks through a recording.
enum RecordBtnState {
    RecordBtnIdle = 1,       // no recording runs: a click asks to start
    RecordBtnCancel = 2,     // a start or resume was asked for and the recorder does not run yet
    RecordBtnContinue = 3,   // the recording is paused
    RecordBtnStop = 4,       // the recording runs: a click asks to pause
};

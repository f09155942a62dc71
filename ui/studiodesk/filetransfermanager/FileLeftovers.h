#pragma once

// What an ended or abandoned preparation leaves behind to remove, by the
// state it stopped in and the file's kind: the fetched file, the content
// folder, or both, the file first. It stands alone because the rule is a
// table of codes and needs no file of its own.
class FileLeftovers
{
public:
    struct Removal
    {
        bool file = false;
        bool folder = false;
    };

    // state: a TransitionState code; fileType: a SupportedFileType code.
    static Removal of(int state, int fileType);
};

#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// An xdg-open of the test's own, first on the search path while it lives: it
// writes each address it is given to a list and exits with the given status
// (3, as xdg-open does when no browser is there, or 0 as when one opened).
// Missing leaves no xdg-open at all: the search path is an empty folder.
class FakeXdgOpen
{
public:
    static constexpr int Missing = -1;

    explicit FakeXdgOpen(int exitCode = 0);
    ~FakeXdgOpen();
    FakeXdgOpen(const FakeXdgOpen &) = delete;
    FakeXdgOpen &operator=(const FakeXdgOpen &) = delete;

    bool isReady() const { return m_ready; }
    // The addresses given so far, oldest first.
    QStringList opened() const;

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
    bool m_ready = false;
};

#pragma once

#include <QRegion>
#include <QtGlobal>

#include <cstdint>

struct xcb_connection_t;

// Hears changes of one drawable (the root for a monitor, or a window) through
// DAMAGE on a connection of its own; the owner watches socket() and calls
// takeDamage when it is readable. Where the server offers XFixes regions the
// changed areas gather until takeRegion. A window that does not exist (any
// more) gives a checked error here, never a fatal X error. Belongs to the
// thread that made it.
class XcbDamageWatch
{
public:
    // window 0: the root window.
    explicit XcbDamageWatch(quint64 window);
    ~XcbDamageWatch();
    XcbDamageWatch(const XcbDamageWatch &) = delete;
    XcbDamageWatch &operator=(const XcbDamageWatch &) = delete;

    bool isWatching() const;
    int socket() const;
    // Reads every waiting event; true when a change was among them. The
    // damage is then taken off, so the next change reports again. Any
    // thread that owns the watch may call it at any time.
    bool takeDamage();
    // Whether takeRegion tells the changed areas; otherwise any change may
    // lie anywhere.
    bool tellsRegions() const;
    // The areas (drawable coordinates) changed since the last call, as far
    // as takeDamage has taken them off.
    QRegion takeRegion();

private:
    void gatherRegion();

    xcb_connection_t *m_connection = nullptr;
    uint32_t m_damage = 0;
    uint32_t m_parts = 0;   // XFixes region the taken damage is put in; 0: none
    uint8_t m_firstEvent = 0;
    QRegion m_changed;
};

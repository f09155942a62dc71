/*
 * Keeps pending grants under the digest of their ticket and takes each through issue, show and
 * decide, in that order. The grant is written to the caller only when show or decide returns true.
 */
#include "LiveAuthTickets.h"

#include "LapsingEntries.h"
#include "SecretText.h"

QString LiveAuthTickets::issue(const Grant &grant, const QDateTime &now)
{
    LapsingEntries::makeRoom(m_tickets, MaxTickets, now);
    const QString ticket = SecretText::randomToken();
    // The plain ticket leaves only as the return value; the table cannot give it back.
    m_tickets.insert(SecretText::sha256Hex(ticket.toUtf8()), Entry{grant, now.addSecs(LifetimeSeconds), false});
    return ticket;
}

bool LiveAuthTickets::show(const QString &ticket, Grant *grant, const QDateTime &now)
{
    const auto found = m_tickets.find(SecretText::sha256Hex(ticket.toUtf8()));
    if (ticket.isEmpty() || found == m_tickets.end())
        return false;
    // A second look at the page address spends it: only one browser decides.
    if (found->shown || found->expiry <= now) {
        m_tickets.erase(found);
        return false;
    }
    found->shown = true;
    *grant = found->grant;
    return true;
}

bool LiveAuthTickets::decide(const QString &ticket, Grant *grant, const QDateTime &now)
{
    const auto found = m_tickets.find(SecretText::sha256Hex(ticket.toUtf8()));
    if (ticket.isEmpty() || found == m_tickets.end())
        return false;
    // Copied because erasing invalidates the iterator. A ticket whose page was never shown is
    // refused below, yet it is spent as well.
    const Entry entry = *found;
    m_tickets.erase(found);
    if (!entry.shown || entry.expiry <= now)
        return false;
    *grant = entry.grant;
    return true;
}

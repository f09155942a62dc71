/*
 * Keeps a list of the sound server's inputs and the name of its default output, over one libpulse
 * context run by a threaded main loop. connect builds the context and subscribes to changes; from
 * then on events on libpulse's thread ask for fresh listings, which sourceListed gathers and
 * takeInputs compares with the list before. The loop's lock guards all of this state: callers take
 * it through LoopLock, and libpulse already holds it when it runs the static callbacks.
 */
#include "SoundServer.h"

#include <QDebug>
#include <QSet>

#include <pulse/pulseaudio.h>

namespace {

// Holds the main loop's lock for a scope. The lock must not be taken this way on the loop's own
// thread, where libpulse's callbacks run.
class LoopLock
{
public:
    explicit LoopLock(pa_threaded_mainloop *loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock &) = delete;
    LoopLock &operator=(const LoopLock &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

} // namespace

SoundServer::SoundServer(Callbacks callbacks)
    : m_callbacks(std::move(callbacks))
{
    m_loop = pa_threaded_mainloop_new();
    pa_threaded_mainloop_start(m_loop);
}

SoundServer::~SoundServer()
{
    {
        // The scope ends before the loop is stopped: stopping joins the loop's thread, which needs
        // this lock to finish.
        LoopLock lock(m_loop);
        disconnectLocked();
    }
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void SoundServer::disconnectLocked()
{
    if (!m_context)
        return;
    // Callbacks go first, so that the disconnect below does not run stateChanged, which would
    // empty the inputs and report it.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

bool SoundServer::connect()
{
    LoopLock lock(m_loop);
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        return true;
    // A context that failed or was closed cannot connect again, so a new one is made each time.
    disconnectLocked();
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Ocuvi");
    pa_context_set_state_callback(m_context, &SoundServer::stateChanged, this);
    bool ready = pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    while (ready) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (state == PA_CONTEXT_READY)
            break;
        ready = PA_CONTEXT_IS_GOOD(state);
        // Waiting gives up the lock until stateChanged signals; the state is then read again, as a
        // wakeup may come for another reason.
        if (ready)
            pa_threaded_mainloop_wait(m_loop);
    }
    if (!ready) {
        if (!m_noServerLogged)
            qInfo() << "VyoCamera: no sound server:" << pa_strerror(pa_context_errno(m_context))
                    << "; no audio inputs, recordings carry silence";
        // Set until a connection succeeds, so repeated attempts without a server log one line, and
        // a later loss logs again.
        m_noServerLogged = true;
        disconnectLocked();
        return false;
    }
    m_noServerLogged = false;
    pa_context_set_subscribe_callback(m_context, &SoundServer::eventArrived, this);
    pa_operation_unref(pa_context_subscribe(
        m_context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER), nullptr,
        nullptr));
    // Events tell only of changes, so the present default output and inputs are asked for once
    // here.
    pa_operation_unref(pa_context_get_server_info(m_context, &SoundServer::serverListed, this));
    refreshInputs();
    return true;
}

QVector<_VyoAudioInDevInfo> SoundServer::listInputs()
{
    if (!connect())
        return {};
    LoopLock lock(m_loop);
    // connect has released the lock by now and the context may have gone in between, hence the
    // second look.
    if (!m_context || !waitFor(pa_context_get_source_info_list(m_context, &SoundServer::sourceListed, this)))
        return {};
    return m_inputs;
}

bool SoundServer::hasInput(const QString &id) const
{
    LoopLock lock(m_loop);
    for (const _VyoAudioInDevInfo &input : m_inputs) {
        if (input.id == id)
            return true;
    }
    return false;
}

// Blocks until the operation ends and answers whether it completed; a null operation counts as
// failed. The caller holds the loop's lock, and the operation's own callback has to signal the
// loop, as sourceListed does at its end. Takes over the caller's reference.
bool SoundServer::waitFor(pa_operation *operation)
{
    if (!operation)
        return false;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_threaded_mainloop_wait(m_loop);
    const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
    pa_operation_unref(operation);
    return done;
}

void SoundServer::refreshInputs()
{
    pa_operation *listing = pa_context_get_source_info_list(m_context, &SoundServer::sourceListed, this);
    if (listing)
        pa_operation_unref(listing);
}

// Reports only a real difference, and runs the callback with the loop's lock held. added tells
// whether an id is new: from {a, b} to {b, c} it is true, from {a, b} to {b} false.
void SoundServer::takeInputs(const QVector<_VyoAudioInDevInfo> &inputs)
{
    if (inputs == m_inputs)
        return;
    QSet<QString> before;
    for (const _VyoAudioInDevInfo &input : qAsConst(m_inputs))
        before.insert(input.id);
    bool added = false;
    for (const _VyoAudioInDevInfo &input : inputs)
        added = added || !before.contains(input.id);
    m_inputs = inputs;
    m_callbacks.inputsChanged(added);
}

void SoundServer::stateChanged(pa_context *context, void *self)
{
    auto *server = static_cast<SoundServer *>(self);
    // Wakes connect, which waits for the context to become ready or fail.
    pa_threaded_mainloop_signal(server->m_loop, 0);
    // A server that went away leaves no inputs.
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        server->takeInputs({});
}

void SoundServer::eventArrived(pa_context *context, pa_subscription_event_type_t type, uint32_t, void *self)
{
    auto *server = static_cast<SoundServer *>(self);
    const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SOURCE)
        server->refreshInputs();
    else if (facility == PA_SUBSCRIPTION_EVENT_SERVER)
        pa_operation_unref(pa_context_get_server_info(context, &SoundServer::serverListed, self));
}

void SoundServer::sourceListed(pa_context *, const pa_source_info *info, int last, void *self)
{
    auto *server = static_cast<SoundServer *>(self);
    // Nonzero marks the end of the listing or an error, and info is not valid then. Until that
    // call m_inputs keeps the former list, so readers do not see a half-filled one.
    if (last) {
        server->takeInputs(server->m_listing);
        server->m_listing.clear();
        pa_threaded_mainloop_signal(server->m_loop, 0);
        return;
    }
    // Monitors, which carry what an output plays, are left out.
    if (info->monitor_of_sink == PA_INVALID_INDEX)
        server->m_listing.append({QString::fromUtf8(info->description), QString::fromUtf8(info->name)});
}

void SoundServer::serverListed(pa_context *, const pa_server_info *info, void *self)
{
    auto *server = static_cast<SoundServer *>(self);
    const QString output = info ? QString::fromUtf8(info->default_sink_name) : QString();
    // The first answer only sets the name to compare with; a change is reported from the second
    // on.
    const bool changed = !server->m_defaultOutput.isEmpty() && output != server->m_defaultOutput;
    server->m_defaultOutput = output;
    if (changed)
        server->m_callbacks.defaultOutputChanged();
}

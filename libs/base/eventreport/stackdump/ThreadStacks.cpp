/*
 * Writes the call stacks of a process's threads as text, using libdwfl. of opens a session,
 * reports the process's modules, attaches to it and starts the walk; onThread writes a heading per
 * thread and onFrame adds one line per frame. A Walk passes through both callbacks as their
 * argument and collects the text and the counts that stop the walk at its limits.
 */
#include "ThreadStacks.h"

#include <elfutils/libdwfl.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

struct Walk
{
    Dwfl *dwfl = nullptr;
    pid_t pid = 0;
    std::string text;
    int threads = 0;
    // Counts within the current thread, as onThread sets it back to 0; threads counts over the
    // whole walk.
    int frames = 0;
};

std::string threadName(pid_t pid, pid_t tid)
{
    // A thread may end before this is read; the open then fails and the name stays empty.
    std::ifstream comm("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

std::string hex(Dwarf_Addr value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%" PRIx64, uint64_t(value));
    return text;
}

// A return address points after the call; its caller is found one byte before.
std::string frameLine(Dwfl *dwfl, Dwarf_Addr pc, bool activation)
{
    // An activation frame's pc is the exact instruction, so it is looked up unchanged. For a
    // return address the byte before lies inside the call, even when the call is the last
    // instruction of its function.
    const Dwarf_Addr lookup = activation || pc == 0 ? pc : pc - 1;
    std::string file = "??";
    std::string where;
    if (Dwfl_Module *module = dwfl_addrmodule(dwfl, lookup)) {
        Dwarf_Addr start = 0;
        const char *name = dwfl_module_info(module, nullptr, &start, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (name)
            file = name;
        // The offset belongs to lookup, so the byte taken off is added again for the output: pc
        // 0x1005 in a function at 0x1000 is looked up as 0x1004, gives offset 4 and prints +0x5.
        // Without a symbol the distance from the module's start is printed.
        GElf_Off offset = 0;
        GElf_Sym symbol;
        const char *symbolName =
            dwfl_module_addrinfo(module, lookup, &offset, &symbol, nullptr, nullptr, nullptr);
        where = symbolName ? std::string(symbolName) + "+" + hex(offset + (pc - lookup)) : "+" + hex(pc - start);
    }
    return file + "(" + where + ") [" + hex(pc) + "]\n";
}

int onFrame(Dwfl_Frame *state, void *arg)
{
    auto *walk = static_cast<Walk *>(arg);
    Dwarf_Addr pc = 0;
    bool activation = false;
    if (!dwfl_frame_pc(state, &pc, &activation))
        return DWARF_CB_ABORT;
    walk->text += frameLine(walk->dwfl, pc, activation);
    // Counts first and compares then, so the frame that reaches kMaxFrames is still in the text.
    return ++walk->frames < ThreadStacks::kMaxFrames ? DWARF_CB_OK : DWARF_CB_ABORT;
}

int onThread(Dwfl_Thread *thread, void *arg)
{
    auto *walk = static_cast<Walk *>(arg);
    const pid_t tid = dwfl_thread_tid(thread);
    walk->text += "thread " + std::to_string(tid) + " " + threadName(walk->pid, tid) + "\n";
    walk->frames = 0;
    // An unwind that ends in an error still gave the frames up to there.
    dwfl_thread_getframes(thread, onFrame, walk);
    return ++walk->threads < ThreadStacks::kMaxThreads ? DWARF_CB_OK : DWARF_CB_ABORT;
}

} // namespace

std::string ThreadStacks::of(pid_t pid, std::string *error)
{
    // Static because the session keeps pointers to the callbacks and through them to this path;
    // null selects the library's default search path.
    static char *debugInfoPath = nullptr;
    static const Dwfl_Callbacks callbacks = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr,
                                             &debugInfoPath};
    Walk walk;
    walk.pid = pid;
    walk.dwfl = dwfl_begin(&callbacks);
    if (!walk.dwfl) {
        *error = dwfl_errmsg(-1);
        return std::string();
    }
    // The order is fixed: modules are reported, the report is closed, and only then can the
    // process be attached. Each step runs only if the one before gave 0. The false at the attach
    // means the threads are not stopped yet, so the library stops them itself through ptrace.
    int result = dwfl_linux_proc_report(walk.dwfl, pid);
    if (result == 0)
        result = dwfl_report_end(walk.dwfl, nullptr, nullptr);
    if (result == 0)
        result = dwfl_linux_proc_attach(walk.dwfl, pid, false);
    if (result != 0) {
        // These give an errno value, or -1 with the library's own error.
        *error = result > 0 ? std::strerror(result) : dwfl_errmsg(-1);
        dwfl_end(walk.dwfl);
        return std::string();
    }
    // A failure after at least one thread sets no error: the text gathered so far is returned.
    // Stopping at kMaxThreads gives a positive result and is no error either.
    if (dwfl_getthreads(walk.dwfl, onThread, &walk) < 0 && walk.threads == 0)
        *error = dwfl_errmsg(-1);
    dwfl_end(walk.dwfl);
    return walk.text;
}

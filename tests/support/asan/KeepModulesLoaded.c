/* Preloaded into the programs of the sanitizer run (tools/ocuvi.sh asan).
 * A library unloaded before exit takes the memory it still points at out of
 * LeakSanitizer's sight: what it allocated is then reported as leaked, from
 * an unknown module that no suppression can name (Mesa unloads its software
 * driver when the last OpenGL context goes). Kept loaded, every allocation
 * keeps its owner and its symbols. Itself uninstrumented. */
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}

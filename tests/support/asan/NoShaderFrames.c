/* Preloaded into the programs of the sanitizer run (tools/ocuvi.sh asan),
 * beside KeepModulesLoaded.c. Mesa's llvmpipe hands the unwind tables of
 * every shader it compiles to libgcc (__register_frame); libgcc's unwinder
 * sorts such tables on its next search, allocating while it holds its own
 * lock. The sanitizer follows each allocation's stack with that unwinder,
 * so the thread then waits on itself. Shader code neither throws nor calls
 * anything that does: without its tables a stack ends at the shader, and
 * the unwinder never takes that lock. Itself uninstrumented. */
void __register_frame(void *begin)
{
    (void)begin;
}

void __deregister_frame(void *begin)
{
    (void)begin;
}

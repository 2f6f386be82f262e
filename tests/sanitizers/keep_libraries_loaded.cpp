// Linked into every program of the sanitizer build: libraries stay mapped
// until the process ends. SDL and Mesa unload the OpenGL driver at shutdown;
// whatever the driver still held would then show in the exit-time leak check
// as memory of an "unknown module", which can neither be told from a leak of
// ours nor be named in the suppressions. Kept mapped, the driver's own data
// still reaches it.
extern "C" int dlclose(void*) { return 0; }

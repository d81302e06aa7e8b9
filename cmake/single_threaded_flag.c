/* Linked into the extension module in place of the C library's flag of the same name,
   which says whether the process has yet started a second thread. The C++ runtime that
   the module links reads it to skip its atomic operations in a process of one thread;
   the C library has had the flag only since 2.32. This copy always says there may be
   more threads, so the runtime always takes its thread-safe paths and the module asks
   for nothing newer than 2.17 of the C library. The export list keeps it inside. */
char __libc_single_threaded = 0;

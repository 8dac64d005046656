// The SQLite ODBC driver keeps a little memory from each connect that it never
// frees; that is the driver's, not the vehicle's. Full stacks let the
// suppression see the driver's frame.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsqlite3odbc.so\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

// Mesa's GL driver keeps allocations it never frees, and it is unloaded with the GL library before the
// leak check runs, so those leaks cannot even be named for a suppression. Engine code is leak-checked
// by the headless test programs; here the sanitizers check everything else.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

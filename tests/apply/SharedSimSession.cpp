// The device suite's simulator session (a temporary device set, its trace and state, gVar to match) is
// used here as it is, so both suites drive the simulator the same way.
#include "device/SimSession.cpp"

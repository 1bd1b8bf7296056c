// The controls suite's helpers (GDI+ for the whole suite, a host window that records messages, actions run
// later from inside a modal loop) serve this suite as they are.
#include "controls/ControlsTestSupport.cpp"

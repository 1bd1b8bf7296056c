// The controls suite's helpers (GDI+ for the whole suite, actions run later from inside a message loop,
// pumping messages) serve this suite as they are.
#include "controls/ControlsTestSupport.cpp"

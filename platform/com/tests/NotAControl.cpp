// A library that loads but exports none of a control library's entry points.
extern "C" int notAControl() { return 1; }

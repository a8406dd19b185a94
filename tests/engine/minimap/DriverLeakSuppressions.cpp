// The minimap's render test opens the same software GL driver as the render tests: the
// same leak-check settings for it serve this program.
#include "engine/render/DriverLeakSuppressions.cpp"

// The state of the vector registers that the flight computation starts from.
#pragma once

namespace cw {

// Zeroes the upper halves of the AVX vector registers, where the CPU has them.
//
// Library code of the window system and the painting (Qt, xcb, Mesa and the like) may return
// with those upper halves in use. While they are, every legacy SSE instruction, which is what
// the flight code is built of, pays a transition penalty on many x86-64 CPUs: a flight then
// takes several times as long inside the program as in a plain process. Called before a
// flight, this gives the flight its plain speed. The lower halves keep their values, so no
// result changes. Does nothing on a CPU or build without AVX.
void ClearUpperVectorHalves();

} // namespace cw

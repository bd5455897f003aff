// Start-up of the program.
#pragma once

namespace cw {

// Sets up the application (title, fonts) and shows the first window; the event loop then
// runs the program.
void Main();

} // namespace cw

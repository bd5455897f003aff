// Opening addresses in the user's browser or the handler registered for their scheme.
#pragma once

#include <QString>
#include <functional>

namespace cw {

// Opens `address` with the desktop's handler; returns false when nothing could open it.
bool OpenLink(const QString& address);

class Prompts;

// Opens `address`; where nothing on this desktop opens it, says so in a message box.
void OpenLinkOrReport(const QString& address, Prompts& prompts);

// Tests replace the opener to see what would open; pass an empty function to restore.
void SetLinkOpenerForTesting(std::function<bool(const QString&)> opener);

} // namespace cw

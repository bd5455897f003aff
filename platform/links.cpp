/*
 * Opens an address with the desktop's handler unless a test has installed an opener, which then
 * receives every address instead; OpenLinkOrReport turns a failed open into an OK notice through
 * the Prompts seam.
 */
#include "platform/links.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

#include "platform/prompts.h"

namespace cw {

namespace {

// Empty until a test sets it, and OpenLink falls through to the desktop while it is empty.
std::function<bool(const QString&)>& TestOpener() {
    static std::function<bool(const QString&)> opener;
    return opener;
}

} // namespace

bool OpenLink(const QString& address) {
    if (const auto& opener = TestOpener()) {
        return opener(address);
    }
    // An address that cannot become a valid URL fails here without reaching the desktop.
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid()) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

void OpenLinkOrReport(const QString& address, Prompts& prompts) {
    if (!OpenLink(address)) {
        prompts.Show(QStringLiteral("No program of this desktop opens %1.").arg(address),
                     PromptButtons::Ok);
    }
}

void SetLinkOpenerForTesting(std::function<bool(const QString&)> opener) {
    TestOpener() = std::move(opener);
}

} // namespace cw

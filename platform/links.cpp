#include "platform/links.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace cw {

namespace {

std::function<bool(const QString&)>& TestOpener() {
    static std::function<bool(const QString&)> opener;
    return opener;
}

} // namespace

bool OpenLink(const QString& address) {
    if (const auto& opener = TestOpener()) {
        return opener(address);
    }
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid()) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

void SetLinkOpenerForTesting(std::function<bool(const QString&)> opener) {
    TestOpener() = std::move(opener);
}

} // namespace cw

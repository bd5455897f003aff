// Puts the C library under a language setting for the length of a test, as the window system
// does at start-up from LANG and LC_ALL, and the old setting back afterwards.
#pragma once

#include <clocale>
#include <cstring>
#include <string>

namespace cw {

class LocaleScope {
public:
    explicit LocaleScope(const char* name) : name_(name), old_(std::setlocale(LC_ALL, nullptr)) {
        taken_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_ALL, old_.c_str()); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

    // The machine has the locale, and it writes numbers with a decimal comma.
    bool DecimalComma() const {
        return taken_ && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    }
    // Why a test that needs the locale cannot run here.
    std::string SkipReason() const {
        return "the locale " + name_ +
               " is not on this machine, or has no decimal comma (localedef makes it)";
    }

private:
    std::string name_;
    std::string old_;
    bool taken_ = false;
};

} // namespace cw

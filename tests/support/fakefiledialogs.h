// A scripted stand-in for the open and save dialogs: answers names from a queue ("" is
// Cancel) and records what each dialog was asked to show.
#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "platform/filedialogs.h"

namespace cw {

class FakeFileDialogs : public FileDialogs {
public:
    struct Request {
        FileDialogKind kind;
        QString initialFolder;
        QString title;
        QString filter;
    };

    QString Show(FileDialogKind kind, const QString& initialFolder, const QString& title,
                 const QString& filter) override {
        requests.push_back({kind, initialFolder, title, filter});
        if (names.empty()) {
            return QString();
        }
        QString n = names.front();
        names.pop_front();
        return n;
    }
    QString Folder() const override { return folder; }

    // Queues the name the next dialog returns ("" for Cancel).
    void Choose(const QString& name) { names.push_back(name); }
    void SetFolder(const QString& f) { folder = f; }

    std::deque<QString> names;     // names still to give
    std::vector<Request> requests; // every dialog shown, in order
    QString folder;                // what Folder() reports
};

} // namespace cw
